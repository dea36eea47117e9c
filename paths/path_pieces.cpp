#include "paths/path_pieces.h"

#include <cstring>

namespace {

bool isSep(char c) { return fsPathCharTraits::isSeparator(c); }

}  // namespace

const std::vector<fsPathPiece>& fsPathPieces::measured() const {
  for (fsPathPiece& p : pieces_) {
    if (p.length == fsPathPiece::unmeasured) p.length = std::strlen(p.text);
  }
  return pieces_;
}

void fsJoinPathPieces(fsPathChars& path, const fsPathPieces& pieces) {
  const std::vector<fsPathPiece>& list = pieces.measured();
  std::size_t room = path.size() + list.size();
  for (const fsPathPiece& p : list) room += p.length;
  // Joined apart from `path`, so that a piece may point into its own text.
  fsPathChars out;
  out.reserve(room);
  out.append(path);
  for (const fsPathPiece& piece : list) {
    const char* p = piece.text;
    std::size_t n = piece.length;
    if (!out.empty()) {
      while (n > 0 && isSep(*p)) ++p, --n;
    } else if (n >= 3 && isSep(p[0])) {
      while (n >= 3 && isSep(p[1]) && isSep(p[2])) ++p, --n;  // a network path keeps two
    } else if (n > 0 && isSep(p[0])) {
      while (n >= 2 && isSep(p[1])) ++p, --n;
    }
    if (n > 1 && isSep(p[n - 1])) {
      while (n > 1 && isSep(p[n - 2])) --n;
    }
    if (!out.empty() && out.back() != '\\') out.push_back('\\');
    out.append(p, n);
  }
  path.swap(out);
}
