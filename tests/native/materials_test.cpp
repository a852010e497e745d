/*
 * Checks the order and picture paths of the materials, and that switching stores the shared scale
 * and bias for the material being left and loads those of the one being entered.
 */
#include "common/shared_state.h"
#include "content/materials.h"

#include <gtest/gtest.h>

TEST(Materials, EachKeepsItsOwnScaleAndBias)
{
    EXPECT_EQ(nextMaterial(MATERIAL_BRICKS), MATERIAL_COBBLESTONES);
    EXPECT_EQ(nextMaterial(MATERIAL_DEEP_RELIEF), MATERIAL_BRICKS);
    EXPECT_EQ(materialPicturePath(MATERIAL_TILES, 2), "Content/Textures/tiles/height_map.jpg");
    EXPECT_EQ(materialPicturePath(MATERIAL_BRICKS, 0), "Content/Textures/color_map.jpg");

    MaterialSettings settings;
    parallaxScale = MATERIALS[MATERIAL_BRICKS].startScale;
    parallaxBias = MATERIALS[MATERIAL_BRICKS].startBias;
    EXPECT_FLOAT_EQ(parallaxScale, 0.04f);
    EXPECT_FLOAT_EQ(parallaxBias, -0.03f);
    // The change is made to the shared variable only; makeCurrent has to save it when it leaves
    // the bricks, so scaleOf then gives 0.04 + 0.01 = 0.05.
    parallaxScale += 0.01f; // S on the bricks
    settings.makeCurrent(MATERIAL_DEEP_RELIEF);
    EXPECT_FLOAT_EQ(parallaxScale, MATERIALS[MATERIAL_DEEP_RELIEF].startScale);
    EXPECT_FLOAT_EQ(parallaxBias, MATERIALS[MATERIAL_DEEP_RELIEF].startBias);
    EXPECT_FLOAT_EQ(settings.scaleOf(MATERIAL_BRICKS), 0.05f);
    parallaxBias -= 0.001f; // b on the deep relief
    settings.makeCurrent(MATERIAL_BRICKS);
    EXPECT_FLOAT_EQ(parallaxScale, 0.05f);
    EXPECT_FLOAT_EQ(parallaxBias, -0.03f);
    settings.makeCurrent(MATERIAL_DEEP_RELIEF);
    EXPECT_FLOAT_EQ(parallaxBias, MATERIALS[MATERIAL_DEEP_RELIEF].startBias - 0.001f);
    settings.makeCurrent(MATERIAL_BRICKS);
}
