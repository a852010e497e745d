// The content's reload: the files' stamps, and the programs and pictures read again.
#include "content/reload_gl.h"

#include "assets/picture_loader.h"
#include "assets/texture.h"
#include "common/clock.h"
#include "common/paths_win32.h"
#include "common/shared_state.h"
#include "content/materials_gl.h"
#include "content/messages.h"
#include "content/programs_gl.h"

#include <windows.h>

#include <exception>
#include <string>
#include <vector>

namespace {
// How each item looked when it was last read whole (whether it then built
// or decoded or not).
FileStamp loadedStamps[CONTENT_ITEM_COUNT] = {};
bool readAgain[CONTENT_ITEM_COUNT] = {};  // the last read failed: the next look reads it whatever its stamp
// The shared file each program file named when last read, and how it looked then.
std::string sharedNames[CONTENT_PROGRAM_COUNT];
FileStamp sharedStamps[CONTENT_PROGRAM_COUNT] = {};
bool reloadPending = false;
bool reloadEverything = false;

// Whether a reload that is not F5 leaves the item alone.
bool unchanged(int item, const FileStamp& stamp)
{
    return !readAgain[item] && sameStamp(stamp, loadedStamps[item]);
}

FileStamp stampOf(const std::string& relative)
{
    const std::string path = contentPath(relative);
    FileStamp stamp = {false, 0, 0};
    WIN32_FILE_ATTRIBUTE_DATA data;
    if (GetFileAttributesExW(win32Path(path).c_str(), GetFileExInfoStandard, &data)) {
        stamp.exists = true;
        stamp.writeTime = (static_cast<unsigned long long>(data.ftLastWriteTime.dwHighDateTime) << 32) |
                          data.ftLastWriteTime.dwLowDateTime;
        stamp.size = (static_cast<unsigned long long>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
    }
    return stamp;
}

// How the shared file a program file named when last read looks now; a
// stamp of no file when it names none.
FileStamp sharedStampNow(int file)
{
    const FileStamp none = {false, 0, 0};
    return sharedNames[file].empty() ? none : stampOf(sharedFilePath(file, sharedNames[file]));
}

// Decodes the pictures again (on the picture worker) and uploads those that
// decode; a picture that fails keeps the texture in use.
void reloadPictures(const std::vector<int>& items, const std::vector<FileStamp>& stamps, std::vector<int>& loaded)
{
    std::vector<std::string> paths;
    for (int item : items)
        paths.push_back(contentPath(contentItemPath(item)));
    PictureLoader pictures(paths);
    for (std::size_t i = 0; i < items.size(); ++i) {
        const int item = items[i];
        std::string problem;
        bool unread = true;
        bool decoded = false;
        const unsigned int texture = textureFromPicture(pictures, paths[i], problem, unread, decoded);
        noteContentRead(item, stamps[i], !unread);
        if (!texture) {
            contentMessages.setProblems(
                item, {MessageLine{MESSAGE_ERROR, itemLine(item, problem + "; the last good picture stays")}});
            continue;
        }
        const int picture = (item - CONTENT_PROGRAM_COUNT) % PICTURE_COUNT;
        setMaterialTexture((item - CONTENT_PROGRAM_COUNT) / PICTURE_COUNT, picture, texture);
        contentMessages.clearProblems(item);
        loaded.push_back(item);
    }
}

// Whether any of a material's pictures looks other than when it was last read.
bool picturesChanged(int material)
{
    for (int picture = 0; picture < PICTURE_COUNT; ++picture) {
        const int item = pictureItem(material, picture);
        if (!unchanged(item, contentStamp(item)))
            return true;
    }
    return false;
}

void reloadContent(bool everything)
{
    if (everything)
        contentMessages.dismiss();
    std::vector<int> loaded;
    for (int file = 0; file < CONTENT_PROGRAM_COUNT; ++file) {
        const FileStamp stamp = contentStamp(file);
        const FileStamp shared = sharedStampNow(file);
        if (!everything && unchanged(file, stamp) && sameStamp(shared, sharedStamps[file]))
            continue;
        bool read = false;
        std::string sharedName;
        if (reloadProgram(file, read, sharedName))
            loaded.push_back(file);
        noteContentRead(file, stamp, read);
        noteSharedFile(file, sharedName, shared);
    }
    std::vector<int> pictures;
    std::vector<FileStamp> stamps;
    for (int material = 0; material < MATERIAL_COUNT; ++material) {
        // A material that failed is tried again on its next M once it changed.
        if (materialFailed(material)) {
            if (everything || picturesChanged(material))
                forgetMaterialFailure(material);
            continue;
        }
        if (!materialLoaded(material))
            continue;
        for (int picture = 0; picture < PICTURE_COUNT; ++picture) {
            const int item = pictureItem(material, picture);
            const FileStamp stamp = contentStamp(item);
            if (!everything && unchanged(item, stamp))
                continue;
            pictures.push_back(item);
            stamps.push_back(stamp);
        }
    }
    if (!pictures.empty())
        reloadPictures(pictures, stamps, loaded);
    if (!loaded.empty())
        contentMessages.notice(reloadNotice(loaded), clockSeconds());
}
} // namespace

void recordContentStamp(int item)
{
    loadedStamps[item] = contentStamp(item);
    readAgain[item] = false;
}

FileStamp contentStamp(int item)
{
    return stampOf(contentItemPath(item));
}

void noteContentRead(int item, const FileStamp& stamp, bool whole)
{
    readAgain[item] = !whole;
    if (whole)
        loadedStamps[item] = stamp;
}

void noteSharedFile(int file, const std::string& name, const FileStamp& stamp)
{
    const bool same = name == sharedNames[file];
    sharedNames[file] = name;
    sharedStamps[file] = same ? stamp : sharedStampNow(file);
}

void recordSharedStamp(int file, const std::string& name)
{
    sharedNames[file] = name;
    sharedStamps[file] = sharedStampNow(file);
}

void requestContentReload(bool everything)
{
    reloadPending = true;
    reloadEverything = reloadEverything || everything;
}

void reloadRequestedContent()
{
    if (!reloadPending)
        return;
    const bool everything = reloadEverything;
    reloadPending = reloadEverything = false;
    // Nothing was loaded (a window without the scene): nothing to reload.
    if (!dirLightShader)
        return;
    // No file, however broken, may end the demo: what escapes is told.
    try {
        reloadContent(everything);
    } catch (const std::exception& e) {
        contentMessages.notice(std::string("The reload stopped: ") + e.what(), clockSeconds(), MESSAGE_ERROR);
    }
}
