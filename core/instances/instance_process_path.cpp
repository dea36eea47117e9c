#include "core/instances/instance_process_path.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "win/posix_path.h"

namespace {

constexpr char kListSeparator = ':';

bool isBlank(char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }

std::string trimmed(const std::string& item) {
  std::size_t first = 0;
  std::size_t last = item.size();
  while (first < last && isBlank(item[first])) ++first;
  while (last > first && isBlank(item[last - 1])) --last;
  return item.substr(first, last - first);
}

// An item of PATH as it stands, and the form it is compared in.
struct PathItem {
  std::string written;
  std::string compared;
};

// PATH's items; blank ones are dropped.  Items are written back unchanged.
std::vector<PathItem> currentPath() {
  std::vector<PathItem> items;
  const char* value = std::getenv("PATH");
  const std::string text = value ? value : "";
  std::size_t start = 0;
  while (start <= text.size()) {
    std::size_t end = text.find(kListSeparator, start);
    if (end == std::string::npos) end = text.size();
    std::string item = text.substr(start, end - start);
    std::string compared = trimmed(item);
    if (!compared.empty()) items.push_back({std::move(item), std::move(compared)});
    start = end + 1;
  }
  return items;
}

bool samePath(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    const unsigned char x = static_cast<unsigned char>(a[i]);
    const unsigned char y = static_cast<unsigned char>(b[i]);
    if (x == y) continue;
    const bool bothSeparators = (x == '/' || x == '\\') && (y == '/' || y == '\\');
    if (!bothSeparators && std::tolower(x) != std::tolower(y)) return false;
  }
  return true;
}

std::string joined(const std::vector<PathItem>& items) {
  std::string text;
  for (const PathItem& item : items) {
    if (!text.empty()) text += kListSeparator;
    text += item.written;
  }
  return text;
}

}  // namespace

bool zanAppendToProcessPath(const fsPathString& componentDir, const char* const* entries,
                            std::size_t count) {
  if (!entries) return count == 0;
  if (count == 0) return true;
  std::vector<PathItem> items = currentPath();
  for (std::size_t i = 0; i < count; ++i) {
    fsPathString candidate(componentDir);
    if (entries[i] && *entries[i]) candidate.append(entries[i]);
    const std::string text = candidate.str();
    if (text.find(kListSeparator) != std::string::npos) return false;
    const bool present = std::any_of(items.begin(), items.end(), [&](const PathItem& item) {
      return samePath(item.compared, text);
    });
    if (!present) items.push_back({winToPosixPath(text), text});
  }
  return ::setenv("PATH", joined(items).c_str(), 1) == 0;
}
