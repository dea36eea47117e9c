// Removal of one file or one empty directory.
#ifndef ZANQOB_PATHS_REMOVE_FILE_H
#define ZANQOB_PATHS_REMOVE_FILE_H

#include <string>

// A directory is removed with retries while another process holds it
// (sharing or lock violation; 100 attempts 10 ms apart).  Anything else is
// deleted as a file, its read-only attribute reset when that stands in the
// way; a link is deleted itself, never what it points to.  Failures are
// printed when `report` is set.  True on success.  A text that
// `winIsRemovableTarget` refuses gives false with nothing touched.
bool zanRemoveFileOrDirectory(const std::string& path, bool report);

#endif
