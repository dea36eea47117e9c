// Holders of JNI references: a local reference deleted at the end of its
// scope, and an owned global reference that any thread may copy or destroy.
#ifndef ZANQOB_JNI_REFS_H
#define ZANQOB_JNI_REFS_H

#include <jni.h>

#include "zanqob/export.h"
#include "zanqob/jni_env_injector.h"

namespace jpipe {

// Deletes its local reference, when not null, on every way out of a scope.
template <class T>
class LocalRef_ {
 public:
  LocalRef_(JNIEnv* env, T ref) : env_(env), ref_(ref) {}
  ~LocalRef_() {
    if (ref_) env_->DeleteLocalRef(ref_);
  }
  LocalRef_(const LocalRef_&) = delete;
  LocalRef_& operator=(const LocalRef_&) = delete;

  T get() const { return ref_; }

 private:
  JNIEnv* env_;
  T ref_;
};

// Owns one global reference (or null) together with the injector of its VM,
// so that copying and destruction work on any thread: a thread that is not
// attached is attached for that one call.  Each copy owns a reference of its
// own.  The exported instance is GlobalRef_<jclass>; it carries the export
// mark itself, as the JNI header's types carry no visibility.
template <class T>
class ZANQOB_API GlobalRef_ {
 public:
  // Takes `ref` over.
  GlobalRef_(const JNIEnvInjector& injector, T ref);
  // A new global reference to the local one's object, which stays with its
  // holder.  NewGlobalRefError when the VM makes none.
  GlobalRef_(const JNIEnvInjector& injector, const LocalRef_<T>& local);
  GlobalRef_(const GlobalRef_& other);
  GlobalRef_& operator=(const GlobalRef_&) = delete;
  // Never throws: on a thread that cannot reach the VM the reference is left
  // in place.
  ~GlobalRef_();

  T get() const { return ref_; }
  // Gives the reference away; the holder then deletes nothing.
  T release() {
    T ref = ref_;
    ref_ = nullptr;
    return ref;
  }

 private:
  JNIEnvInjector injector_;
  T ref_;
};

extern template class ZANQOB_API GlobalRef_<jclass>;

}  // namespace jpipe

#endif
