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

#define JPIPE_DEFINE_TEXT_CONSTRUCTOR(Class, Base) \
  jpipe::Class::Class(const std::string& what) : Base(what) {}
JPIPE_EXCEPTION_SUBCLASSES(JPIPE_NO_DEFINITION, JPIPE_DEFINE_TEXT_CONSTRUCTOR)

// This library throws the family on its own, with or without the runtime
// loaded, so it carries every member it needs.
JPIPE_EXCEPTION_SUBCLASSES(JPIPE_DEFINE_DEFAULT_CONSTRUCTOR, JPIPE_NO_DEFINITION)
JPIPE_EXCEPTION_FAMILY(JPIPE_DEFINE_EXCEPTION_MEMBERS)
