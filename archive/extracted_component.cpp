#include "archive/extracted_component.h"

#include <utility>

#include "fsvc/file_system.h"

zanExtractedComponent::zanExtractedComponent(const fsPathString& componentDir,
                                             const fsPathString& prefDir, const char* key,
                                             std::uint64_t size, ReleaseAction onRelease,
                                             bool takeReadLock)
    : directoryLock_(componentDir.str(), fsGetDefaultFSImp()),
      readLock_(directoryLock_.getReadLock()),
      componentDir_(componentDir),
      prefDir_(prefDir),
      key_(key ? key : ""),
      size_(size),
      onRelease_(std::move(onRelease)),
      readLockHeld_(false) {
  if (takeReadLock) readLockHeld_ = readLock_.tryAcquire(false);
}

zanExtractedComponent::zanExtractedComponent(const fsPathString& componentDir,
                                             const fsPathString& prefDir, const char* key,
                                             std::uint64_t size, bool takeReadLock)
    : zanExtractedComponent(componentDir, prefDir, key, size, [] {}, takeReadLock) {}

zanExtractedComponent::~zanExtractedComponent() {
  if (readLockHeld_) {
    try {
      readLock_.release();
    } catch (...) {
    }
  }
  try {
    onRelease_();
  } catch (...) {
  }
}
