/*
 * Loads the lighting programs, builds their variants when first asked for, and reloads changed
 * programs and pictures while the scene runs. Start-up calls load the designed variant of each
 * program and record file stamps; lightingProgramFor() then hands out a program with its uniform
 * locations. A reload takes two steps: requestContentReload() merely sets flags, and
 * reloadRequestedContent() does the work, so the latter needs the current rendering context. New
 * objects are built before old ones are deleted, so a failed reload leaves the scene drawing, and
 * the reason goes to contentMessages.
 */
#include "scene/content_gl.h"

#include "assets/content_checks.h"
#include "assets/picture_loader.h"
#include "assets/shader_log.h"
#include "assets/texture.h"
#include "common/shared_state.h"
#include "gl/opengl.h"

#include <windows.h>

#include <stdexcept>
#include <string>
#include <vector>

// Indexed by file number and by light type alike, so both must keep the same order. These entries
// own the program names; the shared shader variables are copies.
LightingProgram lightingPrograms[CONTENT_PROGRAM_COUNT] = {};

namespace {
// How each file looked when it was last read (successfully or not).
FileStamp loadedStamps[CONTENT_FILE_COUNT] = {};
// Both flags are set by requestContentReload() and consumed by reloadRequestedContent().
bool reloadPending = false;
bool reloadEverything = false;

unsigned int* const DESIGNED_PROGRAMS[CONTENT_PROGRAM_COUNT] = {&dirLightShader, &pointLightShader,
                                                                &spotLightShader};
// The null entries belong to the program files; just the picture files may be looked up here.
unsigned int* const TEXTURES[CONTENT_FILE_COUNT] = {nullptr, nullptr, nullptr,
                                                    &colorMapTexture, &normalMapTexture, &heightMapTexture};

FileStamp stampOf(const char* path)
{
    // A file whose attributes cannot be read keeps this stamp and so counts as missing.
    FileStamp stamp = {false, 0, 0};
    WIN32_FILE_ATTRIBUTE_DATA data;
    if (GetFileAttributesExA(path, GetFileExInfoStandard, &data)) {
        stamp.exists = true;
        // Windows splits the 64-bit time and size into 32-bit halves. The cast comes before the
        // shift, which would otherwise push the high half out of a 32-bit value: high 1 and low 5
        // give 4294967301.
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
        // Whether this light type uses the uniform: a directional light has no radius, and just
        // the spot light has cones.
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
    // OpenGL reports an absent uniform as location -1. The compiler may also drop a declared
    // uniform that does not affect the result, so a name listed here can still stand in the
    // source.
    for (const auto& uniform : uniforms)
        if (uniform.needed && uniform.location < 0)
            missing.push_back(uniform.name);
    return missing;
}

void deleteProgramName(unsigned int& program)
{
    if (program) {
        glDeleteProgram(program);
        // Zeroing the name makes a second call harmless and marks the slot as not built.
        program = 0;
    }
}

// The build's log as panel lines, its positions rewritten to the file's lines.
void appendBuildLog(std::vector<MessageLine>& lines, const ShaderFile& file, const ProgramBuild& build,
                    const char* name)
{
    int firstLine = 1;
    if (build.failedStage == STAGE_VERTEX)
        firstLine = lineOfOffset(file.text.c_str(), file.spans.vertexOffset);
    else if (build.failedStage == STAGE_FRAGMENT)
        firstLine = lineOfOffset(file.text.c_str(), file.spans.fragmentOffset);
    const std::vector<std::string> log = build.failedStage == STAGE_NONE
                                             ? rewriteCompileLog(build.log, name, 1)
                                             : rewriteCompileLog(build.log, name, firstLine);
    for (const std::string& line : log)
        lines.push_back(MessageLine{MESSAGE_ERROR, line});
}

// Builds variant of file into program; on failure adds the panel's lines.
bool buildVariant(LightingProgram& program, int variant, int file, std::vector<MessageLine>& lines)
{
    // The program is touched only after a successful build, so on failure its slot keeps what it
    // had. The caller decides whether to set the failed flag.
    const ProgramBuild build = buildShaderProgram(program.source, variantLines(variant));
    if (!build.program) {
        appendBuildLog(lines, program.source, build, CONTENT_FILES[file].name);
        return false;
    }
    program.variants[variant] = build.program;
    program.uniforms[variant] = findUniforms(build.program);
    program.failed[variant] = false;
    return true;
}

// Frees the names but leaves the uniform locations and failed flags, so callers overwrite or
// discard the whole entry afterwards.
void deleteVariants(LightingProgram& program)
{
    for (unsigned int& variant : program.variants)
        deleteProgramName(variant);
}

// Must follow each change of the designed variant, or the shared variable would go on naming a
// deleted program.
void installDesigned(int file)
{
    *DESIGNED_PROGRAMS[file] = lightingPrograms[file].variants[VARIANT_DESIGNED];
}

std::string failedLine(int file, const std::string& what)
{
    return std::string(CONTENT_FILES[file].path) + " " + what;
}

// Reads and builds a program file again: the designed program and every
// variant built so far. All or nothing: on any failure the programs in use
// stay and the panel says why.
bool reloadProgram(int file)
{
    std::vector<MessageLine> lines;
    // Everything is built into this separate entry; the one in use is not touched until all builds
    // have succeeded.
    LightingProgram fresh = {};
    std::string problem;
    if (!readShaderFile(CONTENT_FILES[file].path, fresh.source, problem)) {
        const std::string what = problem.empty() ? std::string("cannot be read or is empty")
                                                 : stageMarkerProblem(false, false);
        lines.push_back(MessageLine{MESSAGE_ERROR, failedLine(file, what + "; the last good program stays")});
        contentMessages.setProblems(file, lines);
        return false;
    }
    LightingProgram& current = lightingPrograms[file];
    bool built = true;
    for (int variant = 0; variant < VARIANT_COUNT && built; ++variant) {
        // Variants not in use are left out; lightingProgramFor() builds them from the new source
        // when they are asked for.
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
        // The variants built before the failing one would otherwise leak, as nothing else holds
        // their names.
        deleteVariants(fresh);
        contentMessages.setProblems(file, lines);
        return false;
    }
    // The old names must be freed before the assignment overwrites them. The assignment then hands
    // the new names over, so fresh must not be deleted after it. It also replaces the failed
    // flags, which gives a variant that failed earlier another try with the new source.
    deleteVariants(current);
    current = fresh;
    installDesigned(file);
    // A missing uniform is a warning and does not undo the reload.
    for (const std::string& name : missingUniforms(file, current.uniforms[VARIANT_DESIGNED]))
        lines.push_back(MessageLine{MESSAGE_WARNING, std::string(CONTENT_FILES[file].name) + ": no uniform \"" +
                                                         name + "\"; the value the frame sets for it goes unused"});
    // With no warnings this stores an empty list and so removes the file's earlier errors.
    contentMessages.setProblems(file, lines);
    return true;
}

// Decodes the pictures again (on the picture worker) and uploads those that
// decode; a picture that fails keeps the texture in use.
void reloadPictures(const std::vector<int>& files, std::vector<int>& loaded)
{
    std::vector<std::string> paths;
    for (int file : files)
        paths.push_back(CONTENT_FILES[file].path);
    // The loader gets all paths at once, before the first picture is taken.
    PictureLoader pictures(paths);
    for (int file : files) {
        std::string problem;
        DibImage* image = pictures.take(CONTENT_FILES[file].path, &problem);
        // The new texture is created while the old one still exists. A failed decode or upload
        // gives 0, and the loop goes on to the next picture with the old texture kept.
        const unsigned int texture = image ? createTexture(*image, CONTENT_FILES[file].path, &problem) : 0;
        if (!texture) {
            contentMessages.setProblems(
                file, {MessageLine{MESSAGE_ERROR, failedLine(file, problem + "; the last good picture stays")}});
            continue;
        }
        // A reference to the shared texture variable, so the assignment below is what switches the
        // scene to the new picture.
        unsigned int& name = *TEXTURES[file];
        if (name) {
            GLuint old = name;
            glDeleteTextures(1, &old);
        }
        name = texture;
        contentMessages.clearProblems(file);
        loaded.push_back(file);
    }
}

// Expects at least one file. Up to two are named, as in "Reloaded color_map.jpg and
// normal_map.jpg"; four give "Reloaded 4 of the 6 content files".
std::string reloadedNotice(const std::vector<int>& loaded)
{
    if (loaded.size() == CONTENT_FILE_COUNT)
        return "Reloaded the three programs and the three pictures";
    if (loaded.size() > 2)
        return "Reloaded " + std::to_string(loaded.size()) + " of the " + std::to_string(CONTENT_FILE_COUNT) +
               " content files";
    std::string text = "Reloaded ";
    for (std::size_t i = 0; i < loaded.size(); ++i)
        text += (i > 0 ? " and " : "") + std::string(CONTENT_FILES[loaded[i]].name);
    return text;
}
} // namespace

// Locations hold for one linked program, so each variant needs its own set. A name the program
// lacks gives -1, which OpenGL's uniform calls silently ignore.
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

// Unlike a reload, a failure here throws, with the file's start-up message followed by the reason.
// The entry is emptied first without deleting its programs, so call this before anything is built
// or after deleteLightingPrograms().
void loadStartupProgram(int file)
{
    std::string infoLog;
    LightingProgram& program = lightingPrograms[file];
    program = LightingProgram();
    if (!readShaderFile(CONTENT_FILES[file].path, program.source, infoLog))
        throw std::runtime_error(std::string(CONTENT_FILES[file].startupMessage) + infoLog);
    const ProgramBuild build = buildShaderProgram(program.source, std::string());
    if (!build.program)
        throw std::runtime_error(std::string(CONTENT_FILES[file].startupMessage) + build.log);
    program.variants[VARIANT_DESIGNED] = build.program;
    program.uniforms[VARIANT_DESIGNED] = findUniforms(build.program);
    installDesigned(file);
}

void recordContentStamp(int file)
{
    // Without this after start-up loading, the first reload of changed files would take an
    // existing file as changed, since its stamp still says missing.
    loadedStamps[file] = stampOf(CONTENT_FILES[file].path);
}

// The returned program and the locations behind uniforms belong together. uniforms points into
// lightingPrograms, so fetch it again rather than keeping it over a reload or deletion.
unsigned int lightingProgramFor(int lightType, int variant, const ProgramUniforms*& uniforms)
{
    LightingProgram& program = lightingPrograms[lightType];
    // A variant is built at its first use. The failed flag stops a broken one from being compiled
    // again on each call; without a designed program nothing is tried.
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
    // The fallback changes variant itself, so that the locations returned match the designed
    // program.
    if (!program.variants[variant])
        variant = VARIANT_DESIGNED;
    uniforms = &program.uniforms[variant];
    return program.variants[variant];
}

void deleteLightingPrograms()
{
    for (int file = 0; file < CONTENT_PROGRAM_COUNT; ++file) {
        deleteVariants(lightingPrograms[file]);
        // The shared variables are zeroed too, which makes reloadRequestedContent() do nothing
        // afterwards.
        lightingPrograms[file] = LightingProgram();
        *DESIGNED_PROGRAMS[file] = 0;
    }
}

void requestContentReload(bool everything)
{
    reloadPending = true;
    // Requests add up: a full reload followed by one for changed files stays a full reload.
    reloadEverything = reloadEverything || everything;
}

void reloadRequestedContent()
{
    if (!reloadPending)
        return;
    // The flags are copied and cleared first, so the request is used up even when the function
    // returns early.
    const bool everything = reloadEverything;
    reloadPending = reloadEverything = false;
    // Nothing was loaded (a window without the scene): nothing to reload.
    if (!dirLightShader)
        return;
    if (everything)
        contentMessages.dismiss();

    std::vector<int> loaded;
    std::vector<int> pictures;
    bool any = false;
    for (int file = 0; file < CONTENT_FILE_COUNT; ++file) {
        const FileStamp stamp = stampOf(CONTENT_FILES[file].path);
        if (!everything && sameStamp(stamp, loadedStamps[file]))
            continue;
        // Stored before loading and whether or not it succeeds, so a broken file is not retried
        // until it changes or a full reload is asked for. A write during loading also shows up as
        // a change next time.
        loadedStamps[file] = stamp;
        any = true;
        if (file < CONTENT_PROGRAM_COUNT) {
            if (reloadProgram(file))
                loaded.push_back(file);
        } else {
            // Pictures are collected so that a single loader handles them together after the
            // programs.
            pictures.push_back(file);
        }
    }
    if (!pictures.empty())
        reloadPictures(pictures, loaded);
    // With nothing loaded there is no notice; the problem lines speak for themselves.
    if (any && !loaded.empty())
        contentMessages.notice(reloadedNotice(loaded), contentClockSeconds());
}

double contentClockSeconds()
{
    LARGE_INTEGER frequency = {};
    LARGE_INTEGER counter = {};
    QueryPerformanceFrequency(&frequency);
    QueryPerformanceCounter(&counter);
    // Ticks divided by ticks per second: 25,000,000 at 10,000,000 per second gives 2.5. The
    // starting point is arbitrary, so just differences between two readings mean anything.
    return frequency.QuadPart ? static_cast<double>(counter.QuadPart) / static_cast<double>(frequency.QuadPart) : 0.0;
}
