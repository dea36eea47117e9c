// Removal of a whole tree.
#ifndef FSVC_REMOVE_TREE_H
#define FSVC_REMOVE_TREE_H

// Removes what `path` (system form) names and, for a directory, everything
// below it.  A link is removed itself and never followed, at the top as
// below.  Goes on past entries it cannot remove; true when nothing is left
// at the path (a missing path included).
bool fsRemoveRF(const char* path);

#endif
