#include "scene/content_gl.h"

#include "assets/content_checks.h"
#include "assets/picture_loader.h"
#include "assets/shader_log.h"
#include "assets/texture.h"
#include "common/shared_state.h"
#include "gl/opengl.h"
#include "scene/materials_gl.h"

#include <windows.h>

#include <exception>

#include <stdexcept>
#include <string>
#include <vector>

LightingProgram lightingPrograms[CONTENT_PROGRAM_COUNT] = {};

namespace {
// How each item looked when it was last read whole (whether it then built
// or decoded or not).
FileStamp loadedStamps[CONTENT_ITEM_COUNT] = {};
bool readAgain[CONTENT_ITEM_COUNT] = {};  // the last read failed: the next look reads it whatever its stamp
bool reloadPending = false;
bool reloadEverything = false;

// Whether a reload that is not F5 leaves the item alone.
bool unchanged(int item, const FileStamp& stamp)
{
    return !readAgain[item] && sameStamp(stamp, loadedStamps[item]);
}

unsigned int* const DESIGNED_PROGRAMS[CONTENT_PROGRAM_COUNT] = {&dirLightShader, &pointLightShader,
                                                                &spotLightShader};

FileStamp stampOf(const std::string& relative)
{
    const std::string path = contentPath(relative);
    FileStamp stamp = {false, 0, 0};
    WIN32_FILE_ATTRIBUTE_DATA data;
    if (GetFileAttributesExA(path.c_str(), GetFileExInfoStandard, &data)) {
        stamp.exists = true;
        stamp.writeTime = (static_cast<unsigned long long>(data.ftLastWriteTime.dwHighDateTime) << 32) |
                          data.ftLastWriteTime.dwLowDateTime;
        stamp.size = (static_cast<unsigned long long>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
    }
    return stamp;
}

// The uniforms the frame sets for a light type that the program lacks.
std::vector<std::string> missingUniforms(int lightType, const ProgramUniforms& at)
{
    std::vector<std::string> missing;
    const struct {
        const char* name;
        int location;
        bool needed;
    } uniforms[] = {
        {"colorMap", at.colorMap, true},
        {"normalMap", at.normalMap, true},
        {"heightMap", at.heightMap, true},
        {"scale", at.scale, true},
        {"bias", at.bias, true},
        {"enableParallax", at.enableParallax, true},
        {"lightRadius", at.lightRadius, lightType != LIGHT_DIR},
        {"cosInnerCone", at.cosInnerCone, lightType == LIGHT_SPOT},
        {"cosOuterCone", at.cosOuterCone, lightType == LIGHT_SPOT},
    };
    for (const auto& uniform : uniforms)
        if (uniform.needed && uniform.location < 0)
            missing.push_back(uniform.name);
    return missing;
}

void deleteProgramName(unsigned int& program)
{
    if (program) {
        glDeleteProgram(program);
        program = 0;
    }
}

// The build's log as panel lines, its positions rewritten to the file's lines.
void appendBuildLog(std::vector<MessageLine>& lines, const ProgramBuild& build, const char* name)
{
    for (const std::string& line : rewriteBuildLog(build, name))
        lines.push_back(MessageLine{MESSAGE_ERROR, line});
}

// Builds variant of file into program; on failure adds the panel's lines.
bool buildVariant(LightingProgram& program, int variant, int file, std::vector<MessageLine>& lines)
{
    const ProgramBuild build = buildShaderProgram(program.source, variantLines(variant));
    if (!build.program) {
        appendBuildLog(lines, build, CONTENT_FILES[file].name);
        return false;
    }
    program.variants[variant] = build.program;
    program.uniforms[variant] = findUniforms(build.program);
    program.failed[variant] = false;
    return true;
}

void deleteVariants(LightingProgram& program)
{
    for (unsigned int& variant : program.variants)
        deleteProgramName(variant);
}

void installDesigned(int file)
{
    *DESIGNED_PROGRAMS[file] = lightingPrograms[file].variants[VARIANT_DESIGNED];
}

std::string failedLine(int item, const std::string& what)
{
    return contentPath(contentItemPath(item)) + " " + what;
}

// What readShaderFile says about a file, without the file's name in front
// and the full stop at the end.
std::string readProblem(int file, const std::string& problem)
{
    if (problem.empty())
        return "cannot be read or is empty";
    const std::string name = std::string(CONTENT_FILES[file].name) + " ";
    std::string what = problem.compare(0, name.size(), name) == 0 ? problem.substr(name.size()) : problem;
    if (!what.empty() && what[what.size() - 1] == '.')
        what.erase(what.size() - 1);
    return what;
}

// Reads and builds a program file again: the designed program and every
// variant built so far. All or nothing: on any failure the programs in use
// stay and the panel says why. read tells whether the file was read whole.
bool reloadProgram(int file, bool& read)
{
    std::vector<MessageLine> lines;
    LightingProgram fresh = {};
    std::string problem;
    const bool usable = readShaderFile(contentPath(CONTENT_FILES[file].path).c_str(), fresh.source, problem);
    read = !fresh.source.text.empty();
    if (!usable) {
        lines.push_back(MessageLine{MESSAGE_ERROR,
                                    failedLine(file, readProblem(file, problem) + "; the last good program stays")});
        contentMessages.setProblems(file, lines);
        return false;
    }
    LightingProgram& current = lightingPrograms[file];
    bool built = true;
    for (int variant = 0; variant < VARIANT_COUNT && built; ++variant) {
        if (variant != VARIANT_DESIGNED && !current.variants[variant])
            continue;
        std::vector<MessageLine> log;
        built = buildVariant(fresh, variant, file, log);
        if (!built) {
            lines.push_back(MessageLine{MESSAGE_ERROR,
                                        failedLine(file, variant == VARIANT_DESIGNED
                                                             ? "failed to build; the last good program stays:"
                                                             : std::string("failed to build for ") + variantName(variant) +
                                                                   "; the last good program stays:")});
            lines.insert(lines.end(), log.begin(), log.end());
        }
    }
    if (!built) {
        deleteVariants(fresh);
        contentMessages.setProblems(file, lines);
        return false;
    }
    deleteVariants(current);
    current = fresh;
    installDesigned(file);
    for (const std::string& name : missingUniforms(file, current.uniforms[VARIANT_DESIGNED]))
        lines.push_back(MessageLine{MESSAGE_WARNING, std::string(CONTENT_FILES[file].name) + ": no uniform \"" +
                                                         name + "\"; the value the frame sets for it goes unused"});
    contentMessages.setProblems(file, lines);
    return true;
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
        DibImage* image = pictures.take(paths[i].c_str(), &problem, &unread);
        noteContentRead(item, stamps[i], !unread);
        const unsigned int texture = image ? createTexture(*image, paths[i].c_str(), &problem) : 0;
        if (!texture) {
            contentMessages.setProblems(
                item, {MessageLine{MESSAGE_ERROR, failedLine(item, problem + "; the last good picture stays")}});
            continue;
        }
        const int picture = (item - CONTENT_PROGRAM_COUNT) % 3;
        setMaterialTexture((item - CONTENT_PROGRAM_COUNT) / 3, picture, texture);
        contentMessages.clearProblems(item);
        loaded.push_back(item);
    }
}

// Whether any of a material's pictures looks other than when it was last read.
bool picturesChanged(int material)
{
    for (int picture = 0; picture < 3; ++picture) {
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
        if (!everything && unchanged(file, stamp))
            continue;
        bool read = false;
        if (reloadProgram(file, read))
            loaded.push_back(file);
        noteContentRead(file, stamp, read);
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
        for (int picture = 0; picture < 3; ++picture) {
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
        contentMessages.notice(reloadNotice(loaded), contentClockSeconds());
}
} // namespace

ProgramUniforms findUniforms(unsigned int program)
{
    ProgramUniforms at;
    at.colorMap = glGetUniformLocation(program, "colorMap");
    at.normalMap = glGetUniformLocation(program, "normalMap");
    at.heightMap = glGetUniformLocation(program, "heightMap");
    at.scale = glGetUniformLocation(program, "scale");
    at.bias = glGetUniformLocation(program, "bias");
    at.enableParallax = glGetUniformLocation(program, "enableParallax");
    at.lightRadius = glGetUniformLocation(program, "lightRadius");
    at.cosInnerCone = glGetUniformLocation(program, "cosInnerCone");
    at.cosOuterCone = glGetUniformLocation(program, "cosOuterCone");
    at.faceHeight = glGetUniformLocation(program, "faceHeight");
    at.faceTangent = glGetUniformLocation(program, "faceTangent");
    at.faceCoordS = glGetUniformLocation(program, "faceCoordS");
    at.faceCoordT = glGetUniformLocation(program, "faceCoordT");
    at.colorMapByLevel = glGetUniformLocation(program, "colorMapByLevel");
    at.normalMapByLevel = glGetUniformLocation(program, "normalMapByLevel");
    return at;
}

void loadStartupProgram(int file)
{
    std::string infoLog;
    LightingProgram& program = lightingPrograms[file];
    program = LightingProgram();
    if (!readShaderFile(contentPath(CONTENT_FILES[file].path).c_str(), program.source, infoLog)) {
        // A missing file says where it was looked for.
        if (!contentStamp(file).exists)
            infoLog = missingFileText(CONTENT_FILES[file].path);
        throw std::runtime_error(std::string(CONTENT_FILES[file].startupMessage) + infoLog);
    }
    const ProgramBuild build = buildShaderProgram(program.source, std::string());
    if (!build.program)
        throw std::runtime_error(std::string(CONTENT_FILES[file].startupMessage) +
                                 joinLines(rewriteBuildLog(build, CONTENT_FILES[file].name)));
    program.variants[VARIANT_DESIGNED] = build.program;
    program.uniforms[VARIANT_DESIGNED] = findUniforms(build.program);
    installDesigned(file);
}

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

unsigned int lightingProgramFor(int lightType, int variant, const ProgramUniforms*& uniforms)
{
    LightingProgram& program = lightingPrograms[lightType];
    if (!program.variants[variant] && !program.failed[variant] && program.variants[VARIANT_DESIGNED]) {
        std::vector<MessageLine> lines;
        if (!buildVariant(program, variant, lightType, lines)) {
            program.failed[variant] = true;
            lines.insert(lines.begin(),
                         MessageLine{MESSAGE_ERROR, failedLine(lightType, std::string("failed to build for ") +
                                                                              variantName(variant) + "; drawing " +
                                                                              variantName(VARIANT_DESIGNED) + ":")});
            contentMessages.setProblems(lightType, lines);
        }
    }
    if (!program.variants[variant])
        variant = VARIANT_DESIGNED;
    uniforms = &program.uniforms[variant];
    return program.variants[variant];
}

void deleteLightingPrograms()
{
    for (int file = 0; file < CONTENT_PROGRAM_COUNT; ++file) {
        deleteVariants(lightingPrograms[file]);
        lightingPrograms[file] = LightingProgram();
        *DESIGNED_PROGRAMS[file] = 0;
    }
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
        contentMessages.notice(std::string("The reload stopped: ") + e.what(), contentClockSeconds(), MESSAGE_ERROR);
    }
}

double contentClockSeconds()
{
    LARGE_INTEGER frequency = {};
    LARGE_INTEGER counter = {};
    QueryPerformanceFrequency(&frequency);
    QueryPerformanceCounter(&counter);
    return frequency.QuadPart ? static_cast<double>(counter.QuadPart) / static_cast<double>(frequency.QuadPart) : 0.0;
}
