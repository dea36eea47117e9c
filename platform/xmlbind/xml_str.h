// A text held both as UTF-8 and as the parser's UTF-16.  Built from either
// form; the conversion is always UTF-8, never the locale's code page.
#ifndef XMLBIND_XML_STR_H
#define XMLBIND_XML_STR_H

#include <string>

#include <xercesc/util/XercesDefs.hpp>

#include "xmlbind/export.h"

namespace xmlbind {

class XMLBIND_API XMLStr {
 public:
  // A null pointer is the empty text.  Both throw the parser's transcoding
  // exception for a text that is not valid in its encoding.
  explicit XMLStr(const char* narrow);
  explicit XMLStr(const std::string& narrow);
  explicit XMLStr(const XMLCh* wide);

  operator const char*() const noexcept { return narrow_.c_str(); }
  operator const XMLCh*() const noexcept { return wide_.c_str(); }
  const std::string& narrow() const noexcept { return narrow_; }
  const std::u16string& wide() const noexcept { return wide_; }

  // True when the texts differ in any character.
  friend bool operator!=(const XMLStr& a, const XMLStr& b) noexcept {
    return a.wide_ != b.wide_;
  }
  friend bool operator==(const XMLStr& a, const XMLStr& b) noexcept {
    return a.wide_ == b.wide_;
  }

 private:
  std::string narrow_;
  std::u16string wide_;
};

}  // namespace xmlbind

#endif
