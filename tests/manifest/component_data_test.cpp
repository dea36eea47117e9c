/*
 * Creates component records through the C interface and checks their layout, their ownership of
 * the texts and their behaviour when memory runs out. Most tests build a record from one shared
 * set of arguments, look at it through named fields or as raw words, and hand it back to
 * zanDestroyComponentData. The allocator's live block count is read before and after to show
 * leaks, and its fault switch makes a chosen allocation fail. That switch is global state, so a
 * test that sets it must reset it before the next creation.
 */
#include "zanqob/component_data.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "kit/allocator.h"
#include "manifest/component_data.h"
#include "core/string_array.h"

namespace {

// Arguments of a record in which every text is distinct, so a word filled
// from the wrong argument shows.
struct Arguments {
  // The vectors hold pointers to string literals, so copying or dropping an Arguments object frees
  // no text.
  std::vector<const char*> search{"search-0", "search-1"};
  std::vector<const char*> klass{"class-0"};
  std::vector<const char*> lib{"lib-0", "lib-1", "lib-2"};
  std::vector<const char*> app{"app-0"};
  std::vector<const char*> runtime{"runtime-0", "runtime-1"};
  std::vector<const char*> warning{"off:QOB:Extract", "on: QOB:PkaLockWaitTimedOut"};

  // The caller owns the result and must destroy it. The argument order is not the word order:
  // component-dir is passed before the warnings, yet it lands in word 17, behind the warning words
  // 15 and 16.
  zan_component_data* create() const {
    return zanCreateComponentData("public-key", "component-name", "extract-subdir",
                                  "session-key", search.data(), search.size(), klass.data(),
                                  klass.size(), lib.data(), lib.size(), app.data(), app.size(),
                                  runtime.data(), runtime.size(), "component-uuid",
                                  "component-dir", warning.data(), warning.size());
  }
};

// The count is compared first, so the loop cannot run past want. A null array fails even when want
// is empty, so this helper does not fit lists that are expected to be null. A failed ASSERT leaves
// only this helper, and the calling test goes on.
void expectTexts(char** data, std::size_t count, const std::vector<const char*>& want) {
  ASSERT_EQ(count, want.size());
  ASSERT_NE(data, nullptr);
  for (std::size_t i = 0; i < count; ++i) EXPECT_STREQ(data[i], want[i]) << "entry " << i;
}

// The record as 19 raw words, as a host compiled against the layout sees it.
const void* const* words(const zan_component_data* d) {
  // Works only while each member is as wide as a pointer. The view borrows the record and must not
  // be used after the destroy.
  return reinterpret_cast<const void* const*>(d);
}

TEST(ComponentData, EveryWordHoldsACopyOfItsOwnArgument) {
  Arguments args;
  zan_component_data* d = args.create();
  ASSERT_NE(d, nullptr);
  const void* const* w = words(d);
  EXPECT_STREQ(static_cast<const char*>(w[0]), "public-key");
  EXPECT_STREQ(static_cast<const char*>(w[1]), "component-name");
  EXPECT_STREQ(static_cast<const char*>(w[2]), "extract-subdir");
  EXPECT_STREQ(static_cast<const char*>(w[3]), "session-key");
  // An array takes two words, the pointer and then its length. The length is read as a pointer
  // like any other word, so it is cast back to an integer here.
  expectTexts(static_cast<char**>(const_cast<void*>(w[4])), reinterpret_cast<std::size_t>(w[5]),
              args.search);
  expectTexts(static_cast<char**>(const_cast<void*>(w[6])), reinterpret_cast<std::size_t>(w[7]),
              args.klass);
  expectTexts(static_cast<char**>(const_cast<void*>(w[8])), reinterpret_cast<std::size_t>(w[9]),
              args.lib);
  expectTexts(static_cast<char**>(const_cast<void*>(w[10])),
              reinterpret_cast<std::size_t>(w[11]), args.app);
  expectTexts(static_cast<char**>(const_cast<void*>(w[12])),
              reinterpret_cast<std::size_t>(w[13]), args.runtime);
  EXPECT_STREQ(static_cast<const char*>(w[14]), "component-uuid");
  expectTexts(static_cast<char**>(const_cast<void*>(w[15])),
              reinterpret_cast<std::size_t>(w[16]), args.warning);
  EXPECT_STREQ(static_cast<const char*>(w[17]), "component-dir");
  EXPECT_EQ(w[18], nullptr);  // main_output_count 0

  // Copies, not the caller's pointers.
  EXPECT_NE(d->search_path_data[0], args.search[0]);
  // The cast to void makes this a comparison of addresses, not of texts.
  EXPECT_NE(static_cast<const void*>(d->component_name), "component-name");
  zanDestroyComponentData(d);
}

TEST(ComponentData, CallerMayReuseItsArgumentsAtOnce) {
  // Local arrays instead of literals, because the test writes into them after the creation.
  char name[] = "name";
  char entry[] = "entry";
  const char* list[] = {entry};
  zan_component_data* d = zanCreateComponentData(nullptr, name, nullptr, nullptr, list, 1,
                                                 nullptr, 0, nullptr, 0, nullptr, 0, nullptr,
                                                 0, nullptr, nullptr, nullptr, 0);
  ASSERT_NE(d, nullptr);
  // The new texts are as long as the old ones, so they fit the arrays exactly. A record that had
  // kept the caller's pointers would now show x and y.
  std::strcpy(name, "xxxx");
  std::strcpy(entry, "yyyyy");
  list[0] = nullptr;
  EXPECT_STREQ(d->component_name, "name");
  EXPECT_STREQ(d->search_path_data[0], "entry");
  zanDestroyComponentData(d);
}

// Pointer and count are treated separately. An array with count 0 gives a null pointer and a zero
// count, while a missing array with count 3 gives a null pointer but keeps the 3, so a count above
// zero does not prove that there is an array.
TEST(ComponentData, NullAndEmptyArgumentsGiveNullWordsAndKeepCounts) {
  const char* one[] = {"x"};
  zan_component_data* d = zanCreateComponentData(nullptr, nullptr, nullptr, nullptr,
                                                 one, 0,        // array, count 0
                                                 nullptr, 3,    // no array, count 3
                                                 nullptr, 0, nullptr, 0, nullptr, 0, nullptr,
                                                 nullptr, nullptr, 0);
  ASSERT_NE(d, nullptr);
  const void* const* w = words(d);
  for (int i = 0; i < 19; ++i) {
    // Word 7 is class_path_count, which holds the 3 passed above.
    if (i == 7) continue;
    EXPECT_EQ(w[i], nullptr) << "word " << i;
  }
  EXPECT_EQ(d->class_path_data, nullptr);
  EXPECT_EQ(d->class_path_count, 3u);
  zanDestroyComponentData(d);
}

TEST(ComponentData, BuildStoresTheGivenMainOutputCount) {
  zanRecordWords words;
  words.component_name = "n";
  words.component_uuid = "u";
  // A negative value shows that the field is signed and is stored as given, without clamping.
  words.main_output_count = -2;
  zan_component_data* d = buildComponentData(words);
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(d->main_output_count, -2);
  zanDestroyComponentData(d);
}

TEST(ComponentData, DestroyFreesEverythingAndAcceptsNull) {
  Arguments args;
  // Blocks may already be live when the test starts, so the count is compared with this value and
  // not with zero.
  long before = ktLiveBlockCount();
  zanDestroyComponentData(args.create());
  EXPECT_EQ(ktLiveBlockCount(), before);
  zanDestroyComponentData(nullptr);
  EXPECT_EQ(ktLiveBlockCount(), before);
}

// Fails each allocation of a creation in turn: every attempt either gives
// NULL with nothing left allocated, or a record whose arrays are whole and
// whose texts are right or NULL; destroying it leaves nothing allocated.
TEST(ComponentData, NoLeakOrPartialArrayUnderAnyAllocationFailure) {
  Arguments args;
  long before = ktLiveBlockCount();
  zan_component_data* clean = args.create();
  ASSERT_NE(clean, nullptr);
  // Blocks still live after a full creation. This bounds the loop below, which therefore reaches
  // each allocation as long as a successful creation frees nothing on the way.
  long allocations = ktLiveBlockCount() - before;
  zanDestroyComponentData(clean);

  for (long n = 1; n <= allocations; ++n) {
    SCOPED_TRACE("failing allocation " + std::to_string(n));
    ktFailNthAllocation(n);
    zan_component_data* d = args.create();
    // Zero switches the fault off, so it cannot stay armed when the creation made fewer than n
    // allocations.
    ktFailNthAllocation(0);
    if (d) {
      // A single text whose copy failed may be NULL in a record that is still returned. A
      // shortened or wrong text is not accepted.
      auto textOk = [](const char* got, const char* want) {
        return got == nullptr || std::strcmp(got, want) == 0;
      };
      EXPECT_TRUE(textOk(d->public_key, "public-key"));
      EXPECT_TRUE(textOk(d->component_name, "component-name"));
      EXPECT_TRUE(textOk(d->extract_subdir, "extract-subdir"));
      EXPECT_TRUE(textOk(d->session_key, "session-key"));
      EXPECT_TRUE(textOk(d->component_uuid, "component-uuid"));
      EXPECT_TRUE(textOk(d->component_dir, "component-dir"));
      // Arrays get no such leeway: expectTexts rejects a null array, a changed count and a null
      // entry. A creation that cannot copy a list in full therefore has to give NULL.
      expectTexts(d->search_path_data, d->search_path_count, args.search);
      expectTexts(d->class_path_data, d->class_path_count, args.klass);
      expectTexts(d->lib_path_data, d->lib_path_count, args.lib);
      expectTexts(d->app_options_data, d->app_options_count, args.app);
      expectTexts(d->runtime_options_data, d->runtime_options_count, args.runtime);
      expectTexts(d->warning_state_data, d->warning_state_count, args.warning);
      zanDestroyComponentData(d);
    }
    EXPECT_EQ(ktLiveBlockCount(), before);
  }
}

TEST(ComponentData, FailedRecordBlockGivesNull) {
  Arguments args;
  long before = ktLiveBlockCount();
  // The first allocation of a creation is the record block itself, so there is nowhere to put the
  // texts and the result must be NULL.
  ktFailNthAllocation(1);
  EXPECT_EQ(args.create(), nullptr);
  ktFailNthAllocation(0);
  EXPECT_EQ(ktLiveBlockCount(), before);
}

TEST(StringArray, FreeStringArrayFreesOnlyAGivenNonEmptyArray) {
  const char* src[] = {"a", "b"};
  char** copy = copyStringArray(src, 2);
  ASSERT_NE(copy, nullptr);
  // Taken after the copy, so it includes the copy's three blocks: the array and its two texts.
  long live = ktLiveBlockCount();
  // A count of 0 means nothing is freed and the caller still owns the array, which is why the last
  // call can free it.
  EXPECT_FALSE(freeStringArray(copy, 0));
  EXPECT_EQ(ktLiveBlockCount(), live);  // not even the array block
  EXPECT_FALSE(freeStringArray(nullptr, 2));
  EXPECT_TRUE(freeStringArray(copy, 2));
  EXPECT_EQ(ktLiveBlockCount(), live - 3);
}

TEST(StringArray, CopyStringCopiesBytesAndKeepsNull) {
  EXPECT_EQ(copyString(nullptr), nullptr);
  char* c = copyString("abc");
  ASSERT_NE(c, nullptr);
  EXPECT_STREQ(c, "abc");
  // The copy comes from the kit allocator, so it goes back through ktFree and not through free.
  ktFree(c);
}

}  // namespace
