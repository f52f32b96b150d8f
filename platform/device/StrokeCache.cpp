/*
 * Keeps and finds the rows worked out for wide lines in a fixed table of slots. Find and Store
 * both pick the slot through SlotOf, an FNV-1a style hash of every key field, so a stored line is
 * found only until another key hashing to the same slot replaces it.
 */
#include "platform/device/StrokeCache.h"

#include <bit>
#include <cstdint>

namespace rz {

std::size_t TStrokeRowsCache::SlotOf(const TKey& Key) {
  std::uint64_t h = 1469598103934665603ull;
  auto mix = [&h](std::uint64_t v) { h = (h ^ v) * 1099511628211ull; };
  mix(std::uint32_t(Key.A.X));
  mix(std::uint32_t(Key.A.Y));
  mix(std::uint32_t(Key.B.X));
  mix(std::uint32_t(Key.B.Y));
  mix(std::bit_cast<std::uint64_t>(Key.Width));
  mix(std::uint64_t(Key.Cap) << 8 | std::uint64_t(Key.Join));
  mix(std::uint32_t(Key.Box.Left) ^ (std::uint64_t(std::uint32_t(Key.Box.Top)) << 32));
  mix(std::uint32_t(Key.Box.Right) ^ (std::uint64_t(std::uint32_t(Key.Box.Bottom)) << 32));
  // Folding the high bits down lets them reach the slot index; the modulo by 256 alone would use
  // only the lowest byte.
  return std::size_t(h ^ (h >> 29)) % kSlots;
}

const TStrokeRowsCache::TRows* TStrokeRowsCache::Find(const TKey& Key) const {
  const TSlot& slot = FSlots[SlotOf(Key)];
  // The whole key is compared, so a different line that merely shares the slot is not returned.
  return slot.Used && slot.Key == Key ? &slot.Rows : nullptr;
}

void TStrokeRowsCache::Store(const TKey& Key, const TRows& Rows) {
  // An oversized line is not stored and leaves whatever the slot already held in place.
  if (Rows.size() > kMaxSpans) return;
  TSlot& slot = FSlots[SlotOf(Key)];
  slot.Used = true;
  slot.Key = Key;
  slot.Rows.assign(Rows.begin(), Rows.end());
}

}  // namespace rz
