// Services-library standalone mode: on when the process was started with the
// environment variable QOB_STANDALONE set to "1", off otherwise.  The answer
// is fixed at the first question and kept for the life of the process.
#ifndef PLSERVICES_STANDALONE_MODE_H
#define PLSERVICES_STANDALONE_MODE_H

#ifdef __cplusplus
extern "C" {
#else
#include <stdbool.h>
#endif

bool srIsStandaloneMode(void);

#ifdef __cplusplus
}
#endif

#endif
