// OpenGL beyond version 1.1: entry points loaded lazily through
// wglGetProcAddress, plus vertical sync and the version and extension queries.
//
// The wrappers carry the entry points' own names and signatures, so callers
// write plain OpenGL. Each loads its pointer on first use; a pointer that stays
// null (or is one of the values drivers give for no function) is a fatal stop
// naming it ("pfnUseProgram != 0"), never a call through it. All of them need
// a current rendering context.
#pragma once

#include "gl/gl_queries.h"

#include <windows.h>
#include <GL/gl.h>

#include <cstddef>

// Enumerants past OpenGL 1.1, which some platform headers lack.
#ifndef GL_TEXTURE0
#define GL_TEXTURE0 0x84C0
#define GL_TEXTURE1 0x84C1
#define GL_TEXTURE2 0x84C2
#endif
#ifndef GL_BGRA
#define GL_BGRA 0x80E1
#endif
#ifndef GL_CLAMP_TO_EDGE
#define GL_CLAMP_TO_EDGE 0x812F
#endif
#ifndef GL_MULTISAMPLE
#define GL_MULTISAMPLE 0x809D
#endif
#ifndef GL_MULTISAMPLE_BIT
#define GL_MULTISAMPLE_BIT 0x20000000
#endif
#ifndef GL_GENERATE_MIPMAP
#define GL_GENERATE_MIPMAP 0x8191
#endif
#ifndef GL_TEXTURE_MAX_ANISOTROPY_EXT
#define GL_TEXTURE_MAX_ANISOTROPY_EXT 0x84FE
#define GL_MAX_TEXTURE_MAX_ANISOTROPY_EXT 0x84FF
#endif
#ifndef GL_ARRAY_BUFFER_BINDING
#define GL_ARRAY_BUFFER_BINDING 0x8894
#endif
#ifndef GL_CURRENT_PROGRAM
#define GL_CURRENT_PROGRAM 0x8B8D
#endif
#ifndef GL_ARRAY_BUFFER
#define GL_ARRAY_BUFFER 0x8892
#define GL_WRITE_ONLY 0x88B9
#define GL_STATIC_DRAW 0x88E4
#define GL_DYNAMIC_DRAW 0x88E8
#endif
#ifndef GL_FRAGMENT_SHADER
#define GL_FRAGMENT_SHADER 0x8B30
#define GL_VERTEX_SHADER 0x8B31
#define GL_COMPILE_STATUS 0x8B81
#define GL_LINK_STATUS 0x8B82
#define GL_INFO_LOG_LENGTH 0x8B84
#endif

typedef void(APIENTRY* PfnActiveTexture)(GLenum texture);
typedef void(APIENTRY* PfnClientActiveTexture)(GLenum texture);
typedef void(APIENTRY* PfnBindBuffer)(GLenum target, GLuint buffer);
typedef void(APIENTRY* PfnDeleteBuffers)(GLsizei n, const GLuint* buffers);
typedef void(APIENTRY* PfnGenBuffers)(GLsizei n, GLuint* buffers);
typedef void(APIENTRY* PfnBufferData)(GLenum target, std::ptrdiff_t size, const void* data, GLenum usage);
typedef void*(APIENTRY* PfnMapBuffer)(GLenum target, GLenum access);
typedef GLboolean(APIENTRY* PfnUnmapBuffer)(GLenum target);
typedef void(APIENTRY* PfnAttachShader)(GLuint program, GLuint shader);
typedef void(APIENTRY* PfnCompileShader)(GLuint shader);
typedef GLuint(APIENTRY* PfnCreateProgram)();
typedef GLuint(APIENTRY* PfnCreateShader)(GLenum type);
typedef void(APIENTRY* PfnDeleteProgram)(GLuint program);
typedef void(APIENTRY* PfnDeleteShader)(GLuint shader);
typedef void(APIENTRY* PfnGetProgramiv)(GLuint program, GLenum pname, GLint* params);
typedef void(APIENTRY* PfnGetProgramInfoLog)(GLuint program, GLsizei bufSize, GLsizei* length, char* infoLog);
typedef void(APIENTRY* PfnGetShaderiv)(GLuint shader, GLenum pname, GLint* params);
typedef void(APIENTRY* PfnGetShaderInfoLog)(GLuint shader, GLsizei bufSize, GLsizei* length, char* infoLog);
typedef GLint(APIENTRY* PfnGetUniformLocation)(GLuint program, const char* name);
typedef void(APIENTRY* PfnLinkProgram)(GLuint program);
typedef void(APIENTRY* PfnShaderSource)(GLuint shader, GLsizei count, const char* const* string, const GLint* length);
typedef void(APIENTRY* PfnUseProgram)(GLuint program);
typedef void(APIENTRY* PfnUniform1f)(GLint location, GLfloat v0);
typedef void(APIENTRY* PfnUniform1i)(GLint location, GLint v0);
typedef void(APIENTRY* PfnUniform4fv)(GLint location, GLsizei count, const GLfloat* value);
typedef BOOL(APIENTRY* PfnSwapIntervalEXT)(int interval);

// Loaded pointers: null until first use, then never changed.
extern PfnActiveTexture pfnActiveTexture;
extern PfnClientActiveTexture pfnClientActiveTexture;
extern PfnBindBuffer pfnBindBuffer;
extern PfnDeleteBuffers pfnDeleteBuffers;
extern PfnGenBuffers pfnGenBuffers;
extern PfnBufferData pfnBufferData;
extern PfnMapBuffer pfnMapBuffer;
extern PfnUnmapBuffer pfnUnmapBuffer;
extern PfnAttachShader pfnAttachShader;
extern PfnCompileShader pfnCompileShader;
extern PfnCreateProgram pfnCreateProgram;
extern PfnCreateShader pfnCreateShader;
extern PfnDeleteProgram pfnDeleteProgram;
extern PfnDeleteShader pfnDeleteShader;
extern PfnGetProgramiv pfnGetProgramiv;
extern PfnGetProgramInfoLog pfnGetProgramInfoLog;
extern PfnGetShaderiv pfnGetShaderiv;
extern PfnGetShaderInfoLog pfnGetShaderInfoLog;
extern PfnGetUniformLocation pfnGetUniformLocation;
extern PfnLinkProgram pfnLinkProgram;
extern PfnShaderSource pfnShaderSource;
extern PfnUseProgram pfnUseProgram;
extern PfnUniform1f pfnUniform1f;
extern PfnUniform1i pfnUniform1i;
extern PfnUniform4fv pfnUniform4fv;
// Swap control may be missing: looked up once, a null result is kept.
extern PfnSwapIntervalEXT pfnSwapIntervalEXT;

// OpenGL 1.3
void glActiveTexture(GLenum texture);
void glClientActiveTexture(GLenum texture);
// OpenGL 1.5
void glBindBuffer(GLenum target, GLuint buffer);
void glDeleteBuffers(GLsizei n, const GLuint* buffers);
void glGenBuffers(GLsizei n, GLuint* buffers);
void glBufferData(GLenum target, std::ptrdiff_t size, const void* data, GLenum usage);
void* glMapBuffer(GLenum target, GLenum access);
GLboolean glUnmapBuffer(GLenum target);
// OpenGL 2.0
void glAttachShader(GLuint program, GLuint shader);
void glCompileShader(GLuint shader);
GLuint glCreateProgram();
GLuint glCreateShader(GLenum type);
void glDeleteProgram(GLuint program);
void glDeleteShader(GLuint shader);
void glGetProgramiv(GLuint program, GLenum pname, GLint* params);
void glGetProgramInfoLog(GLuint program, GLsizei bufSize, GLsizei* length, char* infoLog);
void glGetShaderiv(GLuint shader, GLenum pname, GLint* params);
void glGetShaderInfoLog(GLuint shader, GLsizei bufSize, GLsizei* length, char* infoLog);
GLint glGetUniformLocation(GLuint program, const char* name);
void glLinkProgram(GLuint program);
void glShaderSource(GLuint shader, GLsizei count, const char* const* string, const GLint* length);
void glUseProgram(GLuint program);
void glUniform1f(GLint location, GLfloat v0);
void glUniform1i(GLint location, GLint v0);
void glUniform4fv(GLint location, GLsizei count, const GLfloat* value);

// Sampler objects (OpenGL 3.3, GL_ARB_sampler_objects), looked up once and
// only where the version or the extension string says the context has them:
// false otherwise, and the calls below are then not made.
bool haveSamplerObjects();
// Whether the context offers SHADER_TEXTURE_LOD, read once.
bool haveShaderTextureLod();
void glGenSamplers(GLsizei count, GLuint* samplers);
void glBindSampler(GLuint unit, GLuint sampler);
void glSamplerParameteri(GLuint sampler, GLenum pname, GLint param);
void glDeleteSamplers(GLsizei count, const GLuint* samplers);

// Switches the swap interval (1 when enabled, 0 when not) and records the
// state in enableVerticalSync; does nothing when swap control is missing.
void setVerticalSync(bool enabled);

// Plain substring search of the GL and WGL extension strings.
bool isExtensionSupported(const char* name);
// Whether the current context offers feature, by its version or by its
// extension named whole in the GL or WGL extension string.
bool contextOffers(const GLFeature& feature);
// The WGL extension string of dc, or null without wglGetExtensionsStringARB.
const char* wglExtensionsOf(HDC dc);

// The optional features whose entry points the demo calls only when offered.
const GLFeature SAMPLER_OBJECTS = {"GL_ARB_sampler_objects", 3, 3};
// Lookups with given derivatives in fragment programs: the programs test
// this extension's own name, which no version makes core for them.
const GLFeature SHADER_TEXTURE_LOD = {"GL_ARB_shader_texture_lod", 0, 0};
const GLFeature SWAP_CONTROL = {"WGL_EXT_swap_control", 0, 0};
const GLFeature PIXEL_FORMAT = {"WGL_ARB_pixel_format", 0, 0};
// The GL_VERSION numbers (0, 0 when unreadable).
void getGLVersion(int& major, int& minor);
bool isGLVersionSupported(int major, int minor);

// wglGetProcAddress of name, or null where its result is no function (see
// callableProcAddress).
PROC lookUpEntryPoint(const char* name);

// Casts what wglGetProcAddress returned to the entry point's pointer type.
template <typename Pointer>
Pointer procAddressAs(PROC address)
{
    return reinterpret_cast<Pointer>(reinterpret_cast<void (*)()>(address));
}
