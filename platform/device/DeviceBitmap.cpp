/*
 * Each bitmap either owns its pixels or shows a rectangle of a host's pixels, and FHost and FViews
 * link host and views both ways. Any path that replaces or frees the memory calls Touch, then
 * UnplaceViews, then LeaveHost: the keeper sees the old pixels, views copy theirs out before the
 * memory goes, and the host's list drops this bitmap. Swap exchanges fields and Relink repairs the
 * links. AssignPart copies through a temporary when source and target may share memory.
 */
#include "platform/device/DeviceBitmap.h"

#include <algorithm>
#include <cstring>
#include <functional>

namespace rz {

namespace {
// When both strides equal the width, both blocks are contiguous, and one memcpy of Width x Height
// pixels replaces the row loop.
void CopyRows(TPixel* Dst, std::ptrdiff_t DstStride, const TPixel* Src, std::ptrdiff_t SrcStride,
              int Width, int Height) {
  const std::size_t bytes = std::size_t(Width) * sizeof(TPixel);
  if (Width <= 0 || Height <= 0) return;
  if (DstStride == Width && SrcStride == Width) {
    std::memcpy(Dst, Src, bytes * std::size_t(Height));
    return;
  }
  for (int y = 0; y < Height; ++y) std::memcpy(Dst + y * DstStride, Src + y * SrcStride, bytes);
}
}  // namespace

TDeviceBitmap::TDeviceBitmap(const TDeviceBitmap& other) {
  CopyOwned(other, 0, 0, other.FWidth, other.FHeight);
}

// The keeper sees the pixels while they still exist, views copy them out before FPixels is freed,
// and the host forgets this bitmap before the pointer would dangle.
TDeviceBitmap::~TDeviceBitmap() {
  Touch();
  UnplaceViews();
  LeaveHost();
}

void TDeviceBitmap::Resize(int width, int height) {
  width = std::max(width, 0);
  height = std::max(height, 0);
  if (width == FWidth && height == FHeight) return;
  Touch();
  UnplaceViews();
  LeaveHost();
  FWidth = width;
  FHeight = height;
  FStride = width;
  FPixels.resize(std::size_t(width) * std::size_t(height));
  FData = FPixels.data();
  FillPixels(FData, FPixels.size(), 0x00FFFFFFu);
}

void TDeviceBitmap::Fill(TPixel p) {
  Touch();
  // A placed bitmap's rows are the host's stride apart, so only an owning bitmap is filled in a
  // single run.
  if (FStride == FWidth) {
    FillPixels(FData, std::size_t(FWidth) * std::size_t(FHeight), p);
    return;
  }
  for (int y = 0; y < FHeight; ++y) FillPixels(FData + y * FStride, std::size_t(FWidth), p);
}

TDeviceBitmap& TDeviceBitmap::operator=(const TDeviceBitmap& other) {
  if (this != &other) AssignPart(other, 0, 0, other.FWidth, other.FHeight);
  return *this;
}

void TDeviceBitmap::CopyOwned(const TDeviceBitmap& Src, int X, int Y, int Width, int Height) {
  // Row by row into the memory already there when it is large enough, never filled first.
  FPixels.clear();
  FPixels.reserve(std::size_t(Width) * std::size_t(Height));
  // Src may be strided: a 3x2 part at (1, 1) of a bitmap of stride 10 appends pixels 11 to 13,
  // then 21 to 23.
  for (int y = 0; y < Height; ++y) FPixels.insert(FPixels.end(), Src.Row(Y + y) + X, Src.Row(Y + y) + X + Width);
  FWidth = Width;
  FHeight = Height;
  FStride = Width;
  FData = FPixels.data();
}

void TDeviceBitmap::Swap(TDeviceBitmap& other) noexcept {
  if (this == &other) return;
  Touch();
  other.Touch();
  std::swap(FWidth, other.FWidth);
  std::swap(FHeight, other.FHeight);
  std::swap(FStride, other.FStride);
  std::swap(FData, other.FData);
  FPixels.swap(other.FPixels);
  std::swap(FHost, other.FHost);
  FViews.swap(other.FViews);
  Relink(other);
}

void TDeviceBitmap::Relink(TDeviceBitmap& other) noexcept {
  // The roles moved with the fields: whatever named one of the two names the other now.
  auto rename = [&](TDeviceBitmap* p) { return p == this ? &other : p == &other ? this : p; };
  FHost = rename(FHost);
  other.FHost = rename(other.FHost);
  for (TDeviceBitmap*& v : FViews) v = rename(v);
  for (TDeviceBitmap*& v : other.FViews) v = rename(v);
  // The hosts' lists may name the swapped objects too. A host shared by both is renamed once only,
  // because renaming twice would swap the entries back.
  for (TDeviceBitmap* host : {FHost, other.FHost == FHost ? nullptr : other.FHost})
    if (host && host != this && host != &other)
      for (TDeviceBitmap*& v : host->FViews) v = rename(v);
  for (TDeviceBitmap* v : FViews) v->FHost = this;
  for (TDeviceBitmap* v : other.FViews) v->FHost = &other;
}

void TDeviceBitmap::AssignPart(const TDeviceBitmap& Src, int X, int Y, int Width, int Height) {
  Width = std::max(Width, 0);
  Height = std::max(Height, 0);
  if (FHost || !FViews.empty() || SharesPixelsWith(Src)) {
    // Copied out first: Src may be a view of this bitmap or this one of Src.
    TDeviceBitmap part;
    part.CopyOwned(Src, X, Y, Width, Height);
    Touch();
    UnplaceViews();
    LeaveHost();
    // After Swap the temporary holds the old pixels with no host and no views, so its destructor
    // frees them without touching any link.
    Swap(part);
    return;
  }
  Touch();
  CopyOwned(Src, X, Y, Width, Height);
}

bool TDeviceBitmap::PlaceIn(TDeviceBitmap& Host, int X, int Y) {
  // Writing the bounds as X > Host.FWidth - FWidth avoids adding X + FWidth, which could overflow.
  // Refusing a host that is itself placed keeps views one level deep.
  if (&Host == this || Host.FHost || Empty() || X < 0 || Y < 0 || X > Host.FWidth - FWidth ||
      Y > Host.FHeight - FHeight)
    return false;
  if (PlacedIn(Host, X, Y)) return true;
  Host.FViews.reserve(Host.FViews.size() + 1);  // nothing below can fail half-way
  // Owned first, so that the copy below never reads the pixels it writes.
  Unplace();
  UnplaceViews();
  // The host's keeper is told because the host's pixels change under the copy. This bitmap's own
  // keeper is not told, since its values stay the same.
  Host.Touch();
  TPixel* place = Host.FData + Y * Host.FStride + X;
  CopyRows(place, Host.FStride, FData, FStride, FWidth, FHeight);
  std::vector<TPixel>().swap(FPixels);
  FData = place;
  FStride = Host.FStride;
  FHost = &Host;
  Host.FViews.push_back(this);
  return true;
}

bool TDeviceBitmap::PlacedIn(const TDeviceBitmap& Host, int X, int Y) const {
  // With X = 2, Y = 1 and a host stride of 10, this holds when FData is Host.FData + 12.
  return FHost == &Host && FData == Host.FData + Y * Host.FStride + X;
}

void TDeviceBitmap::Unplace() {
  if (!FHost) return;
  // The copy is made before LeaveHost, so if allocation fails and throws, this bitmap is still
  // placed and unchanged.
  TDeviceBitmap own;
  own.CopyOwned(*this, 0, 0, FWidth, FHeight);
  LeaveHost();
  FPixels.swap(own.FPixels);
  FData = FPixels.data();
  FStride = FWidth;
}

void TDeviceBitmap::UnplaceViews() noexcept {
  while (!FViews.empty()) {
    TDeviceBitmap* v = FViews.back();
    try {
      v->Unplace();
    } catch (...) {
      // No memory for the copy: the view ends empty rather than pointing at freed pixels.
      v->LeaveHost();
      v->FWidth = v->FHeight = 0;
      v->FStride = 0;
      v->FData = nullptr;
    }
  }
}

void TDeviceBitmap::LeaveHost() noexcept {
  if (!FHost) return;
  auto& views = FHost->FViews;
  views.erase(std::remove(views.begin(), views.end(), this), views.end());
  FHost = nullptr;
}

bool TDeviceBitmap::SharesPixelsWith(const TDeviceBitmap& other) const {
  if (Empty() || other.Empty()) return false;
  // end is one past the last pixel of the last row. Two ranges overlap when each starts before the
  // other ends, and std::less orders even pointers into unrelated arrays.
  auto end = [](const TDeviceBitmap& b) { return b.FData + (b.FHeight - 1) * b.FStride + b.FWidth; };
  const std::less<const TPixel*> before;
  return before(FData, end(other)) && before(other.FData, end(*this));
}

}  // namespace rz
