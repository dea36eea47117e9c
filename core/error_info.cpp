#include "core/error_info.h"

#include <cstdlib>
#include <cstring>
#include <memory>

#include "core/boundary.h"
#include "core/reference_count.h"

ErrorInfo* ErrorInfo::create(const char* message) { return create(message, nullptr, 0); }

ErrorInfo* ErrorInfo::create(const char* message, char* const* frames, int frameCount) {
  return new (std::nothrow) ErrorInfo(message, frames, frameCount);
}

ErrorInfo::ErrorInfo(const char* message, char* const* frames, int frameCount)
    : message_(message ? message : kUnspecifiedErrorText) {
  if (frameCount <= 0 || !frames) return;
  frames_ = new char*[frameCount]();
  frameCount_ = frameCount;
  for (int i = 0; i < frameCount; ++i) {
    frames_[i] = ::strdup(frames[i] ? frames[i] : "");
    if (!frames_[i]) {
      freeFrames();
      throw std::bad_alloc();
    }
  }
}

ErrorInfo::~ErrorInfo() { freeFrames(); }

void ErrorInfo::freeFrames() noexcept {
  if (frames_) {
    for (int i = 0; i < frameCount_; ++i) std::free(frames_[i]);
    delete[] frames_;
  }
  frames_ = nullptr;
  frameCount_ = -1;
}

int ErrorInfo::addref() { return zan::addReference(refs_); }

int ErrorInfo::release() { return zan::dropReference(refs_, this); }

const char* ErrorInfo::get_message() { return message_.empty() ? nullptr : message_.c_str(); }

int ErrorInfo::get_stack_trace(char*** frames) {
  if (frames) *frames = frames_;
  return frameCount_;
}
