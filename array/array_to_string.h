// The printed form of a native array as a text.
#ifndef ZANQOB_ARRAY_ARRAY_TO_STRING_H
#define ZANQOB_ARRAY_ARRAY_TO_STRING_H

#include <cstddef>
#include <string>

#include "ry/types.h"

// Text storage from the utility library's allocator, whose failures tests
// can inject.
template <class T>
struct KitAllocator {
  using value_type = T;
  KitAllocator() = default;
  template <class U>
  KitAllocator(const KitAllocator<U>&) noexcept {}
  T* allocate(std::size_t n);
  void deallocate(T* p, std::size_t) noexcept;
  template <class U>
  bool operator==(const KitAllocator<U>&) const noexcept { return true; }
  template <class U>
  bool operator!=(const KitAllocator<U>&) const noexcept { return false; }
};

using CapturedText = std::basic_string<char, std::char_traits<char>, KitAllocator<char>>;

// What one print capture collects.  `failed` is set when a piece could not
// be appended; the text is then incomplete.
struct PrintCapture {
  CapturedText text;
  bool failed = false;
};

// Appends the piece to the capture (a PrintCapture) and gives the text's
// length; a null piece or capture gives 0.  Never throws: it runs inside
// the printing library.
int capture_print_text(const char* piece, void* capture) noexcept;

// Prints the array into `text` (which callers pass empty) and gives the
// text's length: "[]" for a null or empty array; a one-line form without
// its surrounding blanks and final newlines; several lines without their
// trailing newlines.  Only what this thread prints is captured, and the
// previous capture is back on every path.  MemoryException when the
// printed form could not be held.
size_t array_to_string(const ryArray* array, std::string& text);

// The trimming of a captured form, as array_to_string applies it.
void trim_printed_form(std::string& text);

#endif
