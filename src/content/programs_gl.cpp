// The lighting programs' variants, built at start-up, on first use and for a reload.
#include "content/programs_gl.h"

#include "assets/shader_log.h"
#include "common/shared_state.h"
#include "content/messages.h"
#include "content/reload_gl.h"
#include "gl/opengl.h"

#include <stdexcept>
#include <string>
#include <vector>

// Turns each light type's program file into linked programs and hands the frame the one to draw
// with. loadStartupProgram fills a slot here with the file's text and the start-up variant;
// lightingProgramFor builds further variants from that kept text, falling back to the start-up
// one; reloadProgram builds a separate set and swaps it in only when complete. The start-up
// program's name is also copied to a global per light type, so code that replaces that variant has
// to refresh the copy.
LightingProgram lightingPrograms[CONTENT_PROGRAM_COUNT] = {};

namespace {
// The start-up programs are mirrored in dirLightShader, pointLightShader and
// spotLightShader.
unsigned int* const STARTUP_PROGRAM_NAMES[CONTENT_PROGRAM_COUNT] = {&dirLightShader, &pointLightShader,
                                                                &spotLightShader};

// The uniforms the frame sets for a light type that the program lacks.
std::vector<std::string> missingUniforms(int lightType, const ProgramUniforms& uniforms)
{
    // neededBy holds one bit per light type: for type 2 the mask is 1u << 2 = 4, so a uniform
    // whose neededBy is 5 is checked for types 0 and 2 but not for type 1.
    std::vector<std::string> missing;
    for (int id = 0; id < UNIFORM_COUNT; ++id)
        if ((UNIFORMS[id].neededBy & (1u << lightType)) != 0 && uniforms.at[id] < 0)
            missing.push_back(UNIFORMS[id].name);
    return missing;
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
    // program.source must be filled before the call. A failed build changes nothing in program:
    // lightingProgramFor then marks the variant failed itself, while reloadProgram drops the whole
    // new set.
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
        deleteProgram(variant);
}

void installStartupProgram(int file)
{
    *STARTUP_PROGRAM_NAMES[file] = lightingPrograms[file].variants[STARTUP_VARIANT];
}

// What readShaderFile says about a file, without the file's name in front
// and the full stop at the end.
std::string readProblem(int file, const std::string& problem)
{
    if (problem.empty())
        return "cannot be read or is empty";
    const std::string name = std::string(CONTENT_FILES[file].name) + " ";
    // The name is cut only when the text starts with it and a space, since itemLine already puts
    // the path in front. With the name "a.frag", "a.frag is empty." becomes "is empty".
    std::string what = problem.compare(0, name.size(), name) == 0 ? problem.substr(name.size()) : problem;
    if (!what.empty() && what[what.size() - 1] == '.')
        what.erase(what.size() - 1);
    return what;
}

} // namespace

// Locations belong to one linked program, so each variant needs its own set. A uniform the linker
// dropped as unused gives -1, just like one that was never declared.
ProgramUniforms findUniforms(unsigned int program)
{
    ProgramUniforms uniforms;
    for (int id = 0; id < UNIFORM_COUNT; ++id)
        uniforms.at[id] = glGetUniformLocation(program, UNIFORMS[id].name);
    return uniforms;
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
        else if (program.source.sharedRead == FILE_READ_MISSING && !missingFileText("").empty())
            infoLog += " " + missingFileText(sharedFilePath(file, program.source.sharedName));
        throw std::runtime_error(std::string(CONTENT_FILES[file].startupMessage) + infoLog);
    }
    // Without this, sharedStampNow would have no name to look up, and an edit to the shared file
    // alone would not set off a reload of this program.
    recordSharedStamp(file, program.source.sharedName);
    const ProgramBuild build = buildShaderProgram(program.source, std::string());
    if (!build.program)
        throw std::runtime_error(std::string(CONTENT_FILES[file].startupMessage) +
                                 joinLines(rewriteBuildLog(build, CONTENT_FILES[file].name)));
    program.variants[STARTUP_VARIANT] = build.program;
    program.uniforms[STARTUP_VARIANT] = findUniforms(build.program);
    installStartupProgram(file);
}

unsigned int lightingProgramFor(int lightType, int variant, const ProgramUniforms*& uniforms)
{
    LightingProgram& program = lightingPrograms[lightType];
    // The failed flag stops a broken variant from being compiled again at each draw; it holds
    // until a successful reload replaces the slot. Without a start-up program nothing is built,
    // and the function returns 0.
    if (!program.variants[variant] && !program.failed[variant] && program.variants[STARTUP_VARIANT]) {
        std::vector<MessageLine> lines;
        if (!buildVariant(program, variant, lightType, lines)) {
            program.failed[variant] = true;
            lines.insert(lines.begin(),
                         MessageLine{MESSAGE_ERROR, itemLine(lightType, std::string("failed to build for ") +
                                                                              variantName(variant) + "; drawing " +
                                                                              variantName(STARTUP_VARIANT) + ":")});
            contentMessages.setProblems(lightType, lines);
        }
    }
    if (!program.variants[variant])
        variant = STARTUP_VARIANT;
    // variant may just have been switched to the start-up one, so the locations and the returned
    // program still match. The pointer leads into the slot, whose contents a reload overwrites.
    uniforms = &program.uniforms[variant];
    return program.variants[variant];
}

void deleteLightingPrograms()
{
    for (int file = 0; file < CONTENT_PROGRAM_COUNT; ++file) {
        deleteVariants(lightingPrograms[file]);
        lightingPrograms[file] = LightingProgram();
        *STARTUP_PROGRAM_NAMES[file] = 0;
    }
}

bool reloadProgram(int file, bool& read, std::string& sharedName)
{
    std::vector<MessageLine> lines;
    LightingProgram fresh = {};
    std::string problem;
    const bool usable = readShaderFile(contentPath(CONTENT_FILES[file].path).c_str(), fresh.source, problem);
    // Set before the build, so that a file read whole that does not compile still has its stamp
    // noted by reloadContent: it is then left alone until it or its shared file changes, or
    // everything is reloaded.
    read = !fresh.source.text.empty() && fresh.source.sharedRead == FILE_READ_OK;
    sharedName = fresh.source.sharedName;
    if (!usable) {
        lines.push_back(MessageLine{MESSAGE_ERROR,
                                    itemLine(file, readProblem(file, problem) + "; the last good program stays")});
        contentMessages.setProblems(file, lines);
        return false;
    }
    LightingProgram& current = lightingPrograms[file];
    bool built = true;
    for (int variant = 0; variant < VARIANT_COUNT && built; ++variant) {
        // Variants not built yet are left to lightingProgramFor, which builds them from the new
        // text. One that failed earlier counts as not built, and its flag is false in fresh, so it
        // gets another try.
        if (variant != STARTUP_VARIANT && !current.variants[variant])
            continue;
        std::vector<MessageLine> log;
        built = buildVariant(fresh, variant, file, log);
        if (!built) {
            lines.push_back(MessageLine{MESSAGE_ERROR,
                                        itemLine(file, variant == STARTUP_VARIANT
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
    // The copy hands the program names over to current, so deleteVariants must not be called on
    // fresh after this.
    current = fresh;
    installStartupProgram(file);
    for (const std::string& name : missingUniforms(file, current.uniforms[STARTUP_VARIANT]))
        lines.push_back(MessageLine{MESSAGE_WARNING, std::string(CONTENT_FILES[file].name) + ": no uniform \"" +
                                                         name + "\"; the value the frame sets for it goes unused"});
    contentMessages.setProblems(file, lines);
    return true;
}

int heightReadsMost(int lightType)
{
    // The constant may stand in the program file or in the shared file it includes.
    const ShaderFile& source = lightingPrograms[lightType].source;
    const float most = programConstant(source.text, "MAX_HEIGHT_READS",
                                       programConstant(source.sharedText, "MAX_HEIGHT_READS", 64.0f));
    // The cast drops the fraction, so adding a half first rounds to the nearest whole number: 63.6
    // becomes 64.1, then 64.
    return static_cast<int>(most + 0.5f);
}
