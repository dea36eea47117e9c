// The directory road: a component extracted into a directory that the host
// names, under a cross-process exclusive lock on the directory's parent.  An
// extraction of the same archive already in place is reused; one of another
// archive is replaced.  The result holds no lock.
#ifndef ZANQOB_ARCHIVE_NAMED_DIRECTORY_EXTRACTION_H
#define ZANQOB_ARCHIVE_NAMED_DIRECTORY_EXTRACTION_H

#include <chrono>
#include <cstdint>
#include <memory>

#include "archive/extracted_component.h"
#include "paths/path_string.h"
#include "zanqob/component_data.h"
#include "zanqob/extractor.h"

// Longest wait for another process's extraction into the same parent.
inline constexpr std::chrono::microseconds zanNamedDirectoryLockWait{300000000};

// A locator that extracts into `target`.  The record's component_uuid and
// component_name are bound as pointers: the record must outlive the
// locator's call.
zanComponentLocator makeDirectoryLocator(
    const zanExtractor& extractor, const fsPathString& target, const zan_component_data* record);

// The locator's body.  Throws zanDirectoryExtractionError (after printing
// why) when the component cannot be placed in the target.
std::shared_ptr<zanExtractedComponent> locateComponentInDirectory(zanExtractor extractor,
                                                                  fsPathString target,
                                                                  const char* uuid,
                                                                  const char* name);

// The locked extraction: true when the target holds the component
// afterwards.  `size` is written only when the extractor ran.
//
// The archive is extracted into a fresh sibling of the target, which is
// renamed into place only when the extractor succeeded, so a failed or
// killed extraction never leaves a target that looks finished.  An
// out-of-date extraction in the target is moved aside first and removed
// only after the fresh one is in place, so a removal cut short never leaves
// the target half gone.  A target
// holding neither this archive's extraction nor any sign of an earlier one
// (a component-keyed entry or a preference folder) is a folder of someone
// else's and is not removed: the extraction fails instead.
bool extractToDirectoryLocked(zanExtractor extractor, std::uint64_t& size, fsPathString target,
                              const char* uuid, const char* name);

#endif
