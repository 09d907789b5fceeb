/*
 * Checks the demo drive in the source tree: its menu file must decode to three configurations,
 * each with a stored pair of start-up files, and the live files must equal the pair of the current
 * one.
 */
#include <gtest/gtest.h>

#include "switcher/menu_file.h"
#include "switcher_fixture.h"

namespace switcher {
namespace {

std::string ReadSourceFile(const std::string& relative) {
  return testing::ReadHostFile(std::string(BOOTFLIP_SOURCE_DIR) + "/demo/drive/" + relative);
}

TEST(DemoDrive, MenuHoldsThreeConfigurationsWithTheirPairs) {
  std::optional<ConfigMenu> list = DecodeMenuRecord(ReadSourceFile("BOOTFLIP/BootFlip.MNU"));
  ASSERT_TRUE(list);
  EXPECT_EQ(list->count, 3);
  EXPECT_EQ(list->current, 1);
  const char* extensions[] = {"STD", "GAM", "NET"};
  for (int n = 1; n <= 3; ++n) {
    // Entry counts from 1, the array from 0.
    EXPECT_EQ(list->Entry(n).extension, extensions[n - 1]);
    for (std::string stem : {"CONFIG.", "AUTOEXEC."}) {
      std::string content = ReadSourceFile("BOOTFLIP/" + stem + extensions[n - 1]);
      EXPECT_FALSE(content.empty()) << stem << extensions[n - 1];
      EXPECT_EQ(content.substr(content.size() - 2), "\r\n");
      // Holds when the first LF directly follows a CR: in "AB\r\n" they are found at 3 and 2.
      EXPECT_EQ(content.find("\n"), content.find("\r\n") + 1) << "lines end in CR LF";
    }
  }
  // Configuration 1 is the current one, so the live files have to be its stored pair.
  EXPECT_EQ(ReadSourceFile("CONFIG.SYS"), ReadSourceFile("BOOTFLIP/CONFIG.STD"));
  EXPECT_EQ(ReadSourceFile("AUTOEXEC.BAT"), ReadSourceFile("BOOTFLIP/AUTOEXEC.STD"));
}

}  // namespace
}  // namespace switcher
