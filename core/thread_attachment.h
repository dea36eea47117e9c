// Attachment of a host thread to the Java VM for the length of a scope.
#ifndef ZANQOB_CORE_THREAD_ATTACHMENT_H
#define ZANQOB_CORE_THREAD_ATTACHMENT_H

class qljVMThreadAttachment;

// Destroys the heap-held attachment that *holder points to (which ends the
// thread's attachment) and frees it; nothing when either is null.  The
// holder is not cleared.
void release_thread_attachment(qljVMThreadAttachment** holder);

// Owns at most one attachment and ends it exactly once: at end(), or when
// the scope is left by any other way.
class zanThreadAttachmentScope {
 public:
  zanThreadAttachmentScope() = default;
  ~zanThreadAttachmentScope() { end(); }
  zanThreadAttachmentScope(const zanThreadAttachmentScope&) = delete;
  zanThreadAttachmentScope& operator=(const zanThreadAttachmentScope&) = delete;

  // May throw; the holder then stays empty.
  void attach();
  void end();

 private:
  qljVMThreadAttachment* holder_ = nullptr;
};

#endif
