#include "manifest/component_data.h"

#include <cstring>

#include "core/boundary.h"
#include "kit/allocator.h"
#include "core/string_array.h"

static_assert(sizeof(zan_component_data) == 19 * sizeof(void*),
              "the record is 19 pointer-size words");
static_assert(offsetof(zan_component_data, main_output_count) == 18 * sizeof(void*),
              "main_output_count is the last word");

namespace {

// Copies one (array, count) pair.  The count word keeps the caller's count
// even when the data word stays NULL.  False when the copy failed.
bool copyPair(char** (&data), std::size_t& countWord, const zanRecordTexts& texts) noexcept {
  countWord = texts.count;
  data = copyStringArray(texts.data, texts.count);
  return data || !texts.data || texts.count == 0;
}

void freeText(char* text) noexcept {
  if (text) ktFree(text);
}

void freePair(char** data, std::size_t count) noexcept {
  if (data && count != 0) freeStringArray(data, count);
}

}  // namespace

zan_component_data* buildComponentData(const zanRecordWords& w) noexcept {
  auto* d = static_cast<zan_component_data*>(ktMalloc(sizeof(zan_component_data)));
  if (!d) return nullptr;
  std::memset(d, 0, sizeof *d);

  d->component_name = ktStrdup(w.component_name);
  d->extract_subdir = ktStrdup(w.extract_subdir);
  d->public_key = copyString(w.public_key);
  d->session_key = copyString(w.session_key);

  bool whole = copyPair(d->search_path_data, d->search_path_count, w.search_path) &&
               copyPair(d->class_path_data, d->class_path_count, w.class_path) &&
               copyPair(d->lib_path_data, d->lib_path_count, w.lib_path) &&
               copyPair(d->app_options_data, d->app_options_count, w.app_options) &&
               copyPair(d->runtime_options_data, d->runtime_options_count, w.runtime_options);
  if (whole) {
    d->component_uuid = ktStrdup(w.component_uuid);
    d->component_dir = ktStrdup(w.component_dir);
    whole = copyPair(d->warning_state_data, d->warning_state_count, w.warning_state);
  }
  if (!whole) {
    // A data word with a count but missing texts would be read past by
    // every reader, so a record that lost an array is no record.
    zanDestroyComponentData(d);
    return nullptr;
  }
  d->main_output_count = w.main_output_count;
  return d;
}

extern "C" ZANQOB_API zan_component_data* zanCreateComponentData(
    const char* public_key, const char* component_name, const char* extract_subdir,
    const char* session_key,
    const char* const* search_path_data, size_t search_path_count,
    const char* const* class_path_data, size_t class_path_count,
    const char* const* lib_path_data, size_t lib_path_count,
    const char* const* app_options_data, size_t app_options_count,
    const char* const* runtime_options_data, size_t runtime_options_count,
    const char* component_uuid, const char* component_dir,
    const char* const* warning_state_data, size_t warning_state_count) noexcept {
  return zan::guarded<zan_component_data*>(nullptr, [&] {
    zanRecordWords words;
    words.public_key = public_key;
    words.component_name = component_name;
    words.extract_subdir = extract_subdir;
    words.session_key = session_key;
    words.search_path = {search_path_data, search_path_count};
    words.class_path = {class_path_data, class_path_count};
    words.lib_path = {lib_path_data, lib_path_count};
    words.app_options = {app_options_data, app_options_count};
    words.runtime_options = {runtime_options_data, runtime_options_count};
    words.component_uuid = component_uuid;
    words.component_dir = component_dir;
    words.warning_state = {warning_state_data, warning_state_count};
    return buildComponentData(words);
  });
}

extern "C" ZANQOB_API void zanDestroyComponentData(zan_component_data* d) noexcept {
  zan::guardedVoid([d] {
    if (!d) return;
    freeText(d->public_key);
    freeText(d->component_name);
    freeText(d->session_key);
    freeText(d->extract_subdir);
    freePair(d->search_path_data, d->search_path_count);
    freePair(d->class_path_data, d->class_path_count);
    freePair(d->lib_path_data, d->lib_path_count);
    freePair(d->app_options_data, d->app_options_count);
    freePair(d->runtime_options_data, d->runtime_options_count);
    freeText(d->component_dir);
    freePair(d->warning_state_data, d->warning_state_count);
    freeText(d->component_uuid);
    ktFree(d);
  });
}
