/*
 * Encodes a rectangle of a device bitmap as an 8-bit RGB PNG in memory through libpng, with a
 * write callback that appends each output chunk to a vector. The area is first clipped to the
 * bitmap, and an empty result stands for failure everywhere. WritePng then stores the bytes in one
 * of two ways: straight into an existing non-regular file such as a pipe or a device, or else into
 * a ".tmp" file beside the path that is renamed over it.
 */
#include "platform/backend/headless/PngWriter.h"

#include <png.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

namespace rz {

namespace {

// libpng calls this for each block of output, with the vector given to png_set_write_fn as its io
// pointer.
void AppendData(png_structp png, png_bytep data, png_size_t length) {
  auto* out = static_cast<std::vector<std::uint8_t>*>(png_get_io_ptr(png));
  out->insert(out->end(), data, data + length);
}

// Output goes to memory, so there is nothing to flush.
void NoFlush(png_structp) {}

// libpng reports errors by longjmp; the only state to unwind is png's own, which
// png_destroy_write_struct frees, and the output vector, which the caller owns.
bool Encode(const TDeviceBitmap& bitmap, const TRect& area, std::vector<std::uint8_t>& out) {
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  if (!png) return false;
  png_infop info = png_create_info_struct(png);
  if (!info) {
    png_destroy_write_struct(&png, nullptr);
    return false;
  }
  const int w = area.Width(), h = area.Height();
  // The row buffer exists before setjmp, so it is still live when libpng jumps back and is freed
  // normally on return.
  std::vector<png_byte> row(std::size_t(w) * 3);
  // Nonzero only when libpng jumps back on an error; out may then hold partial data, which
  // EncodePng clears.
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return false;
  }
  png_set_write_fn(png, &out, AppendData, NoFlush);
  png_set_IHDR(png, info, png_uint_32(w), png_uint_32(h), 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_set_compression_level(png, 6);
  png_write_info(png, info);
  for (int y = area.Top; y < area.Bottom; ++y) {
    const TPixel* src = bitmap.Row(y) + area.Left;
    for (int x = 0; x < w; ++x) {
      // Pixels are 0x00RRGGBB words: 0x00336699 gives the bytes 0x33, 0x66, 0x99, and each cast
      // keeps only the low 8 bits.
      row[std::size_t(x) * 3 + 0] = png_byte(src[x] >> 16);
      row[std::size_t(x) * 3 + 1] = png_byte(src[x] >> 8);
      row[std::size_t(x) * 3 + 2] = png_byte(src[x]);
    }
    png_write_row(png, row.data());
  }
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return true;
}

TRect ClipArea(const TDeviceBitmap& bitmap, const TRect& area) {
  // Clips the area to the bitmap: {-5,-5,20,20} on a 10x10 bitmap becomes {0,0,10,10}, and an area
  // wholly outside it becomes empty.
  TRect r{std::max(area.Left, 0), std::max(area.Top, 0), std::min(area.Right, bitmap.Width()),
          std::min(area.Bottom, bitmap.Height())};
  return r.IsEmpty() ? TRect{} : r;
}

}  // namespace

std::vector<std::uint8_t> EncodePng(const TDeviceBitmap& bitmap) {
  return EncodePng(bitmap, TRect{0, 0, bitmap.Width(), bitmap.Height()});
}

std::vector<std::uint8_t> EncodePng(const TDeviceBitmap& bitmap, const TRect& area) {
  std::vector<std::uint8_t> out;
  TRect r = ClipArea(bitmap, area);
  // Clears any partial output, so callers only ever get a complete image or nothing.
  if (r.IsEmpty() || !Encode(bitmap, r, out)) out.clear();
  return out;
}

bool WritePng(const std::string& path, const TDeviceBitmap& bitmap, std::string* error) {
  return WritePng(path, bitmap, TRect{0, 0, bitmap.Width(), bitmap.Height()}, error);
}

bool WritePng(const std::string& path, const TDeviceBitmap& bitmap, const TRect& area,
              std::string* error) {
  auto fail = [&](const std::string& why) {
    if (error) *error = why;
    return false;
  };
  std::vector<std::uint8_t> data = EncodePng(bitmap, area);
  if (data.empty()) return fail("nothing to write: the image is empty");
  // A device or a pipe is written as it is: a file renamed over it would replace it.
  struct stat target {};
  // A missing path fails stat and takes the temporary-file route below.
  if (::stat(path.c_str(), &target) == 0 && !S_ISREG(target.st_mode) && !S_ISDIR(target.st_mode)) {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return fail("cannot write " + path + ": " + std::strerror(errno));
    bool ok = std::fwrite(data.data(), 1, data.size(), f) == data.size();
    // fclose runs even if fwrite fell short, and either failure fails the write.
    ok = (std::fclose(f) == 0) && ok;
    return ok ? true : fail("cannot write " + path + ": " + std::strerror(errno));
  }
  // An existing file of this name is overwritten.
  const std::string tmp = path + ".tmp";
  std::FILE* f = std::fopen(tmp.c_str(), "wb");
  if (!f) return fail("cannot create " + tmp + ": " + std::strerror(errno));
  bool ok = std::fwrite(data.data(), 1, data.size(), f) == data.size();
  ok = (std::fclose(f) == 0) && ok;
  if (!ok || std::rename(tmp.c_str(), path.c_str()) != 0) {
    // errno is read before unlink, which may change it.
    std::string why = std::strerror(errno);
    ::unlink(tmp.c_str());
    return fail("cannot write " + path + ": " + why);
  }
  return true;
}

}  // namespace rz
