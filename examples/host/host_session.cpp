#include "host_session.h"

#include <cstdio>

#include "archive_check.h"
#include "zanqob/application.h"
#include "zanqob/component_instance.h"
#include "zanqob/numeric.h"
#include "zanqob/pka_component_data.h"

namespace {

// The component's output and errors go straight to the host's own streams.
int printToStdout(const char* text) {
  const int n = std::fputs(text ? text : "", stdout);
  std::fflush(stdout);
  return n;
}

int printToStderr(const char* text) {
  const int n = std::fputs(text ? text : "", stderr);
  std::fflush(stderr);
  return n;
}

// The sample needs no Java VM.
const char* kApplicationOptions[] = {"-nojvm"};

}  // namespace

void HostSession::RecordDeleter::operator()(zan_component_data* record) const {
  zanDestroyComponentData(record);
}

HostSession::Application::Application() {
  if (!zanInitializeApplication(kApplicationOptions, 1)) {
    // Every counted initialisation is withdrawn, failed ones included.
    zanTerminateApplication();
    throw HostError("the runtime could not be initialised", 3);
  }
}

HostSession::Application::~Application() { zanTerminateApplication(); }

void HostSession::InstanceDeleter::operator()(qobInstance* instance) const {
  void* handle = instance;
  zanTerminateInstance(&handle);
}

zan_component_data* HostSession::loadRecord(const std::string& archive) {
  const std::string problem = archiveProblem(archive);
  if (!problem.empty()) throw HostError("'" + archive + "': " + problem, 2);
  zan_component_data* record = zanLoadPkaToComponentData(archive.c_str());
  if (!record) throw HostError("'" + archive + "': its manifest gives no component record", 2);
  return record;
}

qobInstance* HostSession::startInstance(const zan_component_data* record,
                                        const std::string& archive) {
  void* handle = nullptr;
  if (!zanInitializeComponentInstancePkaFileToCache(&handle, record, false, 0,
                                                    zanGetTAVTargetType(false), printToStderr,
                                                    printToStdout, archive.c_str())) {
    throw HostError("the component '" + std::string(record->component_name) +
                        "' could not be started",
                    3);
  }
  return static_cast<qobInstance*>(handle);
}

HostSession::HostSession(const std::string& archive)
    : record_(loadRecord(archive)), application_(), instance_(startInstance(record_.get(), archive)) {}
