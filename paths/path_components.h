// Roots and components of path texts.  The root (when there is one) is the
// first component: "C:" or "C:\" for a drive, "\" alone, or "\\server" for
// a network path (the share is the next component).  After it, each run of
// non-separators is one component; separators belong to none.  Iterators
// work on positions in a NUL-terminated text and are valid while the text
// is unchanged.
#ifndef ZANQOB_PATHS_PATH_COMPONENTS_H
#define ZANQOB_PATHS_PATH_COMPONENTS_H

#include <cstddef>
#include <utility>

#include "paths/path_char_traits.h"

std::size_t fsPathRootLength(const char* text);

class fsPathComponentIterator {
 public:
  // At the first component of `base` (at the end for an empty text).
  static fsPathComponentIterator first(const char* base);
  // At the terminating NUL.
  static fsPathComponentIterator end(const char* base);
  // Component n of the text: n >= 0 counts from the first, n < 0 from the
  // end (-1 is the last); never before the first, never past the end.
  static fsPathComponentIterator at(const char* base, std::ptrdiff_t n);

  fsPathComponentIterator& operator++();
  // Positive: forward; negative: backward, never before the first component.
  fsPathComponentIterator& advance(std::ptrdiff_t n);
  // The component's characters; empty at the end.
  fsPathChars operator*() const;
  bool operator==(const fsPathComponentIterator& other) const { return offset_ == other.offset_; }
  bool operator!=(const fsPathComponentIterator& other) const { return !(*this == other); }

  const char* base() const { return base_; }
  const char* position() const { return base_ + offset_; }
  std::size_t length() const { return length_; }
  bool atEnd() const { return base_[offset_] == '\0'; }

 private:
  fsPathComponentIterator(const char* base, std::ptrdiff_t offset);
  const char* base_ = nullptr;
  std::ptrdiff_t offset_ = 0;
  std::size_t length_ = 0;
};

// Walks from the last component towards the root; its end stands one before
// the first character.
class fsPathComponentReverseIterator {
 public:
  // At the last component, trailing separators skipped (never into the
  // root); the reverse end for an empty text.
  static fsPathComponentReverseIterator last(const char* base);
  static fsPathComponentReverseIterator rend(const char* base);
  // n >= 0: n steps towards the root from the last component; n < 0:
  // counted forward from the reverse end (-1 is the first component).
  static fsPathComponentReverseIterator at(const char* base, std::ptrdiff_t n);

  fsPathComponentReverseIterator& operator++();
  // Positive: towards the root (past the first component to the reverse
  // end); negative: towards the end of the text, stopping at the last one.
  fsPathComponentReverseIterator& advance(std::ptrdiff_t n);
  fsPathChars operator*() const;
  bool operator==(const fsPathComponentReverseIterator& other) const {
    return offset_ == other.offset_;
  }
  bool operator!=(const fsPathComponentReverseIterator& other) const { return !(*this == other); }

  const char* base() const { return base_; }
  // Offset of the component in the text; -1 at the reverse end.
  std::ptrdiff_t offset() const { return offset_; }
  std::size_t length() const { return length_; }
  bool atEnd() const { return offset_ < 0; }

 private:
  fsPathComponentReverseIterator(const char* base, std::ptrdiff_t offset);
  const char* base_ = nullptr;
  std::ptrdiff_t offset_ = -1;
  std::size_t length_ = 0;
};

// Reverse steps from `from` to `to` (negative when `to` lies towards the end).
std::ptrdiff_t fsPathComponentDistance(const fsPathComponentReverseIterator& from,
                                       const fsPathComponentReverseIterator& to);

// The component's characters (first, length), extended back over the
// separators before it (never into the root) and forward over those after it.
std::pair<const char*, std::size_t> fsPathComponentSpan(const fsPathComponentIterator& it,
                                                        bool withLeadingSeparators,
                                                        bool withTrailingSeparators);

// Counts the components of a text.
std::size_t fsPathComponentCount(const char* base);

#endif
