#pragma once
// Fixtures and helpers that the ImgKit tests share.
#include <QImage>
#include <QRect>
#include <string>
#include <vector>

#include "platform/CString.h"
#include "platform/Stream.h"

inline std::string FixturePath(const char* name) { return std::string(ZT_TESTDATA) + "/imgkit/" + name; }
inline CString FixtureW(const char* name) { return FromUtf8(FixturePath(name)); }

std::vector<BYTE> StreamContent(IStream* stream);
QImage ImageOf(const std::vector<BYTE>& bytes);
// Pixels as 0xRRGGBB, alpha ignored.
bool SamePixels(const QImage& a, const QImage& b);

// A solid picture file of the size in pixels at 96 dpi, removed with the object; without a size,
// a file of that name that holds no picture.
class TempPicture {
public:
  TempPicture(int width, int height, QRgb colour, const char* suffix = ".png");
  ~TempPicture();
  TempPicture(const TempPicture&) = delete;
  TempPicture& operator=(const TempPicture&) = delete;
  CString Path() const { return FromUtf8(m_path); }

private:
  std::string m_path;
};

// A solid PNG of the size in pixels at 96 dpi, as bytes.
std::vector<BYTE> PngBytes(int width, int height, QRgb colour);

// Counts the canvas pixels of the colour (alpha ignored) inside the rectangle.
int CountPixels(const QImage& canvas, const QRect& area, QRgb colour);
