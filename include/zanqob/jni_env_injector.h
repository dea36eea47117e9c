// jpipe::JNIEnvInjector: runs a callable with the calling thread's JNI
// environment, attaching a thread that is not attached for that one call.
//
//   jpipe::JNIEnvInjector inject(vm);
//   jint version = inject([](JNIEnv* env) { return env->GetVersion(); });
//
// The call is a template, so a host instantiates it for its own callables.
#ifndef ZANQOB_JNI_ENV_INJECTOR_H
#define ZANQOB_JNI_ENV_INJECTOR_H

#include <jni.h>

#include "jpipe/jnienv_injector.h"
#include "zanqob/jni_exceptions.h"

namespace jpipe {

namespace detail {

// A thread about to be detached cannot report a Java exception any more:
// the VM would print it as uncaught and drop it.  Ends before the detach.
class PendingJavaExceptionClearer {
 public:
  explicit PendingJavaExceptionClearer(JNIEnv* env) : env_(env) {}
  ~PendingJavaExceptionClearer() {
    if (env_->ExceptionCheck()) env_->ExceptionClear();
  }
  PendingJavaExceptionClearer(const PendingJavaExceptionClearer&) = delete;
  PendingJavaExceptionClearer& operator=(const PendingJavaExceptionClearer&) = delete;

 private:
  JNIEnv* env_;
};

}  // namespace detail

template <class F>
std::invoke_result_t<F&, JNIEnv*> JNIEnvInjector::operator()(F f) const {
  JNIEnv* env = nullptr;
  const jint state = getEnv_(&env);
  if (state == JNI_EDETACHED) {
    if (attach_(&env) != JNI_OK || !env) throw AttachCurrentThreadError();
    const detach_guard detach(detach_);
    const detail::PendingJavaExceptionClearer clear(env);
    return f(env);
  }
  if (!env) throw GetEnvError();
  return f(env);
}

}  // namespace jpipe

#endif
