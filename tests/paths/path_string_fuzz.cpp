// Path texts from anywhere (environment, manifests, hosts) through the path
// string: normalisation, components, replacement and macro expansion must
// stay within the text and keep their invariants.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "paths/path_functions.h"
#include "paths/path_string.h"
#include "zanqob/path_macros.h"

namespace {

// Cuts each input at its first newline into a path text and a second text, runs both through the
// path string and its helpers, and aborts when an invariant fails, which the fuzzer records as a
// crash. The erasing and replacing steps work on copies, so p keeps its first normalised text for
// the checks that follow.
void require(bool condition) {
  if (!condition) std::abort();
}

bool wellFormed(const fsPathString& p) {
  const std::string t = p.str();
  if (t.find('/') != std::string::npos) return false;
  // The search starts at index 1 because a leading pair of separators is legal, as in \\server.
  // Three in a row would still be caught.
  const auto doubled = t.find("\\\\", 1);
  return doubled == std::string::npos;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string input(reinterpret_cast<const char*>(data), size);
  const auto split = input.find('\n');
  const std::string text = input.substr(0, split);
  const std::string other = split == std::string::npos ? "x" : input.substr(split + 1);

  fsPathString p(text.c_str());
  require(wellFormed(p));
  // Normalising must be idempotent: a second pass over its own result may change nothing.
  fsPathString again(p.c_str());
  require(again.str() == p.str());

  std::size_t forward = 0;
  for (auto it = p.firstComponent(); !it.atEnd(); ++it) {
    require(it.position() >= p.c_str() && it.position() + it.length() <= p.c_str() + p.size());
    ++forward;
  }
  std::size_t backward = 0;
  for (auto it = p.lastComponent(); !it.atEnd(); ++it) ++backward;
  require(forward == backward);

  fsPathString erased = p;
  while (!erased.empty()) {
    const std::size_t before = erased.size();
    erased.eraseComponent(erased.lastComponent(), false);
    // Without this exit, a text that erasing no longer shortens would loop forever.
    if (erased.size() >= before) break;  // a root that keeps its text
  }

  if (forward > 0) {
    fsPathString replaced = p;
    // The remainder picks an existing component: a size of 7 with 3 components gives index 1. The
    // check above keeps the divisor from being zero.
    const auto first = fsPathComponentIterator::at(replaced.c_str(), static_cast<std::ptrdiff_t>(size % forward));
    replaced.replaceComponents(first, other.c_str());
    require(wellFormed(replaced));
  }

  zanPathMacros macros;
  macros.add("$A", other.c_str());
  // $B names itself, and $C may hold any macro name from the input, so expansion must cope with
  // cycles.
  macros.add("$B", "$A\\$B\\$C");
  macros.add("$C", text.c_str());
  fsPathString expanded(("$B\\" + text).c_str());
  macros.expand(expanded);

  zanResolvePath(p, other);
  zanEnsurePkaExtension(p);
  splitPathList(input.c_str());
  return 0;
}
