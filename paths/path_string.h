// The path string: the character string of fsPathCharTraits plus shared
// references to its normaliser, which rewrites the text into a fixed form
// after every edit listed here.  Edits through other operations of the
// character string (a single character appended, say) change the text
// without running the normaliser; the traits still store '/' as '\\'.
//
// Edit protocol: the active normaliser is detached for the edit (so nothing
// the normaliser does to the text recurses), the edit is made, the
// normaliser runs, and it is attached again on every path out, throwing
// ones included.
#ifndef ZANQOB_PATHS_PATH_STRING_H
#define ZANQOB_PATHS_PATH_STRING_H

#include <iterator>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>

#include "paths/path_char_traits.h"
#include "paths/path_components.h"
#include "paths/path_pieces.h"
#include "paths/string_normalizer.h"

template <class S>
class fsPathString_ : public S {
 public:
  using string_type = S;
  using Normalizer = fsStringNormalizer<fsPathString_>;
  using NormalizerPtr = std::shared_ptr<Normalizer>;
  using typename S::const_iterator;
  using typename S::iterator;
  using typename S::size_type;
  using S::npos;

  // Construction runs the active normaliser over the given text (none for
  // the empty default); a null normaliser means the default one.
  fsPathString_();
  fsPathString_(const std::string& text);  // NOLINT: paths are made from texts freely
  fsPathString_(const char* text);         // NOLINT
  fsPathString_(const char* text, std::size_t length);
  fsPathString_(NormalizerPtr normalizer, const std::string& text);
  explicit fsPathString_(const fsPathPieces& pieces);
  fsPathString_(NormalizerPtr normalizer, const fsPathPieces& pieces);
  // The characters of the range, slashes turned, and nothing normalised
  // until the next edit.
  template <class It, class = std::enable_if_t<!std::is_integral<It>::value>>
  fsPathString_(It first, It last) {
    normalizer_ = defaultNormalizer();
    S::assign(first, last);
  }
  // Copies keep the text exactly and share both normalisers.
  fsPathString_(const fsPathString_&) = default;
  fsPathString_& operator=(const fsPathString_&) = default;
  ~fsPathString_() = default;

  fsPathString_& assign(const char* text, std::size_t length);
  fsPathString_& assign(const char* text);
  fsPathString_& assign(const std::string& text);
  fsPathString_& operator=(const char* text) { return assign(text); }
  fsPathString_& operator=(const std::string& text) { return assign(text); }
  fsPathString_& operator=(const fsPathPieces& pieces);

  // Joining with one separator between pieces (path_pieces.h), normalised.
  using S::append;
  fsPathString_& append(const fsPathPieces& pieces);
  fsPathString_& append(const char* text, std::size_t length);
  fsPathString_& append(const char* text);
  fsPathString_& append(const std::string& text);
  fsPathString_& append(const S& text);
  // Appends with no separator (an extension, say), normalised.
  fsPathString_& concat(const char* text, std::size_t length);

  using S::erase;
  fsPathString_& erase(size_type position = 0, size_type count = npos);
  // Returns the iterator at first's offset in the normalised text, or the
  // end when the text has become shorter than that.
  iterator erase(const_iterator first, const_iterator last);
  // An insertion is the replacement of an empty range.
  template <class It>
  fsPathString_& replace(const_iterator first, const_iterator last, It sourceFirst, It sourceLast) {
    const size_type from = static_cast<size_type>(first - S::cbegin());
    const size_type count = static_cast<size_type>(last - first);
    return edit([&] { S::replace(S::begin() + from, S::begin() + from + count, sourceFirst, sourceLast); });
  }

  // The default normaliser, made on the first call and kept by this object
  // and its copies.
  NormalizerPtr defaultNormalizer();
  NormalizerPtr normalizer() const { return normalizer_; }
  // Takes effect with the next edit; the text is not rewritten.
  void setNormalizer(NormalizerPtr normalizer);

  fsPathComponentIterator firstComponent() const { return fsPathComponentIterator::first(S::c_str()); }
  fsPathComponentIterator endComponent() const { return fsPathComponentIterator::end(S::c_str()); }
  fsPathComponentReverseIterator lastComponent() const {
    return fsPathComponentReverseIterator::last(S::c_str());
  }
  fsPathComponentReverseIterator reverseEndComponent() const {
    return fsPathComponentReverseIterator::rend(S::c_str());
  }
  // Erases the component and the separators after it, normalises, and
  // returns the component that preceded it (the reverse end when it was the
  // first).  Without keepTrailingSeparator a separator left at the end goes
  // too, unless the rest is a root directory.
  fsPathComponentReverseIterator eraseComponent(fsPathComponentReverseIterator it,
                                                bool keepTrailingSeparator);
  // Replaces the components [first, last) by the text, without doubling a
  // separator at either seam, normalises, and returns the iterator at
  // first's component index.
  fsPathComponentIterator replaceComponents(fsPathComponentIterator first,
                                            fsPathComponentIterator last, const char* text,
                                            std::size_t length);
  fsPathComponentIterator replaceComponents(fsPathComponentIterator first,
                                            fsPathComponentIterator last, const char* text);
  fsPathComponentIterator replaceComponents(fsPathComponentIterator it, const char* text);

  // The text as a plain string, which compares byte for byte.
  std::string str() const { return std::string(S::data(), S::size()); }

 protected:
  template <class Edit>
  fsPathString_& edit(Edit&& change);

 private:
  NormalizerPtr normalizer_;
  NormalizerPtr default_;
};

using fsPathString = fsPathString_<fsPathChars>;

// A well-formed path joined from the left side's text and the right text;
// with an empty right text, the left side's text with one trailing
// separator (none added to an empty text or one that already ends in one).
fsPathString operator/(const fsPathString& path, const char* text);
fsPathString operator/(const fsPathString& path, const std::string& text);

template <class S>
template <class Edit>
fsPathString_<S>& fsPathString_<S>::edit(Edit&& change) {
  struct Reattach {
    fsPathString_& path;
    NormalizerPtr taken;
    ~Reattach() { path.normalizer_ = std::move(taken); }
  } reattach{*this, std::move(normalizer_)};
  normalizer_.reset();
  change();
  if (reattach.taken) reattach.taken->normalize(*this);
  return *this;
}

extern template class fsPathString_<fsPathChars>;

#endif
