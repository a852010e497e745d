// The frame timer read from the performance counter.
#include "shell/frame_timer_win32.h"

#include "shell/frame_timer.h"
#include "common/shared_state.h"

#include <windows.h>

namespace {
FrameTimer frameTimer;
FrameRateCounter frameRateCounter;
// Keeps its own last reading, apart from frameTimer's, so noteLoopPause has no effect on the
// smoothed time.
ActiveFrameTime activeFrameTime;

long long counterNow()
{
    LARGE_INTEGER value;
    QueryPerformanceCounter(&value);
    return value.QuadPart;
}
} // namespace

float getElapsedTimeInSeconds()
{
    LARGE_INTEGER value;
    // The first call starts the timer and measures straight after, which is why its result is
    // close to 0.
    if (!frameTimer.initialised) {
        LARGE_INTEGER frequency;
        QueryPerformanceFrequency(&frequency);
        QueryPerformanceCounter(&value);
        frameTimer.start(frequency.QuadPart, value.QuadPart);
    }
    QueryPerformanceCounter(&value);
    return frameTimer.measure(value.QuadPart);
}

void countFrame(float elapsedSeconds)
{
    frameRateCounter.countFrame(elapsedSeconds, framesPerSecond);
    // Copied every frame, though both published values change only when a count completes and hold
    // in between.
    slowFrameRateTenths = frameRateCounter.slowTenths;
}

void noteLoopPause()
{
    activeFrameTime.pauseAt(counterNow());
}

bool activeFrameSeconds(double& seconds)
{
    long long counts = 0;
    // Each call closes the current span, so a second call within one frame would split its time.
    // On false, seconds is left unchanged.
    if (!activeFrameTime.frameAt(counterNow(), counts))
        return false;
    LARGE_INTEGER frequency;
    QueryPerformanceFrequency(&frequency);
    seconds = frequency.QuadPart > 0 ? static_cast<double>(counts) / static_cast<double>(frequency.QuadPart) : 0.0;
    return true;
}
