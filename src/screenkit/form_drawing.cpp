/*
 * Paints fields and the notice row through the kit. The cells under a notice go back to the
 * caller, who puts them back when done.
 */
#include "screenkit/form_drawing.h"

#include <string>

namespace screenkit {

void DrawField(ScreenKit& kit, const Field& field, int fg, int bg) {
  int width = field.Width();
  std::string shown = field.text.substr(0, static_cast<std::size_t>(width));
  // "ab" in a field of width 5 becomes two letters and three marks.
  shown.resize(static_cast<std::size_t>(width), static_cast<char>(kEmptyPositionChar));
  kit.Put_Text(field.column, field.row, fg, bg, shown);
}

SavedArea ShowNotice(ScreenKit& kit, pc::Video& video, const FormColours& colours, std::string_view text) {
  // Must precede the fill, which overwrites these cells.
  SavedArea under = SaveArea(video, ClipRect(1, kNoticeRow, pc::kScreenColumns, kNoticeRow));
  kit.Fill_Area(1, kNoticeRow, pc::kScreenColumns, kNoticeRow, colours.messageFg, colours.messageBg);
  kit.Put_Centred(kNoticeRow, colours.messageFg, colours.messageBg, text);
  return under;
}

}  // namespace screenkit
