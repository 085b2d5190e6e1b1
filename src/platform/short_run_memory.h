// Memory kept by the allocator for a short run such as a command: what is freed is kept for
// the next allocation instead of being handed back to the system and asked for again, page by
// page, and all threads share one pool instead of each making its own.
#pragma once

void keep_memory_for_a_short_run();
