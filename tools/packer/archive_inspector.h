// Shows what an archive's data block says.
#ifndef PACKER_ARCHIVE_INSPECTOR_H
#define PACKER_ARCHIVE_INSPECTOR_H

#include <iosfwd>
#include <string>

namespace zanpack {

// Writes the block's fields, one per line, texts up to their first NUL.
// Throws zanpack::Error when the archive has no readable data block.
void inspectArchive(const std::string& archive, std::ostream& out);

}  // namespace zanpack

#endif
