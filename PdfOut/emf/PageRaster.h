#pragma once
// The page rendered by the platform into a 24-bit raster, for what PDF cannot draw: the whole
// page as one image, or the areas of the records that asked for them, each copied right after the
// platform has drawn that record. The pixels live in a private temporary file mapped into memory.
#include <cstddef>
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/gdi/Matrix.h"

class CImg;
class QImage;

class CHImg {
public:
  // Pixel data above this lowers the resolution.
  static constexpr double kMaxBytes = 16000000;
  enum Error { Made = 0, NoFileName = 1, NoFile = 2, NoLength = 3, NoMapping = 4, NoBitmap = 5 };

  // A page of `width` × `height` points at `resolution` pixels per inch, backed in `folder`.
  CHImg(double width, double height, double resolution, const std::string& folder);
  ~CHImg();
  CHImg(const CHImg&) = delete;
  CHImg& operator=(const CHImg&) = delete;

  bool IsMade() const { return m_error == Made; }
  int GetError() const { return m_error; }
  double Scale() const { return m_scale; }
  int32_t Width() const { return m_width; }
  int32_t Height() const { return m_height; }
  size_t Stride() const { return m_stride; }

  // Ignored once the page has been rendered.
  void RequestCapture(size_t fileIndex);
  bool IsRendered() const { return m_rendered; }
  // Called right after a requested record is drawn, with the mapping of its logical units.
  using CCapture = std::function<void(size_t fileIndex, const Gdiplus::Matrix& logicalToRaster)>;
  // Once per page: raster mode 3 draws the whole page, other modes draw up to the last requested
  // record and only when some record asked.
  void Render(const std::vector<uint8_t>& emf, int rasterMode, const CCapture& capture);

  // The part of the raster under a logical rectangle, as a bottom-up 24-bit bitmap; null when the
  // rectangle misses the raster. `copied` gets the pixels' rectangle (left, top, right, bottom).
  CImg* GetPixels(const Gdiplus::Matrix& logicalToRaster, double l, double t, double r, double b,
                  std::array<int32_t, 4>* copied = nullptr) const;
  // The whole raster.
  CImg* GetPixels() const;

private:
  bool MakeBacking(const std::string& folder);
  CImg* Copy(int32_t l, int32_t t, int32_t r, int32_t b) const;

  int32_t m_width = 0, m_height = 0;
  double m_scale = 1;
  size_t m_stride = 0, m_size = 0;
  int m_file = -1;
  uint8_t* m_pixels = nullptr;
  std::unique_ptr<QImage> m_bitmap;
  std::vector<size_t> m_requests;
  bool m_rendered = false;
  int m_error = NoFileName;
};
