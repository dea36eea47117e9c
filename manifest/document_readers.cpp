#include "manifest/document_readers.h"

#include "manifest/element_reading.h"
#include "manifest/leaf_readers.h"

using xmlbind::MalformedDocumentError;

namespace zan {

namespace {

const DOMNode* readRefList(std::vector<ManifestRef>& list, const DOMNode* node,
                           const char* name,
                           const DOMNode* (*readItem)(ManifestRef&, const DOMNode*)) {
  return readListElement(list, node, name, readItem);
}

const DOMNode* readOptionList(std::vector<std::string>& list, const DOMNode* node,
                              const char* name) {
  return readListElement(list, node, name, readOption);
}

const DOMNode* readParamList(std::vector<ManifestParam>& list, const DOMNode* node,
                             const char* name) {
  return readListElement(list, node, name, readParam);
}

// Tries one alternative of a root child; its partial result is dropped when
// it does not read.
template <class Alternative, class Reader>
bool readAlternative(ManifestEntry& entry, const DOMNode* node, Reader read,
                     const DOMNode*& next) {
  Alternative alternative{};
  try {
    next = read(alternative, node);
  } catch (const MalformedDocumentError&) {
    return false;
  }
  entry = std::move(alternative);
  return true;
}

}  // namespace

const DOMNode* readManifest(Manifest& manifest, const DOMNode* node) {
  const DOMElement* element = expectElement(node, "manifest");
  RootAttributes attributes;
  readRootAttributes(attributes, element);
  expectNoLeftover(readManifestEntries(manifest.entries, element->getFirstChild()));
  manifest.attributes = std::move(attributes);
  return element->getNextSibling();
}

const DOMNode* readManifestEntries(std::vector<ManifestEntry>& entries, const DOMNode* node) {
  return readList(entries, node, readManifestEntry);
}

const DOMNode* readManifestEntry(ManifestEntry& entry, const DOMNode* node) {
  const DOMNode* next = nullptr;
  if (readAlternative<ManifestConfiguration>(entry, node, readConfiguration, next) ||
      readAlternative<ManifestFile>(entry, node, readFile, next) ||
      readAlternative<ManifestDirectory>(entry, node, readDirectory, next) ||
      readAlternative<ManifestFunction>(entry, node, readFunction, next)) {
    return next;
  }
  throw MalformedDocumentError();
}

const DOMNode* readConfiguration(ManifestConfiguration& configuration, const DOMNode* node) {
  const DOMElement* element = expectElement(node, "configuration");
  readConfigurationAttributes(configuration.attributes, element);
  expectNoLeftover(readConfigurationContent(configuration, element->getFirstChild()));
  return element->getNextSibling();
}

const DOMNode* readConfigurationContent(ManifestConfiguration& c, const DOMNode* node) {
  node = readSessionKey(c.sessionKey, node);
  node = readPublicKey(c.publicKey, node);
  node = readRefList(c.zelcorPath, node, "zelcor-path", readPathItem);
  node = readRefList(c.javaClassPath, node, "java-class-path", readPathItem);
  node = readRefList(c.libraryPath, node, "library-path", readPathItem);
  node = readOptionList(c.applicationOptions, node, "application-options");
  node = readOptionList(c.runtimeOptions, node, "runtime-options");
  node = readOptionList(c.warningState, node, "warning-state");
  node = readPrefdir(c.prefdir, node);
  // The main functions stand directly in the sequence, with no enclosing
  // element; public-functions must follow where their repetition ends.
  node = readList(c.mainFunctions, node, readMainFunction);
  return readRefList(c.publicFunctions, node, "public-functions", readPublicFunctionRef);
}

const DOMNode* readFunction(ManifestFunction& function, const DOMNode* node) {
  const DOMElement* element = expectElement(node, "function");
  readAttribute(element, "id", function.attributes.id);
  const DOMNode* content = readName(function.name, element->getFirstChild());
  content = readParamList(function.inputs, content, "inputs");
  content = readParamList(function.outputs, content, "outputs");
  expectNoLeftover(content);
  return element->getNextSibling();
}

}  // namespace zan
