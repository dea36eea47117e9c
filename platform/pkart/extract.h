// Extraction of a whole archive into a target directory.
//
// An archive is a tar body (optionally gzip-compressed) followed by its data
// block, whose last four bytes give the block's size.  Only regular files and
// directories are extracted; a member with an absolute name, a ".."
// component, a backslash, a link or a device makes the whole extraction fail,
// and nothing is ever written outside the target.  Modes are kept without
// set-user-id and set-group-id bits.  The result is false on any failure (the
// reason goes to the error handler); members written before the failure stay.
#ifndef PKART_EXTRACT_H
#define PKART_EXTRACT_H

#include <cstdint>
#include <istream>

// What an extraction left: the bytes of the files it wrote, and whether the
// target held nothing before it, in which case those are all the bytes of
// the files below the target.
struct pkartExtraction {
  std::uint64_t fileBytes = 0;
  bool targetWasEmpty = false;
};

// Extracts the archive file `archive` into `target`, which is created when
// missing.  Both paths may use '\\' separators.  `done`, when given, is
// filled on success.
bool pkartExtractPka(const char* archive, const char* target, pkartExtraction* done = nullptr);

// Extracts the archive that `stream` holds from its current position to its
// end, reading it sequentially.
bool pkartExtractPka(std::istream* stream, const char* target, pkartExtraction* done = nullptr);

#endif
