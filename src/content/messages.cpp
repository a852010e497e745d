// The message panel's lines and how long the notice shows.
#include "content/messages.h"

// Stores each content file's latest problem lines beside one timed notice, and merges them into
// the lines to draw. Setting a file's problems replaces its whole entry, so an empty list clears
// it. Merging only reads this state and takes the time from its caller.
ContentMessages contentMessages;

void ContentMessages::setProblems(int file, const std::vector<MessageLine>& lines)
{
    const std::size_t keep = lines.size() < std::size_t(MAX_MESSAGE_LINES) ? lines.size() : MAX_MESSAGE_LINES;
    problems[file].assign(lines.begin(), lines.begin() + static_cast<std::ptrdiff_t>(keep));
    unkept[file] = lines.size() - keep;
    unkeptKind[file] = keep < lines.size() ? lines[keep].kind : MESSAGE_ERROR;
    // Checks the full list, so an error beyond the kept lines still makes hasProblems true;
    // warnings alone leave it false.
    errors[file] = false;
    for (const MessageLine& line : lines)
        errors[file] = errors[file] || line.kind == MESSAGE_ERROR;
}

void ContentMessages::clearProblems(int file)
{
    setProblems(file, std::vector<MessageLine>());
}

void ContentMessages::notice(const std::string& text, double now, MessageKind kind)
{
    noticeText = text;
    noticeKind = kind;
    noticeUntil = now + NOTICE_SECONDS;
}

void ContentMessages::dismiss()
{
    for (int file = 0; file < CONTENT_ITEM_COUNT; ++file)
        clearProblems(file);
    noticeText.clear();
    noticeUntil = -1.0;
}

bool ContentMessages::hasProblems(int file) const
{
    return errors[file];
}

std::string moreLinesText(std::size_t more)
{
    return "... and " + std::to_string(more) + (more == 1 ? " more line" : " more lines");
}

std::vector<MessageLine> ContentMessages::lines(double now) const
{
    const bool showNotice = !noticeText.empty() && now < noticeUntil;
    // The notice takes its line off the room first. With 15 lines in one file, 11 show and the
    // count says 4 more; with a notice, 10 show, then 5 more, then the notice: 12 lines both
    // times.
    const std::size_t room = std::size_t(MAX_MESSAGE_LINES) - (showNotice ? 1 : 0);
    std::size_t total = 0;
    for (int file = 0; file < CONTENT_ITEM_COUNT; ++file)
        total += problems[file].size() + unkept[file];
    // When they do not all fit, the last line of the room says how many more.
    const std::size_t shown = total <= room ? total : room - 1;
    std::vector<MessageLine> all;
    for (int file = 0; file < CONTENT_ITEM_COUNT && all.size() < shown; ++file)
        for (const MessageLine& line : problems[file]) {
            if (all.size() == shown)
                break;
            all.push_back(line);
        }
    if (shown < total) {
        // The first line left out gives the count its colour.
        MessageKind kind = MESSAGE_ERROR;
        // An index into all files' lines in order, reduced by each file's count until it falls
        // inside one: with 8 and 9 lines and 11 shown, 11 becomes 3, the second file's fourth
        // line.
        std::size_t skipped = shown;
        for (int file = 0; file < CONTENT_ITEM_COUNT; ++file) {
            const std::size_t lines = problems[file].size() + unkept[file];
            if (skipped < lines) {
                kind = skipped < problems[file].size() ? problems[file][skipped].kind : unkeptKind[file];
                break;
            }
            skipped -= lines;
        }
        all.push_back(MessageLine{kind, moreLinesText(total - shown)});
    }
    if (showNotice)
        all.push_back(MessageLine{noticeKind, noticeText});
    return all;
}
