// Utility-library names for temporary files.
#ifndef KIT_TMPNAM_H
#define KIT_TMPNAM_H

#ifdef __cplusplus
extern "C" {
#endif

// Room a caller's buffer for ktTmpnam must have, the NUL included.
#define KT_L_TMPNAM 4096

// A fresh, unpredictable file name in the temporary folder ($TMPDIR, else
// /tmp), in the form the C library's file calls take.  The name is
// reserved by creating an empty file of that name (owner read and write
// only), so no other caller can be handed it; whoever uses the name removes
// the file.  Written into buffer (KT_L_TMPNAM bytes) and returned, or, for a
// null buffer, into a buffer of the calling thread, valid until its next
// call.  Null when no file can be made there.
char* ktTmpnam(char* buffer);

#ifdef __cplusplus
}
#endif

#endif
