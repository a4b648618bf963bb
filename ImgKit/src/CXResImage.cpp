#include "CXResImage.h"

#include <string>

#include "CXTempFolder.h"
#include "ImgKit/CXImgConverter.h"
#include "platform/gdi/Image.h"

CXResImage::~CXResImage() { empty(); }

void CXResImage::empty() {
  delete m_image;
  m_image = nullptr;
  releaseBuffer();
}

bool CXResImage::load(LPCWSTR name, LPCWSTR type, HMODULE module) {
  empty();
  m_image = loadPicture<Gdiplus::Image>(name, type, module);
  return m_image && m_image->GetLastStatus() == Gdiplus::Ok;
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

bool CXResImage::createTmpImage(EImgType type, CString& path, UINT id, LPCWSTR resType, HMODULE module) {
  CXResImage image(id, resType, module);
  return image.saveTmpImg(type, path);
}

void CXResImage::removeFile(const CString& path) { CXTempFolder::RemoveFile(path); }
