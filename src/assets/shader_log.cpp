#include "assets/shader_log.h"

#include <cctype>
#include <string_view>

namespace {
// Reads a decimal number at text[pos], moving pos past it; false when none.
bool readNumber(std::string_view text, std::size_t& pos, long& value)
{
    const std::size_t start = pos;
    value = 0;
    while (pos < text.size() && std::isdigit(static_cast<unsigned char>(text[pos])) && pos - start < 9)
        value = value * 10 + (text[pos++] - '0');
    return pos > start && (pos == text.size() || !std::isdigit(static_cast<unsigned char>(text[pos])));
}

bool readLiteral(std::string_view text, std::size_t& pos, std::string_view literal)
{
    if (text.substr(pos, literal.size()) != literal)
        return false;
    pos += literal.size();
    return true;
}

// "S:L(C): rest" (Mesa) or "S(L) : rest" (NVIDIA); line and rest on success.
bool parseLeadingPosition(std::string_view text, long& line, std::string_view& rest)
{
    std::size_t pos = 0;
    long source = 0;
    long column = 0;
    if (!readNumber(text, pos, source))
        return false;
    if (readLiteral(text, pos, ":")) {
        if (!readNumber(text, pos, line) || !readLiteral(text, pos, "(") || !readNumber(text, pos, column) ||
            !readLiteral(text, pos, "):"))
            return false;
    } else if (!readLiteral(text, pos, "(") || !readNumber(text, pos, line) || !readLiteral(text, pos, ")") ||
               !(readLiteral(text, pos, " :") || readLiteral(text, pos, ":"))) {
        return false;
    }
    readLiteral(text, pos, " ");
    rest = text.substr(pos);
    return true;
}

// "KIND: S:L: rest" (AMD, Intel); the kind ("ERROR", "WARNING") and line.
bool parseKindFirst(std::string_view text, std::string_view& kind, long& line, std::string_view& rest)
{
    const std::size_t colon = text.find(": ");
    if (colon == std::string_view::npos || colon == 0)
        return false;
    for (std::size_t i = 0; i < colon; ++i)
        if (!std::isalpha(static_cast<unsigned char>(text[i])))
            return false;
    std::size_t pos = colon + 2;
    long source = 0;
    if (!readNumber(text, pos, source) || !readLiteral(text, pos, ":") || !readNumber(text, pos, line) ||
        !readLiteral(text, pos, ":"))
        return false;
    readLiteral(text, pos, " ");
    kind = text.substr(0, colon);
    rest = text.substr(pos);
    return true;
}

std::string rewriteLine(std::string_view text, const std::string& fileName, int stageFirstLine)
{
    long line = 0;
    std::string_view rest;
    std::string_view kind;
    std::string result;
    if (parseLeadingPosition(text, line, rest)) {
        result = fileName + ":" + std::to_string(stageFirstLine + line - 1) + ": ";
    } else if (parseKindFirst(text, kind, line, rest)) {
        result = fileName + ":" + std::to_string(stageFirstLine + line - 1) + ": ";
        result.append(kind.data(), kind.size());
        result += ": ";
    } else {
        return std::string(text);
    }
    result.append(rest.data(), rest.size());
    return result;
}
} // namespace

std::vector<std::string> rewriteCompileLog(const std::string& log, const std::string& fileName,
                                           int stageFirstLine)
{
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < log.size()) {
        std::size_t end = log.find_first_of(std::string("\n\r\0", 3), start);
        if (end == std::string::npos)
            end = log.size();
        if (end > start)
            lines.push_back(rewriteLine(std::string_view(log).substr(start, end - start), fileName, stageFirstLine));
        start = end + 1;
    }
    return lines;
}
