// The components of an archive member's name, checked so that the member
// can only land below the target directory.
#ifndef PKART_MEMBER_NAME_H
#define PKART_MEMBER_NAME_H

#include <string>
#include <vector>

// Splits `name` at '/', dropping empty and "." components.  Throws
// pkartError for an empty or absolute name, a backslash or a ".." component.
// A name such as "./" gives no components: the target itself.
std::vector<std::string> pkartSplitMemberName(const char* name);

// The member's name as stored, normalised the same way but never throwing;
// the empty text when the name cannot be a member of the target.
std::string pkartNormalMemberName(const char* name);

#endif
