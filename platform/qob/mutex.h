/* The engine's process-wide recursive mutex. */
#ifndef QOB_MUTEX_H
#define QOB_MUTEX_H

#ifdef __cplusplus
extern "C" {
#endif

void qob_acquire_mutex(void);
void qob_release_mutex(void);

#ifdef __cplusplus
}
#endif

#endif
