// Packs a component folder into an archive.
//
// The folder holds `.meta/manifest.xml`, optionally a `.zelcor` preference
// folder, and the component's own files.  The archive holds `.meta` and
// `.zelcor` at the top (an empty `.zelcor` when the folder has none) and
// every other entry below a folder named after the manifest's UUID, then the
// data block.  Only regular files and directories are packed; a link or a
// special file in the folder is an error.
#ifndef PACKER_COMPONENT_PACKER_H
#define PACKER_COMPONENT_PACKER_H

#include <cstdint>
#include <string>

namespace zanpack {

struct PackOptions {
  bool gzip = false;
  std::string startMessage;
  std::string completeMessage;
};

struct PackResult {
  std::string uuid;
  std::uint64_t bytes = 0;  // archive size, data block included
};

// Writes the archive to `out` (an open descriptor, written sequentially
// from where it stands).  Throws zanpack::Error.
PackResult packComponent(const std::string& folder, const PackOptions& options, int out);

// Packs into a new file `archive`, replaced only when packing succeeded.
PackResult packToFile(const std::string& folder, const PackOptions& options,
                      const std::string& archive);

// Appends the archive to the existing file `host`; on failure the file is
// cut back to its old length.
PackResult packAppended(const std::string& folder, const PackOptions& options,
                        const std::string& host);

// The UUID of the folder's manifest; throws zanpack::Error with the reason.
std::string folderUuid(const std::string& folder);

}  // namespace zanpack

#endif
