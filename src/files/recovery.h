// Recovery copies: while the enemy has changes that are not saved, the editor keeps a copy of it
// (the enemy file and its frame images in their own formats, and an info file) in a folder of
// its own under the recovery folder, locked while it runs. A copy left by an editor that ended
// without saving (killed, a lost window, a power cut) is offered at the next start.
#pragma once

#include <string>

#include "core/editor.h"
#include "files/file_services.h"

// The document's name as a copy records it: a name typed relative to the folder the browser
// stood in is made whole with that folder.
std::string recovery_name(const std::string& name);
// Keeps copies under `root` from now on: makes this editor's own folder and locks it. The files
// are written through `disk`; in the background, or with `synchronous` (a headless run, whose
// frames are not paced) within the pass that starts them.
void start_recovery(Editor& ed, const std::string& root, bool synchronous = false,
                    const FileServices& disk = system_file_services());
// Once a pass: writes the copy when a change has come since the last one (at most once a
// second), the frames as they stand during a press; removes it when nothing is left unsaved. A
// copy that fails is tried again each second; the title shows it and a message box tells once
// why.
void keep_recovery_copy(Editor& ed);
// Writes the copy now if one is due and waits for it (the editor is asked to end). "" when the
// work is safe; else why no copy could be written.
std::string write_recovery_copy_now(Editor& ed);
// The editor ends. With `work_kept` (Quit) the copy goes; otherwise it stays where a crash
// would leave it.
void end_recovery(Editor& ed, bool work_kept);
// At start-up: offers each copy no editor holds, newest first ("Recover unsaved work?"). Yes
// opens it as the document under its own name and folder, so Save writes to the original
// place; No deletes it. A copy that does not read completely is reported and left in place.
void offer_leftover_copies(Editor& ed);

// Save As gives the document a new name: the copy, if there is one, takes it now, before the
// save writes anything, so that a copy recovered after a crash is saved where the document went.
void rename_recovery_copy(Editor& ed);
// After a save, before it is reported: the copy is removed now, so that no crash after the save
// can leave it to be offered.
void drop_recovery_copy(Editor& ed);
