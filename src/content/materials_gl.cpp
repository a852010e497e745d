// The materials' textures: loaded on the picture worker when first chosen, then kept.
#include "content/materials_gl.h"

#include "assets/picture_loader.h"
#include "assets/texture.h"
#include "common/clock.h"
#include "common/shared_state.h"
#include "gl/opengl.h"
#include "content/content.h"
#include "content/messages.h"
#include "content/reload_gl.h"
#include "content/materials.h"

#include <memory>
#include <string>
#include <vector>

namespace {
unsigned int textures[MATERIAL_COUNT][PICTURE_COUNT] = {};
bool loaded[MATERIAL_COUNT] = {};
std::string brokenReason[MATERIAL_COUNT];  // empty while the material is sound
std::unique_ptr<PictureLoader> loader;
int loadingMaterial = -1;
FileStamp loadingStamps[PICTURE_COUNT] = {};  // of the pictures being decoded, taken before the read

unsigned int* const BRICK_MIRRORS[PICTURE_COUNT] = {&colorMapTexture, &normalMapTexture, &heightMapTexture};

void sayBroken(int material)
{
    contentMessages.notice(std::string(MATERIALS[material].name) + " skipped: " + brokenReason[material],
                           clockSeconds(), MESSAGE_WARNING);
}

// Makes target current, or the first sound material after it; an extra one
// not yet loaded starts decoding and becomes current when it is in.
void choose(int target)
{
    while (target != MATERIAL_BRICKS && !brokenReason[target].empty()) {
        sayBroken(target);
        target = nextMaterial(target);
    }
    if (target == MATERIAL_BRICKS || loaded[target]) {
        materialSettings.makeCurrent(target);
        return;
    }
    std::vector<std::string> paths;
    for (int picture = 0; picture < PICTURE_COUNT; ++picture) {
        const int item = pictureItem(target, picture);
        loadingStamps[picture] = contentStamp(item);
        paths.push_back(contentPath(contentItemPath(item)));
    }
    loader.reset(new PictureLoader(paths));
    loadingMaterial = target;
}
} // namespace

unsigned int materialTexture(int material, int picture)
{
    return textures[material][picture];
}

void setMaterialTexture(int material, int picture, unsigned int texture)
{
    unsigned int& name = textures[material][picture];
    if (name != texture)
        deleteTexture(name);
    name = texture;
    if (material == MATERIAL_BRICKS)
        *BRICK_MIRRORS[picture] = texture;
}

bool materialLoaded(int material)
{
    return material == MATERIAL_BRICKS ? textures[material][0] != 0 : loaded[material];
}

bool materialFailed(int material)
{
    return !brokenReason[material].empty();
}

void forgetMaterialFailure(int material)
{
    brokenReason[material].clear();
}

void requestNextMaterial()
{
    // One material at a time.
    if (loader)
        return;
    choose(nextMaterial(materialSettings.current()));
}

bool materialDecoding()
{
    return loader != nullptr;
}

void updateMaterials()
{
    if (!loader || !loader->ready())
        return;
    const int material = loadingMaterial;
    unsigned int made[PICTURE_COUNT] = {};
    for (int picture = 0; picture < PICTURE_COUNT; ++picture) {
        const int item = pictureItem(material, picture);
        const std::string path = contentPath(contentItemPath(item));
        std::string problem;
        bool unread = true;
        bool decoded = false;
        // The rest of a material whose picture failed is only noted as read.
        if (!brokenReason[material].empty()) {
            loader->take(path.c_str(), nullptr, &unread);
            noteContentRead(item, loadingStamps[picture], !unread);
            continue;
        }
        made[picture] = textureFromPicture(*loader, path, problem, unread, decoded);
        // A picture read whole is not read again until it changes.
        noteContentRead(item, loadingStamps[picture], !unread);
        if (!made[picture])
            brokenReason[material] = itemLine(item, problem);
    }
    loader.reset();
    loadingMaterial = -1;
    if (!brokenReason[material].empty()) {
        for (unsigned int& texture : made)
            deleteTexture(texture);
        choose(material);  // says why and goes on to the next
        return;
    }
    for (int picture = 0; picture < PICTURE_COUNT; ++picture)
        setMaterialTexture(material, picture, made[picture]);
    loaded[material] = true;
    materialSettings.makeCurrent(material);
}

void currentMaterialTextures(unsigned int& color, unsigned int& normal, unsigned int& height)
{
    const int material = materialSettings.current();
    color = textures[material][0];
    normal = textures[material][1];
    height = textures[material][2];
}

void deleteMaterialTextures()
{
    loader.reset();
    loadingMaterial = -1;
    for (int material = 0; material < MATERIAL_COUNT; ++material) {
        for (int picture = 2; picture >= 0; --picture)
            setMaterialTexture(material, picture, 0);
        loaded[material] = false;
        brokenReason[material].clear();
    }
    if (materialSettings.current() != MATERIAL_BRICKS)
        materialSettings.makeCurrent(MATERIAL_BRICKS);
}
