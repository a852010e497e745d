// Smoothed frame time and the once-a-second frame-rate count, as arithmetic on
// performance-counter values (the counter itself is read by the platform layer).
#pragma once

constexpr int MAX_SAMPLE_COUNT = 50;
// Measurements in a row that may be discarded before the mean starts again
// from the newest: a lasting change of the frame time by a second or more.
constexpr int MAX_REJECTED_RUN = 3;

class FrameTimer {
public:
    // First reading: counts per second and the counter's current value.
    void start(long long frequency, long long counter);
    // Measures the time since the previous reading and returns the mean of up
    // to the last 50 accepted measurements; a measurement a second or more
    // away from the current mean is discarded, unless the MAX_REJECTED_RUN
    // before it were too: then the history restarts with it alone, so the
    // mean follows frames that stay slow instead of freezing.
    float measure(long long counter);

    bool initialised = false;
    long long timerFrequency = 0;
    long long lastCounterValue = 0;
    float secondsPerCount = 0.0f;
    float smoothedElapsedTime = 0.0f;
    float elapsedTimeSamples[MAX_SAMPLE_COUNT] = {};
    int sampleCount = 0;
    int rejectedRun = 0;  // measurements discarded in a row
};

class FrameRateCounter {
public:
    // Counts one frame of elapsed seconds; once more than a second has summed
    // up, publishes the frames counted (the crossing frame is not counted) and
    // starts again from exactly 0. Where frames take more than a second that
    // count reads 0, so each publication also sets slowTenths: the rate of the
    // frames it covers, the crossing one too, over their time, in tenths of a
    // frame a second (rounded, 1 to 9) where it is below one, otherwise 0.
    void countFrame(float elapsed, int& framesPerSecond);

    float fpsTimer = 0.0f;
    int frameCount = 0;
    int slowTenths = 0;
};

// The time between two rendered frames without the spans in which the loop
// waited (the window inactive or minimised), for the frame-time graph: a
// switch away from the demo is no frame, and a real frame of a second or more
// is one. Counter values as the performance counter gives them.
class ActiveFrameTime {
public:
    // The loop is about to wait for a message: the time from here to the next
    // frame is left out.
    void pauseAt(long long counter);
    // A frame starts at counter: true with the counts the previous frame took
    // while the loop did not wait; false for the first frame.
    bool frameAt(long long counter, long long& counts);

private:
    bool started = false;
    bool paused = false;
    long long lastCounter = 0;   // the previous frame's start, or the end of a pause
    long long activeCounts = 0;  // counted before the pause began
};
