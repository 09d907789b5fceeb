// Writes into video memory. Both adapter paths (segment B800h or B000h)
// reach the same cells of pc::Video; with retraceWait each store waits for
// the CGA retrace first, one cell at a time.
#include <algorithm>

#include "editor/io/editor.h"
#include "editor/io/screen.h"

namespace editor {

namespace {

void StoreCell(Editor& editor, int column, int row, pc::Cell cell) {
  if (editor.video.retraceWait) editor.pc.video.WaitRetrace();
  editor.pc.video.At(column, row) = cell;
}

}  // namespace

void WriteRow(Editor& editor, int row) {
  const int width = std::min<int>(editor.video.screenWidth, pc::kScreenColumns);
  for (int k = 0; k < width; ++k) StoreCell(editor, k + 1, row, editor.video.rowBuffer[k]);
}

void WriteRowWithControls(Editor& editor, int row) {
  const int width = std::min<int>(editor.video.screenWidth, pc::kScreenColumns);
  for (int k = 0; k < width; ++k) {
    pc::Cell cell = editor.video.rowBuffer[k];
    if (cell.character < 32) cell = {static_cast<std::uint8_t>(cell.character + 64), editor.video.controlAttribute};
    StoreCell(editor, k + 1, row, cell);
  }
}

void FastWrite(Editor& editor, std::string_view text, int row, int column, std::uint8_t attribute) {
  for (std::size_t i = 0; i < text.size(); ++i)
    StoreCell(editor, column + static_cast<int>(i), row, {static_cast<std::uint8_t>(text[i]), attribute});
}

void ChangeAttributes(Editor& editor, int count, int row, int column, std::uint8_t attribute) {
  for (int i = 0; i < count; ++i) {
    if (editor.video.retraceWait) editor.pc.video.WaitRetrace();
    editor.pc.video.At(column + i, row).attribute = attribute;
  }
}

}  // namespace editor
