// The user's preference folders, in the system's backslash form.  Texts
// stay valid until the calling thread asks again.
#ifndef PLSERVICES_PREFERENCE_FOLDER_H
#define PLSERVICES_PREFERENCE_FOLDER_H

#ifdef __cplusplus
extern "C" {
#endif

// The user's base preference folder: "Zelcor" in the user's configuration
// folder ($XDG_CONFIG_HOME, else $HOME/.config).  Empty when neither is set
// or when the folder's name cannot be written in the system's form.
const char* srZelcorDefaultPrefDirPrefix(void);
// The folder name for a version tag: the tag itself ("" for null).
const char* srZelcorDefaultPrefDirSuffix(const char* versionTag);

#ifdef __cplusplus
}
#endif

#endif
