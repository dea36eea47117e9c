// A host compiled against a fixed copy of the array, list, text and record
// interfaces, as a host built against an earlier release is.  It does not
// include the library's headers: if the library reorders an operation, or an
// export reaches the wrong one or alters an argument or a result, a check
// below fails.
#include <cstdarg>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <type_traits>
#include <vector>

typedef int32_t ryClassID;
typedef double ryDouble;
typedef float rySingle;
typedef int8_t ryInt8;
typedef uint8_t ryUint8;
typedef int16_t ryInt16;
typedef uint16_t ryUint16;
typedef int32_t ryInt32;
typedef uint32_t ryUint32;
typedef int64_t ryInt64;
typedef uint64_t ryUint64;
typedef char16_t ryChar;
typedef uint8_t ryLogical;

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

class char_buffer : public ref_count_obj {
 public:
  virtual size_t size() = 0;
  virtual const char* get_buffer() = 0;
  virtual int set_buffer(const char* text) = 0;
  virtual int compare_to(char_buffer* other) = 0;
};

class array_ref;

class array_buffer : public ref_count_obj {
 public:
  virtual size_t size() = 0;
  virtual array_ref* get(size_t index) = 0;
  virtual int set(size_t index, array_ref* value) = 0;
  virtual int add(array_ref* value) = 0;
  virtual int remove(size_t index) = 0;
  virtual int clear() = 0;
  virtual array_ref* to_cell(size_t offset, size_t length) = 0;
};

// X(result, operation, (parameters), (what the probe records), how the host
// calls it, (the host's arguments)), in the order of the interface.
#define HOST_ARRAY_REF_OPERATIONS(X) \
  X(ryClassID, classID, (), (), direct, ()) \
  X(array_ref*, deep_copy, (), (), direct, ()) \
  X(void, detach, (), (), direct, ()) \
  X(array_ref*, shared_copy, (), (), direct, ()) \
  X(array_ref*, serialize, (), (), direct, ()) \
  X(size_t, element_size, (), (), direct, ()) \
  X(size_t, number_of_elements, (), (), direct, ()) \
  X(size_t, number_of_nonzeros, (), (), direct, ()) \
  X(size_t, maximum_nonzeros, (), (), direct, ()) \
  X(size_t, number_of_dimensions, (), (), direct, ()) \
  X(array_ref*, get_dimensions, (), (), direct, ()) \
  X(int, number_of_fields, (), (), direct, ()) \
  X(char_buffer*, get_field_name, (int index), (index), direct, (kIndex)) \
  X(bool, is_empty, (), (), direct, ()) \
  X(bool, is_sparse, (), (), direct, ()) \
  X(bool, is_numeric, (), (), direct, ()) \
  X(bool, is_complex, (), (), direct, ()) \
  X(int, make_complex, (), (), direct, ()) \
  X(bool, equals, (array_ref* other), (other), direct, (kOther)) \
  X(int, compare_to, (array_ref* other), (other), direct, (kOther)) \
  X(int, hash_code, (), (), direct, ()) \
  X(char_buffer*, to_string, (), (), direct, ()) \
  X(array_ref*, row_index, (), (), direct, ()) \
  X(array_ref*, column_index, (), (), direct, ()) \
  X(array_ref*, get_const_char, (const char* field, size_t count, const size_t* subscripts), \
    (field, count, subscripts), direct, (kField, kCount, kSubscripts)) \
  X(array_ref*, get_int, (size_t count, const size_t* subscripts), \
    (count, subscripts), direct, (kCount, kSubscripts)) \
  X(array_ref*, getV_const_char, (const char* field, size_t count, va_list subscripts), \
    (field, count, listed(count, subscripts)), viaList, \
    (kField, kListedCount, kSub0, kSub1, kSub2)) \
  X(array_ref*, getV_int, (size_t count, va_list subscripts), \
    (count, listed(count, subscripts)), viaList, (kListedCount, kSub0, kSub1, kSub2)) \
  X(int, set, (array_ref* value), (value), direct, (kOther)) \
  X(array_ref*, real, (), (), direct, ()) \
  X(array_ref*, imag, (), (), direct, ()) \
  X(int, get_numeric_ryUint64, (ryUint64* buffer, size_t length), \
    (buffer, length), direct, (buffer<ryUint64>(), kLength)) \
  X(int, get_numeric_ryInt64, (ryInt64* buffer, size_t length), \
    (buffer, length), direct, (buffer<ryInt64>(), kLength)) \
  X(int, get_numeric_ryUint32, (ryUint32* buffer, size_t length), \
    (buffer, length), direct, (buffer<ryUint32>(), kLength)) \
  X(int, get_numeric_ryInt32, (ryInt32* buffer, size_t length), \
    (buffer, length), direct, (buffer<ryInt32>(), kLength)) \
  X(int, get_numeric_ryUint16, (ryUint16* buffer, size_t length), \
    (buffer, length), direct, (buffer<ryUint16>(), kLength)) \
  X(int, get_numeric_ryInt16, (ryInt16* buffer, size_t length), \
    (buffer, length), direct, (buffer<ryInt16>(), kLength)) \
  X(int, get_numeric_ryUint8, (ryUint8* buffer, size_t length), \
    (buffer, length), direct, (buffer<ryUint8>(), kLength)) \
  X(int, get_numeric_ryInt8, (ryInt8* buffer, size_t length), \
    (buffer, length), direct, (buffer<ryInt8>(), kLength)) \
  X(int, get_numeric_rySingle, (rySingle* buffer, size_t length), \
    (buffer, length), direct, (buffer<rySingle>(), kLength)) \
  X(int, get_numeric_ryDouble, (ryDouble* buffer, size_t length), \
    (buffer, length), direct, (buffer<ryDouble>(), kLength)) \
  X(int, get_char, (ryChar* buffer, size_t length), \
    (buffer, length), direct, (buffer<ryChar>(), kLength)) \
  X(int, get_logical, (ryLogical* buffer, size_t length), \
    (buffer, length), direct, (buffer<ryLogical>(), kLength)) \
  X(int, set_numeric_ryUint64, (const ryUint64* buffer, size_t length), \
    (buffer, length), direct, (buffer<const ryUint64>(), kLength)) \
  X(int, set_numeric_ryInt64, (const ryInt64* buffer, size_t length), \
    (buffer, length), direct, (buffer<const ryInt64>(), kLength)) \
  X(int, set_numeric_ryUint32, (const ryUint32* buffer, size_t length), \
    (buffer, length), direct, (buffer<const ryUint32>(), kLength)) \
  X(int, set_numeric_ryInt32, (const ryInt32* buffer, size_t length), \
    (buffer, length), direct, (buffer<const ryInt32>(), kLength)) \
  X(int, set_numeric_ryUint16, (const ryUint16* buffer, size_t length), \
    (buffer, length), direct, (buffer<const ryUint16>(), kLength)) \
  X(int, set_numeric_ryInt16, (const ryInt16* buffer, size_t length), \
    (buffer, length), direct, (buffer<const ryInt16>(), kLength)) \
  X(int, set_numeric_ryUint8, (const ryUint8* buffer, size_t length), \
    (buffer, length), direct, (buffer<const ryUint8>(), kLength)) \
  X(int, set_numeric_ryInt8, (const ryInt8* buffer, size_t length), \
    (buffer, length), direct, (buffer<const ryInt8>(), kLength)) \
  X(int, set_numeric_rySingle, (const rySingle* buffer, size_t length), \
    (buffer, length), direct, (buffer<const rySingle>(), kLength)) \
  X(int, set_numeric_ryDouble, (const ryDouble* buffer, size_t length), \
    (buffer, length), direct, (buffer<const ryDouble>(), kLength)) \
  X(int, set_char, (const ryChar* buffer, size_t length), \
    (buffer, length), direct, (buffer<const ryChar>(), kLength)) \
  X(int, set_logical, (const ryLogical* buffer, size_t length), \
    (buffer, length), direct, (buffer<const ryLogical>(), kLength))

#define HOST_DECLARE(R, op, params, recorded, how, call) virtual R op params = 0;

class array_ref : public ref_count_obj {
 public:
  HOST_ARRAY_REF_OPERATIONS(HOST_DECLARE)
};

// The exports, declared as a host declares them: the object first, then the
// operation's own parameters.
template <class Member>
struct ExportOf;
template <class R, class Object, class... A>
struct ExportOf<R (Object::*)(A...)> {
  typedef R type(Object*, A...);
};

#define HOST_EXPORTS(R, op, params, recorded, how, call) \
  extern "C" ExportOf<decltype(&array_ref::op)>::type array_ref_##op, array_handle_##op;
HOST_ARRAY_REF_OPERATIONS(HOST_EXPORTS)

extern "C" {
int ref_count_obj_addref(ref_count_obj* obj);
int ref_count_obj_release(ref_count_obj* obj);
const char* error_info_get_message(error_info* info);
int error_info_get_stack_trace(error_info* info, char*** frames);
size_t array_buffer_size(array_buffer* list);
array_ref* array_buffer_get(array_buffer* list, size_t index);
int array_buffer_set(array_buffer* list, size_t index, array_ref* value);
int array_buffer_add(array_buffer* list, array_ref* value);
int array_buffer_remove(array_buffer* list, size_t index);
int array_buffer_clear(array_buffer* list);
array_ref* array_buffer_to_cell(array_buffer* list, size_t offset, size_t length);
size_t char_buffer_size(char_buffer* buffer);
const char* char_buffer_get_buffer(char_buffer* buffer);
int char_buffer_set_buffer(char_buffer* buffer, const char* text);
int char_buffer_compare_to(char_buffer* buffer, char_buffer* other);
int zancppCreateError(error_info** out, const char* message);
int zanCreateCharBuffer(char_buffer** out, const char* text);
}

namespace {

int failures = 0;

void expect(bool ok, const std::string& what) {
  if (!ok) {
    std::fprintf(stderr, "slot order: %s\n", what.c_str());
    ++failures;
  }
}

// Texts that show an argument or result exactly: integers in full width,
// pointers by address.
template <class T>
std::string shown(T value) {
  if constexpr (std::is_same_v<T, bool>) {
    return value ? "true" : "false";
  } else if constexpr (std::is_pointer_v<T>) {
    char text[32];
    std::snprintf(text, sizeof text, "%p", static_cast<const void*>(value));
    return text;
  } else {
    return std::to_string(value);
  }
}

std::string shown(const std::vector<size_t>& values) {
  std::string text;
  for (size_t i = 0; i < values.size(); ++i) text += (i ? " " : "") + shown(values[i]);
  return text;
}

template <class... A>
std::string listed(const char* op, const A&... args) {
  std::string text = op;
  ((text += " " + shown(args)), ...);
  return text;
}

// What the probe objects ran last, with their arguments.
std::string ran;

// Results that a narrowing or a swallowed call would change: all bits set,
// -1, and the opposite of each bool operation's failure value.
unsigned char resultStorage[8];
template <class R>
R resultOf(const char* op) {
  if constexpr (std::is_same_v<R, bool>) {
    return std::strcmp(op, "is_empty") != 0;
  } else if constexpr (std::is_same_v<R, const char*>) {
    return "probe text";
  } else if constexpr (std::is_pointer_v<R>) {
    return reinterpret_cast<R>(resultStorage);
  } else {
    return static_cast<R>(-1);
  }
}

// Records one call and answers the operation's result.
template <class R>
struct Note {
  const char* op;
  template <class... A>
  R operator()(const A&... args) const {
    ran = listed(op, args...);
    if constexpr (!std::is_void_v<R>) return resultOf<R>(op);
  }
};

template <class R>
Note<R> note(const char* op) {
  return Note<R>{op};
}

std::vector<size_t> listed(size_t count, va_list subscripts) {
  std::vector<size_t> values;
  for (size_t i = 0; i < count; ++i) values.push_back(va_arg(subscripts, size_t));
  return values;
}

class ProbeArray : public array_ref {
 public:
  int addref() override { return note<int>("addref")(); }
  int release() override { return note<int>("release")(); }
#define HOST_PROBE(R, op, params, recorded, how, call) \
  R op params override { return note<R>(#op) recorded; }
  HOST_ARRAY_REF_OPERATIONS(HOST_PROBE)
};

class ProbeList : public array_buffer {
 public:
  int addref() override { return note<int>("addref")(); }
  int release() override { return note<int>("release")(); }
  size_t size() override { return note<size_t>("size")(); }
  array_ref* get(size_t index) override { return note<array_ref*>("get")(index); }
  int set(size_t index, array_ref* value) override { return note<int>("set")(index, value); }
  int add(array_ref* value) override { return note<int>("add")(value); }
  int remove(size_t index) override { return note<int>("remove")(index); }
  int clear() override { return note<int>("clear")(); }
  array_ref* to_cell(size_t offset, size_t length) override {
    return note<array_ref*>("to_cell")(offset, length);
  }
};

class ProbeText : public char_buffer {
 public:
  int addref() override { return note<int>("addref")(); }
  int release() override { return note<int>("release")(); }
  size_t size() override { return note<size_t>("size")(); }
  const char* get_buffer() override { return note<const char*>("get_buffer")(); }
  int set_buffer(const char* text) override { return note<int>("set_buffer")(text); }
  int compare_to(char_buffer* other) override { return note<int>("compare_to")(other); }
};

class ProbeRecord : public error_info {
 public:
  int addref() override { return note<int>("addref")(); }
  int release() override { return note<int>("release")(); }
  const char* get_message() override { return note<const char*>("get_message")(); }
  int get_stack_trace(char*** frames) override { return note<int>("get_stack_trace")(frames); }
};

struct Probes {
  ProbeArray array;
  ProbeList list;
  ProbeText text;
  ProbeRecord record;
};

// A call of an export with the host's arguments, answering its result shown.
template <class Fn, class Self>
struct Direct {
  Fn* fn;
  Self* self;
  template <class... A>
  std::string operator()(A... args) const {
    if constexpr (std::is_void_v<decltype(fn(self, args...))>) {
      fn(self, args...);
      return "void";
    } else {
      return shown(fn(self, args...));
    }
  }
};

template <class Fn, class Self>
Direct<Fn, Self> direct(Fn* fn, Self* self) {
  return Direct<Fn, Self>{fn, self};
}

// The subscript forms take a va_list: the host makes one from its own
// variable arguments.
typedef array_ref* ListedInt(array_ref*, size_t, va_list);
typedef array_ref* ListedField(array_ref*, const char*, size_t, va_list);

array_ref* callListed(ListedInt* fn, array_ref* self, size_t count, ...) {
  va_list ap;
  va_start(ap, count);
  array_ref* r = fn(self, count, ap);
  va_end(ap);
  return r;
}

array_ref* callListed(ListedField* fn, array_ref* self, const char* field, size_t count, ...) {
  va_list ap;
  va_start(ap, count);
  array_ref* r = fn(self, field, count, ap);
  va_end(ap);
  return r;
}

template <class Fn>
struct ViaList {
  Fn* fn;
  array_ref* self;
  template <class... A>
  std::string operator()(A... args) const {
    return shown(callListed(fn, self, args...));
  }
};

template <class Fn>
ViaList<Fn> viaList(Fn* fn, array_ref* self) {
  return ViaList<Fn>{fn, self};
}

// Arguments that a narrowing or a reordering would change.
unsigned char otherStorage[8];
unsigned char bufferStorage[64];
const int kIndex = -2;
array_ref* const kOther = reinterpret_cast<array_ref*>(otherStorage);
const char* const kField = "field";
const size_t kCount = (size_t{1} << 40) + 3;
const size_t kSubscriptList[] = {1, 2, 3};
const size_t* const kSubscripts = kSubscriptList;
const size_t kLength = (size_t{1} << 33) + 5;
const size_t kListedCount = 3;
const size_t kSub0 = size_t{1} << 36;
const size_t kSub1 = 7;
const size_t kSub2 = ~size_t{0} - 1;

template <class T>
T* buffer() {
  return reinterpret_cast<T*>(bufferStorage);
}

struct Row {
  const char* name;
  std::function<std::string(Probes&)> call;
  std::string reached;
  std::string result;
};

template <class R>
std::string resultShown(const char* op) {
  if constexpr (std::is_void_v<R>)
    return "void";
  else
    return shown(resultOf<R>(op));
}

// Expected record: the operation with the host's arguments untouched.
struct Reached {
  const char* op;
  template <class... A>
  std::string operator()(const A&... args) const {
    return listed(op, args...);
  }
};

#define HOST_ROWS(R, op, params, recorded, how, call)                                 \
  {"array_ref_" #op, [](Probes& p) { return how(array_ref_##op, &p.array) call; },    \
   Reached{#op} call, resultShown<R>(#op)},                                           \
  {"array_handle_" #op, [](Probes& p) { return how(array_handle_##op, &p.array) call; }, \
   Reached{#op} call, resultShown<R>(#op)},

char_buffer* const kOtherText = reinterpret_cast<char_buffer*>(otherStorage);

const std::vector<Row>& rows() {
  static const std::vector<Row> table = {
      {"ref_count_obj_addref",
       [](Probes& p) {
         return direct(ref_count_obj_addref, static_cast<ref_count_obj*>(&p.array))();
       },
       "addref", resultShown<int>("addref")},
      {"ref_count_obj_release",
       [](Probes& p) {
         return direct(ref_count_obj_release, static_cast<ref_count_obj*>(&p.list))();
       },
       "release", resultShown<int>("release")},
      {"error_info_get_message",
       [](Probes& p) {
         return direct(error_info_get_message, &p.record)();
       },
       "get_message", resultShown<const char*>("get_message")},
      {"error_info_get_stack_trace",
       [](Probes& p) { return direct(error_info_get_stack_trace, &p.record)(buffer<char**>()); },
       Reached{"get_stack_trace"}(buffer<char**>()), resultShown<int>("get_stack_trace")},
      HOST_ARRAY_REF_OPERATIONS(HOST_ROWS)
      {"array_buffer_size", [](Probes& p) { return direct(array_buffer_size, &p.list)(); }, "size",
       resultShown<size_t>("size")},
      {"array_buffer_get", [](Probes& p) { return direct(array_buffer_get, &p.list)(kLength); },
       Reached{"get"}(kLength), resultShown<array_ref*>("get")},
      {"array_buffer_set",
       [](Probes& p) {
         return direct(array_buffer_set, &p.list)(kLength, kOther);
       },
       Reached{"set"}(kLength, kOther), resultShown<int>("set")},
      {"array_buffer_add", [](Probes& p) { return direct(array_buffer_add, &p.list)(kOther); },
       Reached{"add"}(kOther), resultShown<int>("add")},
      {"array_buffer_remove",
       [](Probes& p) {
         return direct(array_buffer_remove, &p.list)(kCount);
       },
       Reached{"remove"}(kCount), resultShown<int>("remove")},
      {"array_buffer_clear",
       [](Probes& p) {
         return direct(array_buffer_clear, &p.list)();
       }, "clear",
       resultShown<int>("clear")},
      {"array_buffer_to_cell",
       [](Probes& p) { return direct(array_buffer_to_cell, &p.list)(kCount, kLength); },
       Reached{"to_cell"}(kCount, kLength), resultShown<array_ref*>("to_cell")},
      {"char_buffer_size", [](Probes& p) { return direct(char_buffer_size, &p.text)(); }, "size",
       resultShown<size_t>("size")},
      {"char_buffer_get_buffer",
       [](Probes& p) {
         return direct(char_buffer_get_buffer, &p.text)();
       },
       "get_buffer", resultShown<const char*>("get_buffer")},
      {"char_buffer_set_buffer",
       [](Probes& p) { return direct(char_buffer_set_buffer, &p.text)(kField); },
       Reached{"set_buffer"}(kField), resultShown<int>("set_buffer")},
      {"char_buffer_compare_to",
       [](Probes& p) { return direct(char_buffer_compare_to, &p.text)(kOtherText); },
       Reached{"compare_to"}(kOtherText), resultShown<int>("compare_to")},
  };
  return table;
}

void everyExportReachesItsOperation() {
  Probes probes;
  for (const Row& row : rows()) {
    ran.clear();
    std::string result = row.call(probes);
    expect(ran == row.reached, std::string(row.name) + " reached '" + ran + "', not '" +
                                   row.reached + "'");
    expect(result == row.result,
           std::string(row.name) + " answered " + result + ", not " + row.result);
  }
  expect(rows().size() == 125, "every export has its row");
}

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

void libraryTextThroughFixedSlots() {
  char_buffer* a = nullptr;
  char_buffer* b = nullptr;
  expect(zanCreateCharBuffer(&a, "abc") == 0 && a, "text made");
  expect(zanCreateCharBuffer(&b, "abd") == 0 && b, "second text made");
  if (!a || !b) return;
  expect(a->size() == 3, "size slot");
  expect(std::strcmp(a->get_buffer(), "abc") == 0, "get_buffer slot");
  expect(a->compare_to(b) < 0, "compare_to slot");
  expect(a->set_buffer("abdd") == 0 && a->size() == 4, "set_buffer slot");
  expect(a->compare_to(b) > 0, "compare_to after set_buffer");
  expect(a->addref() == 2 && a->release() == 1, "addref and release slots");
  expect(a->release() == 0 && b->release() == 0, "last release destroys");
}

}  // namespace

int main() {
  everyExportReachesItsOperation();
  libraryRecordThroughFixedSlots();
  libraryTextThroughFixedSlots();
  if (failures == 0) std::printf("slot order as fixed\n");
  return failures == 0 ? 0 : 1;
}
