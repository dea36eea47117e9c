#include "paths/path_functions.h"

#include <cctype>
#include <cstring>

#include "fsvc/find_files.h"
#include "qdispatcher/absolute_path.h"

namespace {

bool isSep(char c) { return fsPathCharTraits::isSeparator(c); }

bool isSpace(char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }

}  // namespace

fsPathString zanResolvePath(const fsPathString& path, const std::string& base) {
  const auto own = [&](const fsPathPieces& pieces) { return fsPathString(path.normalizer(), pieces); };
  const fsPathString unchanged(path.normalizer(), path.str());
  if (qpIsAbsolutePath(path.c_str())) return unchanged;
  if (path.size() >= 2 && isSep(path[0]) && isSep(path[1])) return unchanged;
  if (!path.empty() && isSep(path[0])) {
    if (base.size() >= 2 && fsPathCharTraits::isLetter(base[0]) && base[1] == ':') {
      return own(fsPathPieces(base.data(), 2)(path));
    }
    if (base.size() >= 2 && isSep(base[0]) && isSep(base[1])) {
      const auto server = fsPathComponentIterator::first(base.c_str());
      return own(fsPathPieces(server.position(), server.length())(path));
    }
    return unchanged;
  }
  return own(fsPathPieces(base)(path));
}

fsPathString zanEnsurePkaExtension(fsPathString path) {
  const auto separator = path.rfind('\\');
  const std::string text = path.str();
  const auto dot = text.rfind('.');
  const bool hasExtension = dot != std::string::npos && dot != 0 &&
                            (separator == fsPathString::npos || separator < dot);
  const std::string extension = hasExtension ? text.substr(dot + 1) : std::string();
  if (extension != "pka") path.concat(".pka", 4);
  return path;
}

std::uint64_t zanDirectorySize(fsPathString directory) {
  std::uint64_t total = 0;
  const fsPathString pattern = directory / "*";
  fsDirectorySizeAdder adder(total);
  fsIgnoreString ignore;
  fsFindMatchingFilesAndDirs(pattern.c_str(), adder, ignore, fsFindSizeWalk, false);
  return total;
}

void splitPathList(std::vector<fsPathString>& out, const char* text, std::size_t length) {
  const char* p = text;
  const char* end = text + length;
  while (p < end && isSpace(*p)) ++p;
  const auto add = [&](const char* first, const char* last) {
    while (last > first && isSpace(last[-1])) --last;
    if (last > first) out.emplace_back(first, static_cast<std::size_t>(last - first));
  };
  for (;;) {
    const char* semicolon = static_cast<const char*>(std::memchr(p, ';', static_cast<std::size_t>(end - p)));
    if (!semicolon) break;
    add(p, semicolon);
    p = semicolon;
    while (p < end && (*p == ';' || isSpace(*p))) ++p;
  }
  add(p, end);
}

void splitPathList(std::vector<fsPathString>& out, const char* text) {
  splitPathList(out, text, std::strlen(text));
}

void splitPathListInto(std::vector<fsPathString>& out, const char* text) {
  out.clear();
  splitPathList(out, text);
}

void splitPathList(std::vector<fsPathString>* out, const char* const* text) {
  splitPathList(*out, *text);
}

std::vector<fsPathString> splitPathList(const char* text) {
  std::vector<fsPathString> out;
  splitPathList(out, text);
  return out;
}
