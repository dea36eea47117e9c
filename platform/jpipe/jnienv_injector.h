// Runs a callable with the calling thread's JNI environment, attaching the
// thread to the VM for that one call when it is not attached.
#ifndef JPIPE_JNIENV_INJECTOR_H
#define JPIPE_JNIENV_INJECTOR_H

#include <jni.h>

#include <functional>
#include <type_traits>

#include "jpipe/exception.h"

namespace jpipe {

// Three callables bound to one VM: get environment, attach, detach.  The
// injector holds no environment and no per-thread state; every call asks the
// VM anew.  Copies share one attach record, read-only after construction, so
// copies may run on several threads at once.  This library provides the
// guard's constructor and destructor; the runtime provides the injector's
// members and, in its header zanqob/jni_env_injector.h, the call.
class JPIPE_API JNIEnvInjector {
 public:
  using EnvCall = std::function<jint(JNIEnv**)>;
  using DetachCall = std::function<int()>;

  // Calls the held detach callable once when it ends, ignoring its result.
  class JPIPE_API detach_guard {
   public:
    explicit detach_guard(const DetachCall& detach);
    detach_guard(const detach_guard& other);
    detach_guard& operator=(const detach_guard& other);
    ~detach_guard();

   private:
    DetachCall detach_;
  };

  // Empty: every call raises std::bad_function_call.
  JNIEnvInjector() = default;
  // Binds the callables to `vm`.  On a null VM every call throws GetEnvError
  // and attaches nothing.
  explicit JNIEnvInjector(JavaVM* vm);
  JNIEnvInjector(const JNIEnvInjector& other);
  JNIEnvInjector& operator=(const JNIEnvInjector& other);
  ~JNIEnvInjector();

  // Runs f(env) and returns its result.  A thread found detached is attached
  // for the call and detached after it, also when f throws; a Java exception
  // left pending there is cleared first, since nobody could see it after the
  // detach.  An attached thread is left as it was, pending exception included.
  // Throws AttachCurrentThreadError or GetEnvError when the thread cannot
  // reach the VM.  Each program instantiates it for its own callables and
  // keeps those instances to itself.
  template <class F>
  __attribute__((visibility("hidden"))) std::invoke_result_t<F&, JNIEnv*> operator()(F f) const;

 private:
  EnvCall getEnv_;
  EnvCall attach_;
  DetachCall detach_;
};

}  // namespace jpipe

#endif
