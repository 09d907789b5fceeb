// Distances within the line region in 8-byte units, measured from the
// 8-byte unit that holds the field keeping the distance: line records and
// buffers are 8-byte aligned, so 32 bits reach 16 GiB either way.
#pragma once

#include <cstdint>

namespace editor {

inline constexpr std::intptr_t kRegionUnit = 8;

// The start of the unit that holds field.
inline std::uintptr_t UnitOf(const void* field) {
  return reinterpret_cast<std::uintptr_t>(field) & ~static_cast<std::uintptr_t>(kRegionUnit - 1);
}

// The distance from field's unit to target (8-byte aligned); whole units,
// so the shift divides exactly.
inline std::int32_t UnitsFrom(const void* field, const void* target) {
  return static_cast<std::int32_t>((static_cast<std::intptr_t>(reinterpret_cast<std::uintptr_t>(target)) -
                                    static_cast<std::intptr_t>(UnitOf(field))) >>
                                   3);
}

// The address units away from field's unit.
inline std::uintptr_t AddressAt(const void* field, std::int32_t units) {
  return UnitOf(field) + static_cast<std::uintptr_t>(static_cast<std::intptr_t>(units) * kRegionUnit);
}

}  // namespace editor
