// The extra materials' textures: decoded on the picture worker the first time
// a material is chosen, while the current one keeps drawing. Needs a current
// rendering context.
#pragma once

// M: makes the next material current, or starts decoding its pictures (it
// becomes current once they are in). A material whose pictures fail is
// skipped, and the display says why for a few seconds.
void requestNextMaterial();
// Once a frame: takes over a material whose pictures are decoded.
void updateMaterials();
// The textures of the current material (the bricks' are the designed three).
void currentMaterialTextures(unsigned int& color, unsigned int& normal, unsigned int& height);
// Waits for a decode in progress and deletes the extra materials' textures.
void deleteMaterialTextures();
