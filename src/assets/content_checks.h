// Checks on content files whose failure would otherwise pass unnoticed (a
// black cube and no word why), with the words that say what is wrong.
// Platform-free. Each returns an empty string when the content is fine.
#pragma once

#include <cstddef>
#include <functional>
#include <string>

// A program file needs at least one stage marker.
std::string stageMarkerProblem(bool hasVertex, bool hasFragment);

// A picture must fit the driver's largest texture (GL_MAX_TEXTURE_SIZE).
std::string textureSizeProblem(int width, int height, int maxTextureSize);

// A TGA file must hold the bytes its header promises.
std::string truncationProblem(std::size_t fileSize, std::size_t expectedSize);

// The largest files read: a program file is text typed by hand; a picture
// file larger than this would not fit the largest texture a driver takes.
const unsigned long long PROGRAM_FILE_LIMIT = 1ull << 20;   // 1 MB
const unsigned long long PICTURE_FILE_LIMIT = 256ull << 20; // 256 MB

// A file must not be larger than limit bytes; kind names it ("a program file").
std::string fileSizeProblem(unsigned long long size, unsigned long long limit, const char* kind);

// A read must deliver the bytes the file's size promised (the file can shrink
// while it is read, as an editor saves it).
std::string shortReadProblem(unsigned long long read, unsigned long long expected);

// A picture needs at least one pixel; an empty file is said to be empty.
std::string emptyPictureProblem(unsigned long long fileSize, int width, int height);

// Reads expected bytes into destination with read(at, ask), which delivers
// up to ask bytes at at and returns how many (0 at the end of the file or on
// an error): one read may deliver less than asked, so it is called until the
// bytes are in or it delivers none. Returns the bytes read.
unsigned long long readInPieces(char* destination, unsigned long long expected,
                                const std::function<unsigned long(char* at, unsigned long ask)>& read);
