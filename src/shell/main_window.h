// The main window: creation, window procedure and the full-screen switch.
#pragma once

#include "gl/render_context.h"  // mainWindow

#include <windows.h>

// Creates the still hidden, centred, half-screen window "Orvala Demo" of the
// registered class, and measures windowWidth and windowHeight.
HWND createMainWindow(const WNDCLASSEXA& windowClass);

LRESULT CALLBACK windowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

void toggleFullScreen();

// Carries out the typed commands kept while a material decoded, in order,
// until one starts another decode; once a frame, after updateMaterials.
void carryOutHeldCommands();
