// The stage markers found in a program file, the lines spliced after #version
// and the shared file's text put in for "#include".
#include "assets/shader_source.h"

#include <algorithm>
#include <cctype>
#include <string_view>

StageSpans findStageSpans(const char* text, std::size_t size)
{
    const std::string_view buffer(text, size);
    const std::size_t vertex = buffer.find(VERTEX_MARKER);
    const std::size_t fragment = buffer.find(FRAGMENT_MARKER);
    // Offsets as signed 64-bit values; a missing marker counts as -1.
    const long long v = vertex == std::string_view::npos ? -1 : static_cast<long long>(vertex);
    // Signed values let the lengths below go negative, which stageText reads as "up to the NUL".
    const long long f = fragment == std::string_view::npos ? -1 : static_cast<long long>(fragment);

    StageSpans spans = {};
    spans.hasVertex = v >= 0;
    spans.hasFragment = f >= 0;
    if (spans.hasVertex) {
        spans.vertexOffset = std::size_t(v + MARKER_LENGTH);
        // The vertex part stops where the fragment marker begins. With no fragment marker f is -1,
        // and with one that comes earlier f is below v; either way the length is negative and the
        // part runs to the end of the buffer.
        spans.vertexLength = static_cast<int>(f - (v + MARKER_LENGTH));
    }
    if (spans.hasFragment) {
        spans.fragmentOffset = std::size_t(f + MARKER_LENGTH);
        // The fragment part runs to the end of the text, even over a vertex marker that comes
        // after it.
        spans.fragmentLength = static_cast<int>(static_cast<long long>(size) - (f + MARKER_LENGTH));
    }
    return spans;
}

std::size_t lineEndLength(std::string_view text, std::size_t p)
{
    if (p >= text.size() || (text[p] != '\n' && text[p] != '\r'))
        return 0;
    // CR LF and LF CR each count as one line end, but two equal characters are two: "\n\n" gives 1
    // at each place. All line counting here goes through this rule, so that the line numbers agree
    // with each other.
    const bool pair = p + 1 < text.size() && (text[p + 1] == '\n' || text[p + 1] == '\r') && text[p + 1] != text[p];
    return pair ? 2 : 1;
}

int lineEnds(std::string_view text)
{
    int count = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const std::size_t end = lineEndLength(text, i);
        if (end > 0) {
            ++count;
            // Steps over the second character of a pair so that it is not counted again:
            // "a\r\n\nb" has two line ends.
            i += end - 1;
        }
    }
    return count;
}

int lineOfOffset(const char* text, std::size_t offset)
{
    return 1 + lineEnds(std::string_view(text, offset));
}

namespace {
bool isLineEnd(char c)
{
    return c == '\n' || c == '\r';
}

bool isIdentifierChar(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

// The offset past the comment that starts at p ("//" to the line end, which
// stays; "/*" to "*/", or the end when it is never closed); p when none does.
std::size_t pastComment(std::string_view text, std::size_t p)
{
    if (text.substr(p, 2) == "//") {
        const std::size_t end = text.find_first_of("\r\n", p);
        return end == std::string_view::npos ? text.size() : end;
    }
    if (text.substr(p, 2) == "/*") {
        const std::size_t end = text.find("*/", p + 2);
        return end == std::string_view::npos ? text.size() : end + 2;
    }
    return p;
}

// The offset past blanks and comments from p; line ends count as blanks
// only when acrossLines.
std::size_t pastBlanks(std::string_view text, std::size_t p, bool acrossLines)
{
    while (p < text.size()) {
        const char c = text[p];
        if (c == ' ' || c == '\t' || c == '\v' || c == '\f' || (acrossLines && isLineEnd(c))) {
            ++p;
            continue;
        }
        const std::size_t next = pastComment(text, p);
        if (next == p)
            break;
        // A "//" comment leaves p at its line end, so without acrossLines the next turn stops
        // there and the caller stays on its line.
        p = next;
    }
    return p;
}

// The offset just past the line end that ends the stage's "#version"
// directive (the end of the stage when none does), or npos when the stage's
// first token is not that directive. A block comment opened on the
// directive's line ends the line only where the comment closes.
std::size_t afterVersionDirective(std::string_view stage)
{
    std::size_t p = pastBlanks(stage, 0, true);
    if (p >= stage.size() || stage[p] != '#')
        return std::string_view::npos;
    p = pastBlanks(stage, p + 1, false);
    // The character after the word is checked too, so that "#versions" is not taken for the
    // directive.
    if (stage.substr(p, 7) != "version" || (p + 7 < stage.size() && isIdentifierChar(stage[p + 7])))
        return std::string_view::npos;
    p += 7;
    while (p < stage.size() && !isLineEnd(stage[p])) {
        const std::size_t next = pastComment(stage, p);
        p = next == p ? p + 1 : next;
    }
    return p + lineEndLength(stage, p);
}
} // namespace

StageSplice spliceStage(const char* stage, std::size_t length, const std::string& lines)
{
    const std::string_view text(stage, length);
    StageSplice splice = {0, std::string(), 0, 0};
    // An all-zero splice leaves the stage as it was, and fileLineOf then sees insertedLines as 0
    // and shifts nothing.
    if (lines.empty())
        return splice;
    const std::size_t head = afterVersionDirective(text);
    // Without the directive the lines go to the very front. With it they must come after, because
    // GLSL allows nothing but blanks and comments before "#version".
    splice.headLength = head == std::string_view::npos ? 0 : head;
    // Each inserted line ends in CR LF: a lone CR or LF would make one line
    // end with a stage text that starts with the other.
    for (std::size_t start = 0; start < lines.size();) {
        std::size_t end = lines.find_first_of("\r\n", start);
        end = end == std::string::npos ? lines.size() : end;
        splice.inserted.append(lines, start, end - start).append("\r\n");
        ++splice.insertedLines;
        // Empty lines are kept and counted: "#define A\n\n#define B" gives three inserted lines,
        // the last one ended here although it had no line end. At the end of lines lineEndLength
        // is 0, so start reaches the size and the loop ends.
        start = end + lineEndLength(lines, end);
    }
    splice.firstInsertedLine = 1 + lineEnds(text.substr(0, splice.headLength));
    // A "#version" line that ends the stage without a line end needs one.
    if (splice.headLength > 0 && !isLineEnd(text[splice.headLength - 1])) {
        splice.inserted.insert(0, "\r\n");
        // The extra line end closes the "#version" line and adds no line of its own, so only the
        // start moves: for a stage that is just "#version 120" it goes from 1 to 2, and
        // insertedLines stays as counted.
        ++splice.firstInsertedLine;
    }
    return splice;
}

std::string splicedSource(const char* stage, std::size_t length, const StageSplice& splice)
{
    // stage and length must be the ones the splice was made from, since headLength is an offset
    // into that text.
    std::string source;
    source.reserve(length + splice.inserted.size());
    source.append(stage, splice.headLength);
    source += splice.inserted;
    source.append(stage + splice.headLength, length - splice.headLength);
    return source;
}

StageLines stageLines(int firstLine, const StageSplice& splice)
{
    return StageLines{firstLine, splice.firstInsertedLine, splice.insertedLines};
}

long long fileLineOf(const StageLines& stage, long long sourceLine)
{
    long long line = sourceLine;
    if (stage.insertedLines > 0 && sourceLine >= stage.firstInsertedLine) {
        if (sourceLine < stage.firstInsertedLine + stage.insertedLines)
            line = stage.firstInsertedLine > 1 ? stage.firstInsertedLine - 1 : 1;
        else
            line = sourceLine - stage.insertedLines;
    }
    return stage.firstLine + line - 1;
}

namespace {
bool isBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\v' || c == '\f';
}

// Whether body (one line, without its end) is an "#include" directive, its
// "#" at first; fills the directive's name and form. rest receives the
// offset past what the directive itself holds (its name, when quoted).
bool parseInclude(std::string_view body, std::size_t first, IncludeLine& found, std::size_t& rest)
{
    std::size_t p = first + 1;
    while (p < body.size() && isBlank(body[p]))
        ++p;
    // Once the word matches, the function returns true even when the name is missing or badly
    // written; quoted then stays false, and findIncludeRequest turns that into a message instead
    // of passing the line over.
    if (body.substr(p, 7) != "include" || (p + 7 < body.size() && isIdentifierChar(body[p + 7])))
        return false;
    p = pastBlanks(body, p + 7, false);
    found.quoted = false;
    found.name.clear();
    rest = p;
    if (p < body.size() && body[p] == '"') {
        const std::size_t close = body.find('"', p + 1);
        if (close != std::string_view::npos) {
            found.name = std::string(body.substr(p + 1, close - p - 1));
            rest = close + 1;
            // Only blanks and comments may follow the name: `#include "a.glsl" // x` is quoted,
            // `#include "a.glsl" x` is not, though its name is filled in.
            found.quoted = pastBlanks(body, rest, false) == body.size();
        }
    }
    return true;
}

// The offset at which text's last line end begins, when it ends in one;
// text.size() otherwise.
std::size_t finalLineEnd(std::string_view text)
{
    // Scanned from the front so that pairs are cut as lineEnds cuts them: "\n\r\n" is a pair and
    // then a lone LF, giving 2, where a look from the back would see CR LF at 1. Only the last
    // line end counts, so "a\n\n" gives 2 as well.
    for (std::size_t i = 0; i < text.size(); ++i) {
        const std::size_t end = lineEndLength(text, i);
        if (end > 0 && i + end == text.size())
            return i;
        if (end > 0)
            i += end - 1;
    }
    return text.size();
}

// A stage's text as OpenGL reads it: a negative length runs to the NUL that
// ends the buffer.
std::string_view stageText(const std::string& text, std::size_t offset, int length)
{
    // The view points into text, so it must not outlive that string or a change to it.
    const char* stage = text.c_str() + offset;
    return length < 0 ? std::string_view(stage) : std::string_view(stage, std::size_t(length));
}

// File names on Windows ignore case, so a program file could otherwise name itself as "X.GLSL" and
// pass as another file.
bool sameNameIgnoringCase(const std::string& a, const std::string& b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

// Windows opens a device, not a file, for these names, with any extension.
bool isDeviceName(const std::string& name)
{
    // Only what stands before the first dot counts: "con.glsl" and "com1.glsl" are devices, while
    // "common.glsl" and "com10.glsl" are not, as their stems are not four characters long.
    std::string stem = name.substr(0, name.find('.'));
    for (char& c : stem)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    if (stem == "CON" || stem == "PRN" || stem == "AUX" || stem == "NUL" || stem == "CONIN$" || stem == "CONOUT$")
        return true;
    return stem.size() == 4 && (stem.compare(0, 3, "COM") == 0 || stem.compare(0, 3, "LPT") == 0) && stem[3] >= '0' &&
           stem[3] <= '9';
}
} // namespace

std::vector<IncludeLine> findIncludeLines(std::string_view text)
{
    std::vector<IncludeLine> found;
    bool inBlock = false;  // inside a block comment opened on an earlier line
    int line = 1;
    // The loop has no condition of its own; it leaves at the first line without a line end, which
    // is the last one. Text that ends in a line end therefore gets one more, empty line, and empty
    // text is handled as a single empty line.
    for (std::size_t start = 0;; ++line) {
        std::size_t end = text.find_first_of("\r\n", start);
        end = end == std::string_view::npos ? text.size() : end;
        const std::string_view body = text.substr(start, end - start);
        // A line that begins inside a comment holds no directive.
        const bool candidate = !inBlock;
        std::size_t i = 0;
        bool looked = false;
        while (i < body.size()) {
            if (inBlock) {
                const std::size_t close = body.find("*/", i);
                if (close == std::string_view::npos)
                    break;
                inBlock = false;
                i = close + 2;
                continue;
            }
            if (body.substr(i, 2) == "//")
                break;
            if (body.substr(i, 2) == "/*") {
                inBlock = true;
                i += 2;
                continue;
            }
            if (!looked && !isBlank(body[i])) {
                looked = true;
                IncludeLine directive = {line, start, end, lineEndLength(text, end), false, std::string()};
                std::size_t rest = i;
                if (candidate && body[i] == '#' && parseInclude(body, i, directive, rest)) {
                    found.push_back(directive);
                    // Scanning goes on after the name, since a block comment opened behind it must
                    // still set inBlock for the lines that follow.
                    i = rest;
                    continue;
                }
            }
            ++i;
        }
        const std::size_t lineEnd = lineEndLength(text, end);
        if (lineEnd == 0)
            break;
        start = end + lineEnd;
    }
    return found;
}

std::string includeNameProblem(const std::string& name, const std::string& ownName)
{
    const std::string refused = "#include \"" + name + "\" is refused: ";
    if (name.empty())
        return "#include \"\" names no file";
    // A "/", "\\" or ":" anywhere is refused, and so is ".." inside a longer name such as "a..b",
    // so the name cannot lead out of the directory.
    if (name.find_first_of("/\\:") != std::string::npos || name == "." || name == ".." ||
        name.find("..") != std::string::npos)
        return refused + "a shared file is named alone (no /, \\, .. or drive) and lies beside the program file";
    for (char c : name)
        if (static_cast<unsigned char>(c) < 32 || c == '*' || c == '?' || c == '<' || c == '>' || c == '|')
            return refused + "the name holds a character no file name may hold";
    if (isDeviceName(name))
        return refused + "Windows reads that name as a device, not a file";
    if (sameNameIgnoringCase(name, ownName))
        return refused + "it names this program file itself, which may include only a shared file";
    return std::string();
}

IncludeRequest findIncludeRequest(const std::string& text, const StageSpans& spans, const std::string& ownName)
{
    // The name stays empty until both stages have passed, so a non-empty name means a usable
    // request. No name and no problem means that the file includes nothing.
    IncludeRequest request = {std::string(), 0, false, false, std::string()};
    struct Stage {
        bool present;
        std::size_t offset;
        int length;
        // Points at the request's own flag for the stage, so one loop can set vertex or fragment.
        bool* holds;
    } stages[] = {{spans.hasVertex, spans.vertexOffset, spans.vertexLength, &request.vertex},
                  {spans.hasFragment, spans.fragmentOffset, spans.fragmentLength, &request.fragment}};
    std::string name;
    for (const Stage& stage : stages) {
        if (!stage.present)
            continue;
        const int firstLine = lineOfOffset(text.c_str(), stage.offset);
        for (const IncludeLine& directive : findIncludeLines(stageText(text, stage.offset, stage.length))) {
            const int line = firstLine + directive.line - 1;
            std::string problem;
            if (!directive.quoted)
                problem = "#include wants a file name in double quotes, then nothing more on its line: "
                          "#include \"name.glsl\"";
            else
                problem = includeNameProblem(directive.name, ownName);
            // An empty name here can only mean that none was taken yet, because includeNameProblem
            // refuses empty ones. Names are compared exactly, so "a.glsl" and "A.glsl" count as
            // two files. The same name may be repeated, within a stage or in both.
            if (problem.empty() && !name.empty() && directive.name != name)
                problem = "#include \"" + directive.name + "\" names a second shared file after \"" + name +
                          "\"; a program file takes in one";
            if (!problem.empty()) {
                request.name.clear();
                request.problem = "line " + std::to_string(line) + ": " + problem;
                return request;
            }
            if (name.empty()) {
                name = directive.name;
                request.line = line;
            }
            // A directive that lies in both stages (after "[vert]" when
            // "[frag]" comes first) is each stage's.
            *stage.holds = true;
        }
    }
    request.name = name;
    return request;
}

SharedPart sharedPart(const std::string& shared, const StageSpans& sharedSpans, bool vertex)
{
    if (!sharedSpans.hasVertex && !sharedSpans.hasFragment)
        return SharedPart{true, std::string_view(shared), 1};
    const bool present = vertex ? sharedSpans.hasVertex : sharedSpans.hasFragment;
    if (!present)
        return SharedPart{false, std::string_view(), 1};
    const std::size_t offset = vertex ? sharedSpans.vertexOffset : sharedSpans.fragmentOffset;
    const int length = vertex ? sharedSpans.vertexLength : sharedSpans.fragmentLength;
    return SharedPart{true, stageText(shared, offset, length), lineOfOffset(shared.c_str(), offset)};
}

std::string sharedFileProblem(const IncludeRequest& request, const std::string& shared,
                              const StageSpans& sharedSpans)
{
    const std::string where = "line " + std::to_string(request.line) + ": the shared file " + request.name + " ";
    for (const bool vertex : {true, false}) {
        // Only the stages that hold a directive are checked, so a shared file with just a vertex
        // part is fine for a program that includes it only there.
        if (!(vertex ? request.vertex : request.fragment))
            continue;
        const SharedPart part = sharedPart(shared, sharedSpans, vertex);
        if (!part.present)
            return where + "has no " + (vertex ? VERTEX_MARKER : FRAGMENT_MARKER) + " part for the " +
                   (vertex ? "vertex" : "fragment") + " stage that includes it";
        // A nested directive has to be refused here: includeShared does not scan the text it puts
        // in, so the line would reach the compiler unchanged.
        const std::vector<IncludeLine> nested = findIncludeLines(part.text);
        if (!nested.empty())
            return where + "has an #include of its own on its line " +
                   std::to_string(part.firstLine + nested[0].line - 1) + "; a shared file includes nothing";
    }
    return std::string();
}

SourcePlace placeOf(const StageMap& map, long long sourceLine)
{
    long long programLine = sourceLine;
    // The runs are in rising order of firstLine, as includeShared adds them, so the search can
    // stop at the first run that begins after the line.
    for (const IncludedRun& run : map.runs) {
        if (sourceLine < run.firstLine)
            break;
        if (sourceLine < run.firstLine + run.lines)
            return SourcePlace{true, run.sharedFirstLine + (sourceLine - run.firstLine)};
        programLine -= run.lines - 1;
    }
    return SourcePlace{false, fileLineOf(map.program, programLine)};
}

std::string includeShared(std::string_view text, const SharedPart& part, std::vector<IncludedRun>& runs)
{
    runs.clear();
    const std::vector<IncludeLine> directives = findIncludeLines(text);
    // The directive's own line end is kept below, so the part's last one is dropped; with both, an
    // empty line would follow that no run accounts for.
    const std::string_view body = part.text.substr(0, finalLineEnd(part.text));
    const int extraLines = lineEnds(body);
    std::string source;
    source.reserve(text.size() + directives.size() * body.size() + directives.size());
    std::size_t from = 0;
    int shift = 0;
    for (const IncludeLine& directive : directives) {
        source.append(text.data() + from, directive.start - from);
        // A part that begins with a line end could make one line end with
        // the lone one before it.
        if (!body.empty() && isLineEnd(body[0]))
            source += ' ';
        source.append(body.data(), body.size());
        source.append(text.data() + directive.end, directive.endLength);
        runs.push_back(IncludedRun{directive.line + shift, extraLines + 1, part.firstLine});
        shift += extraLines;
        from = directive.end + directive.endLength;
    }
    source.append(text.data() + from, text.size() - from);
    return source;
}

std::string composeStage(const char* stage, std::size_t length, int firstLine, const std::string& lines,
                         const SharedPart* part, const std::string& sharedName, StageMap& where)
{
    // The splice comes before the include, so the inserted lines also stand ahead of the shared
    // text and apply to it. placeOf relies on this order: it takes out the included runs first and
    // then lets fileLineOf take out the inserted lines.
    const StageSplice splice = spliceStage(stage, length, lines);
    where = StageMap(stageLines(firstLine, splice));
    std::string source = splicedSource(stage, length, splice);
    // Without a part the runs stay empty, and placeOf goes straight to fileLineOf.
    if (part) {
        where.sharedName = sharedName;
        // The call reads source through a view and builds a new string, so source is replaced only
        // once the reading is done.
        source = includeShared(source, *part, where.runs);
    }
    return source;
}
