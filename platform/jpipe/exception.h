// The family of JNI failures.  Every class is one type in every library that
// includes this header.  The copy members, destructors and default
// constructors are defined here, inline, and every library that includes
// the header carries and exports them (with the virtual tables), so a
// library hands the family across its interface without needing another's
// definitions.  The roots' default constructors, which set the texts, and
// the constructors of the classes only this library makes are its own.
#ifndef JPIPE_EXCEPTION_H
#define JPIPE_EXCEPTION_H

#include <stdexcept>
#include <string>

#define JPIPE_API __attribute__((visibility("default")))
// Emitted and exported by every library that includes the header.
#define JPIPE_MEMBER __attribute__((visibility("default"), used))

#define JPIPE_COPY_MEMBERS(Class, Base)                 \
  JPIPE_MEMBER Class(const Class& other) : Base(other) {} \
  JPIPE_MEMBER Class& operator=(const Class& other) {   \
    Base::operator=(other);                             \
    return *this;                                       \
  }                                                     \
  JPIPE_MEMBER ~Class() override {}

namespace jpipe {

// The root: a std::runtime_error whose text is the failure.  No class of the
// family adds a field.
class JPIPE_API Exception : public std::runtime_error {
 public:
  Exception();
  JPIPE_COPY_MEMBERS(Exception, std::runtime_error)

 protected:
  explicit Exception(const std::string& what);
};

// A failed allocation in the VM.  Not a std::bad_alloc: it is caught as
// Exception, std::runtime_error and std::exception only.
class JPIPE_API BadAllocError : public Exception {
 public:
  BadAllocError();
  JPIPE_COPY_MEMBERS(BadAllocError, Exception)

 protected:
  explicit BadAllocError(const std::string& what);
};

// The third root: a global reference the VM would not make.
class JPIPE_API NewGlobalRefError : public BadAllocError {
 public:
  NewGlobalRefError();
  JPIPE_COPY_MEMBERS(NewGlobalRefError, BadAllocError)
};

}  // namespace jpipe

// A class that carries the text of the root it is default-made from.
#define JPIPE_DECLARE_DEFAULT_EXCEPTION(Class, Base) \
  namespace jpipe {                                  \
  class JPIPE_API Class : public Base {              \
   public:                                           \
    JPIPE_MEMBER Class() : Base() {}                 \
    JPIPE_COPY_MEMBERS(Class, Base)                  \
  };                                                 \
  }

// A class made only inside this library, with a text that may name what was
// not found.
#define JPIPE_DECLARE_TEXT_EXCEPTION(Class, Base) \
  namespace jpipe {                               \
  class JPIPE_API Class : public Base {           \
   public:                                        \
    explicit Class(const std::string& what);      \
    JPIPE_COPY_MEMBERS(Class, Base)               \
  };                                              \
  }

// The classes below the three roots, each with its base: X(Class, Base) for
// those that carry their root's text, T(Class, Base) for those only this
// library makes.
#define JPIPE_EXCEPTION_SUBCLASSES(X, T)                        \
  X(AttachCurrentThreadError, Exception)                        \
  X(GetEnvError, Exception)                                     \
  X(NullPointerException, Exception)                            \
  X(ArrayIndexOutOfBoundsException, Exception)                  \
  X(ArrayStoreException, Exception)                             \
  T(NoSuchMethodException, Exception)                           \
  T(NoSuchFieldException, Exception)                            \
  T(FindClassException, Exception)                              \
  X(IllegalArgumentException, Exception)                        \
  X(OutOfMemoryException, BadAllocError)                        \
  T(NewWeakGlobalRefError, BadAllocError)                       \
  X(NewLocalRefError, BadAllocError)                            \
  X(NewStringException, OutOfMemoryException)                   \
  X(NewStringUTFException, OutOfMemoryException)                \
  X(NewObjectArrayException, OutOfMemoryException)              \
  X(GetStringUTFCharsException, OutOfMemoryException)           \
  X(GetStringCharsException, OutOfMemoryException)

JPIPE_EXCEPTION_SUBCLASSES(JPIPE_DECLARE_DEFAULT_EXCEPTION, JPIPE_DECLARE_TEXT_EXCEPTION)

#endif
