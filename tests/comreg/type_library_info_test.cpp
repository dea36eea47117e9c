// Registered type libraries read back, against a registry and library files
// that the tests write.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>
#include <string>
#include <vector>

#include "kit/allocator.h"
#include "support/scratch_registry.h"
#include "win/module_handle.h"
#include "win/oleauto.h"
#include "win/registry.h"
#include "win/type_library_model.h"
#include "zanqob/com_registration.h"
#include "zanqob/component_info.h"

namespace {

using Lines = std::vector<std::string>;
using zantest::ScratchRegistry;

GUID id(std::uint32_t n) { return GUID{n, 0x2222, 0x4333, {0x84, 0, 0, 0, 0, 0, 0, 0x55}}; }
std::string idText(std::uint32_t n) {
  char text[40];
  std::snprintf(text, sizeof text, "{%08X-2222-4333-8400-000000000055}", n);
  return text;
}

std::string pathOf(const char* module) {
  char path[4096];
  const DWORD n = GetModuleFileNameA(GetModuleHandleA(module), path, sizeof path);
  return std::string(path, n);
}

void setDefault(const std::string& path, const std::string& bytes) {
  HKEY key = nullptr;
  ASSERT_EQ(RegCreateKeyExA(HKEY_CLASSES_ROOT, path.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr,
                            &key, nullptr),
            ERROR_SUCCESS);
  ASSERT_EQ(RegSetValueExA(key, nullptr, 0, REG_SZ, reinterpret_cast<const BYTE*>(bytes.data()),
                           static_cast<DWORD>(bytes.size())),
            ERROR_SUCCESS);
  RegCloseKey(key);
}

// Writes the library file and registers it as the system would.
void registerLibrary(const winTypeLibraryModel& model, const std::string& sysPath) {
  std::string posix = sysPath;
  for (char& c : posix) c = c == '\\' ? '/' : c;
  ASSERT_TRUE(winWriteTypeLibrary(model, posix));
  const std::u16string wide(sysPath.begin(), sysPath.end());
  ITypeLib* lib = nullptr;
  ASSERT_EQ(LoadTypeLibEx(wide.c_str(), REGKIND_NONE, &lib), S_OK);
  ASSERT_EQ(RegisterTypeLib(lib, wide.c_str(), nullptr), S_OK);
  lib->Release();
}

std::string version(unsigned major, unsigned minor) {
  return std::to_string(major) + "." + std::to_string(minor);
}

void renderMethod(const _METHOD_INFO* m, const std::string& head, Lines& out) {
  out.push_back(head + m->name + " params=" + std::to_string(m->param_count) + " ret=" +
                std::to_string(m->return_type) + "/" + std::to_string(m->return_pointer_depth) +
                " id=" + std::to_string(m->dispid) + " " + m->iid);
  for (const _PARAM_INFO* p = m->params; p; p = p->next) {
    out.push_back("      param " + std::string(p->name) + " " + std::to_string(p->type) + "/" +
                  std::to_string(p->pointer_depth) + " flags=" + std::to_string(p->flags));
  }
}

// Every field of every record, one record a line.
Lines render(const _TYPELIB_INFO* list) {
  Lines out;
  for (const _TYPELIB_INFO* t = list; t; t = t->next) {
    out.push_back("library " + std::string(t->name) + " " + t->libid + " " +
                  version(t->major, t->minor) + " " + t->path);
    for (const _COCLASS_INFO* c = t->coclasses; c; c = c->next) {
      out.push_back("  class " + std::string(c->name) + " " + c->server_path + " " + c->progid +
                    " " + c->version_independent_progid + " " + c->clsid + " " + c->libid + " " +
                    version(c->major, c->minor));
      for (const _METHOD_INFO* m = c->methods; m; m = m->next) renderMethod(m, "    method ", out);
      for (const _METHOD_INFO* m = c->events; m; m = m->next) renderMethod(m, "    event ", out);
      for (const _PROPERTY_INFO* p = c->properties; p; p = p->next) {
        out.push_back("    property " + std::string(p->name) + " id=" + std::to_string(p->dispid) +
                      " " + p->iid);
        if (p->getter) renderMethod(p->getter, "     get ", out);
        if (p->setter) renderMethod(p->setter, "     set ", out);
      }
    }
    for (const _INTERFACE_INFO* i = t->interfaces; i; i = i->next) {
      out.push_back("  interface " + std::string(i->name) + " " + i->iid + " " + i->libid + " " +
                    version(i->major, i->minor));
    }
  }
  return out;
}

struct Counts {
  long blocks = ktLiveBlockCount(), bstrs = winLiveBstrCount(),
       objects = winLiveTypeObjectCount(), descriptions = winLiveTypeDescriptionCount();
  bool operator==(const Counts& o) const {
    return blocks == o.blocks && bstrs == o.bstrs && objects == o.objects &&
           descriptions == o.descriptions;
  }
};

TEST(ComponentInfoRecords, FieldOffsetsAndSizes) {
  const struct {
    const char* field;
    std::size_t offset, expected;
  } cases[] = {
      {"TYPELIB name", offsetof(_TYPELIB_INFO, name), 0},
      {"TYPELIB libid", offsetof(_TYPELIB_INFO, libid), 256},
      {"TYPELIB major", offsetof(_TYPELIB_INFO, major), 296},
      {"TYPELIB minor", offsetof(_TYPELIB_INFO, minor), 298},
      {"TYPELIB path", offsetof(_TYPELIB_INFO, path), 300},
      {"TYPELIB coclasses", offsetof(_TYPELIB_INFO, coclasses), 816},
      {"TYPELIB interfaces", offsetof(_TYPELIB_INFO, interfaces), 824},
      {"TYPELIB next", offsetof(_TYPELIB_INFO, next), 832},
      {"TYPELIB size", sizeof(_TYPELIB_INFO), 840},
      {"COCLASS server_path", offsetof(_COCLASS_INFO, server_path), 256},
      {"COCLASS progid", offsetof(_COCLASS_INFO, progid), 768},
      {"COCLASS vi progid", offsetof(_COCLASS_INFO, version_independent_progid), 1024},
      {"COCLASS clsid", offsetof(_COCLASS_INFO, clsid), 1280},
      {"COCLASS libid", offsetof(_COCLASS_INFO, libid), 1320},
      {"COCLASS major", offsetof(_COCLASS_INFO, major), 1360},
      {"COCLASS minor", offsetof(_COCLASS_INFO, minor), 1362},
      {"COCLASS methods", offsetof(_COCLASS_INFO, methods), 1368},
      {"COCLASS events", offsetof(_COCLASS_INFO, events), 1376},
      {"COCLASS properties", offsetof(_COCLASS_INFO, properties), 1384},
      {"COCLASS next", offsetof(_COCLASS_INFO, next), 1392},
      {"COCLASS size", sizeof(_COCLASS_INFO), 1400},
      {"INTERFACE iid", offsetof(_INTERFACE_INFO, iid), 256},
      {"INTERFACE libid", offsetof(_INTERFACE_INFO, libid), 296},
      {"INTERFACE major", offsetof(_INTERFACE_INFO, major), 336},
      {"INTERFACE minor", offsetof(_INTERFACE_INFO, minor), 338},
      {"INTERFACE next", offsetof(_INTERFACE_INFO, next), 344},
      {"INTERFACE size", sizeof(_INTERFACE_INFO), 352},
      {"METHOD param_count", offsetof(_METHOD_INFO, param_count), 256},
      {"METHOD return_type", offsetof(_METHOD_INFO, return_type), 260},
      {"METHOD return_pointer_depth", offsetof(_METHOD_INFO, return_pointer_depth), 264},
      {"METHOD dispid", offsetof(_METHOD_INFO, dispid), 268},
      {"METHOD iid", offsetof(_METHOD_INFO, iid), 272},
      {"METHOD params", offsetof(_METHOD_INFO, params), 312},
      {"METHOD next", offsetof(_METHOD_INFO, next), 320},
      {"METHOD size", sizeof(_METHOD_INFO), 328},
      {"PARAM type", offsetof(_PARAM_INFO, type), 256},
      {"PARAM flags", offsetof(_PARAM_INFO, flags), 258},
      {"PARAM pointer_depth", offsetof(_PARAM_INFO, pointer_depth), 260},
      {"PARAM next", offsetof(_PARAM_INFO, next), 264},
      {"PARAM size", sizeof(_PARAM_INFO), 272},
      {"PROPERTY dispid", offsetof(_PROPERTY_INFO, dispid), 256},
      {"PROPERTY iid", offsetof(_PROPERTY_INFO, iid), 260},
      {"PROPERTY getter", offsetof(_PROPERTY_INFO, getter), 304},
      {"PROPERTY setter", offsetof(_PROPERTY_INFO, setter), 312},
      {"PROPERTY next", offsetof(_PROPERTY_INFO, next), 320},
      {"PROPERTY size", sizeof(_PROPERTY_INFO), 328},
  };
  for (const auto& c : cases) EXPECT_EQ(c.offset, c.expected) << c.field;
}

// One small library per registered version, with one interface.
class LibraryVersions : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const auto& v : {std::pair<int, int>{1, 0}, {2, 0}}) add(1, v.first, v.second);
    for (const auto& v : {std::pair<int, int>{1, 5}, {2, 0}}) add(2, v.first, v.second);
    for (const auto& v : {std::pair<int, int>{0, 1}, {3, 0}}) add(3, v.first, v.second);
    // A version key written "1.00", and a library with only a 32-bit file.
    setDefault("TypeLib\\" + idText(4) + "\\1.00", "Padded");
    setDefault("TypeLib\\" + idText(4) + "\\1.00\\0\\win64", reg_.dir().sys("padded.tlb"));
    setDefault("TypeLib\\" + idText(5) + "\\1.0", "Narrow");
    setDefault("TypeLib\\" + idText(5) + "\\1.0\\0\\win32", reg_.dir().sys("narrow.tlb"));
  }

  void add(std::uint32_t lib, int major, int minor) {
    winTypeLibraryModel m;
    m.libid = id(lib);
    m.major = static_cast<WORD>(major);
    m.minor = static_cast<WORD>(minor);
    m.name = "Lib" + std::to_string(lib) + " " + version(major, minor);
    m.addType(id(100 + lib), TKIND_DISPATCH, "I" + std::to_string(lib));
    registerLibrary(m, reg_.dir().sys("lib" + std::to_string(lib) + "-" + version(major, minor) + ".tlb"));
  }

  // The record line of a version, with its interface line when `details`.
  Lines record(std::uint32_t lib, int major, int minor, bool details) {
    const std::string v = version(major, minor);
    Lines out{"library Lib" + std::to_string(lib) + " " + v + " " + idText(lib) + " " + v + " " +
              reg_.dir().sys("lib" + std::to_string(lib) + "-" + v + ".tlb")};
    // A library's interface keys carry the version registered last.
    const std::string last = lib == 2 ? "2.0" : lib == 3 ? "3.0" : "2.0";
    if (details) {
      out.push_back("  interface I" + std::to_string(lib) + " " + idText(100 + lib) + " " +
                    idText(lib) + " " + last);
    }
    return out;
  }

  ScratchRegistry reg_;
};

TEST_F(LibraryVersions, SelectionTable) {
  const struct {
    std::string libid;
    int major, minor;
    HRESULT result;
    std::vector<std::pair<int, int>> versions;  // of the row's library, in order
  } cases[] = {
      {idText(1), 1, 0, S_OK, {{1, 0}}},
      {idText(1), 2, 0, S_OK, {{2, 0}}},
      {idText(1), 0, 0, S_OK, {{2, 0}}},
      {idText(1), -1, 0, S_OK, {{1, 0}, {2, 0}}},
      {idText(1), 1, -5, S_OK, {{1, 0}}},
      {idText(1), 3, 0, S_OK, {}},
      {idText(1), 70000, 0, S_OK, {}},
      {idText(2), 0, 0, S_OK, {{1, 5}}},
      {idText(2), -1, 7, S_OK, {{1, 5}, {2, 0}}},
      {idText(3), -1, 0, S_OK, {{3, 0}}},
      {idText(3), 0, 0, S_OK, {{3, 0}}},
      {idText(3), 0, 1, S_OK, {{3, 0}}},
      {idText(4), 1, 0, E_FAIL, {}},
      {idText(5), 1, 0, E_FAIL, {}},
      {idText(6), 1, 0, E_FAIL, {}},
      {idText(1) + "X", 1, 0, E_FAIL, {}},  // 39 characters: read, not registered
      {idText(1) + "XY", 1, 0, E_INVALIDARG, {}},
  };
  for (int details = 0; details <= 1; ++details) {
    for (const auto& c : cases) {
      const Counts before;
      _TYPELIB_INFO* info = reinterpret_cast<_TYPELIB_INFO*>(&details);
      EXPECT_EQ(zanGetLIBIDInfo(c.libid.c_str(), c.major, c.minor, details, &info), c.result)
          << c.libid << " " << c.major << "." << c.minor << " details " << details;
      Lines expected;
      const std::uint32_t lib = c.libid[8] - '0';
      for (const auto& v : c.versions) {
        for (const std::string& line : record(lib, v.first, v.second, details)) expected.push_back(line);
      }
      EXPECT_EQ(render(info), expected) << c.libid << " " << c.major << "." << c.minor;
      zanFreeComponentInfo(&info);
      EXPECT_EQ(info, nullptr);
      EXPECT_TRUE(Counts() == before);
    }
  }
  _TYPELIB_INFO* untouched = reinterpret_cast<_TYPELIB_INFO*>(&untouched);
  EXPECT_EQ(zanGetLIBIDInfo(nullptr, 1, 0, 0, &untouched), E_INVALIDARG);
  EXPECT_EQ(untouched, reinterpret_cast<_TYPELIB_INFO*>(&untouched));
  EXPECT_EQ(zanGetLIBIDInfo(idText(1).c_str(), 1, 0, 0, nullptr), E_INVALIDARG);
  zanFreeComponentInfo(nullptr);
}

// A generated-style server library: a dual interface with the object base
// functions, a source interface, properties, a class served only locally,
// one with two interfaces, a long method name, and server paths at the
// field's size.
class ServerLibrary : public ::testing::Test {
 protected:
  void SetUp() override {
    winTypeLibraryModel m;
    m.libid = id(1);
    m.major = 1;
    m.minor = 2;
    m.name = "Thing Library";
    const UINT thing = m.addType(id(10), TKIND_COCLASS, "Thing");
    const UINT dual = m.addType(id(20), TKIND_DISPATCH, "IThing");
    const UINT events = m.addType(id(21), TKIND_DISPATCH, "IThingEvents");
    const UINT local = m.addType(id(11), TKIND_COCLASS, "LocalOnly");
    const UINT two = m.addType(id(12), TKIND_COCLASS, "TwoFaces");
    const UINT ia = m.addType(id(22), TKIND_INTERFACE, "IA");
    const UINT ib = m.addType(id(23), TKIND_INTERFACE, "IB");
    const UINT longNames = m.addType(id(13), TKIND_COCLASS, "LongNames");
    const UINT ilong = m.addType(id(24), TKIND_INTERFACE, "ILong");
    const UINT full = m.addType(id(14), TKIND_COCLASS, "FullPath");
    m.addType(id(30), TKIND_ENUM, "Colours");
    m.implement(thing, dual, IMPLTYPEFLAG_FDEFAULT);
    m.implement(thing, events, IMPLTYPEFLAG_FDEFAULT | IMPLTYPEFLAG_FSOURCE);
    m.implement(local, dual, IMPLTYPEFLAG_FDEFAULT);
    m.implement(two, ia, IMPLTYPEFLAG_FDEFAULT);
    m.implement(two, ib, 0);
    m.implement(longNames, ilong, IMPLTYPEFLAG_FDEFAULT);
    m.implement(full, ia, IMPLTYPEFLAG_FDEFAULT);
    MEMBERID base = 0x60000000;
    for (const char* name : {"QueryInterface", "AddRef", "Release", "GetTypeInfoCount",
                             "GetTypeInfo", "GetIDsOfNames", "Invoke"}) {
      m.addFunction(dual, base++, INVOKE_FUNC, name, "HRESULT");
    }
    m.addFunction(dual, 10, INVOKE_FUNC, "Run", "HRESULT").params = {
        {"text", "BSTR**", PARAMFLAG_FIN | PARAMFLAG_FOUT}, {"count", "I4", PARAMFLAG_FIN | PARAMFLAG_FOPT}};
    m.addFunction(dual, 11, INVOKE_PROPERTYGET, "Size", "HRESULT").params = {
        {"value", "I4*", PARAMFLAG_FOUT | PARAMFLAG_FRETVAL}};
    m.addFunction(dual, 11, INVOKE_PROPERTYPUT, "Size", "HRESULT").params = {
        {"value", "I4", PARAMFLAG_FIN}};
    m.addFunction(dual, 12, INVOKE_PROPERTYGET, "PLFlags", "HRESULT").params = {
        {"value", "I4*", PARAMFLAG_FOUT | PARAMFLAG_FRETVAL}};
    m.addFunction(events, 1, INVOKE_FUNC, "Done", "VOID");
    m.addFunction(events, 2, INVOKE_FUNC, "Progress", "VOID").params = {{"percent", "I4", PARAMFLAG_FIN}};
    m.addFunction(ia, 1, INVOKE_FUNC, "Alpha", "HRESULT");
    m.addFunction(ib, 1, INVOKE_FUNC, "Beta", "HRESULT");
    m.addFunction(ib, 2, INVOKE_PROPERTYGET, "Gamma", "BSTR*");
    std::string longName = "xx";
    for (int i = 0; i < 298; ++i) longName += "\xC3\xA9";  // 300 characters, 598 bytes
    m.addFunction(ilong, 1, INVOKE_FUNC, longName, "HRESULT");
    registerLibrary(m, reg_.dir().sys("thing.tlb"));

    ASSERT_EQ(registerClass(10, "libwin.so", "Thing"), S_OK);
    ASSERT_EQ(registerClass(11, "tests_comreg.exe", "LocalOnly"), S_OK);
    ASSERT_EQ(registerClass(12, "libwin.so", "TwoFaces"), S_OK);
    ASSERT_EQ(registerClass(13, "libwin.so", "LongNames"), S_OK);
    ASSERT_EQ(registerClass(14, "libwin.so", "FullPath"), S_OK);
    setDefault("CLSID\\" + idText(13) + "\\InprocServer32", std::string(511, 'q') + '\0');
    setDefault("CLSID\\" + idText(14) + "\\InprocServer32", std::string(512, 'p'));
  }

  HRESULT registerClass(std::uint32_t n, const char* module, const std::string& name) {
    const GUID clsid = id(n), libid = id(1);
    const std::string prog = "Zan." + name;
    return zanRegisterServer(module, &clsid, &libid, 1, 2, name.c_str(), prog.c_str(),
                             (prog + ".1").c_str(), "Both");
  }

  Lines expected() const {
    const std::string lib = idText(1);
    std::string cut = "xx";
    for (int i = 0; i < 126; ++i) cut += "\xC3\xA9";  // 254 bytes: a character does not split
    auto cls = [&](const std::string& name, std::uint32_t n, const std::string& server) {
      return "  class " + name + " " + server + " Zan." + name + ".1 Zan." + name + " " +
             idText(n) + " " + lib + " 1.2";
    };
    const std::string iThing = " " + idText(20), iEvents = " " + idText(21);
    return {
        "library Thing Library " + lib + " 1.2 " + reg_.dir().sys("thing.tlb"),
        cls("Thing", 10, pathOf("libwin.so")),
        "    method Run params=2 ret=25/0 id=10" + iThing,
        "      param text 8/2 flags=3",
        "      param count 3/0 flags=17",
        "    event Done params=0 ret=24/0 id=1" + iEvents,
        "    event Progress params=1 ret=24/0 id=2" + iEvents,
        "      param percent 3/0 flags=1",
        "    property Size id=11" + iThing,
        "     get Size params=1 ret=25/0 id=11" + iThing,
        "      param value 3/1 flags=10",
        "     set Size params=1 ret=25/0 id=11" + iThing,
        "      param value 3/0 flags=1",
        cls("TwoFaces", 12, pathOf("libwin.so")),
        "    method Beta params=0 ret=25/0 id=1 " + idText(23),
        "    property Gamma id=2 " + idText(23),
        "     get Gamma params=0 ret=8/1 id=2 " + idText(23),
        cls("LongNames", 13, std::string(511, 'q')),
        "    method " + cut + " params=0 ret=25/0 id=1 " + idText(24),
        "  interface IThing " + idText(20) + " " + lib + " 1.2",
        "  interface IThingEvents " + idText(21) + " " + lib + " 1.2",
        "  interface IA " + idText(22) + " " + lib + " 1.2",
        "  interface IB " + idText(23) + " " + lib + " 1.2",
        "  interface ILong " + idText(24) + " " + lib + " 1.2",
    };
  }

  ScratchRegistry reg_;
};

TEST_F(ServerLibrary, DetailsDescribeExactlyWhatTheLibraryDeclares) {
  const Counts before;
  _TYPELIB_INFO* info = nullptr;
  ASSERT_EQ(zanGetLIBIDInfo(idText(1).c_str(), 1, 2, 1, &info), S_OK);
  EXPECT_EQ(render(info), expected());
  zanFreeComponentInfo(&info);
  EXPECT_TRUE(Counts() == before);
}

TEST_F(ServerLibrary, EachAllocationFailingInTurnLeaksNothing) {
  const Lines full = expected();
  bool reachedTheEnd = false;
  for (long n = 1; n < 2000 && !reachedTheEnd; ++n) {
    const Counts before;
    _TYPELIB_INFO* info = nullptr;
    ktFailNthAllocation(n);
    const HRESULT hr = zanGetLIBIDInfo(idText(1).c_str(), 1, 2, 1, &info);
    ktFailNthAllocation(0);
    EXPECT_TRUE(hr == S_OK || hr == E_OUTOFMEMORY || hr == E_FAIL) << n << " " << hr;
    if (FAILED(hr)) {
      EXPECT_EQ(info, nullptr) << n;
    }
    reachedTheEnd = hr == S_OK && render(info) == full;
    zanFreeComponentInfo(&info);
    EXPECT_TRUE(Counts() == before) << n;
  }
  EXPECT_TRUE(reachedTheEnd);
}

TEST(ComponentInfoFree, AMillionMethodsAreFreedWithoutRecursion) {
  const long blocks = ktLiveBlockCount();
  auto make = [](std::size_t size) {
    void* block = ktMalloc(size);
    std::memset(block, 0, size);
    return block;
  };
  auto info = static_cast<_TYPELIB_INFO*>(make(sizeof(_TYPELIB_INFO)));
  info->coclasses = static_cast<_COCLASS_INFO*>(make(sizeof(_COCLASS_INFO)));
  _METHOD_INFO** tail = &info->coclasses->methods;
  for (int i = 0; i < 1000000; ++i) {
    *tail = static_cast<_METHOD_INFO*>(make(sizeof(_METHOD_INFO)));
    tail = &(*tail)->next;
  }
  zanFreeComponentInfo(&info);
  EXPECT_EQ(info, nullptr);
  EXPECT_EQ(ktLiveBlockCount(), blocks);
}

}  // namespace
