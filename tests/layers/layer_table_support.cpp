#include "layers/layer_table.h"

#include <fnmatch.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <stdexcept>

namespace zantest {

namespace fs = std::filesystem;

namespace {

std::vector<std::string> wordsOf(const std::string& line) {
  std::istringstream in(line.substr(0, line.find('#')));
  std::vector<std::string> words;
  for (std::string w; in >> w;) words.push_back(w);
  return words;
}

bool isSource(const fs::path& p) {
  static const std::set<std::string> kinds = {".h", ".hpp", ".c", ".cc", ".cpp"};
  return kinds.count(p.extension().string()) != 0;
}

std::vector<std::string> includesOf(const fs::path& file) {
  static const std::regex directive(R"(^\s*#\s*include\s*[<"]([^>"]+)[>"])");
  std::ifstream in(file);
  std::vector<std::string> found;
  std::smatch m;
  for (std::string line; std::getline(in, line);) {
    if (std::regex_search(line, m, directive)) found.push_back(m[1]);
  }
  return found;
}

// The root-relative path the include names, or empty when it is not ours.
std::string resolve(const fs::path& root, const fs::path& includer, const std::string& name) {
  const fs::path candidates[] = {includer.parent_path() / name, root / name,
                                 root / "include" / name, root / "platform" / name};
  for (const fs::path& c : candidates) {
    std::error_code ec;
    if (fs::is_regular_file(c, ec)) return fs::relative(fs::weakly_canonical(c), root).string();
  }
  return {};
}

}  // namespace

LayerTable LayerTable::parse(const std::string& text) {
  LayerTable table;
  std::vector<std::vector<std::string>> usesLines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    std::vector<std::string> w = wordsOf(line);
    if (w.empty()) continue;
    if (w.size() < 2) throw std::runtime_error("incomplete line: " + line);
    if (w[0] == "layer") {
      for (const Layer& l : table.layers_) {
        if (l.name == w[1]) throw std::runtime_error("layer named twice: " + w[1]);
      }
      table.layers_.push_back({w[1], {w.begin() + 2, w.end()}, {w[1]}});
    } else if (w[0] == "uses") {
      usesLines.push_back(w);
    } else {
      throw std::runtime_error("unknown word: " + w[0]);
    }
  }
  auto find = [&table](const std::string& name) -> Layer& {
    for (Layer& l : table.layers_) {
      if (l.name == name) return l;
    }
    throw std::runtime_error("undeclared layer: " + name);
  };
  for (const auto& w : usesLines) {
    Layer& user = find(w[1]);
    for (auto it = w.begin() + 2; it != w.end(); ++it) user.uses.insert(find(*it).name);
  }
  return table;
}

const Layer* LayerTable::layerOf(const std::string& path) const {
  for (const Layer& l : layers_) {
    for (const std::string& p : l.patterns) {
      if (::fnmatch(p.c_str(), path.c_str(), FNM_PATHNAME | FNM_PERIOD) == 0) return &l;
    }
  }
  return nullptr;
}

const Layer* LayerTable::named(const std::string& name) const {
  for (const Layer& l : layers_) {
    if (l.name == name) return &l;
  }
  return nullptr;
}

std::set<std::string> LayerTable::topFolders() const {
  std::set<std::string> folders;
  for (const Layer& l : layers_) {
    for (const std::string& p : l.patterns) folders.insert(p.substr(0, p.find('/')));
  }
  return folders;
}

std::vector<std::string> checkLayers(const std::string& rootText, const LayerTable& table) {
  const fs::path root = fs::weakly_canonical(rootText);
  std::vector<std::string> faults;
  for (const std::string& top : table.topFolders()) {
    std::error_code ec;
    if (!fs::is_directory(root / top, ec)) continue;
    for (auto it = fs::recursive_directory_iterator(root / top, ec);
         !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
      if (!it->is_regular_file() || !isSource(it->path())) continue;
      const std::string file = fs::relative(it->path(), root).string();
      const Layer* own = table.layerOf(file);
      if (!own) {
        faults.push_back(file + ": belongs to no layer");
        continue;
      }
      for (const std::string& name : includesOf(it->path())) {
        const std::string target = resolve(root, it->path(), name);
        if (target.empty()) continue;
        const Layer* theirs = table.layerOf(target);
        if (theirs && own->uses.count(theirs->name)) continue;
        const std::string what = theirs ? "layer " + theirs->name : "a file in no layer";
        faults.push_back(file + ": includes " + target + " (layer " + own->name +
                         " may not use " + what + ")");
      }
    }
  }
  std::sort(faults.begin(), faults.end());
  return faults;
}

std::vector<std::string> checkLinks(const std::string& links, const LayerTable& table) {
  static const std::string kPrefix = "zan_";
  auto layerName = [](const std::string& target) {
    return target.compare(0, kPrefix.size(), kPrefix) == 0 ? target.substr(kPrefix.size())
                                                             : std::string();
  };
  std::vector<std::string> faults;
  std::istringstream in(links);
  for (std::string line; std::getline(in, line);) {
    const std::vector<std::string> w = wordsOf(line);
    if (w.empty()) continue;
    const Layer* own = table.named(layerName(w[0]));
    if (!own) {
      faults.push_back("build: " + w[0] + " is no layer of the table");
      continue;
    }
    for (auto it = w.begin() + 1; it != w.end(); ++it) {
      const std::string other = layerName(*it);
      if (other.empty() || own->uses.count(other)) continue;
      faults.push_back("build: " + w[0] + " links " + *it + " (layer " + own->name +
                       " may not use " + (table.named(other) ? "layer " : "") + other + ")");
    }
  }
  std::sort(faults.begin(), faults.end());
  return faults;
}

}  // namespace zantest
