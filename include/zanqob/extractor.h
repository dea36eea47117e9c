// Extractors: the one thing that knows where a component archive comes
// from.  An extractor is called with a target directory, extracts one
// archive there and returns the total size in bytes of all files then below
// that directory; it throws a zanExtractorError when it cannot.  Copies
// share nothing mutable.  An empty extractor throws std::bad_function_call.
#ifndef ZANQOB_EXTRACTOR_H
#define ZANQOB_EXTRACTOR_H

#include <cstdint>
#include <functional>
#include <istream>
#include <memory>

#include "zanqob/export.h"
#include "zanqob/extraction_errors.h"
#include "zanqob/stream_handle.h"

using zanExtractor = std::function<std::uint64_t(const char* targetDirectory)>;

// Every call throws zanExtractorError.
ZANQOB_API zanExtractor zanMakeAlwaysFailExtractor();

// Extracts the archive file `archivePath`.  A missing archive prints the
// catalogue's missing-archive message and throws zanPkaFileExtractorError; a
// refused archive throws it without a message of its own.
ZANQOB_API zanExtractor zanMakePkaFileExtractor(const char* archivePath);

// Extracts the archive that `stream` holds from where the stream stands
// when the extractor is made (the first byte of the archive) to its end.  A
// seekable stream is put back there before every call, so each call reads
// the whole archive; other streams are read once from where they stand.
// `offset` travels with the extractor and is not used.  Failure throws
// zanPkaStreamExtractorError.
ZANQOB_API zanExtractor zanMakePkaStreamExtractor(std::shared_ptr<std::istream> stream,
                                                  std::uint64_t offset);

#endif
