/* Path macros: names such as "$QOBROOT" that stand for directories.  A path
 * component that names a macro is replaced by the macro's directory before
 * the path is used.
 *
 *  1. Macro names compare without regard to ASCII case; two names are the
 *     same macro exactly when they have the same length and are equal so.
 *  2. The process-wide table is filled from the environment on first use
 *     (TOOLBOXDEPLOYDIR, TOOLBOXZELCORDIR, then QOBROOT, ZELCOR or
 *     PLE_INSTALL) and lives to the end of the process.
 *  3. A value handed out points into the table and stays valid until that
 *     macro is changed or removed.
 *  4. No lock guards the table: a host that changes macros while another
 *     thread initialises the library must serialise those calls itself.
 */
#ifndef ZANQOB_PATH_MACROS_H
#define ZANQOB_PATH_MACROS_H

#include "zanqob/export.h"

#ifdef __cplusplus
#include <cstdint>
#include <map>
#include <ostream>
#include <string>

struct fsPathCharTraits;
template <class S>
class fsPathString_;

// The order of macro names: the common length compared byte by byte with
// ASCII capitals made small, then the shorter name first.
struct zanPathMacroNameLess {
  bool operator()(const std::string& a, const std::string& b) const {
    const std::size_t n = a.size() < b.size() ? a.size() : b.size();
    for (std::size_t i = 0; i < n; ++i) {
      const unsigned char x = lower(static_cast<unsigned char>(a[i]));
      const unsigned char y = lower(static_cast<unsigned char>(b[i]));
      if (x != y) return x < y;
    }
    return a.size() < b.size();
  }
  static unsigned char lower(unsigned char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<unsigned char>(c - 'A' + 'a') : c;
  }
};

class ZANQOB_API zanPathMacros {
 public:
  zanPathMacros();
  zanPathMacros(const zanPathMacros& other);
  zanPathMacros& operator=(const zanPathMacros& other);
  ~zanPathMacros();

  // Sets the macro; an existing one keeps the name as first stored.  A null
  // argument changes nothing.
  void add(const char* name, const char* value);
  // As add, with the canonical form of the path as the value.
  void add_canonical(const char* name, const char* path);
  // The value, or null.
  const char* get(const char* name) const;
  void remove(const char* name);
  // True when a macro's name occurs anywhere in s (with case).
  bool needs_expanding(const char* s) const;
  // Expands the path in the buffer in place; false (the buffer untouched)
  // when the result with its NUL does not fit `size` bytes.
  bool expand_path_macros(char* buffer, std::uint64_t size) const;
  // Replaces every component that names a macro by its value, the
  // components of inserted values included.  A macro met again inside its
  // own expansion is left as it is, so a cycle of macros ends.
  void expand(fsPathString_<std::basic_string<char, fsPathCharTraits>>& path) const;
  // An end of line, "Defined Macros:", then "{name, value}" per macro.
  std::ostream& write(std::ostream& out) const;

 private:
  const char* expand_macro(const std::string& name) const;
  const char* expand_macro(const char* name) const;
  const char* expand_macro(const char* name, std::size_t length) const;

  std::map<std::string, std::string, zanPathMacroNameLess> macros_;
};

inline std::ostream& operator<<(std::ostream& out, const zanPathMacros& macros) {
  return macros.write(out);
}

class ZANQOB_API zanRuntimePathMacros : public zanPathMacros {
 public:
  // The process-wide table, made on the first call.
  static zanRuntimePathMacros* getInstance();

  // A table filled from the environment.
  zanRuntimePathMacros();
  zanRuntimePathMacros(const zanRuntimePathMacros& other);
  zanRuntimePathMacros& operator=(const zanRuntimePathMacros& other);
  ~zanRuntimePathMacros();

  static zanRuntimePathMacros* sInstance;
};
#endif

/* The C functions work on the process-wide table. */
ZANQOB_C_API const char* zanGetPathMacro(const char* name) ZANQOB_NOEXCEPT;
ZANQOB_C_API void zanAddPathMacro(const char* name, const char* value) ZANQOB_NOEXCEPT;
ZANQOB_C_API void zanAddCanonicalPathMacro(const char* name, const char* path) ZANQOB_NOEXCEPT;
ZANQOB_C_API void zanRemovePathMacro(const char* name) ZANQOB_NOEXCEPT;

#endif
