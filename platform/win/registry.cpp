#include "win/registry.h"

#include <cstring>
#include <iterator>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "win/last_error.h"
#include "win/registry_hooks.h"
#include "win/registry_store.h"

namespace {

// What a handle names: a key by its serial, and the rights it was opened
// with.
struct winRegistryHandle {
  std::uint64_t serial;
  REGSAM access;
};

struct Registry {
  std::mutex mutex;
  winRegistryStore store;
  std::set<winRegistryHandle*> handles;
};

Registry& registry() {
  static Registry* r = new Registry;  // outlives every static destructor
  return *r;
}

constexpr LONG ok = ERROR_SUCCESS;

LONG resolve(Registry& r, HKEY key, winRegistryHandle& out) {
  if (key == HKEY_CLASSES_ROOT) {
    out = {winRegistryTree::kRootSerial, KEY_ALL_ACCESS};
    return ok;
  }
  auto h = reinterpret_cast<winRegistryHandle*>(key);
  if (!key || !r.handles.count(h)) return ERROR_INVALID_HANDLE;
  out = *h;
  return ok;
}

// The key a handle names in the current tree.
LONG keyOf(const winRegistryHandle& handle, winRegistryTree& tree, winRegistryKey*& key) {
  key = tree.find(handle.serial);
  return key ? ok : static_cast<LONG>(ERROR_KEY_DELETED);
}

LONG split(const char* subKey, std::vector<std::string>& pieces) {
  pieces.clear();
  if (!subKey || !*subKey) return ok;
  std::string piece;
  for (const char* p = subKey;; ++p) {
    if (*p == '\\' || *p == '\0') {
      if (piece.empty()) return ERROR_BAD_PATHNAME;
      if (piece.size() > WIN_REG_MAX_KEY_NAME) return ERROR_INVALID_PARAMETER;
      pieces.push_back(piece);
      piece.clear();
      if (*p == '\0') return ok;
    } else {
      piece += *p;
    }
  }
}

// The handle's key, then the key of `pieces` below it.
LONG keyBelow(Registry& r, HKEY key, const std::vector<std::string>& pieces,
              winRegistryTree& tree, winRegistryHandle& from, winRegistryKey*& at) {
  if (LONG e = resolve(r, key, from)) return e;
  if (LONG e = keyOf(from, tree, at)) return e;
  for (const std::string& piece : pieces) {
    at = tree.child(*at, piece);
    if (!at) return ERROR_FILE_NOT_FOUND;
  }
  return ok;
}

HKEY newHandle(Registry& r, std::uint64_t serial, REGSAM access) {
  auto h = new winRegistryHandle{serial, access};
  r.handles.insert(h);
  return reinterpret_cast<HKEY>(h);
}

// Runs `work` on the store under the process's registry mutex.
template <class F>
LONG withStore(bool write, F&& work) {
  Registry& r = registry();
  std::lock_guard<std::mutex> hold(r.mutex);
  return r.store.run(write, [&](winRegistryTree& tree, bool& changed) {
    return work(r, tree, changed);
  });
}

}  // namespace

extern "C" LONG RegCreateKeyExA(HKEY key, const char* subKey, DWORD, char*, DWORD options,
                                REGSAM access, const SECURITY_ATTRIBUTES*, PHKEY result,
                                DWORD* disposition) {
  if (!result || options != REG_OPTION_NON_VOLATILE) return ERROR_INVALID_PARAMETER;
  std::vector<std::string> pieces;
  if (LONG e = split(subKey, pieces)) return e;
  std::uint64_t opened = 0;
  // The handle is made only once the change is in the file.
  const LONG made = withStore(true, [&](Registry& r, winRegistryTree& tree, bool& changed) -> LONG {
    winRegistryHandle from{};
    winRegistryKey* at = nullptr;
    if (LONG e = keyBelow(r, key, {}, tree, from, at)) return e;
    std::size_t existing = 0;
    for (; existing < pieces.size(); ++existing) {
      winRegistryKey* next = tree.child(*at, pieces[existing]);
      if (!next) break;
      at = next;
    }
    // Every key to be made is checked before any is made.
    if (existing < pieces.size()) {
      if (!(from.access & KEY_CREATE_SUB_KEY)) return ERROR_ACCESS_DENIED;
      std::string path = winRegistryTree::path(*at);
      for (std::size_t i = existing; i < pieces.size(); ++i) {
        path = path.empty() ? pieces[i] : path + "\\" + pieces[i];
        if (winRegistryDenied(WIN_REG_DENY_CREATE, path, nullptr)) return ERROR_ACCESS_DENIED;
      }
      for (std::size_t i = existing; i < pieces.size(); ++i) at = &tree.addChild(*at, pieces[i]);
      changed = true;
    }
    if (disposition) {
      *disposition = existing < pieces.size() ? REG_CREATED_NEW_KEY : REG_OPENED_EXISTING_KEY;
    }
    opened = at->serial;
    return ok;
  });
  if (made != ok) return made;
  Registry& r = registry();
  std::lock_guard<std::mutex> hold(r.mutex);
  *result = newHandle(r, opened, access);
  return ok;
}

extern "C" LONG RegOpenKeyExA(HKEY key, const char* subKey, DWORD, REGSAM access, PHKEY result) {
  if (!result) return ERROR_INVALID_PARAMETER;
  std::vector<std::string> pieces;
  if (LONG e = split(subKey, pieces)) return e;
  return withStore(false, [&](Registry& r, winRegistryTree& tree, bool&) -> LONG {
    winRegistryHandle from{};
    winRegistryKey* at = nullptr;
    if (LONG e = keyBelow(r, key, pieces, tree, from, at)) return e;
    *result = newHandle(r, at->serial, access);
    return ok;
  });
}

extern "C" LONG RegSetValueExA(HKEY key, const char* valueName, DWORD, DWORD type,
                               const BYTE* data, DWORD size) {
  const std::string name = valueName ? valueName : "";
  if ((!data && size) || name.size() > WIN_REG_MAX_VALUE_NAME) return ERROR_INVALID_PARAMETER;
  return withStore(true, [&](Registry& r, winRegistryTree& tree, bool& changed) -> LONG {
    winRegistryHandle from{};
    winRegistryKey* at = nullptr;
    if (LONG e = keyBelow(r, key, {}, tree, from, at)) return e;
    if (!(from.access & KEY_SET_VALUE) ||
        winRegistryDenied(WIN_REG_DENY_SET_VALUE, winRegistryTree::path(*at), &name)) {
      return ERROR_ACCESS_DENIED;
    }
    auto placed = at->values.emplace(winRegistryFold(name), winRegistryValue{name, 0, {}});
    placed.first->second.type = type;
    placed.first->second.data.assign(reinterpret_cast<const char*>(data), data ? size : 0);
    changed = true;
    return ok;
  });
}

extern "C" LONG RegQueryValueExA(HKEY key, const char* valueName, DWORD*, DWORD* type, BYTE* data,
                                 DWORD* size) {
  if (data && !size) return ERROR_INVALID_PARAMETER;
  const std::string name = valueName ? valueName : "";
  return withStore(false, [&](Registry& r, winRegistryTree& tree, bool&) -> LONG {
    winRegistryHandle from{};
    winRegistryKey* at = nullptr;
    if (LONG e = keyBelow(r, key, {}, tree, from, at)) return e;
    if (!(from.access & KEY_QUERY_VALUE)) return ERROR_ACCESS_DENIED;
    auto it = at->values.find(winRegistryFold(name));
    if (it == at->values.end()) return ERROR_FILE_NOT_FOUND;
    const winRegistryValue& v = it->second;
    if (type) *type = v.type;
    const DWORD needed = static_cast<DWORD>(v.data.size());
    if (data) {
      const DWORD room = *size;
      *size = needed;
      if (room < needed) return ERROR_MORE_DATA;
      std::memcpy(data, v.data.data(), needed);
    } else if (size) {
      *size = needed;
    }
    return ok;
  });
}

extern "C" LONG RegEnumKeyExA(HKEY key, DWORD index, char* name, DWORD* nameSize, DWORD*,
                              char* keyClass, DWORD* classSize, FILETIME* lastWrite) {
  if (!name || !nameSize) return ERROR_INVALID_PARAMETER;
  return withStore(false, [&](Registry& r, winRegistryTree& tree, bool&) -> LONG {
    winRegistryHandle from{};
    winRegistryKey* at = nullptr;
    if (LONG e = keyBelow(r, key, {}, tree, from, at)) return e;
    if (!(from.access & KEY_ENUMERATE_SUB_KEYS)) return ERROR_ACCESS_DENIED;
    if (index >= at->subkeys.size()) return ERROR_NO_MORE_ITEMS;
    auto it = at->subkeys.begin();
    std::advance(it, index);
    const std::string& found = it->second->name;
    if (found.size() + 1 > *nameSize) return ERROR_MORE_DATA;
    std::memcpy(name, found.c_str(), found.size() + 1);
    *nameSize = static_cast<DWORD>(found.size());
    if (keyClass && classSize && *classSize > 0) keyClass[0] = '\0';
    if (classSize) *classSize = 0;
    if (lastWrite) *lastWrite = FILETIME{0, 0};
    return ok;
  });
}

extern "C" LONG RegDeleteKeyA(HKEY key, const char* subKey) {
  if (!subKey || !*subKey) return ERROR_INVALID_PARAMETER;
  std::vector<std::string> pieces;
  if (LONG e = split(subKey, pieces)) return e;
  return withStore(true, [&](Registry& r, winRegistryTree& tree, bool& changed) -> LONG {
    winRegistryHandle from{};
    winRegistryKey* at = nullptr;
    if (LONG e = keyBelow(r, key, pieces, tree, from, at)) return e;
    if (!at->subkeys.empty() ||
        winRegistryDenied(WIN_REG_DENY_DELETE, winRegistryTree::path(*at), nullptr)) {
      return ERROR_ACCESS_DENIED;
    }
    tree.remove(*at);
    changed = true;
    return ok;
  });
}

extern "C" LONG RegCloseKey(HKEY key) {
  if (key == HKEY_CLASSES_ROOT) return ok;
  Registry& r = registry();
  std::lock_guard<std::mutex> hold(r.mutex);
  auto h = reinterpret_cast<winRegistryHandle*>(key);
  if (!r.handles.erase(h)) return ERROR_INVALID_HANDLE;
  delete h;
  return ok;
}

extern "C" long winRegistryOpenHandleCount(void) {
  Registry& r = registry();
  std::lock_guard<std::mutex> hold(r.mutex);
  return static_cast<long>(r.handles.size());
}
