// Which running copy owns which per-tab settings file ("TabCfg_*.cfg"): each
// copy holds a lock in the tabs folder's "Owners" subfolder and lists there
// every file it makes, so that a start deletes the files of copies that ended
// without cleaning up (killed, crashed) and leaves those of running copies.
#pragma once

#include <QString>

namespace TabSettingsOwners {

// Takes this copy's lock in the folder and deletes every settings file there
// that no running copy lists, with the records of copies that ended; answers
// how many settings files went.
int ClaimAndClean(const QString& tabsFolder);
// Lists a file this copy is about to create in its folder, before it exists,
// so a start of another copy never takes it for a stale one.
void Record(const QString& path);
// Gives up this copy's lock and list (a test ending a run).
void Release();

}  // namespace TabSettingsOwners
