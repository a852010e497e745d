// Driver logs rewritten to the program file's own lines.
#include "assets/shader_log.h"

#include <cctype>
#include <string_view>

namespace {
// Reads a decimal number at text[pos], moving pos past it; false when none.
bool readNumber(std::string_view text, std::size_t& pos, long& value)
{
    const std::size_t start = pos;
    value = 0;
    // At most nine digits are taken, so value fits even a 32-bit long. With a tenth digit the
    // return below is false rather than a cut-off number. On failure pos may already have moved,
    // so callers give up on the whole form.
    while (pos < text.size() && std::isdigit(static_cast<unsigned char>(text[pos])) && pos - start < 9)
        value = value * 10 + (text[pos++] - '0');
    return pos > start && (pos == text.size() || !std::isdigit(static_cast<unsigned char>(text[pos])));
}

// Moves pos only on a match, so a caller can try one literal after another at the same place, as
// the " :" or ":" choice below does.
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
    // Only letters may stand before the first ": ", so a sentence such as "Link failed: 0:7: x" is
    // not taken for a position, since its blank fails here.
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

// "file:L: " for the compiled source's line.
std::string positionText(const std::string& fileName, const StageMap& stage, long line)
{
    // The line is in the source as compiled, so placeOf must first undo the inserted lines and the
    // included text before a file name can be chosen.
    const SourcePlace place = placeOf(stage, line);
    return (place.shared ? stage.sharedName : fileName) + ":" + std::to_string(place.line) + ": ";
}

std::string rewriteLine(std::string_view text, const std::string& fileName, const StageMap& stage)
{
    long line = 0;
    std::string_view rest;
    std::string_view kind;
    std::string result;
    // The two forms cannot both match: the first needs a digit at the start, the second a letter.
    // For "ERROR: 0:7: x" the position moves to the front and the kind follows it.
    if (parseLeadingPosition(text, line, rest)) {
        result = positionText(fileName, stage, line);
    } else if (parseKindFirst(text, kind, line, rest)) {
        result = positionText(fileName, stage, line);
        result.append(kind.data(), kind.size());
        result += ": ";
    } else {
        return std::string(text);
    }
    result.append(rest.data(), rest.size());
    return result;
}

// Calls each(line) for every non-empty line of log.
template <typename Each> void forEachLine(const std::string& log, Each each)
{
    std::size_t start = 0;
    while (start < log.size()) {
        // The explicit length 3 keeps the NUL in the set; without it the string would stop at
        // "\r". A CR LF pair leaves an empty piece between its two characters, which the test
        // below skips.
        std::size_t end = log.find_first_of(std::string("\n\r\0", 3), start);
        if (end == std::string::npos)
            end = log.size();
        if (end > start)
            each(std::string_view(log).substr(start, end - start));
        start = end + 1;
    }
}

enum LinkSection { SECTION_NONE, SECTION_VERTEX, SECTION_FRAGMENT };

// A link log's heading ("Vertex info", "Fragment info", "Geometry info"):
// true and the stage it opens (SECTION_NONE for another stage).
bool isSectionHeading(std::string_view text, LinkSection& section)
{
    // Trailing blanks and colons are cut first, so "Vertex info:" counts as a heading too. section
    // is written only when the function returns true, so an ordinary line leaves the current
    // section in force.
    const std::size_t end = text.find_last_not_of(" \t:");
    if (end == std::string_view::npos)
        return false;
    const std::string_view words = text.substr(0, end + 1);
    const std::string_view suffix = " info";
    if (words.size() <= suffix.size() || words.substr(words.size() - suffix.size()) != suffix)
        return false;
    const std::string_view stage = words.substr(0, words.size() - suffix.size());
    for (char c : stage)
        if (!std::isalpha(static_cast<unsigned char>(c)))
            return false;
    // Another stage's heading resets the section to SECTION_NONE; otherwise the positions below it
    // would be mapped through the lines of the stage before it.
    section = stage == "Vertex" ? SECTION_VERTEX : stage == "Fragment" ? SECTION_FRAGMENT : SECTION_NONE;
    return true;
}
} // namespace

std::vector<std::string> rewriteCompileLog(const std::string& log, const std::string& fileName,
                                           const StageMap& stage)
{
    std::vector<std::string> lines;
    forEachLine(log, [&](std::string_view line) { lines.push_back(rewriteLine(line, fileName, stage)); });
    return lines;
}

std::vector<std::string> rewriteLinkLog(const std::string& log, const std::string& fileName,
                                        const StageMap& vertex, const StageMap& fragment)
{
    std::vector<std::string> lines;
    LinkSection section = SECTION_NONE;
    forEachLine(log, [&](std::string_view line) {
        // The heading test must come first, because it updates section for the lines that follow.
        // After "Fragment info", a line "0(7) : error x" is mapped with fragment; before any
        // heading the same line is copied as it is.
        if (isSectionHeading(line, section) || section == SECTION_NONE)
            lines.emplace_back(line);
        else
            lines.push_back(rewriteLine(line, fileName, section == SECTION_VERTEX ? vertex : fragment));
    });
    return lines;
}

std::vector<std::string> rewriteBuildLog(const ProgramBuild& build, const std::string& fileName)
{
    // A failed compile needs only its own stage's map. The default case takes STAGE_NONE, where
    // the log may speak of both stages.
    switch (build.failedStage) {
    case STAGE_VERTEX:
        return rewriteCompileLog(build.log, fileName, build.vertexLines);
    case STAGE_FRAGMENT:
        return rewriteCompileLog(build.log, fileName, build.fragmentLines);
    default:
        return rewriteLinkLog(build.log, fileName, build.vertexLines, build.fragmentLines);
    }
}

std::string joinLines(const std::vector<std::string>& lines)
{
    std::string text;
    // The line feed goes before every line but the first, so the text has none at its end, and an
    // empty list gives an empty string.
    for (std::size_t i = 0; i < lines.size(); ++i)
        text += (i > 0 ? "\n" : "") + lines[i];
    return text;
}
