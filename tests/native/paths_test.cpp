// Names between UTF-8 and UTF-16, and the path forms the Win32 calls take.
#include "common/paths.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

namespace {
// UTF-16 units, written out so that the test reads the same where wchar_t
// has 32 bits.
std::wstring units(std::initializer_list<unsigned> list)
{
    std::wstring text;
    for (unsigned unit : list)
        text += static_cast<wchar_t>(unit);
    return text;
}
} // namespace

// Every Windows name comes back unchanged through UTF-8, an unpaired
// surrogate (which NTFS allows) included.
TEST(FolderNames, Utf16AndUtf8RoundTrip)
{
    const struct {
        std::wstring wide;
        std::string utf8;
    } cases[] = {
        {units({'C', ':', '\\', 'x'}), "C:\\x"},
        {units({0x41E, 0x440, 0x432, 0x430, 0x43B, 0x430, ' ', 0x434, 0x435, 0x43C, 0x43E}), "Орвала демо"},
        {units({0xE9, 0x20AC}), "\xC3\xA9\xE2\x82\xAC"},
        {units({0xD83D, 0xDE00}), "\xF0\x9F\x98\x80"},  // outside the first plane: a surrogate pair
        {units({'a', 0xD800, 'b'}), "a\xED\xA0\x80" "b"},
        {units({0xDC00, 0xD800}), "\xED\xB0\x80\xED\xA0\x80"},  // the wrong order: two unpaired units
        {units({}), ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(utf8FromUtf16(c.wide), c.utf8) << c.utf8;
        EXPECT_EQ(utf16FromUtf8(c.utf8), c.wide) << c.utf8;
    }
}

// Bytes that begin no valid sequence become U+FFFD one byte at a time, and
// the text after them is read as before.
TEST(FolderNames, InvalidUtf8BecomesTheReplacementCharacter)
{
    const unsigned bad = 0xFFFD;
    const struct {
        std::string utf8;
        std::wstring wide;
    } cases[] = {
        {"\xFF" "a", units({bad, 'a'})},
        {"\xC0\xAF", units({bad, bad})},  // an overlong '/'
        {"\xE0\x80\xAF", units({bad, bad, bad})},
        {"\xD0", units({bad})},  // cut short at the end
        {"\xD0" "a", units({bad, 'a'})},
        {"\xF4\x90\x80\x80", units({bad, bad, bad, bad})},  // above U+10FFFF
        {"\xE9t\xE9", units({bad, 't', bad})},  // Latin-1, not UTF-8
    };
    for (const auto& c : cases)
        EXPECT_EQ(utf16FromUtf8(c.utf8), c.wide) << c.utf8;
}

TEST(FolderNames, TheExesFolderAndTheSeparator)
{
    EXPECT_EQ(folderOf("C:\\Орвала демо\\orvala_demo.exe"), "C:\\Орвала демо\\");
    EXPECT_EQ(folderOf("Z:/tmp\\a/b.exe"), "Z:/tmp\\a/");
    EXPECT_EQ(folderOf("orvala_demo.exe"), "");
    EXPECT_EQ(folderOf(""), "");
    EXPECT_EQ(withSeparator("C:\\Work"), "C:\\Work\\");
    EXPECT_EQ(withSeparator("C:\\"), "C:\\");
    EXPECT_EQ(withSeparator(""), "");
}

TEST(FolderNames, ExtendedLengthForms)
{
    const struct {
        const wchar_t* full;
        const wchar_t* extended;
    } cases[] = {
        {L"C:\\Demo\\Content/Textures/a.jpg", L"\\\\?\\C:\\Demo\\Content\\Textures\\a.jpg"},
        {L"\\\\server\\share\\Demo\\a.jpg", L"\\\\?\\UNC\\server\\share\\Demo\\a.jpg"},
        {L"//server/share/a.jpg", L"\\\\?\\UNC\\server\\share\\a.jpg"},
        {L"\\\\?\\C:\\Demo\\a.jpg", L"\\\\?\\C:\\Demo\\a.jpg"},
        {L"\\\\?\\UNC\\server\\share\\a.jpg", L"\\\\?\\UNC\\server\\share\\a.jpg"},
        {L"\\\\.\\C:\\a.jpg", L"\\\\.\\C:\\a.jpg"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(extendedLengthPath(c.full), c.extended);
}
