// The picture worker thread: decodes the files it was given, one after another.
#include "assets/picture_loader.h"

#include <objbase.h>

#include <exception>
#include <new>
#include <system_error>

PictureLoader::PictureLoader(const std::vector<std::string>& paths)
    : paths(paths), images(paths.size()), problems(paths.size()), unread(paths.size(), 1), finished(false),
      decoded(false)
{
    try {
        worker = std::thread([this] {
            const HRESULT com = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
            decodeAll();
            if (SUCCEEDED(com))
                CoUninitialize();
            finished = true;
        });
    } catch (const std::system_error&) {
        // No thread: take decodes on the caller's thread.
    }
}

PictureLoader::~PictureLoader()
{
    if (worker.joinable())
        worker.join();
}

// Nothing may escape a worker thread (that would end the process): a picture
// too large for memory becomes that picture's problem.
void PictureLoader::decodeAll()
{
    for (std::size_t i = 0; i < paths.size(); ++i) {
        try {
            std::unique_ptr<DibImage> image(new DibImage);
            bool notRead = true;
            if (image->load(paths[i].c_str(), &problems[i], &notRead))
                images[i] = std::move(image);
            unread[i] = notRead;
        } catch (const std::bad_alloc&) {
            problems[i] = "does not fit in memory";
        } catch (const std::exception&) {
            problems[i] = "could not be decoded";
        }
    }
}

bool PictureLoader::ready() const
{
    return finished || !worker.joinable();
}

void PictureLoader::wait()
{
    if (worker.joinable())
        worker.join();
    else if (!decoded)
        decodeAll();
    decoded = true;
}

DibImage* PictureLoader::take(const char* path, std::string* problem, bool* notRead)
{
    wait();
    for (std::size_t i = 0; i < paths.size(); ++i) {
        if (paths[i] == path) {
            if (problem)
                *problem = problems[i];
            if (notRead)
                *notRead = unread[i] != 0;
            return images[i].get();
        }
    }
    return nullptr;
}
