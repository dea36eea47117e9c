// The sample host's command line: [--outputs N] ARCHIVE FUNCTION [ARG...].
#ifndef SAMPLE_HOST_ARGUMENTS_H
#define SAMPLE_HOST_ARGUMENTS_H

#include <string>
#include <vector>

#include "ry/types.h"

struct HostArguments {
  std::string archive;
  std::string function;
  int outputs = 1;
  std::vector<std::string> inputs;
};

// Throws std::invalid_argument with the reason for a bad command line.
HostArguments parseHostArguments(int argc, char** argv);

// An input as the function gets it: a text that reads wholly as a number is
// a double scalar, anything else a character row.  The caller destroys it.
ryArray* makeInputArray(const std::string& text);

#endif
