// Frame timing on the performance counter.
#pragma once

// Smoothed seconds since the previous rendered frame (close to 0 on the first call).
float getElapsedTimeInSeconds();
// The newest measurement of getElapsedTimeInSeconds, unsmoothed.
float lastFrameSeconds();
// Counts the frame into framesPerSecond.
void countFrame(float elapsedSeconds);
