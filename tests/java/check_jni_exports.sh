#!/usr/bin/env bash
# Checks how the JNI layer is split between the runtime and the JNI support
# library:
#
#   check_jni_exports.sh LIBZANQOB LIBJPIPE
#
# The runtime exports the copy members, destructor and virtual table of every
# family class, the default constructors of the classes that carry a root's
# text, the call-template instances, the injector's and the guard's copy
# members and the global-reference holder.  It imports the roots' default
# constructors and makes none of the classes only the support library makes.
# It exports the class-loader set-up and the Java exception text.
# The support library needs nothing of the runtime.
set -euo pipefail

zan=$1
jpipe=$2
defined=$(nm -D --defined-only "$zan" | awk '{ print $NF }' | c++filt)
undefined=$(nm -D --undefined-only "$zan" | awk '{ print $NF }' | c++filt)
status=0

exported() { grep -qxF "$1" <<<"$defined" || { echo "not exported: $1"; status=1; }; }
imported() { grep -qxF "$1" <<<"$undefined" || { echo "not imported: $1"; status=1; }; }

roots=(Exception BadAllocError NewGlobalRefError)
carrying=(AttachCurrentThreadError GetEnvError NullPointerException
          ArrayIndexOutOfBoundsException ArrayStoreException IllegalArgumentException
          OutOfMemoryException NewLocalRefError NewStringException NewStringUTFException
          NewObjectArrayException GetStringUTFCharsException GetStringCharsException)
supportOnly=(NewWeakGlobalRefError NoSuchMethodException NoSuchFieldException FindClassException)

for c in "${roots[@]}" "${carrying[@]}" "${supportOnly[@]}"; do
  exported "jpipe::$c::$c(jpipe::$c const&)"
  exported "jpipe::$c::~$c()"
  exported "jpipe::$c::operator=(jpipe::$c const&)"
  exported "vtable for jpipe::$c"
done
for c in "${carrying[@]}"; do exported "jpipe::$c::$c()"; done
for c in "${roots[@]}"; do imported "jpipe::$c::$c()"; done
for c in "${supportOnly[@]}"; do
  if grep -q "^jpipe::$c::$c(std::" <<<"$defined"; then
    echo "made in the runtime: jpipe::$c"
    status=1
  fi
done

exported "_jobject* jpipe::callMethod<_jobject*>(JNIEnv_*, _jobject*, _jmethodID*)"
exported "_jstring* jpipe::callMethod<_jstring*>(JNIEnv_*, _jobject*, _jmethodID*)"
exported "_jobject* jpipe::callMethodA<_jobject*>(JNIEnv_*, _jobject*, _jmethodID*, jvalue const*)"
exported "_jstring* jpipe::callMethodA<_jstring*>(JNIEnv_*, _jobject*, _jmethodID*, jvalue const*)"
exported "_jobject* jpipe::callStaticMethod<_jobject*>(JNIEnv_*, _jclass*, _jmethodID*)"
exported "_jobject* jpipe::callStaticMethodA<_jobject*>(JNIEnv_*, _jclass*, _jmethodID*, jvalue const*)"
exported "_jclass* jpipe::callStaticMethodA<_jclass*>(JNIEnv_*, _jclass*, _jmethodID*, jvalue const*)"
exported "jpipe::newGlobalRef(JNIEnv_*, _jobject*)"
exported "jpipe::JNIEnvInjector::JNIEnvInjector(JavaVM_*)"
exported "jpipe::JNIEnvInjector::JNIEnvInjector(jpipe::JNIEnvInjector const&)"
exported "jpipe::JNIEnvInjector::operator=(jpipe::JNIEnvInjector const&)"
exported "jpipe::JNIEnvInjector::~JNIEnvInjector()"
exported "jpipe::JNIEnvInjector::detach_guard::detach_guard(jpipe::JNIEnvInjector::detach_guard const&)"
exported "jpipe::JNIEnvInjector::detach_guard::operator=(jpipe::JNIEnvInjector::detach_guard const&)"
imported "jpipe::JNIEnvInjector::detach_guard::detach_guard(std::function<int ()> const&)"
imported "jpipe::JNIEnvInjector::detach_guard::~detach_guard()"
exported "jpipe::GlobalRef_<_jclass*>::GlobalRef_(jpipe::JNIEnvInjector const&, _jclass*)"
exported "jpipe::GlobalRef_<_jclass*>::GlobalRef_(jpipe::JNIEnvInjector const&, jpipe::LocalRef_<_jclass*> const&)"
exported "jpipe::GlobalRef_<_jclass*>::GlobalRef_(jpipe::GlobalRef_<_jclass*> const&)"
exported "jpipe::GlobalRef_<_jclass*>::~GlobalRef_()"
exported "jvm_attach::loadOJI(JNIEnv_*, jpipe::JNIEnvInjector const&, std::__cxx11::basic_string<char, std::char_traits<char>, std::allocator<char> > const&, std::__cxx11::basic_string<char, std::char_traits<char>, std::allocator<char> > const&, _jobject*)"
exported "jvm_attach::exceptionToString[abi:cxx11](JNIEnv_*)"

if readelf -d "$jpipe" | grep NEEDED | grep -q zanqob; then
  echo "the JNI support library needs the runtime"
  status=1
fi
[ "$status" -eq 0 ] && echo "the JNI layer's exports are split as expected"
exit "$status"
