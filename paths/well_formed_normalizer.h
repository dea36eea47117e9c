// The default normaliser: every separator a single backslash (a leading
// double backslash, a network path, stays double), surrounding white space
// trimmed.  Nothing else: a final separator, "." and "..", case and drive
// letters are left as they are.
#ifndef ZANQOB_PATHS_WELL_FORMED_NORMALIZER_H
#define ZANQOB_PATHS_WELL_FORMED_NORMALIZER_H

#include "paths/path_string.h"

class fsWellFormedPathNormalizer : public fsStringNormalizer<fsPathString> {
 public:
  void assign(fsPathString& target, const char* text, std::size_t length) override;
  void normalize(fsPathString& target) override;
};

#endif
