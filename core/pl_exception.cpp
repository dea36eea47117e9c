#include "zanqob/pl_exception.h"

#include <iostream>

#include "zanqob/last_error.h"

namespace {

// A what() text becomes a record; a missing or empty one means none.
error_info* recordFor(const char* text) noexcept {
  error_info* info = nullptr;
  zancppCreateError(&info, text && *text ? text : nullptr);
  return info;
}

error_info* recordFor(const std::exception& e) noexcept { return recordFor(e.what()); }

void addRef(error_info* info) noexcept {
  if (info) ref_count_obj_addref(info);
}

void drop(error_info* info) noexcept {
  if (info) ref_count_obj_release(info);
}

}  // namespace

plException::plException() noexcept : info_(recordFor(nullptr)) {}

plException::plException(const char* message) noexcept : info_(nullptr) {
  zancppCreateError(&info_, message);
}

plException::plException(const plException& other) noexcept
    : std::exception(), info_(other.info_) {
  addRef(info_);
}

plException::plException(error_info* info) noexcept : plException(info, true) {}

plException::plException(error_info* info, bool addRef) noexcept : info_(info) {
  if (!info_)
    info_ = recordFor(nullptr);
  else if (addRef)
    ref_count_obj_addref(info_);
}

plException::plException(const std::exception& e) noexcept : info_(recordFor(e)) {}

plException::~plException() { drop(info_); }

// The new record is made before the old one goes, so that assigning an
// exception to itself (through its std::exception side) reads live text.
plException& plException::operator=(const std::exception& e) noexcept {
  error_info* fresh = recordFor(e);
  drop(info_);
  info_ = fresh;
  return *this;
}

plException& plException::operator=(const plException& other) noexcept {
  if (this != &other) {
    addRef(other.info_);
    drop(info_);
    info_ = other.info_;
  }
  return *this;
}

const char* plException::what() const noexcept {
  const char* text = info_ ? error_info_get_message(info_) : nullptr;
  return text ? text : "";
}

void plException::raise_error() {
  error_info* pending = nullptr;
  zancppGetLastError(&pending);
  throw plException(pending, false);
}

void plException::check_raise_error() {
  if (zancppErrorCheck() == 0) raise_error();
}

void plException::print_stack_trace() {
  char** frames = nullptr;
  int count = get_stack_trace(&frames);
  if (count < 1 || !frames) return;
  std::cerr << "... Zelcor Q-code Stack Trace ..." << std::endl;
  for (int i = 0; i < count; ++i) std::cerr << frames[i] << std::endl;
}

int plException::get_stack_trace(char*** frames) {
  return info_ ? error_info_get_stack_trace(info_, frames) : -1;
}
