// The mouse camera's drags as track, dolly and orbit.
#include "scene/camera.h"

#include "common/shared_state.h"

namespace {
// The button that drives each camera mode.
unsigned int modeButton(int mode)
{
    switch (mode) {
    case CAMERA_TRACK:
        return CAMERA_BUTTON_LEFT;
    case CAMERA_DOLLY:
        return CAMERA_BUTTON_MIDDLE;
    case CAMERA_ORBIT:
        return CAMERA_BUTTON_RIGHT;
    default:
        return 0;
    }
}

void endDrag()
{
    mouseCaptureCount = 0;
    cameraMode = CAMERA_NONE;
}
} // namespace

CameraResponse cameraButtonPressed(int mode, MousePoint screenPos)
{
    CameraResponse response;
    ++mouseCaptureCount;
    cameraMode = mode;
    response.setCapture = true;
    lastMousePos = screenPos;
    return response;
}

CameraResponse cameraButtonReleased(unsigned int buttonsDown)
{
    CameraResponse response;
    // A press outside the window followed by a release inside it arrives
    // unpaired and takes the count below zero: treat it as the last release.
    if (--mouseCaptureCount <= 0) {
        endDrag();
        response.releaseCapture = true;
        return response;
    }
    if (buttonsDown & CAMERA_BUTTON_LEFT)
        cameraMode = CAMERA_TRACK;
    else if (buttonsDown & CAMERA_BUTTON_RIGHT)
        cameraMode = CAMERA_ORBIT;
    else if (buttonsDown & CAMERA_BUTTON_MIDDLE)
        cameraMode = CAMERA_DOLLY;
    return response;
}

CameraResponse cameraMouseMoved(MousePoint screenPos, unsigned int buttonsDown)
{
    CameraResponse response;
    if (cameraMode != CAMERA_NONE && !(buttonsDown & modeButton(cameraMode))) {
        endDrag();
        response.releaseCapture = true;
    }
    currentMousePos = screenPos;
    const int dx = currentMousePos.x - lastMousePos.x;
    const int dy = currentMousePos.y - lastMousePos.y; // y grows downwards

    switch (cameraMode) {
    case CAMERA_TRACK: {
        const float stepX = static_cast<float>(dx) * TRACK_SPEED;
        const float stepY = static_cast<float>(dy) * TRACK_SPEED;
        cameraPos[0] -= stepX;
        cameraTarget[0] -= stepX;
        cameraPos[1] += stepY;
        cameraTarget[1] += stepY;
        response.updateLight = true;
        break;
    }
    case CAMERA_DOLLY: {
        // Dragging down moves towards the target, dragging up away from it.
        cameraPos[2] -= static_cast<float>(dy) * DOLLY_SPEED;
        if (cameraPos[2] < DOLLY_MIN_Z)
            cameraPos[2] = DOLLY_MIN_Z;
        else if (cameraPos[2] > DOLLY_MAX_Z)
            cameraPos[2] = DOLLY_MAX_Z;
        response.updateLight = true;
        break;
    }
    case CAMERA_ORBIT:
        // Turns the model only; the light stays where it is.
        orbitHeading += static_cast<float>(dx) * ORBIT_SPEED;
        orbitPitch += static_cast<float>(dy) * ORBIT_SPEED;
        if (orbitPitch > PITCH_LIMIT)
            orbitPitch = PITCH_LIMIT;
        else if (orbitPitch < -PITCH_LIMIT)
            orbitPitch = -PITCH_LIMIT;
        break;
    default:
        break;
    }

    lastMousePos = currentMousePos;
    return response;
}

void cameraCaptureLost()
{
    endDrag();
}

void resetCamera()
{
    for (int i = 0; i < 4; ++i) {
        cameraPos[i] = START_CAMERA_POS[i];
        cameraTarget[i] = START_CAMERA_TARGET[i];
    }
    orbitPitch = 0.0f;
    orbitHeading = 0.0f;
}
