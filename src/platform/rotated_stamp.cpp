// Not built yet: every operation here does nothing.
#include "platform/graphics.h"

void stamp_block_rotated(GraphicsKit&, int, int, int, const SpriteBuffer&, int, int) {}
int cosine_table(int) { return 0; }
