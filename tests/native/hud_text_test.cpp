/*
 * Pins down the exact text of the on-screen display, line by line, because composeHudText turns a
 * plain HudValues into one string joined by line feeds. Most tests start from startUpValues,
 * change a few fields and compare either the whole text or one line picked out by lineOf. One test
 * instead goes through currentHudValues, which reads the program's shared variables, and so has to
 * reset what it changed. Line numbers are counted from 0 and depend on which optional lines are
 * present.
 */
#include "display/hud_text.h"
#include "content/materials.h"

#include "common/shared_state.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// The line feed goes before each line except the first, so the result has none at its end;
// composeHudText must not end with one either, or the whole-text comparisons fail.
std::string joinLines(const std::vector<std::string>& lines)
{
    std::string text;
    for (std::size_t i = 0; i < lines.size(); ++i)
        text += (i ? "\n" : "") + lines[i];
    return text;
}

// The index must name a line that exists. Past the last line feed find gives npos, and npos + 1
// wraps to 0, so the search would begin again at the top. For the last line the length npos -
// start is simply cut at the end of the text.
std::string lineOf(const std::string& text, int index)
{
    std::size_t start = 0;
    for (int i = 0; i < index; ++i)
        start = text.find('\n', start) + 1;
    return text.substr(start, text.find('\n', start) - start);
}

// Fields not set here, such as the slow frame rate, the material, the view and the height-map
// flags, keep the values HudValues gives them itself. The tests rely on those defaults adding no
// extra text or line.
HudValues startUpValues()
{
    HudValues values;
    values.displayHelp = false;
    values.framesPerSecond = 60;
    values.msaaSamples = 4;
    values.maxAnisotropy = 16;
    values.enableVerticalSync = false;
    values.lightType = LIGHT_DIR;
    values.disableParallax = false;
    values.parallaxScale = 0.04f;
    values.parallaxBias = -0.03f;
    values.parallaxTechnique = TECHNIQUE_OFFSET;
    return values;
}

}  // namespace

TEST(HudText, Help)
{
    HudValues values = startUpValues();
    // With help on, none of the status values appear: the key list replaces the status text
    // entirely, and its last line tells how to hide it again.
    values.displayHelp = true;
    EXPECT_EQ(composeHudText(values),
              joinLines({"Left mouse click and drag to track camera",
                         "Middle mouse click and drag to dolly camera",
                         "Right mouse click and drag to orbit camera",
                         "",
                         "Press SPACE to cycle forwards through the light types",
                         "Press BACKSPACE to cycle backwards through the light types",
                         "Press B to increase the parallax height bias",
                         "Press b to decrease the parallax height bias",
                         "Press C to toggle the side-by-side view",
                         "Press D to cycle the views of what the technique computes",
                         "Press G to show/hide the frame-time graph",
                         "Press M to cycle the materials",
                         "Press O to cycle the parallax technique",
                         "Press P to toggle between parallax normal mapping and normal mapping",
                         "Press R to reset the camera and the cube",
                         "Press S to increase the parallax height scale",
                         "Press s to decrease the parallax height scale",
                         "Press T to enable/disable textures",
                         "Press V to enable/disable vertical sync",
                         "Press F5 to reload the content",
                         "Press ALT + ENTER to toggle full screen",
                         "Press ESC to exit",
                         "",
                         "Press H to hide help"}));
}

TEST(HudText, StatusWithParallax)
{
    // This is the full layout the indices below refer to: 0 frame rate, 1 multisampling, 2
    // anisotropy, 3 vertical sync, 4 light, 5 technique, 6 scale, 7 bias, 8 blank, 9 the help
    // hint.
    EXPECT_EQ(composeHudText(startUpValues()),
              joinLines({"FPS: 60", "Multisample anti-aliasing: 4x", "Anisotropic filtering: 16x",
                         "Vertical sync: disabled", "Lighting: Directional Lighting",
                         "Technique: Parallax normal mapping", "Parallax scale: 0.04", "Parallax bias: -0.03",
                         "", "Press H to display help"}));
}

TEST(HudText, FrameRateBelowOneShowsATenth)
{
    // A tenths value other than 0 wins over the whole count: the row {1, 5} reads 0.5 although one
    // frame was counted. With 0 tenths the count is shown as it is, without digit grouping.
    const struct {
        int framesPerSecond;
        int slowTenths;
        const char* line;
    } cases[] = {
        {0, 0, "FPS: 0"},  // before the first second is counted
        {60, 0, "FPS: 60"},
        {1234567, 0, "FPS: 1234567"},
        {0, 8, "FPS: 0.8"},
        {1, 5, "FPS: 0.5"},
        {0, 1, "FPS: 0.1"},
        {0, 9, "FPS: 0.9"},
    };
    for (const auto& c : cases) {
        HudValues values = startUpValues();
        values.framesPerSecond = c.framesPerSecond;
        values.slowFrameRateTenths = c.slowTenths;
        EXPECT_EQ(lineOf(composeHudText(values), 0), c.line);
    }
}

TEST(HudText, StatusWithoutParallaxHidesScaleAndBias)
{
    HudValues values = startUpValues();
    // Turning parallax off removes the scale and bias lines rather than blanking them, so the text
    // shrinks from ten lines to eight and the lines after the technique move up by two.
    values.disableParallax = true;
    values.enableVerticalSync = true;
    values.framesPerSecond = 0;
    values.msaaSamples = 1;
    values.maxAnisotropy = 1;
    values.lightType = LIGHT_SPOT;
    EXPECT_EQ(composeHudText(values),
              joinLines({"FPS: 0", "Multisample anti-aliasing: 1x", "Anisotropic filtering: 1x",
                         "Vertical sync: enabled", "Lighting: Spot Lighting", "Technique: Normal mapping", "",
                         "Press H to display help"}));
}

TEST(HudText, TechniqueLineNamesTheParallaxInUse)
{
    // A driver without GL_ARB_shader_texture_lod: occlusion mapping says so.
    const struct {
        bool disableParallax;
        int technique;
        bool oneHeightLevel;
        const char* line;
        int lines;
    } cases[] = {
        {false, TECHNIQUE_OFFSET, false, "Technique: Parallax normal mapping", 10},
        {false, TECHNIQUE_OCCLUSION, false, "Technique: Parallax occlusion mapping", 10},
        {true, TECHNIQUE_OFFSET, false, "Technique: Normal mapping", 8},
        {true, TECHNIQUE_OCCLUSION, false, "Technique: Normal mapping", 8},
        {false, TECHNIQUE_OCCLUSION, true,
         "Technique: Parallax occlusion mapping (one height level: no GL_ARB_shader_texture_lod)", 10},
        {false, TECHNIQUE_OFFSET, true, "Technique: Parallax normal mapping", 10},
    };
    // One HudValues serves all rows, so each row must set all three fields it depends on;
    // otherwise a value from the row before would carry over.
    HudValues values = startUpValues();
    for (const auto& c : cases) {
        values.disableParallax = c.disableParallax;
        values.parallaxTechnique = c.technique;
        values.heightMapOneLevel = c.oneHeightLevel;
        const std::string text = composeHudText(values);
        EXPECT_EQ(lineOf(text, 5), c.line);
        // The last line has no line feed after it, hence the + 1. The row's count shows whether
        // scale and bias are present: 10 lines with parallax, 8 without.
        EXPECT_EQ(static_cast<int>(std::count(text.begin(), text.end(), '\n')) + 1, c.lines) << c.line;
    }
    // The other lines stay as they are with the occlusion technique.
    values.heightMapOneLevel = false;
    values.disableParallax = false;
    values.parallaxTechnique = TECHNIQUE_OCCLUSION;
    const std::string occlusion = composeHudText(values);
    values.parallaxTechnique = TECHNIQUE_OFFSET;
    const std::string offset = composeHudText(values);
    for (int line : {0, 1, 2, 3, 4, 6, 7, 8, 9})
        EXPECT_EQ(lineOf(occlusion, line), lineOf(offset, line)) << "line " << line;
}

TEST(HudText, AnisotropyLineSaysWhereLessIsUsed)
{
    // The two reductions are independent and keep a fixed order, height map first, then faces. One
    // bounded face takes the singular "1 face", three take "3 faces", and a count of 0 adds
    // nothing.
    const struct {
        bool heightMapTrilinear;
        int boundedFaces;
        int maxAnisotropy;
        const char* line;
    } cases[] = {
        {false, 0, 16, "Anisotropic filtering: 16x"},
        {true, 0, 16, "Anisotropic filtering: 16x, height map 1x"},
        {false, 1, 16, "Anisotropic filtering: 16x, 1x on 1 face seen nearly edge-on"},
        {false, 3, 8, "Anisotropic filtering: 8x, 1x on 3 faces seen nearly edge-on"},
        {true, 2, 16, "Anisotropic filtering: 16x, height map 1x, 1x on 2 faces seen nearly edge-on"},
    };
    HudValues values = startUpValues();
    const std::string plain = composeHudText(values);
    for (const auto& c : cases) {
        values.heightMapTrilinear = c.heightMapTrilinear;
        values.boundedFaces = c.boundedFaces;
        values.maxAnisotropy = c.maxAnisotropy;
        const std::string text = composeHudText(values);
        EXPECT_EQ(lineOf(text, 2), c.line);
        for (int line : {0, 1, 3, 4, 5, 6, 7, 8, 9})
            EXPECT_EQ(lineOf(text, line), lineOf(plain, line)) << c.line << ", line " << line;
    }
}

TEST(HudText, LightNames)
{
    const char* const names[] = {"Lighting: Directional Lighting", "Lighting: Point Lighting",
                                 "Lighting: Spot Lighting"};
    HudValues values = startUpValues();
    for (int type = LIGHT_DIR; type <= LIGHT_SPOT; ++type) {
        values.lightType = type;
        // The light type is used directly as the array index, so this loop needs LIGHT_DIR to be 0
        // and the point and spot types to follow it as 1 and 2. Reordering those constants would
        // break the test even if the names were right.
        EXPECT_EQ(lineOf(composeHudText(values), 4), names[type]);
    }
}

TEST(HudText, FloatsInGeneralNotationWithSixDigits)
{
    HudValues values = startUpValues();
    // Six significant digits, not six decimals: 1234567 is rounded to 1.23457e+06, while 123456
    // still fits. On the small side 0.0001 stays in plain form and 0.00001 switches to an
    // exponent.
    const struct {
        float value;
        const char* text;
    } cases[] = {{0.0001f, "0.0001"}, {0.00001f, "1e-05"}, {123456.0f, "123456"}, {1234567.0f, "1.23457e+06"},
                 {-0.5f, "-0.5"}, {0.0f, "0"}};
    for (const auto& c : cases) {
        values.parallaxScale = c.value;
        EXPECT_EQ(lineOf(composeHudText(values), 6), std::string("Parallax scale: ") + c.text);
    }

    // The bias keys step by 0.001 in single precision: the error shows in the
    // sixth digit, and the step that would reach zero leaves a tiny remainder.
    float bias = -0.03f;
    std::vector<std::string> shown;
    // The error builds up through repeated addition, so the steps must run in order from the same
    // start. shown[26] is the value after 27 steps, ideally -0.003, and shown[29] the value after
    // 30, ideally 0.
    for (int step = 1; step <= 30; ++step) {
        bias += 0.001f;
        values.parallaxBias = bias;
        shown.push_back(lineOf(composeHudText(values), 7));
    }
    EXPECT_EQ(shown[0], "Parallax bias: -0.029");
    EXPECT_EQ(shown[26], "Parallax bias: -0.00299999");
    EXPECT_EQ(shown[29], "Parallax bias: 5.3551e-09");
}

TEST(HudText, CurrentValuesComeFromTheSharedState)
{
    // These are the program's own shared variables, not a local HudValues, so whatever is assigned
    // here stays in force after the test until something assigns it again.
    displayHelp = false;
    framesPerSecond = 123;
    lightType = LIGHT_POINT;
    parallaxBias = -0.02f;
    parallaxTechnique = TECHNIQUE_OCCLUSION;
    const std::string text = composeHudText(currentHudValues());
    EXPECT_EQ(lineOf(text, 0), "FPS: 123");
    slowFrameRateTenths = 8;
    EXPECT_EQ(lineOf(composeHudText(currentHudValues()), 0), "FPS: 0.8");
    // Set back to 0 at once, because a tenths value that stayed would replace the frame count in
    // each text composed afterwards.
    slowFrameRateTenths = 0;
    EXPECT_EQ(lineOf(text, 4), "Lighting: Point Lighting");
    EXPECT_EQ(lineOf(text, 5), "Technique: Parallax occlusion mapping");
    EXPECT_EQ(lineOf(text, 7), "Parallax bias: -0.02");
    // The occlusion draw's trilinear height map and the faces of the last cube
    // draw, only where the driver filters anisotropically at all.
    maxAnisotropy = 16;
    boundedAnisotropyFaces = 2;
    EXPECT_EQ(lineOf(composeHudText(currentHudValues()), 2),
              "Anisotropic filtering: 16x, height map 1x, 1x on 2 faces seen nearly edge-on");
    // The technique is still occlusion here, yet the "height map 1x" note must go: it depends on
    // parallax being drawn, not just on which technique is selected.
    disableParallax = true;
    boundedAnisotropyFaces = 0;
    EXPECT_EQ(lineOf(composeHudText(currentHudValues()), 2), "Anisotropic filtering: 16x");
    maxAnisotropy = 1;
    // Two faces are reported as bounded again, but at a maximum of 1x there is nothing to reduce,
    // so the note is suppressed.
    boundedAnisotropyFaces = 2;
    EXPECT_EQ(lineOf(composeHudText(currentHudValues()), 2), "Anisotropic filtering: 1x");
    boundedAnisotropyFaces = 0;
    disableParallax = false;
    framesPerSecond = 0;
    parallaxTechnique = TECHNIQUE_OFFSET;
    lightType = LIGHT_DIR;
    parallaxBias = -0.03f;
}

TEST(HudText, MaterialLineOnlyForTheExtraMaterials)
{
    HudValues values = startUpValues();
    const std::string bricks = composeHudText(values);
    values.material = MATERIAL_DEEP_RELIEF;
    const std::string deep = composeHudText(values);
    // Equal first and last positions mean the label does not occur twice. They would also be equal
    // if it were missing, which the next check rules out.
    EXPECT_EQ(deep.find("Material: "), deep.rfind("Material: "));
    EXPECT_NE(deep.find("Parallax bias: -0.03\nMaterial: Deep relief\n\nPress H to display help"), std::string::npos)
        << deep;
    EXPECT_EQ(bricks.find("Material"), std::string::npos);
    // With scale and bias gone, the material line follows the technique line directly, so its
    // place is after whatever parallax lines exist and not at a fixed index.
    values.disableParallax = true;
    values.material = MATERIAL_TILES;
    EXPECT_NE(composeHudText(values).find("Technique: Normal mapping\nMaterial: Ceramic tiles\n\n"), std::string::npos);
}

TEST(HudText, ViewLineOnlyAwayFromTheLitPicture)
{
    HudValues values = startUpValues();
    const struct {
        int view;
        const char* line;
    } cases[] = {
        {VIEW_HEIGHT, "View: Height the technique found"},
        {VIEW_NORMAL, "View: Normal in tangent space (x, y, z as red, green, blue)"},
        {VIEW_READS, "View: Height-map reads per pixel"},
        {VIEW_SHADOW, "View: Self-shadow (white: unshadowed)"},
    };
    for (const auto& c : cases) {
        values.view = c.view;
        const std::string text = composeHudText(values);
        // The searched text runs from the bias line to the help hint, which fixes both the place
        // of the view line and the single blank line after it. The default material adds no line
        // in between.
        EXPECT_NE(text.find(std::string("Parallax bias: -0.03\n") + c.line + "\n\nPress H"), std::string::npos) << text;
    }
    // The loop left the shadow view selected, so the lit view has to be chosen explicitly to show
    // that the line disappears again.
    values.view = VIEW_LIT;
    EXPECT_EQ(composeHudText(values).find("View:"), std::string::npos);
}
