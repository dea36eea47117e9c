// Construction of component records, shared by the exported constructor and
// the manifest conversion.
#ifndef ZANQOB_MANIFEST_COMPONENT_DATA_H
#define ZANQOB_MANIFEST_COMPONENT_DATA_H

#include <cstddef>
#include <cstdint>

#include "zanqob/component_data.h"

// Deep-copies every argument into a new record from the utility library's
// allocator.  The argument order is that of zanCreateComponentData, then
// main_output_count.  NULL when the record block cannot be allocated, or
// when one of the text arrays cannot be copied whole; nothing is left
// allocated then.  A text whose copy fails leaves its word NULL.
zan_component_data* buildComponentData(
    const char* public_key, const char* component_name, const char* extract_subdir,
    const char* session_key,
    const char* const* search_path_data, std::size_t search_path_count,
    const char* const* class_path_data, std::size_t class_path_count,
    const char* const* lib_path_data, std::size_t lib_path_count,
    const char* const* app_options_data, std::size_t app_options_count,
    const char* const* runtime_options_data, std::size_t runtime_options_count,
    const char* component_uuid, const char* component_dir,
    const char* const* warning_state_data, std::size_t warning_state_count,
    std::intptr_t main_output_count) noexcept;

#endif
