// The initialisers that extract a component into a directory the host
// names, or, for a standalone host, next to the component's archive.
#include "archive/named_directory_extraction.h"
#include "archive/standalone_location.h"
#include "core/boundary.h"
#include "core/component_instance_writers.h"
#include "core/instances/instance_setup.h"
#include "zanqob/component_instance.h"

namespace {

qobInstance** handleOf(void** instance) { return reinterpret_cast<qobInstance**>(instance); }

bool toDirectory(void** instance, const zan_component_data* record, bool flag,
                 tavComponentType componentType, tavTargetType targetType,
                 const zanOutputHandler_struct* errorHandler,
                 const zanOutputHandler_struct* printHandler, const zanExtractor& extractor,
                 const char* targetDirectory) {
  const fsPathString target(targetDirectory ? targetDirectory : "");
  return zanInitializeComponentInstanceCore(handleOf(instance), record,
                                            makeDirectoryLocator(extractor, target, record), flag,
                                            componentType, targetType, errorHandler, printHandler);
}

bool nonEmbedded(void** instance, const zan_component_data* record, bool flag,
                 tavComponentType componentType, tavTargetType targetType,
                 zanOutputWriter errorWriter, zanOutputWriter printWriter, const char* archivePath,
                 const char* targetDirectory) {
  const zanLocalWriterHandler error(errorWriter);
  const zanLocalWriterHandler print(printWriter);
  return toDirectory(instance, record, flag, componentType, targetType, error.get(), print.get(),
                     zanMakePkaFileExtractor(archivePath), targetDirectory);
}

// No directory found: the search has said so, and there is nowhere to
// extract to.
bool standalone(void** instance, const zan_component_data* record, bool flag,
                tavComponentType componentType, tavTargetType targetType,
                zanOutputWriter errorWriter, zanOutputWriter printWriter) {
  if (!record) return false;
  const fsPathString directory =
      locateStandaloneArchive(record->component_name, record->component_dir, targetType);
  if (directory.empty()) return false;
  const fsPathString archive = makeArchivePath(directory, record->component_name);
  const fsPathString target =
      makeStandaloneExtractionDir(directory, record->component_name, record->extract_subdir);
  return zanInitializeComponentInstanceNonEmbedded(instance, record, flag, componentType,
                                                   targetType, errorWriter, printWriter,
                                                   archive.c_str(), target.c_str());
}

}  // namespace

ZANQOB_API bool zanInitializeComponentInstanceToDirectory(
    void** instance, const zan_component_data* record, bool flag,
    tavComponentType componentType, tavTargetType targetType,
    const zanOutputHandler_struct* errorHandler, const zanOutputHandler_struct* printHandler,
    const zanExtractor& extractor, const char* targetDirectory) {
  return zan::guarded(false, [&] {
    return toDirectory(instance, record, flag, componentType, targetType, errorHandler,
                       printHandler, extractor, targetDirectory);
  });
}

extern "C" ZANQOB_API bool zanInitializeComponentInstanceNonEmbedded(
    void** instance, const zan_component_data* record, bool flag,
    tavComponentType componentType, tavTargetType targetType, zanOutputWriter errorWriter,
    zanOutputWriter printWriter, const char* archivePath, const char* targetDirectory) noexcept {
  return zan::guarded(false, [&] {
    return nonEmbedded(instance, record, flag, componentType, targetType, errorWriter,
                       printWriter, archivePath, targetDirectory);
  });
}

extern "C" ZANQOB_API bool zanInitializeComponentInstanceNonEmbeddedStandalone(
    void** instance, const zan_component_data* record, bool flag,
    tavComponentType componentType, tavTargetType targetType, zanOutputWriter errorWriter,
    zanOutputWriter printWriter) noexcept {
  return zan::guarded(false, [&] {
    return standalone(instance, record, flag, componentType, targetType, errorWriter,
                      printWriter);
  });
}
