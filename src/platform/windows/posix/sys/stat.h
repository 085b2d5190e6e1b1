// The system's sys/stat.h, then the POSIX calls the platform files use, over Win32.
#pragma once
#include_next <sys/stat.h>
#include "platform/windows/posix_calls.h"
