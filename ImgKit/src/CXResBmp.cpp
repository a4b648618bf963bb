#include "CXResBmp.h"

#include "platform/gdi/Bitmap.h"

CXResBmp::~CXResBmp() { empty(); }

void CXResBmp::empty() {
  if (m_deletePicture) delete m_bitmap;
  m_bitmap = nullptr;
  releaseBuffer();
}

bool CXResBmp::load(LPCWSTR name, LPCWSTR type, HMODULE module) {
  empty();
  m_bitmap = loadPicture<Gdiplus::Bitmap>(name, type, module);
  return m_bitmap && m_bitmap->GetLastStatus() == Gdiplus::Ok;
}

bool CXResBmp::loadFile(const CString& path) {
  empty();
  m_bitmap = Gdiplus::Bitmap::FromFile(path.GetString());
  return m_bitmap->GetLastStatus() == Gdiplus::Ok;
}
