// A plug-in that a component's startup script calls: it takes the key under
// which the library keeps an instance's extracted component, as a
// misbehaving component could.  The value is empty: one made here would
// need this module's code to be destroyed, and the module is unloaded with
// the instance, before the instance's data are cleared.
#include <any>

#include "qob/instance.h"
#include "qob/instance_data.h"
#include "ry/ry.h"

extern "C" __attribute__((visibility("default"))) void vekFunction(int, ryArray*[], int,
                                                                    const ryArray**) {
  qob_add_instance_data(qobInstance::GetQOB(), qobInstanceDataKey("QOBComponentCacheReference"),
                        std::any());
}
