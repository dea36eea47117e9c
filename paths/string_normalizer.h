// The base of the normalisers, which decide the form of a path string's
// text.  A path string runs its normaliser after each edit, with the
// normaliser detached, so whatever the normaliser does to the target changes
// the text only.  Normalisers keep no state and may be shared by any number
// of path strings and threads.
#ifndef ZANQOB_PATHS_STRING_NORMALIZER_H
#define ZANQOB_PATHS_STRING_NORMALIZER_H

#include <cstddef>

template <class PathString>
class fsStringNormalizer {
 public:
  virtual ~fsStringNormalizer() = default;
  // Stores the normalised form of the text in the target.
  virtual void assign(PathString& target, const char* text, std::size_t length) = 0;
  // Rewrites the target's text in place.
  virtual void normalize(PathString& target) = 0;
};

#endif
