#include "cache/cache_locator.h"

#include "archive/path_piece.h"
#include "cache/component_cache.h"
#include "core/message_ids.h"
#include "fsvc/errors.h"
#include "zanqob/messages.h"

namespace {

[[noreturn]] void accessFailed() {
  zanPrintErrorMsg(ZANQOB_CACHE_ACCESS_ERROR);
  throw zanCacheExtractionError();
}

}  // namespace

std::shared_ptr<zanExtractedComponent> locateComponentInCache(zanExtractor extractor,
                                                              std::string key) {
  std::shared_ptr<zanComponentCache> cache = getComponentCache();
  if (!cache) accessFailed();
  try {
    return zanComponentCache::getComponent(cache, key, extractor);
  } catch (const fsNoSuchDirectory& e) {
    zanPrintErrorMsg(ZANQOB_CACHE_DIR_NOT_FOUND, e.what());
    throw zanCacheExtractionError();
  } catch (const zanCacheExtractionError&) {
    accessFailed();
  }
}

zanComponentLocator makeCacheLocator(
    zanExtractor extractor, const zan_component_data* record) {
  return [extractor, record]() -> std::shared_ptr<zanExtractedComponent> {
    // A record without a key has no place in the cache.
    if (!record || !zanCheckComponentKey("component UUID", record->component_uuid)) accessFailed();
    return locateComponentInCache(extractor, record->component_uuid);
  };
}
