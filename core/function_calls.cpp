#include "zanqob/feval.h"

#include <climits>
#include <cmath>
#include <cstddef>

#include "core/array_ptr_buffer.h"
#include "core/boundary.h"
#include "core/error_mode_guard.h"
#include "core/native_array_ptr.h"
#include "core/owned_array_list.h"
#include "qob/instance.h"
#include "ry/ry.h"
#include "zanqob/array_list.h"

namespace {

qobInstance* orActive(qobInstance* instance) {
  return instance ? instance : qobInstance::GetQOB();
}

bool call(qobInstance* instance, const char* name, int nargout, ryArray** outputs, int nargin,
          ryArray* const* inputs) {
  return instance->CallZELCORFunction(name, nargout, outputs, nargin, inputs);
}

// The one output slot of a call that asks for none, since a function may
// leave an output anyway: what it leaves goes with the slot.
class ScratchOutput {
 public:
  ScratchOutput() = default;
  ~ScratchOutput() {
    if (slot_) ryDestroyArray(slot_);
  }
  ScratchOutput(const ScratchOutput&) = delete;
  ScratchOutput& operator=(const ScratchOutput&) = delete;
  ryArray** data() { return &slot_; }

 private:
  ryArray* slot_ = nullptr;
};

// The guarded call of zanFeval and zanVekFeval.
bool guardedCall(qobInstance* instance, const char* name, int nargout, ryArray** outputs,
                 int nargin, ryArray* const* inputs) {
  if (nargout < 0 || nargin < 0) return false;
  instance = orActive(instance);
  if (!instance) return false;
  ErrorModeGuard mode(zanCallErrorMode);
  if (nargout > 0) return call(instance, name, nargout, outputs, nargin, inputs);
  ScratchOutput scratch;
  return call(instance, name, 0, scratch.data(), nargin, inputs);
}

// The arguments of zanUfnVFeval, copied out of the variable argument list.
struct VariableArguments {
  VariableArguments(int nout, int nin, va_list args)
      : slotCount(static_cast<std::size_t>(nout < 0 ? -nout : nout)),
        inputCount(static_cast<std::size_t>(nin < 0 ? -nin : nin)),
        variableOutputs(nout < 0),
        variableInputs(nin < 0),
        slots(slotCount),
        inputs(inputCount) {
    for (std::size_t i = 0; i < slotCount; ++i) slots[i] = va_arg(args, ryArray**);
    for (std::size_t i = 0; i < inputCount; ++i) inputs[i] = va_arg(args, ryArray*);
  }

  std::size_t slotCount;
  std::size_t inputCount;
  bool variableOutputs;
  bool variableInputs;
  SmallPtrBuffer<ryArray*> slots;  // addresses of the caller's variables
  ArrayPtrBuffer inputs;
};

// The call's inputs: the caller's, with a trailing cell spread into its
// elements (its element count sizes the list) and a trailing null dropped.
class SpreadInputs {
 public:
  explicit SpreadInputs(VariableArguments& a) : list_(countFor(a)) {
    const std::size_t fixed = a.variableInputs ? a.inputCount - 1 : a.inputCount;
    for (std::size_t i = 0; i < fixed; ++i) list_[i] = a.inputs[i];
    if (!a.variableInputs) return;
    ryArray* last = a.inputs[a.inputCount - 1];
    if (!last) return;
    if (!ryIsCell(last)) {
      list_[fixed] = last;
      return;
    }
    for (std::size_t k = 0; fixed + k < list_.size(); ++k) list_[fixed + k] = ryGetCell_730(last, k);
  }
  ryArray** data() { return list_.data(); }
  std::size_t size() const { return list_.size(); }

 private:
  static std::size_t countFor(VariableArguments& a) {
    if (!a.variableInputs) return a.inputCount;
    ryArray* last = a.inputs[a.inputCount - 1];
    if (!last) return a.inputCount - 1;
    if (ryIsCell(last)) return a.inputCount - 1 + ryGetNumberOfElements(last);
    return a.inputCount;
  }
  ArrayPtrBuffer list_;
};

// Hands value to the caller's slot (its old array destroyed), or destroys
// it when the slot address is null.
void store(ryArray** slot, ryArray* value) {
  if (!slot) {
    ryDestroyArray(value);
    return;
  }
  ryDestroyArray(*slot);
  *slot = value;
}

bool ufnVFeval(qobInstance* instance, const char* name, int nargout, int nout, int nin,
               va_list args) {
  if (nargout < 0 || nout == INT_MIN || nin == INT_MIN) return false;
  VariableArguments a(nout, nin, args);
  SpreadInputs inputs(a);
  if (inputs.size() > static_cast<std::size_t>(INT_MAX)) return false;
  instance = orActive(instance);
  if (!instance) return false;
  OwnedArrayList outputs(nargout > 0 ? static_cast<std::size_t>(nargout) : 1);
  if (!call(instance, name, nargout, outputs.data(), static_cast<int>(inputs.size()),
            inputs.data())) {
    return false;
  }
  if (nargout == 0) return true;  // the scratch output goes with `outputs`
  const std::size_t count = static_cast<std::size_t>(nargout);
  zan::NativeArrayPtr cell;
  const bool packing = a.variableOutputs && count >= a.slotCount;
  if (packing) {
    const std::size_t first = a.slotCount - 1;
    cell.reset(zanCreateCellArrayFromArrayList(static_cast<int>(count - first),
                                               outputs.data() + first));
    if (!cell) return false;
  }
  for (std::size_t i = 0; i < a.slotCount && i < count; ++i) {
    const bool last = i + 1 == a.slotCount;
    store(a.slots[i], packing && last ? cell.release() : outputs.take(i));
  }
  // Outputs that reached no slot (packed ones were copied) go with `outputs`.
  return true;
}

bool which(qobInstance* instance, const char* name, char* buffer, int size) {
  if (!instance || !name || !buffer || size < 1) return false;
  zan::NativeArrayPtr input(ryCreateString(name));
  if (!input) return false;
  ryArray* inputs[1] = {input.get()};
  OwnedArrayList output(1);
  ErrorModeGuard mode(zanCallErrorMode);
  if (!call(instance, "which", 1, output.data(), 1, inputs)) return false;
  if (ryGetString_730(output[0], buffer, static_cast<std::size_t>(size)) != 0) return false;
  return buffer[0] != '\0';
}

// The first element of a real double answer, when it is a number an int
// can hold; 0 otherwise.
int existAnswer(const ryArray* answer) {
  if (!ryIsDouble(answer) || ryIsComplex(answer) || ryIsSparse(answer) ||
      ryGetNumberOfElements(answer) < 1) {
    return 0;
  }
  const double value = ryGetPr(answer)[0];
  if (!std::isfinite(value) || value <= INT_MIN - 1.0 || value >= INT_MAX + 1.0) return 0;
  return static_cast<int>(value);
}

int exist(qobInstance* instance, const char* name, const char* type) {
  if (!instance || !name) return 0;
  zan::NativeArrayPtr nameArray(ryCreateString(name));
  if (!nameArray) return 0;
  zan::NativeArrayPtr typeArray(type ? ryCreateString(type) : nullptr);
  ryArray* inputs[2] = {nameArray.get(), typeArray.get()};
  OwnedArrayList output(1);
  ErrorModeGuard mode(zanCallErrorMode);
  if (!call(instance, "exist", 1, output.data(), typeArray ? 2 : 1, inputs)) return 0;
  return existAnswer(output[0]);
}

}  // namespace

extern "C" ZANQOB_API bool zanFeval(qobInstance* instance, const char* name, int nargout,
                                    ryArray** outputs, int nargin, ryArray** inputs) noexcept {
  return zan::guarded(false,
                      [&] { return guardedCall(instance, name, nargout, outputs, nargin, inputs); });
}

extern "C" ZANQOB_API bool zanInternalFeval(qobInstance* instance, const char* name, int nargout,
                                            ryArray** outputs, int nargin,
                                            ryArray** inputs) noexcept {
  return zan::guarded(false, [&] {
    if (nargout < 0 || nargin < 0) return false;
    instance = orActive(instance);
    return instance && call(instance, name, nargout, outputs, nargin, inputs);
  });
}

extern "C" ZANQOB_API bool zanVekFeval(qobInstance* instance, const char* name, int nargout,
                                       ryArray** outputs, int nargin,
                                       const ryArray** inputs) noexcept {
  return zan::guarded(false, [&] {
    if (nargin < 0 || (nargin > 0 && !inputs)) return false;
    ArrayPtrBuffer list(static_cast<std::size_t>(nargin));
    for (int i = 0; i < nargin; ++i) list[static_cast<std::size_t>(i)] = const_cast<ryArray*>(inputs[i]);
    return guardedCall(instance, name, nargout, outputs, nargin, list.data());
  });
}

extern "C" ZANQOB_API bool zanUfnVFeval(qobInstance* instance, const char* name, int nargout,
                                        int nout, int nin, va_list args) noexcept {
  return zan::guarded(false, [&] { return ufnVFeval(instance, name, nargout, nout, nin, args); });
}

extern "C" ZANQOB_API bool zanWhich(qobInstance* instance, const char* name, char* buffer,
                                    int size) noexcept {
  return zan::guarded(false, [&] { return which(instance, name, buffer, size); });
}

extern "C" ZANQOB_API int zanExist(qobInstance* instance, const char* name,
                                   const char* type) noexcept {
  return zan::guarded(0, [&] { return exist(instance, name, type); });
}
