// Mouse messages decoded into the camera's drags, with the mouse capture.
#include "shell/mouse_camera.h"

#include "scene/camera.h"
#include "scene/scene.h"
#include "common/shared_state.h"

static_assert(CAMERA_BUTTON_LEFT == MK_LBUTTON && CAMERA_BUTTON_RIGHT == MK_RBUTTON &&
                  CAMERA_BUTTON_MIDDLE == MK_MBUTTON,
              "camera button bits must match the MK_ bits");

namespace {
// The message's client position in screen coordinates. The two halves of
// lParam are signed: while captured, the mouse may be left of or above the
// client area.
MousePoint screenPosition(LPARAM lParam, HWND window)
{
    POINT point;
    point.x = static_cast<short>(LOWORD(lParam));
    point.y = static_cast<short>(HIWORD(lParam));
    ClientToScreen(window, &point);
    MousePoint result = {static_cast<int>(point.x), static_cast<int>(point.y)};
    return result;
}

void apply(const CameraResponse& response, HWND window)
{
    if (response.setCapture)
        SetCapture(window);
    if (response.releaseCapture)
        ReleaseCapture();
    if (response.updateLight)
        updateLightPosition();
}
} // namespace

void handleMouseMessage(UINT message, WPARAM wParam, LPARAM lParam, HWND window)
{
    switch (message) {
    case WM_LBUTTONDOWN:
        apply(cameraButtonPressed(CAMERA_TRACK, screenPosition(lParam, window)), window);
        break;
    case WM_MBUTTONDOWN:
        apply(cameraButtonPressed(CAMERA_DOLLY, screenPosition(lParam, window)), window);
        break;
    case WM_RBUTTONDOWN:
        apply(cameraButtonPressed(CAMERA_ORBIT, screenPosition(lParam, window)), window);
        break;
    case WM_LBUTTONUP:
    case WM_MBUTTONUP:
    case WM_RBUTTONUP:
        apply(cameraButtonReleased(static_cast<unsigned int>(wParam)), window);
        break;
    case WM_MOUSEMOVE:
        apply(cameraMouseMoved(screenPosition(lParam, window), static_cast<unsigned int>(wParam)), window);
        break;
    case WM_CAPTURECHANGED:
        // lParam is the window that takes the capture; our own SetCapture for
        // a second button keeps it here.
        if (reinterpret_cast<HWND>(lParam) != window)
            cameraCaptureLost();
        break;
    default:
        break;
    }
}
