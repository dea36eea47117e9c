#include <iostream>
#include <string>
#include <vector>

#include "packer/command_line.h"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  return zanpack::runCommandLine(args, std::cout, std::cerr);
}
