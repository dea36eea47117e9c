#include "manifest/manifest_parser.h"

#include <sys/stat.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <string>

#include <xercesc/dom/DOMConfiguration.hpp>
#include <xercesc/dom/DOMDocument.hpp>
#include <xercesc/dom/DOMDocumentType.hpp>
#include <xercesc/dom/DOMElement.hpp>
#include <xercesc/dom/DOMEntity.hpp>
#include <xercesc/dom/DOMError.hpp>
#include <xercesc/dom/DOMErrorHandler.hpp>
#include <xercesc/dom/DOMImplementation.hpp>
#include <xercesc/dom/DOMImplementationLS.hpp>
#include <xercesc/dom/DOMImplementationRegistry.hpp>
#include <xercesc/dom/DOMLSParser.hpp>
#include <xercesc/dom/DOMLSResourceResolver.hpp>
#include <xercesc/dom/DOMNamedNodeMap.hpp>
#include <xercesc/framework/LocalFileInputSource.hpp>
#include <xercesc/framework/MemBufInputSource.hpp>
#include <xercesc/framework/Wrapper4InputSource.hpp>
#include <xercesc/framework/XMLPScanToken.hpp>
#include <xercesc/sax/SAXException.hpp>
#include <xercesc/sax2/DefaultHandler.hpp>
#include <xercesc/sax2/SAX2XMLReader.hpp>
#include <xercesc/sax2/XMLReaderFactory.hpp>
#include <xercesc/util/PlatformUtils.hpp>
#include <xercesc/util/SecurityManager.hpp>
#include <xercesc/util/XMLUni.hpp>

#include "manifest/document_readers.h"
#include "win/posix_path.h"
#include "xmlbind/malformed_document_error.h"
#include "xmlbind/xerces_initializer_guard.h"
#include "xmlbind/xml_str.h"

using namespace xercesc;
using xmlbind::XMLStr;

namespace zan {

namespace {

// Only fatal errors fail a parse: with no grammar, every validity complaint
// is an error of lower severity and is passed over.
class FatalErrorRecorder : public DOMErrorHandler {
 public:
  bool handleError(const DOMError& error) override {
    if (error.getSeverity() != DOMError::DOM_SEVERITY_FATAL_ERROR) return true;
    failed_ = true;
    return false;
  }
  bool failed() const { return failed_; }

 private:
  bool failed_ = false;
};

// Serves no outside resource at all and remembers that one was asked for.
// With default resolution switched off, the parser then fetches nothing.
class ResourceRefuser : public DOMLSResourceResolver {
 public:
  DOMLSInput* resolveResource(const XMLCh*, const XMLCh*, const XMLCh*, const XMLCh*,
                              const XMLCh*) override {
    asked_ = true;
    return nullptr;
  }
  bool asked() const { return asked_; }

 private:
  bool asked_ = false;
};

// Counts element nesting as a light first pass reports it.
class DepthCounter : public DefaultHandler {
 public:
  void startElement(const XMLCh*, const XMLCh*, const XMLCh*, const Attributes&) override {
    if (++depth_ > kManifestDepthLimit) tooDeep_ = true;
  }
  void endElement(const XMLCh*, const XMLCh*, const XMLCh*) override { --depth_; }
  bool tooDeep() const { return tooDeep_; }

 private:
  unsigned depth_ = 0;
  bool tooDeep_ = false;
};

struct ReaderDelete {
  void operator()(SAX2XMLReader* reader) const { delete reader; }
};

// A pass without namespaces, whose scope bookkeeping is what costs the
// square of the depth, that stops at the first element past the bound.  It
// fetches nothing and expands entities within the same bound as the real
// parse, so what it sees nested is what the real parse would.  A text it
// cannot read is left for the real parse to refuse.
bool nestsTooDeep(InputSource& source) {
  std::unique_ptr<SAX2XMLReader, ReaderDelete> reader(XMLReaderFactory::createXMLReader());
  reader->setFeature(XMLUni::fgSAX2CoreNameSpaces, false);
  reader->setFeature(XMLUni::fgSAX2CoreValidation, false);
  reader->setFeature(XMLUni::fgXercesLoadExternalDTD, false);
  reader->setFeature(XMLUni::fgXercesDisableDefaultEntityResolution, true);
  reader->setFeature(XMLUni::fgXercesLoadSchema, false);
  SecurityManager security;
  security.setEntityExpansionLimit(kManifestEntityExpansionLimit);
  reader->setProperty(XMLUni::fgXercesSecurityManager, &security);
  DepthCounter counter;
  reader->setContentHandler(&counter);
  reader->setErrorHandler(&counter);
  try {
    XMLPScanToken token;
    bool more = reader->parseFirst(source, token);
    while (more && !counter.tooDeep()) more = reader->parseNext(token);
    if (more) reader->parseReset(token);
  } catch (const XMLException&) {
  } catch (const SAXException&) {
  }
  return counter.tooDeep();
}

struct ParserRelease {
  void operator()(DOMLSParser* parser) const { parser->release(); }
};
using ParserHandle = std::unique_ptr<DOMLSParser, ParserRelease>;

bool hasText(const XMLCh* text) { return text && *text; }

// An external DTD subset, or an external entity declared in the document,
// whether used or not.
bool declaresOutsideResources(const DOMDocument* document) {
  const DOMDocumentType* doctype = document->getDoctype();
  if (!doctype) return false;
  if (hasText(doctype->getSystemId()) || hasText(doctype->getPublicId())) return true;
  const DOMNamedNodeMap* entities = doctype->getEntities();
  for (XMLSize_t i = 0; entities && i < entities->getLength(); ++i) {
    const auto* entity = static_cast<const DOMEntity*>(entities->item(i));
    if (hasText(entity->getSystemId()) || hasText(entity->getPublicId())) return true;
  }
  return false;
}

void setIfSupported(DOMConfiguration* config, const XMLCh* name, bool value) {
  if (config->canSetParameter(name, value)) config->setParameter(name, value);
}

DOMImplementation* lsImplementation() {
  DOMImplementation* implementation =
      DOMImplementationRegistry::getDOMImplementation(XMLStr("LS"));
  if (!implementation) throw ManifestParseError();
  return implementation;
}

ParserHandle makeParser(FatalErrorRecorder& errors, ResourceRefuser& resources,
                        SecurityManager& security) {
  auto* ls = static_cast<DOMImplementationLS*>(lsImplementation());
  ParserHandle parser(ls->createLSParser(DOMImplementationLS::MODE_SYNCHRONOUS, nullptr,
                                         XMLPlatformUtils::fgMemoryManager, nullptr));
  DOMConfiguration* config = parser->getDomConfig();
  setIfSupported(config, XMLUni::fgDOMValidate, true);
  setIfSupported(config, XMLUni::fgDOMNamespaces, true);
  setIfSupported(config, XMLUni::fgDOMDatatypeNormalization, true);

  // Entity references become their text, so the readers see plain text.
  config->setParameter(XMLUni::fgDOMEntities, false);
  config->setParameter(XMLUni::fgDOMErrorHandler, static_cast<DOMErrorHandler*>(&errors));
  config->setParameter(XMLUni::fgDOMResourceResolver,
                       static_cast<DOMLSResourceResolver*>(&resources));
  config->setParameter(XMLUni::fgXercesDisableDefaultEntityResolution, true);
  config->setParameter(XMLUni::fgXercesLoadExternalDTD, false);
  config->setParameter(XMLUni::fgXercesLoadSchema, false);
  config->setParameter(XMLUni::fgXercesDoXInclude, false);
  security.setEntityExpansionLimit(kManifestEntityExpansionLimit);
  config->setParameter(XMLUni::fgXercesSecurityManager, static_cast<void*>(&security));
  return parser;
}

// Parses `source` and reads the document into a Manifest.  The parser, and
// the document it owns, go before the function returns.
Manifest parseAndRead(std::unique_ptr<InputSource> source) {
  Wrapper4InputSource input(source.release(), /*adoptFlag=*/true);
  FatalErrorRecorder errors;
  ResourceRefuser resources;
  SecurityManager security;
  ParserHandle parser = makeParser(errors, resources, security);

  const DOMDocument* document = parser->parse(&input);
  if (!document || errors.failed() || resources.asked() || declaresOutsideResources(document)) {
    throw ManifestParseError();
  }
  Manifest manifest;
  readManifest(manifest, document->getDocumentElement());
  return manifest;
}

}  // namespace

bool manifestTextWithinBounds(const char* text) {
  const std::size_t size = strnlen(text, kManifestSizeLimit + 1);
  if (size > kManifestSizeLimit) return false;
  xmlbind::XercesInitializerGuard parserLibrary;
  MemBufInputSource source(reinterpret_cast<const XMLByte*>(text), size, "parseElement",
                           /*adoptBuffer=*/false);
  return !nestsTooDeep(source);
}

Manifest parseManifestBuffer(const char* text) {
  if (!manifestTextWithinBounds(text)) throw xmlbind::MalformedDocumentError();
  xmlbind::XercesInitializerGuard parserLibrary;
  // The source reads the caller's text in place; it stays valid throughout.
  return parseAndRead(std::make_unique<MemBufInputSource>(
      reinterpret_cast<const XMLByte*>(text), std::strlen(text), "parseElement",
      /*adoptBuffer=*/false));
}

Manifest parseManifestFile(const char* path) {
  const std::string posix = winToPosixPath(path);
  struct stat st {};
  if (::stat(posix.c_str(), &st) == 0 && S_ISREG(st.st_mode) &&
      static_cast<std::uint64_t>(st.st_size) > kManifestSizeLimit) {
    throw xmlbind::MalformedDocumentError();
  }
  xmlbind::XercesInitializerGuard parserLibrary;
  LocalFileInputSource first{XMLStr(posix)};
  if (nestsTooDeep(first)) throw xmlbind::MalformedDocumentError();
  return parseAndRead(std::make_unique<LocalFileInputSource>(XMLStr(posix)));
}

}  // namespace zan
