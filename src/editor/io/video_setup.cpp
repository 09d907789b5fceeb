/*
 * Fills the video state in two steps: a fixed layout with the message row above the window rows,
 * then the segment, attributes, cursor shapes and retrace waiting that suit the display.
 */
#include "editor/io/editor.h"
#include "editor/io/screen.h"

namespace editor {

void SetupVideo(Editor& editor) {
  VideoState& v = editor.video;
  v.screenWidth = pc::kScreenColumns;
  v.messageRow = 1;
  v.firstWindowRow = 2;
  v.lastScreenRow = pc::kScreenRows;
  v.windowAreaRows = static_cast<std::int16_t>(v.lastScreenRow - v.firstWindowRow + 1);
  v.videoMode = editor.pc.video.VideoMode();
  const bool egaVga = editor.pc.video.HasEgaVga();
  // The colourDisplay setting wins even when the reported mode is monochrome.
  if (editor.switcher.colourDisplay || v.videoMode != kMonochromeVideoMode) {
    v.videoSegment = kColourSegment;
    // The colour segment can still go with monochrome attributes, when colourMode is off.
    v.attributes = editor.switcher.colourMode ? kColourAttributes : kMonochromeAttributes;
    v.overwriteCursor = 0x0607;
    v.insertCursor = 0x0507;
    v.retraceWait = !egaVga;
  } else {
    v.videoSegment = kMonochromeSegment;
    v.attributes = kMonochromeAttributes;
    v.overwriteCursor = 0x0B0C;
    v.insertCursor = 0x090C;
    v.retraceWait = false;
  }
  v.controlAttribute = v.attributes.block;
}

}  // namespace editor
