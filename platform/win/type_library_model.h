// A type library in memory, as the loader reads it and as tests build it:
// the library's identity and its types, with the types a class implements
// and the functions of an interface.  Written to and read from the text
// format of TYPELIB_FORMAT.md.
#ifndef ZAN_PLATFORM_WIN_TYPE_LIBRARY_MODEL_H
#define ZAN_PLATFORM_WIN_TYPE_LIBRARY_MODEL_H

#include <string>
#include <vector>

#include "win/oleauto.h"

struct winTypeParam {
  std::string name;
  std::string type;  // a variant-type name and one '*' per pointer level
  WORD flags = PARAMFLAG_NONE;
};

struct winTypeFunction {
  MEMBERID memid = 0;
  INVOKEKIND invkind = INVOKE_FUNC;
  std::string name;
  std::string resultType = "HRESULT";
  std::vector<winTypeParam> params;
};

struct winTypeImplemented {
  UINT type = 0;  // index of a type of the same library
  INT flags = 0;  // IMPLTYPEFLAG_ bits
};

struct winTypeEntry {
  GUID guid{};
  TYPEKIND kind = TKIND_INTERFACE;
  std::string name;
  std::vector<winTypeImplemented> implemented;  // classes only
  std::vector<winTypeFunction> functions;       // interfaces only
};

struct winTypeLibraryModel {
  GUID libid{};
  WORD major = 1;
  WORD minor = 0;
  std::string name;
  std::vector<winTypeEntry> types;

  // Builders: each answers the index of what it added.
  UINT addType(const GUID& guid, TYPEKIND kind, const std::string& name);
  void implement(UINT classType, UINT type, INT flags);
  winTypeFunction& addFunction(UINT type, MEMBERID memid, INVOKEKIND invkind,
                               const std::string& name, const std::string& resultType);
};

// The variant type of a type text and its pointer levels; false for a text
// that names no variant type.
bool winParseTypeText(const std::string& text, VARTYPE& vt, unsigned& pointers);

std::string winFormatTypeLibrary(const winTypeLibraryModel& library);
// False for a text that is not exactly in the format; `library` is then
// unspecified.
bool winParseTypeLibrary(const std::string& text, winTypeLibraryModel& library);
// Writes the file; false when it cannot be written.
bool winWriteTypeLibrary(const winTypeLibraryModel& library, const std::string& posixPath);

#endif
