/*
 * Defines the constructors that the header only declares: the roots' own, which fix the default
 * texts, and those taking a text, generated from the class list.
 */
#include "jpipe/exception.h"

namespace {
const char kJniFailure[] = "a JNI call failed";
const char kAllocationFailure[] = "the Java VM could not allocate for a JNI call";
const char kGlobalRefFailure[] = "the Java VM made no global reference";
}  // namespace

jpipe::Exception::Exception() : std::runtime_error(kJniFailure) {}
jpipe::Exception::Exception(const std::string& what) : std::runtime_error(what) {}
jpipe::BadAllocError::BadAllocError() : Exception(kAllocationFailure) {}
jpipe::BadAllocError::BadAllocError(const std::string& what) : Exception(what) {}
jpipe::NewGlobalRefError::NewGlobalRefError() : BadAllocError(kGlobalRefFailure) {}

// The classes that carry their root's text have their members in the header.
#define JPIPE_NO_DEFINITION(Class, Base)
#define JPIPE_DEFINE_TEXT_CONSTRUCTOR(Class, Base) \
  jpipe::Class::Class(const std::string& what) : Base(what) {}
// X entries expand to nothing here, while T(FindClassException, Exception) becomes a constructor
// that passes its text to Exception.
JPIPE_EXCEPTION_SUBCLASSES(JPIPE_NO_DEFINITION, JPIPE_DEFINE_TEXT_CONSTRUCTOR)
