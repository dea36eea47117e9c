// Registration and removal of a server class, compared with the listing of
// every key and value that the store holds afterwards.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "comreg/classes_root_keys.h"
#include "support/program_run.h"
#include "support/scratch_registry.h"
#include "win/module_handle.h"
#include "win/registry.h"
#include "win/task_memory.h"
#include "zanqob/com_registration.h"

namespace {

using Listing = std::vector<std::string>;
using zantest::ScratchRegistry;

const CLSID kClass = {0xC1A55000u, 0x0001u, 0x4ABCu, {0x80, 1, 2, 3, 4, 5, 6, 7}};
const GUID kLibrary = {0x11B00000u, 0x0002u, 0x4DEFu, {0x90, 9, 8, 7, 6, 5, 4, 3}};
const CLSID kOther = {0x07E40000u, 0x0003u, 0x4000u, {0xA0, 0, 0, 0, 0, 0, 0, 1}};
const char kClassText[] = "{C1A55000-0001-4ABC-8001-020304050607}";
const char kLibraryText[] = "{11B00000-0002-4DEF-9009-080706050403}";

std::string pathOf(const char* module) {
  char path[4096];
  const DWORD n = GetModuleFileNameA(GetModuleHandleA(module), path, sizeof path);
  return std::string(path, n);
}

// A REG_SZ value as the listing shows it, terminator included.
std::string sz(const std::string& text) { return "1 " + zantest::shownBytes(text + '\0'); }

// The full registration of kClass as "Zan.Thing" / "Zan.Thing.1", each line
// tagged with the step that writes it.
std::vector<std::pair<int, std::string>> taggedRegistration(const std::string& modulePath) {
  const std::string c = std::string("CLSID\\") + kClassText;
  return {
      {1, "CLSID"},
      {1, c},
      {1, c + " [@] " + sz("Thing")},
      {2, c + "\\InprocServer32"},
      {2, c + "\\InprocServer32 [@] " + sz(modulePath)},
      {3, c + "\\InprocServer32 [ThreadingModel] " + sz("Both")},
      {4, c + "\\ProgID"},
      {4, c + "\\ProgID [@] " + sz("Zan.Thing.1")},
      {6, c + "\\TypeLib"},
      {6, c + "\\TypeLib [@] " + sz(kLibraryText)},
      {7, c + "\\TypeLib [Version] " + sz("1.0")},
      {5, c + "\\VersionIndependentProgID"},
      {5, c + "\\VersionIndependentProgID [@] " + sz("Zan.Thing")},
      {8, "Zan.Thing"},
      {8, "Zan.Thing [@] " + sz("Thing")},
      {9, "Zan.Thing\\CLSID"},
      {9, "Zan.Thing\\CLSID [@] " + sz(kClassText)},
      {10, "Zan.Thing\\CurVer"},
      {10, "Zan.Thing\\CurVer [@] " + sz("Zan.Thing.1")},
      {11, "Zan.Thing.1"},
      {11, "Zan.Thing.1 [@] " + sz("Thing")},
      {12, "Zan.Thing.1\\CLSID"},
      {12, "Zan.Thing.1\\CLSID [@] " + sz(kClassText)},
  };
}

// The lines of the steps before `step` (and, with `keyOfStep`, the key
// line of that step itself).
Listing stepsBefore(int step, const std::string& modulePath, bool keyOfStep = false) {
  Listing out;
  for (const auto& line : taggedRegistration(modulePath)) {
    const bool isKey = line.second.find(" [") == std::string::npos;
    if (line.first < step || (keyOfStep && line.first == step && isKey)) out.push_back(line.second);
  }
  return out;
}

Listing without(Listing lines, const std::string& prefix) {
  lines.erase(std::remove_if(lines.begin(), lines.end(),
                             [&](const std::string& l) { return l.rfind(prefix, 0) == 0; }),
              lines.end());
  return lines;
}

HRESULT registerThing(const char* module = "libwin.so", std::uint16_t major = 1,
                      std::uint16_t minor = 0, const char* friendly = "Thing",
                      const char* threading = "Both") {
  return zanRegisterServer(module, &kClass, &kLibrary, major, minor, friendly, "Zan.Thing",
                           "Zan.Thing.1", threading);
}

HRESULT unregisterThing() { return zanUnregisterServer(&kClass, "Zan.Thing", "Zan.Thing.1"); }

void makeKey(const std::string& path, const char* valueName = nullptr) {
  HKEY key = nullptr;
  ASSERT_EQ(RegCreateKeyExA(HKEY_CLASSES_ROOT, path.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr,
                            &key, nullptr),
            ERROR_SUCCESS);
  if (valueName) {
    ASSERT_EQ(RegSetValueExA(key, valueName, 0, REG_SZ, reinterpret_cast<const BYTE*>("kept"), 5),
              ERROR_SUCCESS);
  }
  RegCloseKey(key);
}

// Every export leaves the count of open registry handles as it found it.
class ServerRegistration : public ::testing::Test {
 protected:
  void TearDown() override { EXPECT_EQ(winRegistryOpenHandleCount(), handles_); }
  ScratchRegistry reg_;
  const std::string lib_ = pathOf("libwin.so");

 private:
  long handles_ = winRegistryOpenHandleCount();
};

TEST_F(ServerRegistration, InProcessServerWritesTheWholeLayout) {
  ASSERT_EQ(registerThing(), S_OK);
  EXPECT_EQ(reg_.listing(), stepsBefore(99, lib_));
  const std::string c = std::string("CLSID\\") + kClassText;
  EXPECT_EQ(reg_.listing()[4], c + "\\InprocServer32 [@] " + sz(lib_));
}

TEST_F(ServerRegistration, ExeInTheModuleNameMakesALocalServer) {
  const std::string self = pathOf(nullptr);
  void* partModule = ::dlopen(COMREG_TEST_EXE_NAMED, RTLD_NOW);
  ASSERT_NE(partModule, nullptr);
  const std::string part = pathOf("libcomreg.exe.part.so");
  const std::string c = std::string("CLSID\\") + kClassText;
  const struct {
    const char* module;
    std::string serverKey;
    std::string path;
  } cases[] = {
      {"tests_comreg.exe", "LocalServer32", self},
      {"tests_comreg.EXE", "InprocServer32", self},
      {"libcomreg.exe.part.so", "LocalServer32", part},
  };
  for (const auto& k : cases) {
    ASSERT_EQ(unregisterThing(), S_OK);
    ASSERT_EQ(registerThing(k.module), S_OK) << k.module;
    const Listing got = reg_.listing();
    const std::string server = c + "\\" + k.serverKey;
    EXPECT_NE(std::find(got.begin(), got.end(), server + " [@] " + sz(k.path)), got.end())
        << k.module;
    const bool threading = std::any_of(got.begin(), got.end(), [](const std::string& l) {
      return l.find("[ThreadingModel]") != std::string::npos;
    });
    EXPECT_EQ(threading, k.serverKey == "InprocServer32") << k.module;
    EXPECT_EQ(got.size(), stepsBefore(99, lib_).size() - (threading ? 0 : 1)) << k.module;
  }
  ::dlclose(partModule);
}

TEST_F(ServerRegistration, NullTextsLeaveTheirValuesOut) {
  ASSERT_EQ(registerThing("libwin.so", 1, 0, nullptr, nullptr), S_OK);
  Listing expected;
  for (const std::string& line : stepsBefore(99, lib_)) {
    if (line.find("[@] " + sz("Thing")) == std::string::npos &&
        line.find("[ThreadingModel]") == std::string::npos) {
      expected.push_back(line);
    }
  }
  EXPECT_EQ(reg_.listing(), expected);
}

TEST_F(ServerRegistration, VersionTexts) {
  const struct {
    std::uint16_t major, minor;
    const char* text;
  } cases[] = {{1, 0, "1.0"}, {65535, 65535, "65535.65535"}, {0, 12, "0.12"}};
  for (const auto& v : cases) {
    ASSERT_EQ(registerThing("libwin.so", v.major, v.minor), S_OK);
    const Listing got = reg_.listing();
    const std::string line = std::string("CLSID\\") + kClassText + "\\TypeLib [Version] " + sz(v.text);
    EXPECT_NE(std::find(got.begin(), got.end(), line), got.end()) << v.text;
  }
}

TEST_F(ServerRegistration, RegisteringAgainOverwritesAndKeepsWhatElseIsThere) {
  ASSERT_EQ(registerThing("libwin.so", 1, 0, "Old"), S_OK);
  const std::string c = std::string("CLSID\\") + kClassText;
  makeKey(c + "\\Extra", "Note");
  makeKey(c, "Other");
  ASSERT_EQ(registerThing(), S_OK);
  Listing expected = stepsBefore(99, lib_);
  expected.insert(expected.begin() + 3, c + " [Other] " + sz("kept"));
  expected.insert(expected.begin() + 4, c + "\\Extra");
  expected.insert(expected.begin() + 5, c + "\\Extra [Note] " + sz("kept"));
  EXPECT_EQ(reg_.listing(), expected);
}

TEST_F(ServerRegistration, RemovalTakesDeepTreesAndMissingKeysAreNoFailure) {
  EXPECT_EQ(unregisterThing(), S_OK);
  EXPECT_EQ(reg_.listing(), Listing{});
  ASSERT_EQ(registerThing(), S_OK);
  makeKey("Zan.Thing.1\\a\\b\\c\\d\\e", "deep");
  makeKey("Zan.Thing\\x\\y");
  EXPECT_EQ(unregisterThing(), S_OK);
  EXPECT_EQ(reg_.listing(), Listing{"CLSID"});
  EXPECT_EQ(unregisterThing(), S_OK);
}

TEST_F(ServerRegistration, ATreeDeletionOfAnEmptyNameLeavesTheRootAlone) {
  ASSERT_EQ(registerThing(), S_OK);
  const Listing before = reg_.listing();
  EXPECT_EQ(zan::DeleteRegistryKeyTree(HKEY_CLASSES_ROOT, ""), ERROR_INVALID_PARAMETER);
  EXPECT_EQ(zan::DeleteRegistryKeyTree(HKEY_CLASSES_ROOT, nullptr), ERROR_INVALID_PARAMETER);
  EXPECT_EQ(reg_.listing(), before);
}

TEST_F(ServerRegistration, RefusedArgumentsWriteAndDeleteNothing) {
  ASSERT_EQ(zanRegisterServer("libwin.so", &kOther, &kLibrary, 1, 0, "Other", "Zan.Other",
                              "Zan.Other.1", "Both"),
            S_OK);
  const Listing before = reg_.listing();
  const std::string longName(256, 'p');
  const struct {
    const char* what;
    HRESULT result;
    HRESULT (*call)(const std::string&);
  } cases[] = {
      {"empty ProgID", E_INVALIDARG, [](const std::string&) {
         return zanRegisterServer("libwin.so", &kClass, &kLibrary, 1, 0, "T", "Zan.T", "", "Both");
       }},
      {"empty independent ProgID", E_INVALIDARG, [](const std::string&) {
         return zanRegisterServer("libwin.so", &kClass, &kLibrary, 1, 0, "T", "", "Zan.T.1", "Both");
       }},
      {"null module", E_INVALIDARG, [](const std::string&) {
         return zanRegisterServer(nullptr, &kClass, &kLibrary, 1, 0, "T", "Zan.T", "Zan.T.1", "Both");
       }},
      {"null class", E_INVALIDARG, [](const std::string&) {
         return zanRegisterServer("libwin.so", nullptr, &kLibrary, 1, 0, "T", "Zan.T", "Zan.T.1", "B");
       }},
      {"null library", E_INVALIDARG, [](const std::string&) {
         return zanRegisterServer("libwin.so", &kClass, nullptr, 1, 0, "T", "Zan.T", "Zan.T.1", "B");
       }},
      {"module not loaded", E_FAIL, [](const std::string&) {
         return zanRegisterServer("libnot_loaded.so", &kClass, &kLibrary, 1, 0, "T", "Zan.T",
                                  "Zan.T.1", "Both");
       }},
      {"ProgID CLSID", E_INVALIDARG, [](const std::string&) {
         return zanRegisterServer("libwin.so", &kClass, &kLibrary, 1, 0, "T", "Zan.T", "CLSID", "B");
       }},
      {"ProgID typelib", E_INVALIDARG, [](const std::string&) {
         return zanRegisterServer("libwin.so", &kClass, &kLibrary, 1, 0, "T", "typelib", "Zan.T.1", "B");
       }},
      {"ProgID with a backslash", E_INVALIDARG, [](const std::string&) {
         return zanRegisterServer("libwin.so", &kClass, &kLibrary, 1, 0, "T", "Zan.T", "A\\B", "B");
       }},
      {"ProgID with a control character", E_INVALIDARG, [](const std::string&) {
         return zanRegisterServer("libwin.so", &kClass, &kLibrary, 1, 0, "T", "Zan\nT", "Zan.T.1", "B");
       }},
      {"ProgID too long", E_INVALIDARG, [](const std::string& n) {
         return zanRegisterServer("libwin.so", &kClass, &kLibrary, 1, 0, "T", "Zan.T", n.c_str(), "B");
       }},
      {"text of the class cannot be made", E_OUTOFMEMORY, [](const std::string&) {
         CoTaskMemFailAllocation(1);
         return zanRegisterServer("libwin.so", &kClass, &kLibrary, 1, 0, "T", "Zan.T", "Zan.T.1", "B");
       }},
      {"removal: empty ProgID", E_INVALIDARG, [](const std::string&) {
         return zanUnregisterServer(&kOther, "Zan.Other", "");
       }},
      {"removal: null class", E_INVALIDARG, [](const std::string&) {
         return zanUnregisterServer(nullptr, "Zan.Other", "Zan.Other.1");
       }},
      {"removal: ProgID CLSID", E_INVALIDARG, [](const std::string&) {
         return zanUnregisterServer(&kClass, "Zan.T", "CLSID");
       }},
      {"removal: ProgID Component Categories", E_INVALIDARG, [](const std::string&) {
         return zanUnregisterServer(&kClass, "component categories", "Zan.T.1");
       }},
      {"removal: ProgID interface", E_INVALIDARG, [](const std::string&) {
         return zanUnregisterServer(&kClass, "Zan.T", "INTERFACE");
       }},
      {"removal: ProgID with a backslash", E_INVALIDARG, [](const std::string&) {
         return zanUnregisterServer(&kClass, "Zan.Other\\CLSID", "Zan.T.1");
       }},
      {"removal: another class's ProgIDs", S_OK, [](const std::string&) {
         return zanUnregisterServer(&kClass, "Zan.Other", "Zan.Other.1");
       }},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.call(longName), c.result) << c.what;
    EXPECT_EQ(reg_.listing(), before) << c.what;
  }
}

TEST_F(ServerRegistration, ModulePathLongerThan511BytesIsRefused) {
  std::string folder = reg_.dir().path();
  while (folder.size() < 520) folder += "/" + std::string(60, 'd');
  ASSERT_EQ(std::system(("mkdir -p '" + folder + "' && cp '" COMREG_TEST_SERVER "' '" + folder +
                         "/libcomreg_long.so'")
                            .c_str()),
            0);
  void* module = ::dlopen((folder + "/libcomreg_long.so").c_str(), RTLD_NOW);
  ASSERT_NE(module, nullptr);
  EXPECT_EQ(registerThing((folder + "/libcomreg_long.so").c_str()), E_UNEXPECTED);
  EXPECT_EQ(reg_.listing(), Listing{});
  ::dlclose(module);
}

TEST_F(ServerRegistration, DenialAtEachStepLeavesExactlyTheEarlierSteps) {
  const std::string c = std::string("CLSID\\") + kClassText;
  const struct {
    int step;
    unsigned what;
    std::string path;
    const char* value;
    bool keyOfStep;  // a value was refused: its key stays
  } cases[] = {
      {1, WIN_REG_DENY_CREATE, c, nullptr, false},
      {1, WIN_REG_DENY_SET_VALUE, c, "", true},
      {2, WIN_REG_DENY_CREATE, c + "\\InprocServer32", nullptr, false},
      {2, WIN_REG_DENY_SET_VALUE, c + "\\InprocServer32", "", true},
      {3, WIN_REG_DENY_SET_VALUE, c + "\\InprocServer32", "ThreadingModel", false},
      {4, WIN_REG_DENY_CREATE, c + "\\ProgID", nullptr, false},
      {5, WIN_REG_DENY_CREATE, c + "\\VersionIndependentProgID", nullptr, false},
      {6, WIN_REG_DENY_CREATE, c + "\\TypeLib", nullptr, false},
      {7, WIN_REG_DENY_SET_VALUE, c + "\\TypeLib", "Version", false},
      {8, WIN_REG_DENY_CREATE, "Zan.Thing", nullptr, false},
      {8, WIN_REG_DENY_SET_VALUE, "Zan.Thing", "", true},
      {9, WIN_REG_DENY_CREATE, "Zan.Thing\\CLSID", nullptr, false},
      {10, WIN_REG_DENY_CREATE, "Zan.Thing\\CurVer", nullptr, false},
      {11, WIN_REG_DENY_CREATE, "Zan.Thing.1", nullptr, false},
      {12, WIN_REG_DENY_CREATE, "Zan.Thing.1\\CLSID", nullptr, false},
  };
  for (const auto& k : cases) {
    winRegistryClearDenials();
    ASSERT_EQ(unregisterThing(), S_OK);
    ASSERT_EQ(RegDeleteKeyA(HKEY_CLASSES_ROOT, "CLSID") == ERROR_SUCCESS ||
                  reg_.listing().empty(),
              true);
    winRegistryDeny(k.what, k.path.c_str(), k.value);
    EXPECT_EQ(registerThing(), E_ACCESSDENIED) << k.step << " " << k.path;
    EXPECT_EQ(reg_.listing(), stepsBefore(k.step, lib_, k.keyOfStep)) << k.step << " " << k.path;
  }
}

TEST_F(ServerRegistration, DenialAtEachRemovalStopsThere) {
  const Listing full = stepsBefore(99, lib_);
  const std::string c = std::string("CLSID\\") + kClassText;
  const struct {
    std::string path;
    Listing left;
  } cases[] = {
      {c, full},
      {"Zan.Thing", without(full, c)},
      {"Zan.Thing.1\\CLSID", without(without(full, c), "Zan.Thing\\")},
  };
  for (const auto& k : cases) {
    winRegistryClearDenials();
    ASSERT_EQ(registerThing(), S_OK);
    winRegistryDeny(WIN_REG_DENY_DELETE, k.path.c_str(), nullptr);
    EXPECT_EQ(unregisterThing(), E_FAIL) << k.path;
    Listing left = k.left;
    if (k.path.rfind("Zan.Thing.1", 0) == 0) {
      left.erase(std::remove(left.begin(), left.end(), "Zan.Thing"), left.end());
      left.erase(std::remove(left.begin(), left.end(), "Zan.Thing [@] " + sz("Thing")), left.end());
    }
    EXPECT_EQ(reg_.listing(), left) << k.path;
  }
}

TEST_F(ServerRegistration, AServerModuleRegistersItselfAndAnotherProcessReadsIt) {
  ASSERT_EQ(zanRegisterServer("libwin.so", &kOther, &kLibrary, 1, 0, "Other", "Zan.Other",
                              "Zan.Other.1", "Both"),
            S_OK);
  const Listing earlier = reg_.listing();
  void* server = ::dlopen(COMREG_TEST_SERVER, RTLD_NOW);
  ASSERT_NE(server, nullptr);
  auto registerServer = reinterpret_cast<HRESULT (*)()>(::dlsym(server, "DllRegisterServer"));
  auto unregisterServer = reinterpret_cast<HRESULT (*)()>(::dlsym(server, "DllUnregisterServer"));
  ASSERT_TRUE(registerServer && unregisterServer);
  ASSERT_EQ(registerServer(), S_OK);

  const std::string c = "CLSID\\{5E4E7A11-0001-4000-8000-000000000024}";
  const zantest::ProgramRun run = zantest::runProgram({COMREG_KEY_READER, c});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(run.out, c + " = Test Server\n" + c + "\\InprocServer32 = " + pathOf("comreg_test_server") +
                         "\n" + c + "\\ProgID = ZanTest.Server.2\n" + c +
                         "\\TypeLib = {5E4E7A11-0002-4000-8000-000000000024}\n" + c +
                         "\\VersionIndependentProgID = ZanTest.Server\n");
  const zantest::ProgramRun progId = zantest::runProgram({COMREG_KEY_READER, "ZanTest.Server"});
  EXPECT_EQ(progId.out, "ZanTest.Server = Test Server\nZanTest.Server\\CLSID = "
                        "{5E4E7A11-0001-4000-8000-000000000024}\nZanTest.Server\\CurVer = "
                        "ZanTest.Server.2\n");

  ASSERT_EQ(unregisterServer(), S_OK);
  EXPECT_EQ(reg_.listing(), earlier);
  ::dlclose(server);
}

}  // namespace
