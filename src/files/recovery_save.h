// What Save and Save As do to the recovery copy (recovery.h): the copy always carries the name
// the document has last, and a saved document leaves no copy behind.
#pragma once

#include "core/editor.h"

// The copy, if there is one, takes the document's name now (Save As renames the document just
// before it saves), so that a copy recovered after a crash is saved where the document went.
void rename_recovery_copy(Editor& ed);
// After a save, before it is reported: the copy is removed now, so that no crash after the save
// can leave it to be offered.
void drop_recovery_copy(Editor& ed);
