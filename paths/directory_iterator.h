// The entries of one directory other than "." and "..", in the order the
// system lists them.  Copies share one search: advancing any of them moves
// it for all.  An iterator that holds an error equals the end iterator; a
// directory whose listing cannot be started is therefore walked as empty,
// and error() tells why.
#ifndef ZANQOB_PATHS_DIRECTORY_ITERATOR_H
#define ZANQOB_PATHS_DIRECTORY_ITERATOR_H

#include <cstddef>
#include <iterator>
#include <memory>
#include <string>

#include "win/find_files.h"

class DirectoryIterator {
 public:
  using iterator_category = std::input_iterator_tag;
  using value_type = std::string;
  using difference_type = std::ptrdiff_t;
  using pointer = const std::string*;
  using reference = std::string;

  // Error codes the iterator holds besides those of the listing calls.
  static constexpr DWORD noMoreFiles = 18;   // the end
  static constexpr DWORD noSearch = 13;      // no search record
  static constexpr DWORD patternTooLong = 206;

  // Stands on the directory's first entry, or at the end.  A directory text
  // too long for the search pattern holds patternTooLong.
  explicit DirectoryIterator(const std::string& directory);
  // The end.
  DirectoryIterator();

  DirectoryIterator& operator++();
  std::string operator*() const { return currentName(); }
  bool operator==(const DirectoryIterator& other) const {
    return (error_ != 0) == (other.error_ != 0);
  }
  bool operator!=(const DirectoryIterator& other) const { return !(*this == other); }

  // Empty while an error is held.
  std::string currentName() const;
  // The system's text for the error; empty when it has none.
  std::string errorMessage() const;
  bool hasError() const { return error_ != 0; }
  DWORD error() const { return error_; }
  // An error other than the end or a missing directory: the directory
  // exists but could not be listed.
  bool listingFailed() const;

 private:
  struct Search {
    HANDLE handle = INVALID_HANDLE_VALUE;
    Search() = default;
    Search(const Search&) = delete;
    Search& operator=(const Search&) = delete;
    ~Search() { close(); }
    void close() {
      if (handle != INVALID_HANDLE_VALUE) FindClose(handle);
      handle = INVALID_HANDLE_VALUE;
    }
  };

  void step();

  char pattern_[MAX_PATH + 1] = {};
  WIN32_FIND_DATAA data_ = {};
  DWORD error_ = 0;
  std::shared_ptr<Search> search_;
};

#endif
