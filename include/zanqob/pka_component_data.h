/* A component record from a component archive alone: the archive's data
 * block gives the component UUID, its member ".meta/manifest.xml" the rest,
 * and the archive's directory becomes the record's component_dir.
 *
 *  1. NULL for every failure (no archive, no block UUID, no manifest, a
 *     manifest that does not convert); nothing is printed and no last error
 *     is set.
 *  2. The caller owns the record and frees it with zanDestroyComponentData.
 */
#ifndef ZANQOB_PKA_COMPONENT_DATA_H
#define ZANQOB_PKA_COMPONENT_DATA_H

#include "zanqob/component_data.h"
#include "zanqob/export.h"

ZANQOB_C_API zan_component_data* zanLoadPkaToComponentData(const char* archive_path)
    ZANQOB_NOEXCEPT;

#endif
