#include "manifest/manifest_conversion.h"

#include <vector>

#include "manifest/component_data.h"
#include "manifest/manifest_lookups.h"

namespace zan {

namespace {

// Pointers to the texts of a list, for the record builder; empty for an
// empty list, which the builder turns into a NULL array.
class TextPointers {
 public:
  explicit TextPointers(const std::vector<std::string>& texts) {
    pointers_.reserve(texts.size());
    for (const std::string& text : texts) pointers_.push_back(text.c_str());
  }
  zanRecordTexts texts() const {
    return {pointers_.empty() ? nullptr : pointers_.data(), pointers_.size()};
  }

 private:
  std::vector<const char*> pointers_;
};

}  // namespace

std::ptrdiff_t mainOutputCount(const ManifestFunction& function) {
  const auto& outputs = function.outputs;
  if (outputs.size() == 1 && outputs.front().name == "varargout") return 0;
  return static_cast<std::ptrdiff_t>(outputs.size());
}

zan_component_data* manifestToComponentData(const std::string& uuid, const Manifest& manifest) {
  const ManifestConfiguration& configuration =
      findConfiguration(manifest, manifest.attributes.defaultConfig);
  // Without a main function there is no component name to give the record.
  if (configuration.mainFunctions.empty()) throw ElementNotFoundError();
  const ManifestFunction* mainFunction =
      findFunction(manifest, configuration.mainFunctions.front().ref);
  if (!mainFunction) throw ElementNotFoundError();

  const std::vector<std::string> searchPath = resolvePathList(configuration.zelcorPath, manifest);
  const std::vector<std::string> classPath =
      resolvePathList(configuration.javaClassPath, manifest);
  const std::vector<std::string> libraryPath =
      resolvePathList(configuration.libraryPath, manifest);
  findDirectory(manifest, configuration.prefdir);  // must resolve; gives no word

  const TextPointers search(searchPath), classes(classPath), libraries(libraryPath);
  const TextPointers application(configuration.applicationOptions);
  const TextPointers runtime(configuration.runtimeOptions);
  const TextPointers warnings(configuration.warningState);
  zanRecordWords words;
  words.public_key = configuration.publicKey.c_str();
  words.component_name = mainFunction->name.c_str();
  words.session_key = configuration.sessionKey.c_str();
  words.search_path = search.texts();
  words.class_path = classes.texts();
  words.lib_path = libraries.texts();
  words.app_options = application.texts();
  words.runtime_options = runtime.texts();
  words.component_uuid = uuid.c_str();
  words.warning_state = warnings.texts();
  words.main_output_count = mainOutputCount(*mainFunction);
  return buildComponentData(words);
}

}  // namespace zan
