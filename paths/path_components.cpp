#include "paths/path_components.h"

#include <cstring>

namespace {

bool isSep(char c) { return fsPathCharTraits::isSeparator(c); }

using Offset = std::ptrdiff_t;

Offset rootOf(const char* base) { return static_cast<Offset>(fsPathRootLength(base)); }

bool atNul(const char* base, Offset p) { return base[p] == '\0'; }

// Last character of the component that holds p.
Offset componentEnd(const char* base, Offset p) {
  if (p < 0 || atNul(base, p)) return p;
  const Offset root = rootOf(base);
  if (p < root) return root - 1;
  while (base[p + 1] && !isSep(base[p + 1])) ++p;
  return p;
}

// First character of the component that holds p.
Offset componentStart(const char* base, Offset p) {
  if (p < 0 || atNul(base, p)) return p;
  const Offset root = rootOf(base);
  if (p < root) return 0;
  while (p - 1 >= root && !isSep(base[p - 1])) --p;
  return p;
}

std::size_t lengthAt(const char* base, Offset p) {
  if (p < 0 || atNul(base, p)) return 0;
  return static_cast<std::size_t>(componentEnd(base, p) - p + 1);
}

Offset forwardStep(const char* base, Offset p) {
  if (atNul(base, p)) return p;
  Offset q = componentEnd(base, p) + 1;
  while (base[q] && isSep(base[q])) ++q;
  return q;
}

// The component before p; -1 when p is at or before the first character.
Offset backwardStep(const char* base, Offset p) {
  if (p <= 0) return -1;
  const Offset root = rootOf(base);
  Offset q = p - 1;
  while (q >= root && isSep(base[q])) --q;
  return q < 0 ? -1 : componentStart(base, q);
}

Offset lastOffset(const char* base) {
  return backwardStep(base, static_cast<Offset>(std::strlen(base)));
}

}  // namespace

std::size_t fsPathRootLength(const char* text) {
  if (fsPathCharTraits::isLetter(text[0]) && text[1] == ':') return isSep(text[2]) ? 3 : 2;
  if (!isSep(text[0])) return 0;
  if (!isSep(text[1])) return 1;
  std::size_t i = 2;
  while (text[i] && !isSep(text[i])) ++i;
  return i;
}

fsPathComponentIterator::fsPathComponentIterator(const char* base, Offset offset)
    : base_(base), offset_(offset), length_(lengthAt(base, offset)) {}

fsPathComponentIterator fsPathComponentIterator::first(const char* base) {
  return fsPathComponentIterator(base, 0);
}

fsPathComponentIterator fsPathComponentIterator::end(const char* base) {
  return fsPathComponentIterator(base, static_cast<Offset>(std::strlen(base)));
}

fsPathComponentIterator fsPathComponentIterator::at(const char* base, std::ptrdiff_t n) {
  return n >= 0 ? first(base).advance(n) : end(base).advance(n);
}

fsPathComponentIterator& fsPathComponentIterator::operator++() {
  offset_ = forwardStep(base_, offset_);
  length_ = lengthAt(base_, offset_);
  return *this;
}

fsPathComponentIterator& fsPathComponentIterator::advance(std::ptrdiff_t n) {
  for (; n > 0 && !atEnd(); --n) offset_ = forwardStep(base_, offset_);
  for (; n < 0 && offset_ > 0; ++n) {
    const Offset back = backwardStep(base_, offset_);
    offset_ = back < 0 ? 0 : back;
  }
  length_ = lengthAt(base_, offset_);
  return *this;
}

fsPathChars fsPathComponentIterator::operator*() const {
  return fsPathChars(position(), length_);
}

fsPathComponentReverseIterator::fsPathComponentReverseIterator(const char* base, Offset offset)
    : base_(base), offset_(offset), length_(lengthAt(base, offset)) {}

fsPathComponentReverseIterator fsPathComponentReverseIterator::last(const char* base) {
  return fsPathComponentReverseIterator(base, lastOffset(base));
}

fsPathComponentReverseIterator fsPathComponentReverseIterator::rend(const char* base) {
  return fsPathComponentReverseIterator(base, -1);
}

fsPathComponentReverseIterator fsPathComponentReverseIterator::at(const char* base,
                                                                  std::ptrdiff_t n) {
  return n >= 0 ? last(base).advance(n) : rend(base).advance(n);
}

fsPathComponentReverseIterator& fsPathComponentReverseIterator::operator++() {
  offset_ = backwardStep(base_, offset_);
  length_ = lengthAt(base_, offset_);
  return *this;
}

fsPathComponentReverseIterator& fsPathComponentReverseIterator::advance(std::ptrdiff_t n) {
  for (; n > 0 && offset_ >= 0; --n) offset_ = backwardStep(base_, offset_);
  for (; n < 0; ++n) {
    const Offset next = offset_ < 0 ? 0 : forwardStep(base_, offset_);
    if (atNul(base_, next)) break;  // already at the last component
    offset_ = next;
  }
  length_ = lengthAt(base_, offset_);
  return *this;
}

fsPathChars fsPathComponentReverseIterator::operator*() const {
  return offset_ < 0 ? fsPathChars() : fsPathChars(base_ + offset_, length_);
}

std::ptrdiff_t fsPathComponentDistance(const fsPathComponentReverseIterator& from,
                                       const fsPathComponentReverseIterator& to) {
  if (to.offset() > from.offset()) return -fsPathComponentDistance(to, from);
  std::ptrdiff_t steps = 0;
  for (auto it = from; it != to && !it.atEnd(); ++it) ++steps;
  return steps;
}

std::pair<const char*, std::size_t> fsPathComponentSpan(const fsPathComponentIterator& it,
                                                        bool withLeadingSeparators,
                                                        bool withTrailingSeparators) {
  const char* base = it.base();
  const char* first = it.position();
  const char* last = first + it.length();
  if (withLeadingSeparators) {
    const char* rootEnd = base + fsPathRootLength(base);
    while (first > rootEnd && isSep(first[-1])) --first;
  }
  if (withTrailingSeparators) {
    while (*last && isSep(*last)) ++last;
  }
  return {first, static_cast<std::size_t>(last - first)};
}

std::size_t fsPathComponentCount(const char* base) {
  std::size_t n = 0;
  for (auto it = fsPathComponentIterator::first(base); !it.atEnd(); ++it) ++n;
  return n;
}
