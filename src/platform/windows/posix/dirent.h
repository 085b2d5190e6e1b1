// The system's dirent.h, then the POSIX calls the platform files use, over Win32.
#pragma once
#include_next <dirent.h>
#include "platform/windows/posix_calls.h"
