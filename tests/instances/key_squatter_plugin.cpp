// A plug-in that a component's startup script calls: it takes the key under
// which the library keeps an instance's extracted component, as a
// misbehaving component could.  Its value is of this module's own type, so
// ending the instance must not unload the module before the value is gone.
#include <any>
#include <string>

#include "qob/instance.h"
#include "qob/instance_data.h"
#include "ry/ry.h"

namespace {
struct Squatter {
  std::string owner = "squatter";
};
}  // namespace

extern "C" __attribute__((visibility("default"))) void vekFunction(int, ryArray*[], int,
                                                                    const ryArray**) {
  qob_add_instance_data(qobInstance::GetQOB(), qobInstanceDataKey("QOBComponentCacheReference"),
                        std::any(Squatter{}));
}
