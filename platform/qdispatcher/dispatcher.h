// The function dispatcher of an interpreter instance: it owns the
// instance's search path.  pDMain is the process's main dispatcher, that of
// the first instance still attached (null when there is none).
#ifndef QDISPATCHER_DISPATCHER_H
#define QDISPATCHER_DISPATCHER_H

#include "qdispatcher/search_path.h"

class Qdispatcher {
 public:
  explicit Qdispatcher(const char* cwd) : path_(qpCreatePath(cwd)) {}
  ~Qdispatcher() { qpDestroyPath(path_); }
  Qdispatcher(const Qdispatcher&) = delete;
  Qdispatcher& operator=(const Qdispatcher&) = delete;

  qpPath get_path() const { return path_; }

  static Qdispatcher* pDMain;

 private:
  qpPath path_;
};

#endif
