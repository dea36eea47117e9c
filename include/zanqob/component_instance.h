/* Starting and ending component instances.
 *
 *  1. Every initialiser takes, in this order: the address of the host's
 *     instance handle, the component record (read only during the call), a
 *     flag handed to the runtime, the component type (not used), the
 *     target type (read only by the standalone initialiser), then the error
 *     and print handlers, then what says where the archive comes from.
 *  2. An initialiser returns true when a runtime instance was created and
 *     *instance holds it.  On failure *instance is either what the host put
 *     there (the failure came before an instance was started) or null.
 *     The failing step has printed its catalogue message.
 *  3. The cache road extracts into the per-user component cache and keeps
 *     the component's folder read-locked until the instance is terminated;
 *     the directory road extracts into the named target directory.
 *  4. A null writer or handler means the default one: errors to the
 *     internal error writer or standard error, output to standard output.
 *     The library keeps copies of the handlers it needs, so the host's
 *     struct may be a temporary.
 *  5. No exception leaves any of these functions.
 */
#ifndef ZANQOB_COMPONENT_INSTANCE_H
#define ZANQOB_COMPONENT_INSTANCE_H

#include <stdint.h>
#ifndef __cplusplus
#include <stdbool.h>
#endif

#include "zanqob/component_data.h"
#include "zanqob/export.h"
#include "zanqob/output_handler.h"
#include "zanqob/stream_handle.h"

/* The kind of generated component; passed on, never read. */
typedef int tavComponentType;
/* The kind of host: 0 executable, 1 shared library, 2 native plug-in,
 * 3 block function, 4 archive (see zanGetTAVTargetType). */
typedef int tavTargetType;

/* Cache road, the component must already be in the cache. */
ZANQOB_C_API bool zanInitializeComponentInstancePreExtractedToCache(
    void** instance, const zan_component_data* record, bool flag,
    tavComponentType componentType, tavTargetType targetType, zanOutputWriter errorWriter,
    zanOutputWriter printWriter) ZANQOB_NOEXCEPT;

/* Cache road, extracting from the stream (positioned at the archive's first
 * byte) when the component is not cached yet.  The handle stays the host's. */
ZANQOB_C_API bool zanInitializeComponentInstanceEmbedded(
    void** instance, const zan_component_data* record, bool flag,
    tavComponentType componentType, tavTargetType targetType, zanOutputWriter errorWriter,
    zanOutputWriter printWriter, zanStreamHandle stream, uint64_t offset) ZANQOB_NOEXCEPT;

/* Cache road, extracting from the archive file. */
ZANQOB_C_API bool zanInitializeComponentInstancePkaFileToCache(
    void** instance, const zan_component_data* record, bool flag,
    tavComponentType componentType, tavTargetType targetType, zanOutputWriter errorWriter,
    zanOutputWriter printWriter, const char* archivePath) ZANQOB_NOEXCEPT;

/* Directory road: the archive file extracted into targetDirectory. */
ZANQOB_C_API bool zanInitializeComponentInstanceNonEmbedded(
    void** instance, const zan_component_data* record, bool flag, tavComponentType componentType,
    tavTargetType targetType, zanOutputWriter errorWriter, zanOutputWriter printWriter,
    const char* archivePath, const char* targetDirectory) ZANQOB_NOEXCEPT;

/* Directory road for a standalone host: the archive named after the
 * component is found by the target type (next to the executable, the
 * loaded library, or on PATH) and extracted beside it into NAME_qob. */
ZANQOB_C_API bool zanInitializeComponentInstanceNonEmbeddedStandalone(
    void** instance, const zan_component_data* record, bool flag,
    tavComponentType componentType, tavTargetType targetType, zanOutputWriter errorWriter,
    zanOutputWriter printWriter) ZANQOB_NOEXCEPT;

/* Ends the instance in *instance and sets *instance to null.  True for a
 * handle that is already null; false, with a message, for a null address,
 * and false when ending the instance failed. */
ZANQOB_C_API bool zanTerminateInstance(void** instance) ZANQOB_NOEXCEPT;

#ifdef __cplusplus
#include "zanqob/extractor.h"

/* Cache road with the host's own extractor. */
ZANQOB_API bool zanInitializeComponentInstanceToComponentCache(
    void** instance, const zan_component_data* record, bool flag,
    tavComponentType componentType, tavTargetType targetType,
    const zanOutputHandler_struct* errorHandler, const zanOutputHandler_struct* printHandler,
    const zanExtractor& extractor);

/* Directory road with the host's own extractor. */
ZANQOB_API bool zanInitializeComponentInstanceToDirectory(
    void** instance, const zan_component_data* record, bool flag,
    tavComponentType componentType, tavTargetType targetType,
    const zanOutputHandler_struct* errorHandler, const zanOutputHandler_struct* printHandler,
    const zanExtractor& extractor, const char* targetDirectory);
#endif

#endif
