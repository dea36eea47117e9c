#include "kit/messages.h"

#include <atomic>
#include <cstdio>
#include <cstring>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "kit/format_text.h"

struct ktMessageContext {
  std::mutex mutex;
  std::string language = "en";
};

namespace {

struct Registry {
  std::vector<const ktMessageTable*> primary;
  std::map<std::string, std::vector<const ktLanguageTable*>> languages;
};

std::mutex registryMutex;
std::map<const ktMemoryContext*, Registry>& registries() {
  static std::map<const ktMemoryContext*, Registry> all;
  return all;
}

std::atomic<long> formatCount{0};

bool consistent(const ktMessageTable* t) {
  return t->count == 0 || (t->ids && t->keys && t->texts);
}

bool consistent(const ktLanguageTable* t) {
  return t->facility && t->ids && t->texts && t->count &&
         (*t->count == 0 || (*t->ids && *t->texts));
}

const char* primaryText(const Registry& r, uint32_t id) {
  for (const ktMessageTable* t : r.primary) {
    if (t->facility != (id >> 16)) continue;
    for (uint32_t i = 0; i < t->count; ++i)
      if (t->ids[i] == id) return t->texts[i];
  }
  return nullptr;
}

const char* languageText(const Registry& r, const std::string& language, uint32_t id) {
  auto it = r.languages.find(language);
  if (it == r.languages.end()) return nullptr;
  for (const ktLanguageTable* t : it->second) {
    if (*t->facility != (id >> 16)) continue;
    for (uint32_t i = 0; i < *t->count; ++i)
      if ((*t->ids)[i] == id) return (*t->texts)[i];
  }
  return nullptr;
}

struct Lookup {
  const char* english = nullptr;
  const char* localised = nullptr;  // null when the English text is used
};

Lookup lookup(ktMessageContext* context, uint32_t id) {
  std::string language;
  {
    std::lock_guard<std::mutex> lock(context->mutex);
    language = context->language;
  }
  std::lock_guard<std::mutex> lock(registryMutex);
  auto it = registries().find(ktGetMemoryContext());
  if (it == registries().end()) return {};
  Lookup found;
  found.english = primaryText(it->second, id);
  if (found.english && language != "en") found.localised = languageText(it->second, language, id);
  return found;
}

// One printf conversion of an English text, as written there.
struct Conversion {
  std::string directive;  // from '%' to the conversion character
  int stars = 0;     // '*' widths and precisions it takes from the arguments
  char length = 0;   // 'h' 'l' 'q'(ll) 'L' 'z' 'j' 't' or 0
  char type = 0;
};

bool parseConversions(const char* format, std::vector<Conversion>& out) {
  for (const char* p = format; *p; ++p) {
    if (*p != '%') continue;
    const char* start = p++;
    if (*p == '%') continue;
    Conversion c;
    while (*p && std::strchr("-+ #0'", *p)) ++p;
    for (int part = 0; part < 2; ++part) {
      if (part == 1) {
        if (*p != '.') break;
        ++p;
      }
      if (*p == '*') {
        ++c.stars;
        ++p;
      } else {
        while (*p >= '0' && *p <= '9') ++p;
      }
    }
    if (*p == 'h') {
      c.length = 'h';
      if (*++p == 'h') ++p;
    } else if (*p == 'l') {
      c.length = 'l';
      if (*++p == 'l') {
        c.length = 'q';
        ++p;
      }
    } else if (*p && std::strchr("Lzjt", *p)) {
      c.length = *p++;
    }
    if (!*p || !std::strchr("diouxXcsfFeEgGaAp", *p)) return false;
    c.type = *p;
    c.directive.assign(start, p + 1);
    out.push_back(std::move(c));
  }
  return true;
}

template <class T>
std::string formatOne(const Conversion& c, const int* stars, T value) {
  const char* f = c.directive.c_str();
  int n = c.stars == 0   ? std::snprintf(nullptr, 0, f, value)
          : c.stars == 1 ? std::snprintf(nullptr, 0, f, stars[0], value)
                         : std::snprintf(nullptr, 0, f, stars[0], stars[1], value);
  if (n < 0) return std::string();
  std::vector<char> buf(static_cast<size_t>(n) + 1);
  if (c.stars == 0) std::snprintf(buf.data(), buf.size(), f, value);
  else if (c.stars == 1) std::snprintf(buf.data(), buf.size(), f, stars[0], value);
  else std::snprintf(buf.data(), buf.size(), f, stars[0], stars[1], value);
  return std::string(buf.data(), static_cast<size_t>(n));
}

std::string takeArgument(const Conversion& c, va_list& args) {
  int stars[2] = {0, 0};
  for (int i = 0; i < c.stars; ++i) stars[i] = va_arg(args, int);
  switch (c.type) {
    case 'd': case 'i': case 'c':
      if (c.length == 'l') return formatOne(c, stars, va_arg(args, long));
      if (c.length == 'q') return formatOne(c, stars, va_arg(args, long long));
      if (c.length == 'z') return formatOne(c, stars, va_arg(args, size_t));
      if (c.length == 'j') return formatOne(c, stars, va_arg(args, intmax_t));
      if (c.length == 't') return formatOne(c, stars, va_arg(args, ptrdiff_t));
      return formatOne(c, stars, va_arg(args, int));
    case 'o': case 'u': case 'x': case 'X':
      if (c.length == 'l') return formatOne(c, stars, va_arg(args, unsigned long));
      if (c.length == 'q') return formatOne(c, stars, va_arg(args, unsigned long long));
      if (c.length == 'z') return formatOne(c, stars, va_arg(args, size_t));
      if (c.length == 'j') return formatOne(c, stars, va_arg(args, uintmax_t));
      if (c.length == 't') return formatOne(c, stars, va_arg(args, ptrdiff_t));
      return formatOne(c, stars, va_arg(args, unsigned));
    case 's': {
      const char* s = va_arg(args, const char*);
      return formatOne(c, stars, s ? s : "(null)");
    }
    case 'p':
      return formatOne(c, stars, va_arg(args, void*));
    default:
      if (c.length == 'L') return formatOne(c, stars, va_arg(args, long double));
      return formatOne(c, stars, va_arg(args, double));
  }
}

// Substitutes "%N" of a localised text with the Nth conversion of english.
int formatPositional(const char* english, const char* localised, std::string& out,
                     va_list args) {
  std::vector<Conversion> conversions;
  if (!parseConversions(english, conversions)) return -1;
  std::vector<std::string> values;
  va_list copy;
  va_copy(copy, args);
  for (const Conversion& c : conversions) values.push_back(takeArgument(c, copy));
  va_end(copy);
  for (const char* p = localised; *p; ++p) {
    if (*p != '%') {
      out += *p;
      continue;
    }
    if (p[1] == '%') {
      out += '%';
      ++p;
      continue;
    }
    size_t n = 0;
    const char* q = p + 1;
    while (*q >= '0' && *q <= '9') n = n * 10 + static_cast<size_t>(*q++ - '0');
    if (q == p + 1 || n == 0 || n > values.size()) return -1;
    out += values[n - 1];
    p = q - 1;
  }
  return static_cast<int>(out.size());
}

void store(const std::string& text, char* buffer, size_t size) {
  if (!buffer || size == 0) return;
  size_t n = text.size() < size - 1 ? text.size() : size - 1;
  std::memcpy(buffer, text.data(), n);
  buffer[n] = '\0';
}

}  // namespace

extern "C" {

int kt_mem_add_primary_message_table(ktMemoryContext* memory, const ktMessageTable* table) {
  if (!memory || !table || !consistent(table)) return -1;
  std::lock_guard<std::mutex> lock(registryMutex);
  registries()[memory].primary.push_back(table);
  return 0;
}

int kt_mem_add_language(ktMemoryContext* memory, const char* language,
                        const ktLanguageTable* table) {
  if (!memory || !language || !*language || !table || !consistent(table)) return -1;
  std::lock_guard<std::mutex> lock(registryMutex);
  registries()[memory].languages[language].push_back(table);
  return 0;
}

int kt_mem_message_table_count(ktMemoryContext* memory) {
  std::lock_guard<std::mutex> lock(registryMutex);
  auto it = registries().find(memory);
  return it == registries().end() ? 0 : static_cast<int>(it->second.primary.size());
}

int kt_mem_language_table_count(ktMemoryContext* memory, const char* language) {
  if (!language) return 0;
  std::lock_guard<std::mutex> lock(registryMutex);
  auto it = registries().find(memory);
  if (it == registries().end()) return 0;
  auto lang = it->second.languages.find(language);
  return lang == it->second.languages.end() ? 0 : static_cast<int>(lang->second.size());
}

ktMessageContext* ktGetMessageContext(void) {
  static ktMessageContext context;
  return &context;
}

void ktSetMessageLanguage(ktMessageContext* context, const char* language) {
  if (!context) return;
  std::lock_guard<std::mutex> lock(context->mutex);
  context->language = language && *language ? language : "en";
}

const char* kt_get_message(ktMessageContext* context, uint32_t id) {
  if (!context) return nullptr;
  Lookup found = lookup(context, id);
  return found.localised ? found.localised : found.english;
}

int kt_vsprintm(ktMessageContext* context, char* buffer, size_t size, uint32_t id,
                va_list args) {
  if (buffer && size) buffer[0] = '\0';
  if (!context) return -1;
  Lookup found = lookup(context, id);
  if (!found.english) return -1;
  ++formatCount;
  std::string text;
  int n = found.localised ? formatPositional(found.english, found.localised, text, args)
                          : ktFormatText(found.english, args, text);
  if (n < 0) return -1;
  store(text, buffer, size);
  return n;
}

int kt_sprintm(ktMessageContext* context, char* buffer, size_t size, uint32_t id, ...) {
  va_list args;
  va_start(args, id);
  int n = kt_vsprintm(context, buffer, size, id, args);
  va_end(args);
  return n;
}

long kt_message_format_count(void) { return formatCount.load(); }

}
