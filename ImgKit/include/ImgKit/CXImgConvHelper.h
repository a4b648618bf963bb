#pragma once
// A picture file loaded for drawing: PCX and TGA through their conversion, other known types as
// they are; a file without a known extension is not loaded.
#include "platform/CString.h"

namespace Gdiplus {
class Image;
}

class CXImgConvHelper {
public:
  explicit CXImgConvHelper(const CString& path);
  virtual ~CXImgConvHelper();
  CXImgConvHelper(const CXImgConvHelper&) = delete;
  CXImgConvHelper& operator=(const CXImgConvHelper&) = delete;

  // True when a picture is held and loaded without error (reading the status clears it).
  bool isOk();
  Gdiplus::Image* getImg() const { return m_image; }

private:
  Gdiplus::Image* m_image = nullptr;
};
