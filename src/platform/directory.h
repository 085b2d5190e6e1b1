// Directory and file services over the operating system. The editor names paths the DOS way
// ("BAT\a0.spr"); here "\" becomes "/" and an existing file or folder is found whatever the case
// of its name. Failures come back as the editor's error codes instead of exceptions.
// Each concern has a header of its own, all of them included here: the error codes
// (file_errors.h), path resolution (dos_paths.h), the kept folder names (kept_folder_names.h),
// listings and patterns (folder_listing.h), reading and asking about files (file_access.h) and
// safe writes (safe_writes.h).
#pragma once

#include "platform/dos_paths.h"
#include "platform/file_access.h"
#include "platform/file_errors.h"
#include "platform/folder_listing.h"
#include "platform/kept_folder_names.h"
#include "platform/safe_writes.h"
