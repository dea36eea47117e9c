// Any text handed to the manifest loader gives a record or NULL: no crash, no
// leak, no outside access, and a record is whole in its arrays.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "manifest/manifest_loader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  zan_component_data* record = zan::loadManifestToComponentData("fuzz-uuid", text.c_str());
  if (record) {
    char** arrays[] = {record->search_path_data, record->class_path_data, record->lib_path_data,
                       record->app_options_data, record->runtime_options_data,
                       record->warning_state_data};
    std::size_t counts[] = {record->search_path_count,    record->class_path_count,
                            record->lib_path_count,       record->app_options_count,
                            record->runtime_options_count, record->warning_state_count};
    for (int i = 0; i < 6; ++i) {
      for (std::size_t j = 0; j < counts[i]; ++j) {
        if (!arrays[i] || !arrays[i][j]) std::abort();
      }
    }
    if (!record->component_uuid || std::string(record->component_uuid) != "fuzz-uuid") {
      std::abort();
    }
    zanDestroyComponentData(record);
  }
  return 0;
}
