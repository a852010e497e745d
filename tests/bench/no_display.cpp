// Linked into the demo in place of the heads-up display, so that scripts/bench
// can tell what the display costs; everything else is the demo itself.
#include "display/hud.h"

void drawHud()
{
}
