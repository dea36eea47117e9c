// COM apartments, activation, the category manager over the registry store,
// and the removal of a type library's registration.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <thread>
#include <vector>

#include "support/scratch_registry.h"
#include "win/com_objects.h"
#include "win/fault_injection.h"
#include "win/guid.h"
#include "win/oleauto.h"
#include "win/registry.h"
#include "win/type_library_model.h"

namespace {

using Lines = std::vector<std::string>;
using zantest::ScratchRegistry;

GUID id(std::uint32_t n) { return GUID{n, 0x1111, 0x4222, {0x83, 0, 0, 0, 0, 0, 0, 0x44}}; }
std::string text(std::uint32_t n) { return winBracedGuidText(id(n)); }

void makeKey(const std::string& path) {
  HKEY key = nullptr;
  ASSERT_EQ(RegCreateKeyExA(HKEY_CLASSES_ROOT, path.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr,
                            &key, nullptr),
            ERROR_SUCCESS);
  RegCloseKey(key);
}

void setDefault(const std::string& path, const std::string& value) {
  HKEY key = nullptr;
  ASSERT_EQ(RegCreateKeyExA(HKEY_CLASSES_ROOT, path.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr,
                            &key, nullptr),
            ERROR_SUCCESS);
  EXPECT_EQ(RegSetValueExA(key, nullptr, 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                           static_cast<DWORD>(value.size() + 1)),
            ERROR_SUCCESS);
  RegCloseKey(key);
}

// Each case runs on a thread of its own, so the apartment starts empty.
template <class F>
void onFreshThread(F body) {
  std::thread t(body);
  t.join();
}

TEST(ComApartment, CountsAndModes) {
  onFreshThread([] {
    EXPECT_EQ(winComApartmentMode(), -1);
    EXPECT_EQ(CoInitialize(nullptr), S_OK);
    EXPECT_EQ(CoInitialize(nullptr), S_FALSE);
    EXPECT_EQ(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED), S_FALSE);
    EXPECT_EQ(CoInitializeEx(nullptr, COINIT_MULTITHREADED), RPC_E_CHANGED_MODE);
    EXPECT_EQ(winComInitCount(), 3);
    EXPECT_EQ(winComApartmentMode(), COINIT_APARTMENTTHREADED);
    for (int i = 0; i < 3; ++i) CoUninitialize();
    EXPECT_EQ(winComInitCount(), 0);
    CoUninitialize();  // one too many changes nothing
    EXPECT_EQ(winComInitCount(), 0);
    EXPECT_EQ(CoInitializeEx(nullptr, COINIT_MULTITHREADED), S_OK);
    EXPECT_EQ(winComApartmentMode(), COINIT_MULTITHREADED);
    EXPECT_EQ(CoInitialize(nullptr), RPC_E_CHANGED_MODE);
    CoUninitialize();
  });
  // Another thread's apartment is not this one's.
  EXPECT_EQ(winComInitCount(), 0);
}

TEST(ComActivation, OnlyTheCategoryManagerIsKnown) {
  onFreshThread([] {
    void* object = reinterpret_cast<void*>(1);
    EXPECT_EQ(CoCreateInstance(CLSID_StdComponentCategoriesMgr, nullptr, CLSCTX_INPROC_SERVER,
                               IID_ICatRegister, &object),
              CO_E_NOTINITIALIZED);
    EXPECT_EQ(object, nullptr);
    ASSERT_EQ(CoInitialize(nullptr), S_OK);
    const long live = winLiveComObjectCount();
    EXPECT_EQ(CoCreateInstance(id(1), nullptr, CLSCTX_INPROC_SERVER, IID_ICatRegister, &object),
              REGDB_E_CLASSNOTREG);
    EXPECT_EQ(CoCreateInstance(CLSID_StdComponentCategoriesMgr, nullptr, CLSCTX_INPROC_SERVER,
                               IID_IEnumGUID, &object),
              E_NOINTERFACE);
    EXPECT_EQ(object, nullptr);
    EXPECT_EQ(winLiveComObjectCount(), live);

    winFailNextCalls("CoCreateInstance", static_cast<DWORD>(E_ACCESSDENIED), 1);
    EXPECT_EQ(CoCreateInstance(CLSID_StdComponentCategoriesMgr, nullptr, CLSCTX_INPROC_SERVER,
                               IID_ICatRegister, &object),
              E_ACCESSDENIED);
    winResetFaults();

    ICatRegister* reg = nullptr;
    ASSERT_EQ(CoCreateInstance(CLSID_StdComponentCategoriesMgr, nullptr, CLSCTX_INPROC_SERVER,
                               IID_ICatRegister, reinterpret_cast<void**>(&reg)),
              S_OK);
    EXPECT_EQ(winLiveComObjectCount(), live + 1);
    ICatInformation* info = nullptr;
    ASSERT_EQ(reg->QueryInterface(IID_ICatInformation, reinterpret_cast<void**>(&info)), S_OK);
    EXPECT_EQ(reg->Release(), 1u);  // the information interface holds the object
    EXPECT_EQ(winLiveComObjectCount(), live + 1);
    EXPECT_EQ(info->IsClassOfCategories(id(1), 0, nullptr, 0, nullptr), E_NOTIMPL);
    EXPECT_EQ(info->Release(), 0u);
    EXPECT_EQ(winLiveComObjectCount(), live);
    CoUninitialize();
  });
}

class CategoryManager : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(CoInitialize(nullptr), S_OK);
    live_ = winLiveComObjectCount();
    ASSERT_EQ(CoCreateInstance(CLSID_StdComponentCategoriesMgr, nullptr, CLSCTX_INPROC_SERVER,
                               IID_ICatRegister, reinterpret_cast<void**>(&reg_)),
              S_OK);
    ASSERT_EQ(reg_->QueryInterface(IID_ICatInformation, reinterpret_cast<void**>(&info_)), S_OK);
  }
  void TearDown() override {
    if (info_) info_->Release();
    if (reg_) reg_->Release();
    EXPECT_EQ(winLiveComObjectCount(), live_);
    CoUninitialize();
  }

  // The classes that the enumerator yields for these categories, in order.
  Lines classesOf(std::vector<CATID> categories) {
    IEnumGUID* e = nullptr;
    EXPECT_EQ(info_->EnumClassesOfCategories(static_cast<ULONG>(categories.size()),
                                             categories.data(), 0, nullptr, &e),
              S_OK);
    Lines out;
    GUID g{};
    ULONG n = 0;
    while (e && e->Next(1, &g, &n) == S_OK) out.push_back(winBracedGuidText(g));
    if (e) e->Release();
    return out;
  }

  void mark(std::uint32_t clsid, std::uint32_t category) {
    CATID c = id(category);
    ASSERT_EQ(reg_->RegisterClassImplCategories(id(clsid), 1, &c), S_OK);
  }

  ScratchRegistry reg;
  ICatRegister* reg_ = nullptr;
  ICatInformation* info_ = nullptr;
  long live_ = 0;
};

TEST_F(CategoryManager, WritesDescriptionsAndMarksInTheSystemsLayout) {
  CATEGORYINFO infos[2] = {{id(0xC1), 1033, u"Caf\u00E9 things"}, {id(0xC2), 0x807, u"Other"}};
  ASSERT_EQ(reg_->RegisterCategories(2, infos), S_OK);
  mark(0xA1, 0xC1);
  mark(0xA1, 0xC2);
  const std::string c1 = "Component Categories\\" + text(0xC1);
  const std::string c2 = "Component Categories\\" + text(0xC2);
  const std::string marks = "CLSID\\" + text(0xA1) + "\\Implemented Categories";
  EXPECT_EQ(reg.listing(), (Lines{"CLSID", "CLSID\\" + text(0xA1), marks, marks + "\\" + text(0xC1),
                                  marks + "\\" + text(0xC2), "Component Categories", c1,
                                  c1 + " [409] 1 Caf\\xC3\\xA9 things\\x00", c2,
                                  c2 + " [807] 1 Other\\x00"}));

  CATID both[2] = {id(0xC1), id(0xC2)};
  ASSERT_EQ(reg_->UnRegisterClassImplCategories(id(0xA1), 1, both), S_OK);
  EXPECT_EQ(classesOf({id(0xC2)}), Lines{text(0xA1)});
  // The last mark takes its "Implemented Categories" key along; a missing
  // mark is no failure.
  ASSERT_EQ(reg_->UnRegisterClassImplCategories(id(0xA1), 2, both), S_OK);
  EXPECT_EQ(reg.listing(), (Lines{"CLSID", "CLSID\\" + text(0xA1), "Component Categories", c1,
                                  c1 + " [409] 1 Caf\\xC3\\xA9 things\\x00", c2,
                                  c2 + " [807] 1 Other\\x00"}));
}

TEST_F(CategoryManager, EnumeratesMarkedClassesInKeyOrderAsTheyWere) {
  mark(0xB2, 0xC1);
  mark(0xB1, 0xC2);
  mark(0xB3, 0xC3);
  makeKey("CLSID\\not-an-identifier\\Implemented Categories\\" + text(0xC1));
  makeKey("CLSID\\" + text(0xB4));  // unmarked
  EXPECT_EQ(classesOf({id(0xC1), id(0xC2)}), (Lines{text(0xB1), text(0xB2)}));
  EXPECT_EQ(classesOf({}), Lines{});

  CATID c1 = id(0xC1);
  IEnumGUID* e = nullptr;
  ASSERT_EQ(info_->EnumClassesOfCategories(1, &c1, 0, nullptr, &e), S_OK);
  mark(0xB0, 0xC1);  // made after the enumerator: not in it
  GUID got[3];
  ULONG n = 0;
  EXPECT_EQ(e->Next(3, got, &n), S_FALSE);
  ASSERT_EQ(n, 1u);
  EXPECT_EQ(winBracedGuidText(got[0]), text(0xB2));
  EXPECT_EQ(e->Reset(), S_OK);
  IEnumGUID* copy = nullptr;
  ASSERT_EQ(e->Clone(&copy), S_OK);
  e->Release();
  EXPECT_EQ(copy->Next(1, got, nullptr), S_OK);
  EXPECT_EQ(winBracedGuidText(got[0]), text(0xB2));
  EXPECT_EQ(copy->Next(1, got, &n), S_FALSE);
  EXPECT_EQ(n, 0u);
  copy->Release();
}

TEST_F(CategoryManager, DeniedWritesAnswerTheirHresult) {
  winRegistryDeny(WIN_REG_DENY_CREATE, "", nullptr);
  CATEGORYINFO info{id(0xC1), 1033, u"x"};
  EXPECT_EQ(reg_->RegisterCategories(1, &info), E_ACCESSDENIED);
  CATID c = id(0xC1);
  EXPECT_EQ(reg_->RegisterClassImplCategories(id(0xA1), 1, &c), E_ACCESSDENIED);
  winRegistryClearDenials();
  mark(0xA1, 0xC1);
  winRegistryDeny(WIN_REG_DENY_DELETE, "CLSID", nullptr);
  EXPECT_EQ(reg_->UnRegisterClassImplCategories(id(0xA1), 1, &c), E_ACCESSDENIED);
  EXPECT_EQ(classesOf({c}), Lines{text(0xA1)});
}

// A library file with two interfaces, registered for 64 bits by the
// stand-in's own registration; 32-bit entries are added by hand.
class TypeLibraryRemoval : public ::testing::Test {
 protected:
  void SetUp() override {
    model_.libid = id(0x7B);
    model_.major = 2;
    model_.minor = 5;
    model_.name = "Lib";
    model_.addType(id(0x11), TKIND_DISPATCH, "IOne");
    model_.addType(id(0x12), TKIND_INTERFACE, "ITwo");
    file_ = reg.dir() / "lib.tlb";
    ASSERT_TRUE(winWriteTypeLibrary(model_, file_));
    const std::u16string wide(file_.begin(), file_.end());
    ITypeLib* lib = nullptr;
    ASSERT_EQ(LoadTypeLibEx(wide.c_str(), REGKIND_REGISTER, &lib), S_OK);
    lib->Release();
    makeKey("Interface\\" + text(0x99));  // another's interface
  }

  std::string versionKey() const { return "TypeLib\\" + text(0x7B) + "\\2.5"; }

  ScratchRegistry reg;
  winTypeLibraryModel model_;
  std::string file_;
};

TEST_F(TypeLibraryRemoval, KindsGoOneByOneThenTheVersionAndTheLibrary) {
  setDefault(versionKey() + "\\0\\win32", file_);
  makeKey(versionKey() + "\\FLAGS");
  EXPECT_EQ(UnRegisterTypeLib(id(0x7B), 2, 5, 0, SYS_WIN32), S_OK);
  // The interfaces went with the first kind; the 64-bit entry stays.
  Lines left = reg.listing();
  EXPECT_NE(std::find(left.begin(), left.end(), versionKey() + "\\0\\win64"), left.end());
  EXPECT_EQ(std::find(left.begin(), left.end(), "Interface\\" + text(0x11)), left.end());
  EXPECT_EQ(std::find(left.begin(), left.end(), "Interface\\" + text(0x12)), left.end());
  EXPECT_EQ(UnRegisterTypeLib(id(0x7B), 2, 5, 0, SYS_WIN32), TYPE_E_LIBNOTREGISTERED);
  EXPECT_EQ(UnRegisterTypeLib(id(0x7B), 2, 5, 0, SYS_WIN64), S_OK);
  EXPECT_EQ(reg.listing(), (Lines{"Interface", "Interface\\" + text(0x99), "TypeLib"}));
  EXPECT_EQ(UnRegisterTypeLib(id(0x7B), 2, 5, 0, SYS_WIN64), TYPE_E_LIBNOTREGISTERED);
}

TEST_F(TypeLibraryRemoval, OtherVersionsAndUnreadableFilesKeepTheirKeys) {
  makeKey("TypeLib\\" + text(0x7B) + "\\1.0\\0\\win64");
  zantest::writeFile(file_, "not a library");
  EXPECT_EQ(UnRegisterTypeLib(id(0x7B), 2, 5, 0, SYS_WIN64), S_OK);
  const Lines left = reg.listing();
  EXPECT_EQ(std::find(left.begin(), left.end(), versionKey()), left.end());
  EXPECT_NE(std::find(left.begin(), left.end(), "TypeLib\\" + text(0x7B) + "\\1.0\\0\\win64"),
            left.end());
  EXPECT_NE(std::find(left.begin(), left.end(), "Interface\\" + text(0x11)), left.end());
}

}  // namespace
