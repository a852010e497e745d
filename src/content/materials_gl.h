// The material table: every material's three textures (colour, normal and
// height map), the bricks' from start-up, an extra material's decoded on the
// picture worker the first time it is chosen, while the current one keeps
// drawing. The bricks' names are mirrored in colorMapTexture,
// normalMapTexture and heightMapTexture. Needs a current rendering context.
#pragma once

// M: makes the next material current, or starts decoding its pictures (it
// becomes current once they are in). A material whose pictures fail is
// skipped, and the display says why for a few seconds. Does nothing while a
// material decodes: the caller keeps the press until materialDecoding ends.
void requestNextMaterial();
// Whether a material's pictures are decoding (until updateMaterials takes them over).
bool materialDecoding();
// Once a frame: takes over a material whose pictures are decoded.
void updateMaterials();
// The textures of the current material.
void currentMaterialTextures(unsigned int& color, unsigned int& normal, unsigned int& height);

// A texture of the table (0 when it has none).
unsigned int materialTexture(int material, int picture);
// Puts texture in the table, deleting the one it replaces.
void setMaterialTexture(int material, int picture, unsigned int texture);
// Whether the material's textures are in the table (the bricks' after start-up).
bool materialLoaded(int material);
// Whether the material's pictures failed the last time it was chosen; it is
// skipped until forgetMaterialFailure, after which M tries it again.
bool materialFailed(int material);
void forgetMaterialFailure(int material);

// Waits for a decode in progress and deletes every material's textures.
void deleteMaterialTextures();
