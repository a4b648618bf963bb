// The project's picture interface, answered by its CProjectPictures.
#include "project/CProject.h"

namespace vlx {

bool CProject::GetPictureStore(vlxpu::IPUPicture** store) { return m_pictures.GetStore(store); }

bool CProject::CopyPicture(vlxpu::IPUPicture** picture, vlxpu::IPUPicture* source, LONG) {
  return m_pictures.Copy(picture, source);
}

bool CProject::CreatePictureFromFile(vlxpu::IPUPicture** picture, const WCHAR* path, LONG flags) {
  return m_pictures.FromFile(picture, path, flags);
}

bool CProject::CreatePictureFromData(vlxpu::IPUPicture** picture, LONG format, DWORD size, const void* data, LONG) {
  return m_pictures.FromData(picture, format, size, data);
}

bool CProject::CreatePictureFromDib(vlxpu::IPUPicture** picture, DWORD size, const void* dib, LONG) {
  return m_pictures.FromDib(picture, size, dib);
}

}  // namespace vlx
