#include "editor_screen.h"

#include <string>

namespace pc {

void Put(Video& video, int column, int row, std::string_view text, std::uint8_t attribute) {
  for (char c : text) video.At(column++, row) = Cell{static_cast<std::uint8_t>(c), attribute};
}

RowSet Rows(std::initializer_list<int> rows) {
  RowSet set;
  for (int row : rows) set.set(static_cast<std::size_t>(row - 1));
  return set;
}

Video EditorScreen(int firstLine) {
  Video video;
  for (Cell& cell : video.Cells()) cell = Cell{' ', kText};
  for (int column = 1; column <= kScreenColumns; ++column) {
    video.At(column, 1) = Cell{' ', kMessage};
    video.At(column, 2) = Cell{' ', kStatus};
  }
  Put(video, 2, 2, "CONFIG.SYS", kStatus);
  Put(video, 18, 2, "Line " + std::to_string(firstLine), kStatus);
  Put(video, 29, 2, "Col 1", kStatus);
  Put(video, 39, 2, "Insert", kStatus);
  Put(video, 67, 2, "F1=Brief Help", kStatus);
  for (int row = 3; row <= kScreenRows; ++row) {
    std::string line = "DEVICE=DRIVER" + std::to_string(1000 + firstLine + row - 3);
    Put(video, 1, row, line);
  }
  video.SetCursor(1, 3);
  video.ClearScrolls();
  return video;
}

}  // namespace pc
