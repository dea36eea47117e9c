#include "manifest/leaf_readers.h"

#include "manifest/element_reading.h"
#include "xmlbind/read_from_dom.h"

using xmlbind::readFromDOM;

namespace zan {

namespace {

const DOMNode* readReference(ManifestRef& item, const DOMNode* node, const char* name) {
  const DOMElement* element = expectElement(node, name);
  readAttribute(element, "ref", item.ref);
  expectNoLeftover(readFromDOM(item.content, element->getFirstChild()));
  return element->getNextSibling();
}

const DOMNode* readTextLeaf(std::string& text, const DOMNode* node, const char* name) {
  const DOMElement* element = expectElement(node, name);
  expectNoLeftover(readFromDOM(text, element->getFirstChild()));
  return element->getNextSibling();
}

template <class Group>
void readAttributes(Group& group, const DOMElement* element) {
  forEachAttribute(group, [element](const char* name, std::string& value) {
    readAttribute(element, name, value);
  });
}

template <class Located, class AttributeReader>
const DOMNode* readLocated(Located& object, const DOMNode* node, const char* name,
                           AttributeReader readAttributes) {
  const DOMElement* element = expectElement(node, name);
  readAttributes(object, element);
  expectNoLeftover(readFromDOM(object.content, element->getFirstChild()));
  return element->getNextSibling();
}

}  // namespace

const DOMNode* readPathItem(ManifestRef& item, const DOMNode* node) {
  return readReference(item, node, "path-item");
}

const DOMNode* readPrefdir(ManifestRef& item, const DOMNode* node) {
  return readReference(item, node, "prefdir");
}

const DOMNode* readMainFunction(ManifestRef& item, const DOMNode* node) {
  return readReference(item, node, "main-function");
}

const DOMNode* readPublicFunctionRef(ManifestRef& item, const DOMNode* node) {
  return readReference(item, node, "function");
}

const DOMNode* readParam(ManifestParam& param, const DOMNode* node) {
  const DOMElement* element = expectElement(node, "param");
  readAttribute(element, "name", param.name);
  expectNoLeftover(readFromDOM(param.content, element->getFirstChild()));
  return element->getNextSibling();
}

const DOMNode* readFile(ManifestFile& file, const DOMNode* node) {
  return readLocated(file, node, "file", readFileAttributes);
}

const DOMNode* readDirectory(ManifestDirectory& directory, const DOMNode* node) {
  return readLocated(directory, node, "directory", readDirectoryAttributes);
}

const DOMNode* readName(std::string& text, const DOMNode* node) {
  return readTextLeaf(text, node, "name");
}

const DOMNode* readOption(std::string& text, const DOMNode* node) {
  return readTextLeaf(text, node, "option");
}

const DOMNode* readSessionKey(std::string& text, const DOMNode* node) {
  return readTextLeaf(text, node, "session-key");
}

const DOMNode* readPublicKey(std::string& text, const DOMNode* node) {
  return readTextLeaf(text, node, "public-key");
}

void readRootAttributes(RootAttributes& group, const DOMElement* element) {
  readAttributes(group, element);
}

void readConfigurationAttributes(ConfigurationAttributes& group, const DOMElement* element) {
  readAttributes(group, element);
}

void readFileAttributes(ManifestFile& group, const DOMElement* element) {
  readAttributes(group, element);
}

void readDirectoryAttributes(ManifestDirectory& group, const DOMElement* element) {
  readAttributes(group, element);
}

}  // namespace zan
