#pragma once
// A picture loaded from a module's resource or a file, which it can write to a temporary file of a chosen type for
// other programs.
#include "CXResLoader.h"
#include "ImgKit/EImgType.h"
#include "platform/CString.h"

namespace Gdiplus {
class Image;
}

class CXResImage : public CXResLoader {
public:
  CXResImage() = default;
  // Loads the resource, by any of the forms of load.
  template <class Name, class Type>
  CXResImage(Name name, Type type, HMODULE module) {
    load(name, type, module);
  }
  ~CXResImage() override;

  // True when the picture loaded without error.
  using CXResLoader::load;
  bool load(LPCWSTR name, LPCWSTR type, HMODULE module) override;

  virtual void empty();
  // True when the picture loaded without error.
  virtual bool loadFile(const CString& path);
  Gdiplus::Image* GetImage() const { return m_image; }
  operator Gdiplus::Image*() const { return m_image; }

  // Writes the picture to a new "~ri" file of the process's private temporary folder with the
  // type's extension, encoded for the type (or in the fallback encoding); false, the path empty,
  // when that fails.
  bool saveTmpImg(EImgType type, CString& path);
  // saveTmpImg of the resource picture (id, type, module).
  static bool createTmpImage(EImgType type, CString& path, UINT id, LPCWSTR resType, HMODULE module);
  // Deletes the file when the path is not empty and the file exists; errors are ignored.
  static void removeFile(const CString& path);

private:
  Gdiplus::Image* m_image = nullptr;
};
