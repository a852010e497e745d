// UTF-8 and UTF-16 names, and the forms of a path that Win32 takes.
#include "common/paths.h"

namespace {
// The bounds test comes first, so a sequence cut off by the end of text fails here instead of
// reading past it.
bool continuation(const std::string& text, std::size_t at)
{
    return at < text.size() && (static_cast<unsigned char>(text[at]) & 0xC0) == 0x80;
}

// Surrogate code points are not refused: they fall in the three-byte branch, which is how an
// unpaired one survives the round trip. Example: 0x20AC gives E0|2, 80|02, 80|2C, the bytes E2 82
// AC. Callers keep codePoint at or below 0x10FFFF.
void appendUtf8(std::string& out, unsigned long codePoint)
{
    if (codePoint < 0x80) {
        out += static_cast<char>(codePoint);
    } else if (codePoint < 0x800) {
        out += static_cast<char>(0xC0 | (codePoint >> 6));
        out += static_cast<char>(0x80 | (codePoint & 0x3F));
    } else if (codePoint < 0x10000) {
        out += static_cast<char>(0xE0 | (codePoint >> 12));
        out += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (codePoint & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (codePoint >> 18));
        out += static_cast<char>(0x80 | ((codePoint >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (codePoint & 0x3F));
    }
}

bool isHighSurrogate(unsigned long unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
bool isLowSurrogate(unsigned long unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }
} // namespace

// at must lie inside text. The lead byte fixes the length and the top bits, and each later byte
// shifts in six more. When 0 is returned codePoint may hold a partial value, so callers go by the
// length, as forEachCodePoint does.
std::size_t utf8Sequence(const std::string& text, std::size_t at, unsigned long& codePoint)
{
    const unsigned long lead = static_cast<unsigned char>(text[at]);
    std::size_t length = 0;
    unsigned long low = 0x80;  // the second byte's range, narrowed where the lead byte needs it
    unsigned long high = 0xBF;
    if (lead < 0x80) {
        codePoint = lead;
        return 1;
    } else if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        codePoint = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        codePoint = lead & 0x0F;
        if (lead == 0xE0)
            low = 0xA0;  // shorter forms are overlong
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        codePoint = lead & 0x07;
        if (lead == 0xF0)
            low = 0x90;
        if (lead == 0xF4)
            high = 0x8F;  // above U+10FFFF otherwise
    } else {
        // Here the lead is a stray continuation byte, C0 or C1 (which could only spell values
        // below 0x80 the long way), or F5 and above, past the last code point.
        return 0;
    }
    for (std::size_t i = 1; i < length; ++i) {
        if (!continuation(text, at + i))
            return 0;
        const unsigned long byte = static_cast<unsigned char>(text[at + i]);
        // Only the second byte can make a form overlong or too large. ED has no narrowed range, so
        // D800 to DFFF pass, as utf16FromUtf8 needs for unpaired surrogates.
        if (i == 1 && (byte < low || byte > high))
            return 0;
        codePoint = (codePoint << 6) | (byte & 0x3F);
    }
    return length;
}

std::string utf8FromUtf16(const std::wstring& text)
{
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        unsigned long unit = static_cast<unsigned long>(text[i]);
        if (isHighSurrogate(unit) && i + 1 < text.size() && isLowSurrogate(static_cast<unsigned long>(text[i + 1]))) {
            // Each half carries ten bits above 0x10000: D83D DE00 gives 0x10000 + (0x3D << 10) +
            // 0x200 = 0x1F600. The extra step of i keeps the low half from being written again by
            // itself.
            unit = 0x10000 + ((unit - 0xD800) << 10) + (static_cast<unsigned long>(text[i + 1]) - 0xDC00);
            ++i;
        }
        appendUtf8(out, unit);
    }
    return out;
}

std::wstring utf16FromUtf8(const std::string& text)
{
    std::wstring out;
    out.reserve(text.size());
    // Each invalid byte gives its own U+FFFD, so a three-byte sequence cut after two bytes gives
    // two of them.
    forEachCodePoint(text, [&out](std::size_t, std::size_t length, unsigned long codePoint) {
        if (length == 0) {
            out += static_cast<wchar_t>(0xFFFD);
        } else if (codePoint < 0x10000) {
            out += static_cast<wchar_t>(codePoint);
        } else {
            // Undoes the pairing in utf8FromUtf16: 0x1F600 less 0x10000 is 0xF600, which splits
            // into 0x3D and 0x200, giving D83D DE00.
            out += static_cast<wchar_t>(0xD800 + ((codePoint - 0x10000) >> 10));
            out += static_cast<wchar_t>(0xDC00 + ((codePoint - 0x10000) & 0x3FF));
        }
    });
    return out;
}

std::string folderOf(const std::string& path)
{
    const std::size_t slash = path.find_last_of("\\/");
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

std::string withSeparator(std::string folder)
{
    if (!folder.empty() && folder.back() != '\\')
        folder += '\\';
    return folder;
}

std::wstring extendedLengthPath(const std::wstring& fullPath)
{
    // Must come before the slashes are rewritten, since a path already in one of these forms is
    // returned untouched.
    if (fullPath.compare(0, 4, L"\\\\?\\") == 0 || fullPath.compare(0, 4, L"\\\\.\\") == 0)
        return fullPath;
    std::wstring path = fullPath;
    for (wchar_t& c : path)
        if (c == L'/')
            c = L'\\';
    // Tested after the rewriting, so "//server/share" is recognised as a network path too. Its two
    // leading backslashes are dropped because the UNC prefix brings its own.
    if (path.compare(0, 2, L"\\\\") == 0)
        return L"\\\\?\\UNC\\" + path.substr(2);
    return L"\\\\?\\" + path;
}
