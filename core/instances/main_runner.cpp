#include "core/instances/main_runner.h"

#include <cstdint>
#include <cstring>

#include "core/instances/application_lifecycle.h"
#include "core/boundary.h"
#include "core/owned_array_list.h"
#include "core/thread_attachment.h"
#include "kit/print.h"
#include "plservices/java_mode.h"
#include "plservices/ql_stream.h"
#include "plservices/standalone_mode.h"
#include "qob/instance.h"
#include "qob/interpreter_thread.h"
#include "ry/ry.h"
#include "zanqob/application.h"
#include "zanqob/array_list.h"
#include "zanqob/main.h"

namespace {

// Output written while it lives goes to the runtime's error stream.
class ErrorStreamRedirect {
 public:
  ErrorStreamRedirect() { QLStream::QLOut.push(QLStream::QLErr); }
  ~ErrorStreamRedirect() {
    QLStream::QLOut.flush();
    QLStream::QLOut.pop();
  }
  ErrorStreamRedirect(const ErrorStreamRedirect&) = delete;
  ErrorStreamRedirect& operator=(const ErrorStreamRedirect&) = delete;
};

void reportFailure(qobInstance* instance) {
  const char* text = instance->GetLastError();
  if (!text) return;
  ErrorStreamRedirect redirect;
  ktPrintf("%s\n", text);
}

// Records the failure's exit code when the run is left by an exception.
class ExitCodeOnUnwind {
 public:
  ExitCodeOnUnwind() = default;
  ~ExitCodeOnUnwind() {
    if (armed_) zanSetExitCode(-1);
  }
  ExitCodeOnUnwind(const ExitCodeOnUnwind&) = delete;
  ExitCodeOnUnwind& operator=(const ExitCodeOnUnwind&) = delete;
  void disarm() { armed_ = false; }

 private:
  bool armed_ = true;
};

// The lists own their arrays until they are freed on purpose, so a way out
// by an exception destroys them too.
int runMain(qobInstance* given, int argc, const char** argv, const char* name, int nargout) {
  ExitCodeOnUnwind failureCode;
  if (argc > 0 && !argv) return -1;
  const int inputCount = argc < 1 ? 0 : argc - 1;
  if (nargout < 0) nargout = 0;
  OwnedArrayList inputs(static_cast<std::size_t>(inputCount));
  OwnedArrayList outputs(static_cast<std::size_t>(nargout > 0 ? nargout : 1));
  if (inputCount > 0) zanArgvToStringArrays(inputCount, argv + 1, inputs.data());

  int result = -1;
  if (qobInstance* instance = given ? given : qobInstance::GetQOB()) {
    if (instance->CallZELCORFunction(name, nargout, outputs.data(), inputCount, inputs.data())) {
      result = 0;
    } else if (given) {
      reportFailure(given);
    }
  }

  zanThreadAttachmentScope attachment;
  if (srJavaUseJVM()) attachment.attach();
  const int outputCount = static_cast<int>(outputs.size());
  qob_invoke_on_interpreter_thread([&]() -> int64_t {
    zanFreeArrayList(outputCount, outputs.data());
    return 0;
  });
  zanFreeArrayList(inputCount, inputs.data());
  zanSetExitCode(result);
  failureCode.disarm();
  attachment.end();
  return result;
}

}  // namespace

void zanArgvToStringArrays(int n, const char* const* argv, ryArray** list) {
  if (!list || !argv || n < 1) return;
  for (int i = 0; i < n; ++i) {
    const char* text = argv[i];
    list[i] = ryCreateStringFromNChars_730(text, text ? std::strlen(text) : 0);
  }
}

extern "C" ZANQOB_API int zanMain(qobInstance* instance, int argc, const char** argv,
                                  const char* mainFunction, int nargout) noexcept {
  return zan::guarded(-1, [&] { return runMain(instance, argc, argv, mainFunction, nargout); });
}

extern "C" ZANQOB_API int zanRunMain(zanHostMainRoutine routine, int argc,
                                     const char** argv) noexcept {
  return zan::guarded(-1, [&] { return routine ? routine(argc, argv) : -1; });
}

extern "C" ZANQOB_API bool zanIsStandaloneMode(void) noexcept { return srIsStandaloneMode(); }
