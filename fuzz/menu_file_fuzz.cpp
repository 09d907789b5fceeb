// The menu file reader on any bytes: it accepts only sound records, and an
// accepted record written back holds the same list, byte for byte in every
// position that has a meaning.
#include <cstdint>
#include <cstring>
#include <string_view>

#include "fuzz_check.h"
#include "switcher/menu_file.h"

using namespace switcher;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view bytes(reinterpret_cast<const char*>(data), size);
  std::optional<ConfigMenu> list = DecodeMenuRecord(bytes);
  if (!list) return 0;

  FUZZ_CHECK(size == kMenuRecordSize);
  FUZZ_CHECK(list->count >= 1 && list->count <= kMaxConfigs);
  FUZZ_CHECK(list->current >= 1 && list->current <= list->count);
  for (int n = 1; n <= kMaxConfigs; ++n) {
    const ConfigEntry& entry = list->Entry(n);
    if (n <= list->count) {
      FUZZ_CHECK(!entry.description.empty() && entry.description.size() <= kDescriptionLimit);
      FUZZ_CHECK(!entry.extension.empty() && entry.extension.size() <= kExtensionLimit);
      // The highest entry with this extension (in any case) is this one or a later one.
      int found = FindConfigByExt(*list, entry.extension);
      FUZZ_CHECK(found >= n && SameExtension(list->Entry(found).extension, entry.extension));
    } else {
      FUZZ_CHECK(entry == ConfigEntry{});
    }
  }

  MenuRecord again = EncodeMenuRecord(*list, list->current);
  std::string_view written(reinterpret_cast<const char*>(again.data()), again.size());
  std::optional<ConfigMenu> reread = DecodeMenuRecord(written);
  FUZZ_CHECK(reread && *reread == *list);
  FUZZ_CHECK(std::memcmp(again.data(), data, 4) == 0);  // count and current
  for (int i = 0; i < list->count; ++i) {
    for (std::size_t at : {4 + 61 * static_cast<std::size_t>(i), 553 + 4 * static_cast<std::size_t>(i)}) {
      std::size_t length = data[at];
      FUZZ_CHECK(again[at] == length);
      FUZZ_CHECK(std::memcmp(again.data() + at + 1, data + at + 1, length) == 0);
    }
  }
  return 0;
}
