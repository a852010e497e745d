// Placement arithmetic of the main window.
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
