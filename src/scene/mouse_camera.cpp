/*
 * Takes mouse messages and ignores them: the handler's body is empty.
 */
#include "scene/mouse_camera.h"

void handleMouseMessage(UINT, WPARAM, LPARAM, HWND) {}
