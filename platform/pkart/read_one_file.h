// Reads one member of an archive file alone.
#ifndef PKART_READ_ONE_FILE_H
#define PKART_READ_ONE_FILE_H

// Finds the regular-file member `member` ("./" prefixes and doubled
// separators do not matter) in the archive file `archive` and stores in
// *buffer a new NUL-terminated copy of its bytes.  Returns nonzero on
// success; on failure *buffer is null.  The buffer is released with
// ReleaseOneFileFromPka.  Members larger than 256 MiB are refused.
int ReadOneFileFromPka(const char* archive, const char* member, char** buffer);

void ReleaseOneFileFromPka(char* buffer);

#endif
