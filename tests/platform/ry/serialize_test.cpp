// The serialised form: round trips, canonical bytes and hostile input.
#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "platform/ry/ry_fixture.h"

namespace {

using Bytes = std::vector<unsigned char>;

// Serialises and copies the bytes out, so the result outlives the array that held them. An empty
// result means a refusal; it cannot be confused with a real form, which starts with a magic and a
// version. The form itself must come as a 1 x n uint8 array.
Bytes formOf(const ryArray* a) {
  NativeArray s(rySerialize(a));
  if (!s) return {};
  EXPECT_EQ(ryGetClassID(s.get()), ryUINT8_CLASS);
  EXPECT_EQ(ryGetM(s.get()), 1u);
  auto* p = static_cast<const unsigned char*>(ryGetData(s.get()));
  return Bytes(p, p + ryGetN(s.get()));
}

// Gives a null NativeArray when the reader refuses the bytes, so callers can compare the result
// with nullptr.
NativeArray fromForm(const Bytes& b) { return NativeArray(ryDeserialize(b.data(), b.size())); }

// Values are in column order, and each list must hold no more than m * n of them. An empty `im`
// makes a real array, while {0} makes a complex one whose imaginary part is zero.
NativeArray doubles(size_t m, size_t n, std::vector<double> re, std::vector<double> im = {}) {
  NativeArray a(ryCreateDoubleMatrix(m, n, im.empty() ? ryREAL : ryCOMPLEX));
  std::copy(re.begin(), re.end(), ryGetPr(a.get()));
  std::copy(im.begin(), im.end(), ryGetPi(a.get()));
  return a;
}

// A 3 x 4 sparse double: (1,1)=1, (3,1)=-2, (2,4)=0.5, room for `nzmax`.
NativeArray sparse(size_t nzmax, bool complex = false) {
  NativeArray a(ryCreateSparse_730(3, 4, nzmax, complex ? ryCOMPLEX : ryREAL));
  // Column j owns the entries from jc[j] up to but not including jc[j + 1]: column 0 has entries 0
  // and 1, columns 1 and 2 have none, column 3 has entry 2. Rows count from 0, so ir 2 is the
  // third row. Three entries are written below, so `nzmax` must be at least 3.
  size_t jc[] = {0, 2, 2, 2, 3};
  size_t ir[] = {0, 2, 1};
  double pr[] = {1, -2, 0.5};
  std::memcpy(ryGetJc_730(a.get()), jc, sizeof jc);
  std::memcpy(ryGetIr_730(a.get()), ir, sizeof ir);
  std::memcpy(ryGetPr(a.get()), pr, sizeof pr);
  if (complex) ryGetPi(a.get())[2] = 4;
  return a;
}

// Stores the values unchanged, so a 2 stays a 2 until it is serialised.
NativeArray logicals(std::vector<ryLogical> v) {
  NativeArray a(ryCreateLogicalMatrix_730(1, v.size()));
  std::copy(v.begin(), v.end(), ryGetLogicals(a.get()));
  return a;
}

// Makes a 1 x 1 struct whose fields are still unset, in the order given.
NativeArray structOf(std::vector<const char*> fields) {
  return NativeArray(
      ryCreateStructMatrix_730(1, 1, static_cast<int>(fields.size()), fields.data()));
}

// A cell {struct(a: 'x', b: {int32 7, unset}), empty}.
NativeArray nested() {
  NativeArray inner(ryCreateCellMatrix_730(1, 2));
  NativeArray i32(ryCreateNumericMatrix_730(1, 1, ryINT32_CLASS, ryREAL));
  *static_cast<int32_t*>(ryGetData(i32.get())) = 7;
  // release() gives up ownership because the container takes the element over; keeping it here as
  // well would destroy it twice. Slot 1 of inner stays unset.
  rySetCell_730(inner.get(), 0, i32.release());
  NativeArray s = structOf({"a", "b"});
  rySetField_730(s.get(), 0, "a", ryCreateString("x"));
  rySetField_730(s.get(), 0, "b", inner.release());
  NativeArray outer(ryCreateCellMatrix_730(2, 1));
  rySetCell_730(outer.get(), 0, s.release());
  // An empty array in a slot is not the same as an unset slot, and this value contains both.
  rySetCell_730(outer.get(), 1, ryCreateDoubleMatrix(0, 0, ryREAL));
  return outer;
}

struct RoundTrip {
  const char* name;
  std::function<NativeArray()> make;
};

class Serialize : public RyTest {};

TEST_F(Serialize, EveryKindOfArrayComesBackIdentical) {
  size_t dims[] = {2, 3, 4};
  // Beyond the plain classes the table covers shapes with little or no data: no elements, no
  // columns, no fields, and classes that exist only when empty. The text mixes characters of one
  // to four UTF-8 bytes, the last of which takes two 16-bit units.
  const RoundTrip cases[] = {
      {"empty double", [] { return doubles(0, 0, {}); }},
      {"double",
       [] {
         return doubles(2, 2, {1, -2.5, 1e300, 4});
       }},
      {"complex double",
       [] {
         return doubles(1, 2, {1, 2}, {0, -3});
       }},
      {"complex single",
       [] { return NativeArray(ryCreateNumericMatrix_730(2, 3, rySINGLE_CLASS, ryCOMPLEX)); }},
      {"3-d int16",
       [&] { return NativeArray(ryCreateNumericArray_730(3, dims, ryINT16_CLASS, ryREAL)); }},
      {"uint64 limits",
       [] {
         NativeArray a(ryCreateNumericMatrix_730(1, 2, ryUINT64_CLASS, ryREAL));
         // The other element keeps the zero from creation, so both ends of the range are covered.
         static_cast<uint64_t*>(ryGetData(a.get()))[0] = ~uint64_t{0};
         return a;
       }},
      {"non-ASCII text",
       [] { return NativeArray(ryCreateString("caf\xC3\xA9 \xE4\xB8\xAD \xF0\x9F\x98\x80")); }},
      {"logical",
       [] {
         return logicals({1, 0, 1});
       }},
      {"sparse, nzmax above nnz", [] { return sparse(10); }},
      {"complex sparse", [] { return sparse(3, true); }},
      {"empty sparse", [] { return NativeArray(ryCreateSparse_730(5, 0, 0, ryREAL)); }},
      {"sparse logical",
       [] {
         NativeArray a(ryCreateSparseLogicalMatrix_730(2, 2, 2));
         // jc becomes {0, 1, 1}: one entry in column 0 at row 0, from the zeroed ir, with room for
         // a second.
         ryGetJc_730(a.get())[1] = 1;
         ryGetJc_730(a.get())[2] = 1;
         ryGetLogicals(a.get())[0] = 1;
         return a;
       }},
      {"nested cells and structs", nested},
      {"struct without fields",
       [] { return NativeArray(ryCreateStructMatrix_730(3, 2, 0, nullptr)); }},
      {"empty cell", [] { return NativeArray(ryCreateCellMatrix_730(0, 5)); }},
      {"unknown class",
       [] { return NativeArray(ryCreateNumericMatrix_730(0, 0, ryUNKNOWN_CLASS, ryREAL)); }},
      {"empty opaque",
       [] { return NativeArray(ryCreateNumericMatrix_730(0, 3, ryOPAQUE_CLASS, ryREAL)); }},
  };
  for (const RoundTrip& c : cases) {
    NativeArray a = c.make();
    ASSERT_TRUE(a) << c.name;
    Bytes form = formOf(a.get());
    ASSERT_FALSE(form.empty()) << c.name;
    NativeArray back = fromForm(form);
    ASSERT_TRUE(back) << c.name;
    EXPECT_TRUE(ryIsIdentical(a.get(), back.get())) << c.name;
    EXPECT_EQ(back->class_tag(), a->class_tag()) << c.name;
    // Writing the result again must reproduce the bytes, which also catches a difference that
    // ryIsIdentical does not look at.
    EXPECT_EQ(formOf(back.get()), form) << c.name;
  }
}

TEST_F(Serialize, NaNsKeepTheirBits) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  // A quiet NaN with extra low bits set. It is moved in with memcpy, and compared with memcmp
  // below, because a NaN is unequal even to itself and a value comparison could not show whether
  // its bits survived.
  uint64_t payload = 0x7FF800000000ABCDull;
  double tagged;
  std::memcpy(&tagged, &payload, sizeof tagged);
  NativeArray a = doubles(1, 2, {nan, tagged});
  NativeArray back = fromForm(formOf(a.get()));
  ASSERT_TRUE(back);
  EXPECT_EQ(std::memcmp(ryGetPr(back.get()), ryGetPr(a.get()), 2 * sizeof(double)), 0);
}

TEST_F(Serialize, IdenticalArraysGiveEqualBytes) {
  // Two ways of building arrays that count as identical though their memory differs. The form has
  // to even this out: spare sparse room is left out, -0 is written like 0, and a logical 2 like 1.
  struct Pair {
    const char* name;
    std::function<NativeArray()> a, b;
  } pairs[] = {
      {"shared and deep copy", [] { return nested(); },
       [] {
         NativeArray n = nested();
         NativeArray shared(ryCreateSharedDataCopy(n.get()));
         // The original and its shared copy are destroyed on return, so only the deep copy reaches
         // the comparison.
         return NativeArray(ryDuplicateArray(shared.get()));
       }},
      {"other nzmax", [] { return sparse(3); }, [] { return sparse(50); }},
      {"-0 and 0",
       [] {
         return doubles(1, 2, {-0.0, 1}, {-0.0, 0});
       },
       [] {
         return doubles(1, 2, {0.0, 1}, {0.0, 0});
       }},
      {"single -0 and 0",
       [] {
         NativeArray a(ryCreateNumericMatrix_730(1, 1, rySINGLE_CLASS, ryREAL));
         *static_cast<float*>(ryGetData(a.get())) = -0.0f;
         return a;
       },
       [] { return NativeArray(ryCreateNumericMatrix_730(1, 1, rySINGLE_CLASS, ryREAL)); }},
      {"logical 2 and 1",
       [] {
         return logicals({2, 0});
       },
       [] {
         return logicals({1, 0});
       }},
  };
  for (const Pair& p : pairs) {
    NativeArray a = p.a(), b = p.b();
    ASSERT_TRUE(ryIsIdentical(a.get(), b.get())) << p.name;
    EXPECT_EQ(formOf(a.get()), formOf(b.get())) << p.name;
  }
}

TEST_F(Serialize, DifferentArraysGiveDifferentBytes) {
  // Field order is part of a struct's identity, and so is being complex, even when the imaginary
  // part is all zero.
  EXPECT_NE(formOf(structOf({"a", "b"}).get()), formOf(structOf({"b", "a"}).get()));
  EXPECT_NE(formOf(doubles(1, 1, {1}).get()), formOf(doubles(1, 1, {1}, {0}).get()));
}

TEST_F(Serialize, FlagsAndRefusals) {
  NativeArray a = doubles(1, 1, {3});
  NativeArray ex(rySerializeEx(a.get(), rySERIALIZE_FLAGS));
  ASSERT_TRUE(ex);
  auto* p = static_cast<const unsigned char*>(ryGetData(ex.get()));
  EXPECT_EQ(Bytes(p, p + ryGetN(ex.get())), formOf(a.get()));
  // The flags argument is checked: neither 0 nor 33 is accepted, and the result is null instead of
  // a form in some default layout.
  EXPECT_EQ(rySerializeEx(a.get(), 0), nullptr);
  EXPECT_EQ(rySerializeEx(a.get(), 33), nullptr);
  EXPECT_EQ(rySerialize(nullptr), nullptr);
  EXPECT_EQ(ryDeserialize(nullptr, 0), nullptr);

  ryFunctionHandleTable table{nullptr, nullptr, [](const void*) { return true; },
                              [](const void*) { return "f"; },
                              [](const void*) -> void* { return nullptr; }};
  ASSERT_TRUE(ryFunctionHandleRegistration(&table));
  NativeArray handle(ryCreateSimpleFunctionHandle([](int, ryArray**, int, const ryArray**) {}));
  ASSERT_TRUE(handle);
  EXPECT_EQ(rySerialize(handle.get()), nullptr);
  NativeArray cell(ryCreateCellMatrix_730(1, 1));
  // The cell owns the handle from here on, so the refusal below has to come from looking inside
  // the container.
  rySetCell_730(cell.get(), 0, handle.release());
  EXPECT_EQ(rySerialize(cell.get()), nullptr);  // not even inside a container
  ryFunctionHandleRegistration(nullptr);
}

// Builds forms byte by byte, in the layout of ry/serialize.h.
class Form {
 public:
  // A form starts with four magic bytes and a 32-bit version, so the version begins at byte 4. The
  // functions that append return the object itself, so that calls can be chained.
  Form() { raw("rysa", 4).u32(1); }
  Form& raw(const void* p, size_t n) {
    auto* b = static_cast<const unsigned char*>(p);
    bytes_.insert(bytes_.end(), b, b + n);
    return *this;
  }
  // Appends the bytes of v as they lie in memory, without padding or conversion, so the type of
  // the argument fixes the width of the field. T must be a plain value that can be copied
  // bytewise.
  template <class T>
  Form& put(T v) {
    return raw(&v, sizeof v);
  }
  Form& u8(uint8_t v) { return put(v); }
  Form& u32(uint32_t v) { return put(v); }
  Form& u64(uint64_t v) { return put(v); }
  // Writes class id, tag, flags, dimension count and dimensions, with the id doubling as the tag.
  // Flag 1 stands for complex and 2 for sparse. Two dimensions make 4 + 4 + 1 + 8 + 16 = 33 bytes.
  // Nothing is checked, so impossible combinations can be written too.
  Form& head(int32_t id, uint8_t flags, std::vector<uint64_t> dims) {
    put(id).put(id).u8(flags).u64(dims.size());
    for (uint64_t d : dims) u64(d);
    return *this;
  }
  // The length goes first and no terminator follows, which lets a test put a NUL inside a name.
  Form& name(const std::string& n) { return u64(n.size()).raw(n.data(), n.size()); }
  const Bytes& bytes() const { return bytes_; }

 private:
  Bytes bytes_;
};

// A 3 x 2 sparse double with the given column starts and rows.
Form sparseForm(std::vector<uint64_t> jc, std::vector<uint64_t> ir) {
  Form f;
  // The entry count is taken from `ir`, and two columns need three values in `jc`. Neither list is
  // checked, so a case can break one rule and leave the rest of the form intact. Every stored
  // value is 1.
  f.head(ryDOUBLE_CLASS, 2, {3, 2}).u64(ir.size());
  for (uint64_t v : jc) f.u64(v);
  for (uint64_t v : ir) f.u64(v);
  for (size_t i = 0; i < ir.size(); ++i) f.put(1.0);
  return f;
}

// Wraps an empty double in `depth` cells of one slot, where slot flag 1 says that an element
// follows. A level takes 34 bytes, so 100000 levels are about 3.4 MB. Writing bytes in a loop
// avoids building and destroying such a deep array.
Bytes deeplyNested(size_t depth) {
  Form f;
  for (size_t i = 0; i < depth; ++i) f.head(ryCELL_CLASS, 0, {1, 1}).u8(1);
  f.head(ryDOUBLE_CLASS, 0, {0, 0});
  return f.bytes();
}

TEST_F(Serialize, HostileInputGivesNullAndLeavesNothing) {
  const uint64_t big = uint64_t{1} << 40;
  Bytes huge = Form().head(ryDOUBLE_CLASS, 0, {big, big}).bytes();
  // The header and the two huge dimensions take 41 bytes; resizing adds zeros up to 100. The
  // claimed 2^80 elements would wrap to 0 in 64 bits.
  huge.resize(100);
  Bytes trailing = formOf(doubles(1, 1, {1}).get());
  // A complete form followed by one more byte: the reader must use up its input exactly.
  trailing.push_back(0);
  // Most rows start from a form that would be valid and spoil one thing, so the name says which
  // rule is being tested.
  struct Case {
    const char* name;
    Bytes bytes;
  } cases[] = {
      {"nothing", {}},
      {"bad magic",
       [] {
         Bytes b = Form().head(6, 0, {0, 0}).bytes();
         b[0] = 'R';
         return b;
       }()},
      {"other version",
       [] {
         Bytes b = Form().head(6, 0, {0, 0}).bytes();
         // Byte 4 belongs to the version, right after the magic.
         b[4] = 2;
         return b;
       }()},
      {"2^40 x 2^40 claimed in 100 bytes", huge},
      {"2^40 x 1 doubles claimed", Form().head(ryDOUBLE_CLASS, 0, {big, 1}).u64(0).bytes()},
      {"product overflow",
       Form().head(ryUINT8_CLASS, 0, {uint64_t{1} << 32, uint64_t{1} << 32}).bytes()},
      {"cell of 2^40 claimed", Form().head(ryCELL_CLASS, 0, {big, 1}).u8(0).bytes()},
      {"unknown class", Form().head(19, 0, {0, 0}).bytes()},
      {"negative class", Form().head(-1, 0, {0, 0}).bytes()},
      {"function handle", Form().head(ryFUNCTION_CLASS, 0, {1, 1}).bytes()},
      {"tag other than the class", Form()
                                       .put<int32_t>(ryDOUBLE_CLASS)
                                       .put<int32_t>(ryOPAQUE_CLASS)
                                       .u8(0)
                                       .u64(2)
                                       .u64(0)
                                       .u64(0)
                                       .bytes()},
      {"unknown flag", Form().head(ryDOUBLE_CLASS, 4, {0, 0}).bytes()},
      {"complex cell", Form().head(ryCELL_CLASS, 1, {0, 0}).bytes()},
      {"sparse char", Form().head(ryCHAR_CLASS, 2, {1, 1}).u64(0).u64(0).u64(0).bytes()},
      {"one dimension", Form().head(ryDOUBLE_CLASS, 0, {0}).bytes()},
      {"65 dimensions", Form().head(ryDOUBLE_CLASS, 0, std::vector<uint64_t>(65, 0)).bytes()},
      {"trailing singleton", Form().head(ryDOUBLE_CLASS, 0, {0, 2, 1}).bytes()},
      {"opaque with elements", Form().head(ryOPAQUE_CLASS, 0, {1, 1}).bytes()},
      {"jc not from 0", sparseForm({1, 1, 1}, {0}).bytes()},
      {"jc falling", sparseForm({0, 2, 1}, {0, 1}).bytes()},
      {"jc not ending at nnz", sparseForm({0, 1, 1}, {0, 1}).bytes()},
      {"row beyond the rows", sparseForm({0, 1, 1}, {3}).bytes()},
      {"rows unsorted", sparseForm({0, 2, 2}, {1, 0}).bytes()},
      {"rows repeated", sparseForm({0, 2, 2}, {1, 1}).bytes()},
      {"duplicate fields",
       Form().head(rySTRUCT_CLASS, 0, {1, 1}).u64(2).name("a").name("a").u8(0).u8(0).bytes()},
      {"empty field name", Form().head(rySTRUCT_CLASS, 0, {1, 1}).u64(1).name("").u8(0).bytes()},
      {"NUL in a field name",
       Form().head(rySTRUCT_CLASS, 0, {1, 1}).u64(1).name(std::string("a\0b", 3)).u8(0).bytes()},
      {"field count beyond the bytes", Form().head(rySTRUCT_CLASS, 0, {0, 0}).u64(big).bytes()},
      {"slot flag 2", Form().head(ryCELL_CLASS, 0, {1, 1}).u8(2).bytes()},
      {"nesting 10^5 deep", deeplyNested(100000)},
      {"a trailing byte", trailing},
  };
  for (const Case& c : cases) EXPECT_EQ(fromForm(c.bytes), nullptr) << c.name;
  // The same layout at depth 100 must be read, which shows that the deep case is refused for its
  // depth and not for the way it was built.
  EXPECT_TRUE(fromForm(deeplyNested(100))) << "modest nesting is fine";
}

TEST_F(Serialize, EveryCutOfAValidFormGivesNull) {
  NativeArray n = nested();
  NativeArray outer(ryCreateCellMatrix_730(1, 3));
  // The outer cell combines the kinds of content with different layouts: nested containers, a
  // complex sparse array and a struct with unset fields. Cuts therefore fall inside headers,
  // names, slot flags, indices and values.
  rySetCell_730(outer.get(), 0, n.release());
  rySetCell_730(outer.get(), 1, sparse(4, true).release());
  rySetCell_730(outer.get(), 2, structOf({"p", "q"}).release());
  Bytes form = formOf(outer.get());
  ASSERT_FALSE(form.empty());
  // Runs from no bytes at all to one byte short. The full length is left out because that form is
  // valid.
  for (size_t cut = 0; cut < form.size(); ++cut)
    EXPECT_EQ(ryDeserialize(form.data(), cut), nullptr) << "cut at " << cut;
}

TEST_F(Serialize, AllocationFailureWhileReadingLeavesNothing) {
  Bytes form = formOf(nested().get());
  // Small n fail early in the read and must give null. Once n exceeds the number of allocations
  // the read needs, it succeeds, and the result must be complete rather than missing an element.
  for (long n = 1; n < 40; ++n) {
    ryFailNthAllocation(n);
    NativeArray a = fromForm(form);
    // Must come before the comparison, since nested() allocates as well and would otherwise meet a
    // failure that is still pending.
    ryFailNthAllocation(0);
    if (a) {
      EXPECT_TRUE(ryIsIdentical(a.get(), nested().get()));
    }
  }
}

}  // namespace
