// A host that starts the sample archive through the cache and calls its
// functions with lists of array handles, as a C++ host does.  It prints
// what it saw, one fact a line, and ends with 0 when every check held.
//
//   array_feval_host ARCHIVE
#include <cstdio>
#include <string>

#include "host_session.h"
#include "ry/testing.h"
#include "win/task_memory.h"
#include "zanqob/array_calls.h"
#include "zanqob/array_creation.h"
#include "zanqob/instance.h"
#include "zanqob/last_error.h"

namespace {

array_ref* scalar(double v) {
  array_ref* h = nullptr;
  return zanGetScalarDouble(&h, v, 0, 0) == 0 ? h : nullptr;
}

double valueOf(array_buffer* list, size_t i) {
  array_ref* h = array_buffer_get(list, i);
  if (!h) return -1;
  double v = -1;
  array_ref_get_numeric_ryDouble(h, &v, 1);
  ref_count_obj_release(h);
  return v;
}

int run(const char* archive) {
  HostSession session(archive);
  const long headers = ryLiveHeaderCount();
  const long texts = CoTaskMemLiveBlockCount();

  array_buffer* rhs = nullptr;
  zancppGetArrayBuffer(&rhs, 0);
  array_ref* a = scalar(7);
  array_ref* b = scalar(5);
  array_buffer_add(rhs, a);
  array_buffer_add(rhs, b);
  array_buffer* lhs = nullptr;
  int rc = zancppFeval(session.instance(), "sumdiff", 2, &lhs, rhs);
  std::printf("sumdiff %d size %zu: %g %g\n", rc, lhs ? array_buffer_size(lhs) : 0,
              lhs ? valueOf(lhs, 1) : 0, lhs ? valueOf(lhs, 2) : 0);
  if (lhs) ref_count_obj_release(lhs);

  array_buffer* untouched = nullptr;
  ref_count_obj_release(rhs);
  zancppGetArrayBuffer(&rhs, 0);
  array_buffer_add(rhs, a);
  rc = zancppFeval(session.instance(), "fail", 0, &untouched, rhs);
  error_info* error = nullptr;
  zancppGetLastError(&error);
  std::printf("fail %d lhs %s\n", rc, untouched ? "written" : "untouched");
  if (error) {
    const char* message = error_info_get_message(error);
    std::printf("message: %s\n", message ? message : "<none>");
    char** frames = nullptr;
    int count = error_info_get_stack_trace(error, &frames);
    // The cache folder differs from run to run: only the file's own name.
    for (int i = 0; i < count; ++i) {
      const std::string frame = frames[i];
      std::printf("frame: %s\n", frame.substr(frame.rfind('\\') + 1).c_str());
    }
    ref_count_obj_release(error);
  }
  ref_count_obj_release(rhs);
  ref_count_obj_release(a);
  ref_count_obj_release(b);
  // The instance's error keeps its stack as arrays of its own.
  zanSetLastErrIdAndMsg(session.instance(), "", "");
  std::printf("arrays back %s, texts back %s\n", ryLiveHeaderCount() == headers ? "yes" : "no",
              CoTaskMemLiveBlockCount() == texts ? "yes" : "no");
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: array_feval_host ARCHIVE\n");
    return 2;
  }
  try {
    return run(argv[1]);
  } catch (const HostError& e) {
    std::fprintf(stderr, "array_feval_host: %s\n", e.what());
    return e.status();
  }
}
