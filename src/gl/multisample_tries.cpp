// The multisample sample counts asked for, from 16 down.
#include "gl/multisample_tries.h"

MultisampleChoice chooseHighestSampleCount(const std::function<bool(int samples, int& pixelFormat)>& tryCount)
{
    for (int samples = 16; samples > 0; samples /= 2) {
        int pixelFormat = 0;
        if (tryCount(samples, pixelFormat))
            return {pixelFormat, samples};
    }
    return {0, 1};
}
