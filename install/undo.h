// The undo of a run, for a run of this process or one read from a journal.
// It follows no symbolic link, removes only what the run made and still finds
// as the run left it, removes a directory only with rmdir, and records its
// progress in the journal, so that it can be killed and run again any number
// of times with the same result.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "install/install_worker.h"

struct UndoOutcome {
  // Areas kept because a file had to stay in them.
  std::vector<std::u16string> keptAreas;
  // False when a step failed (a read-only or vanished directory, say): the
  // journal must stay for a later start.
  bool complete = true;
  // Paths that are no longer what the run put there, left as they are.
  std::vector<std::u16string> left;
};

// Removes the files the run wrote that are still those files (same device,
// inode, size and time, or, for one it was writing when it stopped, still a
// regular file), moves each backup back where nothing stands, removes with
// rmdir the directories the run made that are empty again, deepest first,
// then each backup area unless a file stays in it. Every step is judged with
// the path's directories opened one by one, refusing links, below the deepest
// directory the run did not make. `journalFd` (-1: none) receives the undo's
// progress records; `step` is called after each step.
UndoOutcome UndoTransaction(const InstallTransaction& transaction, int journalFd,
                            const std::function<void()>& step);

// Whether what stands at `name` in the backup area's `areaDirectory` can
// only be an unfinished move of what stands at `name` in `directory`: mv
// across file systems copies before it removes, so a run killed or failed
// in between leaves the user's file in place and a copy of its first bytes
// (a link: the same text) in the area. Anything else in the area is the
// user's own file, moved there before something new took its place, and
// must stay. Both are directories opened by the caller.
bool IsUnfinishedMove(int directory, int areaDirectory, const std::string& name);

// Removes the area (ending with "/") below the template directory `top` when
// it holds only folders, never following a link. True when it is gone.
bool RemoveEmptyArea(const std::u16string& top, const std::u16string& area);
// Removes the backup areas of a committed run, their files included, never
// following a link. True when all are gone.
bool RemoveCommittedAreas(const InstallTransaction& transaction);
// Once the journal is gone: removes the empty state folders that held it and
// the areas. False when one could not be removed (a start removes it).
bool RemoveStateFolders(const InstallTransaction& transaction);
// Once the state folder is gone: removes, deepest first, the directories the
// run made for the template directory itself, where they are empty. False
// when one failed for another reason than holding something.
bool RemoveMadeDirectories(const InstallTransaction& transaction);
