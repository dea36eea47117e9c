// Whole-file open-file-description locks: they belong to one open
// description, so two descriptions conflict even within one process, and a
// process that dies gives its locks up.
#ifndef ZAN_PLATFORM_WIN_OFD_LOCK_H
#define ZAN_PLATFORM_WIN_OFD_LOCK_H

// 0 when the lock is set; otherwise the errno of the attempt (EAGAIN or
// EACCES when another description holds it and `wait` is false).
int winSetOfdLock(int fd, bool exclusive, bool wait);
// Unlocks, then closes: a child made by fork shares the description and
// would otherwise keep the lock after its parent lets go.
void winUnlockAndClose(int fd);

#endif
