// The initialisers that take a component out of the per-user component
// cache, extracting it there first when the cache has no valid copy.
#include "archive/stream_handle.h"
#include "cache/cache_locator.h"
#include "core/boundary.h"
#include "core/component_instance_writers.h"
#include "core/instances/instance_setup.h"
#include "zanqob/component_instance.h"

namespace {

qobInstance** handleOf(void** instance) { return reinterpret_cast<qobInstance**>(instance); }

bool fromCache(void** instance, const zan_component_data* record, bool flag,
               tavComponentType componentType, tavTargetType targetType,
               const zanOutputHandler_struct* errorHandler,
               const zanOutputHandler_struct* printHandler, const zanExtractor& extractor) {
  return zanInitializeComponentInstanceCore(handleOf(instance), record,
                                            makeCacheLocator(extractor, record), flag,
                                            componentType, targetType, errorHandler, printHandler);
}

bool fromCacheWithWriters(void** instance, const zan_component_data* record, bool flag,
                          tavComponentType componentType, tavTargetType targetType,
                          zanOutputWriter errorWriter, zanOutputWriter printWriter,
                          const zanExtractor& extractor) {
  const zanLocalWriterHandler error(errorWriter);
  const zanLocalWriterHandler print(printWriter);
  return fromCache(instance, record, flag, componentType, targetType, error.get(), print.get(),
                   extractor);
}

}  // namespace

extern "C" ZANQOB_API bool zanInitializeComponentInstancePreExtractedToCache(
    void** instance, const zan_component_data* record, bool flag,
    tavComponentType componentType, tavTargetType targetType, zanOutputWriter errorWriter,
    zanOutputWriter printWriter) noexcept {
  return zan::guarded(false, [&] {
    return fromCacheWithWriters(instance, record, flag, componentType, targetType, errorWriter,
                                printWriter, zanMakeAlwaysFailExtractor());
  });
}

// The extractor takes its own reference to the handle's stream; the handle
// stays the host's.
extern "C" ZANQOB_API bool zanInitializeComponentInstanceEmbedded(
    void** instance, const zan_component_data* record, bool flag,
    tavComponentType componentType, tavTargetType targetType, zanOutputWriter errorWriter,
    zanOutputWriter printWriter, zanStreamHandle stream, uint64_t offset) noexcept {
  return zan::guarded(false, [&] {
    return fromCacheWithWriters(instance, record, flag, componentType, targetType, errorWriter,
                                printWriter,
                                zanMakePkaStreamExtractor(zanStreamOfHandle(stream), offset));
  });
}

extern "C" ZANQOB_API bool zanInitializeComponentInstancePkaFileToCache(
    void** instance, const zan_component_data* record, bool flag,
    tavComponentType componentType, tavTargetType targetType, zanOutputWriter errorWriter,
    zanOutputWriter printWriter, const char* archivePath) noexcept {
  return zan::guarded(false, [&] {
    return fromCacheWithWriters(instance, record, flag, componentType, targetType, errorWriter,
                                printWriter, zanMakePkaFileExtractor(archivePath));
  });
}

ZANQOB_API bool zanInitializeComponentInstanceToComponentCache(
    void** instance, const zan_component_data* record, bool flag,
    tavComponentType componentType, tavTargetType targetType,
    const zanOutputHandler_struct* errorHandler, const zanOutputHandler_struct* printHandler,
    const zanExtractor& extractor) {
  return zan::guarded(false, [&] {
    return fromCache(instance, record, flag, componentType, targetType, errorHandler,
                     printHandler, extractor);
  });
}
