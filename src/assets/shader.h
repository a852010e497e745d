// GLSL programs stored as one file per program, the vertex shader after a
// "[vert]" marker and the fragment shader after a "[frag]" marker. All of it
// needs a current rendering context with OpenGL 2.0.
#pragma once

#include <string>

// Reads, cuts, compiles and links the program in filename. Returns its name,
// or 0: with an empty infoLog when the file is missing or empty, with the
// compile or link log otherwise. infoLog is cleared first.
unsigned int loadShaderProgram(const char* filename, std::string& infoLog);

// Compiles one stage from length characters at source (a negative length:
// up to a NUL). Returns the shader, 0 when none could be created; a failed
// compile throws its info log as a std::string.
unsigned int compileShader(unsigned int type, const char* source, int length);

// Links the stages that are non-zero. Returns the program, 0 when none could
// be created; a failed link throws its info log as a std::string. On success
// the shaders are flagged for deletion and go away with the program.
unsigned int linkProgram(unsigned int vertexShader, unsigned int fragmentShader);

// Fills buffer with the file's bytes; leaves it untouched when the file cannot be opened.
void readFile(const char* filename, std::string& buffer);
