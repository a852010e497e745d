// The OpenGL entry points beyond 1.1, loaded on first use, and the driver's queries.
#include "gl/opengl.h"

#include "gl/fatal.h"
#include "gl/gl_queries.h"
#include "common/shared_state.h"

// Forwards calls past OpenGL 1.1 to driver functions found at run time, and answers what the
// current context offers. Required entry points go through LOAD_ENTRY_POINT, which fills their
// pointer on the first call. The optional ones, for samplers and swap control, are looked up once
// and only after contextOffers agrees, judging by the kept version and extension strings.
// Pointers, strings and version are process-wide and nothing here resets them, so what was read
// from one context stays in force when another becomes current.
PfnActiveTexture pfnActiveTexture = nullptr;
PfnClientActiveTexture pfnClientActiveTexture = nullptr;
PfnBindBuffer pfnBindBuffer = nullptr;
PfnDeleteBuffers pfnDeleteBuffers = nullptr;
PfnGenBuffers pfnGenBuffers = nullptr;
PfnBufferData pfnBufferData = nullptr;
PfnMapBuffer pfnMapBuffer = nullptr;
PfnUnmapBuffer pfnUnmapBuffer = nullptr;
PfnAttachShader pfnAttachShader = nullptr;
PfnCompileShader pfnCompileShader = nullptr;
PfnCreateProgram pfnCreateProgram = nullptr;
PfnCreateShader pfnCreateShader = nullptr;
PfnDeleteProgram pfnDeleteProgram = nullptr;
PfnDeleteShader pfnDeleteShader = nullptr;
PfnGetProgramiv pfnGetProgramiv = nullptr;
PfnGetProgramInfoLog pfnGetProgramInfoLog = nullptr;
PfnGetShaderiv pfnGetShaderiv = nullptr;
PfnGetShaderInfoLog pfnGetShaderInfoLog = nullptr;
PfnGetUniformLocation pfnGetUniformLocation = nullptr;
PfnLinkProgram pfnLinkProgram = nullptr;
PfnShaderSource pfnShaderSource = nullptr;
PfnUseProgram pfnUseProgram = nullptr;
PfnUniform1f pfnUniform1f = nullptr;
PfnUniform1i pfnUniform1i = nullptr;
PfnUniform4fv pfnUniform4fv = nullptr;
PfnSwapIntervalEXT pfnSwapIntervalEXT = nullptr;

// Folds the driver's values for no function into null, so callers need only a null test. Otherwise
// a result of 1 or -1 would count as loaded, pass the assertion in LOAD_ENTRY_POINT and be called.
// wglGetProcAddress needs a current context and does not serve the OpenGL 1.1 functions that
// opengl32.dll exports.
PROC lookUpEntryPoint(const char* name)
{
    const PROC address = wglGetProcAddress(name);
    return callableProcAddress(reinterpret_cast<std::intptr_t>(address)) ? address : nullptr;
}

// Looks the entry point up on first use; a result that is no function stops
// the program with the pointer's name ("pfnActiveTexture != 0") before any
// call through it.
#define LOAD_ENTRY_POINT(pointer, name)                                              \
    do {                                                                             \
        if (!pointer)                                                                \
            pointer = procAddressAs<decltype(pointer)>(lookUpEntryPoint(name));      \
        ORVALA_ASSERT(pointer != 0, "opengl");                                       \
    } while (0)

void glActiveTexture(GLenum texture)
{
    LOAD_ENTRY_POINT(pfnActiveTexture, "glActiveTexture");
    pfnActiveTexture(texture);
}

void glClientActiveTexture(GLenum texture)
{
    LOAD_ENTRY_POINT(pfnClientActiveTexture, "glClientActiveTexture");
    pfnClientActiveTexture(texture);
}

void glBindBuffer(GLenum target, GLuint buffer)
{
    LOAD_ENTRY_POINT(pfnBindBuffer, "glBindBuffer");
    pfnBindBuffer(target, buffer);
}

void glDeleteBuffers(GLsizei n, const GLuint* buffers)
{
    LOAD_ENTRY_POINT(pfnDeleteBuffers, "glDeleteBuffers");
    pfnDeleteBuffers(n, buffers);
}

void glGenBuffers(GLsizei n, GLuint* buffers)
{
    LOAD_ENTRY_POINT(pfnGenBuffers, "glGenBuffers");
    pfnGenBuffers(n, buffers);
}

void glBufferData(GLenum target, std::ptrdiff_t size, const void* data, GLenum usage)
{
    LOAD_ENTRY_POINT(pfnBufferData, "glBufferData");
    pfnBufferData(target, size, data, usage);
}

// The assertion covers the entry point only: the driver's own null for a failed mapping reaches
// the caller, who must test it before writing.
void* glMapBuffer(GLenum target, GLenum access)
{
    LOAD_ENTRY_POINT(pfnMapBuffer, "glMapBuffer");
    return pfnMapBuffer(target, access);
}

// Hands back the driver's result, where GL_FALSE means the buffer's contents were lost while
// mapped and have to be written again.
GLboolean glUnmapBuffer(GLenum target)
{
    LOAD_ENTRY_POINT(pfnUnmapBuffer, "glUnmapBuffer");
    return pfnUnmapBuffer(target);
}

void glAttachShader(GLuint program, GLuint shader)
{
    LOAD_ENTRY_POINT(pfnAttachShader, "glAttachShader");
    pfnAttachShader(program, shader);
}

void glCompileShader(GLuint shader)
{
    LOAD_ENTRY_POINT(pfnCompileShader, "glCompileShader");
    pfnCompileShader(shader);
}

GLuint glCreateProgram()
{
    LOAD_ENTRY_POINT(pfnCreateProgram, "glCreateProgram");
    return pfnCreateProgram();
}

GLuint glCreateShader(GLenum type)
{
    LOAD_ENTRY_POINT(pfnCreateShader, "glCreateShader");
    return pfnCreateShader(type);
}

void glDeleteProgram(GLuint program)
{
    LOAD_ENTRY_POINT(pfnDeleteProgram, "glDeleteProgram");
    pfnDeleteProgram(program);
}

void glDeleteShader(GLuint shader)
{
    LOAD_ENTRY_POINT(pfnDeleteShader, "glDeleteShader");
    pfnDeleteShader(shader);
}

void glGetProgramiv(GLuint program, GLenum pname, GLint* params)
{
    LOAD_ENTRY_POINT(pfnGetProgramiv, "glGetProgramiv");
    pfnGetProgramiv(program, pname, params);
}

void glGetProgramInfoLog(GLuint program, GLsizei bufSize, GLsizei* length, char* infoLog)
{
    LOAD_ENTRY_POINT(pfnGetProgramInfoLog, "glGetProgramInfoLog");
    pfnGetProgramInfoLog(program, bufSize, length, infoLog);
}

void glGetShaderiv(GLuint shader, GLenum pname, GLint* params)
{
    LOAD_ENTRY_POINT(pfnGetShaderiv, "glGetShaderiv");
    pfnGetShaderiv(shader, pname, params);
}

void glGetShaderInfoLog(GLuint shader, GLsizei bufSize, GLsizei* length, char* infoLog)
{
    LOAD_ENTRY_POINT(pfnGetShaderInfoLog, "glGetShaderInfoLog");
    pfnGetShaderInfoLog(shader, bufSize, length, infoLog);
}

// A name that is no active uniform gives -1, which the glUniform wrappers below pass on and the
// driver ignores.
GLint glGetUniformLocation(GLuint program, const char* name)
{
    LOAD_ENTRY_POINT(pfnGetUniformLocation, "glGetUniformLocation");
    return pfnGetUniformLocation(program, name);
}

void glLinkProgram(GLuint program)
{
    LOAD_ENTRY_POINT(pfnLinkProgram, "glLinkProgram");
    pfnLinkProgram(program);
}

void glShaderSource(GLuint shader, GLsizei count, const char* const* string, const GLint* length)
{
    LOAD_ENTRY_POINT(pfnShaderSource, "glShaderSource");
    pfnShaderSource(shader, count, string, length);
}

void glUseProgram(GLuint program)
{
    LOAD_ENTRY_POINT(pfnUseProgram, "glUseProgram");
    pfnUseProgram(program);
}

void glUniform1f(GLint location, GLfloat v0)
{
    LOAD_ENTRY_POINT(pfnUniform1f, "glUniform1f");
    pfnUniform1f(location, v0);
}

void glUniform1i(GLint location, GLint v0)
{
    LOAD_ENTRY_POINT(pfnUniform1i, "glUniform1i");
    pfnUniform1i(location, v0);
}

void glUniform4fv(GLint location, GLsizei count, const GLfloat* value)
{
    LOAD_ENTRY_POINT(pfnUniform4fv, "glUniform4fv");
    pfnUniform4fv(location, count, value);
}

namespace {
typedef void(APIENTRY* PfnGenSamplers)(GLsizei count, GLuint* samplers);
typedef void(APIENTRY* PfnBindSampler)(GLuint unit, GLuint sampler);
typedef void(APIENTRY* PfnSamplerParameteri)(GLuint sampler, GLenum pname, GLint param);
typedef void(APIENTRY* PfnDeleteSamplers)(GLsizei count, const GLuint* samplers);
PfnGenSamplers pfnGenSamplers = nullptr;
PfnBindSampler pfnBindSampler = nullptr;
PfnSamplerParameteri pfnSamplerParameteri = nullptr;
PfnDeleteSamplers pfnDeleteSamplers = nullptr;
} // namespace

bool haveSamplerObjects()
{
    // A pointer alone proves nothing: drivers hand out pointers for functions
    // the context lacks. Looked up only where the context offers them.
    static bool lookedUp = false;
    if (!lookedUp) {
        // Set before the lookup, so a context that lacks samplers is not asked again. The first
        // call therefore has to come with the context current, or false becomes the lasting
        // answer.
        lookedUp = true;
        if (contextOffers(SAMPLER_OBJECTS)) {
            pfnGenSamplers = procAddressAs<PfnGenSamplers>(lookUpEntryPoint("glGenSamplers"));
            pfnBindSampler = procAddressAs<PfnBindSampler>(lookUpEntryPoint("glBindSampler"));
            pfnSamplerParameteri = procAddressAs<PfnSamplerParameteri>(lookUpEntryPoint("glSamplerParameteri"));
            pfnDeleteSamplers = procAddressAs<PfnDeleteSamplers>(lookUpEntryPoint("glDeleteSamplers"));
        }
    }
    // All four are needed: if only glDeleteSamplers were missing, the answer would be false
    // although the other three pointers are set.
    return pfnGenSamplers && pfnBindSampler && pfnSamplerParameteri && pfnDeleteSamplers;
}

// The static is initialised by the first call, which needs the current context; later calls return
// that answer. As the feature's coreMajor is 0, it rests on the extension strings alone.
bool haveShaderTextureLod()
{
    static const bool offered = contextOffers(SHADER_TEXTURE_LOD);
    return offered;
}

// Looks nothing up itself, unlike the wrappers above: haveSamplerObjects must have returned true
// first, since before its lookup the pointer is null and the assertion ends the program. The same
// order holds for the three sampler calls that follow.
void glGenSamplers(GLsizei count, GLuint* samplers)
{
    ORVALA_ASSERT(pfnGenSamplers != 0, "opengl");
    pfnGenSamplers(count, samplers);
}

void glBindSampler(GLuint unit, GLuint sampler)
{
    ORVALA_ASSERT(pfnBindSampler != 0, "opengl");
    pfnBindSampler(unit, sampler);
}

void glSamplerParameteri(GLuint sampler, GLenum pname, GLint param)
{
    ORVALA_ASSERT(pfnSamplerParameteri != 0, "opengl");
    pfnSamplerParameteri(sampler, pname, param);
}

void glDeleteSamplers(GLsizei count, const GLuint* samplers)
{
    ORVALA_ASSERT(pfnDeleteSamplers != 0, "opengl");
    pfnDeleteSamplers(count, samplers);
}

void setVerticalSync(bool enabled)
{
    // Optional: looked up exactly once, where the context names swap control;
    // a driver without it keeps its default.
    static bool lookedUp = false;
    if (!lookedUp) {
        lookedUp = true;
        if (contextOffers(SWAP_CONTROL))
            pfnSwapIntervalEXT = procAddressAs<PfnSwapIntervalEXT>(lookUpEntryPoint("wglSwapIntervalEXT"));
    }
    if (pfnSwapIntervalEXT) {
        pfnSwapIntervalEXT(enabled ? 1 : 0);
        enableVerticalSync = enabled;
    }
}

namespace {
// These strings belong to the driver: only the pointers are kept, and nothing here frees them.
// Null means not read yet or not given, and is asked for again at the next query.
const char* glExtensions = nullptr;
const char* wglExtensions = nullptr;
int keptMajor = 0, keptMinor = 0;
int supportedMajor = 0, supportedMinor = 0;
typedef const char*(APIENTRY* PfnGetExtensionsStringARB)(HDC dc);

// Reads the strings still missing; a string the driver gave is kept.
void readExtensionStrings()
{
    if (!glExtensions)
        glExtensions = reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS));
    if (!wglExtensions)
        wglExtensions = wglExtensionsOf(wglGetCurrentDC());
}
} // namespace

// The lookup needs a current context even though dc is passed in. A null result is a valid answer,
// which extensionListed and extensionNamed both take as an empty list.
const char* wglExtensionsOf(HDC dc)
{
    // Looked up each time it is needed; not kept.
    PfnGetExtensionsStringARB getExtensionsString =
        procAddressAs<PfnGetExtensionsStringARB>(lookUpEntryPoint("wglGetExtensionsStringARB"));
    return getExtensionsString ? getExtensionsString(dc) : nullptr;
}

bool isExtensionSupported(const char* name)
{
    readExtensionStrings();
    return extensionListed(name, glExtensions) || extensionListed(name, wglExtensions);
}

bool contextOffers(const GLFeature& feature)
{
    readExtensionStrings();
    int major = 0, minor = 0;
    getGLVersion(major, minor);
    // Both calls make the same version test, so the second can add only a match in the WGL string.
    // With version 3.1, SAMPLER_OBJECTS fails the 3.3 test and depends on its extension name; with
    // 4.0 it passes at once.
    return featureOffered(feature, major, minor, glExtensions) || featureOffered(feature, major, minor, wglExtensions);
}

// Reads GL_VERSION until it yields something other than 0.0, then answers from the kept pair. A
// string starting "4.6.0" gives 4 and 6, the rest being ignored. A null string leaves 0.0, which
// is still written to both outputs, and the next call tries again.
void getGLVersion(int& major, int& minor)
{
    if (keptMajor == 0 && keptMinor == 0) {
        const char* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
        if (version)
            parseGLVersion(version, keptMajor, keptMinor);
    }
    major = keptMajor;
    minor = keptMinor;
}

// Keeps its own copy of the version, refilled while it is 0.0. With 2.1 kept, a request for 1.5 is
// true, since 2 exceeds 1, and one for 3.0 is false; an unread version fails a request for 1.0 or
// later.
bool isGLVersionSupported(int major, int minor)
{
    if (supportedMajor == 0 && supportedMinor == 0)
        getGLVersion(supportedMajor, supportedMinor);
    return versionAtLeast(supportedMajor, supportedMinor, major, minor);
}
