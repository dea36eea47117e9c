// A host process for the cross-process tests, over libzanqob.so:
//
//   instance_child [--instances N] [--slow-extract COUNTER] ARCHIVE FUNCTION
//
// Starts N instances of the archive's component through the cache (with
// --slow-extract through a host extractor that adds a line to COUNTER and
// takes its time), prints "started DIR" per instance (its first search-path
// directory), calls FUNCTION (no inputs, one output) on the first and
// prints "result VALUE", then ends one instance per "end" line read from
// standard input ("ended" after each) and the rest at end of input, and
// prints "done".  Exit status: 0, 1 the call failed, 3 a start failed.
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <string>
#include <thread>
#include <vector>

#include "ry/array.h"
#include "ry/data.h"
#include "ry/query.h"
#include "zanqob/application.h"
#include "zanqob/component_instance.h"
#include "zanqob/feval.h"
#include "zanqob/instance.h"
#include "zanqob/pka_component_data.h"

namespace {

struct Options {
  int instances = 1;
  std::string counter;
  std::string archive;
  std::string function;
};

Options parse(int argc, char** argv) {
  Options o;
  std::vector<std::string> operands;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--instances" && i + 1 < argc) {
      o.instances = std::stoi(argv[++i]);
    } else if (a == "--slow-extract" && i + 1 < argc) {
      o.counter = argv[++i];
    } else {
      operands.push_back(a);
    }
  }
  if (operands.size() == 2) {
    o.archive = operands[0];
    o.function = operands[1];
  }
  return o;
}

zanExtractor slowExtractor(const std::string& archive, const std::string& counter) {
  const zanExtractor inner = zanMakePkaFileExtractor(archive.c_str());
  return [inner, counter](const char* target) {
    std::ofstream(counter, std::ios::app) << ::getpid() << "\n";
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    return inner(target);
  };
}

bool start(void** handle, const zan_component_data* record, const Options& o) {
  if (o.counter.empty()) {
    return zanInitializeComponentInstancePkaFileToCache(handle, record, false, 0, 0, nullptr,
                                                        nullptr, o.archive.c_str());
  }
  return zanInitializeComponentInstanceToComponentCache(handle, record, false, 0, 0, nullptr,
                                                        nullptr, slowExtractor(o.archive, o.counter));
}

std::string call(void* handle, const std::string& function) {
  ryArray* out = nullptr;
  if (!zanFeval(static_cast<qobInstance*>(handle), function.c_str(), 1, &out, 0, nullptr)) return "";
  const std::string value = out && ryIsDouble(out) && ryGetNumberOfElements(out) > 0
                                ? std::to_string(ryGetPr(out)[0])
                                : "?";
  ryDestroyArray(out);
  return value;
}

}  // namespace

int main(int argc, char** argv) {
  const Options o = parse(argc, argv);
  zan_component_data* record = zanLoadPkaToComponentData(o.archive.c_str());
  if (!record) return 3;
  std::vector<void*> handles;
  int status = 0;
  for (int i = 0; i < o.instances && status == 0; ++i) {
    void* handle = nullptr;
    if (!start(&handle, record, o)) {
      status = 3;
      break;
    }
    handles.push_back(handle);
    const char* const* path = zanGetInstancePath(static_cast<qobInstance*>(handle));
    std::cout << "started " << (path && path[0] ? path[0] : "") << std::endl;
  }
  if (status == 0) {
    const std::string value = call(handles.front(), o.function);
    if (value.empty()) status = 1;
    std::cout << "result " << value << std::endl;
  }
  std::size_t next = 0;
  for (std::string line; next < handles.size() && std::getline(std::cin, line);) {
    if (line != "end") continue;
    zanTerminateInstance(&handles[next++]);
    std::cout << "ended" << std::endl;
  }
  for (; next < handles.size(); ++next) zanTerminateInstance(&handles[next]);
  zanTerminateApplication();
  zanDestroyComponentData(record);
  std::cout << "done" << std::endl;
  return status;
}
