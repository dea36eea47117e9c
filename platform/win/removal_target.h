// The one judgement of whether a text may start a recursive removal or a
// walk that removes.  Like `rm`, it refuses texts whose removal could never
// be meant: nothing is examined on disk, so a refusal comes before any
// file-system call.
#ifndef ZAN_PLATFORM_WIN_REMOVAL_TARGET_H
#define ZAN_PLATFORM_WIN_REMOVAL_TARGET_H

// False for a null or empty text, a text that is a file-system root in
// either separator form ("/", "\\", "C:", "C:\\", "\\\\server\\share" and
// the like, trailing separators allowed), ".", "..", and a text whose last
// component is "." or "..".
bool winIsRemovableTarget(const char* path);

#endif
