// The surfaces the cube can wear: the brick wall of start-up and the extra
// materials beside it, each with its own parallax height scale and bias.
// Platform-free: materials_gl.cpp loads their pictures.
#pragma once

#include <string>

enum MaterialId { MATERIAL_BRICKS, MATERIAL_COBBLESTONES, MATERIAL_TILES, MATERIAL_DEEP_RELIEF, MATERIAL_COUNT };

struct Material {
    const char* name;    // for the display
    const char* folder;  // of its three pictures, with a final slash
    float startScale;    // chosen for its relief
    float startBias;
};

extern const Material MATERIALS[MATERIAL_COUNT];

// Each material's pictures, in this order: the colour, normal and height map.
const int PICTURE_COUNT = 3;
extern const char* const PICTURE_NAMES[PICTURE_COUNT];  // "color_map.jpg", "normal_map.jpg", "height_map.jpg"

// A picture of a material, relative to the content's folder.
std::string materialPicturePath(int material, int picture);

// The material after current in the cycle (bricks, cobblestones, tiles, deep
// relief, bricks).
int nextMaterial(int current);

// Each material's scale and bias while another is drawn. The current
// material's live in parallaxScale and parallaxBias, where S, s, B and b
// change them; makeCurrent keeps them for the old material and brings the
// new one's.
class MaterialSettings {
public:
    MaterialSettings();
    void makeCurrent(int material);
    int current() const { return currentMaterial; }
    float scaleOf(int material) const;

private:
    int currentMaterial;
    float scale[MATERIAL_COUNT];
    float bias[MATERIAL_COUNT];
};

extern MaterialSettings materialSettings;
