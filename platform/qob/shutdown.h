// Shutdown inhibition: while any inhibition is held the engine does not
// shut down at the end of the host's work.
#ifndef QOB_SHUTDOWN_H
#define QOB_SHUTDOWN_H

extern "C" {
void qob_inhibit_shutdown(void);
// Withdraws one inhibition; nothing when none is held.
void qob_uninhibit_shutdown(void);
// Inhibitions held now.
int qob_shutdown_inhibit_count(void);
}

#endif
