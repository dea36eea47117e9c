#include "array/array_list_buffer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "array/array_access.h"
#include "array/array_reference.h"
#include "array_list_support.h"
#include "core/pool_probe.h"
#include "kit/allocator.h"
#include "zanqob/array_creation.h"

namespace {

constexpr size_t kSlot = sizeof(array_ref*);

class ArrayListBuffer : public NativeArrayTest {
 protected:
  void TearDown() override {
    ktFailNthAllocation(0);
    NativeArrayTest::TearDown();
  }
};

TEST_F(ArrayListBuffer, Operations) {
  struct Case {
    const char* name;
    size_t entries;
    std::function<std::string(array_buffer*)> op;  // what the operation gave
    std::string gave;
    std::string after;
    std::string lastError;
    size_t blockSlots;  // the slot block in use afterwards (0: inline)
  } cases[] = {
      {"sixth entry takes a pool block", 5, [](array_buffer* l) { Handle h(scalar(6)); return std::to_string(l->add(h.get())); },
       "0", "1 2 3 4 5 6", "<none>", 6},
      {"back to five entries, inline again", 6, [](array_buffer* l) { return std::to_string(l->remove(6)); },
       "0", "1 2 3 4 5", "<none>", 0},
      {"remove keeps the order", 7, [](array_buffer* l) { return std::to_string(l->remove(1)); },
       "0", "2 3 4 5 6 7", "<none>", 6},
      {"remove in the middle", 3, [](array_buffer* l) { return std::to_string(l->remove(2)); },
       "0", "1 3", "<none>", 0},
      {"set of null empties the position", 3, [](array_buffer* l) { return std::to_string(l->set(2, nullptr)); },
       "0", "1 [] 3", "<none>", 0},
      {"add of null is an empty position", 2, [](array_buffer* l) { return std::to_string(l->add(nullptr)); },
       "0", "1 2 []", "<none>", 0},
      {"get of index 0", 3, [](array_buffer* l) { return shown(l->get(0)); },
       "null", "1 2 3", "Attempt to access element at index 0  in array of size 3", 0},
      {"get past the end", 3, [](array_buffer* l) { return shown(l->get(4)); },
       "null", "1 2 3", "Attempt to access element at index 4  in array of size 3", 0},
      {"set past the end", 3, [](array_buffer* l) { Handle h(scalar(9)); return std::to_string(l->set(4, h.get())); },
       "-1", "1 2 3", "Attempt to access element at index 4  in array of size 3", 0},
      {"remove from an empty list", 0, [](array_buffer* l) { return std::to_string(l->remove(1)); },
       "-1", "", "Attempt to access element at index 1  in array of size 0", 0},
      {"to_cell of length 0", 3, [](array_buffer* l) { Handle h(l->to_cell(2, 0)); return shown(h.get()); },
       "[]", "1 2 3", "<none>", 0},
      {"to_cell past the end", 3, [](array_buffer* l) { return shown(l->to_cell(2, 3)); },
       "null", "1 2 3", "Index out of bounds", 0},
      {"to_cell at a bad offset", 3, [](array_buffer* l) { return shown(l->to_cell(4, 0)); },
       "null", "1 2 3", "Attempt to access element at index 4  in array of size 3", 0},
      {"clear of 8 entries", 8, [](array_buffer* l) { return std::to_string(l->clear()); },
       "0", "", "<none>", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    List list = listOf(c.entries);
    const long blocks6 = livePoolBlocks(6 * kSlot);
    const long blocksBefore = c.entries > 5 ? livePoolBlocks(c.entries * kSlot) : 0;
    takeLastError();
    EXPECT_EQ(c.op(list.get()), c.gave);
    EXPECT_EQ(takeLastError(), c.lastError);
    if (c.entries > 5 && c.blockSlots != c.entries) {
      EXPECT_EQ(livePoolBlocks(c.entries * kSlot), blocksBefore - 1) << "the old block went back";
    }
    if (c.blockSlots == 6 && c.entries != 6) {
      EXPECT_EQ(livePoolBlocks(6 * kSlot), blocks6 + 1);
    }
    EXPECT_EQ(contents(list.get()), c.after);
  }
}

TEST_F(ArrayListBuffer, EmptyPositionsAreFilledOnceAndKept) {
  array_buffer* raw = nullptr;
  ASSERT_EQ(zancppGetArrayBuffer(&raw, 3), 0);
  List list(raw);
  EXPECT_EQ(list->size(), 3u);
  Handle first(list->get(1));
  Handle again(list->get(1));
  EXPECT_EQ(first.get(), again.get());
  EXPECT_EQ(refsOf(first.get()), 3) << "the list's and one per get";
  EXPECT_EQ(first->classID(), ryUNKNOWN_CLASS);
  EXPECT_EQ(first->number_of_elements(), 0u);

  ASSERT_EQ(zancppGetArrayBuffer(&raw, 7), 0);
  List seven(raw);
  EXPECT_EQ(contents(seven.get()), "[] [] [] [] [] [] []");
}

TEST_F(ArrayListBuffer, ToCellSharesTheEntriesData) {
  List list = listOf(2);
  ASSERT_EQ(list->add(nullptr), 0);
  Handle cell(list->to_cell(1, 3));
  ASSERT_TRUE(cell);
  ArrayAccess access(cell.get());
  const ryArray* c = access.array();
  ASSERT_TRUE(ryIsCell(c));
  EXPECT_EQ(ryGetM(c), 1u);
  EXPECT_EQ(ryGetN(c), 3u);
  EXPECT_EQ(ryGetPr(ryGetCell_730(c, 0))[0], 1);
  EXPECT_EQ(ryGetPr(ryGetCell_730(c, 1))[0], 2);
  EXPECT_TRUE(ryIsEmpty(ryGetCell_730(c, 2))) << "an empty position is filled first";
  {
    Handle first(list->get(1));
    ArrayAccess entry(first.get());
    EXPECT_EQ(ryGetPr(ryGetCell_730(c, 0)), ryGetPr(entry.array())) << "shared, not copied";
    EXPECT_EQ(refsOf(first.get()), 2) << "the list's and this get's; none for the cell";
  }
  Handle other(scalar(42));
  ASSERT_EQ(list->set(1, other.get()), 0);
  ASSERT_EQ(list->clear(), 0);
  EXPECT_EQ(ryGetPr(ryGetCell_730(c, 0))[0], 1) << "the cell keeps its values";
}

// Every allocation that can fail during to_cell: either the whole cell
// or null with the text, nothing left behind, never a cell with a hole.
TEST_F(ArrayListBuffer, ToCellFailsWhole) {
  List list = listOf(3);
  const long headers = ryLiveHeaderCount();
  bool succeeded = false;
  for (long n = 1; n < 40 && !succeeded; ++n) {
    ryFailNthAllocation(n);
    Handle cell(list->to_cell(1, 3));
    ryFailNthAllocation(0);
    if (!cell) {
      EXPECT_EQ(takeLastError(), "Memory allocation error") << n;
      EXPECT_EQ(ryLiveHeaderCount(), headers) << n;
      continue;
    }
    succeeded = true;
    ArrayAccess access(cell.get());
    for (size_t k = 0; k < 3; ++k) {
      const ryArray* e = ryGetCell_730(access.array(), k);
      ASSERT_TRUE(e) << "cell " << k << " at failure " << n;
      EXPECT_EQ(ryGetPr(e)[0], static_cast<double>(k + 1));
    }
  }
  EXPECT_TRUE(succeeded);
  EXPECT_EQ(contents(list.get()), "1 2 3");
}

TEST_F(ArrayListBuffer, ToCellRefusesAMissingCopy) {
  List list = listOf({scalar(1), CopyFailingHandle::make(2), scalar(3)});
  const long headers = ryLiveHeaderCount();
  EXPECT_EQ(list->to_cell(1, 3), nullptr) << "never a cell with a hole";
  EXPECT_EQ(takeLastError(), "Memory allocation error");
  EXPECT_EQ(ryLiveHeaderCount(), headers) << "the partly made cell went";
  EXPECT_EQ(contents(list.get()), "1 2 3");
}

TEST_F(ArrayListBuffer, CountsWhoseBlockWouldWrapAllocateNothing) {
  array_buffer* out = nullptr;
  // The error record's pool chunk stays once it is made.
  zancppGetArrayBuffer(nullptr, 0);
  takeLastError();
  const long kit = ktLiveBlockCount();
  EXPECT_EQ(zancppGetArrayBuffer(&out, size_t{1} << 61), -1);
  EXPECT_EQ(out, nullptr);
  EXPECT_EQ(takeLastError(), "Memory allocation error");
  EXPECT_EQ(ktLiveBlockCount(), kit);

  EXPECT_EQ(zancppGetArrayBuffer(nullptr, 1), -1);
  EXPECT_EQ(takeLastError(), "Invalid input");

  ktFailNthAllocation(1);
  EXPECT_EQ(zancppGetArrayBuffer(&out, 9), -1) << "no object";
  EXPECT_EQ(takeLastError(), "Memory allocation error");
  ktFailNthAllocation(2);
  EXPECT_EQ(zancppGetArrayBuffer(&out, 9), -1) << "no slot block";
  EXPECT_EQ(takeLastError(), "Memory allocation error");
  EXPECT_EQ(out, nullptr);
  EXPECT_EQ(ktLiveBlockCount(), kit);
}

// Past eight entries a slot block comes straight from the utility
// library's allocator, whose next allocation the test fails.
TEST_F(ArrayListBuffer, FailedBlockLeavesTheListAsItWas) {
  List list = listOf(10);
  Handle extra(scalar(11));
  ktFailNthAllocation(1);
  EXPECT_EQ(list->add(extra.get()), -1);
  EXPECT_EQ(takeLastError(), "Memory allocation error");
  EXPECT_EQ(refsOf(extra.get()), 1);
  ktFailNthAllocation(1);
  EXPECT_EQ(list->remove(3), -1) << "ten to nine takes a new block too";
  ktFailNthAllocation(0);
  EXPECT_EQ(takeLastError(), "Memory allocation error");
  EXPECT_EQ(contents(list.get()), "1 2 3 4 5 6 7 8 9 10");
  ASSERT_EQ(list->add(extra.get()), 0);
  ASSERT_EQ(list->remove(3), 0);
  EXPECT_EQ(contents(list.get()), "1 2 4 5 6 7 8 9 10 11");
}

// Random operations against a vector of the handles the list should hold.
TEST_F(ArrayListBuffer, FollowsAPlainModel) {
  std::vector<Handle> own;
  for (int v = 1; v <= 6; ++v) own.emplace_back(scalar(v));
  std::vector<array_ref*> model;
  List list = listOf(0);
  std::mt19937 rng(20);
  auto pick = [&](size_t n) { return std::uniform_int_distribution<size_t>(0, n - 1)(rng); };
  auto handleOrNull = [&]() -> array_ref* { size_t k = pick(own.size() + 1); return k == own.size() ? nullptr : own[k].get(); };
  // Entries the list filled itself: learnt through get, which changes nothing then.
  auto learnFills = [&] {
    for (size_t i = 0; i < model.size(); ++i)
      if (!model[i]) {
        Handle h(list->get(i + 1));
        model[i] = h.get();
      }
  };
  for (int step = 0; step < 3000; ++step) {
    const size_t n = model.size();
    const int op = static_cast<int>(pick(n > 14 ? 5 : 6));
    SCOPED_TRACE("step " + std::to_string(step) + " op " + std::to_string(op));
    if (op == 0 || op == 5) {
      array_ref* h = handleOrNull();
      ASSERT_EQ(list->add(h), 0);
      model.push_back(h);
    } else if (op == 1 && n) {
      size_t i = pick(n);
      array_ref* h = handleOrNull();
      ASSERT_EQ(list->set(i + 1, h), 0);
      model[i] = h;
    } else if (op == 2 && n) {
      size_t i = pick(n);
      ASSERT_EQ(list->remove(i + 1), 0);
      model.erase(model.begin() + static_cast<std::ptrdiff_t>(i));
    } else if (op == 3 && pick(8) == 0) {
      ASSERT_EQ(list->clear(), 0);
      model.clear();
    } else if (op == 4 && n) {
      size_t i = pick(n);
      Handle h(list->get(i + 1));
      ASSERT_TRUE(h);
      if (model[i]) {
        EXPECT_EQ(h.get(), model[i]);
      }
      model[i] = h.get();
    } else if (n) {
      size_t offset = pick(n) + 1;
      size_t length = pick(n - offset + 2);
      Handle cell(list->to_cell(offset, length));
      ASSERT_TRUE(cell);
      learnFills();
      ArrayAccess access(cell.get());
      for (size_t k = 0; k < length; ++k) {
        ArrayAccess entry(model[offset - 1 + k]);
        EXPECT_EQ(ryGetData(ryGetCell_730(access.array(), k)), ryGetData(entry.array()));
      }
    }
    ASSERT_EQ(list->size(), model.size());
    for (size_t i = 0; i < model.size(); ++i) {
      if (!model[i]) continue;
      Handle h(list->get(i + 1));
      ASSERT_EQ(h.get(), model[i]) << "entry " << i + 1;
    }
    for (const Handle& h : own) {
      const int held = static_cast<int>(std::count(model.begin(), model.end(), h.get()));
      ASSERT_EQ(refsOf(h.get()), 1 + held);
    }
  }
}

}  // namespace
