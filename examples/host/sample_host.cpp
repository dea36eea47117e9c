// The sample host: starts a packed component through the library and calls
// one of its functions.
//
//   sample_host [--outputs N] ARCHIVE FUNCTION [ARG...]
//
// Arguments that read as numbers are passed as double scalars, the others
// as texts.  The component's own output appears as it is printed, then
// each result as "name = value".  Exit status: 0 success, 1 the function
// raised an error, 2 a bad command line or archive, 3 the component could
// not be started.
#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

#include "host_arguments.h"
#include "host_session.h"
#include "result_printer.h"
#include "ry/array.h"
#include "zanqob/array_list.h"
#include "zanqob/feval.h"
#include "zanqob/instance.h"

namespace {

constexpr const char* kUsage = "usage: sample_host [--outputs N] ARCHIVE FUNCTION [ARG...]";

// The arrays of one call; whatever is left in them is destroyed.
class ArrayList {
 public:
  explicit ArrayList(std::size_t n) : arrays_(n, nullptr) {}
  ~ArrayList() { zanFreeArrayList(static_cast<int>(arrays_.size()), arrays_.data()); }
  ArrayList(const ArrayList&) = delete;
  ArrayList& operator=(const ArrayList&) = delete;

  ryArray** data() { return arrays_.data(); }
  int size() const { return static_cast<int>(arrays_.size()); }
  ryArray*& operator[](std::size_t i) { return arrays_[i]; }

 private:
  std::vector<ryArray*> arrays_;
};

// The instance's last error, with the function and line where it arose.
std::string lastError(qobInstance* instance) {
  const char* message = zanGetLastErrorMessage(instance);
  return message && *message ? message : "unknown error";
}

int callFunction(const HostArguments& args) {
  HostSession session(args.archive);
  ArrayList inputs(args.inputs.size());
  for (std::size_t i = 0; i < args.inputs.size(); ++i) inputs[i] = makeInputArray(args.inputs[i]);
  ArrayList outputs(static_cast<std::size_t>(args.outputs));
  if (!zanFeval(session.instance(), args.function.c_str(), outputs.size(), outputs.data(),
                inputs.size(), inputs.data())) {
    std::fflush(stdout);
    std::cerr << "sample_host: " << args.function << " failed: " << lastError(session.instance())
              << "\n";
    return 1;
  }
  std::fflush(stdout);
  for (int i = 0; i < outputs.size(); ++i) {
    printResult(std::cout, "result " + std::to_string(i + 1), outputs[static_cast<std::size_t>(i)]);
  }
  std::cout.flush();
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  HostArguments args;
  try {
    args = parseHostArguments(argc, argv);
  } catch (const std::exception& e) {
    std::cerr << "sample_host: " << e.what() << "\n" << kUsage << "\n";
    return 2;
  }
  try {
    return callFunction(args);
  } catch (const HostError& e) {
    std::cerr << "sample_host: " << e.what() << "\n";
    return e.status();
  } catch (const std::exception& e) {
    std::cerr << "sample_host: " << e.what() << "\n";
    return 3;
  }
}
