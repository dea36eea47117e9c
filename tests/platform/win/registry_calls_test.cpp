// The registry calls over the store: their semantics within one process.
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "support/scratch_registry.h"
#include "win/last_error.h"
#include "win/registry.h"

namespace {

using zantest::ScratchRegistry;

// A failure is reported here and gives a null key, so callers need no check of their own. The
// caller closes the key.
HKEY create(const char* path, HKEY from = HKEY_CLASSES_ROOT, REGSAM access = KEY_ALL_ACCESS) {
  HKEY key = nullptr;
  EXPECT_EQ(RegCreateKeyExA(from, path, 0, nullptr, 0, access, nullptr, &key, nullptr),
            ERROR_SUCCESS)
      << path;
  return key;
}

LONG open(const char* path, REGSAM access, HKEY* key) {
  return RegOpenKeyExA(HKEY_CLASSES_ROOT, path, 0, access, key);
}

// The terminator is counted as part of the data, so "x" is stored as two bytes and listings show
// it with a closing \x00.
LONG setText(HKEY key, const char* name, const std::string& text) {
  return RegSetValueExA(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()),
                        static_cast<DWORD>(text.size() + 1));
}

// Collects the names in the order the enumeration gives them, asking for index 0, 1, 2 and so on
// until the call says there are no more.
std::vector<std::string> subkeys(HKEY key) {
  std::vector<std::string> names;
  for (DWORD i = 0;; ++i) {
    char name[256];
    // Set again on each round, because the call replaces the buffer size with the length of the
    // name.
    DWORD size = sizeof name;
    const LONG r = RegEnumKeyExA(key, i, name, &size, nullptr, nullptr, nullptr, nullptr);
    if (r == ERROR_NO_MORE_ITEMS) break;
    EXPECT_EQ(r, ERROR_SUCCESS);
    // Without this, an error other than the end of the list would keep the loop running for ever.
    if (r != ERROR_SUCCESS) break;
    names.emplace_back(name, size);
  }
  return names;
}

// Runs each case against the same small tree through three handles of different rights, then
// checks that the cases changed neither the tree nor the number of open handles.
TEST(RegistryCalls, SemanticsTable) {
  ScratchRegistry reg;
  HKEY top = create("Top");
  ASSERT_EQ(setText(top, "Name", "value"), ERROR_SUCCESS);
  RegCloseKey(create("Sub", top));
  RegCloseKey(top);
  HKEY readOnly = nullptr, writeOnly = nullptr, queryOnly = nullptr;
  ASSERT_EQ(open("TOP", KEY_READ, &readOnly), ERROR_SUCCESS);
  ASSERT_EQ(open("top", KEY_SET_VALUE, &writeOnly), ERROR_SUCCESS);
  ASSERT_EQ(open("Top", KEY_QUERY_VALUE, &queryOnly), ERROR_SUCCESS);
  // Taken after the three opens, so a case that succeeds in opening a key must close it again.
  const long handles = winRegistryOpenHandleCount();
  const std::string longName(256, 'n');
  // A root value other than HKEY_CLASSES_ROOT; opening below it is refused as an invalid handle.
  const HKEY otherRoot = reinterpret_cast<HKEY>(static_cast<std::uintptr_t>(0x80000001u));
  const struct {
    const char* what;
    // The lambdas capture nothing so that they convert to a plain function pointer; the handles
    // and the long name reach them as arguments.
    LONG (*call)(HKEY, HKEY, HKEY, const std::string&);
    LONG expected;
  } cases[] = {
      {"open without case", [](HKEY, HKEY, HKEY, const std::string&) {
         HKEY k = nullptr;
         LONG r = open("tOP\\sUB", KEY_READ, &k);
         RegCloseKey(k);
         return r;
       }, ERROR_SUCCESS},
      {"open a missing key", [](HKEY, HKEY, HKEY, const std::string&) {
         HKEY k = nullptr;
         return open("Top\\Nope", KEY_READ, &k);
       }, ERROR_FILE_NOT_FOUND},
      {"delete a key with subkeys", [](HKEY, HKEY, HKEY, const std::string&) {
         return RegDeleteKeyA(HKEY_CLASSES_ROOT, "Top");
       }, ERROR_ACCESS_DENIED},
      {"delete a missing key", [](HKEY, HKEY, HKEY, const std::string&) {
         return RegDeleteKeyA(HKEY_CLASSES_ROOT, "Top\\Nope");
       }, ERROR_FILE_NOT_FOUND},
      {"set through a read handle", [](HKEY ro, HKEY, HKEY, const std::string&) {
         return setText(ro, "Name", "x");
       }, ERROR_ACCESS_DENIED},
      {"query through a set-value handle", [](HKEY, HKEY wo, HKEY, const std::string&) {
         DWORD size = 0;
         return RegQueryValueExA(wo, "Name", nullptr, nullptr, nullptr, &size);
       }, ERROR_ACCESS_DENIED},
      {"enumerate through a query handle", [](HKEY, HKEY, HKEY qo, const std::string&) {
         char name[16];
         DWORD size = sizeof name;
         return RegEnumKeyExA(qo, 0, name, &size, nullptr, nullptr, nullptr, nullptr);
       }, ERROR_ACCESS_DENIED},
      {"make a subkey through a read handle", [](HKEY ro, HKEY, HKEY, const std::string&) {
         HKEY k = nullptr;
         return RegCreateKeyExA(ro, "New", 0, nullptr, 0, KEY_READ, nullptr, &k, nullptr);
       }, ERROR_ACCESS_DENIED},
      {"open an existing subkey through a read handle", [](HKEY ro, HKEY, HKEY, const std::string&) {
         HKEY k = nullptr;
         DWORD disposition = 0;
         // Creating a key that exists only opens it, so a read handle is enough here, while the
         // case before needs a new key and is denied. The result -1 stands for a wrong
         // disposition.
         LONG r = RegCreateKeyExA(ro, "sub", 0, nullptr, 0, KEY_READ, nullptr, &k, &disposition);
         RegCloseKey(k);
         return r == ERROR_SUCCESS && disposition == REG_OPENED_EXISTING_KEY ? r : -1;
       }, ERROR_SUCCESS},
      {"a key name of 256 characters", [](HKEY, HKEY, HKEY, const std::string& n) {
         HKEY k = nullptr;
         return RegCreateKeyExA(HKEY_CLASSES_ROOT, n.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS,
                                nullptr, &k, nullptr);
       }, ERROR_INVALID_PARAMETER},
      {"an empty piece of a path", [](HKEY, HKEY, HKEY, const std::string&) {
         HKEY k = nullptr;
         return RegCreateKeyExA(HKEY_CLASSES_ROOT, "Top\\\\X", 0, nullptr, 0, KEY_ALL_ACCESS,
                                nullptr, &k, nullptr);
       }, ERROR_BAD_PATHNAME},
      {"a value too big for its buffer", [](HKEY ro, HKEY, HKEY, const std::string&) {
         // The value is "value" with its terminator, 6 bytes, and the buffer has 3. The call must
         // fail and still report the 6 bytes needed.
         BYTE data[3];
         DWORD size = sizeof data;
         LONG r = RegQueryValueExA(ro, "name", nullptr, nullptr, data, &size);
         return size == 6 ? r : -1;
       }, ERROR_MORE_DATA},
      {"a handle never opened", [](HKEY, HKEY, HKEY, const std::string&) {
         // The address of a local variable is a pointer that the registry never handed out.
         int dummy = 0;
         return RegCloseKey(reinterpret_cast<HKEY>(&dummy));
       }, ERROR_INVALID_HANDLE},
      {"delete the root itself", [](HKEY, HKEY, HKEY, const std::string&) {
         return RegDeleteKeyA(HKEY_CLASSES_ROOT, "");
       }, ERROR_INVALID_PARAMETER},
  };
  for (const auto& c : cases) EXPECT_EQ(c.call(readOnly, writeOnly, queryOnly, longName), c.expected) << c.what;
  HKEY k = nullptr;
  EXPECT_EQ(RegOpenKeyExA(otherRoot, "Top", 0, KEY_READ, &k), ERROR_INVALID_HANDLE);
  EXPECT_EQ(winRegistryOpenHandleCount(), handles);
  // The refused calls left no trace: no "New" key, and "Name" still holds its first text.
  EXPECT_EQ(reg.listing(), (std::vector<std::string>{"Top", "Top [Name] 1 value\\x00", "Top\\Sub"}));
  for (HKEY h : {readOnly, writeOnly, queryOnly}) EXPECT_EQ(RegCloseKey(h), ERROR_SUCCESS);
  EXPECT_EQ(winRegistryOpenHandleCount(), handles - 3);
}

TEST(RegistryCalls, NamesKeepTheirFirstCaseAndEnumerateByUpperCase) {
  ScratchRegistry reg;
  HKEY top = create("Top");
  // "B" equals "b" without case, so the last create opens the existing key and three subkeys
  // remain.
  for (const char* name : {"b", "_x", "A", "B"}) RegCloseKey(create(name, top));
  // In ASCII the underscore lies between the upper-case and the lower-case letters. Compared in
  // upper case, "b" counts as "B" and comes before "_x"; compared in lower case, "_x" would come
  // first.
  EXPECT_EQ(subkeys(top), (std::vector<std::string>{"A", "b", "_x"}));
  ASSERT_EQ(setText(top, "Value", "one"), ERROR_SUCCESS);
  // Replaces the data of the same value, which keeps its first spelling: the listing shows "Value"
  // with "two".
  ASSERT_EQ(setText(top, "VALUE", "two"), ERROR_SUCCESS);
  char small[2];
  DWORD size = sizeof small;
  // Index 2 is "_x", which needs three characters with its terminator.
  EXPECT_EQ(RegEnumKeyExA(top, 2, small, &size, nullptr, nullptr, nullptr, nullptr),
            ERROR_MORE_DATA);
  RegCloseKey(top);
  EXPECT_EQ(reg.listing(), (std::vector<std::string>{"Top", "Top [Value] 1 two\\x00", "Top\\A",
                                                     "Top\\b", "Top\\_x"}));
}

TEST(RegistryCalls, ValuesAreKeptByteForByteWithTheirType) {
  ScratchRegistry reg;
  HKEY key = create("Data");
  // The length is given because the first byte is a zero and would end the text at once. The rest
  // are bytes a text format could mangle: a control character, a byte above ASCII, a percent sign,
  // a line break, a space and a backslash.
  const std::string binary("\0\x01\xFF%\n \\", 7);
  ASSERT_EQ(RegSetValueExA(key, "bin", 0, REG_BINARY, reinterpret_cast<const BYTE*>(binary.data()),
                           static_cast<DWORD>(binary.size())),
            ERROR_SUCCESS);
  // A type number is stored as given, even one without a named constant here, and null data of
  // size 0 makes an empty value.
  ASSERT_EQ(RegSetValueExA(key, "empty name %", 0, 77, nullptr, 0), ERROR_SUCCESS);
  RegCloseKey(key);
  ASSERT_EQ(open("data", KEY_QUERY_VALUE, &key), ERROR_SUCCESS);
  DWORD type = 0, size = 0;
  // With a null buffer the call gives just the type and the size, which then sets the length of
  // the string for the real read.
  ASSERT_EQ(RegQueryValueExA(key, "BIN", nullptr, &type, nullptr, &size), ERROR_SUCCESS);
  EXPECT_EQ(type, REG_BINARY);
  std::string read(size, '?');
  ASSERT_EQ(RegQueryValueExA(key, "bin", nullptr, &type, reinterpret_cast<BYTE*>(read.data()), &size),
            ERROR_SUCCESS);
  EXPECT_EQ(read, binary);
  EXPECT_EQ(RegQueryValueExA(key, "empty name %", nullptr, &type, nullptr, &size), ERROR_SUCCESS);
  EXPECT_EQ(type, 77u);
  EXPECT_EQ(size, 0u);
  // A null name means the key's default value, which was never set on this key.
  EXPECT_EQ(RegQueryValueExA(key, nullptr, nullptr, &type, nullptr, &size), ERROR_FILE_NOT_FOUND);
  RegCloseKey(key);
}

TEST(RegistryCalls, HandleToADeletedKeyStaysDeletedWhenTheNameComesBack) {
  ScratchRegistry reg;
  HKEY old = create("Gone");
  ASSERT_EQ(RegDeleteKeyA(HKEY_CLASSES_ROOT, "gone"), ERROR_SUCCESS);
  // The key can be deleted while a handle to it is open. The handle then refuses writes but can
  // still be closed, as the end of the test shows.
  EXPECT_EQ(setText(old, nullptr, "x"), static_cast<LONG>(ERROR_KEY_DELETED));
  HKEY again = create("Gone");
  // A handle stays bound to the key it was opened on and not to its path, so the new "Gone" is
  // reached through the new handle alone.
  EXPECT_EQ(setText(old, nullptr, "x"), static_cast<LONG>(ERROR_KEY_DELETED));
  EXPECT_EQ(setText(again, nullptr, "x"), ERROR_SUCCESS);
  EXPECT_EQ(RegCloseKey(old), ERROR_SUCCESS);
  EXPECT_EQ(RegCloseKey(again), ERROR_SUCCESS);
}

TEST(RegistryCalls, DenialsRefuseAtTheKeyAndBelowOnly) {
  ScratchRegistry reg;
  RegCloseKey(create("Open\\Shut"));
  // The path is given in lower case although the key was made as "Open\Shut": denials match
  // without case.
  winRegistryDeny(WIN_REG_DENY_CREATE | WIN_REG_DENY_DELETE, "open\\shut", nullptr);
  winRegistryDeny(WIN_REG_DENY_SET_VALUE, "Open", "Locked");
  HKEY k = nullptr;
  // Neither A nor B exists yet, so the denial on their ancestor has to stop the whole path; the
  // listing below shows that A was not left behind.
  EXPECT_EQ(RegCreateKeyExA(HKEY_CLASSES_ROOT, "Open\\Shut\\A\\B", 0, nullptr, 0, KEY_ALL_ACCESS,
                            nullptr, &k, nullptr),
            ERROR_ACCESS_DENIED);
  EXPECT_EQ(RegDeleteKeyA(HKEY_CLASSES_ROOT, "Open\\Shut"), ERROR_ACCESS_DENIED);
  HKEY open = create("Open");
  EXPECT_EQ(setText(open, "Locked", "x"), ERROR_ACCESS_DENIED);
  EXPECT_EQ(setText(open, "Free", "x"), ERROR_SUCCESS);
  // "Shutter" begins with "Shut" but is a sibling of it. A denial compared as a bare text prefix
  // would wrongly refuse this key.
  RegCloseKey(create("Shutter", open));
  RegCloseKey(open);
  EXPECT_EQ(reg.listing(), (std::vector<std::string>{"Open", "Open [Free] 1 x\\x00", "Open\\Shut",
                                                     "Open\\Shutter"}));
}

TEST(RegistryCalls, ThreadsMakingKeysAtOnceAllLand) {
  ScratchRegistry reg;
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t) {
    // Captures t by value, since the loop goes on changing it while the thread runs.
    threads.emplace_back([t] {
      for (int i = 0; i < 25; ++i) {
        const std::string path = "T" + std::to_string(t) + "\\K" + std::to_string(i);
        HKEY k = nullptr;
        // A failure is not reported inside the thread; it shows as a missing key in the count
        // below.
        if (RegCreateKeyExA(HKEY_CLASSES_ROOT, path.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS,
                            nullptr, &k, nullptr) == ERROR_SUCCESS) {
          RegCloseKey(k);
        }
      }
    });
  }
  for (auto& t : threads) t.join();
  // Each thread makes its own parent and 25 keys under it, 26 entries, so the four make 104. A
  // lost update would lower the number.
  EXPECT_EQ(reg.listing().size(), 4u * 26u);
}

}  // namespace
