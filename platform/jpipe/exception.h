// The family of JNI failures.  Every class is one type in every library that
// includes this header: its members have default visibility, and a library
// that exports them defines them with JPIPE_DEFINE_EXCEPTION_MEMBERS.
#ifndef JPIPE_EXCEPTION_H
#define JPIPE_EXCEPTION_H

#include <stdexcept>
#include <string>

#define JPIPE_API __attribute__((visibility("default")))

namespace jpipe {

// The root: a std::runtime_error whose text is the failure.  No class of the
// family adds a field.
class JPIPE_API Exception : public std::runtime_error {
 public:
  Exception();
  Exception(const Exception& other);
  Exception& operator=(const Exception& other);
  ~Exception() override;

 protected:
  explicit Exception(const std::string& what);
};

// A failed allocation in the VM.  Not a std::bad_alloc: it is caught as
// Exception, std::runtime_error and std::exception only.
class JPIPE_API BadAllocError : public Exception {
 public:
  BadAllocError();
  BadAllocError(const BadAllocError& other);
  BadAllocError& operator=(const BadAllocError& other);
  ~BadAllocError() override;

 protected:
  explicit BadAllocError(const std::string& what);
};

}  // namespace jpipe

// A class that carries the text of the base it is default-constructed from.
#define JPIPE_DECLARE_DEFAULT_EXCEPTION(Class, Base)   \
  namespace jpipe {                                    \
  class JPIPE_API Class : public Base {                \
   public:                                             \
    Class();                                           \
    Class(const Class& other);                         \
    Class& operator=(const Class& other);              \
    ~Class() override;                                 \
  };                                                   \
  }

// A class made only inside this library, with a text that may name what was
// not found.
#define JPIPE_DECLARE_TEXT_EXCEPTION(Class, Base)      \
  namespace jpipe {                                    \
  class JPIPE_API Class : public Base {                \
   public:                                             \
    explicit Class(const std::string& what);           \
    Class(const Class& other);                         \
    Class& operator=(const Class& other);              \
    ~Class() override;                                 \
  };                                                   \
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

// The third root: a global reference the VM would not make.
JPIPE_DECLARE_DEFAULT_EXCEPTION(NewGlobalRefError, BadAllocError)
JPIPE_EXCEPTION_SUBCLASSES(JPIPE_DECLARE_DEFAULT_EXCEPTION, JPIPE_DECLARE_TEXT_EXCEPTION)

// Every class of the family, roots first: X(Class, Base).
#define JPIPE_EXCEPTION_FAMILY(X)                                    \
  X(Exception, std::runtime_error)                                   \
  X(BadAllocError, Exception)                                        \
  X(NewGlobalRefError, BadAllocError)                                \
  JPIPE_EXCEPTION_SUBCLASSES(X, X)

// The copy constructor, copy assignment and destructor of one class (and
// with them its virtual table): the members every library that hands the
// family across its interface defines for itself.
#define JPIPE_DEFINE_EXCEPTION_MEMBERS(Class, Base)                        \
  jpipe::Class::Class(const Class& other) : Base(other) {}                 \
  jpipe::Class& jpipe::Class::operator=(const Class& other) {              \
    Base::operator=(other);                                                \
    return *this;                                                          \
  }                                                                        \
  jpipe::Class::~Class() {}

// The default constructor of a class that carries its base's text.
#define JPIPE_DEFINE_DEFAULT_CONSTRUCTOR(Class, Base) \
  jpipe::Class::Class() : Base() {}
#define JPIPE_NO_DEFINITION(Class, Base)

#endif
