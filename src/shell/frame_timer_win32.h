// Frame timing on the performance counter.
#pragma once

// Smoothed seconds since the previous rendered frame (close to 0 on the first call).
float getElapsedTimeInSeconds();
// Counts the frame into framesPerSecond.
void countFrame(float elapsedSeconds);
// The loop is about to wait for a message (the window inactive or minimised).
void noteLoopPause();
// Called once a frame: the previous frame's time without the loop's waits,
// in seconds; false on the first frame.
bool activeFrameSeconds(double& seconds);
