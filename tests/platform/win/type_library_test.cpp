// Type libraries in the stand-in's own format: written by the model, read by
// LoadTypeLibEx through the ITypeLib and ITypeInfo calls, and registered.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/scratch_registry.h"
#include "support/temp_dir.h"
#include "win/oleauto.h"
#include "win/type_library_model.h"

namespace {

using zantest::TempDir;

// The number becomes the first field, so tests can tell types apart by Data1 alone. guidOf(2) is
// written {00000002-1111-4222-8300-000000000044}, the form used in the texts below.
GUID guidOf(std::uint32_t n) { return GUID{n, 0x1111, 0x4222, {0x83, 0, 0, 0, 0, 0, 0, 0x44}}; }

// Widens byte by byte, which is right for ASCII and would garble other UTF-8 text.
std::u16string wide(const std::string& text) { return std::u16string(text.begin(), text.end()); }

// Keeps the low byte of each character; a null text gives an empty string.
std::string narrow(const OLECHAR* text) {
  std::string out;
  for (; text && *text; ++text) out += static_cast<char>(*text);
  return out;
}

// Every kind, flag, invocation kind and pointer level once.
winTypeLibraryModel everything() {
  winTypeLibraryModel m;
  m.libid = guidOf(1);
  m.major = 3;
  m.minor = 14;
  m.name = "All Kinds";
  // The tests rely on this order: the class has index 0, IThing 1, IThingEvents 2, and the five
  // other kinds follow as 3 to 7.
  const UINT cls = m.addType(guidOf(2), TKIND_COCLASS, "Thing");
  const UINT dual = m.addType(guidOf(3), TKIND_INTERFACE, "IThing");
  const UINT events = m.addType(guidOf(4), TKIND_DISPATCH, "IThingEvents");
  for (TYPEKIND other : {TKIND_ENUM, TKIND_RECORD, TKIND_MODULE, TKIND_ALIAS, TKIND_UNION}) {
    m.addType(guidOf(10 + other), other, "Other" + std::to_string(other));
  }
  m.implement(cls, dual, IMPLTYPEFLAG_FDEFAULT);
  m.implement(cls, events, IMPLTYPEFLAG_FDEFAULT | IMPLTYPEFLAG_FSOURCE);
  // Lists the events interface a second time without flags, so that an entry with flags 0 is
  // covered as well.
  m.implement(cls, events, 0);
  winTypeFunction& run = m.addFunction(dual, 7, INVOKE_FUNC, "Run", "HRESULT");
  // Each star is one pointer level: "BSTR**" is read back as VT_PTR, VT_PTR, VT_BSTR.
  run.params = {{"text", "BSTR**", PARAMFLAG_FIN | PARAMFLAG_FOUT},
                {"count", "I4", PARAMFLAG_FOPT},
                {"result", "VARIANT*", PARAMFLAG_FOUT | PARAMFLAG_FRETVAL}};
  // The get and the put accessor share member 8 and the name "Size" but are two separate
  // functions, told apart by their invocation kind.
  m.addFunction(dual, 8, INVOKE_PROPERTYGET, "Size", "HRESULT").params = {
      {"value", "I4*", PARAMFLAG_FOUT | PARAMFLAG_FRETVAL}};
  m.addFunction(dual, 8, INVOKE_PROPERTYPUT, "Size", "HRESULT").params = {
      {"value", "I4", PARAMFLAG_FIN}};
  m.addFunction(dual, 9, INVOKE_PROPERTYPUTREF, "Target", "HRESULT").params = {
      {"index", "I2", PARAMFLAG_FIN}, {"rhs", "DISPATCH", PARAMFLAG_FIN}};
  // A negative member number and a name with a space and a percent sign, both of which have to
  // survive a format that separates its fields by spaces.
  m.addFunction(events, static_cast<MEMBERID>(-4), INVOKE_FUNC, "Done %1", "VOID");
  return m;
}

// Owns the reference that LoadTypeLibEx hands out and releases it even when a failed ASSERT leaves
// the test early.
struct Loaded {
  ITypeLib* lib = nullptr;
  ~Loaded() {
    if (lib) lib->Release();
  }
};

TEST(TypeLibrary, RoundTripThroughTheFileAndTheCalls) {
  TempDir dir;
  // Taken before anything is loaded and compared at the very end, so one forgotten release of an
  // object, a description or a string fails the test.
  const long objects = winLiveTypeObjectCount(), descriptions = winLiveTypeDescriptionCount(),
             bstrs = winLiveBstrCount();
  const winTypeLibraryModel model = everything();
  ASSERT_TRUE(winWriteTypeLibrary(model, dir / "all.tlb"));
  winTypeLibraryModel reread;
  ASSERT_TRUE(winParseTypeLibrary(zantest::readFile(dir / "all.tlb"), reread));
  // The models are compared through their written form, which covers every field the format
  // carries.
  EXPECT_EQ(winFormatTypeLibrary(reread), winFormatTypeLibrary(model));
  {
    // Lives in an inner block so that the library is released before the counts are read.
    Loaded loaded;
    ASSERT_EQ(LoadTypeLibEx(wide(dir.sys("all.tlb")).c_str(), REGKIND_NONE, &loaded.lib), S_OK);
    ITypeLib* lib = loaded.lib;
    TLIBATTR* libAttr = nullptr;
    ASSERT_EQ(lib->GetLibAttr(&libAttr), S_OK);
    EXPECT_EQ(libAttr->wMajorVerNum, 3);
    EXPECT_EQ(libAttr->wMinorVerNum, 14);
    EXPECT_EQ(libAttr->guid.Data1, 1u);
    lib->ReleaseTLibAttr(libAttr);
    ASSERT_EQ(lib->GetTypeInfoCount(), 8u);
    for (UINT i = 0; i < 8; ++i) {
      TYPEKIND kind = TKIND_ENUM;
      EXPECT_EQ(lib->GetTypeInfoType(i, &kind), S_OK);
      EXPECT_EQ(kind, model.types[i].kind) << i;
    }

    ITypeInfo* cls = nullptr;
    ASSERT_EQ(lib->GetTypeInfo(0, &cls), S_OK);
    const INT implFlags[] = {IMPLTYPEFLAG_FDEFAULT, IMPLTYPEFLAG_FDEFAULT | IMPLTYPEFLAG_FSOURCE, 0};
    for (UINT i = 0; i < 3; ++i) {
      // Starts at a value that is not expected, since the third entry has flags 0 and an untouched
      // variable could otherwise pass.
      INT flags = -1;
      HREFTYPE ref = 0;
      EXPECT_EQ(cls->GetImplTypeFlags(i, &flags), S_OK);
      EXPECT_EQ(flags, implFlags[i]);
      // An implemented interface is reached in two steps: the index gives a reference number, and
      // that number gives the type info, which is released separately.
      ASSERT_EQ(cls->GetRefTypeOfImplType(i, &ref), S_OK);
      ITypeInfo* implemented = nullptr;
      ASSERT_EQ(cls->GetRefTypeInfo(ref, &implemented), S_OK);
      TYPEATTR* attr = nullptr;
      ASSERT_EQ(implemented->GetTypeAttr(&attr), S_OK);
      // Entry 0 is IThing, made with guidOf(3); entries 1 and 2 are both IThingEvents, guidOf(4).
      EXPECT_EQ(attr->guid.Data1, i == 0 ? 3u : 4u);
      implemented->ReleaseTypeAttr(attr);
      implemented->Release();
    }
    cls->Release();

    ITypeInfo* dual = nullptr;
    ASSERT_EQ(lib->GetTypeInfo(1, &dual), S_OK);
    TYPEATTR* attr = nullptr;
    ASSERT_EQ(dual->GetTypeAttr(&attr), S_OK);
    // Run, the two accessors of Size, and Target: accessors are counted one by one, not per
    // property.
    EXPECT_EQ(attr->cFuncs, 4);
    const struct {
      INVOKEKIND invkind;
      MEMBERID memid;
      std::vector<VARTYPE> firstParamChain;  // vt at each level
      WORD firstParamFlags;
    } functions[] = {
        {INVOKE_FUNC, 7, {VT_PTR, VT_PTR, VT_BSTR}, PARAMFLAG_FIN | PARAMFLAG_FOUT},
        {INVOKE_PROPERTYGET, 8, {VT_PTR, VT_I4}, PARAMFLAG_FOUT | PARAMFLAG_FRETVAL},
        {INVOKE_PROPERTYPUT, 8, {VT_I4}, PARAMFLAG_FIN},
        {INVOKE_PROPERTYPUTREF, 9, {VT_I2}, PARAMFLAG_FIN},
    };
    for (UINT i = 0; i < attr->cFuncs; ++i) {
      FUNCDESC* desc = nullptr;
      ASSERT_EQ(dual->GetFuncDesc(i, &desc), S_OK);
      EXPECT_EQ(desc->invkind, functions[i].invkind);
      EXPECT_EQ(desc->memid, functions[i].memid);
      EXPECT_EQ(desc->elemdescFunc.tdesc.vt, VT_HRESULT);
      ASSERT_GE(desc->cParams, 1);
      // Follows the first parameter from its outermost level inwards, one expected type at a time.
      const TYPEDESC* t = &desc->lprgelemdescParam[0].tdesc;
      for (VARTYPE vt : functions[i].firstParamChain) {
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(t->vt, vt) << i;
        // lptdesc has a meaning only when the level is VT_PTR, so the walk ends with null at any
        // other type. The ASSERT above then stops a chain that is shorter than expected.
        t = t->vt == VT_PTR ? t->lptdesc : nullptr;
      }
      EXPECT_EQ(desc->lprgelemdescParam[0].paramdesc.wParamFlags, functions[i].firstParamFlags);
      dual->ReleaseFuncDesc(desc);
    }
    FUNCDESC* run = nullptr;
    ASSERT_EQ(dual->GetFuncDesc(0, &run), S_OK);
    EXPECT_EQ(run->lprgelemdescParam[1].paramdesc.wParamFlags, PARAMFLAG_FOPT);
    EXPECT_EQ(run->lprgelemdescParam[2].tdesc.lptdesc->vt, VT_VARIANT);
    dual->ReleaseFuncDesc(run);
    // Valid indexes are 0 to 3, so 4 is the first one past the end.
    EXPECT_EQ(dual->GetFuncDesc(4, &run), TYPE_E_ELEMENTNOTFOUND);
    // Released only now, because the loop above reads cFuncs from it.
    dual->ReleaseTypeAttr(attr);
    dual->Release();
  }
  EXPECT_EQ(winLiveTypeObjectCount(), objects);
  EXPECT_EQ(winLiveTypeDescriptionCount(), descriptions);
  EXPECT_EQ(winLiveBstrCount(), bstrs);
}

TEST(TypeLibrary, NamesFollowThePropertyRule) {
  TempDir dir;
  ASSERT_TRUE(winWriteTypeLibrary(everything(), dir / "all.tlb"));
  Loaded loaded;
  ASSERT_EQ(LoadTypeLibEx(wide(dir.sys("all.tlb")).c_str(), REGKIND_NONE, &loaded.lib), S_OK);
  ITypeInfo* dual = nullptr;
  ASSERT_EQ(loaded.lib->GetTypeInfo(1, &dual), S_OK);
  const long bstrs = winLiveBstrCount();
  // The member's own name comes first, then its parameters in order, cut to max. For member 9 max
  // would leave room for "rhs", so the two names show that the rule drops it and not the limit.
  // For member 8 the put accessor would give "Size" alone.
  const struct {
    MEMBERID memid;
    UINT max;
    std::vector<std::string> names;
  } cases[] = {
      {7, 4, {"Run", "text", "count", "result"}},
      {7, 2, {"Run", "text"}},
      {8, 2, {"Size", "value"}},  // the get accessor's names
      {9, 3, {"Target", "index"}},  // a put's right-hand value has no name
  };
  for (const auto& c : cases) {
    // Four slots, as many as the largest max in the table.
    BSTR names[4] = {};
    UINT count = 0;
    ASSERT_EQ(dual->GetNames(c.memid, names, c.max, &count), S_OK);
    std::vector<std::string> got;
    for (UINT i = 0; i < count; ++i) {
      got.push_back(narrow(names[i]));
      // The strings belong to the caller; the count at the end of the test relies on this.
      SysFreeString(names[i]);
    }
    EXPECT_EQ(got, c.names) << c.memid;
  }
  // The lookup ignores case, so "sIZE" finds member 8. The names are writable arrays because the
  // call takes pointers to non-const characters.
  OLECHAR size[] = u"sIZE";
  OLECHAR* names[] = {size};
  MEMBERID id = 0;
  EXPECT_EQ(dual->GetIDsOfNames(names, 1, &id), S_OK);
  EXPECT_EQ(id, 8);
  OLECHAR missing[] = u"Nope";
  names[0] = missing;
  EXPECT_EQ(dual->GetIDsOfNames(names, 1, &id), DISP_E_UNKNOWNNAME);
  // A failed lookup overwrites the 8 left from the call before.
  EXPECT_EQ(id, MEMBERID_NIL);
  EXPECT_EQ(dual->GetTypeComp(nullptr), E_NOTIMPL);
  EXPECT_EQ(winLiveBstrCount(), bstrs);
  dual->Release();
}

TEST(TypeLibrary, MalformedFilesAreRefused) {
  TempDir dir;
  const std::string good = winFormatTypeLibrary(everything());
  // A valid start of a file, the version line and a library named "L" of version 1.0, to which the
  // cases add their own faulty lines.
  const std::string head = "zanqob-typelib 1\nlibrary {00000001-1111-4222-8300-000000000044} 1 0 L\n";
  // Each text breaks one rule. With a single type in the file the only valid reference is 0, so
  // "implements 1" is out of range; flags are accepted only with default before source; and
  // functions belong to interfaces, not to a class. The last case takes a good file and cuts off
  // its end.
  const struct {
    const char* what;
    std::string text;
  } cases[] = {
      {"version line cut", "zanqob-typelib\n"},
      {"library line cut", "zanqob-typelib 1\nlibrary {00000001-1111-4222-8300-000000000044} 1 0\n"},
      {"type line cut", head + "type {00000002-1111-4222-8300-000000000044} class\n"},
      {"implements line cut", head + "type {00000002-1111-4222-8300-000000000044} class C\nimplements 0\n"},
      {"function line cut", head + "type {00000002-1111-4222-8300-000000000044} interface I\nfunction 1 func HRESULT\n"},
      {"param line cut", head + "type {00000002-1111-4222-8300-000000000044} interface I\nfunction 1 func HRESULT F\nparam I4 in\n"},
      {"unknown kind", head + "type {00000002-1111-4222-8300-000000000044} widget W\n"},
      {"unknown invocation", head + "type {00000002-1111-4222-8300-000000000044} interface I\nfunction 1 call HRESULT F\n"},
      {"unknown variant type", head + "type {00000002-1111-4222-8300-000000000044} interface I\nfunction 1 func WORD F\n"},
      {"bad identifier", head + "type {00000002-1111-4222-8300-00000000004} class C\n"},
      {"lower-case identifier", head + "type {0000000a-1111-4222-8300-000000000044} class C\n"},
      {"type reference out of range", head + "type {00000002-1111-4222-8300-000000000044} class C\nimplements 1 default\n"},
      {"flags out of order", head + "type {00000002-1111-4222-8300-000000000044} class C\nimplements 0 source,default\n"},
      {"functions on a class", head + "type {00000002-1111-4222-8300-000000000044} class C\nfunction 1 func HRESULT F\n"},
      {"truncated last line", good.substr(0, good.size() - 3)},
  };
  for (const auto& c : cases) {
    zantest::writeFile(dir / "bad.tlb", c.text);
    ITypeLib* lib = nullptr;
    // A file that can be read but not understood gives this code, while a missing file, tried
    // after the loop, gives TYPE_E_CANTLOADLIBRARY.
    EXPECT_EQ(LoadTypeLibEx(wide(dir.sys("bad.tlb")).c_str(), REGKIND_NONE, &lib), TYPE_E_INVDATAREAD)
        << c.what;
    EXPECT_EQ(lib, nullptr);
  }
  ITypeLib* lib = nullptr;
  EXPECT_EQ(LoadTypeLibEx(wide(dir.sys("missing.tlb")).c_str(), REGKIND_NONE, &lib),
            TYPE_E_CANTLOADLIBRARY);
}

TEST(TypeLibrary, RegistrationWritesTheLibraryAndInterfaceKeys) {
  zantest::ScratchRegistry reg;
  ASSERT_TRUE(winWriteTypeLibrary(everything(), reg.dir() / "all.tlb"));
  const std::u16string path = wide(reg.dir().sys("all.tlb"));
  Loaded loaded;
  ASSERT_EQ(LoadTypeLibEx(path.c_str(), REGKIND_NONE, &loaded.lib), S_OK);
  EXPECT_EQ(reg.listing(), std::vector<std::string>{}) << "REGKIND_NONE registers nothing";
  // No help folder is passed, and the listing below has no entry for one.
  ASSERT_EQ(RegisterTypeLib(loaded.lib, path.c_str(), nullptr), S_OK);
  const std::string lib = "TypeLib\\{00000001-1111-4222-8300-000000000044}";
  const std::string i3 = "Interface\\{00000003-1111-4222-8300-000000000044}";
  const std::string i4 = "Interface\\{00000004-1111-4222-8300-000000000044}";
  // Builds the listed form of a text value: type number 1, a space, then the bytes with the
  // terminator, which is stored as part of the data.
  auto sz = [](const std::string& t) { return "1 " + zantest::shownBytes(t + '\0'); };
  // Of the eight types only the interface and the dispatch interface get a key under "Interface";
  // the class and the other kinds add none. The version is written in decimal, 3 and 14 as "3.14",
  // and the file's path goes under language 0 and win64.
  EXPECT_EQ(reg.listing(),
            (std::vector<std::string>{
                "Interface", i3, i3 + " [@] " + sz("IThing"), i3 + "\\TypeLib",
                i3 + "\\TypeLib [@] " + sz("{00000001-1111-4222-8300-000000000044}"),
                i3 + "\\TypeLib [Version] " + sz("3.14"), i4, i4 + " [@] " + sz("IThingEvents"),
                i4 + "\\TypeLib", i4 + "\\TypeLib [@] " + sz("{00000001-1111-4222-8300-000000000044}"),
                i4 + "\\TypeLib [Version] " + sz("3.14"), "TypeLib", lib, lib + "\\3.14",
                lib + "\\3.14 [@] " + sz("All Kinds"), lib + "\\3.14\\0", lib + "\\3.14\\0\\win64",
                lib + "\\3.14\\0\\win64 [@] " + sz(reg.dir().sys("all.tlb"))}));
}

TEST(Bstr, TextsCarryTheirLengthAndAreCounted) {
  const long live = winLiveBstrCount();
  BSTR text = SysAllocString(u"abc");
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(SysStringLen(text), 3u);
  EXPECT_EQ(text[3], 0);
  // A null source with a length makes a string of that many characters. Its length is 2 although
  // its first character is zero, so the length is stored with the text and not found by looking
  // for the terminator.
  BSTR empty = SysAllocStringLen(nullptr, 2);
  EXPECT_EQ(SysStringLen(empty), 2u);
  EXPECT_EQ(empty[0], 0);
  EXPECT_EQ(SysAllocString(nullptr), nullptr);
  // The null text gave no string and is not counted, which leaves the two made above.
  EXPECT_EQ(winLiveBstrCount(), live + 2);
  SysFreeString(text);
  SysFreeString(empty);
  SysFreeString(nullptr);
  EXPECT_EQ(winLiveBstrCount(), live);
}

}  // namespace
