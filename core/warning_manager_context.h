// Makes sure the utility library has a current warning manager, without
// replacing one that a host installed before the library was loaded.
#ifndef ZANQOB_CORE_WARNING_MANAGER_CONTEXT_H
#define ZANQOB_CORE_WARNING_MANAGER_CONTEXT_H

struct ktWarningManager;

class zanWarningManagerContextGuard {
 public:
  zanWarningManagerContextGuard();
  ~zanWarningManagerContextGuard();
  zanWarningManagerContextGuard(const zanWarningManagerContextGuard&) = delete;
  zanWarningManagerContextGuard& operator=(const zanWarningManagerContextGuard&) = delete;

  // The manager this object made, or null when a host's one was kept.
  ktWarningManager* made() const { return made_; }

 private:
  ktWarningManager* made_;
};

// Defined among the load-time objects.
extern zanWarningManagerContextGuard zanWarningManagerContext;

#endif
