// The slices of the depth range that frames draw within instead of clearing.
#include "scene/depth_slices.h"

DepthSlice DepthSlices::next(int depthBits, int width, int height)
{
    // Too few levels to slice: every frame clears and takes the whole range.
    if (depthBits < 16 || depthBits > 32)
        return DepthSlice{true, 0.0, 1.0};
    const long long top = (1LL << depthBits) - 1;  // the level of depth 1, the cleared value
    const long long slices = (top + 1) / LEVELS_PER_SLICE;
    const bool clear = width != width_ || height != height_ || used_ >= slices;
    if (clear) {
        used_ = 0;
        width_ = width;
        height_ = height;
    }
    // Slice k lies below slice k - 1, and slice 0 below the cleared value,
    // with two levels to spare between them.
    const long long k = used_++;
    const long long farLevel = top - k * LEVELS_PER_SLICE - 2;
    const long long nearLevel = top - (k + 1) * LEVELS_PER_SLICE + 1;
    const double levels = static_cast<double>(top);
    return DepthSlice{clear, static_cast<double>(nearLevel) / levels, static_cast<double>(farLevel) / levels};
}

double depthInSlice(const DepthSlice& slice, double passDepth)
{
    return slice.nearest + passDepth * (slice.farthest - slice.nearest);
}
