#include "paths/well_formed_normalizer.h"

namespace {

// Space, tab, vertical tab, backspace, line feed, carriage return, form feed.
const char kWhiteSpace[] = " \t\v\b\n\r\f";

}  // namespace

void fsWellFormedPathNormalizer::assign(fsPathString& target, const char* text,
                                        std::size_t length) {
  target.assign(text, length);
  normalize(target);
}

// Byte by byte is multibyte-aware for the library's UTF-8 texts: no byte of
// a multibyte character is an ASCII separator or blank.
void fsWellFormedPathNormalizer::normalize(fsPathString& target) {
  for (char& c : target) {
    if (c == '/') c = '\\';
  }
  if (target.size() >= 2) {
    // Every run of backslashes shrinks to one; one that starts the text
    // shrinks to two, since the search for pairs starts at the second
    // character.
    std::size_t out = 1;
    for (std::size_t in = 1; in < target.size(); ++in) {
      if (target[in] == '\\' && in + 1 < target.size() && target[in + 1] == '\\') continue;
      target[out++] = target[in];
    }
    if (out < target.size()) target.fsPathChars::erase(out);
  }
  const std::size_t first = target.find_first_not_of(kWhiteSpace);
  if (first == fsPathString::npos) {
    target.erase();
    return;
  }
  if (first > 0) target.erase(0, first);
  const std::size_t last = target.find_last_not_of(kWhiteSpace);
  if (last + 1 < target.size()) target.erase(last + 1);
}
