// A host compiled against a fixed copy of the record interfaces, as a host
// built against an earlier release is.  It does not include the library's
// headers: if the library reorders an operation, the calls below land on a
// different one and the check fails.
#include <cstdio>
#include <cstring>
#include <string>

class ref_count_obj {
 public:
  virtual ~ref_count_obj() {}
  virtual int addref() = 0;
  virtual int release() = 0;
};

class error_info : public ref_count_obj {
 public:
  virtual const char* get_message() = 0;
  virtual int get_stack_trace(char*** frames) = 0;
};

extern "C" {
int ref_count_obj_addref(ref_count_obj* obj);
int ref_count_obj_release(ref_count_obj* obj);
const char* error_info_get_message(error_info* info);
int error_info_get_stack_trace(error_info* info, char*** frames);
int zancppCreateError(error_info** out, const char* message);
}

namespace {

int failures = 0;

void expect(bool ok, const char* what) {
  if (!ok) {
    std::fprintf(stderr, "slot order: %s\n", what);
    ++failures;
  }
}

// The host's own implementation, handed to the library's forwarders.
class Recorder : public error_info {
 public:
  std::string ran;
  int addref() override { return note("addref", 101); }
  int release() override { return note("release", 102); }
  const char* get_message() override {
    note("get_message", 0);
    return "host message";
  }
  int get_stack_trace(char*** frames) override {
    *frames = nullptr;
    return note("get_stack_trace", 104);
  }

 private:
  int note(const char* op, int result) {
    ran = op;
    return result;
  }
};

void libraryRecordThroughFixedSlots() {
  error_info* rec = nullptr;
  expect(zancppCreateError(&rec, "library message") == 0 && rec, "record made");
  if (!rec) return;
  const char* m = rec->get_message();
  expect(m && std::strcmp(m, "library message") == 0, "slot 3 is get_message");
  char** frames = reinterpret_cast<char**>(&frames);
  expect(rec->get_stack_trace(&frames) == -1 && frames == nullptr, "slot 4 is get_stack_trace");
  expect(rec->addref() == 2, "slot 1 is addref");
  expect(rec->release() == 1, "slot 2 is release");
  expect(rec->release() == 0, "last release destroys");
}

void hostObjectThroughForwarders() {
  Recorder r;
  expect(ref_count_obj_addref(&r) == 101 && r.ran == "addref", "addref forwarder");
  expect(ref_count_obj_release(&r) == 102 && r.ran == "release", "release forwarder");
  const char* m = error_info_get_message(&r);
  expect(m && std::strcmp(m, "host message") == 0 && r.ran == "get_message",
         "get_message forwarder");
  char** frames = nullptr;
  expect(error_info_get_stack_trace(&r, &frames) == 104 && r.ran == "get_stack_trace",
         "get_stack_trace forwarder");
}

}  // namespace

int main() {
  libraryRecordThroughFixedSlots();
  hostObjectThroughForwarders();
  if (failures == 0) std::printf("slot order as fixed\n");
  return failures == 0 ? 0 : 1;
}
