/*
 * Turns a configuration list into its fixed-size record and back, and holds the name and extension
 * rules that go with it. Encoding cuts what is too long and cannot fail, while decoding refuses
 * the whole record at the first unsound value. Both directions use the same slot offsets, so a
 * change to one limit moves the fields for both.
 */
#include "switcher/menu_file.h"

#include <algorithm>

#include "pc/names/dos_path.h"

namespace switcher {

namespace {

constexpr std::size_t kDescriptionsAt = 4;
constexpr std::size_t kDescriptionSlot = 1 + kDescriptionLimit;
// 4 + 9 * 61 = 553, and 9 extension slots of 4 bytes end at 589, which the assertion below holds
// to the record size.
constexpr std::size_t kExtensionsAt = kDescriptionsAt + kMaxConfigs * kDescriptionSlot;  // 553
constexpr std::size_t kExtensionSlot = 1 + kExtensionLimit;
static_assert(kExtensionsAt + kMaxConfigs * kExtensionSlot == kMenuRecordSize);

// Low byte first: 258 is stored as 2, 1.
void PutWord(MenuRecord& record, std::size_t at, std::int16_t value) {
  auto bits = static_cast<std::uint16_t>(value);
  record[at] = static_cast<std::uint8_t>(bits & 0xFF);
  record[at + 1] = static_cast<std::uint8_t>(bits >> 8);
}

// The bytes go through an unsigned type first; a signed char of 0x80 or more would otherwise
// spread its sign over the high byte.
std::int16_t GetWord(std::string_view bytes, std::size_t at) {
  auto low = static_cast<std::uint8_t>(bytes[at]);
  auto high = static_cast<std::uint8_t>(bytes[at + 1]);
  return static_cast<std::int16_t>(static_cast<std::uint16_t>(low | (high << 8)));
}

// Cutting comes before the length byte is written, so the copy stays inside its slot. Positions
// after the text are not touched and rely on a zeroed record.
void PutString(MenuRecord& record, std::size_t at, std::string_view text, std::size_t limit) {
  text = text.substr(0, limit);
  record[at] = static_cast<std::uint8_t>(text.size());
  std::copy(text.begin(), text.end(), record.begin() + static_cast<std::ptrdiff_t>(at + 1));
}

// The string at a slot, or nothing when its length byte exceeds the limit.
std::optional<std::string> GetString(std::string_view bytes, std::size_t at, std::size_t limit) {
  std::size_t length = static_cast<std::uint8_t>(bytes[at]);
  if (length > limit) return std::nullopt;
  return std::string(bytes.substr(at + 1, length));
}

}  // namespace

// The current number is a parameter, so list.current is not what gets stored. All nine slots are
// written, also those past count.
MenuRecord EncodeMenuRecord(const ConfigMenu& list, std::int16_t current) {
  MenuRecord record{};
  PutWord(record, 0, list.count);
  PutWord(record, 2, current);
  for (int i = 0; i < kMaxConfigs; ++i) {
    const ConfigEntry& entry = list.entries[static_cast<std::size_t>(i)];
    PutString(record, kDescriptionsAt + i * kDescriptionSlot, entry.description, kDescriptionLimit);
    PutString(record, kExtensionsAt + i * kExtensionSlot, entry.extension, kExtensionLimit);
  }
  return record;
}

std::optional<ConfigMenu> DecodeMenuRecord(std::string_view bytes) {
  // With the exact size known, none of the fixed offsets read below can run past the bytes.
  if (bytes.size() != kMenuRecordSize) return std::nullopt;
  ConfigMenu list;
  list.count = GetWord(bytes, 0);
  list.current = GetWord(bytes, 2);
  if (list.count < 1 || list.count > kMaxConfigs) return std::nullopt;
  // Relies on count having passed: with count 3, a current of 0 or 4 is refused.
  if (list.current < 1 || list.current > list.count) return std::nullopt;
  for (int i = 0; i < list.count; ++i) {
    auto description = GetString(bytes, kDescriptionsAt + i * kDescriptionSlot, kDescriptionLimit);
    auto extension = GetString(bytes, kExtensionsAt + i * kExtensionSlot, kExtensionLimit);
    if (!description || !extension || description->empty() || extension->empty()) return std::nullopt;
    list.entries[static_cast<std::size_t>(i)] = {*description, *extension};
  }
  return list;
}

std::string DamagedMenuFileName(int n) {
  return n == 0 ? std::string("BootFlip.BAD") : "BootFlip.BA" + std::to_string(n);
}

bool SameExtension(std::string_view a, std::string_view b) { return pc::UpperDos(a) == pc::UpperDos(b); }

// The search does not stop at a match, so with GAM at entries 2 and 5 the answer is 5. The second
// bound keeps Entry inside the array if count is too large.
int FindConfigByExt(const ConfigMenu& list, std::string_view text) {
  int found = 0;
  for (int n = 1; n <= list.count && n <= kMaxConfigs; ++n)
    if (SameExtension(list.Entry(n).extension, text)) found = n;
  return found;
}

}  // namespace switcher
