// Program files read, their stages compiled and linked, and programs deleted.
#include "assets/shader.h"

#include "assets/content_checks.h"
#include "assets/file_bytes.h"
#include "gl/opengl.h"

#include <cstring>

namespace {
std::string baseName(const char* path)
{
    const char* slash = std::strrchr(path, '/');
    const char* backslash = std::strrchr(path, '\\');
    const char* last = slash > backslash ? slash : backslash;
    return last ? last + 1 : path;
}

// Compiles one stage of length bytes at offset in the file's text (negative:
// up to the NUL that ends the buffer), with lines spliced in after its
// "#version" directive and the shared file's part in place of its
// "#include" lines; where receives where the compiled source's lines lie.
GLuint compileStage(GLenum type, const ShaderFile& file, std::size_t offset, int length, const std::string& lines,
                    StageMap& where)
{
    const char* source = file.text.c_str() + offset;
    const int firstLine = lineOfOffset(file.text.c_str(), offset);
    if (lines.empty() && file.sharedName.empty()) {
        where = StageMap(StageLines{firstLine, 0, 0});
        return compileShader(type, source, length);
    }
    const std::size_t size = length < 0 ? std::strlen(source) : std::size_t(length);
    const SharedPart part = file.sharedName.empty() ? SharedPart{false, std::string_view(), 1}
                                                    : sharedPart(file.sharedText, file.sharedSpans, type == GL_VERTEX_SHADER);
    const std::string composed =
        composeStage(source, size, firstLine, lines, part.present ? &part : nullptr, file.sharedName, where);
    return compileShader(type, composed.c_str(), static_cast<int>(composed.size()));
}

// The folder part of path, with its separator ("" for none).
std::string folderOf(const char* path)
{
    const std::string name = baseName(path);
    return std::string(path, std::strlen(path) - name.size());
}

// Reads the shared file that file's "#include" lines name, from the folder
// of the program file at filename; problem says why it cannot serve.
bool readSharedFile(const char* filename, ShaderFile& file, std::string& problem)
{
    const std::string own = baseName(filename);
    const IncludeRequest request = findIncludeRequest(file.text, file.spans, own);
    if (!request.problem.empty()) {
        problem = own + " " + request.problem + ".";
        return false;
    }
    if (request.name.empty())
        return true;
    file.sharedName = request.name;
    const std::string path = folderOf(filename) + request.name;
    std::string why;
    file.sharedRead = readFileBytes(path.c_str(), PROGRAM_FILE_LIMIT, "a shared file", file.sharedText, why);
    const std::string where = own + " line " + std::to_string(request.line) + ": the shared file " + request.name + " ";
    if (file.sharedRead != FILE_READ_OK) {
        problem = where + why + ".";
        return false;
    }
    if (file.sharedText.empty()) {
        problem = where + "is empty.";
        return false;
    }
    file.sharedSpans = findStageSpans(file.sharedText.data(), file.sharedText.size());
    problem = sharedFileProblem(request, file.sharedText, file.sharedSpans);
    if (!problem.empty()) {
        problem = own + " " + problem + ".";
        return false;
    }
    return true;
}

std::string infoLogOf(GLuint object, bool isShader)
{
    GLint logLength = 0;
    if (isShader)
        glGetShaderiv(object, GL_INFO_LOG_LENGTH, &logLength);
    else
        glGetProgramiv(object, GL_INFO_LOG_LENGTH, &logLength);
    std::string log(logLength > 0 ? logLength : 0, '\0');
    if (logLength > 0) {
        if (isShader)
            glGetShaderInfoLog(object, logLength, nullptr, &log[0]);
        else
            glGetProgramInfoLog(object, logLength, nullptr, &log[0]);
    }
    return log;
}
} // namespace

bool readShaderFile(const char* filename, ShaderFile& file, std::string& problem)
{
    // A missing or empty file has no problem to tell: the log stays empty.
    // One held by an editor, too large or read only in part says why.
    if (readFileBytes(filename, PROGRAM_FILE_LIMIT, "a program file", file.text, problem) != FILE_READ_FAILED)
        problem.clear();
    else
        problem = baseName(filename) + " " + problem + ".";
    if (file.text.empty())
        return false;
    file.spans = findStageSpans(file.text.data(), file.text.size());
    problem = stageMarkerProblem(file.spans.hasVertex, file.spans.hasFragment);
    if (!problem.empty()) {
        problem = baseName(filename) + " " + problem + ".";
        return false;
    }
    return readSharedFile(filename, file, problem);
}

ProgramBuild buildShaderProgram(const ShaderFile& file, const std::string& lines)
{
    ProgramBuild build = {0, std::string(), STAGE_NONE, StageLines{1, 0, 0}, StageLines{1, 0, 0}};
    // The start-up program's stages (no lines put in, nothing included) are
    // passed as pointers into the buffer with their lengths (the string's
    // terminating NUL ends a source given a negative length); a variant's
    // stages, and those that include a shared file, as one string each.
    const StageSpans& spans = file.spans;
    GLuint vertexShader = 0;
    GLuint fragmentShader = 0;
    try {
        build.failedStage = STAGE_VERTEX;
        if (spans.hasVertex)
            vertexShader = compileStage(GL_VERTEX_SHADER, file, spans.vertexOffset, spans.vertexLength, lines,
                                        build.vertexLines);
        build.failedStage = STAGE_FRAGMENT;
        if (spans.hasFragment)
            fragmentShader = compileStage(GL_FRAGMENT_SHADER, file, spans.fragmentOffset, spans.fragmentLength,
                                          lines, build.fragmentLines);
        build.failedStage = STAGE_NONE;
        // From here on the shaders belong to linkProgram.
        const GLuint vertex = vertexShader;
        const GLuint fragment = fragmentShader;
        vertexShader = fragmentShader = 0;
        build.program = linkProgram(vertex, fragment);
    } catch (const std::string& log) {
        // A failed fragment compile leaves the vertex shader to delete.
        if (vertexShader)
            glDeleteShader(vertexShader);
        if (fragmentShader)
            glDeleteShader(fragmentShader);
        build.log = log;
        build.program = 0;
    }
    return build;
}

unsigned int loadShaderProgram(const char* filename, std::string& infoLog)
{
    infoLog.clear();
    ShaderFile file;
    if (!readShaderFile(filename, file, infoLog))
        return 0;
    ProgramBuild build = buildShaderProgram(file, std::string());
    infoLog = build.log;
    return build.program;
}

unsigned int compileShader(unsigned int type, const char* const* sources, const int* lengths, int count)
{
    const GLuint shader = glCreateShader(type);
    if (!shader)
        return 0;
    glShaderSource(shader, count, sources, lengths);
    glCompileShader(shader);
    GLint compiled = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
    if (compiled)
        return shader;
    std::string log = infoLogOf(shader, true);
    glDeleteShader(shader);
    throw log;
}

unsigned int compileShader(unsigned int type, const char* source, int length)
{
    return compileShader(type, &source, &length, 1);
}

unsigned int linkProgram(unsigned int vertexShader, unsigned int fragmentShader)
{
    const GLuint program = glCreateProgram();
    if (program) {
        if (vertexShader)
            glAttachShader(program, vertexShader);
        if (fragmentShader)
            glAttachShader(program, fragmentShader);
        glLinkProgram(program);
    }
    // Attached shaders live on inside the program until it is deleted.
    if (vertexShader)
        glDeleteShader(vertexShader);
    if (fragmentShader)
        glDeleteShader(fragmentShader);
    if (!program)
        return 0;
    GLint linked = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &linked);
    if (!linked) {
        std::string log = infoLogOf(program, false);
        unsigned int failed = program;
        deleteProgram(failed);
        throw log;
    }
    return program;
}

void deleteProgram(unsigned int& program)
{
    if (program) {
        glDeleteProgram(program);
        program = 0;
    }
}

void readFile(const char* filename, std::string& buffer)
{
    std::string bytes;
    std::string problem;
    if (readFileBytes(filename, PROGRAM_FILE_LIMIT, "a program file", bytes, problem) == FILE_READ_OK)
        buffer.swap(bytes);
}
