// A snapshot of the application life cycle, for diagnostics and tests.
#ifndef ZANQOB_CORE_LIFECYCLE_STATE_H
#define ZANQOB_CORE_LIFECYCLE_STATE_H

#include <cstdint>

struct zanLifeCycleState {
  std::int32_t initCount;
  std::uint32_t inhibitCount;
  bool terminated;
  bool hasApplicationObject;
};

zanLifeCycleState zanGetLifeCycleState();

#endif
