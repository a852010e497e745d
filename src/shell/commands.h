// The demo's typed character commands.
#pragma once

// What the window procedure still has to do after a command changed the state.
enum class CommandEffect {
    None,              // nothing further (or not a command)
    LightTypeChanged,  // call updateLightPosition
    ToggleVerticalSync,// call setVerticalSync(!enableVerticalSync)
    Close,             // post WM_CLOSE to the window
    CameraReset,       // call updateLightPosition: a point or spot light follows the camera
    NextMaterial,      // call requestNextMaterial
};

constexpr float PARALLAX_SCALE_STEP = 0.01f;
constexpr float PARALLAX_BIAS_STEP = 0.001f;

// Applies the command of character code (WM_CHAR's wParam) to the shared state.
CommandEffect applyCharacterCommand(unsigned int code);

// Whether a system key press (WM_SYSKEYDOWN's virtual key and the low 32 bits
// of its lParam) is Alt+Enter going down: Enter, and not a key repeat (bit 30,
// the previous key state, is set on repeats), so that holding the keys
// toggles full screen once.
bool togglesFullScreen(unsigned int virtualKey, unsigned int keyData);

// Whether a key press (WM_KEYDOWN's virtual key and the low 32 bits of its
// lParam) is F5 going down, not a key repeat: reload the content once.
bool reloadsContent(unsigned int virtualKey, unsigned int keyData);
