#include "plservices/install_roots.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <algorithm>
#include <string>

#include "plservices/java_mode.h"
#include "plservices/preference_folder.h"

namespace {
bool isDirectory(std::string p) {
  std::replace(p.begin(), p.end(), '\\', '/');
  struct stat st {};
  return stat(p.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}
}  // namespace

TEST(InstallRoots, TheBinaryDirectoryHoldsTheServicesLibrary) {
  std::string bin = srGetBinArchDir();
  EXPECT_TRUE(isDirectory(bin)) << bin;
  EXPECT_EQ(bin.find('/'), std::string::npos) << "system form uses backslashes";
}

TEST(InstallRoots, TheRootComesFromTheFirstVariableSetThenFromTheBinaryDirectory) {
  struct Case {
    const char* qobroot;
    const char* zelcor;
    const char* ple;
    const char* root;
  } cases[] = {
      {"/q/root", "/z", "/p", "\\q\\root"},
      {nullptr, "/z", "/p", "\\z"},
      {"", "", "/p/x", "\\p\\x"},
  };
  for (const Case& c : cases) {
    for (auto [name, value] : {std::pair{"QOBROOT", c.qobroot}, std::pair{"ZELCOR", c.zelcor},
                               std::pair{"PLE_INSTALL", c.ple}}) {
      value ? setenv(name, value, 1) : unsetenv(name);
    }
    EXPECT_STREQ(srZelcorRoot(), c.root);
  }
  for (const char* name : {"QOBROOT", "ZELCOR", "PLE_INSTALL"}) unsetenv(name);
  std::string bin = srGetBinArchDir();
  EXPECT_EQ(std::string(srZelcorRoot()), bin.substr(0, bin.find_last_of('\\')));
}

TEST(PreferenceFolder, PrefixIsBelowTheConfigurationFolderAndSuffixIsTheTag) {
  setenv("XDG_CONFIG_HOME", "/home/u/cfg/", 1);
  EXPECT_STREQ(srZelcorDefaultPrefDirPrefix(), "\\home\\u\\cfg\\Zelcor");
  unsetenv("XDG_CONFIG_HOME");
  setenv("HOME", "/home/v", 1);
  EXPECT_STREQ(srZelcorDefaultPrefDirPrefix(), "\\home\\v\\.config\\Zelcor");
  setenv("HOME", "/home/a\\b", 1);
  EXPECT_STREQ(srZelcorDefaultPrefDirPrefix(), "") << "a name with a backslash has no system form";
  EXPECT_STREQ(srZelcorDefaultPrefDirSuffix("qob_v713"), "qob_v713");
  EXPECT_STREQ(srZelcorDefaultPrefDirSuffix(nullptr), "");
}

TEST(JavaMode, IsOffUntilSwitchedOn) {
  EXPECT_FALSE(srIsJavaEnabled());
  EXPECT_FALSE(srJavaUseJVM());
  srSetJavaEnabled(true);
  srSetJavaUseJVM(true);
  EXPECT_TRUE(srIsJavaEnabled());
  EXPECT_TRUE(srJavaUseJVM());
  srSetJavaEnabled(false);
  srSetJavaUseJVM(false);
}
