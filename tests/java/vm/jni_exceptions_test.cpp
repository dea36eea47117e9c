#include "zanqob/jni_exceptions.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "jpipe/test_hooks.h"

namespace {

// What a handler of type H makes of the family class named `name` when the
// JNI support library throws it: the caught text, or nothing.
template <class H>
std::unique_ptr<std::string> caughtAs(const std::string& name) {
  try {
    jpipe::raiseForTest(name);
  } catch (const H& e) {
    return std::make_unique<std::string>(e.what());
  } catch (...) {
  }
  return nullptr;
}

bool caughtAsBadAlloc(const std::string& name) {
  try {
    jpipe::raiseForTest(name);
  } catch (const std::bad_alloc&) {
    return true;
  } catch (...) {
  }
  return false;
}

// A copy and an assigned object outlive their source with its text.
template <class E>
void copiesKeepTheText(E* made, E* target) {
  std::unique_ptr<E> source(made);
  const std::unique_ptr<E> assigned(target);
  const std::string text = source->what();
  E copy(*source);
  *assigned = *source;
  source.reset();
  EXPECT_EQ(copy.what(), text);
  EXPECT_EQ(assigned->what(), text);
}

struct FamilyCase {
  std::string name;
  // The class caught through its direct base, thrown inside the JNI support
  // library.
  std::function<std::unique_ptr<std::string>()> caughtByBase;
  // The text of a default-made object and of its root; empty for the classes
  // that only the JNI support library makes.
  std::function<std::string()> defaultText;
  std::string rootText;
  std::function<void()> copies;
};

template <class E, class Base>
FamilyCase defaultMade(const std::string& name, const std::string& rootText) {
  return {name, [name] { return caughtAs<Base>(name); }, [] { return std::string(E().what()); },
          rootText, [] { copiesKeepTheText(new E(), new E()); }};
}

template <class E, class Base>
FamilyCase madeInSupportLibrary(const std::string& name) {
  return {name, [name] { return caughtAs<Base>(name); }, nullptr, "",
          [] { copiesKeepTheText(new E("the source's text"), new E("another text")); }};
}

std::vector<FamilyCase> family() {
  using namespace jpipe;
  const std::string base = Exception().what();
  const std::string alloc = BadAllocError().what();
  const std::string global = NewGlobalRefError().what();
  return {
      defaultMade<Exception, std::runtime_error>("Exception", base),
      defaultMade<AttachCurrentThreadError, Exception>("AttachCurrentThreadError", base),
      defaultMade<GetEnvError, Exception>("GetEnvError", base),
      defaultMade<NullPointerException, Exception>("NullPointerException", base),
      defaultMade<ArrayIndexOutOfBoundsException, Exception>("ArrayIndexOutOfBoundsException",
                                                             base),
      defaultMade<ArrayStoreException, Exception>("ArrayStoreException", base),
      madeInSupportLibrary<NoSuchMethodException, Exception>("NoSuchMethodException"),
      madeInSupportLibrary<NoSuchFieldException, Exception>("NoSuchFieldException"),
      madeInSupportLibrary<FindClassException, Exception>("FindClassException"),
      defaultMade<IllegalArgumentException, Exception>("IllegalArgumentException", base),
      defaultMade<BadAllocError, Exception>("BadAllocError", alloc),
      defaultMade<OutOfMemoryException, BadAllocError>("OutOfMemoryException", alloc),
      defaultMade<NewGlobalRefError, BadAllocError>("NewGlobalRefError", global),
      madeInSupportLibrary<NewWeakGlobalRefError, BadAllocError>("NewWeakGlobalRefError"),
      defaultMade<NewLocalRefError, BadAllocError>("NewLocalRefError", alloc),
      defaultMade<NewStringException, OutOfMemoryException>("NewStringException", alloc),
      defaultMade<NewStringUTFException, OutOfMemoryException>("NewStringUTFException", alloc),
      defaultMade<NewObjectArrayException, OutOfMemoryException>("NewObjectArrayException", alloc),
      defaultMade<GetStringUTFCharsException, OutOfMemoryException>("GetStringUTFCharsException",
                                                                    alloc),
      defaultMade<GetStringCharsException, OutOfMemoryException>("GetStringCharsException", alloc),
  };
}

TEST(JniExceptionFamily, TheThreeRootsCarryFixedTextsOfTheirOwn) {
  const std::string base = jpipe::Exception().what();
  const std::string alloc = jpipe::BadAllocError().what();
  const std::string global = jpipe::NewGlobalRefError().what();
  EXPECT_FALSE(base.empty());
  EXPECT_FALSE(alloc.empty());
  EXPECT_FALSE(global.empty());
  EXPECT_NE(base, alloc);
  EXPECT_NE(alloc, global);
  EXPECT_NE(base, global);
}

// Thrown inside the JNI support library, each class is caught here by its
// base and by the standard bases, never as std::bad_alloc.
TEST(JniExceptionFamily, EachClassIsCaughtByItsBasesAcrossTheLibraries) {
  for (const FamilyCase& c : family()) {
    SCOPED_TRACE(c.name);
    EXPECT_NE(c.caughtByBase(), nullptr);
    EXPECT_NE(caughtAs<jpipe::Exception>(c.name), nullptr);
    EXPECT_NE(caughtAs<std::runtime_error>(c.name), nullptr);
    EXPECT_NE(caughtAs<std::exception>(c.name), nullptr);
    EXPECT_FALSE(caughtAsBadAlloc(c.name));
  }
}

TEST(JniExceptionFamily, ADefaultMadeObjectCarriesItsRootsText) {
  for (const FamilyCase& c : family()) {
    if (!c.defaultText) continue;
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.defaultText(), c.rootText);
    // Made by the support library, the object has the same text.
    const std::unique_ptr<std::string> thrown = caughtAs<jpipe::Exception>(c.name);
    ASSERT_NE(thrown, nullptr);
    EXPECT_EQ(*thrown, c.rootText);
  }
}

TEST(JniExceptionFamily, ACopyAndAnAssignedObjectKeepTheTextAfterTheSourceIsGone) {
  for (const FamilyCase& c : family()) {
    SCOPED_TRACE(c.name);
    c.copies();
  }
}

}  // namespace
