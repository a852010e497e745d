// The demo's typed character commands.
#pragma once

#include <deque>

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

// Whether a typed command acts on the current material: M, and S, s, B and b
// on its parallax scale and bias.
bool actsOnMaterial(unsigned int code);

// The typed commands that act on the current material, kept while a
// material's pictures decode and carried out in the order they came once it
// is in, so that four quick M presses go round to the bricks again and an S
// after an M deepens the new material. The other commands act at once: what
// they do does not depend on the material, and the camera's keys keep their
// order with the mouse's drags.
class HeldCommands {
public:
    // Whether code must wait, and then keeps it: it acts on the material and
    // a material decodes or earlier commands still wait.
    bool hold(unsigned int code, bool decoding);
    // The next kept command, to carry out now; false while a material
    // decodes or when none waits.
    bool next(bool decoding, unsigned int& code);

private:
    std::deque<unsigned int> waiting;
};

// Whether a system key press (WM_SYSKEYDOWN's virtual key and the low 32 bits
// of its lParam) is Alt+Enter going down: Enter, and not a key repeat (bit 30,
// the previous key state, is set on repeats), so that holding the keys
// toggles full screen once.
bool togglesFullScreen(unsigned int virtualKey, unsigned int keyData);

// Whether a key press (WM_KEYDOWN's virtual key and the low 32 bits of its
// lParam) is F5 going down, not a key repeat: reload the content once.
bool reloadsContent(unsigned int virtualKey, unsigned int keyData);
