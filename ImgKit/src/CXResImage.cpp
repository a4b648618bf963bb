#include "ImgKit/CXResImage.h"

#include <string>

#include "CXTempFolder.h"
#include "ImgKit/CXImgConverter.h"
#include "platform/gdi/Image.h"

CXResImage::~CXResImage() { empty(); }

void CXResImage::empty() {
  delete m_image;
  m_image = nullptr;
}

bool CXResImage::loadFile(const CString& path) {
  empty();
  m_image = Gdiplus::Image::FromFile(path.GetString());
  return m_image->GetLastStatus() == Gdiplus::Ok;
}

bool CXResImage::saveTmpImg(EImgType type, CString& path) {
  path.Empty();
  CString ext, ext2;
  Gdiplus::CLSID clsid;
  if (!m_image || !CXImgConverter::getExtForImg(type, ext, ext2) || !CXImgConverter::getEncoderCLSID(type, clsid)) return false;
  CString created;
  if (!CXTempFolder::CreateFile("~ri", ToUtf8(ext.str()).c_str(), created)) return false;
  if (m_image->Save(created.GetString(), &clsid) != Gdiplus::Ok) {
    CXTempFolder::RemoveFile(created);
    return false;
  }
  path = created;
  return true;
}

void CXResImage::removeFile(const CString& path) { CXTempFolder::RemoveFile(path); }
