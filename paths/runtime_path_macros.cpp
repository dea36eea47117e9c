/*
 * Works out the values of the toolbox path macros from environment variables. The shared instance
 * does this on its first use, so later changes to the environment do not reach it.
 */
#include <cstdlib>

#include "paths/path_string.h"
#include "zanqob/path_macros.h"

zanRuntimePathMacros* zanRuntimePathMacros::sInstance = nullptr;

zanRuntimePathMacros* zanRuntimePathMacros::getInstance() {
  if (!sInstance) sInstance = new zanRuntimePathMacros();
  return sInstance;
}

namespace {

std::string joined(const char* root, const fsPathPieces& rest) {
  fsPathString path(root);
  path.append(rest);
  return path.str();
}

}  // namespace

// A given TOOLBOXDEPLOYDIR wins over the derived value. TOOLBOXZELCORDIR comes next and ends the
// search, leaving $QOBROOT and $TOOLBOXPREFIX unset here. Otherwise the first root found decides:
// with QOBROOT as c:\q the prefix is c:\q\toolbox, and the other two directories are zelcor and
// compiler below it.
zanRuntimePathMacros::zanRuntimePathMacros() {
  const char* deploy = std::getenv("TOOLBOXDEPLOYDIR");
  const char* zelcor = std::getenv("TOOLBOXZELCORDIR");
  if (deploy) add_canonical("$TOOLBOXDEPLOYDIR", deploy);
  if (zelcor) {
    add_canonical("$TOOLBOXZELCORDIR", zelcor);
    if (!deploy) add_canonical("$TOOLBOXDEPLOYDIR", joined(zelcor, fsPathPieces("..")("compiler")).c_str());
    return;
  }
  std::string prefix;
  const char* root = std::getenv("QOBROOT");
  if (!root) root = std::getenv("ZELCOR");
  if (root) {
    prefix = joined(root, fsPathPieces("toolbox"));
  } else if ((root = std::getenv("PLE_INSTALL")) != nullptr) {
    prefix = joined(root, fsPathPieces("toolbox")("compiler")("qob"));
  } else {
    return;
  }
  // Holds the root that was found, even if it came from ZELCOR or PLE_INSTALL.
  add_canonical("$QOBROOT", root);
  add_canonical("$TOOLBOXPREFIX", prefix.c_str());
  add_canonical("$TOOLBOXZELCORDIR", joined(prefix.c_str(), fsPathPieces("zelcor")).c_str());
  if (!deploy) add_canonical("$TOOLBOXDEPLOYDIR", joined(prefix.c_str(), fsPathPieces("compiler")).c_str());
}

zanRuntimePathMacros::zanRuntimePathMacros(const zanRuntimePathMacros& other) = default;

zanRuntimePathMacros& zanRuntimePathMacros::operator=(const zanRuntimePathMacros& other) {
  zanPathMacros::operator=(other);
  return *this;
}

zanRuntimePathMacros::~zanRuntimePathMacros() = default;
