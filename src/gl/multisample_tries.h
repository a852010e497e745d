// The order in which multisample pixel formats are asked for.
#pragma once

#include <functional>

struct MultisampleChoice {
    int pixelFormat; // 0 when no count matched
    int samples;     // the count asked for that matched; 1 when none did
};

// Asks for 16, 8, 4, 2 and 1 samples in turn and stops at the first count for
// which tryCount reports a format (returning true and filling the format).
MultisampleChoice chooseHighestSampleCount(const std::function<bool(int samples, int& pixelFormat)>& tryCount);
