// Removal of a whole tree.
#ifndef FSVC_REMOVE_TREE_H
#define FSVC_REMOVE_TREE_H

// Removes what `path` (system form) names and, for a directory, everything
// below it.  A link is removed itself and never followed, at the top as
// below.  Goes on past entries it cannot remove; true when nothing is left
// at the path (a missing path included).  A text that `winIsRemovableTarget`
// refuses gives false with nothing touched.  Counted as the call
// "fsRemoveRF" of the Windows layer's fault hooks, which can fail it.
bool fsRemoveRF(const char* path);

#endif
