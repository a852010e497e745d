#include "shell/frame_timer_win32.h"

#include "shell/frame_timer.h"
#include "common/shared_state.h"

#include <windows.h>

namespace {
FrameTimer frameTimer;
FrameRateCounter frameRateCounter;
} // namespace

float getElapsedTimeInSeconds()
{
    LARGE_INTEGER value;
    if (!frameTimer.initialised) {
        LARGE_INTEGER frequency;
        QueryPerformanceFrequency(&frequency);
        QueryPerformanceCounter(&value);
        frameTimer.start(frequency.QuadPart, value.QuadPart);
    }
    QueryPerformanceCounter(&value);
    return frameTimer.measure(value.QuadPart);
}

float lastFrameSeconds()
{
    return frameTimer.lastElapsed;
}

void countFrame(float elapsedSeconds)
{
    frameRateCounter.countFrame(elapsedSeconds, framesPerSecond);
}
