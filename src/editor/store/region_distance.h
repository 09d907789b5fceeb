// Distances within the text store's mapping, in bytes, from the field that
// keeps the distance to its target. Records are packed without alignment, so
// a distance is four bytes at any address, read and written with memcpy; the
// mapping stays within 2 GiB, so 32 bits reach across it.
#pragma once

#include <cstdint>
#include <cstring>

namespace editor {

inline std::int32_t LoadDistance(const std::uint8_t* field) {
  std::int32_t distance;
  std::memcpy(&distance, field, sizeof distance);
  return distance;
}

inline void StoreDistance(std::uint8_t* field, std::int32_t distance) {
  std::memcpy(field, &distance, sizeof distance);
}

inline std::int32_t DistanceFrom(const void* field, const void* target) {
  return static_cast<std::int32_t>(reinterpret_cast<std::intptr_t>(target) -
                                   reinterpret_cast<std::intptr_t>(field));
}

inline std::uint8_t* AddressAt(const void* field, std::int32_t distance) {
  return reinterpret_cast<std::uint8_t*>(reinterpret_cast<std::intptr_t>(field) + distance);
}

}  // namespace editor
