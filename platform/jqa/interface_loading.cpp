/*
 * Builds the two path options, has the installed configuration load the interface class, and then
 * asks that class about its loader. The shared pointer keeps the configuration alive throughout,
 * even if another one is installed meanwhile.
 */
#include "jqa/interface_loading.h"

#include <memory>

#include "jqa/jvm_config_holder.h"
#include "jqa/thread_attachment.h"
#include "win/posix_path.h"

// Entries that convert to /a.jar and /b.jar give the prefix followed by /a.jar:/b.jar; without
// entries the prefix stands alone.
std::string qljPathOption(const char* prefix, const std::vector<std::string>& entries) {
  std::string option = prefix;
  for (size_t i = 0; i < entries.size(); ++i) {
    if (i > 0) option += ':';
    option += winToPosixPath(entries[i]);
  }
  return option;
}

namespace {

// What the class's describeLoader says.
std::string describeLoader(JNIEnv* env, jclass loaded) {
  const jmethodID describe =
      env->GetStaticMethodID(loaded, "describeLoader", "()Ljava/lang/String;");
  const auto text = static_cast<jstring>(
      describe ? env->CallStaticObjectMethodA(loaded, describe, nullptr) : nullptr);
  // No characters are requested while an exception is pending, because JNI permits few calls in
  // that state.
  const char* chars =
      text && !env->ExceptionCheck() ? env->GetStringUTFChars(text, nullptr) : nullptr;
  std::string copy;
  if (chars) {
    copy = chars;
    env->ReleaseStringUTFChars(text, chars);
  }
  // Deleting a local reference is allowed with an exception pending, so this may come before the
  // clear.
  if (text) env->DeleteLocalRef(text);
  if (!chars) {
    env->ExceptionClear();
    throw JavaVMConfigException("the Java interface class does not describe its loader");
  }
  return copy;
}

}  // namespace

std::string qljLoadJavaInterface(const std::vector<std::string>& classPath,
                                 const std::vector<std::string>& libraryFolders) {
  const std::shared_ptr<jqa::JavaVMConfig> config = qljGetJVMConfig();
  if (!config || !config->hasJavaVM()) throw JavaVMConfigException("no Java VM");
  const std::string classPathOption = qljPathOption("-Djava.class.path=", classPath);
  const std::string libraryPathOption = qljPathOption("-Djava.library.path=", libraryFolders);
  // One attachment for the load and the report.
  const qljVMThreadAttachment attachment;
  const jclass loaded =
      config->loadOpaqueJavaInterface(classPathOption.c_str(), libraryPathOption.c_str());
  if (!loaded) throw JavaVMConfigException("the Java interface class was not loaded");
  // The global reference passes to the holder here, so this function does not delete it.
  qljKeepJavaInterface(config, loaded);
  return describeLoader(attachment.env(), loaded);
}
