// Placement arithmetic of the main window and the thread's processor.
#pragma once

struct ClientRect {
    int left;
    int top;
    int width;
    int height;
};

// Half the screen in each direction, centred (integer division, truncating):
// a 1366 x 768 screen gives 683 x 384 at (341, 192).
ClientRect centredClientRect(int screenWidth, int screenHeight);

// Lowest set bit of an affinity mask (0 for 0): the first processor allowed.
unsigned long long lowestSetBit(unsigned long long mask);
