// The sample host's hold on the library: the component record, the
// application and one component instance, given back in reverse order when
// the session ends.
#ifndef SAMPLE_HOST_SESSION_H
#define SAMPLE_HOST_SESSION_H

#include <memory>
#include <stdexcept>
#include <string>

#include "zanqob/component_data.h"
#include "zanqob/instance_handle.h"

// A failure of the session's steps, with the message for the user and the
// exit status that goes with it.
class HostError : public std::runtime_error {
 public:
  HostError(const std::string& message, int status) : std::runtime_error(message), status_(status) {}
  int status() const { return status_; }

 private:
  int status_;
};

class HostSession {
 public:
  // Loads the record from the archive, initialises the application and
  // starts the component through the per-user cache.  Throws HostError.
  explicit HostSession(const std::string& archive);

  qobInstance* instance() const { return instance_.get(); }

 private:
  struct RecordDeleter {
    void operator()(zan_component_data* record) const;
  };
  // Pairs the application's initialisation with its termination.
  struct Application {
    Application();
    ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;
  };
  struct InstanceDeleter {
    void operator()(qobInstance* instance) const;
  };

  static zan_component_data* loadRecord(const std::string& archive);
  static qobInstance* startInstance(const zan_component_data* record, const std::string& archive);

  std::unique_ptr<zan_component_data, RecordDeleter> record_;
  Application application_;
  std::unique_ptr<qobInstance, InstanceDeleter> instance_;
};

#endif
