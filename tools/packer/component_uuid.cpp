#include "packer/component_uuid.h"

#include <sys/random.h>

#include <cctype>
#include <cerrno>

#include "packer/packer_error.h"

namespace zanpack {

namespace {

constexpr std::size_t kHexDigits = 32;

bool isHex(char c) { return std::isxdigit(static_cast<unsigned char>(c)) != 0; }

}  // namespace

std::string nameProblem(const std::string& name) {
  if (name.empty()) return "the name is empty";
  if (name == "." || name == "..") return "the name is '" + name + "'";
  for (char c : name) {
    if (c == '/' || c == '\\') return "the name holds a path separator";
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) {
      return "the name holds a control character";
    }
  }
  if (name.size() + 1 + kHexDigits > kLongestUuid) return "the name is too long";
  return std::string();
}

std::string uuidProblem(const std::string& uuid) {
  const std::string form = " (the form is <name>_<32 hexadecimal digits>)";
  if (uuid.size() < kHexDigits + 2 || uuid[uuid.size() - kHexDigits - 1] != '_') {
    return "'" + uuid + "' is not a component UUID" + form;
  }
  for (std::size_t i = uuid.size() - kHexDigits; i < uuid.size(); ++i) {
    if (!isHex(uuid[i])) return "'" + uuid + "' does not end in 32 hexadecimal digits" + form;
  }
  std::string problem = nameProblem(uuidName(uuid));
  if (!problem.empty()) return "'" + uuid + "' is not a usable component UUID: " + problem;
  return std::string();
}

std::string uuidName(const std::string& uuid) {
  return uuid.size() > kHexDigits ? uuid.substr(0, uuid.size() - kHexDigits - 1) : std::string();
}

std::string freshUuid(const std::string& name) {
  std::string problem = nameProblem(name);
  if (!problem.empty()) throw Error("cannot make a UUID from '" + name + "': " + problem);
  unsigned char bytes[kHexDigits / 2];
  std::size_t got = 0;
  while (got < sizeof bytes) {
    ssize_t n = getrandom(bytes + got, sizeof bytes - got, 0);
    if (n < 0) {
      if (errno == EINTR) continue;
      throwSystemError("cannot draw random bytes");
    }
    got += static_cast<std::size_t>(n);
  }
  static const char digits[] = "0123456789abcdef";
  std::string uuid = name + "_";
  for (unsigned char b : bytes) {
    uuid += digits[b >> 4];
    uuid += digits[b & 15];
  }
  return uuid;
}

}  // namespace zanpack
