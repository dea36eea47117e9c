#include <strings.h>

#include <regex>
#include <string>

#include "core/boundary.h"
#include "core/message_ids.h"
#include "core/native_array_ptr.h"
#include "qob/instance.h"
#include "ry/ry.h"
#include "zanqob/messages.h"
#include "zanqob/user_data.h"

namespace {

constexpr const char* kSwitch = "-qobuserdata";

// Key: one or more characters other than ':'; value: everything after the
// first colon, line ends included.
const std::regex& keyValuePattern() {
  static const std::regex pattern("([^:]+)[:]([\\s\\S]*)");
  return pattern;
}

const char* textOrEmpty(const char* text) { return text ? text : ""; }

// Removes n entries at i; later entries move down.
void removeAt(char** argv, int& length, int i, int n) {
  for (int k = i; k + n < length; ++k) argv[k] = argv[k + n];
  length -= n;
}

int userDataFromCommandLine(int id, int argc, char** argv) {
  if (id < 0) {
    qobInstance* active = qobInstance::GetQOB();
    id = active ? active->GetID() : 0;
  }
  if (id < 0) {
    zanPrintErrorMsg(ZANQOB_NO_QOB_USER_DATA);
    return argc;
  }
  if (!argv || argc < 1) return argc;
  int length = argc;
  int i = 0;
  for (int examined = 0; examined < argc && i < length;) {
    if (strcasecmp(textOrEmpty(argv[i]), kSwitch) != 0) {
      ++i;
      ++examined;
      continue;
    }
    if (i + 1 >= length) {
      zanPrintErrorMsg(ZANQOB_EMPTY_QOB_USER_DATA);
      removeAt(argv, length, i, 1);
      break;
    }
    const std::string pair = textOrEmpty(argv[i + 1]);
    std::smatch parts;
    if (std::regex_match(pair, parts, keyValuePattern())) {
      zan::NativeArrayPtr value(ryCreateString(parts[2].str().c_str()));
      zanSetQOBUserData(id, parts[1].str().c_str(), value.get());
      removeAt(argv, length, i, 2);
      examined += 2;
    } else {
      zanPrintErrorMsg(ZANQOB_BAD_QOB_USER_DATA, pair.c_str());
      removeAt(argv, length, i, 1);
      examined += 1;
    }
  }
  return length;
}

}  // namespace

extern "C" ZANQOB_API int zanSetCmdLineUserData(int id, int argc, char** argv) noexcept {
  return zan::guarded(argc, [&] { return userDataFromCommandLine(id, argc, argv); });
}
