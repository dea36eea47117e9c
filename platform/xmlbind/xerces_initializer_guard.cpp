#include "xmlbind/xerces_initializer_guard.h"

#include <mutex>
#include <new>
#include <stdexcept>

#include <xercesc/util/PlatformUtils.hpp>

namespace xmlbind {

namespace {

std::once_flag initialised;

// The parser's own exception must not escape: it refers to state of the very
// library that failed to come up.
void initialiseParserLibrary() {
  try {
    xercesc::XMLPlatformUtils::Initialize();
  } catch (const std::bad_alloc&) {
    throw;
  } catch (...) {
    throw std::runtime_error("the XML parser library cannot be initialised");
  }
}

}  // namespace

XercesInitializerGuard::XercesInitializerGuard() {
  std::call_once(initialised, initialiseParserLibrary);
}

}  // namespace xmlbind
