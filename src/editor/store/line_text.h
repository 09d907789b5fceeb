// Where a line's characters are: a reference from the line record to its
// buffer, kept as the distance in 8-byte units (buffers are 8-byte aligned)
// from the record's 8-byte unit that holds it, so the record needs four
// bytes for it. Read as the buffer's address: text.get(), text[i].
#pragma once

#include <cstdint>

namespace editor {

class LineText {
 public:
  LineText() = default;
  LineText(const LineText&) = delete;
  LineText& operator=(const LineText&) = delete;

  // Sets the buffer; it must be 8-byte aligned and within 16 GiB.
  void Refer(std::uint8_t* buffer) {
    units_ = static_cast<std::int32_t>(
        (static_cast<std::intptr_t>(reinterpret_cast<std::uintptr_t>(buffer)) - static_cast<std::intptr_t>(Record())) >>
        kUnitShift);
  }

  std::uint8_t* get() const {
    return reinterpret_cast<std::uint8_t*>(Record() + static_cast<std::intptr_t>(units_) * kUnit);
  }
  std::uint8_t& operator[](int position) const { return get()[position]; }

 private:
  // Distances are whole units, so the shift divides exactly.
  static constexpr std::intptr_t kUnit = 8;
  static constexpr int kUnitShift = 3;
  std::uintptr_t Record() const { return reinterpret_cast<std::uintptr_t>(this) & ~std::uintptr_t{kUnit - 1}; }

  std::int32_t units_ = 0;
};

}  // namespace editor
