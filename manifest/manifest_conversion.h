// Conversion of a read manifest into a component record.
#ifndef ZANQOB_MANIFEST_MANIFEST_CONVERSION_H
#define ZANQOB_MANIFEST_MANIFEST_CONVERSION_H

#include <cstddef>
#include <string>

#include "manifest/manifest_document.h"
#include "zanqob/component_data.h"

namespace zan {

// The output count of a main function: its outputs, except that a single
// output named exactly "varargout" counts as none.
std::ptrdiff_t mainOutputCount(const ManifestFunction& function);

// The record of the default configuration, with `uuid` as its component
// UUID.  Throws ElementNotFoundError when a reference that the record needs
// does not resolve, and when the configuration names no main function.
// Null only when the record cannot be allocated whole.
zan_component_data* manifestToComponentData(const std::string& uuid, const Manifest& manifest);

}  // namespace zan

#endif
