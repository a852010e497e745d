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

// Compiles one stage of length bytes at source (negative: up to the NUL that
// ends the file's buffer), with lines spliced in after its "#version"
// directive; lines receives where the compiled source's lines lie in the file.
GLuint compileStage(GLenum type, const std::string& file, std::size_t offset, int length, const std::string& lines,
                    StageLines& where)
{
    const char* source = file.c_str() + offset;
    const int firstLine = lineOfOffset(file.c_str(), offset);
    if (lines.empty()) {
        where = StageLines{firstLine, 0, 0};
        return compileShader(type, source, length);
    }
    const std::size_t size = length < 0 ? std::strlen(source) : std::size_t(length);
    const StageSplice splice = spliceStage(source, size, lines);
    where = stageLines(firstLine, splice);
    const std::string spliced = splicedSource(source, size, splice);
    return compileShader(type, spliced.c_str(), static_cast<int>(spliced.size()));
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
    return true;
}

ProgramBuild buildShaderProgram(const ShaderFile& file, const std::string& lines)
{
    ProgramBuild build = {0, std::string(), STAGE_NONE, StageLines{1, 0, 0}, StageLines{1, 0, 0}};
    // The start-up program's stages (no lines put in) are passed as pointers
    // into the buffer with their lengths (the string's terminating NUL ends a
    // source given a negative length); a variant's stages as one spliced
    // string each.
    const StageSpans& spans = file.spans;
    GLuint vertexShader = 0;
    GLuint fragmentShader = 0;
    try {
        build.failedStage = STAGE_VERTEX;
        if (spans.hasVertex)
            vertexShader = compileStage(GL_VERTEX_SHADER, file.text, spans.vertexOffset, spans.vertexLength, lines,
                                        build.vertexLines);
        build.failedStage = STAGE_FRAGMENT;
        if (spans.hasFragment)
            fragmentShader = compileStage(GL_FRAGMENT_SHADER, file.text, spans.fragmentOffset, spans.fragmentLength,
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
