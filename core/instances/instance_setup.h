// The one road every component-instance initialiser ends in: the
// application made ready, the locator run under the global runtime lock,
// the runtime instance created, and the extracted component tied to the
// instance's lifetime as its instance data.
#ifndef ZANQOB_CORE_INSTANCES_INSTANCE_SETUP_H
#define ZANQOB_CORE_INSTANCES_INSTANCE_SETUP_H

#include <memory>

#include "archive/extracted_component.h"
#include "qob/instance.h"
#include "qob/instance_data.h"
#include "zanqob/component_data.h"
#include "zanqob/component_instance.h"
#include "zanqob/output_handler.h"

// False without a message for a null instance address or record, and when
// the locator fails with zanExtractionError (it has printed why), leaving
// *instance as the host gave it.  Once an instance has been started, a
// failure leaves *instance null and no instance behind.  Other exceptions
// propagate.
bool zanInitializeComponentInstanceCore(qobInstance** instance, const zan_component_data* record,
                                        zanComponentLocator locator, bool flag,
                                        tavComponentType componentType,
                                        tavTargetType targetType,
                                        const zanOutputHandler_struct* errorHandler,
                                        const zanOutputHandler_struct* printHandler);

// Calls the locator once; an empty one throws std::bad_function_call.
std::shared_ptr<zanExtractedComponent> zanRunComponentLocator(const zanComponentLocator& locator);

// Ignores the text; the archive runtime's handlers outside a set-up.
int zanDiscardWriter(const char* text);

// The instance-data key under which an instance keeps its extracted
// component in use; defined among the load-time objects.
extern const qobInstanceDataKey zanComponentCacheReferenceKey;

#endif
