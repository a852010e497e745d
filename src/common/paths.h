// Folder and file names between the core and Win32. The core keeps names as
// UTF-8 in std::string; Win32's wide calls take UTF-16, held in std::wstring
// (wchar_t is 16 bits on Windows; natively each element holds one 16-bit
// unit). Platform-free: paths_win32.cpp makes the calls.
#pragma once

#include <cstddef>
#include <string>

// UTF-16 to UTF-8. An unpaired surrogate, which a Windows name may hold, is
// written as its own three-byte sequence (as WTF-8 does), so that every name
// comes back unchanged from utf16FromUtf8.
std::string utf8FromUtf16(const std::wstring& text);
// UTF-8 to UTF-16. The three-byte form of a surrogate gives that unit back;
// a byte that begins no valid sequence gives U+FFFD.
std::wstring utf16FromUtf8(const std::string& text);

// The folder of a file's path, its separator kept ("C:\Demo\x.exe" gives
// "C:\Demo\"); "" for a bare name.
std::string folderOf(const std::string& path);
// folder with a backslash at its end, unless it is "" or has one.
std::string withSeparator(std::string folder);

// The longest full path the plain (non "\\?\") Win32 calls take, its
// terminating zero not counted (MAX_PATH - 1).
const std::size_t PLAIN_PATH_LIMIT = 259;
// A full path in the extended-length form that takes up to 32767 characters:
// "C:\x" gives "\\?\C:\x", "\\server\share\x" gives "\\?\UNC\server\share\x";
// one already in a "\\?\" or "\\.\" form stays as it is. Forward slashes
// become backslashes, since the prefix turns off Windows' own rewriting of
// the path (fullPath comes from GetFullPathNameW, which has resolved "..").
std::wstring extendedLengthPath(const std::wstring& fullPath);

// The length of the UTF-8 sequence at text[at] (1 to 4) and the code point
// it encodes; 0 when no valid sequence begins there. The three-byte forms of
// the surrogates count as valid.
std::size_t utf8Sequence(const std::string& text, std::size_t at, unsigned long& codePoint);
// Walks text calling visit(at, length, codePoint) for each sequence, and
// visit(at, 0, 0) for each byte that begins none.
template <typename Visit>
void forEachCodePoint(const std::string& text, Visit&& visit)
{
    for (std::size_t at = 0; at < text.size();) {
        unsigned long codePoint = 0;
        const std::size_t length = utf8Sequence(text, at, codePoint);
        visit(at, length, length ? codePoint : 0ul);
        at += length ? length : 1;
    }
}
