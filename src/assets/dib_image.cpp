#include "assets/dib_image.h"

#include "assets/content_checks.h"
#include "assets/pixels.h"
#include "assets/tga.h"

#include <ole2.h>
#include <olectl.h>
#include <mbstring.h>

#include <algorithm>
#include <vector>

namespace {

// Display resolution for the picture path: read on first use, then kept.
int logPixelsX = 0;
int logPixelsY = 0;

bool readDisplayResolution()
{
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

HANDLE openForReading(const char* filename)
{
    return CreateFileA(filename, FILE_READ_DATA, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                       FILE_ATTRIBUTE_NORMAL, nullptr);
}

bool contains(const char* text, const char* part)
{
    return _mbsstr(reinterpret_cast<const unsigned char*>(text),
                   reinterpret_cast<const unsigned char*>(part)) != nullptr;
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
    destroy();
    width = newWidth;
    height = newHeight;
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
    bits = static_cast<unsigned char*>(pixels);
    // Pending GDI work must be done before the bits are touched directly.
    GdiFlush();
    return true;
}

void DibImage::destroy()
{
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

bool DibImage::load(const char* filename, std::string* problem)
{
    std::string why;
    const bool loaded = contains(filename, ".TGA") || contains(filename, ".tga") ? loadTarga(filename, why)
                                                                                 : loadPicture(filename, why);
    if (problem)
        *problem = loaded ? std::string() : why;
    return loaded;
}

void DibImage::selectBitmap()
{
    if (dc)
        oldBitmap = SelectObject(dc, bitmap);
}

void DibImage::deselectBitmap()
{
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

bool DibImage::loadTarga(const char* filename, std::string& problem)
{
    HANDLE file = openForReading(filename);
    if (file == INVALID_HANDLE_VALUE) {
        problem = "cannot be opened";
        return false;
    }
    // The header tells how much of the file is needed; a refused, oversized
    // or truncated file is turned down before anything is allocated.
    unsigned char header[TGA_HEADER_SIZE] = {};
    DWORD read = 0;
    ReadFile(file, header, sizeof header, &read, nullptr);
    TgaInfo tga;
    if (!readTgaHeader(header, read, tga)) {
        CloseHandle(file);
        problem = "is not a TGA file the reader takes (uncompressed, 8, 24 or 32 bits, at most 4096 x 4096)";
        return false;
    }
    LARGE_INTEGER fileSize = {};
    if (!GetFileSizeEx(file, &fileSize))
        fileSize.QuadPart = read;
    problem = truncationProblem(static_cast<std::size_t>(fileSize.QuadPart), tga.fileSize);
    if (!problem.empty()) {
        CloseHandle(file);
        return false;
    }
    std::vector<unsigned char> data(tga.fileSize);
    std::copy(header, header + read, data.begin());
    DWORD rest = 0;
    if (read == sizeof header && data.size() > sizeof header)
        ReadFile(file, &data[sizeof header], DWORD(data.size() - sizeof header), &rest, nullptr);
    CloseHandle(file);
    if (!create(tga.width, tga.height)) {
        problem = "could not be given a bitmap";
        return false;
    }
    decodeTga(data.data(), read + rest, tga, bits);
    return true;
}

bool DibImage::loadPicture(const char* filename, std::string& problem)
{
    problem = "cannot be read";
    if (!readDisplayResolution())
        return false;
    HANDLE file = openForReading(filename);
    if (file == INVALID_HANDLE_VALUE) {
        problem = "cannot be opened";
        return false;
    }
    const DWORD size = GetFileSize(file, nullptr);
    if (size == 0 || size == INVALID_FILE_SIZE) {
        CloseHandle(file);
        problem = "is empty";
        return false;
    }
    HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE | GMEM_NODISCARD, size);
    if (!memory) {
        CloseHandle(file);
        problem = "does not fit in memory";
        return false;
    }
    void* locked = GlobalLock(memory);
    if (!locked) {
        GlobalFree(memory);
        CloseHandle(file);
        return false;
    }
    DWORD read = 0;
    const BOOL readOk = ReadFile(file, locked, size, &read, nullptr);
    GlobalUnlock(memory);
    CloseHandle(file);
    if (!readOk) {
        GlobalFree(memory);
        return false;
    }

    IStream* stream = nullptr;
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
    if (!create(MulDiv(hmWidth, logPixelsX, 2540), MulDiv(hmHeight, logPixelsY, 2540))) {
        picture->Release();
        problem = "could not be given a bitmap";
        return false;
    }
    // The source rectangle starts at the picture's bottom edge with a negative
    // height, so the picture lands upright in the top-down bitmap.
    selectBitmap();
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
