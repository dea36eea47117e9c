#include "core/instance_class_path.h"

#include <cstddef>

#include "core/message_ids.h"
#include "core/native_array_ptr.h"
#include "plservices/java_mode.h"
#include "ry/cells.h"
#include "ry/strings.h"
#include "zanqob/feval.h"
#include "zanqob/messages.h"

const char* const zanStartupScript =
    "if (exist('startup','file') == 2) ||...\n"
    "   (exist('startup','file') == 6)\n"
    "  startup\n"
    "end\n";

namespace {

constexpr const char* kJarAlreadySpecified = "ZELCOR:javaclasspath:jarAlreadySpecified";

using zan::NativeArrayPtr;

NativeArrayPtr classPathCell(const char* const* entries, std::int32_t count) {
  const std::size_t n = entries && count > 0 ? static_cast<std::size_t>(count) : 0;
  const std::size_t dims[2] = {1, n};
  NativeArrayPtr cell(ryCreateCellArray_730(2, dims));
  if (!cell) return cell;
  for (std::size_t i = 0; i < n; ++i) rySetCell_730(cell.get(), i, ryCreateString(entries[i]));
  return cell;
}

bool callWarning(qobInstance* instance, int nargout, ryArray** out, ryArray* a, ryArray* b) {
  ryArray* inputs[2] = {a, b};
  return zanInternalFeval(instance, "warning", nargout, out, b ? 2 : 1, inputs);
}

// Adds the cell's entries with the jar-already-specified warning off, and
// puts that warning's state back afterwards.
void addToJavaClassPath(qobInstance* instance, ryArray* cell, ryArray* end) {
  NativeArrayPtr query(ryCreateString("query"));
  NativeArrayPtr id(ryCreateString(kJarAlreadySpecified));
  if (!query || !id || !cell || !end) {
    zanPrintErrorMsg(ZANQOB_ERROR_CONSTRUCTING_CLASS_PATH);
    return;
  }
  ryArray* saved = nullptr;
  callWarning(instance, 1, &saved, query.get(), id.get());
  NativeArrayPtr savedState(saved);
  NativeArrayPtr off(ryCreateString("off"));
  callWarning(instance, 0, nullptr, off.get(), id.get());
  ryArray* inputs[2] = {cell, end};
  if (!zanInternalFeval(instance, "javaaddpath", 0, nullptr, 2, inputs)) {
    zanPrintErrorMsg(ZANQOB_ERROR_CONSTRUCTING_CLASS_PATH);
  }
  if (savedState) callWarning(instance, 0, nullptr, savedState.get(), nullptr);
}

}  // namespace

void zanAddJavaClassPath(qobInstance* instance, const char* const* entries, std::int32_t count) {
  {
    NativeArrayPtr cell = classPathCell(entries, count);
    NativeArrayPtr end(ryCreateString("-end"));
    if (srIsJavaEnabled()) addToJavaClassPath(instance, cell.get(), end.get());
  }
  instance->EvalString(zanStartupScript);
}
