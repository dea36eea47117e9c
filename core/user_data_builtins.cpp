#include "core/user_data_builtins.h"

#include <memory>

#include "core/message_ids.h"
#include "core/message_printing.h"
#include "ry/ry.h"
#include "zanqob/instance.h"
#include "zanqob/user_data.h"

// Argument errors are raised as interpreter errors, which the engine
// catches around the call; they do not return here.

namespace {

struct TextDeleter {
  void operator()(char* text) const { ryFree(text); }
};
using KeyText = std::unique_ptr<char, TextDeleter>;

KeyText keyOf(const ryArray* key, const char* badKeyId) {
  KeyText text(ryArrayToString(key));
  if (!text) zanRaiseCatalogError(badKeyId, ZANQOB_WRONG_USER_DATA_KEY_TYPE, ryGetClassName(key));
  return text;
}

}  // namespace

void getqobuserdata(int nlhs, ryArray* plhs[], int nrhs, const ryArray* prhs[]) {
  if (nlhs > 1) ryErrMsg(ryERR_TOO_MANY_OUTPUTS);
  if (nrhs > 1) ryErrMsg(ryERR_TOO_MANY_INPUTS);
  if (nrhs < 1) ryErrMsg(ryERR_NOT_ENOUGH_INPUTS);
  KeyText key = keyOf(prhs[0], "ZELCOR:getqobuserdata:BadKeyType");
  ryArray* value = zanGetQOBUserData(zanGetActiveID(), key.get());
  if (!value) {
    const size_t dims[2] = {1, 0};
    value = ryCreateNumericArray_730(2, dims, ryDOUBLE_CLASS, ryREAL);
  }
  plhs[0] = value;
}

void setqobuserdata(int nlhs, ryArray**, int nrhs, const ryArray* prhs[]) {
  if (nlhs > 0) ryErrMsg(ryERR_TOO_MANY_OUTPUTS);
  if (nrhs > 2) ryErrMsg(ryERR_TOO_MANY_INPUTS);
  if (nrhs < 2) ryErrMsg(ryERR_NOT_ENOUGH_INPUTS);
  KeyText key = keyOf(prhs[0], "ZELCOR:setqobuserdata:BadKeyType");
  zanSetQOBUserData(zanGetActiveID(), key.get(), prhs[1]);
}
