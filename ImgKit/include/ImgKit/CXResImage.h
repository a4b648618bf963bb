#pragma once
// A picture loaded from a file, which it can write to a temporary file of a chosen type for
// other programs.
#include "ImgKit/EImgType.h"
#include "platform/CString.h"

namespace Gdiplus {
class Image;
}

class CXResImage {
public:
  CXResImage() = default;
  virtual ~CXResImage();
  CXResImage(const CXResImage&) = delete;
  CXResImage& operator=(const CXResImage&) = delete;

  virtual void empty();
  // True when the picture loaded without error.
  virtual bool loadFile(const CString& path);
  Gdiplus::Image* GetImage() const { return m_image; }
  operator Gdiplus::Image*() const { return m_image; }

  // Writes the picture to a new "~ri" file of the process's private temporary folder with the
  // type's extension, encoded for the type (or in the fallback encoding); false, the path empty,
  // when that fails.
  bool saveTmpImg(EImgType type, CString& path);
  // Deletes the file when the path is not empty and the file exists; errors are ignored.
  static void removeFile(const CString& path);

private:
  Gdiplus::Image* m_image = nullptr;
};
