#include "core/warning_manager_context.h"

#include "kit/warnings.h"

zanWarningManagerContextGuard::zanWarningManagerContextGuard() : made_(nullptr) {
  if (ktGetWarningManagerContext()) return;
  made_ = ktNewWarningManager(ktGetMemoryContext());
  ktSetWarningManagerContext(made_);
}

zanWarningManagerContextGuard::~zanWarningManagerContextGuard() {
  if (!made_ || ktGetWarningManagerContext() != made_) return;
  ktDeleteWarningManager(made_);
  ktSetWarningManagerContext(nullptr);
}
