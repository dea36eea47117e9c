#include "win/type_library_model.h"

#include <fstream>

#include "win/guid.h"
#include "win/line_fields.h"
#include "win/name_escape.h"

namespace {

constexpr const char* kVersionLine = "zanqob-typelib 1";

const struct {
  const char* name;
  VARTYPE vt;
} kVariantTypes[] = {
    {"EMPTY", VT_EMPTY},     {"NULL", VT_NULL},         {"I2", VT_I2},
    {"I4", VT_I4},           {"R4", VT_R4},             {"R8", VT_R8},
    {"CY", VT_CY},           {"DATE", VT_DATE},         {"BSTR", VT_BSTR},
    {"DISPATCH", VT_DISPATCH}, {"ERROR", VT_ERROR},     {"BOOL", VT_BOOL},
    {"VARIANT", VT_VARIANT}, {"UNKNOWN", VT_UNKNOWN},   {"DECIMAL", VT_DECIMAL},
    {"I1", VT_I1},           {"UI1", VT_UI1},           {"UI2", VT_UI2},
    {"UI4", VT_UI4},         {"I8", VT_I8},             {"UI8", VT_UI8},
    {"INT", VT_INT},         {"UINT", VT_UINT},         {"VOID", VT_VOID},
    {"HRESULT", VT_HRESULT}, {"SAFEARRAY", VT_SAFEARRAY}, {"USERDEFINED", VT_USERDEFINED},
    {"LPSTR", VT_LPSTR},     {"LPWSTR", VT_LPWSTR},
};

const struct {
  const char* name;
  TYPEKIND kind;
} kKinds[] = {
    {"enum", TKIND_ENUM},           {"record", TKIND_RECORD}, {"module", TKIND_MODULE},
    {"interface", TKIND_INTERFACE}, {"dispatch", TKIND_DISPATCH}, {"class", TKIND_COCLASS},
    {"alias", TKIND_ALIAS},         {"union", TKIND_UNION},
};

const struct {
  const char* name;
  INVOKEKIND kind;
} kInvokeKinds[] = {
    {"func", INVOKE_FUNC},
    {"propget", INVOKE_PROPERTYGET},
    {"propput", INVOKE_PROPERTYPUT},
    {"propputref", INVOKE_PROPERTYPUTREF},
};

struct Flag {
  const char* name;
  int bit;
};
const Flag kImplFlags[] = {{"default", IMPLTYPEFLAG_FDEFAULT}, {"source", IMPLTYPEFLAG_FSOURCE}};
const Flag kParamFlags[] = {{"in", PARAMFLAG_FIN},
                            {"out", PARAMFLAG_FOUT},
                            {"retval", PARAMFLAG_FRETVAL},
                            {"optional", PARAMFLAG_FOPT}};

template <class Table, class Value>
const char* nameOf(const Table& table, Value value) {
  for (const auto& entry : table) {
    if (static_cast<int>(entry.kind) == static_cast<int>(value)) return entry.name;
  }
  return nullptr;
}

template <class Table, class Value>
bool valueOf(const Table& table, const std::string& name, Value& value) {
  for (const auto& entry : table) {
    if (name == entry.name) {
      value = entry.kind;
      return true;
    }
  }
  return false;
}

template <std::size_t N>
std::string formatFlags(const Flag (&table)[N], int flags) {
  std::string out;
  for (const Flag& f : table) {
    if (flags & f.bit) out += (out.empty() ? "" : ",") + std::string(f.name);
  }
  return out.empty() ? "-" : out;
}

// Named flags in the table's order, each at most once; "-" for none.
template <std::size_t N>
bool parseFlags(const Flag (&table)[N], const std::string& text, int& flags) {
  flags = 0;
  if (text == "-") return true;
  std::size_t at = 0, next = 0;
  std::size_t position = 0;
  while (at <= text.size()) {
    next = text.find(',', at);
    const std::string name = text.substr(at, next == std::string::npos ? std::string::npos : next - at);
    bool known = false;
    for (; position < N && !known; ++position) known = name == table[position].name;
    if (!known) return false;
    flags |= table[position - 1].bit;
    if (next == std::string::npos) return true;
    at = next + 1;
  }
  return false;
}

// Exactly the braced form with upper-case digits.
bool parseGuid(const std::string& text, GUID& g) {
  return winParseBracedGuid(text, g) && winBracedGuidText(g) == text;
}

bool parseWord(const std::string& text, WORD& value) {
  std::uint64_t v = 0;
  if (!winParseDecimal(text, 0xFFFF, v)) return false;
  value = static_cast<WORD>(v);
  return true;
}

bool parseName(const std::string& text, std::string& name) {
  return winUnescapeName(text, name) && !name.empty();
}

bool validType(const std::string& text) {
  VARTYPE vt = 0;
  unsigned pointers = 0;
  return winParseTypeText(text, vt, pointers);
}

// Reads one line after the version line into the library.
struct Reader {
  winTypeLibraryModel& library;
  bool haveLibrary = false;

  bool line(const std::vector<std::string>& f) {
    const std::string& kind = f[0];
    if (kind == "library") {
      return !haveLibrary && f.size() == 5 && parseGuid(f[1], library.libid) &&
             parseWord(f[2], library.major) && parseWord(f[3], library.minor) &&
             parseName(f[4], library.name) && (haveLibrary = true);
    }
    if (!haveLibrary) return false;
    if (kind == "type") {
      winTypeEntry type;
      if (f.size() != 4 || !parseGuid(f[1], type.guid) || !valueOf(kKinds, f[2], type.kind) ||
          !parseName(f[3], type.name)) {
        return false;
      }
      library.types.push_back(std::move(type));
      return true;
    }
    if (library.types.empty()) return false;
    winTypeEntry& type = library.types.back();
    if (kind == "implements") {
      std::uint64_t index = 0;
      winTypeImplemented implemented;
      if (type.kind != TKIND_COCLASS || f.size() != 3 || !winParseDecimal(f[1], 0xFFFF, index) ||
          !parseFlags(kImplFlags, f[2], implemented.flags)) {
        return false;
      }
      implemented.type = static_cast<UINT>(index);
      type.implemented.push_back(implemented);
      return true;
    }
    const bool functions = type.kind == TKIND_INTERFACE || type.kind == TKIND_DISPATCH;
    if (kind == "function") {
      std::uint64_t memid = 0;
      winTypeFunction function;
      if (!functions || f.size() != 5 || !winParseDecimal(f[1], UINT32_MAX, memid) ||
          !valueOf(kInvokeKinds, f[2], function.invkind) || !validType(f[3]) ||
          !parseName(f[4], function.name)) {
        return false;
      }
      function.memid = static_cast<MEMBERID>(static_cast<std::uint32_t>(memid));
      function.resultType = f[3];
      type.functions.push_back(std::move(function));
      return true;
    }
    if (kind == "param") {
      winTypeParam param;
      int flags = 0;
      if (!functions || type.functions.empty() || f.size() != 4 || !validType(f[1]) ||
          !parseFlags(kParamFlags, f[2], flags) || !parseName(f[3], param.name) ||
          type.functions.back().params.size() >= 0x7FFF) {
        return false;
      }
      param.type = f[1];
      param.flags = static_cast<WORD>(flags);
      type.functions.back().params.push_back(std::move(param));
      return true;
    }
    return false;
  }
};

}  // namespace

UINT winTypeLibraryModel::addType(const GUID& guid, TYPEKIND kind, const std::string& name) {
  winTypeEntry type;
  type.guid = guid;
  type.kind = kind;
  type.name = name;
  types.push_back(std::move(type));
  return static_cast<UINT>(types.size() - 1);
}

void winTypeLibraryModel::implement(UINT classType, UINT type, INT flags) {
  types.at(classType).implemented.push_back({type, flags});
}

winTypeFunction& winTypeLibraryModel::addFunction(UINT type, MEMBERID memid, INVOKEKIND invkind,
                                                  const std::string& name,
                                                  const std::string& resultType) {
  winTypeFunction function;
  function.memid = memid;
  function.invkind = invkind;
  function.name = name;
  function.resultType = resultType;
  types.at(type).functions.push_back(std::move(function));
  return types.at(type).functions.back();
}

bool winParseTypeText(const std::string& text, VARTYPE& vt, unsigned& pointers) {
  const std::size_t stars = text.find('*');
  const std::string name = text.substr(0, stars);
  if (stars != std::string::npos && text.find_first_not_of('*', stars) != std::string::npos) {
    return false;
  }
  pointers = stars == std::string::npos ? 0 : static_cast<unsigned>(text.size() - stars);
  for (const auto& entry : kVariantTypes) {
    if (name == entry.name) {
      vt = entry.vt;
      return pointers <= 16;
    }
  }
  return false;
}

std::string winFormatTypeLibrary(const winTypeLibraryModel& library) {
  std::string out = std::string(kVersionLine) + "\n";
  out += "library " + winBracedGuidText(library.libid) + " " + std::to_string(library.major) +
         " " + std::to_string(library.minor) + " " + winEscapeName(library.name) + "\n";
  for (const winTypeEntry& type : library.types) {
    out += "type " + winBracedGuidText(type.guid) + " " + nameOf(kKinds, type.kind) + " " +
           winEscapeName(type.name) + "\n";
    for (const winTypeImplemented& i : type.implemented) {
      out += "implements " + std::to_string(i.type) + " " + formatFlags(kImplFlags, i.flags) + "\n";
    }
    for (const winTypeFunction& f : type.functions) {
      out += "function " + std::to_string(static_cast<std::uint32_t>(f.memid)) + " " +
             nameOf(kInvokeKinds, f.invkind) + " " + f.resultType + " " + winEscapeName(f.name) +
             "\n";
      for (const winTypeParam& p : f.params) {
        out += "param " + p.type + " " + formatFlags(kParamFlags, p.flags) + " " +
               winEscapeName(p.name) + "\n";
      }
    }
  }
  return out;
}

bool winParseTypeLibrary(const std::string& text, winTypeLibraryModel& library) {
  library = winTypeLibraryModel{};
  Reader reader{library};
  const bool read = winEachLine(text, [&](std::size_t number, const std::string& line) {
    if (number == 0) return line == kVersionLine;
    return reader.line(winLineFields(line));
  });
  if (!read || !reader.haveLibrary) return false;
  // References to implemented types may point forward: checked at the end.
  for (const winTypeEntry& type : library.types) {
    for (const winTypeImplemented& i : type.implemented) {
      if (i.type >= library.types.size()) return false;
    }
  }
  return true;
}

bool winWriteTypeLibrary(const winTypeLibraryModel& library, const std::string& posixPath) {
  std::ofstream out(posixPath, std::ios::binary | std::ios::trunc);
  const std::string text = winFormatTypeLibrary(library);
  out.write(text.data(), static_cast<std::streamsize>(text.size()));
  return static_cast<bool>(out.flush());
}
