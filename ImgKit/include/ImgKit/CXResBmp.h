#pragma once
// A bitmap loaded from a file; after setNotDelete the caller keeps the bitmap when the loader is
// emptied or destroyed.
#include "platform/CString.h"

namespace Gdiplus {
class Bitmap;
}

class CXResBmp {
public:
  CXResBmp() = default;
  virtual ~CXResBmp();
  CXResBmp(const CXResBmp&) = delete;
  CXResBmp& operator=(const CXResBmp&) = delete;

  virtual void empty();
  virtual bool loadFile(const CString& path);
  Gdiplus::Bitmap* GetBitmap() const { return m_bitmap; }
  operator Gdiplus::Bitmap*() const { return m_bitmap; }
  void setNotDelete() { m_deletePicture = false; }

private:
  Gdiplus::Bitmap* m_bitmap = nullptr;
  bool m_deletePicture = true;
};
