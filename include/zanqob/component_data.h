/* The component record: a flat description of one compiled component.
 *
 *  1. The layout is 19 pointer-size words in the order below; hosts compile
 *     against it, so it never changes.
 *  2. Every `_data` word is an array of exactly as many texts as the count
 *     word after it says, or NULL.
 *  3. A record and everything it points to belongs to the record and is
 *     freed only by zanDestroyComponentData.
 */
#ifndef ZANQOB_COMPONENT_DATA_H
#define ZANQOB_COMPONENT_DATA_H

#include <stddef.h>
#include <stdint.h>

#include "zanqob/export.h"

typedef struct zan_component_data {
  char* public_key;
  char* component_name;
  char* extract_subdir; /* may be NULL */
  char* session_key;
  char** search_path_data;
  size_t search_path_count;
  char** class_path_data;
  size_t class_path_count;
  char** lib_path_data;
  size_t lib_path_count;
  char** app_options_data;
  size_t app_options_count;
  char** runtime_options_data;
  size_t runtime_options_count;
  char* component_uuid;
  char** warning_state_data;
  size_t warning_state_count;
  char* component_dir; /* may be NULL */
  intptr_t main_output_count;
} zan_component_data;

/* Makes a record holding copies of every argument; main_output_count is 0.
 * Note that component_dir comes before the warning states here, unlike in
 * the record.  Returns NULL when the record cannot be allocated. */
ZANQOB_C_API zan_component_data* zanCreateComponentData(
    const char* public_key, const char* component_name, const char* extract_subdir,
    const char* session_key,
    const char* const* search_path_data, size_t search_path_count,
    const char* const* class_path_data, size_t class_path_count,
    const char* const* lib_path_data, size_t lib_path_count,
    const char* const* app_options_data, size_t app_options_count,
    const char* const* runtime_options_data, size_t runtime_options_count,
    const char* component_uuid, const char* component_dir,
    const char* const* warning_state_data, size_t warning_state_count) ZANQOB_NOEXCEPT;

/* Frees a record and all it owns; NULL is ignored. */
ZANQOB_C_API void zanDestroyComponentData(zan_component_data* data) ZANQOB_NOEXCEPT;

#endif
