// The engine's process-wide recursive mutex.
#ifndef QOB_MUTEX_H
#define QOB_MUTEX_H

extern "C" {
void qob_acquire_mutex(void);
void qob_release_mutex(void);
}

#endif
