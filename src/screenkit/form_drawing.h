// Drawing a form's fields and the one-line notices of row 24.
#pragma once

#include <string_view>

#include "pc/video.h"
#include "screenkit/form.h"
#include "screenkit/saved_area.h"
#include "screenkit/screen_kit.h"

namespace screenkit {

inline constexpr int kNoticeRow = 24;

// The field's characters, then the empty-position mark up to its width.
void DrawField(ScreenKit& kit, const Field& field, int fg, int bg);

// Fills row 24 in the message colours with the text centred on it and
// returns what the row held before.
SavedArea ShowNotice(ScreenKit& kit, pc::Video& video, const FormColours& colours, std::string_view text);

}  // namespace screenkit
