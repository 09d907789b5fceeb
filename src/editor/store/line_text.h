// Where a line's characters are: a reference from the line record to its
// buffer, kept as the distance in 8-byte units (buffers are 8-byte aligned;
// region_distance.h), so the record needs four bytes for it. Read as the
// buffer's address: text.get(), text[i].
#pragma once

#include <cstdint>

#include "editor/store/region_distance.h"

namespace editor {

class LineText {
 public:
  LineText() = default;
  LineText(const LineText&) = delete;
  LineText& operator=(const LineText&) = delete;

  // Sets the buffer; it must be 8-byte aligned and within 16 GiB.
  void Refer(std::uint8_t* buffer) { units_ = UnitsFrom(this, buffer); }

  std::uint8_t* get() const { return reinterpret_cast<std::uint8_t*>(AddressAt(this, units_)); }
  std::uint8_t& operator[](int position) const { return get()[position]; }

 private:
  std::int32_t units_ = 0;
};

}  // namespace editor
