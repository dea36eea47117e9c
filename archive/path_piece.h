// Names that become one piece of a path: a component UUID, a component name,
// a cache key.  Such a name must be exactly one non-empty path component, so
// that joining it to a folder can never reach outside that folder.
#ifndef ZAN_ARCHIVE_PATH_PIECE_H
#define ZAN_ARCHIVE_PATH_PIECE_H

#include <stdexcept>
#include <string>

class zanBadPathPiece : public std::invalid_argument {
 public:
  zanBadPathPiece(const std::string& what, const std::string& text);
};

// Not empty, not "." or "..", no '/' or '\\', no control character.
bool zanIsPathPiece(const char* text);

// Throws zanBadPathPiece, naming `what` ("component UUID") and the text,
// unless zanIsPathPiece(text).
void zanRequirePathPiece(const char* what, const char* text);

// Why `text` cannot name the one folder that either road makes of a
// component's UUID or name; empty when it can.  Besides being a path piece
// it holds no ':' (the system's form reads one as a drive or a stream) and
// no blank at either end (the cache index trims those away).
std::string zanComponentKeyProblem(const char* text);

// Unless `text` can be such a key, prints which text is wrong and why,
// naming it as `what` ("component UUID"), and gives false.
bool zanCheckComponentKey(const char* what, const char* text);

#endif
