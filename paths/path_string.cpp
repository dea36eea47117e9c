/*
 * Keeps a path text in the form its normaliser gives it. Constructors choose the normaliser first
 * and then fill the text through assign or append, so that the first text is normalised as well.
 * Appends, erasures and replacements pass a small change to edit, which detaches the normaliser,
 * changes the base string, normalises and attaches it again. Positions are carried across an edit
 * as offsets or component counts, because iterators into the old text do not survive it.
 */
#include "paths/path_string.h"

#include <cstring>

#include "fsvc/path_tests.h"
#include "paths/well_formed_normalizer.h"

template <class S>
fsPathString_<S>::fsPathString_() {
  normalizer_ = defaultNormalizer();
}

template <class S>
fsPathString_<S>::fsPathString_(const std::string& text) {
  normalizer_ = defaultNormalizer();
  assign(text.data(), text.size());
}

template <class S>
fsPathString_<S>::fsPathString_(const char* text) {
  normalizer_ = defaultNormalizer();
  assign(text, std::strlen(text));
}

template <class S>
fsPathString_<S>::fsPathString_(const char* text, std::size_t length) {
  normalizer_ = defaultNormalizer();
  assign(text, length);
}

template <class S>
fsPathString_<S>::fsPathString_(NormalizerPtr normalizer, const std::string& text) {
  normalizer_ = normalizer ? std::move(normalizer) : defaultNormalizer();
  assign(text.data(), text.size());
}

template <class S>
fsPathString_<S>::fsPathString_(const fsPathPieces& pieces) {
  // Must come before append: edit skips normalising when it finds no normaliser attached.
  normalizer_ = defaultNormalizer();
  append(pieces);
}

template <class S>
fsPathString_<S>::fsPathString_(NormalizerPtr normalizer, const fsPathPieces& pieces) {
  normalizer_ = normalizer ? std::move(normalizer) : defaultNormalizer();
  append(pieces);
}

template <class S>
fsPathString_<S>& fsPathString_<S>::assign(const char* text, std::size_t length) {
  // Moving the pointer out leaves normalizer_ null. A normaliser that stores its result through
  // the target's assign therefore reaches the plain branch below instead of calling itself again.
  NormalizerPtr taken = std::move(normalizer_);
  // Declared after `taken`, so it is destroyed first and still finds the pointer to hand back,
  // also when the normaliser throws.
  struct Reattach {
    fsPathString_& path;
    NormalizerPtr& taken;
    ~Reattach() { path.normalizer_ = std::move(taken); }
  } reattach{*this, taken};
  if (taken) {
    taken->assign(*this, text, length);
  } else {
    S::assign(text, length);
  }
  return *this;
}

template <class S>
fsPathString_<S>& fsPathString_<S>::assign(const char* text) {
  // The text must not be null, since its length is measured here.
  return assign(text, std::strlen(text));
}

template <class S>
fsPathString_<S>& fsPathString_<S>::assign(const std::string& text) {
  return assign(text.data(), text.size());
}

template <class S>
fsPathString_<S>& fsPathString_<S>::operator=(const fsPathPieces& pieces) {
  S::clear();
  return append(pieces);
}

template <class S>
fsPathString_<S>& fsPathString_<S>::append(const fsPathPieces& pieces) {
  // The whole list is joined within one edit, so the normaliser runs once over the complete text
  // and not after each piece.
  return edit([&] { fsJoinPathPieces(*this, pieces); });
}

template <class S>
fsPathString_<S>& fsPathString_<S>::append(const char* text, std::size_t length) {
  return append(fsPathPieces(text, length));
}

template <class S>
fsPathString_<S>& fsPathString_<S>::append(const char* text) {
  return append(fsPathPieces(text));
}

template <class S>
fsPathString_<S>& fsPathString_<S>::append(const std::string& text) {
  return append(fsPathPieces(text));
}

template <class S>
fsPathString_<S>& fsPathString_<S>::append(const S& text) {
  return append(fsPathPieces(text));
}

template <class S>
fsPathString_<S>& fsPathString_<S>::concat(const char* text, std::size_t length) {
  // Calls the base append, which puts in no separator: "a\b" and ".txt" give "a\b.txt", where the
  // path append would start a new component.
  return edit([&] { S::append(text, length); });
}

template <class S>
fsPathString_<S>& fsPathString_<S>::erase(size_type position, size_type count) {
  return edit([&] { S::erase(position, count); });
}

template <class S>
typename fsPathString_<S>::iterator fsPathString_<S>::erase(const_iterator first,
                                                            const_iterator last) {
  // Both numbers are taken before the edit, which may move the characters and so invalidate first
  // and last.
  const size_type from = static_cast<size_type>(first - S::cbegin());
  const size_type count = static_cast<size_type>(last - first);
  edit([&] { S::erase(from, count); });
  // If erasing from offset 3 leaves "a\b", the size is 3 as well and the end is returned.
  return from < S::size() ? S::begin() + from : S::end();
}

template <class S>
typename fsPathString_<S>::NormalizerPtr fsPathString_<S>::defaultNormalizer() {
  if (!default_) default_ = std::make_shared<fsWellFormedPathNormalizer>();
  return default_;
}

template <class S>
void fsPathString_<S>::setNormalizer(NormalizerPtr normalizer) {
  // A call made during an edit has no lasting effect, because the detached normaliser is written
  // back over it when the edit ends.
  normalizer_ = normalizer ? std::move(normalizer) : defaultNormalizer();
}

namespace {

bool isSep(char c) { return fsPathCharTraits::isSeparator(c); }

}  // namespace

// `it` must point into the current text of this path. In "a\b\c", erasing "b" gives from 2 and to
// 4, leaving "a\c"; "a" is then one step from the last component, and that step finds it again
// after normalising.
template <class S>
fsPathComponentReverseIterator fsPathString_<S>::eraseComponent(fsPathComponentReverseIterator it,
                                                                bool keepTrailingSeparator) {
  if (it.atEnd()) return it;
  std::ptrdiff_t stepsFromLast = 0;
  bool firstErased = false;
  edit([&] {
    const size_type from = static_cast<size_type>(it.offset());
    size_type to = from + it.length();
    while (to < S::size() && isSep((*this)[to])) ++to;
    S::erase(from, to - from);
    // Applies only when the last component went: "a\b\c" without "c" is "a\b\", which becomes
    // "a\b". The size test keeps a lone "\".
    if (from == S::size() && !keepTrailingSeparator && S::size() >= 2 && S::back() == '\\' &&
        !fsIsRootDir(S::c_str())) {
      S::pop_back();
    }
    // The component now before the erased position, and how far it lies
    // from the last one; the count is what survives normalisation.
    auto preceding = fsPathComponentReverseIterator::last(S::c_str());
    while (!preceding.atEnd() && static_cast<size_type>(preceding.offset()) >= from) ++preceding;
    firstErased = preceding.atEnd();
    stepsFromLast = firstErased ? 0
                                : fsPathComponentDistance(
                                      fsPathComponentReverseIterator::last(S::c_str()), preceding);
  });
  if (firstErased) return reverseEndComponent();
  return fsPathComponentReverseIterator::last(S::c_str()).advance(stepsFromLast);
}

// Replacing "b" in "a\b\c" by "\x\y\" cuts offsets 2 to 3, trims the text to "x\y" and gives
// "a\x\y\c"; the result is component 1, "x". An empty or reversed range changes nothing and
// returns first.
template <class S>
fsPathComponentIterator fsPathString_<S>::replaceComponents(fsPathComponentIterator first,
                                                            fsPathComponentIterator last,
                                                            const char* text,
                                                            std::size_t length) {
  const char* base = S::c_str();
  if (last.position() <= first.position()) return first;
  std::ptrdiff_t index = 0;
  for (auto it = fsPathComponentIterator::first(base); it != first && !it.atEnd(); ++it) ++index;
  // The range ends with the last component inside it, so the separator after that component stays
  // in the path and is not replaced.
  const auto before = fsPathComponentIterator(last).advance(-1);
  const size_type from = static_cast<size_type>(first.position() - base);
  const size_type to = static_cast<size_type>(before.position() - base) + before.length();

  const char* p = text;
  std::size_t n = length;
  if (from > 0 && isSep(base[from - 1])) {
    while (n > 0 && isSep(*p)) ++p, --n;
  } else {
    // Two leading separators are kept only at the very start of the path, where they can open a
    // network name: "\\\srv" is cut to "\\srv". Elsewhere one is enough.
    const std::size_t keep = (from == 0 && n > 2 && isSep(*p)) ? 2 : 1;
    std::size_t run = 0;
    while (run < n && isSep(p[run])) ++run;
    if (run > keep) p += run - keep, n -= run - keep;
  }
  if (to < S::size() && isSep(base[to])) {
    while (n > 0 && isSep(p[n - 1])) --n;
  } else {
    while (n > 1 && isSep(p[n - 1]) && isSep(p[n - 2])) --n;
  }
  const fsPathChars inserted(p, n);  // copied first: the text may lie in this path
  edit([&] { S::replace(from, to - from, inserted); });
  // first and last may point into the old buffer by now, so the place is found again by its index.
  return fsPathComponentIterator::first(S::c_str()).advance(index);
}

template <class S>
fsPathComponentIterator fsPathString_<S>::replaceComponents(fsPathComponentIterator first,
                                                            fsPathComponentIterator last,
                                                            const char* text) {
  return replaceComponents(first, last, text, std::strlen(text));
}

template <class S>
fsPathComponentIterator fsPathString_<S>::replaceComponents(fsPathComponentIterator it,
                                                            const char* text) {
  auto next = it;
  return replaceComponents(it, ++next, text, std::strlen(text));
}

// The members are defined in this source file and the header declares this instantiation extern,
// so a path string over another character string would need its own line here.
template class fsPathString_<fsPathChars>;

fsPathString operator/(const fsPathString& path, const char* text) {
  if (!*text) {
    // The result is a new path with the default normaliser, whichever one the left side uses.
    fsPathString result(path.data(), path.size());
    if (!result.empty() && result.back() != '\\') result.append(fsPathPieces(""));
    return result;
  }
  return fsPathString(fsPathPieces(path.data(), path.size())(text));
}

fsPathString operator/(const fsPathString& path, const std::string& text) {
  return path / text.c_str();
}
