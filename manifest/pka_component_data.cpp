#include "zanqob/pka_component_data.h"

#include <memory>
#include <string>

#include "archive/data_block.h"
#include "core/boundary.h"
#include "kit/allocator.h"
#include "manifest/manifest_loader.h"
#include "pkart/read_one_file.h"
#include "zanqob/file_utilities.h"

namespace {

constexpr const char kManifestMember[] = ".meta/manifest.xml";
constexpr std::size_t kDirectoryBufferSize = 2049;

struct MemberRelease {
  void operator()(char* text) const { ReleaseOneFileFromPka(text); }
};
using MemberText = std::unique_ptr<char, MemberRelease>;

zan_component_data* loadPka(const char* archivePath) {
  if (!archivePath) return nullptr;
  char directory[kDirectoryBufferSize];
  separatePathName(archivePath, directory, sizeof directory);

  const std::string uuid = zanPkaDataBlockUuid(zanReadPkaDataBlock(archivePath));
  if (uuid.empty()) return nullptr;

  char* text = nullptr;
  const int found = ReadOneFileFromPka(archivePath, kManifestMember, &text);
  const MemberText manifest(text);
  if (!found || !manifest) return nullptr;

  zan_component_data* record = zan::loadManifestToComponentData(uuid, manifest.get());
  // A failed copy leaves the word NULL, as for the record's other texts.
  if (record) record->component_dir = ktStrdup(directory);
  return record;
}

}  // namespace

ZANQOB_C_API zan_component_data* zanLoadPkaToComponentData(const char* archive_path) noexcept {
  return zan::guarded<zan_component_data*>(nullptr, [&] { return loadPka(archive_path); });
}
