// Room for the local references a JNI step holds at once.  The VM promises
// only 16 unless more are reserved, and what the caller already holds counts
// against the same room; a frame of its own gives the step its reservation
// whatever the caller holds.
#ifndef ZAN_JAVA_LOCAL_FRAME_H
#define ZAN_JAVA_LOCAL_FRAME_H

#include <jni.h>

#include "zanqob/jni_exceptions.h"

namespace zan {

// A local frame with room for `capacity` references, popped on every way
// out (also with a Java exception pending, which popping leaves alone).
// NewLocalRefError, the VM's OutOfMemoryError pending, when the VM has no
// room.
class LocalFrame {
 public:
  LocalFrame(JNIEnv* env, jint capacity) : env_(env) {
    if (env_->PushLocalFrame(capacity) != JNI_OK) throw jpipe::NewLocalRefError();
  }
  ~LocalFrame() { env_->PopLocalFrame(nullptr); }
  LocalFrame(const LocalFrame&) = delete;
  LocalFrame& operator=(const LocalFrame&) = delete;

 private:
  JNIEnv* env_;
};

}  // namespace zan

#endif
