// The start-up observer, if one is set.
#include "common/startup_steps.h"

namespace {
StartupObserver observer = nullptr;
} // namespace

void setStartupObserver(StartupObserver newObserver)
{
    observer = newObserver;
}

void startupStepDone(const char* step, const char* subject)
{
    if (observer)
        observer(step, subject);
}
