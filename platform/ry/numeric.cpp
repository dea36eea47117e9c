#include "ry/numeric.h"

#include <cfloat>
#include <cmath>
#include <limits>

extern "C" {

double ryGetEps(void) { return DBL_EPSILON; }

double ryGetInf(void) { return std::numeric_limits<double>::infinity(); }

double ryGetNaN(void) { return std::numeric_limits<double>::quiet_NaN(); }

bool ryIsFinite(double value) { return std::isfinite(value); }

bool ryIsInf(double value) { return std::isinf(value); }

bool ryIsNaN(double value) { return std::isnan(value); }

}
