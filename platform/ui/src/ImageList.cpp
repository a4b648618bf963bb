#include "platform/ui/ImageList.h"

BOOL CImageList::Create(int cx, int cy, UINT, int, int) {
  if (cx <= 0 || cy <= 0) return FALSE;
  m_cx = cx;
  m_cy = cy;
  m_images.clear();
  return TRUE;
}

int CImageList::Add(HICON icon) {
  if (!icon || m_cx <= 0) return -1;
  m_images.push_back(icon->Picture().scaled(m_cx, m_cy, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
  return GetImageCount() - 1;
}

const QImage* CImageList::GetImage(int index) const {
  return index >= 0 && index < GetImageCount() ? &m_images[size_t(index)] : nullptr;
}
