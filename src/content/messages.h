// The lines of the message panel: per content file the problems of its last
// load, and the notice after a reload. Platform-free; the display draws them.
#pragma once

#include "content/content.h"

#include <cstddef>
#include <string>
#include <vector>

// One line of the display's message panel.
enum MessageKind { MESSAGE_ERROR, MESSAGE_WARNING, MESSAGE_NOTICE };
struct MessageLine {
    MessageKind kind;
    std::string text;
};

const double NOTICE_SECONDS = 3.0;  // how long a successful reload's notice shows
const int MAX_MESSAGE_LINES = 12;   // panel lines, the last of them "... and N more lines" when more are kept

// What the panel shows: per file, the errors of its last failed load and the
// warnings of its last good one; and a short notice after a reload. Errors
// stay until that file loads again or the panel is dismissed (H, F5). Only
// the lines the panel can show are kept, with a count of the rest, so that a
// log of thousands of lines costs the frame nothing.
class ContentMessages {
public:
    void setProblems(int file, const std::vector<MessageLine>& lines);
    void clearProblems(int file);
    // A line that shows for NOTICE_SECONDS, after the files' lines.
    void notice(const std::string& text, double now, MessageKind kind = MESSAGE_NOTICE);
    void dismiss();
    bool hasProblems(int file) const;
    // The panel's lines, at most MAX_MESSAGE_LINES: the files' lines in file
    // order, then the notice while it lasts. The notice always shows; when the
    // files' lines do not all fit, the last one shown says how many more there are.
    std::vector<MessageLine> lines(double now) const;

private:
    std::vector<MessageLine> problems[CONTENT_ITEM_COUNT];
    std::size_t unkept[CONTENT_ITEM_COUNT] = {};  // lines beyond those kept
    MessageKind unkeptKind[CONTENT_ITEM_COUNT] = {};
    bool errors[CONTENT_ITEM_COUNT] = {};
    std::string noticeText;
    MessageKind noticeKind = MESSAGE_NOTICE;
    double noticeUntil = -1.0;
};

// The one panel of the display.
extern ContentMessages contentMessages;

// The panel's last line when lines are left out: "... and N more lines".
std::string moreLinesText(std::size_t more);
