// The main window's class record and the message loop, shared by the demo and
// the programs of scripts/bench.
#pragma once

#include <windows.h>

// The record of "GLWindowClass" for instance, with windowProc.
WNDCLASSEXA mainWindowClass(HINSTANCE instance);

// Runs the loop until WM_QUIT and returns its exit code. Each turn drains the
// queue; while the window is inactive or minimised it waits for a message,
// (the frame-time graph leaves that wait out), otherwise it calls
// drawFrame, which draws and presents one frame.
int runMessageLoop(void (*drawFrame)());
