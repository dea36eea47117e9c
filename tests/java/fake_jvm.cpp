// Stand-in VM libraries, built several times with different exports:
//   FAKE_JVM_CREATE       exports JNI_CreateJavaVM (which starts nothing);
//   FAKE_JVM_GET_CREATED  exports JNI_GetCreatedJavaVMs, reporting one VM
//                         when FAKE_JVM_RUNNING is 1 and none when it is 0.
#include <jni.h>

#ifndef FAKE_JVM_RUNNING
#define FAKE_JVM_RUNNING 0
#endif

namespace {
// Every invocation entry is null: code that detached from or destroyed this
// VM would crash the process that loaded it.
JNIInvokeInterface_ table = {};
JavaVM vm{&table};
}  // namespace

extern "C" {

#ifdef FAKE_JVM_CREATE
JNIEXPORT jint JNICALL JNI_CreateJavaVM(JavaVM**, void**, void*) { return JNI_ERR; }
#endif

#ifdef FAKE_JVM_GET_CREATED
JNIEXPORT jint JNICALL JNI_GetCreatedJavaVMs(JavaVM** vms, jsize size, jsize* count) {
  if (FAKE_JVM_RUNNING && size > 0) vms[0] = &vm;
  *count = FAKE_JVM_RUNNING;
  return JNI_OK;
}
#endif

// The VM the library reports, so a test can compare pointers.
JNIEXPORT JavaVM* fake_jvm_instance() { return &vm; }
}
