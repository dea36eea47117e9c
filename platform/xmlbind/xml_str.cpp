#include "xmlbind/xml_str.h"

#include <xercesc/util/TransService.hpp>
#include <xercesc/util/XMLString.hpp>

#include "xmlbind/xerces_initializer_guard.h"

using xercesc::TranscodeFromStr;
using xercesc::TranscodeToStr;
using xercesc::XMLString;

namespace xmlbind {

namespace {

const char kEncoding[] = "UTF-8";

std::u16string toWide(const std::string& narrow) {
  if (narrow.empty()) return {};
  XercesInitializerGuard parserLibrary;
  TranscodeFromStr wide(reinterpret_cast<const XMLByte*>(narrow.data()),
                        narrow.size(), kEncoding);
  return std::u16string(wide.str(), wide.length());
}

std::string toNarrow(const XMLCh* wide) {
  if (!wide || !*wide) return {};
  XercesInitializerGuard parserLibrary;
  TranscodeToStr narrow(wide, XMLString::stringLen(wide), kEncoding);
  return std::string(reinterpret_cast<const char*>(narrow.str()),
                     narrow.length());
}

}  // namespace

XMLStr::XMLStr(const char* narrow)
    : XMLStr(narrow ? std::string(narrow) : std::string()) {}

XMLStr::XMLStr(const std::string& narrow)
    : narrow_(narrow), wide_(toWide(narrow)) {}

XMLStr::XMLStr(const XMLCh* wide)
    : narrow_(toNarrow(wide)), wide_(wide ? wide : u"") {}

}  // namespace xmlbind
