// Picture files decoded on a worker thread while the caller goes on with
// other steps (at start-up the rendering context and the programs): the
// decoder is DibImage::load, which costs tens of milliseconds a picture. Only
// the worker touches the images and their problems until take has waited for
// it. The worker initialises COM for itself, as the OLE picture decoder
// needs on every thread that calls it.
#pragma once

#include "assets/dib_image.h"

#include <atomic>
#include <memory>
#include <string>
#include <thread>
#include <vector>

class PictureLoader {
public:
    // Starts decoding the files; without a thread they are decoded by take.
    explicit PictureLoader(const std::vector<std::string>& paths);
    // Waits for the worker, if one runs.
    ~PictureLoader();
    PictureLoader(const PictureLoader&) = delete;
    PictureLoader& operator=(const PictureLoader&) = delete;

    // Whether take would return without waiting: the worker is done (or
    // there is none, and take decodes on the caller's thread).
    bool ready() const;

    // Waits for the decoding and returns the picture of path, or null when it
    // could not be read (problem, when given, then says why, and unread
    // whether its bytes could not be read at all) or was never asked for.
    DibImage* take(const char* path, std::string* problem = nullptr, bool* unread = nullptr);

private:
    void decodeAll();
    void wait();

    std::vector<std::string> paths;
    std::vector<std::unique_ptr<DibImage>> images;  // null: not read
    std::vector<std::string> problems;              // why an image is null
    std::vector<char> unread;                       // its bytes could not be read
    std::thread worker;
    std::atomic<bool> finished;
    bool decoded;
};
