// Version and extension string arithmetic, apart from the driver.
#pragma once

#include <cstdint>

// Scans "major.minor" from the start of a GL_VERSION string into the two
// numbers; a number that does not scan leaves its variable unchanged.
void parseGLVersion(const char* version, int& major, int& minor);

// True when major.minor reaches requiredMajor.requiredMinor (signed comparison).
bool versionAtLeast(int major, int minor, int requiredMajor, int requiredMinor);

// Case-sensitive substring search, with no check for the separating spaces:
// a longer advertised name that contains name also matches. Null lists nothing.
bool extensionListed(const char* name, const char* extensions);

// Whole-word, case-sensitive match: name is one of the space-separated names
// of extensions, not a part of a longer one. Null lists nothing. The checks
// that decide whether an entry point is called use this one.
bool extensionNamed(const char* name, const char* extensions);

// A feature whose entry points a context may lack: core from coreMajor.coreMinor
// on (coreMajor 0: in no version, by its extension only), and offered before
// that by the extension of that name.
struct GLFeature {
    const char* extension;
    int coreMajor, coreMinor;
};

// True when a context of version major.minor whose extension string is
// extensions offers feature.
bool featureOffered(const GLFeature& feature, int major, int minor, const char* extensions);

// True when a wglGetProcAddress result may be called: besides null, some
// Windows drivers return 1, 2, 3 or -1 for a function the context lacks.
bool callableProcAddress(std::intptr_t address);
