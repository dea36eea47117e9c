// The fresh sibling folder into which a named directory is extracted before
// it is renamed into place, so that a failed or interrupted extraction is
// never taken for a finished one.
#ifndef ZANQOB_ARCHIVE_NAMED_DIRECTORY_STAGING_H
#define ZANQOB_ARCHIVE_NAMED_DIRECTORY_STAGING_H

#include <string>

class zanStagingDirectory {
 public:
  // Makes an empty folder beside `target` (system form) whose name starts
  // with stagingPrefix(target); the parent is made when missing.  made()
  // tells whether a folder could be made.
  explicit zanStagingDirectory(const std::string& target);
  // Removes the folder and everything in it unless it was moved into place.
  ~zanStagingDirectory();
  zanStagingDirectory(const zanStagingDirectory&) = delete;
  zanStagingDirectory& operator=(const zanStagingDirectory&) = delete;

  bool made() const { return !path_.empty(); }
  const std::string& path() const { return path_; }
  // Renames the folder to the target, which may be missing or an empty
  // folder.  False (errno set) when the target is in the way.
  bool moveTo(const std::string& target);

  // Name prefix of the staging folders of `target`: hidden, and telling
  // which target they were for.
  static std::string stagingPrefix(const std::string& target);
  // Removes the staging and set-aside folders that interrupted extractions
  // and cut-short removals left beside `target`.  Only for a caller that
  // excludes every other extraction into the same target.
  static void removeLeftovers(const std::string& target);

 private:
  std::string path_;
  bool moved_ = false;
};

// An out-of-date target moved out of the way to a hidden sibling, which
// needs only the parent's write permission, and removed as far as it goes
// when the object ends.  Whatever stops that removal, the target itself
// never holds a half-removed extraction that later starts would take for a
// folder of someone else's; what is left is a leftover of removeLeftovers.
class zanSetAsideDirectory {
 public:
  explicit zanSetAsideDirectory(const std::string& target);
  ~zanSetAsideDirectory();
  zanSetAsideDirectory(const zanSetAsideDirectory&) = delete;
  zanSetAsideDirectory& operator=(const zanSetAsideDirectory&) = delete;

  // False (errno set) when the target could not be moved; it is then as it was.
  bool made() const { return !path_.empty(); }
  const std::string& path() const { return path_; }

  static std::string asidePrefix(const std::string& target);

 private:
  std::string path_;
};

#endif
