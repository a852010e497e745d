// The demo's start-up and teardown as WinMain runs them, for the bench
// programs that look at a started demo from inside.
#pragma once

#include <windows.h>

// Registers the class, creates the main window (then calls stepDone, if
// given, with "main window"), runs initApplication and shows the window.
// With contextOnly, createRenderingContext takes the place of
// initApplication, as in the clear-only window.
bool startDemo(HINSTANCE instance, void (*stepDone)(const char* step, const char* subject),
               bool contextOnly = false);
// Releases the scene and the context and unregisters the class.
void stopDemo(HINSTANCE instance);
