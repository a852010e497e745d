// The smoothed frame time and the frame-rate count.
#include "shell/frame_timer.h"

#include <algorithm>
#include <cmath>
#include <cstring>

// Must run before measure, with a frequency above zero: until then secondsPerCount is 0 and every
// measurement would come out as 0.
void FrameTimer::start(long long frequency, long long counter)
{
    initialised = true;
    timerFrequency = frequency;
    lastCounterValue = counter;
    secondsPerCount = 1.0f / static_cast<float>(timerFrequency);
}

float FrameTimer::measure(long long counter)
{
    // Subtract as 64-bit integers first; a float holds too few digits for large counter values,
    // and short frames would vanish.
    const long long delta = counter - lastCounterValue;
    // Moves on even when the measurement is discarded below, so the next one spans a single frame.
    lastCounterValue = counter;
    const float elapsed = static_cast<float>(delta) * secondsPerCount;

    const float difference = elapsed - smoothedElapsedTime;
    if (std::fabs(difference) < 1.0f) { // false for NaN too
        // The ranges overlap, hence memmove; the newest sample sits at index 0 and the oldest
        // drops off the end.
        std::memmove(&elapsedTimeSamples[1], &elapsedTimeSamples[0],
                     (MAX_SAMPLE_COUNT - 1) * sizeof elapsedTimeSamples[0]);
        elapsedTimeSamples[0] = elapsed;
        if (sampleCount < MAX_SAMPLE_COUNT)
            ++sampleCount;
        rejectedRun = 0;
    } else if (++rejectedRun > MAX_REJECTED_RUN && elapsed == elapsed) {
        // With a mean of 0.02, frames of 2 s are discarded three times; the fourth lands here and
        // the mean becomes 2. The self-comparison keeps NaN out of the history.
        elapsedTimeSamples[0] = elapsed;
        sampleCount = 1;
        rejectedRun = 0;
    }

    float sum = 0.0f;
    for (int i = 0; i < sampleCount; ++i)
        sum += elapsedTimeSamples[i];
    smoothedElapsedTime = sampleCount > 0 ? sum / static_cast<float>(sampleCount) : 0.0f;
    return smoothedElapsedTime;
}

void FrameRateCounter::countFrame(float elapsed, int& framesPerSecond)
{
    fpsTimer += elapsed;
    if (fpsTimer > 1.0f) {
        framesPerSecond = frameCount;
        // Three frames of 0.4 s publish 2 but give a rate of 2.5, so slowTenths is 0; one frame of
        // 4 s publishes 0 with slowTenths 3.
        const double rate = (frameCount + 1) / static_cast<double>(fpsTimer);
        // Never 0.0, which would read as a stopped program, nor 1.0, which is no rate below one.
        slowTenths = rate < 1.0 ? std::min(9, std::max(1, static_cast<int>(std::lround(rate * 10.0)))) : 0;
        fpsTimer = 0.0f;
        frameCount = 0;
    } else {
        ++frameCount;
    }
}

void ActiveFrameTime::pauseAt(long long counter)
{
    // Only the first pause after a frame counts; adding again would include the wait itself.
    if (!started || paused)
        return;
    activeCounts += counter - lastCounter;
    paused = true;
}

bool ActiveFrameTime::frameAt(long long counter, long long& counts)
{
    if (!started) {
        started = true;
        lastCounter = counter;
        activeCounts = 0;
        return false;
    }
    // Frame at 100, pause at 130, next frame at 1000: 30 counts, not 900.
    counts = activeCounts + (paused ? 0 : counter - lastCounter);
    activeCounts = 0;
    paused = false;
    lastCounter = counter;
    return true;
}
