// The 32-bit DIB image: TGA and OLE picture decoding, flipping and luminance.
#include "assets/dib_image.h"

#include "assets/content_checks.h"
#include "assets/file_bytes.h"
#include "assets/pixels.h"
#include "assets/tga.h"

#include <ole2.h>
#include <olectl.h>

#include <cstring>

namespace {

// Display resolution for the picture path: read on first use, then kept.
int logPixelsX = 0;
int logPixelsY = 0;

// Fills both values or neither: when no memory device context can be had, both stay 0, so the next
// call tries again.
bool readDisplayResolution()
{
    // Both values are fetched together, so one that is not 0 shows that an earlier call got
    // through.
    if (logPixelsX != 0 || logPixelsY != 0)
        return true;
    HDC screen = GetDC(nullptr);
    HDC memory = CreateCompatibleDC(screen);
    ReleaseDC(nullptr, screen);
    if (!memory)
        return false;
    logPixelsX = GetDeviceCaps(memory, LOGPIXELSX);
    logPixelsY = GetDeviceCaps(memory, LOGPIXELSY);
    DeleteDC(memory);
    return true;
}

// The path is UTF-8, whose ASCII bytes never occur inside another character.
bool contains(const char* text, const char* part)
{
    return std::strstr(text, part) != nullptr;
}

}  // namespace

DibImage::DibImage()
    : dc(nullptr), bitmap(nullptr), width(0), height(0), pitch(0), info(), oldBitmap(nullptr),
      bits(nullptr)
{
}

DibImage::~DibImage()
{
    destroy();
}

bool DibImage::create(int newWidth, int newHeight)
{
    // Released first, so an image that already holds a bitmap can be reused, and a failure further
    // down leaves it empty.
    destroy();
    width = newWidth;
    height = newHeight;
    // Rounds a row up to whole 32-bit units, which adds nothing at 32 bits per pixel: width 3
    // gives (96 + 31) / 32 = 3 units, so 12 bytes. Rows therefore have no padding, and
    // copyLuminance and decodeTga can do without the pitch.
    pitch = ((width * 32 + 31) / 32) * 4;
    dc = CreateCompatibleDC(nullptr);
    if (!dc) {
        destroy();
        return false;
    }
    ZeroMemory(&info, sizeof info);
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;  // negative: rows top-down
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* pixels = nullptr;
    bitmap = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &pixels, nullptr, 0);
    if (!bitmap) {
        destroy();
        return false;
    }
    // The pixels belong to the DIB section: DeleteObject on the bitmap frees them, so destroy only
    // sets this pointer to null.
    bits = static_cast<unsigned char*>(pixels);
    // Pending GDI work must be done before the bits are touched directly.
    GdiFlush();
    return true;
}

void DibImage::destroy()
{
    // GDI does not delete a bitmap that is still selected into a device context, so it comes out
    // before either is deleted.
    deselectBitmap();
    if (bitmap) {
        DeleteObject(bitmap);
        bitmap = nullptr;
    }
    if (dc) {
        DeleteDC(dc);
        dc = nullptr;
    }
    pitch = height = width = 0;
    oldBitmap = nullptr;
    bits = nullptr;
}

bool DibImage::load(const char* filename, std::string* problem, bool* unread)
{
    std::string why;
    std::string bytes;
    const FileReadResult read = readFileBytes(filename, PICTURE_FILE_LIMIT, "a picture file", bytes, why);
    bool loaded = false;
    if (read == FILE_READ_OK) {
        // The picture's size is not known yet, so 1 x 1 stands in for it and only an empty file is
        // refused here. Each loader repeats the check with the real size.
        why = emptyPictureProblem(bytes.size(), 1, 1);
        if (why.empty())
            loaded = contains(filename, ".TGA") || contains(filename, ".tga") ? loadTarga(bytes, why)
                                                                             : loadPicture(bytes, why);
    }
    if (problem)
        *problem = loaded ? std::string() : why;
    // Bytes that were read but could not be decoded give false here, even though load itself
    // fails.
    if (unread)
        *unread = read != FILE_READ_OK;
    return loaded;
}

void DibImage::selectBitmap()
{
    // Keeps the object the device context held before, which deselectBitmap needs to put back.
    if (dc)
        oldBitmap = SelectObject(dc, bitmap);
}

void DibImage::deselectBitmap()
{
    // A null oldBitmap means that nothing is selected, so destroy can call this at any time, even
    // on an image that was never created.
    if (dc && oldBitmap) {
        SelectObject(dc, oldBitmap);
        oldBitmap = nullptr;
    }
}

void DibImage::copyToLuminance(unsigned char* destination) const
{
    copyLuminance(destination, bits, width, height);
}

void DibImage::flipVertical()
{
    flipRows(bits, height, pitch);
}

bool DibImage::loadTarga(const std::string& file, std::string& problem)
{
    const unsigned char* data = reinterpret_cast<const unsigned char*>(file.data());
    TgaInfo tga;
    if (!readTgaHeader(data, file.size(), tga)) {
        problem = "is not a TGA file the reader takes (uncompressed, 8, 24 or 32 bits, at most 4096 x 4096)";
        return false;
    }
    problem = truncationProblem(file.size(), tga.fileSize);
    if (problem.empty())
        problem = emptyPictureProblem(file.size(), tga.width, tga.height);
    if (!problem.empty())
        return false;
    // Comes after all the checks because create releases the present picture: a file refused above
    // leaves the image as it was.
    if (!create(tga.width, tga.height)) {
        problem = "could not be given a bitmap";
        return false;
    }
    decodeTga(data, file.size(), tga, bits);
    return true;
}

bool DibImage::loadPicture(const std::string& file, std::string& problem)
{
    // The message for the early returns below that set none of their own: no display resolution,
    // no lock, no stream.
    problem = "cannot be read";
    if (!readDisplayResolution())
        return false;
    // The decoder reads from a stream on movable global memory.
    HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE | GMEM_NODISCARD, file.size());
    if (!memory) {
        problem = "does not fit in memory";
        return false;
    }
    void* locked = GlobalLock(memory);
    if (!locked) {
        GlobalFree(memory);
        return false;
    }
    std::memcpy(locked, file.data(), file.size());
    GlobalUnlock(memory);

    IStream* stream = nullptr;
    // FALSE keeps the memory ours when the stream is released, so it is freed here on failure and
    // after the Release below otherwise.
    if (FAILED(CreateStreamOnHGlobal(memory, FALSE, &stream))) {
        GlobalFree(memory);
        return false;
    }
    IPicture* picture = nullptr;
    const HRESULT loaded = OleLoadPicture(stream, 0, FALSE, IID_IPicture,
                                          reinterpret_cast<void**>(&picture));
    stream->Release();
    GlobalFree(memory);
    if (FAILED(loaded) || !picture) {
        problem = "is not a picture the decoder reads";
        return false;
    }

    // HIMETRIC (hundredths of a millimetre) to pixels at the display's resolution.
    OLE_XSIZE_HIMETRIC hmWidth = 0;
    OLE_YSIZE_HIMETRIC hmHeight = 0;
    picture->get_Width(&hmWidth);
    picture->get_Height(&hmHeight);
    // An inch is 2540 HIMETRIC units and MulDiv rounds to the nearest: at 96 pixels per inch, 1000
    // units give 37.8, so 38 pixels. A width of 10 units gives 0, which the check below turns into
    // a problem.
    const int pixelWidth = MulDiv(hmWidth, logPixelsX, 2540);
    const int pixelHeight = MulDiv(hmHeight, logPixelsY, 2540);
    problem = emptyPictureProblem(file.size(), pixelWidth, pixelHeight);
    if (!problem.empty()) {
        picture->Release();
        return false;
    }
    if (!create(pixelWidth, pixelHeight)) {
        picture->Release();
        problem = "could not be given a bitmap";
        return false;
    }
    // The source rectangle starts at the picture's bottom edge with a negative
    // height, so the picture lands upright in the top-down bitmap.
    selectBitmap();
    // The target rectangle is in pixels, as create has just set them, while the source rectangle
    // is in HIMETRIC; Render scales one to the other.
    const HRESULT rendered =
        picture->Render(dc, 0, 0, width, height, 0, hmHeight, hmWidth, -hmHeight, nullptr);
    deselectBitmap();
    picture->Release();
    if (FAILED(rendered)) {
        problem = "could not be drawn by the decoder";
        return false;
    }
    problem.clear();
    return true;
}
