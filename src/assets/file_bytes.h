// Reading a content file whole, as an editor that holds it open expects: the
// file is opened sharing read, write and delete, its size is checked against
// a limit before anything is allocated, and the bytes read are checked
// against that size.
#pragma once

#include <string>

enum FileReadResult {
    FILE_READ_OK,
    FILE_READ_MISSING,  // no such file (or folder)
    FILE_READ_FAILED,   // there, but held by another program, too large or read only in part
};

// Reads path (UTF-8, of any length) into bytes (which it replaces); limit is
// the largest size taken and kind names the file in the message ("a program
// file"). On a failure bytes is empty and problem says why ("cannot be
// opened", "is 3 MB, larger than ...").
FileReadResult readFileBytes(const char* path, unsigned long long limit, const char* kind, std::string& bytes,
                             std::string& problem);
