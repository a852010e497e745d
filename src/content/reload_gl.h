// The reload of the content files while the demo runs (F5, and the return to
// the window): what each file looked like when last read, and the reading
// again of the programs and the loaded materials' pictures whose look
// changed. Needs a current rendering context.
#pragma once

#include "content/content.h"

#include <string>

// Start-up: notes how a content item (CONTENT_ITEM_COUNT) looks now, so
// that a later change shows.
void recordContentStamp(int item);
// How an item looks now.
FileStamp contentStamp(int item);
// After a read of an item: stamp (taken before the read, so that a save
// during the read shows next time) is kept when the file was read whole;
// otherwise the next reload reads it again, changed or not.
void noteContentRead(int item, const FileStamp& stamp, bool whole);

// After a read of a program file: the shared file it includes (name, "" for
// none) is watched from now on, with stamp, taken before the read, when the
// file named it before; otherwise with how it looks now.
void noteSharedFile(int file, const std::string& name, const FileStamp& stamp);
// Start-up: the same, for the shared file a program file loaded with.
void recordSharedStamp(int file, const std::string& name);

// Asks for a reload before the next frame: of every file (F5), or of the
// files whose stamp changed (the window was activated again).
void requestContentReload(bool everything);
// Runs the reload that was asked for, if any: the three programs (those
// whose file or shared file changed, when not F5) and the
// pictures of every material loaded so far; a material whose pictures failed
// becomes choosable again once they changed (or on F5). A file that could not
// be read is tried again the next time, however it looks.
void reloadRequestedContent();
