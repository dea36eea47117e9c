// Attachment of the calling thread to the configured Java VM.
#ifndef JQA_THREAD_ATTACHMENT_H
#define JQA_THREAD_ATTACHMENT_H

#include <jni.h>

// Attaches the calling thread for the object's lifetime when a VM is
// configured and the thread is not attached yet; the destructor detaches
// only what the constructor attached.  Without a configured VM it attaches
// nothing.  Throws JavaVMConfigException when the VM refuses the thread.
class qljVMThreadAttachment {
 public:
  qljVMThreadAttachment();
  ~qljVMThreadAttachment();
  qljVMThreadAttachment(const qljVMThreadAttachment&) = delete;
  qljVMThreadAttachment& operator=(const qljVMThreadAttachment&) = delete;

  JNIEnv* env() const { return env_; }

 private:
  JavaVM* vm_ = nullptr;
  JNIEnv* env_ = nullptr;
  bool attached_ = false;
};

// Detaches the calling thread from the configured VM, when one is
// configured and the thread is attached.
void qljDetachCurrentThread();

// Counters and a failure switch, for tests.
extern "C" {
long qljLiveAttachmentCount(void);
long qljDetachCallCount(void);
// The next attachment's constructor throws (once).
void qljFailNextAttachment(void);
}

#endif
