// What the sample host checks of a file before it asks the library for the
// component record: it exists, and it ends in a component archive's data
// block (at least 8192 bytes, whose size the file's last four bytes give).
#ifndef SAMPLE_HOST_ARCHIVE_CHECK_H
#define SAMPLE_HOST_ARCHIVE_CHECK_H

#include <string>

// Empty when the file looks like a component archive, else why not.
std::string archiveProblem(const std::string& path);

#endif
