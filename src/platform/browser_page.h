// What the browser page tells the rest of the platform layer (built only for the browser).
#pragma once

// A number of this load of the page, the same throughout it (1..2147483647): the page's
// stand-in for a process id.
int browser_page_id();
