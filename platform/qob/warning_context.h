// The warning manager that the engine's states are read from and set in.
#ifndef QOB_WARNING_CONTEXT_H
#define QOB_WARNING_CONTEXT_H

#include "kit/warnings.h"

namespace qob {

// The host's manager; when no host made one, the engine makes one and keeps
// it for the process.
ktWarningManager* warning_context();

}  // namespace qob

#endif
