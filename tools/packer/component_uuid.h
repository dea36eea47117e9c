// Component UUIDs: a name, '_' and 32 hexadecimal digits.  The UUID names
// the component's folder in every extraction, so the whole text must be one
// plain path component.
#ifndef PACKER_COMPONENT_UUID_H
#define PACKER_COMPONENT_UUID_H

#include <string>

namespace zanpack {

// Longest UUID that the archive's data block can carry with its NUL.
constexpr std::size_t kLongestUuid = 127;

// Empty when `name` can be the name part of a UUID, else the reason.
std::string nameProblem(const std::string& name);
// Empty when `uuid` has the component form, else the reason.
std::string uuidProblem(const std::string& uuid);
// The name part of a UUID of the component form.
std::string uuidName(const std::string& uuid);
// `name`, '_' and 32 random lower-case hexadecimal digits.
std::string freshUuid(const std::string& name);

}  // namespace zanpack

#endif
