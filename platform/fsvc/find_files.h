// Directory walks with callbacks.
#ifndef FSVC_FIND_FILES_H
#define FSVC_FIND_FILES_H

#include <cstdint>
#include <string>

// A procedure called with the full path (system form) of each entry found.
class fsStringProcedure {
 public:
  virtual ~fsStringProcedure();
  virtual void operator()(const std::string& path) = 0;
};

// Adds the size of each regular file it is called with to a total.  The
// file is examined without following a link, so a link adds nothing.
class fsDirectorySizeAdder : public fsStringProcedure {
 public:
  explicit fsDirectorySizeAdder(std::uint64_t& total) : total_(total) {}
  void operator()(const std::string& path) override;

 private:
  std::uint64_t& total_;
};

class fsIgnoreString : public fsStringProcedure {
 public:
  void operator()(const std::string&) override {}
};

// Walk flags.  0: the entries of the pattern's directory only.  A walk with
// fsFindRecurse also goes down into every subdirectory; fsFindSizeWalk, the
// walk that sizes a directory, is one of those.
enum : int { fsFindRecurse = 0x2, fsFindSizeWalk = 2562 };

// `pattern` is a directory, a separator and a name pattern ('*' and '?').
// Calls `files` with each matching entry that is not a directory and `dirs`
// with each matching directory ("." and ".." are not passed).  A link is
// never followed: it counts as a file and is not walked into.  Entries whose
// names cannot be written in the system's form are passed over.  Returns
// true when every directory could be listed; with `stopOnError` the walk
// ends at the first one that cannot be.
bool fsFindMatchingFilesAndDirs(const char* pattern, fsStringProcedure& files,
                                fsStringProcedure& dirs, int flags, bool stopOnError);

#endif
