#include "qdispatcher/search_path.h"

#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <list>
#include <mutex>
#include <string>

#include "win/crt.h"

struct qpDirEntry {
  std::string name;
  int type;
};

struct qpPathData {
  std::recursive_mutex mutex;
  qpDirEntry cwd{"", qpCurrentDirType};
  std::list<qpDirEntry> dirs;
};

namespace {

using Lock = std::lock_guard<std::recursive_mutex>;

bool isSep(char c) { return c == '\\' || c == '/'; }

// A name that does not depend on the current directory: one that starts at
// the file-system root (a separator) or at a drive.
bool isRooted(const std::string& name) {
  return (!name.empty() && isSep(name[0])) ||
         (name.size() > 2 && std::isalpha(static_cast<unsigned char>(name[0])) && name[1] == ':' &&
          isSep(name[2]));
}

// The stored form: backslashes, no trailing separator except for a root.
std::string normalized(const char* name) {
  std::string s(name ? name : "");
  std::replace(s.begin(), s.end(), '/', '\\');
  while (s.size() > 1 && s.back() == '\\' && !(s.size() == 3 && s[1] == ':')) s.pop_back();
  return s;
}

bool sameDir(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (isSep(a[i]) && isSep(b[i])) continue;
    if (std::tolower(static_cast<unsigned char>(a[i])) !=
        std::tolower(static_cast<unsigned char>(b[i])))
      return false;
  }
  return true;
}

bool isDirectory(const std::string& name) {
  struct stat st {};
  return winStat(name.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

std::list<qpDirEntry>::iterator findDir(qpPathData& path, const std::string& name) {
  return std::find_if(path.dirs.begin(), path.dirs.end(),
                      [&](const qpDirEntry& d) { return sameDir(d.name, name); });
}

}  // namespace

extern "C" {

qpPath qpCreatePath(const char* cwd) {
  auto* path = new qpPathData;
  path->cwd.name = normalized(cwd);
  return path;
}

void qpDestroyPath(qpPath path) { delete path; }

qpDir qpGetNullDir(void) { return nullptr; }

qpDir qpGetCWD(qpPath path) { return path ? &path->cwd : nullptr; }

const char* qpSetCWDName(qpPath path, const char* name) {
  thread_local std::string why;
  if (!path) return (why = "no search path").c_str();
  if (!name || !*name) return (why = "Cannot change directory to an empty name.").c_str();
  Lock lock(path->mutex);
  std::string target = normalized(name);
  if (!isRooted(target)) {
    target = normalized((path->cwd.name + "\\" + target).c_str());
  }
  if (!isDirectory(target)) {
    why = "Cannot change directory to " + std::string(name) +
          " (Name is nonexistent or not a directory).";
    return why.c_str();
  }
  path->cwd.name = target;
  return nullptr;
}

qpDir qpFindDirFullName(qpPath path, const char* name) {
  if (!path || !name) return nullptr;
  Lock lock(path->mutex);
  std::string wanted = normalized(name);
  if (sameDir(path->cwd.name, wanted)) return &path->cwd;
  auto it = findDir(*path, wanted);
  return it == path->dirs.end() ? nullptr : &*it;
}

int qpGetDirType(qpDir dir) { return dir ? dir->type : qpUnknownDirType; }

size_t qpGetDirNameLen(qpDir dir) { return dir ? dir->name.size() : 0; }

const char* qpGetDirName(qpDir dir) { return dir ? dir->name.c_str() : ""; }

qpDir qpGetNextPathDir(qpPath path, qpDir dir) {
  if (!path || !dir) return nullptr;
  Lock lock(path->mutex);
  if (dir == &path->cwd) return path->dirs.empty() ? nullptr : &path->dirs.front();
  for (auto it = path->dirs.begin(); it != path->dirs.end(); ++it) {
    if (&*it == dir) {
      ++it;
      return it == path->dirs.end() ? nullptr : &*it;
    }
  }
  return nullptr;
}

size_t qpGetNumDirs(qpPath path) {
  if (!path) return 0;
  Lock lock(path->mutex);
  return path->dirs.size();
}

bool qpAddDir(qpPath path, const char* name, qpDirAddLocn where) {
  if (!path || !name || !*name) return false;
  Lock lock(path->mutex);
  std::string dir = normalized(name);
  auto existing = findDir(*path, dir);
  if (existing != path->dirs.end()) path->dirs.erase(existing);
  qpDirEntry entry{dir, qpPathDirType};
  if (where == qpAddAtEnd) {
    path->dirs.push_back(entry);
  } else {
    path->dirs.push_front(entry);
  }
  return true;
}

bool qpRemoveDir(qpPath path, qpDir dir) {
  if (!path || !dir) return false;
  Lock lock(path->mutex);
  for (auto it = path->dirs.begin(); it != path->dirs.end(); ++it) {
    if (&*it == dir) {
      path->dirs.erase(it);
      return true;
    }
  }
  return false;
}

bool qpReplacePath(qpPath path, const char* list) {
  if (!path || !list) return false;
  Lock lock(path->mutex);
  path->dirs.clear();
  std::string text(list);
  size_t start = 0;
  while (start <= text.size()) {
    size_t end = text.find(';', start);
    if (end == std::string::npos) end = text.size();
    std::string item = text.substr(start, end - start);
    if (!item.empty()) qpAddDir(path, item.c_str(), qpAddAtEnd);
    start = end + 1;
  }
  return true;
}

}
