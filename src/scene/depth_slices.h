// Depth without clearing. Only the draws of occlusion mapping test depth,
// and only to tell their two passes apart; clearing the depth buffer of a 4x
// multisampled window cost a software renderer about a tenth of a frame. So
// each frame that tests depth draws within a slice of the depth range nearer
// than every slice since the last clear, and whatever earlier frames left in
// the buffer lies behind all of this frame's draws, as a cleared buffer
// would. The buffer is cleared only when its content is unknown (the first
// such frame, a new size, anything that may have disturbed the window's
// buffers) or the slices are used up. Platform-free.
#pragma once

struct DepthSlice {
    bool clear;       // clear the depth buffer (to 1) before drawing
    double nearest;   // the frame's depth range, for glDepthRange
    double farthest;
};

class DepthSlices {
public:
    // The slice for the next frame that tests depth, in a buffer of
    // depthBits bits and the given size in pixels.
    DepthSlice next(int depthBits, int width, int height);

    // What the buffer holds is no longer known: the next slice clears it.
    void forget() { width_ = -1; }

    // Depth levels a slice spans; the last few of each are left unused, so
    // that no rounding puts two slices on one level.
    static const long long LEVELS_PER_SLICE = 64;

private:
    long long used_ = 0;  // slices handed out since the last clear
    int width_ = -1, height_ = -1;
};

// Where depth passDepth of the whole range (a pass's depthNear or depthFar)
// falls within the frame's slice.
double depthInSlice(const DepthSlice& slice, double passDepth);
