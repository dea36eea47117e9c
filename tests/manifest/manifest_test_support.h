// Helpers shared by the manifest tests: fixtures and owned records.
#ifndef TESTS_MANIFEST_MANIFEST_TEST_SUPPORT_H
#define TESTS_MANIFEST_MANIFEST_TEST_SUPPORT_H

#include <memory>
#include <string>
#include <vector>

#include "zanqob/component_data.h"

namespace manifest_test {

// The text of tests/manifest/fixtures/<name>.
std::string fixture(const std::string& name);
std::string fixturePath(const std::string& name);

// `text` with its only occurrence of `from` replaced; throws when `from`
// does not occur exactly once, so a stale case cannot pass unnoticed.
std::string replaced(const std::string& text, const std::string& from, const std::string& to);

struct RecordDeleter {
  void operator()(zan_component_data* record) const { zanDestroyComponentData(record); }
};
using Record = std::unique_ptr<zan_component_data, RecordDeleter>;

Record loadText(const std::string& text, const std::string& uuid = "uuid-1");

// The texts of one (array, count) pair of a record.
std::vector<std::string> texts(char** data, std::size_t count);

// Expects the words that fixtures/full.xml gives every record made from it:
// all but the UUID, the component folder and the output count.
void expectFullManifestWords(const zan_component_data& record);

}  // namespace manifest_test

#endif
