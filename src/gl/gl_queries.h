// Version and extension string arithmetic, apart from the driver.
#pragma once

// Scans "major.minor" from the start of a GL_VERSION string into the two
// numbers; a number that does not scan leaves its variable unchanged.
void parseGLVersion(const char* version, int& major, int& minor);

// True when major.minor reaches requiredMajor.requiredMinor (signed comparison).
bool versionAtLeast(int major, int minor, int requiredMajor, int requiredMinor);

// Case-sensitive substring search, with no check for the separating spaces:
// a longer advertised name that contains name also matches. Null lists nothing.
bool extensionListed(const char* name, const char* extensions);
