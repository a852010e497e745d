// The material table's names and folders, and each material's scale and bias.
#include "content/materials.h"

#include "common/shared_state.h"

// Holds the material table and keeps each material's parallax scale and bias while another is
// current. The live pair is in parallaxScale and parallaxBias, which makeCurrent exchanges with
// the stored values.
const Material MATERIALS[MATERIAL_COUNT] = {
    {"Bricks", "Content/Textures/", 0.04f, -0.03f},
    {"Cobblestones", "Content/Textures/cobblestones/", 0.05f, -0.035f},
    {"Ceramic tiles", "Content/Textures/tiles/", 0.02f, -0.017f},
    {"Deep relief", "Content/Textures/deep_relief/", 0.11f, -0.08f},
};

MaterialSettings materialSettings;

const char* const PICTURE_NAMES[PICTURE_COUNT] = {"color_map.jpg", "normal_map.jpg", "height_map.jpg"};

std::string materialPicturePath(int material, int picture)
{
    return std::string(MATERIALS[material].folder) + PICTURE_NAMES[picture];
}

int nextMaterial(int current)
{
    return current + 1 >= MATERIAL_COUNT ? MATERIAL_BRICKS : current + 1;
}

MaterialSettings::MaterialSettings() : currentMaterial(MATERIAL_BRICKS)
{
    for (int m = 0; m < MATERIAL_COUNT; ++m) {
        scale[m] = MATERIALS[m].startScale;
        bias[m] = MATERIALS[m].startBias;
    }
}

void MaterialSettings::makeCurrent(int material)
{
    // Saved before currentMaterial changes, or the old material's values would land in the new
    // one's slot. Choosing the current material again changes neither live value.
    scale[currentMaterial] = parallaxScale;
    bias[currentMaterial] = parallaxBias;
    currentMaterial = material;
    parallaxScale = scale[material];
    parallaxBias = bias[material];
}

float MaterialSettings::scaleOf(int material) const
{
    // The current material's slot is out of date once the live scale has been changed.
    return material == currentMaterial ? parallaxScale : scale[material];
}
