// GLSL programs stored as one file per program, the vertex shader after a
// "[vert]" marker and the fragment shader after a "[frag]" marker. All of it
// after reading the file needs a current rendering context with OpenGL 2.0.
#pragma once

#include "assets/file_bytes.h"
#include "assets/shader_log.h"
#include "assets/shader_source.h"

#include <string>

// A program file read whole, with where its stages lie, and the shared file
// its "#include" lines name (shader_source.h), read whole too.
struct ShaderFile {
    std::string text;
    StageSpans spans;
    std::string sharedName;  // "" when the file includes nothing
    std::string sharedText;
    StageSpans sharedSpans = {};
    FileReadResult sharedRead = FILE_READ_OK;  // how the shared file's read went
};

// Reads filename into file. False when the file is missing or empty (problem
// empty), when it cannot be read whole (held by another program, larger than
// PROGRAM_FILE_LIMIT, read only in part: problem says so, and file.text is
// empty), or has neither stage marker (problem says so). The same when an
// "#include" is refused, or the shared file it names is missing, empty,
// cannot be read whole or cannot serve it: problem names the program file
// and the directive's line ("x.glsl line 5: the shared file y.glsl ...").
bool readShaderFile(const char* filename, ShaderFile& file, std::string& problem);

// Compiles the file's stages, each with lines (say "#define X\n", may be
// empty) put in after its "#version" directive and the shared file's text in
// place of its "#include" lines, and links them. On failure
// it deletes every shader and program it made; rewriteBuildLog then gives
// the log with the file's lines.
ProgramBuild buildShaderProgram(const ShaderFile& file, const std::string& lines);

// Reads, cuts, compiles and links the program in filename. Returns its name,
// or 0: with an empty infoLog when the file is missing or empty, with the
// compile or link log (or what is wrong with the file) otherwise. infoLog is
// cleared first.
unsigned int loadShaderProgram(const char* filename, std::string& infoLog);

// Compiles one stage from count pieces (each lengths[i] characters at
// sources[i]; a negative length: up to a NUL). Returns the shader, 0 when
// none could be created; a failed compile deletes the shader and throws its
// info log as a std::string.
unsigned int compileShader(unsigned int type, const char* const* sources, const int* lengths, int count);
unsigned int compileShader(unsigned int type, const char* source, int length);

// Links the stages that are non-zero and flags them for deletion, whatever
// happens: on success they go away with the program. Returns the program, 0
// when none could be created; a failed link deletes the program and throws
// its info log as a std::string.
unsigned int linkProgram(unsigned int vertexShader, unsigned int fragmentShader);

// Deletes the program, if any, and sets the name to 0; safe to repeat.
void deleteProgram(unsigned int& program);

// Fills buffer with the file's bytes; leaves it untouched when the file cannot
// be read whole (see readShaderFile).
void readFile(const char* filename, std::string& buffer);
