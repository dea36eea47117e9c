// Texts and arrays of texts in blocks of the utility library's allocator.
#ifndef ZANQOB_CORE_STRING_ARRAY_H
#define ZANQOB_CORE_STRING_ARRAY_H

#include <cstddef>

// A fresh copy of `text`; NULL for NULL or when no block is left.
char* copyString(const char* text) noexcept;

// A fresh array of fresh copies of the `count` texts.  NULL when `texts` is
// NULL or `count` is 0, and also when any block cannot be allocated; then
// nothing is left allocated.
char** copyStringArray(const char* const* texts, std::size_t count) noexcept;

// Frees the `count` texts and then the array block.  Frees nothing and
// returns false when `texts` is NULL or `count` is 0.
bool freeStringArray(char** texts, std::size_t count) noexcept;

#endif
