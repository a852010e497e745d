#include "scene/camera.h"
#include "shell/activation.h"
#include "shell/commands.h"
#include "common/shared_state.h"
#include "shell/window_geometry.h"

#include <gtest/gtest.h>

#include <string>

// The window gets half the screen in each direction, with a quarter of the screen before it: 1366
// / 2 = 683 wide, starting at 341 (341.5 truncated), and 768 / 2 = 384 high, starting at 192.
TEST(WindowGeometry, HalfScreenCentred)
{
    const ClientRect rect = centredClientRect(1366, 768);
    EXPECT_EQ(rect.left, 341);
    EXPECT_EQ(rect.top, 192);
    EXPECT_EQ(rect.width, 683);
    EXPECT_EQ(rect.height, 384);

    // 1921 / 2 gives 960 and 1081 / 2 gives 540. The margins 480 and 270 are truncated too, so the
    // spare pixel ends up on the right and at the bottom.
    const ClientRect odd = centredClientRect(1921, 1081); // truncating divisions
    EXPECT_EQ(odd.width, 960);
    EXPECT_EQ(odd.left, 480);
    EXPECT_EQ(odd.height, 540);
    EXPECT_EQ(odd.top, 270);
}

class CharacterCommands : public ::testing::Test {
protected:
    // Covers the settings but not the camera or orbit globals. A test that depends on those has to
    // set them itself.
    void SetUp() override
    {
        lightType = LIGHT_DIR;
        parallaxScale = 0.04f;
        parallaxBias = -0.03f;
        displayHelp = disableParallax = disableColorMapTexture = splitView = false;
        parallaxTechnique = TECHNIQUE_OFFSET;
    }
};

TEST_F(CharacterCommands, LightTypesWrapAroundBothWays)
{
    // Code 8 is the backspace character and steps backwards: from DIR round to SPOT, then to
    // POINT. Space steps forwards, from POINT to SPOT and round to DIR.
    EXPECT_EQ(applyCharacterCommand(8), CommandEffect::LightTypeChanged);
    EXPECT_EQ(lightType, LIGHT_SPOT);
    applyCharacterCommand(8);
    EXPECT_EQ(lightType, LIGHT_POINT);
    applyCharacterCommand(' ');
    EXPECT_EQ(lightType, LIGHT_SPOT);
    EXPECT_EQ(applyCharacterCommand(' '), CommandEffect::LightTypeChanged);
    EXPECT_EQ(lightType, LIGHT_DIR);
}

TEST_F(CharacterCommands, UpperAndLowerCaseStepOppositeWays)
{
    applyCharacterCommand('B');
    EXPECT_EQ(parallaxBias, -0.03f + 0.001f);
    applyCharacterCommand('b');
    applyCharacterCommand('b');
    // The expected value repeats the command's own additions one at a time, because EXPECT_EQ
    // compares floats exactly and a single subtraction of 0.002f could round differently.
    EXPECT_EQ(parallaxBias, (-0.03f + 0.001f) - 0.001f - 0.001f);
    applyCharacterCommand('S');
    EXPECT_EQ(parallaxScale, 0.04f + 0.01f);
}

TEST_F(CharacterCommands, ParallaxScalePassesThroughZeroUnclamped)
{
    // Five steps of 0.01 lead from 0.04 through about zero to about -0.01. The rounding error
    // builds up here as it does in the command, so the first check can be exact while the one
    // against -0.01f needs a tolerance.
    float expected = 0.04f;
    for (int i = 0; i < 5; ++i) {
        applyCharacterCommand('s');
        expected -= 0.01f;
    }
    EXPECT_EQ(parallaxScale, expected);
    EXPECT_NEAR(parallaxScale, -0.01f, 1e-6f);
}

TEST_F(CharacterCommands, TogglesIgnoreCaseAndOtherKeysDoNothing)
{
    struct Case {
        unsigned int code;
        bool* flag;
    } toggles[] = {{'H', &displayHelp}, {'h', &displayHelp},           {'P', &disableParallax},
                   {'p', &disableParallax}, {'T', &disableColorMapTexture}, {'t', &disableColorMapTexture},
                   {'C', &splitView},       {'c', &splitView}};
    for (const Case& c : toggles) {
        // Each flag occurs twice in the table, so the second press must clear what the first one
        // set. Comparing with the value just before the press works for both.
        const bool before = *c.flag;
        EXPECT_EQ(applyCharacterCommand(c.code), CommandEffect::None);
        EXPECT_NE(*c.flag, before) << static_cast<char>(c.code);
    }
    // Vertical sync and closing (27 is the Escape character) are reported only as effects, which
    // the caller has to carry out.
    EXPECT_EQ(applyCharacterCommand('V'), CommandEffect::ToggleVerticalSync);
    EXPECT_EQ(applyCharacterCommand('v'), CommandEffect::ToggleVerticalSync);
    EXPECT_EQ(applyCharacterCommand(27), CommandEffect::Close);

    for (unsigned int code : {unsigned('x'), unsigned('Q'), unsigned('\r'), unsigned('0'), 200u}) {
        EXPECT_EQ(applyCharacterCommand(code), CommandEffect::None);
    }
    EXPECT_EQ(lightType, LIGHT_DIR);
    EXPECT_EQ(parallaxScale, 0.04f);
    EXPECT_EQ(parallaxBias, -0.03f);
    EXPECT_EQ(parallaxTechnique, TECHNIQUE_OFFSET);
}

TEST_F(CharacterCommands, TechniqueCyclesInEitherCaseAndLeavesParallaxOnOrOff)
{
    const struct {
        unsigned int code;
        int technique;
    } presses[] = {{'O', TECHNIQUE_OCCLUSION}, {'O', TECHNIQUE_OFFSET}, {'o', TECHNIQUE_OCCLUSION},
                   {'o', TECHNIQUE_OFFSET}};
    // Unlike B and S, both cases of O step the same way. With two techniques, each press swaps one
    // for the other.
    for (const auto& press : presses) {
        EXPECT_EQ(applyCharacterCommand(press.code), CommandEffect::None);
        EXPECT_EQ(parallaxTechnique, press.technique) << static_cast<char>(press.code);
    }
    // P switches parallax off and on again; the technique chosen stays.
    applyCharacterCommand('o');
    applyCharacterCommand('p');
    EXPECT_TRUE(disableParallax);
    applyCharacterCommand('P');
    EXPECT_FALSE(disableParallax);
    EXPECT_EQ(parallaxTechnique, TECHNIQUE_OCCLUSION);
    EXPECT_FALSE(splitView);
}

TEST_F(CharacterCommands, RInEitherCasePutsTheCameraBack)
{
    for (unsigned int code : {unsigned('R'), unsigned('r')}) {
        // Moved away again for each code, so that r cannot pass merely because R has already put
        // the camera back.
        cameraPos[0] = 25.0f;
        cameraPos[1] = -3.0f;
        cameraPos[2] = 10.0f;
        cameraTarget[0] = 25.0f;
        cameraTarget[1] = -3.0f;
        orbitPitch = -90.0f;
        orbitHeading = 1234.5f;
        EXPECT_EQ(applyCharacterCommand(code), CommandEffect::CameraReset) << static_cast<char>(code);
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(cameraPos[i], START_CAMERA_POS[i]) << static_cast<char>(code) << i;
            EXPECT_EQ(cameraTarget[i], START_CAMERA_TARGET[i]) << static_cast<char>(code) << i;
        }
        EXPECT_EQ(orbitPitch, 0.0f);
        EXPECT_EQ(orbitHeading, 0.0f);
    }
    EXPECT_EQ(lightType, LIGHT_DIR);
    EXPECT_FALSE(displayHelp || disableParallax || disableColorMapTexture);
}

TEST(FullScreenKey, AltEnterTogglesOnItsFirstPressOnly)
{
    // In the data of a key message, bit 30 tells whether the key was already down. Setting it
    // turns the first press 0x201c0001 into the repeat 0x601c0001.
    const unsigned int VK_ENTER = 0x0D, WAS_DOWN = 1u << 30;
    struct Case {
        unsigned int virtualKey;
        unsigned int keyData;
        bool toggles;
    } cases[] = {
        {VK_ENTER, 0x201c0001, true},  // as Wine sends the first press: Alt held (bit 29), scan code 0x1c
        {VK_ENTER, 0x601c0001, false}, // the key repeats: previous state down
        {VK_ENTER, 0x00000001, true},
        {VK_ENTER, WAS_DOWN, false},
        {VK_ENTER, ~WAS_DOWN, true},   // no other bit counts
        {0x12, 0x20380001, false},     // Alt itself
        {'A', 0x201e0001, false},
    };
    // The row with only bit 0 set still toggles, so the function looks at the key and bit 30 but
    // not at the Alt bit.
    for (const Case& c : cases)
        EXPECT_EQ(togglesFullScreen(c.virtualKey, c.keyData), c.toggles)
            << std::hex << c.virtualKey << " " << c.keyData;
}

TEST(Activation, FullScreenMinimisesOnLeavingAndAMinimisedWindowComesBack)
{
    struct Case {
        unsigned int state;
        bool fullScreen;
        bool minimised;
        bool active;
        ActivationStep step;
    } cases[] = {
        {ACTIVATION_INACTIVE, true, false, false, ActivationStep::Minimise},
        {ACTIVATION_INACTIVE, true, true, false, ActivationStep::None}, // already minimised
        {ACTIVATION_INACTIVE, false, false, false, ActivationStep::None},
        {ACTIVATION_INACTIVE, false, true, false, ActivationStep::None},
        {ACTIVATION_ACTIVE, true, true, true, ActivationStep::Restore}, // another window closed, or a task switch
        {ACTIVATION_CLICKACTIVE, true, false, true, ActivationStep::None},
        {ACTIVATION_ACTIVE, false, true, true, ActivationStep::Restore},
        {ACTIVATION_ACTIVE, false, false, true, ActivationStep::None},
    };
    for (const Case& c : cases) {
        isFullScreen = c.fullScreen;
        // Starts as the opposite of the expected value, so a call that forgets to write isActive
        // fails.
        isActive = !c.active;
        EXPECT_EQ(activationChanged(c.state, c.minimised), c.step)
            << "state " << c.state << " full screen " << c.fullScreen << " minimised " << c.minimised;
        EXPECT_EQ(isActive, c.active) << "state " << c.state;
    }
    // A state outside the three leaves everything alone.
    isActive = true;
    // Passing a minimised window makes this strict: an activating state would answer Restore here.
    EXPECT_EQ(activationChanged(7, true), ActivationStep::None);
    EXPECT_TRUE(isActive);
    isActive = false;
    isFullScreen = false;
}

// The window's part in the material cycle, with a decode that ends when the
// test says: M on a material not yet loaded starts its decode and does
// nothing while one runs (as requestNextMaterial), S deepens the current
// material, O stands for every command that does not act on the material.
struct MaterialCycle {
    HeldCommands held;
    int current = 0;
    int decoding = -1;  // the material whose pictures decode
    bool loaded[4] = {true, false, false, false};
    int scale[4] = {};
    std::string done;  // commands in the order they took effect

    void carryOut(unsigned int code)
    {
        done += static_cast<char>(code);
        if (code == 'M' && decoding < 0) {
            const int next = (current + 1) % 4;
            if (loaded[next])
                current = next;
            else
                decoding = next;
        } else if (code == 'S') {
            ++scale[current];
        }
    }
    void type(const std::string& keys)
    {
        for (char key : keys) {
            if (!held.hold(static_cast<unsigned int>(key), decoding >= 0))
                carryOut(static_cast<unsigned int>(key));
        }
    }
    // A frame: the decode in progress ends, then the kept commands run.
    void frame()
    {
        if (decoding >= 0) {
            loaded[decoding] = true;
            current = decoding;
            decoding = -1;
        }
        unsigned int code = 0;
        while (held.next(decoding >= 0, code))
            carryOut(code);
    }
};

TEST(HeldCommands, PressesDuringADecodeTakeEffectInOrderOnceItEnds)
{
    // Four quick presses from the start: round to the bricks, each extra material loaded once.
    MaterialCycle quick;
    quick.type("MMMM");
    EXPECT_EQ(quick.done, "M");
    for (int frame = 0; frame < 4; ++frame)
        quick.frame();
    EXPECT_EQ(quick.current, 0);
    EXPECT_EQ(quick.done, "MMMM");
    for (bool loaded : quick.loaded)
        EXPECT_TRUE(loaded);
    // With everything loaded nothing waits: M acts at once.
    quick.type("MM");
    EXPECT_EQ(quick.current, 2);

    // S after M deepens the new material; O does not wait for the decode.
    MaterialCycle mixed;
    mixed.type("MSOM");
    EXPECT_EQ(mixed.done, "MO");
    mixed.frame();
    EXPECT_EQ(mixed.done, "MOSM");  // the second M starts the tiles' decode
    mixed.type("S");
    mixed.frame();
    EXPECT_EQ(mixed.done, "MOSMS");
    EXPECT_EQ(mixed.current, 2);
    EXPECT_EQ(mixed.scale[0], 0);
    EXPECT_EQ(mixed.scale[1], 1);
    EXPECT_EQ(mixed.scale[2], 1);

    // Nothing decoding and nothing kept: every command acts at once.
    MaterialCycle idle;
    idle.type("SsBbO");
    EXPECT_EQ(idle.done, "SsBbO");
    unsigned int code = 0;
    EXPECT_FALSE(idle.held.next(false, code));
}
