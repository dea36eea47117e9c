#include "paths/directory_iterator.h"

#include <cstdio>
#include <cstring>

#include "win/last_error.h"
#include "win/system_messages.h"

DirectoryIterator::DirectoryIterator(const std::string& directory)
    : search_(std::make_shared<Search>()) {
  const int n = std::snprintf(pattern_, sizeof pattern_, "%s\\*", directory.c_str());
  if (n < 0 || static_cast<std::size_t>(n) >= sizeof pattern_) {
    pattern_[0] = '\0';
    error_ = patternTooLong;
    return;
  }
  ++*this;
}

DirectoryIterator::DirectoryIterator() : error_(noMoreFiles), search_(std::make_shared<Search>()) {}

void DirectoryIterator::step() {
  if (!FindNextFileA(search_->handle, &data_)) {
    error_ = GetLastError();
    search_->close();
  }
}

DirectoryIterator& DirectoryIterator::operator++() {
  if (!search_) {
    error_ = noSearch;
    return *this;
  }
  if (error_ != 0) return *this;  // nothing lies past the end or an error
  if (search_->handle == INVALID_HANDLE_VALUE) {
    search_->handle = FindFirstFileA(pattern_, &data_);
    if (search_->handle == INVALID_HANDLE_VALUE) error_ = GetLastError();
  } else {
    step();
  }
  while (error_ == 0 && search_->handle != INVALID_HANDLE_VALUE &&
         (std::strcmp(data_.cFileName, ".") == 0 || std::strcmp(data_.cFileName, "..") == 0)) {
    step();
  }
  return *this;
}

std::string DirectoryIterator::currentName() const {
  return error_ == 0 ? std::string(data_.cFileName) : std::string();
}

std::string DirectoryIterator::errorMessage() const {
  char* text = nullptr;
  const DWORD n = FormatMessageA(
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
      nullptr, error_, 0x400, reinterpret_cast<char*>(&text), 0, nullptr);
  std::string message = n && text ? std::string(text, n) : std::string();
  LocalFree(text);
  return message;
}

bool DirectoryIterator::listingFailed() const {
  return error_ != 0 && error_ != noMoreFiles && error_ != ERROR_FILE_NOT_FOUND &&
         error_ != ERROR_PATH_NOT_FOUND;
}
