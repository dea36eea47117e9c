// A component's function called with lists of array handles: the inputs
// become native arrays of the call, the outputs new handles in a new list.
// The global runtime lock is held through the function's run.
#include <algorithm>
#include <climits>

#include "array/array_access.h"
#include "array/array_exceptions.h"
#include "array/array_factories.h"
#include "array/held_reference.h"
#include "array/array_list_buffer.h"
#include "core/boundary.h"
#include "core/owned_array_list.h"
#include "ry/ry.h"
#include "zanqob/array_calls.h"
#include "zanqob/feval.h"
#include "zanqob/instance.h"
#include "zanqob/last_error.h"

namespace {

// Input i (0-based): an array made for the access is passed on as it is,
// the native array of a handle as a shared-data copy.  A null result of
// the list's get leaves its last error and gives false.
bool fetchInput(array_buffer& rhs, std::size_t i, OwnedArrayList& inputs) {
  Held<array_ref> entry(rhs.get(i + 1));
  if (!entry) return false;
  ArrayAccess access(entry.get());
  if (ryArray* made = access.take_owned()) {
    inputs[i] = made;
  } else if (access.array()) {
    inputs[i] = ryCreateSharedDataCopy(access.array());
    if (!inputs[i]) throw MemoryException();
  }
  return true;
}

// The instance's failure, with the frames of its stack, as the calling
// thread's last error.
void recordFailure(qobInstance* instance) {
  const char* message = zanGetLastErrorMessage(instance);
  if (!message || !*message) message = "Unspecified error thrown";
  char** frames = nullptr;
  int count = zanGetStackTrace(instance, &frames);
  zancppSetLastErrorWithStackTrace(message, &frames, count);
  zanFreeStackTrace(&frames, count);
}

// The outputs, each taken over by a new handle, in a new list.
ArrayBuffer* wrapOutputs(OwnedArrayList& outputs, int nargout) {
  Held<ArrayBuffer> list(ArrayBuffer::create(static_cast<std::size_t>(nargout)));
  for (std::size_t i = 0; i < static_cast<std::size_t>(nargout); ++i) {
    ryArray* output = outputs.take(i);
    Held<array_ref> handle(array_factory::wrap_native_array(output));
    if (!handle) {
      ryDestroyArray(output);
      continue;
    }
    if (list->set(i + 1, handle.get()) != 0) throw MemoryException();
  }
  return list.release();
}

}  // namespace

extern "C" ZANQOB_API int zancppFeval(qobInstance* instance, const char* name, int nargout,
                                      array_buffer** lhs, array_buffer* rhs) noexcept {
  return zan::lockedWithLastError(-1, [&] {
    if (!instance || !name || !lhs || !rhs) throw NullPointerException("Invalid input");
    // Counts are checked before the lists are made: a negative one would
    // index before them, a larger one would not reach the call intact.
    if (nargout < 0) throw IllegalArgumentException("Invalid argument");
    const std::size_t nargin = rhs->size();
    if (nargin > static_cast<std::size_t>(INT_MAX)) throw IllegalArgumentException("Invalid argument");

    OwnedArrayList inputs(nargin);
    OwnedArrayList outputs(static_cast<std::size_t>(std::max(nargout, 1)));
    for (std::size_t i = 0; i < nargin; ++i) {
      if (!fetchInput(*rhs, i, inputs)) return -1;
    }
    const bool ok = zanInternalFeval(instance, name, nargout, outputs.data(),
                                     static_cast<int>(nargin), inputs.data());
    inputs.destroyAll();
    // With nargout 0 the one slot may hold an output nobody asked for.
    if (nargout == 0) ryDestroyArray(outputs.take(0));
    if (!ok) {
      outputs.destroyAll();
      recordFailure(instance);
      return -1;
    }
    *lhs = wrapOutputs(outputs, nargout);
    return 0;
  });
}
