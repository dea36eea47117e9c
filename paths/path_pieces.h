// Lists of pieces from which paths are joined, one backslash between pieces:
//   fsPathString p(fsPathPieces(root)("dir")(name).cut(3));
#ifndef ZANQOB_PATHS_PATH_PIECES_H
#define ZANQOB_PATHS_PATH_PIECES_H

#include <cstddef>
#include <string>
#include <vector>

#include "paths/path_char_traits.h"

struct fsPathPiece {
  // Marks a C text that is NUL-terminated and not yet measured.
  static constexpr std::size_t unmeasured = static_cast<std::size_t>(-1);

  const char* text;
  std::size_t length;
};

class fsPathPieces {
 public:
  explicit fsPathPieces(const char* text) { (*this)(text); }
  explicit fsPathPieces(const std::string& text) { (*this)(text); }
  explicit fsPathPieces(const fsPathChars& text) { (*this)(text); }
  fsPathPieces(const char* text, std::size_t length) { (*this)(text, length); }

  fsPathPieces& operator()(const char* text) { return add(text, fsPathPiece::unmeasured); }
  fsPathPieces& operator()(const char* text, std::size_t length) { return add(text, length); }
  fsPathPieces& operator()(const std::string& text) { return add(text.data(), text.size()); }
  fsPathPieces& operator()(const fsPathChars& text) { return add(text.data(), text.size()); }
  // Cuts the piece added last to its first n characters.
  fsPathPieces& cut(std::size_t n) {
    pieces_.back().length = n;
    return *this;
  }

  // Measures every unmeasured piece once and keeps its length.
  const std::vector<fsPathPiece>& measured() const;
  std::size_t size() const { return pieces_.size(); }

 private:
  fsPathPieces& add(const char* text, std::size_t length) {
    pieces_.push_back({text, length});
    return *this;
  }

  mutable std::vector<fsPathPiece> pieces_;
};

// Joins the pieces onto `path` by the joining rule of path strings; the
// caller normalises afterwards.
void fsJoinPathPieces(fsPathChars& path, const fsPathPieces& pieces);

#endif
