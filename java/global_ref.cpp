#include "zanqob/jni_calls.h"
#include "zanqob/jni_refs.h"

namespace jpipe {

namespace {

template <class T>
T newGlobalRefThrough(const JNIEnvInjector& injector, T object) {
  if (!object) return nullptr;
  return static_cast<T>(injector([object](JNIEnv* env) { return newGlobalRef(env, object); }));
}

}  // namespace

template <class T>
GlobalRef_<T>::GlobalRef_(const JNIEnvInjector& injector, T ref) : injector_(injector), ref_(ref) {}

template <class T>
GlobalRef_<T>::GlobalRef_(const JNIEnvInjector& injector, const LocalRef_<T>& local)
    : injector_(injector), ref_(newGlobalRefThrough(injector, local.get())) {}

template <class T>
GlobalRef_<T>::GlobalRef_(const GlobalRef_& other)
    : injector_(other.injector_), ref_(newGlobalRefThrough(other.injector_, other.ref_)) {}

template <class T>
GlobalRef_<T>::~GlobalRef_() {
  if (!ref_) return;
  const T ref = ref_;
  try {
    injector_([ref](JNIEnv* env) { env->DeleteGlobalRef(ref); });
  } catch (...) {
    // This thread cannot reach the VM: the reference stays, as a throw out
    // of a destructor would end the process.
  }
}

template class GlobalRef_<jclass>;

}  // namespace jpipe
