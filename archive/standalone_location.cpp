#include "archive/standalone_location.h"

#include <sys/stat.h>

#include <cctype>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "core/message_ids.h"
#include "win/module_names.h"
#include "fsvc/module_path.h"
#include "fsvc/path_tests.h"
#include "paths/canonical_normalizer.h"
#include "paths/path_functions.h"
#include "win/crt.h"
#include "zanqob/messages.h"

namespace {

// How the directory of each kind of target is found.  File names follow
// this system's rules: an executable has no suffix, a library module NAME
// is libNAME.so (fsvc's module names) and exports NAMEInitialize.
enum class Search { ExecutableOnPath, LoadedLibraryThenArchive, ArchiveOnPath, Refused };

struct TargetRule {
  int kind;
  Search search;
  int refusal;  // message printed for a kind that is not searched
};

constexpr TargetRule kTargetRules[] = {
    {zanTargetExecutable, Search::ExecutableOnPath, 0},
    {zanTargetSharedLibrary, Search::LoadedLibraryThenArchive, 0},
    {zanTargetPlugin, Search::Refused, ZANQOB_NO_VEK_TARGET},
    {zanTargetBlockFunction, Search::Refused, ZANQOB_NO_GFUN_TARGET},
    {zanTargetArchive, Search::ArchiveOnPath, 0},
};

constexpr const char* kLibraryEntrySuffix = "Initialize";
constexpr const char* kArchiveSuffix = ".pka";
constexpr const char* kSearchVariable = "PATH";

const TargetRule* ruleFor(int kind) {
  for (const TargetRule& rule : kTargetRules) {
    if (rule.kind == kind) return &rule;
  }
  return nullptr;
}

fsPathString searchPath(const std::string& file) {
  char found[zanStandaloneBufferSize];
  if (!searchDirectoryList(kSearchVariable, file.c_str(), found, sizeof found)) return {};
  return fsPathString(found);
}

fsPathString loadedLibraryDirectory(const char* name) {
  const std::string entry = std::string(name) + kLibraryEntrySuffix;
  const char* exports[] = {entry.c_str()};
  char module[fsModulePathCapacity];
  if (!fsGetLoadedModuleFullPath(module, name, exports, 1)) return {};
  fsPathString directory(module);
  directory.eraseComponent(directory.lastComponent(), false);
  return directory;
}

// The operating system's list: items split at ':', blanks trimmed, empty
// items skipped.
std::vector<std::string> systemPathList(const char* text) {
  std::vector<std::string> items;
  if (!text) return items;
  const char* start = text;
  for (const char* p = text;; ++p) {
    if (*p == ':' || *p == '\0') {
      const char* first = start;
      const char* last = p;
      while (first < last && std::isspace(static_cast<unsigned char>(*first))) ++first;
      while (last > first && std::isspace(static_cast<unsigned char>(last[-1]))) --last;
      if (first < last) items.emplace_back(first, last);
      if (*p == '\0') break;
      start = p + 1;
    }
  }
  return items;
}

bool archiveExists(const fsPathString& directory, const char* name) {
  struct stat st {};
  return winStat(makeArchivePath(directory, name).c_str(), &st) == 0;
}

}  // namespace

bool fileExistsInDirectory(const fsPathString& directory, const char* file) {
  return fsFileOrDirExists(zanResolvePath(fsPathString(file), directory.str()).c_str());
}

bool searchDirectoryList(const char* variable, const char* file, char* out, std::size_t size) {
  if (!file || !out || size == 0) return false;
  std::vector<std::string> directories{"."};
  for (std::string& item : systemPathList(std::getenv(variable))) directories.push_back(std::move(item));
  for (const std::string& item : directories) {
    const fsPathString directory(item);
    if (!fileExistsInDirectory(directory, file)) continue;
    std::string canonical = fsCanonicalPathString(directory.str()).str();
    if (canonical.size() > 1 && canonical.back() == '\\' && !fsIsRootDir(canonical.c_str())) {
      canonical.pop_back();
    }
    if (canonical.size() + 1 > size) continue;
    std::memcpy(out, canonical.c_str(), canonical.size() + 1);
    return true;
  }
  return false;
}

fsPathString findComponentDirectory(const char* name, int targetKind) {
  if (!name) return {};
  // The name, a four-character extension and the terminator must fit.
  if (std::strlen(name) >= zanStandaloneBufferSize - 5) return {};
  const TargetRule* rule = ruleFor(targetKind);
  if (!rule) {
    zanPrintErrorMsg(ZANQOB_UNKNOWN_TARGET, name, name);
    return {};
  }
  switch (rule->search) {
    case Search::ExecutableOnPath:
      return searchPath(fsExecutableFileName(name));
    case Search::LoadedLibraryThenArchive: {
      fsPathString directory = loadedLibraryDirectory(name);
      if (!directory.empty()) return directory;
      return searchPath(std::string(name) + kArchiveSuffix);
    }
    case Search::ArchiveOnPath:
      return searchPath(std::string(name) + kArchiveSuffix);
    case Search::Refused:
      zanPrintErrorMsg(rule->refusal, name);
      return {};
  }
  return {};
}

fsPathString locateStandaloneArchive(const char* name, const char* directory, int targetKind) {
  if (!name || !*name) return {};
  const bool given = directory && *directory;
  fsPathString found = given ? fsPathString(directory) : findComponentDirectory(name, targetKind);
  if (found.empty()) zanPrintErrorMsg(ZANQOB_CANNOT_FIND_COMPONENT_DIR, name, name);
  // A searched directory would only be searched for again (and its
  // messages printed twice); a given one without the archive gives way to
  // the search.
  if (given && !archiveExists(found, name)) {
    fsPathString searched = findComponentDirectory(name, targetKind);
    if (!searched.empty()) return searched;
  }
  return found;
}

fsPathString makeArchivePath(const fsPathString& directory, const char* name) {
  return zanEnsurePkaExtension(directory / (name ? name : ""));
}

fsPathString makeStandaloneExtractionDir(const fsPathString& directory, const char* name,
                                         const char* subdir) {
  if (directory.empty()) return {};
  fsPathString target = directory / (name ? name : "");
  target.concat("_qob", 4);
  if (subdir && *subdir) target = target / subdir;
  return target;
}
