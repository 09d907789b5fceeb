/*
 * Turns a frame style into the six character codes a box is drawn with, in the member order of
 * FrameChars; one code serves both horizontal edges, another both sides.
 */
#include "screenkit/frame_styles.h"

#include "screenkit/screen_kit.h"

namespace screenkit {

FrameChars FrameCharsOf(int style) {
  switch (style) {
    case kFrameDouble:
      return {0xC9, 0xCD, 0xBB, 0xBA, 0xC8, 0xBC};  // ╔═╗║╚╝
    case kFrameDoubleSides:
      return {0xD6, 0xC4, 0xB7, 0xBA, 0xD3, 0xBD};  // ╓─╖║╙╜
    case kFrameDoubleTop:
      return {0xD5, 0xCD, 0xB8, 0xB3, 0xD4, 0xBE};  // ╒═╕│╘╛
    case kFrameSingle:
    default:
      return {0xDA, 0xC4, 0xBF, 0xB3, 0xC0, 0xD9};  // ┌─┐│└┘
  }
}

}  // namespace screenkit
