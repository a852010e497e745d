// The demo's start-up and teardown as WinMain runs them, for the bench
// programs that look at a started demo from inside.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

// Registers the class, creates the main window (then calls stepDone, if
// given, with "main window"), runs initApplication and shows the window.
// With contextOnly, createRenderingContext takes the place of
// initApplication, as in the clear-only window.
bool startDemo(HINSTANCE instance, void (*stepDone)(const char* step, const char* subject),
               bool contextOnly = false);
// startDemo for the programs that draw frames themselves: prints "start-up
// failed" when it fails, and otherwise makes the window the foreground one
// (the display lays out its text in the foreground window).
bool startDemoForFrames(HINSTANCE instance);
// Releases the scene and the context and unregisters the class.
void stopDemo(HINSTANCE instance);

// The performance counter, in seconds.
double counterSeconds();

// The back buffer's pixels as RGB rows, bottom row first. llvmpipe reads a
// multisampled buffer's first sample; resolved, they are read as presented,
// each pixel the mean of its samples.
std::vector<unsigned char> readBackBuffer(bool resolved = false);
// Saves RGB rows (bottom row first) as a binary PPM, top row first.
void savePpm(const std::string& path, const std::vector<unsigned char>& rgb, int width, int height);
