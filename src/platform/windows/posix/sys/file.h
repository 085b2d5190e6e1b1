// flock and its operations, over Win32 (posix_calls.h).
#pragma once
#include "platform/windows/posix_calls.h"
