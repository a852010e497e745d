// The help and status text of the display.
#include "display/hud_text.h"

#include "common/shared_state.h"
#include "content/variants.h"
#include "content/materials.h"
#include "content/techniques.h"

#include <sstream>

namespace {

// Returned whole by composeHudText, with its own line feeds and none after the last line. A key
// added or removed here also changes the line count stated in the header.
const char* const HELP_TEXT =
    "Left mouse click and drag to track camera\n"
    "Middle mouse click and drag to dolly camera\n"
    "Right mouse click and drag to orbit camera\n"
    "\n"
    "Press SPACE to cycle forwards through the light types\n"
    "Press BACKSPACE to cycle backwards through the light types\n"
    "Press B to increase the parallax height bias\n"
    "Press b to decrease the parallax height bias\n"
    "Press C to toggle the side-by-side view\n"
    "Press D to cycle the views of what the technique computes\n"
    "Press G to show/hide the frame-time graph\n"
    "Press M to cycle the materials\n"
    "Press O to cycle the parallax technique\n"
    "Press P to toggle between parallax normal mapping and normal mapping\n"
    "Press R to reset the camera and the cube\n"
    "Press S to increase the parallax height scale\n"
    "Press s to decrease the parallax height scale\n"
    "Press T to enable/disable textures\n"
    "Press V to enable/disable vertical sync\n"
    "Press F5 to reload the content\n"
    "Press ALT + ENTER to toggle full screen\n"
    "Press ESC to exit\n"
    "\n"
    "Press H to hide help";

// An unknown type gives an empty string, so the status keeps its Lighting line with nothing after
// the colon.
const char* lightTypeName(int lightType)
{
    switch (lightType) {
    case LIGHT_DIR:
        return "Directional Lighting";
    case LIGHT_POINT:
        return "Point Lighting";
    case LIGHT_SPOT:
        return "Spot Lighting";
    default:
        return "";
    }
}

}  // namespace

// Copies the shared state into one value, so that composeHudText depends on its argument and the
// constant tables instead of the live settings.
HudValues currentHudValues()
{
    HudValues values;
    values.displayHelp = displayHelp;
    values.framesPerSecond = framesPerSecond;
    values.slowFrameRateTenths = slowFrameRateTenths;
    values.msaaSamples = msaaSamples;
    values.maxAnisotropy = maxAnisotropy;
    values.enableVerticalSync = enableVerticalSync;
    values.lightType = lightType;
    values.disableParallax = disableParallax;
    values.parallaxTechnique = parallaxTechnique;
    values.parallaxScale = parallaxScale;
    values.parallaxBias = parallaxBias;
    values.material = materialSettings.current();
    values.view = surfaceView;
    // With a maximum of 1 nothing can be filtered with less, so this note and the face count below
    // are both switched off. The height map also matters only while parallax is on and the
    // technique's table entry asks for trilinear reads.
    values.heightMapTrilinear = maxAnisotropy > 1 && !disableParallax && techniqueOf(parallaxTechnique).heightMapTrilinear;
    values.boundedFaces = maxAnisotropy > 1 ? boundedAnisotropyFaces : 0;
    // The single height level is reported only while occlusion mapping is the technique in use,
    // whatever the driver lacks.
    values.heightMapOneLevel = heightMapOneLevel && !disableParallax && parallaxTechnique == TECHNIQUE_OCCLUSION;
    return values;
}

std::string composeHudText(const HudValues& values)
{
    // The help replaces the status entirely; none of the other values is looked at.
    if (values.displayHelp)
        return HELP_TEXT;

    std::ostringstream text;
    text << "FPS: ";
    // Tenths take precedence when set: 7 is written as "0.7". At 0 the whole-number rate is shown
    // instead.
    if (values.slowFrameRateTenths > 0)
        text << "0." << values.slowFrameRateTenths;
    else
        text << values.framesPerSecond;
    text << "\n"
         << "Multisample anti-aliasing: " << values.msaaSamples << "x\n"
         << "Anisotropic filtering: " << values.maxAnisotropy << "x";
    // Says where less is used, so that the figure is never more than the truth.
    if (values.heightMapTrilinear)
        text << ", height map 1x";
    // Continues the anisotropy line, which stays open until the line feed below. With 16x, a
    // trilinear height map and two bounded faces it reads "16x, height map 1x, 1x on 2 faces seen
    // nearly edge-on".
    if (values.boundedFaces > 0)
        text << ", 1x on " << values.boundedFaces << (values.boundedFaces == 1 ? " face" : " faces")
             << " seen nearly edge-on";
    text << "\n"
         << "Vertical sync: " << (values.enableVerticalSync ? "enabled" : "disabled") << "\n"
         << "Lighting: " << lightTypeName(values.lightType) << "\n";
    // Without parallax the scale and bias have no effect to report, so their lines are left out
    // and the status is two lines shorter.
    if (values.disableParallax) {
        text << "Technique: Normal mapping\n";
    } else {
        // In the side-by-side view this names the right half.
        text << (values.parallaxTechnique == TECHNIQUE_OCCLUSION ? "Technique: Parallax occlusion mapping"
                                                                 : "Technique: Parallax normal mapping")
             << (values.parallaxTechnique == TECHNIQUE_OCCLUSION && values.heightMapOneLevel
                     ? " (one height level: no GL_ARB_shader_texture_lod)\n"
                     : "\n")
             << "Parallax scale: " << values.parallaxScale << "\n"
             << "Parallax bias: " << values.parallaxBias << "\n";
    }
    // The start-up brick wall and the lit picture go unnamed.
    if (values.material > MATERIAL_BRICKS && values.material < MATERIAL_COUNT)
        text << "Material: " << MATERIALS[values.material].name << "\n";
    // The upper bound keeps an unknown number from printing a View line with no words, since
    // viewName returns "" for it.
    if (values.view > VIEW_LIT && values.view < VIEW_COUNT)
        text << "View: " << viewName(values.view) << "\n";
    // The first line feed makes the blank line before the hint, because every branch above has
    // already ended its own line.
    text << "\n"
         << "Press H to display help";
    return text.str();
}
