// The locator of the cache road: the component comes out of the per-user
// cache, extracted there first when needed.
#ifndef ZAN_CACHE_CACHE_LOCATOR_H
#define ZAN_CACHE_CACHE_LOCATOR_H

#include <memory>
#include <string>

#include "archive/extracted_component.h"
#include "zanqob/extractor.h"
#include "zanqob/component_data.h"

// Binds the extractor and the record's component key; the record must
// outlive the locator's one call.
zanComponentLocator makeCacheLocator(
    zanExtractor extractor, const zan_component_data* record);

// The locator's body.  Every failure prints the cache's catalogue message and
// ends in zanCacheExtractionError.
std::shared_ptr<zanExtractedComponent> locateComponentInCache(zanExtractor extractor,
                                                              std::string key);

#endif
