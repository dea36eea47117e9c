// Construction of component records, shared by the exported constructor and
// the manifest conversion.
#ifndef ZANQOB_MANIFEST_COMPONENT_DATA_H
#define ZANQOB_MANIFEST_COMPONENT_DATA_H

#include <cstddef>
#include <cstdint>

#include "zanqob/component_data.h"

// Texts and their count, as a record keeps them.
struct zanRecordTexts {
  const char* const* data = nullptr;
  std::size_t count = 0;
};

// The words of a new record, named as the record names them.
struct zanRecordWords {
  const char* public_key = nullptr;
  const char* component_name = nullptr;
  const char* extract_subdir = nullptr;
  const char* session_key = nullptr;
  zanRecordTexts search_path;
  zanRecordTexts class_path;
  zanRecordTexts lib_path;
  zanRecordTexts app_options;
  zanRecordTexts runtime_options;
  const char* component_uuid = nullptr;
  const char* component_dir = nullptr;
  zanRecordTexts warning_state;
  std::intptr_t main_output_count = 0;
};

// Deep-copies every word into a new record from the utility library's
// allocator.  NULL when the record block cannot be allocated, or when one
// of the text arrays cannot be copied whole; nothing is left allocated then.
// A text whose copy fails leaves its word NULL.
zan_component_data* buildComponentData(const zanRecordWords& words) noexcept;

#endif
