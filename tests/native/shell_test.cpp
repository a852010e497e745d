#include "shell/commands.h"
#include "shell/shared_state.h"
#include "shell/window_geometry.h"

#include <gtest/gtest.h>

TEST(WindowGeometry, HalfScreenCentred)
{
    const ClientRect rect = centredClientRect(1366, 768);
    EXPECT_EQ(rect.left, 341);
    EXPECT_EQ(rect.top, 192);
    EXPECT_EQ(rect.width, 683);
    EXPECT_EQ(rect.height, 384);

    const ClientRect odd = centredClientRect(1921, 1081); // truncating divisions
    EXPECT_EQ(odd.width, 960);
    EXPECT_EQ(odd.left, 480);
    EXPECT_EQ(odd.height, 540);
    EXPECT_EQ(odd.top, 270);
}

class CharacterCommands : public ::testing::Test {
protected:
    void SetUp() override
    {
        lightType = LIGHT_DIR;
        parallaxScale = 0.04f;
        parallaxBias = -0.03f;
        displayHelp = disableParallax = disableColorMapTexture = false;
    }
};

TEST_F(CharacterCommands, LightTypesWrapAroundBothWays)
{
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
    EXPECT_EQ(parallaxBias, (-0.03f + 0.001f) - 0.001f - 0.001f);
    applyCharacterCommand('S');
    EXPECT_EQ(parallaxScale, 0.04f + 0.01f);
}

TEST_F(CharacterCommands, ParallaxScalePassesThroughZeroUnclamped)
{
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
                   {'p', &disableParallax}, {'T', &disableColorMapTexture}, {'t', &disableColorMapTexture}};
    for (const Case& c : toggles) {
        const bool before = *c.flag;
        EXPECT_EQ(applyCharacterCommand(c.code), CommandEffect::None);
        EXPECT_NE(*c.flag, before) << static_cast<char>(c.code);
    }
    EXPECT_EQ(applyCharacterCommand('V'), CommandEffect::ToggleVerticalSync);
    EXPECT_EQ(applyCharacterCommand('v'), CommandEffect::ToggleVerticalSync);
    EXPECT_EQ(applyCharacterCommand(27), CommandEffect::Close);

    for (unsigned int code : {unsigned('x'), unsigned('Q'), unsigned('\r'), unsigned('0'), 200u}) {
        EXPECT_EQ(applyCharacterCommand(code), CommandEffect::None);
    }
    EXPECT_EQ(lightType, LIGHT_DIR);
    EXPECT_EQ(parallaxScale, 0.04f);
    EXPECT_EQ(parallaxBias, -0.03f);
}
