// Readers of the manifest's leaf elements and of the attribute groups.  Each
// element reader takes the object to fill and the node at which the element
// is expected, and returns the node from which the caller goes on.
#ifndef ZANQOB_MANIFEST_LEAF_READERS_H
#define ZANQOB_MANIFEST_LEAF_READERS_H

#include <string>

#include <xercesc/dom/DOMElement.hpp>
#include <xercesc/dom/DOMNode.hpp>

#include "manifest/manifest_leaves.h"

namespace zan {

using xercesc::DOMElement;
using xercesc::DOMNode;

const DOMNode* readPathItem(ManifestRef& item, const DOMNode* node);
const DOMNode* readPrefdir(ManifestRef& item, const DOMNode* node);
const DOMNode* readMainFunction(ManifestRef& item, const DOMNode* node);
const DOMNode* readPublicFunctionRef(ManifestRef& item, const DOMNode* node);
const DOMNode* readParam(ManifestParam& param, const DOMNode* node);
const DOMNode* readFile(ManifestFile& file, const DOMNode* node);
const DOMNode* readDirectory(ManifestDirectory& directory, const DOMNode* node);

// Text leaves: the element's character content, blanks and all.
const DOMNode* readName(std::string& text, const DOMNode* node);
const DOMNode* readOption(std::string& text, const DOMNode* node);
const DOMNode* readSessionKey(std::string& text, const DOMNode* node);
const DOMNode* readPublicKey(std::string& text, const DOMNode* node);

// Attribute groups: a missing attribute is the empty text, never an error.
void readRootAttributes(RootAttributes& group, const DOMElement* element);
void readConfigurationAttributes(ConfigurationAttributes& group, const DOMElement* element);
void readFileAttributes(ManifestFile& group, const DOMElement* element);
void readDirectoryAttributes(ManifestDirectory& group, const DOMElement* element);

}  // namespace zan

#endif
