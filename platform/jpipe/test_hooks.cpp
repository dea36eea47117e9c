/*
 * Compares the name with the three roots, then with the classes of the shared list, and throws the
 * one that matches; a class added to that list is therefore covered here too.
 */
#include "jpipe/test_hooks.h"

#include <stdexcept>

namespace jpipe {

void raiseForTest(const std::string& className) {
#define JPIPE_RAISE_DEFAULT(Class, Base) \
  if (className == #Class) throw Class();
#define JPIPE_RAISE_TEXT(Class, Base) \
  if (className == #Class) throw Class("raised for a test");
  JPIPE_RAISE_DEFAULT(Exception, std::runtime_error)
  JPIPE_RAISE_DEFAULT(BadAllocError, Exception)
  JPIPE_RAISE_DEFAULT(NewGlobalRefError, BadAllocError)
  JPIPE_EXCEPTION_SUBCLASSES(JPIPE_RAISE_DEFAULT, JPIPE_RAISE_TEXT)
#undef JPIPE_RAISE_DEFAULT
#undef JPIPE_RAISE_TEXT
  throw std::invalid_argument("not a class of the family: " + className);
}

}  // namespace jpipe
