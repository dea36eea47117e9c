// Ending a component instance: the exported zanTerminateInstance and the
// teardown that a failed set-up shares with it.
#ifndef ZANQOB_CORE_INSTANCES_INSTANCE_TERMINATION_H
#define ZANQOB_CORE_INSTANCES_INSTANCE_TERMINATION_H

#include "qob/instance.h"

// Withdraws the instance's activation, removes it from the runtime and
// clears its instance data (which releases its extracted component), then
// sets *instance to null.  Does not touch the instance count.  Null
// instances are ignored; never throws.
void zanTearDownInstance(qobInstance** instance) noexcept;

#endif
