#include "assets/shader.h"

#include "assets/shader_source.h"
#include "gl/opengl.h"

#include <fstream>

unsigned int loadShaderProgram(const char* filename, std::string& infoLog)
{
    infoLog.clear();
    std::string buffer;
    readFile(filename, buffer);
    if (buffer.empty())
        return 0;
    // The stages are passed as pointers into the buffer with their lengths;
    // the string's terminating NUL ends a source given a negative length.
    const StageSpans spans = findStageSpans(buffer.data(), buffer.size());
    try {
        GLuint vertexShader = 0;
        GLuint fragmentShader = 0;
        if (spans.hasVertex)
            vertexShader = compileShader(GL_VERTEX_SHADER, buffer.data() + spans.vertexOffset,
                                         spans.vertexLength);
        if (spans.hasFragment)
            fragmentShader = compileShader(GL_FRAGMENT_SHADER, buffer.data() + spans.fragmentOffset,
                                           spans.fragmentLength);
        return linkProgram(vertexShader, fragmentShader);
    } catch (const std::string& log) {
        infoLog = log;
        return 0;
    }
}

unsigned int compileShader(unsigned int type, const char* source, int length)
{
    const GLuint shader = glCreateShader(type);
    if (!shader)
        return 0;
    glShaderSource(shader, 1, &source, &length);
    glCompileShader(shader);
    GLint compiled = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
    if (compiled)
        return shader;
    GLint logLength = 0;
    glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &logLength);
    std::string log(logLength, '\0');
    glGetShaderInfoLog(shader, logLength, nullptr, &log[0]);
    throw log;
}

unsigned int linkProgram(unsigned int vertexShader, unsigned int fragmentShader)
{
    const GLuint program = glCreateProgram();
    if (!program)
        return 0;
    if (vertexShader)
        glAttachShader(program, vertexShader);
    if (fragmentShader)
        glAttachShader(program, fragmentShader);
    glLinkProgram(program);
    GLint linked = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &linked);
    if (!linked) {
        GLint logLength = 0;
        glGetProgramiv(program, GL_INFO_LOG_LENGTH, &logLength);
        std::string log(logLength, '\0');
        glGetProgramInfoLog(program, logLength, nullptr, &log[0]);
        throw log;
    }
    if (vertexShader)
        glDeleteShader(vertexShader);
    if (fragmentShader)
        glDeleteShader(fragmentShader);
    return program;
}

void readFile(const char* filename, std::string& buffer)
{
    std::ifstream file(filename, std::ios::binary);
    if (!file)
        return;
    file.seekg(0, std::ios::end);
    const std::streamoff size = file.tellg();
    if (size < 0)
        return;
    buffer.assign(std::size_t(size), '\0');
    file.seekg(0, std::ios::beg);
    file.read(&buffer[0], size);
}
