// The whole native array library.
#ifndef RY_RY_H
#define RY_RY_H

#include "ry/types.h"
#include "ry/array.h"
#include "ry/create.h"
#include "ry/copy.h"
#include "ry/query.h"
#include "ry/data.h"
#include "ry/strings.h"
#include "ry/cells.h"
#include "ry/sparse.h"
#include "ry/memory.h"
#include "ry/handles.h"
#include "ry/numeric.h"
#include "ry/convert.h"
#include "ry/error.h"
#include "ry/serialize.h"

#endif
