#include "shell/frame_timer.h"

#include <gtest/gtest.h>

#include <vector>

namespace {
// A timer at 1 MHz whose readings advance by the given microseconds.
struct TimerRig {
    FrameTimer timer;
    long long now = 5000000;
    TimerRig() { timer.start(1000000, now); }
    float after(long long microseconds)
    {
        now += microseconds;
        return timer.measure(now);
    }
};

int publishedAfterSteadyFrames(float elapsed, int frames)
{
    FrameRateCounter counter;
    int framesPerSecond = -1;
    for (int i = 0; i < frames; ++i)
        counter.countFrame(elapsed, framesPerSecond);
    return framesPerSecond;
}
} // namespace

TEST(FrameRateCounter, SteadyFrameTimesPublishOncePastOneSecond)
{
    // 30 single-precision sums of 1/30 already pass 1.0: the crossing frame
    // is not counted, so a steady 30 Hz reads 29.
    EXPECT_EQ(publishedAfterSteadyFrames(1.0f / 30.0f, 30), 29);
    EXPECT_EQ(publishedAfterSteadyFrames(1.0f / 30.0f, 29), -1);
    EXPECT_EQ(publishedAfterSteadyFrames(1.0f / 50.0f, 51), 50);
    EXPECT_EQ(publishedAfterSteadyFrames(1.0f / 60.0f, 61), 60);
    EXPECT_EQ(publishedAfterSteadyFrames(1.0f / 100.0f, 101), 100);
}

TEST(FrameRateCounter, PublicationRestartsFromExactlyZero)
{
    FrameRateCounter counter;
    int framesPerSecond = 0;
    counter.countFrame(0.75f, framesPerSecond);
    counter.countFrame(0.75f, framesPerSecond); // 1.5 s: the extra half second is dropped
    EXPECT_EQ(framesPerSecond, 1);
    EXPECT_EQ(counter.fpsTimer, 0.0f);
    EXPECT_EQ(counter.frameCount, 0);
}

TEST(FrameRateCounter, BelowOneFrameASecondTheRateOfTheLastFramesIsPublishedInTenths)
{
    const float sixtieth = 1.0f / 60.0f;
    const struct {
        std::vector<float> frames;  // smoothed seconds, in order
        int framesPerSecond;        // -1: nothing published
        int slowTenths;
    } cases[] = {
        {{0.5f}, -1, 0},
        {{0.75f, 0.75f}, 1, 0},         // 2 frames in 1.5 s
        {{0.5f, 0.5f, 1.5f}, 2, 0},     // 3 in 2.5 s
        {{1.25f}, 0, 8},                // softpipe's occlusion frame
        {{1.25f, 1.25f, 1.25f}, 0, 8},  // a publication every frame
        {{3.0f}, 0, 3},
        {{0.9f, 3.0f}, 1, 5},           // 2 in 3.9 s: the count alone would read 1
        {{0.6f, 1.5f}, 1, 9},           // 2 in 2.1 s, 0.95: not rounded up to one
        {{1.01f}, 0, 9},
        {{30.0f}, 0, 1},                // 0.03: never 0.0
        {std::vector<float>(30, 1.0f / 30.0f), 29, 0},
    };
    for (const auto& c : cases) {
        FrameRateCounter counter;
        int framesPerSecond = -1;
        for (float elapsed : c.frames)
            counter.countFrame(elapsed, framesPerSecond);
        EXPECT_EQ(framesPerSecond, c.framesPerSecond) << c.frames.size() << " frames, the last " << c.frames.back();
        EXPECT_EQ(counter.slowTenths, c.slowTenths) << c.frames.size() << " frames, the last " << c.frames.back();
    }

    // Fast frames again: the next publication is a whole count.
    FrameRateCounter counter;
    int framesPerSecond = -1;
    counter.countFrame(1.25f, framesPerSecond);
    for (int i = 0; i < 61; ++i)
        counter.countFrame(sixtieth, framesPerSecond);
    EXPECT_EQ(framesPerSecond, 60);
    EXPECT_EQ(counter.slowTenths, 0);
}

TEST(FrameTimer, FirstCallMeasuresOnlyItsOwnReadings)
{
    TimerRig rig;
    EXPECT_FLOAT_EQ(rig.after(10), 0.00001f);
    EXPECT_EQ(rig.timer.sampleCount, 1);
}

TEST(FrameTimer, OutlierOfASecondOrMoreIsDiscardedAndItsTimeLost)
{
    TimerRig rig;
    for (int i = 0; i < 10; ++i)
        rig.after(20000);
    EXPECT_FLOAT_EQ(rig.timer.smoothedElapsedTime, 0.02f);

    EXPECT_FLOAT_EQ(rig.after(1020000), 0.02f); // a pause of about a second: discarded
    EXPECT_EQ(rig.timer.sampleCount, 10);
    EXPECT_FLOAT_EQ(rig.after(40000), 0.2f / 11.0f + 0.04f / 11.0f); // measured from the pause's end
}

TEST(FrameTimer, MeanCoversTheNewestFiftySamples)
{
    TimerRig rig;
    for (int i = 0; i < 50; ++i)
        rig.after(10000);
    EXPECT_EQ(rig.timer.sampleCount, MAX_SAMPLE_COUNT);
    for (int i = 0; i < 50; ++i)
        rig.after(30000);
    EXPECT_EQ(rig.timer.sampleCount, MAX_SAMPLE_COUNT);
    EXPECT_NEAR(rig.timer.smoothedElapsedTime, 0.03f, 1e-6f); // every 10 ms sample has left the window
    EXPECT_FLOAT_EQ(rig.timer.elapsedTimeSamples[0], 0.03f);
}

TEST(FrameTimer, LastingSlowFramesRestartTheMean)
{
    TimerRig rig;
    for (int i = 0; i < 50; ++i)
        rig.after(20000);
    // Frames that stay 1.2 s long: a few are discarded, then the mean starts
    // again from them instead of showing 50 frames a second for good.
    for (int i = 0; i < MAX_REJECTED_RUN; ++i)
        EXPECT_FLOAT_EQ(rig.after(1200000), 0.02f) << "frame " << i;
    EXPECT_FLOAT_EQ(rig.after(1200000), 1.2f);
    EXPECT_EQ(rig.timer.sampleCount, 1);
    EXPECT_FLOAT_EQ(rig.after(1250000), 1.225f);

    // Back to fast frames: the same again the other way.
    for (int i = 0; i < MAX_REJECTED_RUN; ++i)
        rig.after(10000);
    EXPECT_FLOAT_EQ(rig.after(10000), 0.01f);

    // A single pause among fast frames is still only discarded.
    rig.after(3000000);
    EXPECT_FLOAT_EQ(rig.after(10000), 0.01f);
    EXPECT_EQ(rig.timer.sampleCount, 2);
}

// The frame-time graph's frames: the loop's waits (the window inactive or
// minimised) are left out, while a frame that really took seconds stays whole.
TEST(ActiveFrameTime, LeavesOutTheLoopsWaitsAndKeepsLongFrames)
{
    ActiveFrameTime time;
    long long counts = -1;
    EXPECT_FALSE(time.frameAt(1000, counts)) << "the first frame has no previous one";

    struct Step {
        const char* what;
        long long pauseAt;  // 0: no wait before the frame
        long long frameAt;
        long long expected;
    };
    const Step steps[] = {
        {"a plain frame", 0, 1016, 16},
        {"a stall of three seconds is a frame of three seconds", 0, 4016, 3000},
        {"10 ms drawn, then a minute in the background", 4026, 64026, 10},
        {"the frame after the pause counts from its start", 0, 64042, 16},
        {"a wait right after a frame", 64042, 70000, 0},
    };
    for (const Step& step : steps) {
        if (step.pauseAt) {
            time.pauseAt(step.pauseAt);
            time.pauseAt(step.pauseAt + 500);  // each turn of the waiting loop calls it again
        }
        ASSERT_TRUE(time.frameAt(step.frameAt, counts)) << step.what;
        EXPECT_EQ(counts, step.expected) << step.what;
    }
}
