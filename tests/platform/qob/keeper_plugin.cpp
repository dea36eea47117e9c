// A plug-in that stores a value of its own in the calling instance's data:
// destroying it runs this module's code.  The value counts its destruction
// in the int that the test stored under "KeeperCount".
#include <any>
#include <memory>

#include "qob/instance.h"
#include "qob/instance_data.h"
#include "ry/ry.h"

namespace {

class Mark {
 public:
  explicit Mark(int* destroyed) : destroyed_(destroyed) {}
  Mark(const Mark&) = delete;
  Mark& operator=(const Mark&) = delete;
  ~Mark() { ++*destroyed_; }

 private:
  int* destroyed_;
};

}  // namespace

extern "C" __attribute__((visibility("default"))) void vekFunction(int, ryArray*[], int,
                                                                    const ryArray**) {
  qobInstance* instance = qobInstance::GetQOB();
  std::any counter;
  if (!qob_get_instance_data(instance, qobInstanceDataKey("KeeperCount"), counter)) {
    ryErrMsgIdAndTxt("keeper:usage", "no counter");
  }
  auto mark = std::make_shared<Mark>(std::any_cast<int*>(counter));
  qob_set_instance_data(instance, qobInstanceDataKey("Keeper"), std::any(mark));
}
