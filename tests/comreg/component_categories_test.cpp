// Add-ins and COM components registered by category, found again through
// their categories, and removed by their type-library record.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "comreg/component_categories.h"
#include "kit/allocator.h"
#include "support/component_listing.h"
#include "support/program_run.h"
#include "support/scratch_registry.h"
#include "win/com_objects.h"
#include "win/fault_injection.h"
#include "win/guid.h"
#include "win/oleauto.h"
#include "win/registry.h"
#include "win/type_library_model.h"
#include "zanqob/com_registration.h"
#include "zanqob/component_categories.h"

namespace {

using Lines = std::vector<std::string>;
using zantest::ScratchRegistry;

GUID id(std::uint32_t n) { return GUID{n, 0x1111, 0x4222, {0x83, 0, 0, 0, 0, 0, 0, 0x44}}; }
std::string text(std::uint32_t n) { return winBracedGuidText(id(n)); }
std::string category(const CATID& c) { return "Component Categories\\" + winBracedGuidText(c); }
std::string sz(const std::string& value) { return "1 " + zantest::shownBytes(value + '\0'); }

const std::string kXL = category(zan::XLComponentCategory);
const std::string kCOM = category(zan::COMComponentCategory);

void makeKey(const std::string& path, const char* value = nullptr, const char* valueName = nullptr) {
  HKEY key = nullptr;
  ASSERT_EQ(RegCreateKeyExA(HKEY_CLASSES_ROOT, path.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr,
                            &key, nullptr),
            ERROR_SUCCESS);
  if (value) {
    EXPECT_EQ(RegSetValueExA(key, valueName, 0, REG_SZ, reinterpret_cast<const BYTE*>(value),
                             static_cast<DWORD>(std::strlen(value) + 1)),
              ERROR_SUCCESS);
  }
  RegCloseKey(key);
}

bool has(const Lines& lines, const std::string& line) {
  return std::find(lines.begin(), lines.end(), line) != lines.end();
}

// The keys of a listing, values left out.
Lines keysOf(const Lines& listing) {
  Lines keys;
  for (const std::string& l : listing) {
    if (l.find(" [") == std::string::npos) keys.push_back(l);
  }
  return keys;
}

// The lines that mention none of `texts`.
Lines without(const Lines& listing, const Lines& texts) {
  Lines out;
  for (const std::string& l : listing) {
    bool mentioned = false;
    for (const std::string& t : texts) mentioned = mentioned || l.find(t) != std::string::npos;
    if (!mentioned) out.push_back(l);
  }
  return out;
}

struct Component {
  std::uint32_t library;
  WORD major;
  std::vector<std::uint32_t> classes;
  std::vector<std::string> names;  // the version-independent ProgIDs
  std::uint32_t iface;
};

// An add-in of one class, and a COM component of two classes in one
// library; each with a library file written and registered.
const Component kAddIn{0x1A, 1, {0xA1}, {"Adder.Calc"}, 0x1F1};
const Component kCom{0x1B, 2, {0xB1, 0xB2}, {"Comp.Thing", "Comp.Other"}, 0x1F2};

// What names a component in a listing: every line that mentions one of
// these belongs to it.
Lines textsOf(const Component& c) {
  Lines t{text(c.library), text(c.iface)};
  for (std::uint32_t k : c.classes) t.push_back(text(k));
  for (const std::string& n : c.names) t.push_back(n);
  return t;
}

using RegisterFn = HRESULT (*)(const char*, const CLSID*, const GUID*, std::uint16_t, std::uint16_t,
                               const char*, const char*, const char*);

class Components : public ::testing::Test {
 protected:
  void TearDown() override {
    winResetFaults();
    ktFailNthAllocation(0);
  }

  void writeLibrary(const Component& c) {
    winTypeLibraryModel model;
    model.libid = id(c.library);
    model.major = c.major;
    model.minor = 0;
    model.name = c.names[0].substr(0, c.names[0].find('.')) + "Lib";
    const UINT iface = model.addType(id(c.iface), TKIND_DISPATCH, "I" + model.name);
    model.addFunction(iface, 1, INVOKE_FUNC, "Run", "HRESULT");
    for (std::size_t i = 0; i < c.classes.size(); ++i) {
      const UINT cls = model.addType(id(c.classes[i]), TKIND_COCLASS, c.names[i]);
      model.implement(cls, iface, IMPLTYPEFLAG_FDEFAULT);
    }
    const std::string file = reg_.dir() / (model.name + ".tlb");
    ASSERT_TRUE(winWriteTypeLibrary(model, file));
    const std::u16string wide(file.begin(), file.end());
    ITypeLib* lib = nullptr;
    ASSERT_EQ(LoadTypeLibEx(wide.c_str(), REGKIND_REGISTER, &lib), S_OK);
    lib->Release();
  }

  void add(const Component& c, RegisterFn fn) {
    writeLibrary(c);
    for (std::size_t i = 0; i < c.classes.size(); ++i) {
      const CLSID clsid = id(c.classes[i]);
      const GUID libid = id(c.library);
      const std::string progId = c.names[i] + "." + std::to_string(c.major);
      ASSERT_EQ(fn("libwin.so", &clsid, &libid, c.major, 0, c.names[i].c_str(), c.names[i].c_str(),
                   progId.c_str()),
                S_OK);
    }
  }

  void addBoth() {
    add(kAddIn, zanRegisterZelCorXLComponent);
    add(kCom, zanRegisterZelCorCOMComponent);
  }

  Lines lookup(const char* name, unsigned mask, int details = 0) {
    _TYPELIB_INFO* info = nullptr;
    EXPECT_EQ(zanGetComponentInfo(name, 0, 0, details, mask, &info), S_OK);
    const Lines lines = zantest::componentLines(info);
    zanFreeComponentInfo(&info);
    return lines;
  }

  // The described record of the component that `name` finds, with details.
  _TYPELIB_INFO* record(const char* name) {
    _TYPELIB_INFO* info = nullptr;
    EXPECT_EQ(zanGetComponentInfo(name, 0, 0, 1, 3, &info), S_OK);
    return info;
  }

  ScratchRegistry reg_;
};

std::string libraryLine(const Component& c) {
  const std::string name = c.names[0].substr(0, c.names[0].find('.')) + "Lib";
  return "library " + name + " " + text(c.library) + " " + std::to_string(c.major) + ".0";
}

TEST_F(Components, RegistrationWritesEachCategoryOnceAndMarksTheClass) {
  addBoth();
  const Lines l = reg_.listing();
  EXPECT_TRUE(has(l, kXL + " [409] " + sz("Zelcor Excel Forge Components")));
  EXPECT_TRUE(has(l, kCOM + " [409] " + sz("Zelcor COM Forge Components")));
  EXPECT_EQ(std::count_if(l.begin(), l.end(),
                          [](const std::string& s) { return s.rfind("Component Categories", 0) == 0; }),
            5);  // the root key, two keys, two descriptions
  const std::string a1 = "CLSID\\" + text(0xA1);
  EXPECT_TRUE(has(l, a1 + "\\Implemented Categories\\" + winBracedGuidText(zan::XLComponentCategory)));
  EXPECT_TRUE(has(l, "CLSID\\" + text(0xB2) + "\\Implemented Categories\\" +
                         winBracedGuidText(zan::COMComponentCategory)));
  EXPECT_FALSE(has(l, a1 + "\\Implemented Categories\\" +
                          winBracedGuidText(zan::COMComponentCategory)));
  EXPECT_TRUE(has(l, a1 + "\\InprocServer32 [ThreadingModel] " + sz("Both")));
}

TEST_F(Components, AnExistingCategoryKeepsItsDescription) {
  makeKey(kXL, "Kept", "409");
  add(kAddIn, zanRegisterZelCorXLComponent);
  const Lines l = reg_.listing();
  EXPECT_TRUE(has(l, kXL + " [409] " + sz("Kept")));
  EXPECT_FALSE(has(l, kXL + " [409] " + sz("Zelcor Excel Forge Components")));
}

// Each row: what is set up to fail, the call, its result and the keys that
// stay (besides those of the fixture's other component).
TEST_F(Components, FailureRows) {
  const CLSID a1 = id(0xA1);
  const GUID lib = id(0x1A);
  const std::string cls = "CLSID\\" + text(0xA1);
  const std::string marks = cls + "\\Implemented Categories";
  const std::string mark = marks + "\\" + winBracedGuidText(zan::XLComponentCategory);
  const Lines serverKeys{"Adder.Calc", "Adder.Calc\\CLSID", "Adder.Calc\\CurVer", "Adder.Calc.1",
                         "Adder.Calc.1\\CLSID", "CLSID", cls, cls + "\\InprocServer32",
                         cls + "\\ProgID", cls + "\\TypeLib", cls + "\\VersionIndependentProgID"};
  auto reg = [&] {
    return zanRegisterZelCorXLComponent("libwin.so", &a1, &lib, 1, 0, "Adder.Calc", "Adder.Calc",
                                        "Adder.Calc.1");
  };
  auto unreg = [&] { return zanUnRegisterZelCorXLComponent(&a1, "Adder.Calc", "Adder.Calc.1"); };
  auto sorted = [](Lines l) {
    std::sort(l.begin(), l.end());
    return l;
  };
  Lines withServer = serverKeys;
  withServer.insert(withServer.end(), {"Component Categories", kXL});
  Lines whole = withServer;
  whole.insert(whole.end(), {marks, mark});

  const struct Row {
    const char* what;
    std::function<void()> before;  // runs with the registry as the row wants it
    std::function<HRESULT()> call;
    HRESULT result;
    Lines keys;
  } rows[] = {
      {"category cannot be registered",
       [] { winRegistryDeny(WIN_REG_DENY_CREATE, "Component Categories", nullptr); }, reg,
       E_ACCESSDENIED, {}},
      {"server registration fails",
       [] { winRegistryDeny(WIN_REG_DENY_CREATE, "Adder.Calc", nullptr); }, reg, E_ACCESSDENIED,
       {"CLSID", cls, cls + "\\InprocServer32", cls + "\\ProgID", cls + "\\TypeLib",
        cls + "\\VersionIndependentProgID", "Component Categories", kXL}},
      {"manager cannot be opened",
       [&] {
         makeKey(kXL);
         winFailNextCalls("CoCreateInstance", static_cast<DWORD>(REGDB_E_CLASSNOTREG), 1);
       },
       reg, REGDB_E_CLASSNOTREG, withServer},
      {"marking fails", [&] { winRegistryDeny(WIN_REG_DENY_CREATE, marks.c_str(), nullptr); }, reg,
       E_ACCESSDENIED, withServer},
      {"removal of a null class", [&] { ASSERT_EQ(reg(), S_OK); },
       [] { return zanUnRegisterZelCorXLComponent(nullptr, "Adder.Calc", "Adder.Calc.1"); },
       E_INVALIDARG, whole},
      {"removal without a manager",
       [&] {
         ASSERT_EQ(reg(), S_OK);
         winFailNextCalls("CoCreateInstance", static_cast<DWORD>(E_OUTOFMEMORY), 1);
       },
       unreg, S_OK, {"CLSID", "Component Categories", kXL}},
      {"removal of server keys denied",
       [&] {
         ASSERT_EQ(reg(), S_OK);
         winRegistryDeny(WIN_REG_DENY_DELETE, "Adder.Calc.1", nullptr);
       },
       unreg, E_FAIL, {"Adder.Calc.1", "Adder.Calc.1\\CLSID", "CLSID", "Component Categories", kXL}},
  };
  for (const Row& row : rows) {
    ScratchRegistry scratch;
    row.before();
    EXPECT_EQ(row.call(), row.result) << row.what;
    winRegistryClearDenials();
    winResetFaults();
    EXPECT_EQ(sorted(keysOf(scratch.listing())), sorted(row.keys)) << row.what;
  }
}

// Every call on the thread's COM state: none stays none, an apartment of
// either mode stays with its count.
TEST_F(Components, EachCallLeavesTheThreadsComStateAsItFoundIt) {
  addBoth();
  const CLSID c9 = id(0xC9);
  const GUID lib = id(0x1A);
  const struct {
    const char* name;
    std::function<HRESULT()> call;
  } calls[] = {
      {"register add-in",
       [&] {
         return zanRegisterZelCorXLComponent("libwin.so", &c9, &lib, 1, 0, "N", "N.X", "N.X.1");
       }},
      {"register COM",
       [&] {
         return zanRegisterZelCorCOMComponent("libwin.so", &c9, &lib, 1, 0, "N", "N.X", "N.X.1");
       }},
      {"remove add-in", [&] { return zanUnRegisterZelCorXLComponent(&c9, "N.X", "N.X.1"); }},
      {"remove COM", [&] { return zanUnRegisterZelCorCOMComponent(&c9, "N.X", "N.X.1"); }},
      {"lookup",
       [&] {
         _TYPELIB_INFO* info = nullptr;
         const HRESULT hr = zanGetComponentInfo(nullptr, 0, 0, 1, 3, &info);
         if (!info) return E_UNEXPECTED;
         zanFreeComponentInfo(&info);
         return hr;
       }},
      {"removal by record",
       [&] {
         _TYPELIB_INFO* info = nullptr;
         zanGetLIBIDInfo(text(0x1A).c_str(), 1, 0, 1, &info);
         const HRESULT hr = info ? zanUnRegisterComponent(info) : E_UNEXPECTED;
         zanFreeComponentInfo(&info);
         return hr;
       }},
  };
  const struct {
    const char* state;
    int inits;  // 0: no COM
    DWORD mode;
  } states[] = {{"no COM", 0, 0},
                {"single-threaded, twice", 2, COINIT_APARTMENTTHREADED},
                {"multi-threaded", 1, COINIT_MULTITHREADED}};
  for (const auto& s : states) {
    for (const auto& c : calls) {
      add(kAddIn, zanRegisterZelCorXLComponent);  // the removals took it
      std::thread([&] {
        for (int i = 0; i < s.inits; ++i) ASSERT_TRUE(SUCCEEDED(CoInitializeEx(nullptr, s.mode)));
        const int mode = winComApartmentMode();
        EXPECT_EQ(c.call(), S_OK) << s.state << ": " << c.name;
        EXPECT_EQ(winComInitCount(), s.inits) << s.state << ": " << c.name;
        EXPECT_EQ(winComApartmentMode(), mode) << s.state << ": " << c.name;
        for (int i = 0; i < s.inits; ++i) CoUninitialize();
      }).join();
    }
  }
}

TEST_F(Components, LookupByNameAndMask) {
  addBoth();
  // A class marked as a component but registered only as a local server,
  // and one without a "Version" of its library: neither is described.
  const std::string xlMark = "\\Implemented Categories\\" + winBracedGuidText(zan::XLComponentCategory);
  for (std::uint32_t k : {0xA7u, 0xA8u}) {
    const std::string cls = "CLSID\\" + text(k);
    makeKey(cls, "Odd");
    makeKey(cls + (k == 0xA7 ? "\\LocalServer32" : "\\InprocServer32"), "/x");
    makeKey(cls + "\\ProgID", "Adder.Odd.1");
    makeKey(cls + "\\VersionIndependentProgID", "Adder.Odd");
    makeKey(cls + "\\TypeLib", text(0x1B).c_str());
    if (k == 0xA7) makeKey(cls + "\\TypeLib", "2.0", "Version");
    makeKey(cls + xlMark);
  }
  const Lines both{libraryLine(kAddIn), libraryLine(kCom)};
  const struct {
    const char* name;
    unsigned mask;
    Lines expected;
  } cases[] = {
      {nullptr, 3, both},
      {nullptr, 7, both},
      {"Adder", 3, {libraryLine(kAddIn)}},
      {"Comp", 1, {}},
      {"Adde", 3, {}},
      {"", 3, {}},
      {nullptr, 0, {}},
      {nullptr, 1, {libraryLine(kAddIn)}},
      {nullptr, 2, {libraryLine(kCom)}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(lookup(c.name, c.mask), c.expected) << (c.name ? c.name : "(null)") << " " << c.mask;
  }
  // Two classes of one library: one description, with both classes.
  EXPECT_EQ(lookup("Comp", 2, 1),
            (Lines{libraryLine(kCom), "  class Comp.Thing " + text(0xB1) + " Comp.Thing Comp.Thing.2",
                   "  class Comp.Other " + text(0xB2) + " Comp.Other Comp.Other.2",
                   "  interface IComp" + std::string("Lib ") + text(0x1F2)}));
  _TYPELIB_INFO* untouched = reinterpret_cast<_TYPELIB_INFO*>(1);
  EXPECT_EQ(zanGetComponentInfo(nullptr, 0, 0, 0, 3, nullptr), E_INVALIDARG);
  EXPECT_EQ(untouched, reinterpret_cast<_TYPELIB_INFO*>(1));
}

TEST_F(Components, LookupWithoutAManagerAnswersWhyAndGivesNothing) {
  addBoth();
  winFailNextCalls("CoCreateInstance", static_cast<DWORD>(REGDB_E_CLASSNOTREG), 2);
  _TYPELIB_INFO* info = reinterpret_cast<_TYPELIB_INFO*>(1);
  EXPECT_EQ(zanGetComponentInfo(nullptr, 0, 0, 0, 3, &info), REGDB_E_CLASSNOTREG);
  EXPECT_EQ(info, nullptr);
  // One failure is retried; without COM the retry finds no apartment, as
  // only a missing apartment makes one.
  winFailNextCalls("CoCreateInstance", static_cast<DWORD>(REGDB_E_CLASSNOTREG), 1);
  EXPECT_EQ(zanGetComponentInfo(nullptr, 0, 0, 0, 3, &info), CO_E_NOTINITIALIZED);
  ASSERT_EQ(CoInitialize(nullptr), S_OK);
  winFailNextCalls("CoCreateInstance", static_cast<DWORD>(REGDB_E_CLASSNOTREG), 1);
  EXPECT_EQ(lookup(nullptr, 3), (Lines{libraryLine(kAddIn), libraryLine(kCom)}));
  CoUninitialize();
}

TEST_F(Components, EachAllocationFailingInTurnLeaksNothing) {
  addBoth();
  const Lines full = lookup(nullptr, 3, 1);
  bool reachedTheEnd = false;
  for (long n = 1; n < 3000 && !reachedTheEnd; ++n) {
    const long blocks = ktLiveBlockCount(), bstrs = winLiveBstrCount(),
               objects = winLiveTypeObjectCount() + winLiveComObjectCount(),
               handles = winRegistryOpenHandleCount();
    _TYPELIB_INFO* info = nullptr;
    ktFailNthAllocation(n);
    const HRESULT hr = zanGetComponentInfo(nullptr, 0, 0, 1, 3, &info);
    ktFailNthAllocation(0);
    EXPECT_TRUE(hr == S_OK || hr == E_OUTOFMEMORY) << n << " " << hr;
    if (FAILED(hr)) {
      EXPECT_EQ(info, nullptr) << n;
    }
    reachedTheEnd = hr == S_OK && zantest::componentLines(info) == full;
    zanFreeComponentInfo(&info);
    EXPECT_EQ(ktLiveBlockCount(), blocks) << n;
    EXPECT_EQ(winLiveBstrCount(), bstrs) << n;
    EXPECT_EQ(winLiveTypeObjectCount() + winLiveComObjectCount(), objects) << n;
    EXPECT_EQ(winRegistryOpenHandleCount(), handles) << n;
  }
  EXPECT_TRUE(reachedTheEnd);
}

TEST_F(Components, RemovingADescribedRecordTakesTheWholeComponent) {
  addBoth();
  const Lines before = reg_.listing();
  _TYPELIB_INFO* info = record("Adder");
  ASSERT_NE(info, nullptr);
  EXPECT_EQ(zanUnRegisterComponent(info), S_OK);
  zanFreeComponentInfo(&info);
  EXPECT_EQ(reg_.listing(), without(before, textsOf(kAddIn)));
  // Again: what is gone is no failure.
  _TYPELIB_INFO again{};
  std::snprintf(again.libid, sizeof again.libid, "%s", text(0x1A).c_str());
  again.major = 1;
  EXPECT_EQ(zanUnRegisterComponent(&again), S_OK);
  EXPECT_EQ(zanUnRegisterComponent(nullptr), E_INVALIDARG);
}

// Removal by record takes away only the add-in mark; a COM component's
// classes go with their class keys, and the COM category with the marks of
// other COM classes stays.
TEST_F(Components, RemovingAComComponentLeavesItsCategory) {
  addBoth();
  const CLSID other = id(0xB9);
  const GUID otherLib = id(0x1C);
  ASSERT_EQ(zanRegisterZelCorCOMComponent("libwin.so", &other, &otherLib, 1, 0, "Else", "Else.X",
                                          "Else.X.1"),
            S_OK);
  const Lines before = reg_.listing();
  _TYPELIB_INFO* info = record("Comp");
  ASSERT_NE(info, nullptr);
  EXPECT_EQ(zanUnRegisterComponent(info), S_OK);
  zanFreeComponentInfo(&info);
  const Lines after = reg_.listing();
  EXPECT_EQ(after, without(before, textsOf(kCom)));
  EXPECT_TRUE(has(after, "CLSID\\" + text(0xB9) + "\\Implemented Categories\\" +
                             winBracedGuidText(zan::COMComponentCategory)));
  EXPECT_TRUE(has(after, kCOM + " [409] " + sz("Zelcor COM Forge Components")));
}

// A damaged identifier used to be read as far as it went and zero-filled,
// which named another class; that class is now left alone.
TEST_F(Components, ADamagedIdentifierRemovesNothingForIt) {
  addBoth();
  const char* damaged[] = {"{000000A1-1111-4222-83", "{000000A1-1111-4222-8300-0000000000Q4}"};
  for (const char* bad : damaged) {
    GUID decoy{};
    zanGUIDFromString(bad, &decoy);
    const std::string decoyText = winBracedGuidText(decoy);
    ASSERT_NE(decoyText, text(0xA1));
    const GUID lib = id(0x1A);
    ASSERT_EQ(zanRegisterZelCorXLComponent("libwin.so", &decoy, &lib, 1, 0, "Decoy", "Decoy.X",
                                           "Decoy.X.1"),
              S_OK);
    _TYPELIB_INFO* info = record("Adder");
    ASSERT_NE(info, nullptr);
    ASSERT_NE(info->coclasses, nullptr);
    std::snprintf(info->coclasses->clsid, sizeof info->coclasses->clsid, "%s", bad);
    std::snprintf(info->coclasses->progid, sizeof info->coclasses->progid, "Decoy.X.1");
    std::snprintf(info->coclasses->version_independent_progid, 256, "Decoy.X");
    EXPECT_EQ(zanUnRegisterComponent(info), E_INVALIDARG) << bad;
    zanFreeComponentInfo(&info);
    const Lines l = reg_.listing();
    EXPECT_TRUE(has(l, "CLSID\\" + decoyText + "\\InprocServer32")) << bad;
    EXPECT_TRUE(has(l, "Decoy.X\\CLSID")) << bad;
    EXPECT_TRUE(has(l, "CLSID\\" + text(0xA1) + "\\InprocServer32")) << bad;
    // The library itself was processed.
    EXPECT_FALSE(has(l, "TypeLib\\" + text(0x1A))) << bad;
    writeLibrary(kAddIn);
  }
  // A library text that reads as far as it goes, or reads whole with more
  // after it, is not the library's own.
  for (const char* bad : {"{0000001A-1111-4222-8300", "{0000001A-1111-4222-8300-000000000044}7"}) {
    _TYPELIB_INFO libraryDamaged{};
    std::snprintf(libraryDamaged.libid, sizeof libraryDamaged.libid, "%s", bad);
    libraryDamaged.major = 1;
    const Lines before = reg_.listing();
    EXPECT_EQ(zanUnRegisterComponent(&libraryDamaged), E_INVALIDARG) << bad;
    EXPECT_EQ(reg_.listing(), before) << bad;
  }
  // Braces and case aside, the record's own text is accepted.
  _TYPELIB_INFO bare{};
  std::snprintf(bare.libid, sizeof bare.libid, "0000001a-1111-4222-8300-000000000044");
  bare.major = 1;
  EXPECT_EQ(zanUnRegisterComponent(&bare), S_OK);
  EXPECT_FALSE(has(reg_.listing(), "TypeLib\\" + text(0x1A)));
}

TEST_F(Components, ADeniedRemovalFailsAfterTheRestOfTheRecord) {
  addBoth();
  winRegistryDeny(WIN_REG_DENY_DELETE, ("CLSID\\" + text(0xB1) + "\\ProgID").c_str(), nullptr);
  _TYPELIB_INFO* info = record("Comp");
  ASSERT_NE(info, nullptr);
  EXPECT_EQ(zanUnRegisterComponent(info), E_FAIL);
  zanFreeComponentInfo(&info);
  const Lines l = reg_.listing();
  EXPECT_TRUE(has(l, "CLSID\\" + text(0xB1) + "\\ProgID"));
  EXPECT_FALSE(has(l, "CLSID\\" + text(0xB2)));
  EXPECT_FALSE(has(l, "TypeLib\\" + text(0x1B)));
}

TEST_F(Components, LibrariesOfEitherOrBothKindsAreRemoved) {
  const std::string version = "TypeLib\\" + text(0x1A) + "\\1.0\\0";
  const struct {
    const char* kinds;
    bool win32, win64;
  } cases[] = {{"64 only", false, true}, {"32 only", true, false}, {"both", true, true}};
  for (const auto& c : cases) {
    ScratchRegistry scratch;
    writeLibrary(kAddIn);
    const std::string file = reg_.dir() / "AdderLib.tlb";
    if (c.win32) makeKey(version + "\\win32", file.c_str());
    if (!c.win64) {
      ASSERT_EQ(RegDeleteKeyA(HKEY_CLASSES_ROOT, (version + "\\win64").c_str()), 0);
    }
    _TYPELIB_INFO record{};
    std::snprintf(record.libid, sizeof record.libid, "%s", text(0x1A).c_str());
    record.major = 1;
    EXPECT_EQ(zanUnRegisterComponent(&record), S_OK) << c.kinds;
    EXPECT_EQ(scratch.listing(), (Lines{"Interface", "TypeLib"})) << c.kinds;
  }
}

TEST_F(Components, ARecordWithoutClassesOnlyUnregistersItsLibrary) {
  addBoth();
  const Lines before = reg_.listing();
  _TYPELIB_INFO* info = nullptr;
  ASSERT_EQ(zanGetLIBIDInfo(text(0x1A).c_str(), 1, 0, 0, &info), S_OK);
  ASSERT_NE(info, nullptr);
  EXPECT_EQ(zanUnRegisterComponent(info), S_OK);
  zanFreeComponentInfo(&info);
  EXPECT_EQ(reg_.listing(), without(before, {"TypeLib\\" + text(0x1A), "Interface\\" + text(0x1F1)}));
}

TEST_F(Components, AnotherProcessListsAndRemovesWhatThisOneRegistered) {
  addBoth();
  const Lines before = reg_.listing();
  const zantest::ProgramRun run = zantest::runProgram({COMREG_COMPONENT_TOOL});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  const std::string addIn = libraryLine(kAddIn), com = libraryLine(kCom);
  EXPECT_EQ(run.out,
            "mask 1\n" + addIn + "\nmask 2\n" + com + "\nmask 3\n" + addIn + "\n" + com +
                "\nname Adder\n" + addIn + "\n  class Adder.Calc " + text(0xA1) +
                " Adder.Calc Adder.Calc.1\n  interface IAdderLib " + text(0x1F1) +
                "\nremoved 0\nmask 3\n" + com + "\n");
  EXPECT_EQ(reg_.listing(), without(before, textsOf(kAddIn)));
}

}  // namespace
