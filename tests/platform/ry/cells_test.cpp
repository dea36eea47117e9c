/*
 * Checks how cell and struct arrays store, refuse and replace their elements, and what adding a
 * field does to them. A successful store makes the container hold the very pointer it was given,
 * so the tests compare addresses. Ownership decides the outcome: a refused or replaced array stays
 * with its caller, and NativeArray holders free what the test still owns.
 */
#include "platform/ry/ry_fixture.h"

namespace {

class Cells : public RyTest {};

TEST_F(Cells, StructValuesAreStoredElementByElement) {
  const char* names[] = {"x", "y", "z"};
  NativeArray s(ryCreateStructMatrix_730(2, 2, 3, names));
  ASSERT_EQ(ryGetNumberOfFields(s.get()), 3);
  EXPECT_EQ(ryGetFieldNumber(s.get(), "y"), 1);
  EXPECT_EQ(ryGetFieldNumber(s.get(), "w"), -1);
  EXPECT_EQ(ryGetFieldNameByNumber(s.get(), 3), nullptr);
  EXPECT_EQ(ryGetFieldNameByNumber(s.get(), -1), nullptr);

  ryArray* v = ryCreateDoubleScalar(1);
  ASSERT_EQ(rySetFieldByNumber_730(s.get(), 3, 1, v), 0);  // field 1 of element (2,2)
  // The fields of one element lie side by side, so a slot is field + fields * element: 1 + 3 * 3 =
  // 10.
  EXPECT_EQ(ryGetCell_730(s.get(), 1 + 3 * 3), v);
  EXPECT_EQ(ryGetField_730(s.get(), 3, "y"), v);
  ryArray* w = ryCreateDoubleScalar(2);
  ASSERT_EQ(rySetCell_730(s.get(), 2, w), 0);  // slot 2: field z of element 0
  EXPECT_EQ(ryGetField_730(s.get(), 0, "z"), w);
}

TEST_F(Cells, BadStoresTakeNothingOver) {
  const char* names[] = {"f"};
  NativeArray s(ryCreateStructMatrix_730(1, 2, 1, names));
  NativeArray c(ryCreateCellMatrix_730(1, 1));
  NativeArray v(ryCreateDoubleScalar(3));
  NativeArray shared(ryCreateSharedDataCopy(c.get()));
  NativeArray holder(ryCreateCellMatrix_730(1, 1));
  // Puts a shared copy of c inside holder, so storing holder in c would make c contain itself by a
  // detour.
  ASSERT_EQ(rySetCell_730(holder.get(), 0, ryCreateSharedDataCopy(c.get())), 0);
  struct Case {
    const char* what;
    int result;
  } cases[] = {
      {"index past the slots", rySetCell_730(c.get(), 1, v.get())},
      {"element past the end", rySetFieldByNumber_730(s.get(), 2, 0, v.get())},
      {"unknown field", rySetField_730(s.get(), 0, "g", v.get())},
      {"not a container", rySetCell_730(v.get(), 0, c.get())},
      {"itself", rySetCell_730(c.get(), 0, c.get())},
      {"its own shared copy", rySetCell_730(c.get(), 0, shared.get())},
      {"a cell that holds its shared copy", rySetCell_730(c.get(), 0, holder.get())},
  };
  // The stores already ran while the table was built. Each must report 1 and leave its value with
  // the holder, or it would be freed twice.
  for (const Case& k : cases) EXPECT_EQ(k.result, 1) << k.what;
  EXPECT_EQ(ryGetCell_730(c.get(), 0), nullptr);
}

TEST_F(Cells, ReplacedElementIsNotFreed) {
  NativeArray c(ryCreateCellMatrix_730(1, 1));
  NativeArray first(ryCreateDoubleScalar(1));
  ASSERT_EQ(rySetCell_730(c.get(), 0, first.get()), 0);
  ASSERT_EQ(rySetCell_730(c.get(), 0, ryCreateDoubleScalar(2)), 0);
  EXPECT_EQ(*ryGetPr(first.get()), 1);  // still the caller's, freed by its holder
}

TEST_F(Cells, StructNamesMustBeDistinctAndPresent) {
  const char* dup[] = {"a", "a"};
  const char* empty[] = {"a", ""};
  const char* missing[] = {"a", nullptr};
  EXPECT_EQ(ryCreateStructMatrix_730(1, 1, 2, dup), nullptr);
  EXPECT_EQ(ryCreateStructMatrix_730(1, 1, 2, empty), nullptr);
  EXPECT_EQ(ryCreateStructMatrix_730(1, 1, 2, missing), nullptr);
  EXPECT_EQ(ryCreateStructMatrix_730(1, 1, 1, nullptr), nullptr);
  EXPECT_EQ(ryCreateStructMatrix_730(1, 1, -1, dup), nullptr);
  // Null names are accepted when there are no fields to name, unlike the one-field call above.
  NativeArray none(ryCreateStructMatrix_730(0, 0, 0, nullptr));
  ASSERT_TRUE(none);
  EXPECT_EQ(ryGetNumberOfFields(none.get()), 0);
}

TEST_F(Cells, AddedFieldKeepsExistingValuesInPlace) {
  const char* names[] = {"a", "b"};
  NativeArray s(ryCreateStructMatrix_730(1, 2, 2, names));
  NativeArray sharer(ryCreateSharedDataCopy(s.get()));
  ryArray* b1 = ryCreateDoubleScalar(11);
  rySetField_730(s.get(), 1, "b", b1);
  // The field is added through the sharing array, yet s also counts three fields afterwards.
  // Adding an existing name returns its index, here 0.
  EXPECT_EQ(ryAddField(sharer.get(), "c"), 2);
  EXPECT_EQ(ryAddField(s.get(), "a"), 0);
  EXPECT_EQ(ryAddField(s.get(), ""), -1);
  EXPECT_EQ(ryGetNumberOfFields(s.get()), 3);
  EXPECT_EQ(ryGetField_730(s.get(), 1, "b"), b1);
  // With a third field, the value moves from slot 1 + 2 * 1 = 3 to slot 1 + 3 * 1 = 4.
  EXPECT_EQ(ryGetCell_730(s.get(), 1 + 3 * 1), b1);
  EXPECT_EQ(ryGetField_730(s.get(), 1, "c"), nullptr);
}

}  // namespace
