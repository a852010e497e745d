// Start-up tells an observer, when one is set, each time one of its steps is
// done. The demo sets none; the start-up bench times the steps with it.
#pragma once

// step names the step; subject (may be null) the file or program it concerns.
using StartupObserver = void (*)(const char* step, const char* subject);

void setStartupObserver(StartupObserver observer);
void startupStepDone(const char* step, const char* subject = nullptr);
