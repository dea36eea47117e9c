#include "qob/warning_context.h"

namespace qob {

ktWarningManager* warning_context() {
  ktWarningManager* context = ktGetWarningContext();
  if (!context) {
    context = ktNewWarningManager(ktGetMemoryContext());
    ktSetWarningManagerContext(context);
  }
  return context;
}

}  // namespace qob
