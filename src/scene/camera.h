// The mouse camera: left drag tracks, middle drag dollies, right drag orbits.
// Platform-free state machine fed with screen positions; mouse_camera.cpp
// turns window messages into these calls and performs the capture.
#pragma once

#include "common/shared_state.h"

const float TRACK_SPEED = 0.005f; // world units per pixel
const float DOLLY_SPEED = 0.02f;  // world units per pixel
const float ORBIT_SPEED = 0.3f;   // degrees per pixel
const float DOLLY_MIN_Z = 2.5f;
const float DOLLY_MAX_Z = 10.0f;
const float PITCH_LIMIT = 90.0f;

// Buttons still held, with the values of the MK_ bits of a mouse message.
const unsigned int CAMERA_BUTTON_LEFT = 0x0001;
const unsigned int CAMERA_BUTTON_RIGHT = 0x0002;
const unsigned int CAMERA_BUTTON_MIDDLE = 0x0010;


// What the window has to do after an event.
struct CameraResponse {
    bool setCapture = false;
    bool releaseCapture = false;
    bool updateLight = false; // the camera moved: the light may follow it
};

// A button went down at screenPos; mode is the button's camera mode. The
// newest press wins.
CameraResponse cameraButtonPressed(int mode, MousePoint screenPos);
// A button went up; buttonsDown holds the CAMERA_BUTTON_ bits still set.
// The last release ends the drag; otherwise a remaining button takes over
// (left, then right, then middle).
CameraResponse cameraButtonReleased(unsigned int buttonsDown);
// The mouse moved to screenPos with the CAMERA_BUTTON_ bits buttonsDown held:
// tracks, dollies or orbits by the pixels moved. A move without the button of
// the current mode ends the drag: its release never arrived.
CameraResponse cameraMouseMoved(MousePoint screenPos, unsigned int buttonsDown);
// The window lost the mouse capture to another window (or the system took it
// away when the focus left): the drag ends, whatever buttons are still down.
void cameraCaptureLost();
// Puts the camera and the cube back where start-up put them; the window then
// moves a point or spot light with the camera (updateLightPosition).
void resetCamera();
