/*
 * Gives the extra materials their three textures on demand, while the bricks use the shared scene
 * textures. A request picks the next material not known to be broken; if its textures are not
 * there yet, a loader decodes the pictures, and the per-frame update turns them into textures and
 * switches over. A non-null loader marks the one decode in progress, and loadingMaterial says for
 * which material. Failures are remembered until all the textures are deleted.
 */
#include "scene/materials_gl.h"

#include "assets/picture_loader.h"
#include "assets/texture.h"
#include "common/shared_state.h"
#include "gl/opengl.h"
#include "scene/content.h"
#include "scene/content_gl.h"
#include "scene/materials.h"

#include <memory>
#include <string>
#include <vector>

namespace {
unsigned int textures[MATERIAL_COUNT][3] = {};  // the bricks' row stays empty
bool loaded[MATERIAL_COUNT] = {};
std::string brokenReason[MATERIAL_COUNT];  // empty while the material is sound
std::unique_ptr<PictureLoader> loader;
int loadingMaterial = -1;

// Skips names that are 0 and zeroes those it deletes, so a half-filled row or a second call does
// no harm.
void deleteTextures(unsigned int names[3])
{
    for (int picture = 0; picture < 3; ++picture) {
        if (names[picture]) {
            GLuint name = names[picture];
            glDeleteTextures(1, &name);
            names[picture] = 0;
        }
    }
}

void sayBroken(int material)
{
    contentMessages.notice(std::string(MATERIALS[material].name) + " skipped: " + brokenReason[material],
                           contentClockSeconds(), MESSAGE_WARNING);
}

// Makes target current, or the first sound material after it; an extra one
// not yet loaded starts decoding and becomes current when it is in.
void choose(int target)
{
    // Ends at a sound material or at the bricks, which need no loading; each broken one passed
    // over is reported again.
    while (target != MATERIAL_BRICKS && !brokenReason[target].empty()) {
        sayBroken(target);
        target = nextMaterial(target);
    }
    if (target == MATERIAL_BRICKS || loaded[target]) {
        materialSettings.makeCurrent(target);
        return;
    }
    std::vector<std::string> paths;
    for (int picture = 0; picture < 3; ++picture)
        paths.push_back(materialPicturePath(target, picture));
    loader.reset(new PictureLoader(paths));
    loadingMaterial = target;
}
} // namespace

void requestNextMaterial()
{
    // One material at a time: a press while one decodes waits for it.
    if (loader)
        return;
    choose(nextMaterial(materialSettings.current()));
}

void updateMaterials()
{
    if (!loader || !loader->ready())
        return;
    // Kept in a local because loadingMaterial is cleared before the last uses below.
    const int material = loadingMaterial;
    // Stops at the first picture that fails, so the stored reason names that one.
    for (int picture = 0; picture < 3 && brokenReason[material].empty(); ++picture) {
        const std::string path = materialPicturePath(material, picture);
        std::string problem;
        DibImage* image = loader->take(path.c_str(), &problem);
        textures[material][picture] = image ? createTexture(*image, path.c_str(), &problem) : 0;
        if (!textures[material][picture])
            brokenReason[material] = path + " " + problem;
    }
    // The loader goes before choose runs: choose may start a new one, which a later reset would
    // throw away.
    loader.reset();
    loadingMaterial = -1;
    if (!brokenReason[material].empty()) {
        deleteTextures(textures[material]);
        choose(material);  // says why and goes on to the next
        return;
    }
    loaded[material] = true;
    materialSettings.makeCurrent(material);
}

void currentMaterialTextures(unsigned int& color, unsigned int& normal, unsigned int& height)
{
    const int material = materialSettings.current();
    if (material == MATERIAL_BRICKS) {
        color = colorMapTexture;
        normal = normalMapTexture;
        height = heightMapTexture;
        return;
    }
    color = textures[material][0];
    normal = textures[material][1];
    height = textures[material][2];
}

void deleteMaterialTextures()
{
    loader.reset();
    loadingMaterial = -1;
    for (int material = 0; material < MATERIAL_COUNT; ++material) {
        deleteTextures(textures[material]);
        loaded[material] = false;
        brokenReason[material].clear();
    }
    // The extra textures' names are now 0, so drawing falls back to the bricks.
    if (materialSettings.current() != MATERIAL_BRICKS)
        materialSettings.makeCurrent(MATERIAL_BRICKS);
}
