// The main window's placement.
#include "shell/window_geometry.h"

ClientRect centredClientRect(int screenWidth, int screenHeight)
{
    const int halfWidth = screenWidth / 2;
    const int halfHeight = screenHeight / 2;
    // Halving the remainder centres odd sizes too: width 1367 gives 683 at 342, leaving 342 right.
    return {(screenWidth - halfWidth) / 2, (screenHeight - halfHeight) / 2, halfWidth, halfHeight};
}
