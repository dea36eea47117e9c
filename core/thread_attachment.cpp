#include "core/thread_attachment.h"

#include "jqa/thread_attachment.h"

void release_thread_attachment(qljVMThreadAttachment** holder) {
  if (holder) delete *holder;
}

void zanThreadAttachmentScope::attach() {
  end();
  holder_ = new qljVMThreadAttachment();
}

void zanThreadAttachmentScope::end() {
  release_thread_attachment(&holder_);
  holder_ = nullptr;
}
