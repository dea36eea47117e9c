// Figure windows.  Nothing is drawn: a figure is a handle with a
// visibility, enough for script code to make and close figures and for the
// host to ask which are still open.
#ifndef QOB_FIGURES_H
#define QOB_FIGURES_H

#include <vector>

namespace qob {

struct figure_record {
  double handle;
  bool visible;
};

// A new figure; handles count up from 1.
double create_figure(bool visible);
// False when no such figure is open.
bool close_figure(double handle);
bool set_figure_visible(double handle, bool visible);
std::vector<figure_record> open_figures();

}  // namespace qob

extern "C" {
// Closes every figure.
void qob_kill_all_figures(void);
// Returns once no visible figure is open; the stand-in has no window
// events, so visible figures are closed here rather than waited for.
void qob_wait_for_figures_to_die(void);
int qob_figure_count(void);
}

#endif
