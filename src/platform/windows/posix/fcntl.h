// The system's fcntl.h, then the POSIX calls the platform files use, over Win32.
#pragma once
#include_next <fcntl.h>
#include "platform/windows/posix_calls.h"
