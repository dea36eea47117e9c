#include "java/class_loader_setup.h"

#include <cstring>

#include "java/local_frame.h"
#include "jqa/java_vm_config.h"
#include "plservices/install_roots.h"
#include "win/posix_path.h"
#include "zanqob/java_class_loader.h"
#include "zanqob/jni_calls.h"

namespace zan {

const char kClassPathPrefix[] = "-Djava.class.path=";
const char kLibraryPathPrefix[] = "-Djava.library.path=";

std::string optionValue(const char* option, const char* prefix) {
  const char* found = option ? std::strstr(option, prefix) : nullptr;
  if (!found) {
    throw JavaVMConfigException(std::string("the Java VM option has no \"") + prefix + "\"");
  }
  return std::string(found + std::strlen(prefix));
}

jpipe::GlobalRef_<jclass> loadOJIUnderSystemLoaderParent(JNIEnv* env,
                                                         const jpipe::JNIEnvInjector& injector,
                                                         const std::string& classPath,
                                                         const std::string& libraryPath) {
  const LocalFrame frame(env, 3);
  using jpipe::LocalRef_;
  const LocalRef_<jclass> loaderClass(env, jpipe::findClass(env, "java/lang/ClassLoader"));
  const jmethodID getSystemClassLoader = jpipe::getStaticMethodID(
      env, loaderClass.get(), "getSystemClassLoader", "()Ljava/lang/ClassLoader;");
  const jmethodID getParent =
      jpipe::getMethodID(env, loaderClass.get(), "getParent", "()Ljava/lang/ClassLoader;");
  const LocalRef_<jobject> systemLoader(
      env, jpipe::callStaticMethod<jobject>(env, loaderClass.get(), getSystemClassLoader));
  const LocalRef_<jobject> parent(env,
                                  jpipe::callMethod<jobject>(env, systemLoader.get(), getParent));
  return jvm_attach::loadOJI(env, injector, classPath, libraryPath, parent.get());
}

}  // namespace zan

namespace jvm_attach {

namespace {

using jpipe::LocalRef_;

// The environment's two jars, composed in the system's form below its root
// (written with either separator) and handed to Java in POSIX form.
struct EnvironmentJars {
  std::string util;
  std::string jqa;
};

EnvironmentJars environmentJars() {
  std::string root = srZelcorRoot();
  for (char& c : root) {
    if (c == '/') c = '\\';
  }
  while (root.size() > 1 && root.back() == '\\') root.pop_back();
  const std::string folder = root + "\\java\\jar\\";
  return {winToPosixPath(folder + "util.jar"), winToPosixPath(folder + "jqa.jar")};
}

jobject newObjectOf(JNIEnv* env, jclass cls, jmethodID constructor, jobject argument) {
  jvalue arg;
  arg.l = argument;
  return jpipe::newObjectA(env, cls, constructor, &arg);
}

}  // namespace

jpipe::GlobalRef_<jclass> loadOJI(JNIEnv* env, const jpipe::JNIEnvInjector& injector,
                                  const std::string& classPath, const std::string& libraryPath,
                                  jobject parent) {
  // The set-up holds 16 local references at once at its deepest.
  const zan::LocalFrame frame(env, 16);
  const LocalRef_<jclass> fileClass(env, jpipe::findClass(env, "java/io/File"));
  const jmethodID fileInit =
      jpipe::getMethodID(env, fileClass.get(), "<init>", "(Ljava/lang/String;)V");
  const LocalRef_<jclass> uriClass(env, jpipe::findClass(env, "java/net/URI"));
  const jmethodID toURI = jpipe::getMethodID(env, fileClass.get(), "toURI", "()Ljava/net/URI;");
  const jmethodID toURL = jpipe::getMethodID(env, uriClass.get(), "toURL", "()Ljava/net/URL;");
  const LocalRef_<jclass> urlClass(env, jpipe::findClass(env, "java/net/URL"));
  const LocalRef_<jobjectArray> urls(env, jpipe::newObjectArray(env, 2, urlClass.get(), nullptr));
  const auto setURL = [&](jsize index, const std::string& jar) {
    const LocalRef_<jstring> path(env, jpipe::newStringUTF(env, jar.c_str()));
    const LocalRef_<jobject> file(env, newObjectOf(env, fileClass.get(), fileInit, path.get()));
    const LocalRef_<jobject> uri(env, jpipe::callMethod<jobject>(env, file.get(), toURI));
    const LocalRef_<jobject> url(env, jpipe::callMethod<jobject>(env, uri.get(), toURL));
    jpipe::setObjectArrayElement(env, urls.get(), index, url.get());
  };
  const EnvironmentJars jars = environmentJars();
  setURL(0, jars.util);
  setURL(1, jars.jqa);

  const LocalRef_<jclass> urlLoaderClass(env, jpipe::findClass(env, "java/net/URLClassLoader"));
  const jmethodID urlLoaderInit = jpipe::getMethodID(env, urlLoaderClass.get(), "<init>",
                                                     "([Ljava/net/URL;Ljava/lang/ClassLoader;)V");
  jvalue loaderArgs[2];
  loaderArgs[0].l = urls.get();
  loaderArgs[1].l = parent;
  const LocalRef_<jobject> urlLoader(
      env, jpipe::newObjectA(env, urlLoaderClass.get(), urlLoaderInit, loaderArgs));

  const LocalRef_<jclass> classClass(env, jpipe::findClass(env, "java/lang/Class"));
  const jmethodID forName =
      jpipe::getStaticMethodID(env, classClass.get(), "forName",
                               "(Ljava/lang/String;ZLjava/lang/ClassLoader;)Ljava/lang/Class;");
  const auto loadClass = [&](jstring name, jobject loader) {
    jvalue args[3];
    args[0].l = name;
    args[1].z = JNI_TRUE;
    args[2].l = loader;
    return jpipe::callStaticMethodA<jclass>(env, classClass.get(), forName, args);
  };
  const LocalRef_<jstring> managerName(
      env, jpipe::newStringUTF(env, "com.pellinar.jqa.ClassLoaderManager"));
  const LocalRef_<jclass> manager(env, loadClass(managerName.get(), urlLoader.get()));
  const jmethodID getStandaloneClassLoader = jpipe::getStaticMethodID(
      env, manager.get(), "getStandaloneClassLoader",
      "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/ClassLoader;)Ljava/lang/ClassLoader;");
  const LocalRef_<jstring> classPathText(env, jpipe::newStringUTF(env, classPath.c_str()));
  const LocalRef_<jstring> libraryPathText(env, jpipe::newStringUTF(env, libraryPath.c_str()));
  jvalue managerArgs[3];
  managerArgs[0].l = classPathText.get();
  managerArgs[1].l = libraryPathText.get();
  managerArgs[2].l = parent;  // not the URL loader: the environment's jars stay out of sight
  const LocalRef_<jobject> standaloneLoader(
      env,
      jpipe::callStaticMethodA<jobject>(env, manager.get(), getStandaloneClassLoader, managerArgs));
  const LocalRef_<jstring> interfaceName(
      env, jpipe::newStringUTF(env, "com.pellinar.jqa.OpaqueJavaInterface"));
  const LocalRef_<jclass> interfaceClass(env,
                                         loadClass(interfaceName.get(), standaloneLoader.get()));

  const LocalRef_<jclass> threadClass(env, jpipe::findClass(env, "java/lang/Thread"));
  const jmethodID currentThread =
      jpipe::getStaticMethodID(env, threadClass.get(), "currentThread", "()Ljava/lang/Thread;");
  const LocalRef_<jobject> current(
      env, jpipe::callStaticMethod<jobject>(env, threadClass.get(), currentThread));
  const jmethodID setContextClassLoader = jpipe::getMethodID(
      env, threadClass.get(), "setContextClassLoader", "(Ljava/lang/ClassLoader;)V");
  jvalue loader;
  loader.l = standaloneLoader.get();
  jpipe::callMethodA<void>(env, current.get(), setContextClassLoader, &loader);

  return jpipe::GlobalRef_<jclass>(injector, interfaceClass);
}

}  // namespace jvm_attach
