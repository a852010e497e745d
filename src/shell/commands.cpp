// The typed character commands applied to the shared state.
#include "shell/commands.h"

#include "scene/camera.h"
#include "content/messages.h"
#include "common/shared_state.h"

namespace {
const unsigned int KEY_ENTER = 0x0D;         // VK_RETURN
const unsigned int KEY_WAS_DOWN = 1u << 30; // previous key state
const unsigned int KEY_F5 = 0x74;            // VK_F5
} // namespace

// Codes are characters, not keys, so letters without a direction list both cases, while S/s and
// B/b use the case as the sign of the step. Plain state changes finish here; work left to the
// window procedure goes back as the effect.
CommandEffect applyCharacterCommand(unsigned int code)
{
    switch (code) {
    case 8: // Backspace: previous light type
        // The wrap relies on LIGHT_DIR being the lowest and LIGHT_SPOT the highest of consecutive
        // values.
        lightType = lightType - 1 < LIGHT_DIR ? LIGHT_SPOT : lightType - 1;
        return CommandEffect::LightTypeChanged;
    case 27: // Esc
        return CommandEffect::Close;
    case 32: // Space: next light type
        lightType = lightType + 1 > LIGHT_SPOT ? LIGHT_DIR : lightType + 1;
        return CommandEffect::LightTypeChanged;
    case 'B':
        parallaxBias += PARALLAX_BIAS_STEP;
        break;
    case 'b':
        parallaxBias -= PARALLAX_BIAS_STEP;
        break;
    case 'C':
    case 'c':
        splitView = !splitView;
        break;
    case 'D':
    case 'd': // next view of the surface, back to the lit picture after the last
        surfaceView = surfaceView + 1 >= VIEW_COUNT ? VIEW_LIT : surfaceView + 1;
        break;
    case 'G':
    case 'g':
        showFrameGraph = !showFrameGraph;
        break;
    case 'H':
    case 'h':
        displayHelp = !displayHelp;
        contentMessages.dismiss();
        break;
    case 'M':
    case 'm':
        return CommandEffect::NextMaterial;
    case 'O':
    case 'o': // the other parallax technique: offset, occlusion, offset again
        parallaxTechnique = parallaxTechnique == TECHNIQUE_OFFSET ? TECHNIQUE_OCCLUSION : TECHNIQUE_OFFSET;
        break;
    case 'P':
    case 'p':
        disableParallax = !disableParallax;
        break;
    case 'R':
    case 'r':
        // The camera is reset before the effect is returned, so the light update that follows it
        // works from the new position.
        resetCamera();
        return CommandEffect::CameraReset;
    case 'S':
        parallaxScale += PARALLAX_SCALE_STEP;
        break;
    case 's':
        parallaxScale -= PARALLAX_SCALE_STEP;
        break;
    case 'T':
    case 't':
        disableColorMapTexture = !disableColorMapTexture;
        break;
    case 'V':
    case 'v':
        return CommandEffect::ToggleVerticalSync;
    default:
        break;
    }
    return CommandEffect::None;
}

bool actsOnMaterial(unsigned int code)
{
    switch (code) {
    case 'M':
    case 'm':
    case 'S':
    case 's':
    case 'B':
    case 'b':
        return true;
    default:
        return false;
    }
}

bool HeldCommands::hold(unsigned int code, bool decoding)
{
    // Testing the queue as well as decoding keeps the typing order: if M and S still wait when
    // decoding ends, a B typed before they are drained joins behind them instead of overtaking.
    if (!actsOnMaterial(code) || (!decoding && waiting.empty()))
        return false;
    waiting.push_back(code);
    return true;
}

bool HeldCommands::next(bool decoding, unsigned int& code)
{
    // Decoding is tested on each call because a released M may start another decode; the commands
    // behind it then stay queued. On false, code is left untouched.
    if (decoding || waiting.empty())
        return false;
    code = waiting.front();
    waiting.pop_front();
    return true;
}

bool reloadsContent(unsigned int virtualKey, unsigned int keyData)
{
    return virtualKey == KEY_F5 && !(keyData & KEY_WAS_DOWN);
}

bool togglesFullScreen(unsigned int virtualKey, unsigned int keyData)
{
    // Alt is not tested here: the caller must pass system key presses only, or plain Enter would
    // match too.
    return virtualKey == KEY_ENTER && !(keyData & KEY_WAS_DOWN);
}
