// The system's unistd.h, then the POSIX calls the platform files use, over Win32.
#pragma once
#include_next <unistd.h>
#include "platform/windows/posix_calls.h"
