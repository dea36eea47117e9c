// The foundation library's application object.  One exists between the
// host's first application initialisation and its final termination.
#ifndef PLBF_APP_H
#define PLBF_APP_H

#include <string>
#include <vector>

namespace bf::app {

class init {
 public:
  // Takes the host's option list by reference, as a foundation that may
  // consume options would; this one keeps a copy and leaves the list as it
  // is.  A null entry among the first argc options is refused with
  // std::invalid_argument, a negative count likewise.
  init(int& argc, const char**& argv, void* reserved);
  ~init();
  init(const init&) = delete;
  init& operator=(const init&) = delete;

  const std::vector<std::string>& options() const { return options_; }

  // Application objects alive in the process.
  static int liveCount();

 private:
  std::vector<std::string> options_;
};

}  // namespace bf::app

#endif
