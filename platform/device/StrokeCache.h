// Remembered pixel rows of wide two-point lines. Internal to the device.
#pragma once

#include <array>
#include <cstddef>
#include <vector>

#include "platform/base/Types.h"
#include "platform/device/DeviceObjects.h"

namespace rz {

// A wide solid line from A to B covers pixels that depend only on its ends, its width,
// caps and joins and the box it is limited to: the same line drawn again (a series
// redrawn with its hover pen as the pointer comes back to it) takes the rows worked out
// the first time instead of stroking and scan converting the outline again. A fixed
// number of lines is kept, one per slot of a hash; a new line takes its slot over.
class TStrokeRowsCache {
 public:
  struct TKey {
    TPoint A, B;
    double Width = 0;
    TPenEndCap Cap = pecRound;
    TPenJoin Join = pjRound;
    TRect Box;
    friend bool operator==(const TKey&, const TKey&) = default;
  };
  struct TRowSpan {
    int Y, Left, Right;
  };
  using TRows = std::vector<TRowSpan>;

  // Lines covering more rows' spans than this are not kept (they are long, and rare).
  static constexpr std::size_t kMaxSpans = 1024;

  const TRows* Find(const TKey& Key) const;
  void Store(const TKey& Key, const TRows& Rows);

 private:
  static constexpr std::size_t kSlots = 256;
  struct TSlot {
    bool Used = false;
    TKey Key;
    TRows Rows;
  };
  static std::size_t SlotOf(const TKey& Key);
  std::array<TSlot, kSlots> FSlots;
};

}  // namespace rz
