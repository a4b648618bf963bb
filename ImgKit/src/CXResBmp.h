#pragma once
// A bitmap loaded from a module's resource or a file; after setNotDelete the caller keeps the bitmap when the loader is
// emptied or destroyed.
#include "CXResLoader.h"
#include "platform/CString.h"

namespace Gdiplus {
class Bitmap;
}

class CXResBmp : public CXResLoader {
public:
  CXResBmp() = default;
  // Loads the resource, by any of the forms of load.
  template <class Name, class Type>
  CXResBmp(Name name, Type type, HMODULE module) {
    load(name, type, module);
  }
  ~CXResBmp() override;

  // True when the picture loaded without error.
  using CXResLoader::load;
  bool load(LPCWSTR name, LPCWSTR type, HMODULE module) override;

  virtual void empty();
  virtual bool loadFile(const CString& path);
  Gdiplus::Bitmap* GetBitmap() const { return m_bitmap; }
  operator Gdiplus::Bitmap*() const { return m_bitmap; }
  void setNotDelete() { m_deletePicture = false; }

private:
  Gdiplus::Bitmap* m_bitmap = nullptr;
  bool m_deletePicture = true;
};
