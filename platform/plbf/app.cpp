#include "plbf/app.h"

#include <atomic>
#include <stdexcept>

namespace bf::app {
namespace {
std::atomic<int> live{0};
}

init::init(int& argc, const char**& argv, void* /*reserved*/) {
  if (argc < 0) throw std::invalid_argument("bf::app::init: negative option count");
  if (argc > 0 && !argv) throw std::invalid_argument("bf::app::init: options missing");
  for (int i = 0; i < argc; ++i) {
    if (!argv[i]) {
      throw std::invalid_argument("bf::app::init: option " + std::to_string(i) + " is null");
    }
    options_.emplace_back(argv[i]);
  }
  ++live;
}

init::~init() { --live; }

int init::liveCount() { return live.load(); }

}  // namespace bf::app
