// The main window's OpenGL rendering context.
#pragma once

#include <windows.h>

// The main window, made by the shell; the rendering context is created for it.
extern HWND mainWindow;
extern HDC deviceContext;
extern HGLRC renderContext;

// Gets the main window's device context, picks the multisample format (or
// GDI's choice), creates the context and makes it current, switches vertical
// sync off and reads maxAnisotropy. Throws std::runtime_error on failure,
// leaving what it obtained in deviceContext and renderContext.
void createRenderingContext();

// Makes no context current, deletes the context and releases the device
// context; safe when either was never obtained.
void releaseRenderingContext();

// The same release for any window: when dc is set, first the context (if
// any) and then the DC are released, and both handles are cleared.
void releaseWindowContext(HWND window, HDC& dc, HGLRC& context);
