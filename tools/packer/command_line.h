// The packer's commands, as run from its command line.
#ifndef PACKER_COMMAND_LINE_H
#define PACKER_COMMAND_LINE_H

#include <iosfwd>
#include <string>
#include <vector>

namespace zanpack {

// Runs one command line (without the program name); returns the exit code.
// Results go to `out`, errors and usage to `err`.
int runCommandLine(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace zanpack

#endif
