#include "array/cell_ref.h"

#include <gtest/gtest.h>

#include <new>
#include <string>
#include <vector>

#include "array_test_support.h"
#include "sparse/sparse_fixture.h"

namespace {

class CellRefTest : public NativeArrayTest {};

Handle over(NativeArray a) { return Handle(ArrayRef::adopt(zan::NativeArrayPtr(a.release()))); }
ryArray* nativeOf(array_ref* h) { return static_cast<ArrayRef*>(h)->native_array(); }

size_t slotCount(const ryArray* a) {
  return ryGetNumberOfElements(a) *
         (ryGetClassID(a) == rySTRUCT_CLASS ? static_cast<size_t>(ryGetNumberOfFields(a)) : 1);
}

// Fills every slot but `unset` with the double scalar slot + 1, so the slot
// an element reference lands on shows in its value.
NativeArray numbered(NativeArray container, size_t unset = static_cast<size_t>(-1)) {
  for (size_t i = 0; i < slotCount(container.get()); ++i)
    if (i != unset) rySetCell_730(container.get(), i, ryCreateDoubleScalar(static_cast<double>(i + 1)));
  return container;
}

NativeArray cellMatrix(size_t rows, size_t cols) { return NativeArray(ryCreateCellMatrix_730(rows, cols)); }

// A 1 x 2 cell holding a double scalar and a char row.
NativeArray doubleAndText() {
  NativeArray c = cellMatrix(1, 2);
  rySetCell_730(c.get(), 0, ryCreateDoubleScalar(7));
  rySetCell_730(c.get(), 1, ryCreateString("hi"));
  return c;
}

double scalarOf(array_ref* h) {
  double v = -1;
  EXPECT_EQ(array_ref_get_numeric_ryDouble(h, &v, 1), 0) << takeLastError();
  return v;
}

array_ref* indexInto(array_ref* h, const char* field, const std::vector<size_t>& s, bool nullList = false) {
  static const size_t none[1] = {1};
  const size_t* list = nullList ? nullptr : s.empty() ? none : s.data();
  return field ? array_ref_get_const_char(h, field, s.size(), list) : array_ref_get_int(h, s.size(), list);
}

// Indexing with get_int (no field) or get_const_char lands on one slot of
// the container, or fails with the text given.
TEST_F(CellRefTest, IndexingAContainerGivesTheReferenceOfOneSlot) {
  struct Row {
    const char* name;
    NativeArray (*make)();
    const char* field;
    std::vector<size_t> subscripts;
    bool nullList;
    size_t slot;
    const char* error;
  } rows[] = {
      {"cell (2)", [] { return numbered(cellMatrix(1, 2)); }, nullptr, {2}, false, 1, nullptr},
      {"cell (1,2)", [] { return numbered(cellMatrix(1, 2)); }, nullptr, {1, 2}, false, 1, nullptr},
      {"cell 2x3 (2,3)", [] { return numbered(cellMatrix(2, 3)); }, nullptr, {2, 3}, false, 5, nullptr},
      {"cell (3) past the end", [] { return numbered(cellMatrix(1, 2)); }, nullptr, {3}, false, 0,
       "Attempt to access element at index 3  in array of size 2"},
      {"cell (3,1) outside", [] { return numbered(cellMatrix(2, 3)); }, nullptr, {3, 1}, false, 0,
       "Attempt to access element at index [3,1] in array of dimensions [2,3]"},
      {"cell no subscripts", [] { return numbered(cellMatrix(1, 2)); }, nullptr, {}, false, 0,
       "Incompatible number of dimensions"},
      {"cell (1,1,1)", [] { return numbered(cellMatrix(1, 2)); }, nullptr, {1, 1, 1}, false, 0,
       "Incompatible number of dimensions"},
      {"cell null list", [] { return numbered(cellMatrix(1, 2)); }, nullptr, {1}, true, 0, "Invalid argument"},
      {"empty cell", [] { return cellMatrix(0, 0); }, nullptr, {1, 1}, false, 0,
       "Attempt to access element at index [1,1] in array of dimensions [0,0]"},
      {"field of a cell", [] { return numbered(cellMatrix(1, 2)); }, "a", {1}, false, 0,
       "Field name indexing not supported for this type"},
      {"field of a double", [] { return doubleMatrix(); }, "a", {1, 1}, false, 0,
       "Field name indexing not supported for this type"},
      // Struct values are stored element by element, each with its fields.
      {"struct of 2, field b (1,1)", [] { return numbered(structArray(1, 1, {"a", "b"})); }, "b", {1, 1}, false, 1,
       nullptr},
      {"struct of 3, field b (2,2)", [] { return numbered(structArray(2, 2, {"a", "b", "c"})); }, "b", {2, 2},
       false, 10, nullptr},
      {"struct of 3, field c (2)", [] { return numbered(structArray(2, 2, {"a", "b", "c"})); }, "c", {2}, false,
       5, nullptr},
      {"struct of 3, get_int (2,2) is its first field", [] { return numbered(structArray(2, 2, {"a", "b", "c"})); },
       nullptr, {2, 2}, false, 9, nullptr},
      {"struct of 3, get_int (12) is a stored value", [] { return numbered(structArray(2, 2, {"a", "b", "c"})); },
       nullptr, {12}, false, 11, nullptr},
      {"struct of 1, get_int (1,2)", [] { return numbered(structArray(1, 2, {"only"})); }, nullptr, {1, 2}, false,
       1, nullptr},
      {"struct of 1, field (2)", [] { return numbered(structArray(1, 2, {"only"})); }, "only", {2}, false, 1,
       nullptr},
      {"struct of 3, unknown field", [] { return numbered(structArray(2, 2, {"a", "b", "c"})); }, "zz", {9, 9},
       false, 0, "Invalid field name"},
      {"struct of 3, null field", [] { return numbered(structArray(2, 2, {"a", "b", "c"})); }, nullptr, {1, 1},
       true, 0, "Invalid argument"},
      {"struct of 0, get_int (1,1)", [] { return structArray(2, 2, {}); }, nullptr, {1, 1}, false, 0,
       "Index out of bounds"},
      {"struct of 0, get_int (1)", [] { return structArray(2, 2, {}); }, nullptr, {1}, false, 0,
       "Attempt to access element at index 1  in array of size 0"},
      {"struct of 0, field", [] { return structArray(2, 2, {}); }, "a", {1, 1}, false, 0, "Invalid field name"},
  };
  for (Row& r : rows) {
    SCOPED_TRACE(r.name);
    Handle container = over(r.make());
    Handle element(indexInto(container.get(), r.field, r.subscripts, r.nullList));
    if (r.error) {
      EXPECT_EQ(element, nullptr);
      EXPECT_EQ(takeLastError(), r.error);
      continue;
    }
    ASSERT_NE(element, nullptr) << takeLastError();
    ryArray* c = nativeOf(container.get());
    EXPECT_EQ(nativeOf(element.get()), ryGetCell_730(c, r.slot));
    EXPECT_EQ(scalarOf(element.get()), static_cast<double>(r.slot + 1));
    EXPECT_EQ(array_ref_classID(element.get()), ryDOUBLE_CLASS);
  }
}

TEST_F(CellRefTest, IndexingFailsCleanlyWhenTheContainerCopyCannotBeMade) {
  Handle cell = over(doubleAndText());
  Handle record = over(numbered(structArray(1, 1, {"a"})));
  const size_t one[1] = {1};
  long headers = ryLiveHeaderCount(), bodies = ryLiveBodyCount();
  ryFailNextCreation();
  EXPECT_EQ(array_ref_get_int(cell.get(), 1, one), nullptr);
  EXPECT_EQ(takeLastError(), "Memory allocation error");
  ryFailNextCreation();
  EXPECT_EQ(array_ref_get_const_char(record.get(), "a", 1, one), nullptr);
  EXPECT_EQ(takeLastError(), "Memory allocation error");
  EXPECT_EQ(ryLiveHeaderCount(), headers);
  EXPECT_EQ(ryLiveBodyCount(), bodies);
}

TEST_F(CellRefTest, AnElementAnswersForItselfNotForItsContainer) {
  Handle container = over(doubleAndText());
  const size_t second[1] = {2};
  Handle text(array_ref_get_int(container.get(), 1, second));
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(array_ref_classID(text.get()), ryCHAR_CLASS);
  EXPECT_EQ(array_ref_number_of_elements(text.get()), 2u);
  Text printed(array_ref_to_string(text.get()));
  EXPECT_EQ(textOf(printed.get()), "hi");

  // Its copies, views and further indexing are of the element.
  Handle copy(array_ref_deep_copy(text.get()));
  EXPECT_TRUE(ryIsIdentical(nativeOf(copy.get()), ryGetCell_730(nativeOf(container.get()), 1)));
  Handle shared(array_ref_shared_copy(text.get()));
  EXPECT_EQ(array_ref_classID(shared.get()), ryCHAR_CLASS);
  const size_t first[1] = {1};
  Handle letter(array_ref_get_int(text.get(), 1, first));
  ryChar h = 0;
  EXPECT_EQ(array_ref_get_char(letter.get(), &h, 1), 0);
  EXPECT_EQ(h, 'h');

  // Writes through it land in the container the host holds.
  Handle number(array_ref_get_int(container.get(), 1, first));
  const double five = 5;
  EXPECT_EQ(array_ref_set_numeric_ryDouble(number.get(), &five, 1), 0);
  EXPECT_EQ(ryGetPr(ryGetCell_730(nativeOf(container.get()), 0))[0], 5.0);
  Handle realPart(array_ref_real(number.get()));
  EXPECT_EQ(scalarOf(realPart.get()), 5.0);
}

// Indexing a reference indexes its element: a set two levels down lands in
// the inner cell the host's outer cell holds.
TEST_F(CellRefTest, AReferenceToANestedCellReachesItsElements) {
  NativeArray outer = cellMatrix(1, 1);
  rySetCell_730(outer.get(), 0, numbered(cellMatrix(1, 2)).release());
  Handle container = over(std::move(outer));
  const size_t one[1] = {1}, two[1] = {2};
  Handle inner(array_ref_get_int(container.get(), 1, one));
  Handle deepest(array_ref_get_int(inner.get(), 1, two));
  ASSERT_NE(deepest, nullptr) << takeLastError();
  EXPECT_EQ(scalarOf(deepest.get()), 2.0);
  Handle value = over(NativeArray(ryCreateString("x")));
  EXPECT_EQ(array_ref_set(deepest.get(), value.get()), 0);
  EXPECT_EQ(ryGetClassID(ryGetCell_730(ryGetCell_730(nativeOf(container.get()), 0), 1)), ryCHAR_CLASS);
}

// A sparse element of a cell is indexed by row and column like any sparse
// array: an absent element reads 0 and a write through it stores it.
TEST_F(CellRefTest, AReferenceToASparseElementNamesItsElementsByRowAndColumn) {
  NativeArray outer = cellMatrix(1, 1);
  rySetCell_730(outer.get(), 0, makeSparse(3, 3, {{0, 0, 5, 0}, {2, 2, 9, 0}}, 4).release());
  Handle container = over(std::move(outer));
  const size_t one[1] = {1}, middle[2] = {2, 2};
  Handle inner(array_ref_get_int(container.get(), 1, one));
  Handle absent(array_ref_get_int(inner.get(), 2, middle));
  ASSERT_NE(absent, nullptr) << takeLastError();
  EXPECT_EQ(scalarOf(absent.get()), 0.0);
  const double seven = 7;
  EXPECT_EQ(array_ref_set_numeric_ryDouble(absent.get(), &seven, 1), 0) << takeLastError();
  const ryArray* sparse = ryGetCell_730(nativeOf(container.get()), 0);
  EXPECT_TRUE(storageIsSound(sparse));
  EXPECT_EQ(prOf(sparse), (std::vector<double>{5, 7, 9}));
}

TEST_F(CellRefTest, AnElementNeverSetAnswersAsTheEmptyArray) {
  Handle container = over(numbered(cellMatrix(1, 3), 1));
  const size_t s[2] = {1, 2};
  Handle unset(array_ref_get_int(container.get(), 2, s));
  ASSERT_NE(unset, nullptr);
  EXPECT_EQ(nativeOf(unset.get()), nullptr);
  EXPECT_EQ(array_ref_classID(unset.get()), 0);
  EXPECT_TRUE(array_ref_is_empty(unset.get()));
  EXPECT_EQ(array_ref_number_of_elements(unset.get()), 0u);
  EXPECT_EQ(array_ref_number_of_dimensions(unset.get()), 2u);
  Text printed(array_ref_to_string(unset.get()));
  EXPECT_EQ(textOf(printed.get()), "[]");
  Handle empty = over(NativeArray(ryCreateNumericMatrix_730(0, 0, ryUNKNOWN_CLASS, ryREAL)));
  EXPECT_TRUE(array_ref_equals(unset.get(), empty.get()));
  Handle copy(array_ref_deep_copy(unset.get()));
  EXPECT_TRUE(array_ref_is_empty(copy.get()));
  EXPECT_EQ(array_ref_get_int(unset.get(), 2, s), nullptr);
  EXPECT_EQ(takeLastError(), "Attempt to index into an empty array");
}

TEST_F(CellRefTest, AReferenceOutlivesItsContainerHandleAndCopiesStayOnTheirSlot) {
  NativeArray c = doubleAndText();
  Handle first(new (std::nothrow) CellRef(c.get()));
  Handle second(CellRef::make(c.get(), 1));
  c.reset();  // only the references' own container copies remain
  EXPECT_EQ(scalarOf(first.get()), 7.0);
  Handle copy(new (std::nothrow) CellRef(*static_cast<CellRef*>(second.get())));
  second.reset();
  EXPECT_EQ(array_ref_classID(copy.get()), ryCHAR_CLASS);
  Handle value = over(NativeArray(ryCreateDoubleScalar(3)));
  EXPECT_EQ(array_ref_set(copy.get(), value.get()), 0);
  EXPECT_EQ(scalarOf(copy.get()), 3.0);
  EXPECT_EQ(scalarOf(first.get()), 7.0);
}

// set replaces the element in the container the host indexed; the
// replaced element is destroyed (the fixture's counters show nothing
// leaked, the sanitizers that nothing is freed twice).
TEST_F(CellRefTest, SetReplacesTheElementInPlace) {
  struct Row {
    const char* name;
    Handle (*value)(array_ref* container);
    ryClassID id;
    size_t elements;
  } rows[] = {
      {"double scalar", [](array_ref*) { return over(NativeArray(ryCreateDoubleScalar(9))); }, ryDOUBLE_CLASS, 1},
      {"its own element", [](array_ref* c) {
         const size_t s[1] = {2};
         return Handle(array_ref_get_int(c, 1, s));
       }, ryCHAR_CLASS, 2},
      {"the other element", [](array_ref* c) {
         const size_t s[1] = {1};
         return Handle(array_ref_get_int(c, 1, s));
       }, ryDOUBLE_CLASS, 1},
      {"an element view", [](array_ref*) {
         Handle source = over(doubleMatrix());
         const size_t s[2] = {2, 3};
         return Handle(array_ref_get_int(source.get(), 2, s));  // holds its source
       }, ryDOUBLE_CLASS, 1},
      {"a value without an array", [](array_ref* c) {
         const size_t s[1] = {3};
         return Handle(array_ref_get_int(c, 1, s));
       }, ryUNKNOWN_CLASS, 0},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    NativeArray c = cellMatrix(1, 3);
    rySetCell_730(c.get(), 0, ryCreateDoubleScalar(7));
    rySetCell_730(c.get(), 1, ryCreateString("hi"));
    Handle container = over(std::move(c));
    const size_t s[2] = {1, 2};
    Handle second(array_ref_get_int(container.get(), 2, s));
    Handle value = r.value(container.get());
    ASSERT_NE(value, nullptr);
    EXPECT_EQ(array_ref_set(second.get(), value.get()), 0) << takeLastError();
    ryArray* stored = ryGetCell_730(nativeOf(container.get()), 1);
    ASSERT_NE(stored, nullptr);
    EXPECT_EQ(ryGetClassID(stored), r.id);
    EXPECT_EQ(ryGetNumberOfElements(stored), r.elements);
    EXPECT_EQ(nativeOf(second.get()), stored);
  }
}

TEST_F(CellRefTest, SetOfAStructFieldReplacesThatFieldOnly) {
  Handle s = over(numbered(structArray(1, 1, {"a", "b"})));
  const size_t one[2] = {1, 1};
  Handle b(array_ref_get_const_char(s.get(), "b", 2, one));
  Handle value = over(NativeArray(ryCreateString("new")));
  EXPECT_EQ(array_ref_set(b.get(), value.get()), 0);
  EXPECT_EQ(ryGetClassID(ryGetField_730(nativeOf(s.get()), 0, "b")), ryCHAR_CLASS);
  EXPECT_EQ(ryGetPr(ryGetField_730(nativeOf(s.get()), 0, "a"))[0], 1.0);
}

// A refused set keeps the old element and leaves nothing behind.
TEST_F(CellRefTest, ARefusedSetKeepsTheOldElement) {
  HostHandle foreign;
  Handle replacement = over(NativeArray(ryCreateDoubleScalar(1)));
  struct Row {
    const char* name;
    array_ref* value;
    bool failCreation;
    const char* error;
  } rows[] = {
      {"null value", nullptr, false, "Null Pointer"},
      {"foreign value", &foreign, false, "Invalid argument"},
      {"no copy can be made", replacement.get(), true, "Memory allocation error"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    Handle container = over(doubleAndText());
    const size_t s[1] = {2};
    Handle second(array_ref_get_int(container.get(), 1, s));
    ryArray* before = nativeOf(second.get());
    long headers = ryLiveHeaderCount(), bodies = ryLiveBodyCount();
    if (r.failCreation) ryFailNextCreation();
    EXPECT_EQ(array_ref_set(second.get(), r.value), -1);
    ryFailNthAllocation(0);
    EXPECT_EQ(takeLastError(), r.error);
    EXPECT_EQ(ryGetCell_730(nativeOf(container.get()), 1), before);
    EXPECT_EQ(ryGetClassID(before), ryCHAR_CLASS);
    EXPECT_EQ(ryLiveHeaderCount(), headers);
    EXPECT_EQ(ryLiveBodyCount(), bodies);
  }
}

TEST_F(CellRefTest, SetOnASlotTheContainerDoesNotHaveFailsAndDestroysTheCopy) {
  NativeArray c = doubleAndText();
  Handle past(CellRef::make(c.get(), 2));
  Handle ofDouble(CellRef::make(doubleMatrix().get(), 0));
  Handle value = over(NativeArray(ryCreateDoubleScalar(1)));
  long headers = ryLiveHeaderCount(), bodies = ryLiveBodyCount();
  EXPECT_EQ(array_ref_set(past.get(), value.get()), -1);
  EXPECT_EQ(takeLastError(), "Attempt to access element at index 3  in array of size 2");
  EXPECT_EQ(array_ref_set(ofDouble.get(), value.get()), -1);
  EXPECT_EQ(takeLastError(), "Attempt to access element at index 1  in array of size 0");
  EXPECT_EQ(ryLiveHeaderCount(), headers);
  EXPECT_EQ(ryLiveBodyCount(), bodies);
  EXPECT_EQ(ryGetCell_730(c.get(), 2), nullptr);
}

// A value that holds the container would make it reach itself: the element
// becomes a deep copy of the value instead, and everything that walks the
// container still ends.
TEST_F(CellRefTest, SetWithAValueHoldingTheContainerStoresACopy) {
  struct Row {
    const char* name;
    bool throughAnotherCell;
    bool structContainer;
  } rows[] = {
      {"the container itself", false, false},
      {"a cell holding the container", true, false},
      {"a struct set to itself", false, true},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    Handle container = over(r.structContainer ? numbered(structArray(1, 2, {"a"})) : doubleAndText());
    NativeArray former(ryDuplicateArray(nativeOf(container.get())));
    Handle value;
    if (r.throughAnotherCell) {
      value = over(cellMatrix(1, 1));
      const size_t one[1] = {1};
      Handle slot(array_ref_get_int(value.get(), 1, one));
      ASSERT_EQ(array_ref_set(slot.get(), container.get()), 0) << takeLastError();
    } else {
      value.reset(array_ref_shared_copy(container.get()));
    }
    const size_t s[1] = {2};
    Handle second(array_ref_get_int(container.get(), 1, s));
    ASSERT_EQ(array_ref_set(second.get(), value.get()), 0) << takeLastError();

    ryArray* stored = ryGetCell_730(nativeOf(container.get()), 1);
    ASSERT_NE(stored, nullptr);
    const ryArray* copyOfContainer = r.throughAnotherCell ? ryGetCell_730(stored, 0) : stored;
    EXPECT_TRUE(ryIsIdentical(copyOfContainer, former.get()));
    EXPECT_TRUE(ryIsIdentical(ryGetCell_730(nativeOf(container.get()), 0), ryGetCell_730(former.get(), 0)));

    Handle deep(array_ref_deep_copy(container.get()));
    EXPECT_NE(deep, nullptr);
    EXPECT_TRUE(array_ref_equals(container.get(), deep.get()));
    Handle bytes(array_ref_serialize(container.get()));
    EXPECT_NE(bytes, nullptr);
    Text printed(array_ref_to_string(container.get()));
    EXPECT_NE(printed, nullptr);
    // A shared copy is the container; a cell holding it is not.
    EXPECT_EQ(array_ref_equals(container.get(), value.get()), !r.throughAnotherCell);
  }
}

}  // namespace

namespace {

// Each allocation of the deep copy that a value holding the container
// needs fails in turn: the old element stays and nothing is left behind,
// until the copy can be made and is stored.
TEST_F(CellRefTest, ACopyOfAValueHoldingTheContainerThatCannotBeMadeKeepsTheOldElement) {
  bool stored = false;
  long refused = 0;
  for (long n = 1; !stored && n < 64; ++n) {
    SCOPED_TRACE(n);
    Handle container = over(doubleAndText());
    Handle itself(array_ref_shared_copy(container.get()));
    const size_t s[1] = {2};
    Handle second(array_ref_get_int(container.get(), 1, s));
    ryArray* before = nativeOf(second.get());
    long headers = ryLiveHeaderCount(), bodies = ryLiveBodyCount();
    ryFailNthAllocation(n);
    int result = array_ref_set(second.get(), itself.get());
    ryFailNthAllocation(0);
    stored = result == 0;
    if (stored) {
      EXPECT_EQ(ryGetClassID(ryGetCell_730(nativeOf(container.get()), 1)), ryCELL_CLASS);
      continue;
    }
    ++refused;
    EXPECT_EQ(result, -1);
    EXPECT_EQ(takeLastError(), "Memory allocation error");
    EXPECT_EQ(ryGetCell_730(nativeOf(container.get()), 1), before);
    EXPECT_EQ(ryLiveHeaderCount(), headers);
    EXPECT_EQ(ryLiveBodyCount(), bodies);
  }
  EXPECT_TRUE(stored);
  EXPECT_GT(refused, 0);
}

}  // namespace
