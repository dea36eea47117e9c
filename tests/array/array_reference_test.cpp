#include "array/array_reference.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "array/array_exceptions.h"
#include "array/array_factories.h"
#include "array_test_support.h"
#include "jqa/thread_attachment.h"
#include "kit/allocator.h"
#include "plservices/java_mode.h"
#include "sparse/sparse_fixture.h"
#include "zanqob/array_list.h"

namespace {

class ArrayRefTest : public NativeArrayTest {};

Handle over(NativeArray a) { return Handle(ArrayRef::adopt(zan::NativeArrayPtr(a.release()))); }
ryArray* nativeOf(array_ref* h) { return static_cast<ArrayRef*>(h)->native_array(); }

void noop(int, ryArray**, int, const ryArray**) {}

std::vector<std::uint64_t> uint64Values(array_ref* h) {
  std::vector<std::uint64_t> v(array_ref_number_of_elements(h));
  if (!v.empty()) array_ref_get_numeric_ryUint64(h, v.data(), v.size());
  return v;
}

struct Fixture {
  const char* name;
  Handle (*make)();
  ryClassID id;
  size_t elements;
  std::vector<std::uint64_t> dims;
  bool empty, sparse, numeric, complex;
  int fields;
  size_t nonzeros;
  const char* serializeError;  // null when it serialises
};

const std::vector<Fixture>& fixtures() {
  static const std::vector<Fixture> table = {
      {"null", [] { return Handle(ArrayRef::adopt(nullptr)); }, 0, 0, {0, 0}, true, false, false, false, 0, 0, nullptr},
      {"2x3 double", [] { return over(doubleMatrix()); }, ryDOUBLE_CLASS, 6, {2, 3}, false, false, true, false, 0, 6, nullptr},
      {"complex 1x2", [] { return over(doubleMatrix(1, 2, true)); }, ryDOUBLE_CLASS, 2, {1, 2}, false, false, true, true, 0, 2, nullptr},
      {"char", [] { return over(NativeArray(ryCreateString("abc"))); }, ryCHAR_CLASS, 3, {1, 3}, false, false, false, false, 0, 3, nullptr},
      {"logical 2", [] { return over(NativeArray(ryCreateLogicalScalar(2))); }, ryLOGICAL_CLASS, 1, {1, 1}, false, false, false, false, 0, 1, nullptr},
      {"cell 1x4", [] { return over(NativeArray(ryCreateCellMatrix_730(1, 4))); }, ryCELL_CLASS, 4, {1, 4}, false, false, false, false, 0, 4, nullptr},
      {"struct 1x2", [] { return over(structArray(1, 2, {"a", "b"})); }, rySTRUCT_CLASS, 2, {1, 2}, false, false, false, false, 2, 2, nullptr},
      {"sparse 4x3", [] { return over(makeSparse(4, 3, {{0, 0, 1, 0}, {2, 1, 2, 0}, {3, 2, 3, 0}}, 5)); }, ryDOUBLE_CLASS, 12, {4, 3}, false, true, true, false, 0, 3, nullptr},
      {"function handle", [] { return over(NativeArray(zanCreateSimpleFunctionHandle(noop))); }, ryFUNCTION_CLASS, 1, {1, 1}, false, false, false, false, 0, 1,
       "Cannot convert type: function to type: uint8"},
      {"detached but referenced",
       [] {
         Handle h = over(doubleMatrix());
         ryArray* kept = nativeOf(h.get());
         h->addref();
         h->detach();
         ryDestroyArray(kept);
         return h;
       },
       0, 0, {0, 0}, true, false, false, false, 0, 0, nullptr},
  };
  return table;
}

class ArrayRefTable : public ::testing::TestWithParam<int> {
 protected:
  void SetUp() override {
    headers_ = ryLiveHeaderCount();
    bodies_ = ryLiveBodyCount();
  }
  void TearDown() override {
    EXPECT_EQ(ryLiveHeaderCount(), headers_);
    EXPECT_EQ(ryLiveBodyCount(), bodies_);
  }
  long headers_ = 0, bodies_ = 0;
};

TEST_P(ArrayRefTable, AnswersEveryQueryAndCopies) {
  const Fixture& f = fixtures()[GetParam()];
  SCOPED_TRACE(f.name);
  Handle h = f.make();
  ASSERT_TRUE(h);
  EXPECT_EQ(array_ref_classID(h.get()), f.id);
  EXPECT_EQ(array_handle_number_of_elements(h.get()), f.elements);
  EXPECT_EQ(array_ref_is_empty(h.get()), f.empty);
  EXPECT_EQ(array_ref_is_sparse(h.get()), f.sparse);
  EXPECT_EQ(array_ref_is_numeric(h.get()), f.numeric);
  EXPECT_EQ(array_ref_is_complex(h.get()), f.complex);
  EXPECT_EQ(array_ref_number_of_fields(h.get()), f.fields);
  EXPECT_EQ(array_ref_number_of_nonzeros(h.get()), f.nonzeros);
  EXPECT_EQ(array_ref_number_of_dimensions(h.get()), f.dims.size());
  Handle dims(array_ref_get_dimensions(h.get()));
  ASSERT_TRUE(dims);
  EXPECT_EQ(array_ref_classID(dims.get()), ryUINT64_CLASS);
  EXPECT_EQ(uint64Values(dims.get()), f.dims);
  Handle rows(array_ref_row_index(h.get()));
  ASSERT_TRUE(rows);
  EXPECT_EQ(array_ref_number_of_elements(rows.get()), f.nonzeros);

  Handle deep(array_ref_deep_copy(h.get()));
  Handle shared(array_ref_shared_copy(h.get()));
  ASSERT_TRUE(deep && shared);
  EXPECT_TRUE(array_ref_equals(h.get(), deep.get()));
  EXPECT_TRUE(array_ref_equals(shared.get(), h.get()));
  EXPECT_EQ(array_ref_hash_code(h.get()), array_ref_hash_code(deep.get()));
  EXPECT_EQ(array_ref_compare_to(h.get(), deep.get()), f.serializeError ? -1 : 0);
  Text text(array_ref_to_string(h.get()));
  ASSERT_TRUE(text);
  if (f.empty) {
    EXPECT_EQ(textOf(text.get()), "[]");
  }

  Handle bytes(array_ref_serialize(h.get()));
  if (f.serializeError) {
    EXPECT_FALSE(bytes);
    EXPECT_EQ(takeLastError(), f.serializeError);
    return;
  }
  ASSERT_TRUE(bytes);
  EXPECT_EQ(array_ref_classID(bytes.get()), ryUINT8_CLASS);
  Handle back(array_factory::deserialize_array(bytes.get()));
  ASSERT_TRUE(back);
  EXPECT_TRUE(array_ref_equals(back.get(), h.get()));
  EXPECT_EQ(takeLastError(), "<none>");
}

INSTANTIATE_TEST_SUITE_P(Fixtures, ArrayRefTable, ::testing::Range(0, static_cast<int>(fixtures().size())));

TEST_F(ArrayRefTest, FieldNamesAndComplexity) {
  Handle s = over(structArray(1, 1, {"alpha"}));
  Text name(array_ref_get_field_name(s.get(), 0));
  EXPECT_EQ(textOf(name.get()), "alpha");
  Handle d = over(doubleMatrix(2, 2));
  for (int i : {-1, 0, 5}) {
    Text none(array_ref_get_field_name(d.get(), i));
    ASSERT_TRUE(none);
    EXPECT_EQ(char_buffer_size(none.get()), 0u);
  }
  Text none(array_ref_get_field_name(s.get(), -1));
  EXPECT_EQ(char_buffer_size(none.get()), 0u);
  EXPECT_EQ(takeLastError(), "<none>");

  EXPECT_EQ(array_ref_make_complex(d.get()), 0);
  EXPECT_TRUE(array_ref_is_complex(d.get()));
  Handle c = over(NativeArray(ryCreateString("x")));
  EXPECT_EQ(array_ref_make_complex(c.get()), 0);
  EXPECT_FALSE(array_ref_is_complex(c.get()));
  Handle e = over(NativeArray(ryCreateNumericMatrix_730(0, 0, ryDOUBLE_CLASS, ryREAL)));
  EXPECT_EQ(array_ref_make_complex(e.get()), 0);
  EXPECT_FALSE(array_ref_is_complex(e.get()));
}

TEST_F(ArrayRefTest, SetCopiesAndKeepsItsOwnContentsWhenSetToItself) {
  Handle a = over(doubleMatrix());
  Handle b = over(NativeArray(ryCreateString("text")));
  EXPECT_EQ(array_ref_set(a.get(), b.get()), 0);
  EXPECT_TRUE(array_ref_equals(a.get(), b.get()));
  EXPECT_NE(nativeOf(a.get()), nativeOf(b.get()));
  NativeArray before(ryDuplicateArray(nativeOf(a.get())));
  EXPECT_EQ(array_ref_set(a.get(), a.get()), 0);
  EXPECT_TRUE(ryIsIdentical(nativeOf(a.get()), before.get()));
  EXPECT_EQ(array_ref_set(a.get(), nullptr), -1);
  EXPECT_EQ(takeLastError(), "Null Pointer");
  EXPECT_TRUE(ryIsIdentical(nativeOf(a.get()), before.get()));
  // A value without an array stores an empty one.
  Handle detached = over(doubleMatrix());
  ryArray* kept = nativeOf(detached.get());
  detached->addref();
  detached->detach();
  EXPECT_EQ(array_ref_set(a.get(), detached.get()), 0);
  EXPECT_EQ(array_ref_classID(a.get()), 0);
  EXPECT_TRUE(array_ref_is_empty(a.get()));
  ryDestroyArray(kept);
}

TEST_F(ArrayRefTest, DetachHandsTheArrayOverAndReleaseCounts) {
  Handle h = over(doubleMatrix());
  ryArray* kept = nativeOf(h.get());
  array_ref* raw = h.release();
  EXPECT_EQ(ref_count_obj_addref(raw), 2);
  EXPECT_EQ(ref_count_obj_release(raw), 1);
  array_ref_detach(raw);  // the last reference: the handle is gone
  EXPECT_EQ(ryGetNumberOfElements(kept), 6u);
  ryDestroyArray(kept);
}

TEST_F(ArrayRefTest, ViewsAnswerNullWithAText) {
  Handle h = over(doubleMatrix());
  const size_t s[2] = {1, 1};
  array_ref* (*ops[])(array_ref*) = {
      [](array_ref* a) { return array_ref_imag(a); },
      [](array_ref* a) { return array_ref_get_int(a, 1, nullptr); },
  };
  for (auto op : ops) {
    EXPECT_EQ(op(h.get()), nullptr);
    EXPECT_NE(takeLastError(), "<none>");
  }
  EXPECT_EQ(array_ref_get_const_char(h.get(), "a", 2, s), nullptr);
  EXPECT_NE(takeLastError(), "<none>");
}

// A gathered list beyond any memory is refused before anything is taken.
TEST_F(ArrayRefTest, GatheringAHugeSubscriptListFails) {
  Handle h = over(doubleMatrix());
  EXPECT_EQ(gathered(h.get(), (size_t{1} << 61) + 1, size_t{1}), nullptr);
  EXPECT_EQ(takeLastError(), "Memory allocation error");
}

TEST_F(ArrayRefTest, EveryCreatingOperationFailsCleanlyWhenNothingCanBeMade) {
  using Op = bool (*)(array_ref*, array_ref*);
  struct Row {
    const char* name;
    Op op;
  } rows[] = {
      {"deep_copy", [](array_ref* a, array_ref*) { return array_ref_deep_copy(a) == nullptr; }},
      {"shared_copy", [](array_ref* a, array_ref*) { return array_ref_shared_copy(a) == nullptr; }},
      {"serialize", [](array_ref* a, array_ref*) { return array_ref_serialize(a) == nullptr; }},
      {"get_dimensions", [](array_ref* a, array_ref*) { return array_ref_get_dimensions(a) == nullptr; }},
      {"row_index", [](array_ref* a, array_ref*) { return array_ref_row_index(a) == nullptr; }},
      {"column_index", [](array_ref* a, array_ref*) { return array_ref_column_index(a) == nullptr; }},
      {"set", [](array_ref* a, array_ref* v) { return array_ref_set(a, v) == -1; }},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    Handle h = over(doubleMatrix());
    Handle value = over(doubleMatrix(1, 1));
    NativeArray before(ryDuplicateArray(nativeOf(h.get())));
    long headers = ryLiveHeaderCount(), bodies = ryLiveBodyCount();
    ryFailNextCreation();
    EXPECT_TRUE(r.op(h.get(), value.get()));
    EXPECT_EQ(takeLastError(), "Memory allocation error");
    EXPECT_TRUE(ryIsIdentical(nativeOf(h.get()), before.get()));
    EXPECT_EQ(ryLiveHeaderCount(), headers);
    EXPECT_EQ(ryLiveBodyCount(), bodies);
    ryFailNthAllocation(0);
  }
}

TEST_F(ArrayRefTest, APoolWithoutRoomIsAMemoryFailure) {
  Handle h = over(doubleMatrix());
  // Each result takes a pool block; once the chunks are full the next one
  // needs a chunk from the utility allocator, which is made to fail.
  std::vector<Handle> fill;
  bool refused = false;
  for (int i = 0; i < 200 && !refused; ++i) {
    ktFailNthAllocation(1);
    array_ref* r = array_ref_shared_copy(h.get());
    ktFailNthAllocation(0);
    if (r) {
      fill.emplace_back(r);
    } else {
      refused = true;
      EXPECT_EQ(takeLastError(), "Memory allocation error");
    }
  }
  EXPECT_TRUE(refused);
}

TEST_F(ArrayRefTest, EqualsAndCompareWithNullAndForeignHandles) {
  Handle h = over(doubleMatrix());
  EXPECT_FALSE(array_ref_equals(h.get(), nullptr));
  EXPECT_EQ(array_ref_compare_to(h.get(), nullptr), 1);
  EXPECT_EQ(takeLastError(), "<none>");
  HostHandle host;
  EXPECT_FALSE(array_ref_equals(h.get(), &host));
  EXPECT_EQ(takeLastError(), "Invalid argument");
  EXPECT_EQ(array_ref_compare_to(h.get(), &host), 0);
  EXPECT_EQ(takeLastError(), "Invalid argument");
  EXPECT_EQ(array_ref_set(h.get(), &host), -1);
  EXPECT_EQ(takeLastError(), "Invalid argument");
  Handle d = over(doubleMatrix());
  array_ref* detached = d.get();
  ryArray* kept = nativeOf(detached);
  detached->addref();
  detached->detach();
  Handle empty = Handle(ArrayRef::adopt(nullptr));
  EXPECT_TRUE(array_ref_equals(detached, empty.get()));
  EXPECT_EQ(array_ref_compare_to(empty.get(), detached), 0);
  ryDestroyArray(kept);
}

// A handle whose array cannot be had for an access.
class NoAccess : public ArrayRef {
 public:
  static NoAccess* make() { return new (std::nothrow) NoAccess; }
  void get_native_array(ryArray**, int*) override { throw MemoryException(); }

 private:
  NoAccess() : ArrayRef(nullptr, false) {}
};

TEST_F(ArrayRefTest, AFailingAccessIsReportedNotAnswered) {
  Handle h = over(doubleMatrix());
  Handle broken(NoAccess::make());
  zancppSetLastError("earlier");
  EXPECT_FALSE(array_ref_equals(h.get(), broken.get()));
  EXPECT_EQ(takeLastError(), "Memory allocation error");
  EXPECT_EQ(array_ref_compare_to(h.get(), broken.get()), 0);
  EXPECT_EQ(takeLastError(), "Memory allocation error");
  NativeArray before(ryDuplicateArray(nativeOf(h.get())));
  EXPECT_EQ(array_ref_set(h.get(), broken.get()), -1);
  EXPECT_EQ(takeLastError(), "Memory allocation error");
  EXPECT_TRUE(ryIsIdentical(nativeOf(h.get()), before.get()));
}

class JavaUse {
 public:
  explicit JavaUse(bool on) { srSetJavaUseJVM(on); }
  ~JavaUse() { srSetJavaUseJVM(false); }
};

// Consumes an armed attachment failure that nothing took.
bool attachmentFailureWasArmed() {
  try {
    qljVMThreadAttachment consume;
    return false;
  } catch (...) {
    return true;
  }
}

TEST_F(ArrayRefTest, OpaqueArraysAreDestroyedAttachedOnlyWhileJavaIsInUse) {
  {
    JavaUse off(false);
    array_ref* h = over(NativeArray(ryCreateTaggedTestArray(ryOPAQUE_CLASS, ryOPAQUE_CLASS))).release();
    qljFailNextAttachment();
    EXPECT_EQ(ref_count_obj_release(h), 0);
    EXPECT_TRUE(attachmentFailureWasArmed()) << "an attachment was tried with Java off";
  }
  JavaUse on(true);
  {
    array_ref* plain = over(doubleMatrix()).release();
    qljFailNextAttachment();
    EXPECT_EQ(ref_count_obj_release(plain), 0);
    EXPECT_TRUE(attachmentFailureWasArmed()) << "an attachment was tried for a plain array";
  }
  long headers = ryLiveHeaderCount();
  long live = qljLiveAttachmentCount();
  array_ref* h = over(NativeArray(ryCreateTaggedTestArray(ryOPAQUE_CLASS, ryOPAQUE_CLASS))).release();
  qljFailNextAttachment();
  EXPECT_EQ(ref_count_obj_release(h), -1);
  EXPECT_NE(takeLastError(), "<none>");
  EXPECT_EQ(ryLiveHeaderCount(), headers + 1) << "the array must stay alive";
  EXPECT_EQ(array_ref_classID(h), ryOPAQUE_CLASS);

  // set keeps the old contents when the old array cannot be destroyed.
  Handle value = over(doubleMatrix());
  qljFailNextAttachment();
  EXPECT_EQ(array_ref_set(h, value.get()), -1);
  EXPECT_EQ(array_ref_classID(h), ryOPAQUE_CLASS);
  EXPECT_EQ(ryLiveHeaderCount(), headers + 2);

  EXPECT_EQ(ref_count_obj_release(h), 0);
  EXPECT_EQ(ryLiveHeaderCount(), headers + 1);
  EXPECT_EQ(qljLiveAttachmentCount(), live);
  EXPECT_FALSE(attachmentFailureWasArmed());
}

TEST_F(ArrayRefTest, EightThreadsShareOneHandle) {
  Handle h = over(doubleMatrix(100, 100));
  long bodies = ryLiveBodyCount();
  std::vector<std::thread> threads;
  std::atomic<int> mismatches{0};
  for (int t = 0; t < 8; ++t) {
    threads.emplace_back([&, t] {
      std::string mine = "thread " + std::to_string(t);
      zancppSetLastError(mine.c_str());
      for (int i = 0; i < 2000; ++i) {
        ref_count_obj_addref(h.get());
        array_ref* copy = array_ref_shared_copy(h.get());
        if (!copy || array_ref_number_of_elements(copy) != 10000) ++mismatches;
        ref_count_obj_release(copy);
        ref_count_obj_release(h.get());
      }
      if (takeLastError() != mine) ++mismatches;
      double none[1];
      array_ref_get_numeric_ryDouble(h.get(), none, 10001);
      if (takeLastError() != "Index out of bounds") ++mismatches;
    });
  }
  for (auto& t : threads) t.join();
  EXPECT_EQ(mismatches.load(), 0);
  EXPECT_EQ(ryLiveBodyCount(), bodies);
  h.reset();
  EXPECT_EQ(ryLiveBodyCount(), bodies - 1);
}

}  // namespace
