#include "zanqob/gateway_table.h"

#include "core/user_data_builtins.h"

namespace {

const ryGatewayFunction kGateways[] = {getqobuserdata, setqobuserdata, nullptr};

// The identification words mean something to the interpreter only; these
// name the runtime version the table belongs to.
const zanGatewayTable kTable = {kGateways, 7, 13, 2};

}  // namespace

extern "C" ZANQOB_API const ryGatewayFunction* QueryQLFcns_zanqob(void) noexcept {
  return kGateways;
}

extern "C" ZANQOB_API const zanGatewayTable* QueryQLFcnTable_zanqob(void) noexcept {
  return &kTable;
}
