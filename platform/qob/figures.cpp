#include "qob/figures.h"

#include <algorithm>
#include <mutex>

namespace qob {
namespace {

struct Figures {
  std::mutex mutex;
  std::vector<figure_record> open;
  double next = 1;
};

Figures& figures() {
  static auto* f = new Figures;
  return *f;
}

using Lock = std::lock_guard<std::mutex>;

}  // namespace

double create_figure(bool visible) {
  Figures& f = figures();
  Lock lock(f.mutex);
  double handle = f.next++;
  f.open.push_back({handle, visible});
  return handle;
}

bool close_figure(double handle) {
  Figures& f = figures();
  Lock lock(f.mutex);
  auto it = std::find_if(f.open.begin(), f.open.end(),
                         [&](const figure_record& r) { return r.handle == handle; });
  if (it == f.open.end()) return false;
  f.open.erase(it);
  return true;
}

bool set_figure_visible(double handle, bool visible) {
  Figures& f = figures();
  Lock lock(f.mutex);
  for (auto& r : f.open) {
    if (r.handle == handle) {
      r.visible = visible;
      return true;
    }
  }
  return false;
}

std::vector<figure_record> open_figures() {
  Figures& f = figures();
  Lock lock(f.mutex);
  return f.open;
}

}  // namespace qob

extern "C" {

void qob_kill_all_figures(void) {
  auto& f = qob::figures();
  qob::Lock lock(f.mutex);
  f.open.clear();
}

void qob_wait_for_figures_to_die(void) {
  auto& f = qob::figures();
  qob::Lock lock(f.mutex);
  f.open.erase(std::remove_if(f.open.begin(), f.open.end(),
                              [](const qob::figure_record& r) { return r.visible; }),
               f.open.end());
}

int qob_figure_count(void) {
  auto& f = qob::figures();
  qob::Lock lock(f.mutex);
  return static_cast<int>(f.open.size());
}
}
