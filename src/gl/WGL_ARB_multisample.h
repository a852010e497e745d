// Multisample pixel format selection through a hidden window: the
// WGL_ARB_pixel_format entry point exists only while a context is current.
#pragma once

#include <windows.h>

typedef BOOL(APIENTRY* PfnChoosePixelFormatARB)(HDC dc, const int* intAttributes, const FLOAT* floatAttributes,
                                                 UINT maxFormats, int* formats, UINT* formatCount);
extern PfnChoosePixelFormatARB pfnChoosePixelFormatARB;

// Finds the double-buffered, accelerated format with the most samples up to
// 16. pixelFormat is 0 and samples 1 when there is none. Afterwards no context
// is current, the hidden window is gone and its class is unregistered.
void chooseMultisamplePixelFormat(int& pixelFormat, int& samples);

bool createDummyGLWindow();
void destroyDummyGLWindow();
LRESULT CALLBACK dummyGLWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
