// One script of part-view, element-view and element-reference operations
// over full, sparse, cell and struct sources, run again and again with one
// allocation refused: the nth block of the small-object pool, the nth data
// allocation or the first array header of a step in the native library,
// the nth block of the utility allocator (the pool's chunks among them).
// Every call either does what it does in a clean run or answers its failure
// value with "Memory allocation error" (or a text of its own, named at its
// step); what the script made afterwards holds what a clean run made; the
// sources hold exactly the writes that reported success; and once
// everything is released each source is back to its own reference and
// nothing is left alive.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "array/array_access.h"
#include "array/array_reference.h"
#include "array_list_support.h"
#include "core/native_array_ptr.h"
#include "core/small_object_pool.h"
#include "kit/allocator.h"
#include "ry/memory.h"
#include "win/failure_countdown.h"
#include "zanqob/array_creation.h"
#include "zanqob/char_buffer.h"
#include "zanqob/native_array_exchange.h"
#include "zanqob/runtime_lock.h"

// The pool's allocation entry is wrapped when this program is linked
// (--wrap), so that a chosen block can be refused.
namespace {
winFailureCountdown poolFailure;
long poolRefusals = 0;
}  // namespace

void* realPoolOperatorNew(std::size_t size) noexcept __asm__("__real__Z17pool_operator_newm");
void* wrappedPoolOperatorNew(std::size_t size) noexcept __asm__("__wrap__Z17pool_operator_newm");

void* wrappedPoolOperatorNew(std::size_t size) noexcept {
  if (poolFailure.fails()) {
    ++poolRefusals;
    return nullptr;
  }
  return realPoolOperatorNew(size);
}

namespace {

constexpr const char* kMemoryText = "Memory allocation error";

// What one step of the script answered.
struct Outcome {
  std::string text;      // the result, as a clean run compares it
  bool failed = false;   // the call answered its failure value
  bool skipped = false;  // an object it needs was not made
  std::string error;     // the last error it left
};

Outcome answered(std::string text) {
  Outcome o;
  o.text = std::move(text);
  return o;
}
Outcome failedCall() {
  Outcome o;
  o.failed = true;
  return o;
}
Outcome made(bool ok) { return ok ? answered("made") : failedCall(); }
Outcome status(int rc) { return rc == 0 ? answered("0") : failedCall(); }

std::string doublesText(const std::vector<double>& v) {
  std::string out;
  for (double d : v) out += std::to_string(d) + " ";
  return out;
}

// The class, dimensions and data bytes of a native array.
std::string describe(const ryArray* a) {
  if (!a) return "none";
  std::string out = std::to_string(ryGetClassID(a)) + ":";
  const size_t dims = ryGetNumberOfDimensions_730(a);
  for (size_t i = 0; i < dims; ++i) out += std::to_string(ryGetDimensions_730(a)[i]) + " ";
  const size_t bytes = ryIsSparse(a) ? 0 : ryGetElementSize(a) * ryGetNumberOfElements(a);
  auto hex = [&](const void* data) {
    const auto* p = static_cast<const unsigned char*>(data);
    for (size_t i = 0; p && i < bytes; ++i) {
      char b[3];
      std::snprintf(b, sizeof b, "%02x", p[i]);
      out += b;
    }
  };
  hex(ryGetData(a));
  out += "|";
  if (ryIsComplex(a)) hex(ryGetImagData(a));
  return out;
}

std::string describe(array_ref* h) {
  if (!h) return "no handle";
  try {
    ArrayAccess access(h);
    return describe(access.array());
  } catch (const std::exception& e) {
    return std::string("unreadable: ") + e.what();
  }
}

// The values a complex 2 x 3 source holds.
struct Values {
  std::vector<double> re{1, 2, 3, 4, 5, 6}, im{-1, -2, -3, -4, -5, -6};
  bool operator==(const Values& o) const { return re == o.re && im == o.im; }
};

Values valuesOf(const ryArray* a) {
  Values v;
  v.re.assign(ryGetPr(a), ryGetPr(a) + 6);
  v.im.assign(ryGetPi(a), ryGetPi(a) + 6);
  return v;
}

std::string show(const Values& v) { return doublesText(v.re) + "| " + doublesText(v.im); }

// The elements a complex sparse array stores, (row, column) to (real,
// imaginary); a 3 x 2 source stores (3,1) = 7 - 7i and (1,2) = 8 - 8i.
using Stored = std::map<std::pair<size_t, size_t>, std::pair<double, double>>;

Stored storedOf(const ryArray* a) {
  Stored s;
  const size_t* jc = ryGetJc_730(a);
  for (size_t c = 0; c < ryGetN(a); ++c)
    for (size_t k = jc[c]; k < jc[c + 1]; ++k) s[{ryGetIr_730(a)[k] + 1, c + 1}] = {ryGetPr(a)[k], ryGetPi(a)[k]};
  return s;
}

std::string show(const Stored& s) {
  std::string out;
  for (const auto& [at, v] : s)
    out += "(" + std::to_string(at.first) + "," + std::to_string(at.second) + ")=" + std::to_string(v.first) + "," +
           std::to_string(v.second) + " ";
  return out;
}

ryArray* sparseSource() {
  ryArray* a = ryCreateSparse_730(3, 2, 2, ryCOMPLEX);
  size_t* jc = ryGetJc_730(a);
  jc[0] = 0, jc[1] = 1, jc[2] = 2;
  ryGetIr_730(a)[0] = 2, ryGetIr_730(a)[1] = 0;
  ryGetPr(a)[0] = 7, ryGetPr(a)[1] = 8;
  ryGetPi(a)[0] = -7, ryGetPi(a)[1] = -8;
  return a;
}

// A 1 x 2 cell holding 7 and the column [1; 2].
ryArray* cellSource() {
  ryArray* cell = ryCreateCellMatrix_730(1, 2);
  ryArray* column = ryCreateDoubleMatrix(2, 1, ryREAL);
  ryGetPr(column)[0] = 1, ryGetPr(column)[1] = 2;
  rySetCell_730(cell, 0, ryCreateDoubleScalar(7));
  rySetCell_730(cell, 1, column);
  return cell;
}

// The descriptions of a cell's elements.
std::vector<std::string> elementsOf(const ryArray* cell) {
  std::vector<std::string> out;
  for (size_t i = 0; i < ryGetNumberOfElements(cell); ++i) out.push_back(describe(ryGetCell_730(cell, i)));
  return out;
}

// A 1 x 1 struct whose field "a" holds 3 and "b" the column [1; 2].
ryArray* structSource() {
  NativeArray s = structArray(1, 1, {"a", "b"});
  ryArray* column = ryCreateDoubleMatrix(2, 1, ryREAL);
  ryGetPr(column)[0] = 1, ryGetPr(column)[1] = 2;
  rySetField_730(s.get(), 0, "a", ryCreateDoubleScalar(3));
  rySetField_730(s.get(), 0, "b", column);
  return s.release();
}

// The descriptions of the struct's two fields.
std::vector<std::string> fieldsOf(const ryArray* s) {
  return {describe(ryGetField_730(s, 0, "a")), describe(ryGetField_730(s, 0, "b"))};
}

// What the sources hold: the full handle source, the native array, the
// sparse handle source, the cell and the struct handle sources.
struct Model {
  Values source, native;
  Stored sparse{{{3, 1}, {7, -7}}, {{1, 2}, {8, -8}}};
  std::vector<std::string> cell = [] {
    NativeArray c(cellSource());
    return elementsOf(c.get());
  }();
  std::vector<std::string> fields = [] {
    NativeArray s(structSource());
    return fieldsOf(s.get());
  }();
};

// The objects of one run: the sources and values made before any failure is
// armed, and what the steps make.
struct Work {
  Work()
      : source(ArrayRef::adopt(zan::NativeArrayPtr(doubleMatrix(2, 3, true).release()))),
        fiveD(ArrayRef::adopt(zan::NativeArrayPtr(fiveDimensional()))),
        sparse(ArrayRef::adopt(zan::NativeArrayPtr(sparseSource()))),
        cell(ArrayRef::adopt(zan::NativeArrayPtr(cellSource()))),
        strct(ArrayRef::adopt(zan::NativeArrayPtr(structSource()))),
        native(doubleMatrix(2, 3, true)),
        complexValue(ArrayRef::adopt(zan::NativeArrayPtr(ryCreateDoubleMatrix(1, 1, ryCOMPLEX)))),
        realValue(ArrayRef::adopt(zan::NativeArrayPtr(ryCreateDoubleScalar(70)))),
        nativeComplex(ryCreateDoubleMatrix(1, 1, ryCOMPLEX)),
        nativeReal(ryCreateDoubleScalar(9)) {
    const double re = 60, im = -60;
    complexValue->set_numeric_ryDouble(&re, 1);
    Handle imag(complexValue->imag());
    imag->set_numeric_ryDouble(&im, 1);
    ryGetPr(nativeComplex.get())[0] = 80;
    ryGetPi(nativeComplex.get())[0] = -80;
  }

  // The handle a step made, null when it was not made.
  array_ref* operator[](const std::string& name) const {
    auto it = held.find(name);
    return it == held.end() ? nullptr : it->second.get();
  }
  // A live view: at the end of the run it must read as one made then.
  Outcome view(const std::string& name, std::function<array_ref*(Work&)> maker) {
    array_ref* h = maker(*this);
    if (h) makers[name] = std::move(maker);
    return keep(name, h);
  }
  Outcome keep(const std::string& name, array_ref* h) {
    if (h) held[name].reset(h);
    return made(h != nullptr);
  }
  Outcome keepNative(const std::string& name, int rc, ryArray* a) {
    if (rc == 0) natives[name].reset(a);
    return status(rc);
  }

  // A complex 2 x 1 x 1 x 1 x 3 array holding 1..6, imaginary -1..-6: five
  // subscripts take a pool block.
  static ryArray* fiveDimensional() {
    const size_t dims[5] = {2, 1, 1, 1, 3};
    ryArray* a = ryCreateNumericArray_730(5, dims, ryDOUBLE_CLASS, ryCOMPLEX);
    for (size_t i = 0; i < 6; ++i) ryGetPr(a)[i] = double(i + 1), ryGetPi(a)[i] = -double(i + 1);
    return a;
  }

  Handle source, fiveD, sparse, cell, strct;
  NativeArray native;
  Handle complexValue, realValue;
  NativeArray nativeComplex, nativeReal;
  std::map<std::string, Handle> held;
  std::map<std::string, std::function<array_ref*(Work&)>> makers;
  std::map<std::string, NativeArray> natives;
};

// A write's effect on what the sources hold, applied when the write
// reported success.
using Effect = std::function<void(Model&)>;

// The texts a failing call may leave: the element functions over native
// arrays answer a temporary handle or element that cannot be made with their
// own texts.
const std::vector<std::string> kMemory{kMemoryText};
const std::vector<std::string> kNativeGet{kMemoryText, "source array", "index"};
const std::vector<std::string> kNativeSet{kMemoryText, "target array", "source element", "index"};
// The native library rebuilds nothing both from bytes that hold no array and
// when it runs out of memory: either is refused as an invalid argument.
const std::vector<std::string> kRebuilt{kMemoryText, "Invalid argument"};
// A hash that cannot serialise its array answers 0 and records nothing.
const std::vector<std::string> kHash{kMemoryText, "<none>"};

struct Step {
  const char* name;
  std::vector<const char*> needs;
  std::function<Outcome(Work&)> run;
  Effect effect = nullptr;
  std::vector<std::string> failureTexts = kMemory;
};

Outcome readDoubles(array_ref* h, size_t n) {
  std::vector<double> v(n);
  if (array_ref_get_numeric_ryDouble(h, v.data(), n) != 0) return failedCall();
  return answered(doublesText(v));
}

Outcome textOfHandle(char_buffer* text) {
  if (!text) return failedCall();
  Outcome o = answered(char_buffer_get_buffer(text));
  ref_count_obj_release(text);
  return o;
}

const size_t at23[2] = {2, 3}, at11[2] = {1, 1}, at4[1] = {4}, at12[2] = {1, 2}, at22[2] = {2, 2}, at31[2] = {3, 1},
             at2[1] = {2}, at1[1] = {1};

using Maker = std::function<array_ref*(Work&)>;

// The step that makes a live view and keeps it under `name`.
std::function<Outcome(Work&)> liveView(const char* name, Maker maker) {
  return [name, maker](Work& w) { return w.view(name, maker); };
}

// The step that makes a copy and keeps it under `name`.
std::function<Outcome(Work&)> copy(const char* name, Maker maker) {
  return [name, maker](Work& w) { return w.keep(name, maker(w)); };
}

std::function<Outcome(Work&)> read(const char* name, size_t n) {
  return [name, n](Work& w) { return readDoubles(w[name], n); };
}

std::function<Outcome(Work&)> asText(const char* name) {
  return [name](Work& w) { return textOfHandle(array_ref_to_string(w[name])); };
}

std::function<Outcome(Work&)> equalTo(const char* name, const char* other) {
  return [name, other](Work& w) { return array_ref_equals(w[name], w[other]) ? answered("true") : failedCall(); };
}

// A native element function's result, kept under `name`.
template <class Get>
std::function<Outcome(Work&)> nativeElement(const char* name, Get get) {
  return [name, get](Work& w) {
    ryArray* out = nullptr;
    const int rc = get(&out, w.native.get(), 2, at23);
    return w.keepNative(name, rc, out);
  };
}

Step write(const char* name, std::vector<const char*> needs, std::function<int(Work&)> call, Effect effect,
           const std::vector<std::string>& texts = kMemory) {
  return {name, std::move(needs), [call](Work& w) { return status(call(w)); }, std::move(effect), texts};
}

std::vector<Step> script() {
  const std::vector<double> newImag{-11, -12, -13, -14, -15, -16};
  const size_t one = 1, two = 2, three = 3;
  return {
      // Part views.
      {"real view", {}, liveView("re", [](Work& w) { return array_ref_real(w.source.get()); })},
      {"imaginary view", {}, liveView("im", [](Work& w) { return array_ref_imag(w.source.get()); })},
      {"real of the imaginary view", {"im"}, liveView("reim", [](Work& w) { return array_ref_real(w["im"]); })},
      {"read the real view", {"re"}, read("re", 6)},
      {"read the real of the imaginary view", {"reim"}, read("reim", 6)},
      {"shared copy of a view", {"im"}, liveView("imcopy", [](Work& w) { return array_ref_shared_copy(w["im"]); })},
      {"read the shared copy", {"imcopy"}, read("imcopy", 6)},
      {"deep copy of a view", {"re"}, copy("redeep", [](Work& w) { return array_ref_deep_copy(w["re"]); })},
      {"view serialized", {"re"}, copy("reser", [](Work& w) { return array_ref_serialize(w["re"]); })},
      {"serialized view read back",
       {"reser"},
       copy("rebuilt",
            [](Work& w) {
              array_ref* bytes = w["reser"];
              array_ref* out = nullptr;
              return zanDeserializeArray(&out, &bytes) == 0 ? out : nullptr;
            }),
       nullptr,
       kRebuilt},
      {"view as text", {"im"}, asText("im")},
      {"view equals its deep copy", {"re", "redeep"}, equalTo("re", "redeep")},
      {"hash of a view",
       {"im"},
       [](Work& w) {
         const int hash = array_ref_hash_code(w["im"]);
         return hash ? answered(std::to_string(hash)) : failedCall();
       },
       nullptr,
       kHash},
      {"dimensions of a view", {"re"}, copy("redims", [](Work& w) { return array_ref_get_dimensions(w["re"]); })},
      // Element views.
      {"element", {}, liveView("el", [](Work& w) { return array_ref_get_int(w.source.get(), 2, at23); })},
      {"element from five gathered subscripts",
       {},
       liveView("el5", [=](Work& w) { return gathered(w.fiveD.get(), 5, one, one, one, one, three); })},
      {"read the element", {"el"}, read("el", 1)},
      {"read the gathered element", {"el5"}, read("el5", 1)},
      {"real of the element", {"el"}, liveView("elre", [](Work& w) { return array_ref_real(w["el"]); })},
      {"imaginary of the element", {"el"}, liveView("elim", [](Work& w) { return array_ref_imag(w["el"]); })},
      {"read the element's imaginary part", {"elim"}, read("elim", 1)},
      {"dimensions of the element", {"el"}, copy("eldims", [](Work& w) { return array_ref_get_dimensions(w["el"]); })},
      {"row index of the element", {"el"}, copy("elrow", [](Work& w) { return array_ref_row_index(w["el"]); })},
      {"shared copy of the element",
       {"el"},
       liveView("elcopy", [](Work& w) { return array_ref_shared_copy(w["el"]); })},
      {"element of the element", {"el"}, liveView("elel", [](Work& w) { return array_ref_get_int(w["el"], 2, at11); })},
      {"deep copy of the element", {"el"}, copy("eldeep", [](Work& w) { return array_ref_deep_copy(w["el"]); })},
      {"element as text", {"el"}, asText("el")},
      {"element serialized", {"el"}, copy("elser", [](Work& w) { return array_ref_serialize(w["el"]); })},
      {"element equals its deep copy", {"el", "eldeep"}, equalTo("el", "eldeep")},
      {"element of the real view",
       {"re"},
       liveView("reel", [](Work& w) { return array_ref_get_int(w["re"], 1, at4); })},
      {"imaginary view of the five-dimensional array",
       {},
       liveView("im5", [](Work& w) { return array_ref_imag(w.fiveD.get()); })},
      {"element of that view from five gathered subscripts",
       {"im5"},
       liveView("imel5", [=](Work& w) { return gathered(w["im5"], 5, two, one, one, one, two); })},
      {"read that element", {"imel5"}, read("imel5", 1)},
      // Element views of a sparse array.
      {"stored sparse element", {}, liveView("sp", [](Work& w) { return array_ref_get_int(w.sparse.get(), 2, at31); })},
      {"sparse element it does not store",
       {},
       liveView("sp0", [](Work& w) { return array_ref_get_int(w.sparse.get(), 2, at22); })},
      {"sparse element from one subscript",
       {},
       liveView("spk", [](Work& w) { return array_ref_get_int(w.sparse.get(), 1, at2); })},
      {"read the stored sparse element", {"sp"}, read("sp", 1)},
      {"read the element it does not store", {"sp0"}, read("sp0", 1)},
      {"read the element from one subscript", {"spk"}, read("spk", 1)},
      {"imaginary of the stored sparse element",
       {"sp"},
       liveView("spim", [](Work& w) { return array_ref_imag(w["sp"]); })},
      {"read that imaginary part", {"spim"}, read("spim", 1)},
      {"shared copy of the element it does not store",
       {"sp0"},
       liveView("sp0copy", [](Work& w) { return array_ref_shared_copy(w["sp0"]); })},
      {"read the copy", {"sp0copy"}, read("sp0copy", 1)},
      {"imaginary view of the sparse array",
       {},
       liveView("spview", [](Work& w) { return array_ref_imag(w.sparse.get()); })},
      {"element of that imaginary view",
       {"spview"},
       liveView("spviewel", [](Work& w) { return array_ref_get_int(w["spview"], 2, at12); })},
      {"read the element of the imaginary view", {"spviewel"}, read("spviewel", 1)},
      {"deep copy of the sparse element", {"sp"}, copy("spdeep", [](Work& w) { return array_ref_deep_copy(w["sp"]); })},
      {"sparse element as text", {"sp"}, asText("sp")},
      // Element references of a cell array.
      {"cell element reference", {}, liveView("ce", [](Work& w) { return array_ref_get_int(w.cell.get(), 2, at12); })},
      {"read the cell element", {"ce"}, read("ce", 2)},
      {"first cell element reference",
       {},
       liveView("ce1", [](Work& w) { return array_ref_get_int(w.cell.get(), 1, at1); })},
      {"element of the cell element",
       {"ce"},
       liveView("ceel", [](Work& w) { return array_ref_get_int(w["ce"], 1, at2); })},
      {"read that element of the cell element", {"ceel"}, read("ceel", 1)},
      {"deep copy of the cell element", {"ce"}, copy("cedeep", [](Work& w) { return array_ref_deep_copy(w["ce"]); })},
      {"cell element as text", {"ce"}, asText("ce")},
      // Field references of a struct array.
      {"struct field reference",
       {},
       liveView("fb", [](Work& w) { return array_ref_get_const_char(w.strct.get(), "b", 1, at1); })},
      {"read the field", {"fb"}, read("fb", 2)},
      {"another field's reference",
       {},
       liveView("fa", [](Work& w) { return array_ref_get_const_char(w.strct.get(), "a", 1, at1); })},
      {"field as text", {"fb"}, asText("fb")},
      // Elements of native arrays.
      {"native element", {}, nativeElement("get", zanRYArrayGet), nullptr, kNativeGet},
      {"native element's real part", {}, nativeElement("getreal", zanRYArrayGetReal), nullptr, kNativeGet},
      {"native element's imaginary part", {}, nativeElement("getimag", zanRYArrayGetImag), nullptr, kNativeGet},
      // Writes, each with its effect.
      write(
          "typed write through the imaginary view", {"im"},
          [newImag](Work& w) { return array_ref_set_numeric_ryDouble(w["im"], newImag.data(), 6); },
          [newImag](Model& m) { m.source.im = newImag; }),
      write(
          "set the element", {"el"}, [](Work& w) { return array_ref_set(w["el"], w.complexValue.get()); },
          [](Model& m) { m.source.re[5] = 60, m.source.im[5] = -60; }),
      write(
          "set the element's real part", {"elre"}, [](Work& w) { return array_ref_set(w["elre"], w.realValue.get()); },
          [](Model& m) { m.source.re[5] = 70; }),
      write(
          "typed write through an element of the real view", {"reel"},
          [](Work& w) {
            const double forty = 40;
            return array_ref_set_numeric_ryDouble(w["reel"], &forty, 1);
          },
          [](Model& m) { m.source.re[3] = 40; }),
      write(
          "typed write into the element the sparse array does not store", {"sp0"},
          [](Work& w) {
            const double five = 5;
            return array_ref_set_numeric_ryDouble(w["sp0"], &five, 1);
          },
          [](Model& m) {
            m.sparse[{2, 2}] = {5, 0};
          }),
      write(
          "set a stored sparse element", {"sp"}, [](Work& w) { return array_ref_set(w["sp"], w.complexValue.get()); },
          [](Model& m) {
            m.sparse[{3, 1}] = {60, -60};
          }),
      write(
          "set the first cell element", {"ce1"}, [](Work& w) { return array_ref_set(w["ce1"], w.realValue.get()); },
          [](Model& m) {
            NativeArray seventy(ryCreateDoubleScalar(70));
            m.cell[0] = describe(seventy.get());
          }),
      write(
          "set a struct field", {"fa"}, [](Work& w) { return array_ref_set(w["fa"], w.complexValue.get()); },
          [](Model& m) {
            NativeArray value(ryCreateDoubleMatrix(1, 1, ryCOMPLEX));
            ryGetPr(value.get())[0] = 60, ryGetPi(value.get())[0] = -60;
            m.fields[0] = describe(value.get());
          }),
      write(
          "native set", {}, [](Work& w) { return zanRYArraySet(w.native.get(), w.nativeComplex.get(), 2, at11); },
          [](Model& m) { m.native.re[0] = 80, m.native.im[0] = -80; }, kNativeSet),
      write(
          "native set of an imaginary part", {},
          [](Work& w) { return zanRYArraySetImag(w.native.get(), w.nativeReal.get(), 2, at22); },
          [](Model& m) { m.native.im[3] = 9; }, kNativeSet),
      write(
          "native set of a real part", {},
          [](Work& w) { return zanRYArraySetReal(w.native.get(), w.nativeReal.get(), 2, at12); },
          [](Model& m) { m.native.re[2] = 9; }, kNativeSet),
  };
}

// What one run left: each step's outcome, what it made, the sources' values.
struct Result {
  std::vector<Outcome> outcomes;
  std::map<std::string, std::string> objects;
  Model held;
};

using Hook = std::function<void(size_t)>;

// How a failure is injected into a run: armed once the run's sources are
// made, disarmed before its results are read (true when the refused
// allocation was reached), and hooks around each step.
struct Injection {
  std::function<void()> arm = [] {};
  std::function<bool()> disarm = [] { return false; };
  Hook before = [](size_t) {};
  Hook after = [](size_t) {};
};

Result runScript(const Injection& injection, bool* reached = nullptr);

// runScript, and nothing of the native library left alive after it.
Result runCounted(const Injection& injection, bool* reached = nullptr) {
  const long headers = ryLiveHeaderCount(), bodies = ryLiveBodyCount();
  Result r = runScript(injection, reached);
  EXPECT_EQ(ryLiveHeaderCount(), headers) << "array headers left alive";
  EXPECT_EQ(ryLiveBodyCount(), bodies) << "data bodies left alive";
  return r;
}

Result runScript(const Injection& injection, bool* reached) {
  const std::vector<Step> steps = script();
  Result r;
  Work w;
  array_ref* const sources[5] = {w.source.get(), w.fiveD.get(), w.sparse.get(), w.cell.get(), w.strct.get()};
  for (array_ref* h : sources) EXPECT_EQ(refsOf(h), 1);
  injection.arm();
  for (size_t i = 0; i < steps.size(); ++i) {
    const Step& s = steps[i];
    bool ready = true;
    for (const char* need : s.needs) ready = ready && w[need];
    injection.before(i);
    Outcome o;
    o.skipped = !ready;
    if (ready) o = s.run(w);
    injection.after(i);
    o.error = takeLastError();
    r.outcomes.push_back(o);
  }
  const bool wasReached = injection.disarm();
  if (reached) *reached = wasReached;
  for (auto& [name, h] : w.held) {
    r.objects[name] = describe(h.get());
    auto maker = w.makers.find(name);
    if (maker == w.makers.end()) continue;
    Handle fresh(maker->second(w));
    if (r.objects[name] == describe(fresh.get())) r.objects[name] = "reads its source as a new view does";
  }
  for (auto& [name, a] : w.natives) r.objects[name] = describe(a.get());
  r.held.source = valuesOf(static_cast<ArrayRef*>(w.source.get())->native_array());
  r.held.native = valuesOf(w.native.get());
  r.held.sparse = storedOf(static_cast<ArrayRef*>(w.sparse.get())->native_array());
  r.held.cell = elementsOf(static_cast<ArrayRef*>(w.cell.get())->native_array());
  r.held.fields = fieldsOf(static_cast<ArrayRef*>(w.strct.get())->native_array());
  w.held.clear();
  for (array_ref* h : sources) EXPECT_EQ(refsOf(h), 1) << "the views' references on their source are given back";
  return r;
}

// Blocks handed out by the pool, of every size.
long poolBlocksInUse() {
  plLock lock;
  long n = 0;
  for (const FixedBlockAllocator& a : SmallObjectPool::instance()->allocators())
    for (const BlockChunk& c : a.chunks()) n += a.blocksPerChunk() - c.freeBlocks;
  return n;
}

class ViewAllocationFailure : public NativeArrayTest {
 protected:
  void SetUp() override {
    NativeArrayTest::SetUp();
    takeLastError();
    clean_ = runScript(Injection{});
    for (size_t i = 0; i < clean_.outcomes.size(); ++i) {
      const Outcome& o = clean_.outcomes[i];
      ASSERT_TRUE(!o.failed && !o.skipped && o.error == "<none>") << script()[i].name << ": " << o.error;
    }
    poolBlocks_ = poolBlocksInUse();
    check(clean_, "clean run");
  }
  void TearDown() override {
    poolFailure.arm(0);
    ktFailNthAllocation(0);
    EXPECT_EQ(poolBlocksInUse(), poolBlocks_) << "pool blocks left in use";
    NativeArrayTest::TearDown();
  }

  // Checks a run with an injected failure against the clean run; true when
  // some call failed.
  bool check(const Result& r, const std::string& where) {
    SCOPED_TRACE(where);
    const std::vector<Step> steps = script();
    Model expected;
    bool anyFailed = false, missing = false;
    for (size_t i = 0; i < steps.size(); ++i) {
      const Outcome& o = r.outcomes[i];
      const Outcome& c = clean_.outcomes[i];
      SCOPED_TRACE(steps[i].name);
      if (o.skipped) {
        EXPECT_TRUE(missing) << "skipped with nothing failed before";
        continue;
      }
      if (o.failed) {
        anyFailed = missing = true;
        EXPECT_NE(std::find(steps[i].failureTexts.begin(), steps[i].failureTexts.end(), o.error),
                  steps[i].failureTexts.end())
            << o.error;
        continue;
      }
      EXPECT_EQ(o.text, c.text);
      EXPECT_EQ(o.error, "<none>");
      if (steps[i].effect) steps[i].effect(expected);
    }
    for (const auto& [name, description] : r.objects) EXPECT_EQ(description, clean_.objects[name]) << name;
    EXPECT_EQ(show(r.held.source), show(expected.source)) << "the handle source holds the writes that succeeded";
    EXPECT_EQ(show(r.held.native), show(expected.native)) << "the native array holds the writes that succeeded";
    EXPECT_EQ(show(r.held.sparse), show(expected.sparse)) << "the sparse source holds the writes that succeeded";
    EXPECT_EQ(r.held.cell, expected.cell) << "the cell holds the writes that succeeded";
    EXPECT_EQ(r.held.fields, expected.fields) << "the struct holds the writes that succeeded";
    EXPECT_EQ(poolBlocksInUse(), poolBlocks_) << "pool blocks left in use";
    return anyFailed;
  }

  Result clean_;
  long poolBlocks_ = 0;
};

// True when the nth allocation after arming was not reached by the run: one
// of n probes then meets it.
template <class Probe>
bool leftForProbes(long n, Probe probe) {
  bool refused = false;
  for (long i = 0; i < n && !refused; ++i) refused = !probe();
  return refused;
}

// Runs the script with the nth allocation refused, n = 1, 2, ... until the
// run no longer reaches it; answers that n.
long refuseEachInTurn(const std::function<Injection(long)>& injectionFor,
                      const std::function<bool(const Result&, long)>& check) {
  for (long n = 1; n < 3000; ++n) {
    bool reached = false;
    Result r = runCounted(injectionFor(n), &reached);
    if (!reached) return n;
    EXPECT_TRUE(check(r, n)) << "a refused allocation went unreported: " << n;
  }
  ADD_FAILURE() << "the script never ran clean";
  return 0;
}

TEST_F(ViewAllocationFailure, EachPoolBlockRefusedInTurn) {
  const long n = refuseEachInTurn(
      [](long n) {
        Injection i;
        i.arm = [n] {
          poolRefusals = 0;
          poolFailure.arm(n);
        };
        i.disarm = [] {
          poolFailure.arm(0);
          return poolRefusals > 0;
        };
        return i;
      },
      [this](const Result& r, long n) { return check(r, "pool block " + std::to_string(n)); });
  EXPECT_GT(n, 20) << "the script takes its objects from the pool";
}

TEST_F(ViewAllocationFailure, EachNativeDataAllocationRefusedInTurn) {
  const long n = refuseEachInTurn(
      [](long n) {
        Injection i;
        i.arm = [n] { ryFailNthAllocation(n); };
        i.disarm = [n] {
          const bool left = leftForProbes(n, [] {
            void* p = ryCalloc(1, 1);
            ryFree(p);
            return p != nullptr;
          });
          ryFailNthAllocation(0);
          return !left;
        };
        return i;
      },
      [this](const Result& r, long n) { return check(r, "native data allocation " + std::to_string(n)); });
  EXPECT_GT(n, 5);
}

TEST_F(ViewAllocationFailure, TheFirstNativeArrayOfEachStepRefused) {
  const std::vector<Step> steps = script();
  for (size_t k = 0; k < steps.size(); ++k) {
    bool unused = false;
    Injection i;
    i.before = [k](size_t step) {
      if (step == k) ryFailNextCreation();
    };
    i.after = [k, &unused](size_t step) {
      if (step != k) return;
      // A step that made no array leaves the refusal armed: take it.
      ryArray* probe = ryCreateDoubleScalar(0);
      unused = probe == nullptr;
      ryDestroyArray(probe);
    };
    Result r = runCounted(i);
    if (!unused) {
      EXPECT_TRUE(check(r, std::string("first native array of: ") + steps[k].name))
          << "a refused array went unreported: " << steps[k].name;
    }
  }
}

// Every chunk of the pool filled, so that the next block of any size needs a
// new chunk from the utility allocator; given back by the destructor.
class FullPool {
 public:
  FullPool() {
    plLock lock;
    SmallObjectPool* pool = SmallObjectPool::instance();
    std::vector<std::pair<std::size_t, long>> room;
    for (const FixedBlockAllocator& a : pool->allocators()) {
      long free = 0;
      for (const BlockChunk& c : a.chunks()) free += c.freeBlocks;
      room.emplace_back(a.blockSize(), free);
    }
    for (auto [size, free] : room)
      for (long i = 0; i < free; ++i) blocks_.emplace_back(pool->Allocate(size), size);
  }
  ~FullPool() {
    plLock lock;
    for (auto [p, size] : blocks_) SmallObjectPool::instance()->Deallocate(p, size);
  }
  FullPool(const FullPool&) = delete;
  FullPool& operator=(const FullPool&) = delete;

 private:
  std::vector<std::pair<void*, std::size_t>> blocks_;
};

TEST_F(ViewAllocationFailure, EachUtilityBlockRefusedInTurn) {
  std::unique_ptr<FullPool> full;
  const long n = refuseEachInTurn(
      [&full](long n) {
        Injection i;
        i.arm = [n, &full] {
          full = std::make_unique<FullPool>();
          ktFailNthAllocation(n);
        };
        i.disarm = [n, &full] {
          const bool left = leftForProbes(n, [] {
            void* p = ktMalloc(1);
            ktFree(p);
            return p != nullptr;
          });
          ktFailNthAllocation(0);
          full.reset();
          return !left;
        };
        return i;
      },
      [this](const Result& r, long n) { return check(r, "utility block " + std::to_string(n)); });
  EXPECT_GT(n, 2) << "new pool chunks and printed texts come from the utility allocator";
}

}  // namespace
