// The record of BIOS scrolls that the host turns into terminal scrolls.
#include "pc/scroll_log.h"

#include <gtest/gtest.h>

#include <vector>

#include "pc/video.h"

namespace pc {
namespace {

std::vector<ScrollRecord> RecordsOf(const Video& video) {
  auto records = video.Scrolls().Records();
  return {records.begin(), records.end()};
}

TEST(ScrollLogTest, VideoScrollsAreRecordedAndRunsOfOneKindMerge) {
  Video video;
  video.ScrollUp(1, 3, 80, 25, 0x1E);
  video.ScrollUp(1, 3, 80, 25, 0x1E);
  video.ScrollDown(1, 3, 80, 25, 0x1E);  // the other way: a record of its own
  video.ScrollUp(0, 22, 99, 30, 0x07);   // clamped to the screen
  video.ScrollUp(1, 22, 80, 25, 0x70);   // another fill: not the same run
  EXPECT_EQ(RecordsOf(video), (std::vector<ScrollRecord>{{1, 3, 80, 25, 2, 0x1E},
                                                         {1, 3, 80, 25, -1, 0x1E},
                                                         {1, 22, 80, 25, 1, 0x07},
                                                         {1, 22, 80, 25, 1, 0x70}}));
  EXPECT_FALSE(video.Scrolls().Lost());
  video.ClearScrolls();
  EXPECT_TRUE(RecordsOf(video).empty());
  video.ScrollUp(5, 9, 4, 9, 0x07);  // an empty rectangle scrolls nothing
  EXPECT_TRUE(RecordsOf(video).empty());
}

TEST(ScrollLogTest, BeyondItsCapacityTheLogSaysScrollsWereLost) {
  ScrollLog log;
  for (std::size_t i = 0; i <= ScrollLog::kCapacity; ++i)
    log.Add({1, static_cast<int>(i % 2) + 1, 80, 25, 1, 0x07});  // alternating rectangles
  EXPECT_EQ(log.Records().size(), ScrollLog::kCapacity);
  EXPECT_TRUE(log.Lost());
  log.Clear();
  EXPECT_FALSE(log.Lost());
  EXPECT_TRUE(log.Records().empty());
}

}  // namespace
}  // namespace pc
