#include "platform/ui/ImageList.h"

#include <QLabel>
#include <QPixmap>
#include <QPointer>

#include "platform/ResModule.h"
#include "platform/gdi/GdiTypes.h"
#include "platform/gdi/ResourceImages.h"
#include "platform/ui/FrameControls.h"

namespace {

// The running drag: the picture's window and where the pointer holds it.
struct DragState {
  QPointer<QLabel> window;
  QPoint hotSpot;
};

DragState& Drag() {
  static DragState state;
  return state;
}

QImage Masked(const QImage& picture, COLORREF mask) {
  QImage image = picture.convertToFormat(QImage::Format_ARGB32);
  if (mask == CLR_NONE) return image;
  const QRgb key = qRgb(GetRValue(mask), GetGValue(mask), GetBValue(mask));
  for (int y = 0; y < image.height(); ++y) {
    auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = 0; x < image.width(); ++x)
      if ((line[x] & 0xFFFFFF) == (key & 0xFFFFFF)) line[x] = 0;
  }
  return image;
}

}  // namespace

BOOL CImageList::Create(int cx, int cy, UINT, int, int) {
  if (cx <= 0 || cy <= 0) return FALSE;
  m_cx = cx;
  m_cy = cy;
  m_images.clear();
  return TRUE;
}

BOOL CImageList::Copy(int destination, int source, UINT) {
  if (destination < 0 || source < 0 || destination >= GetImageCount() || source >= GetImageCount()) return FALSE;
  m_images[size_t(destination)] = m_images[size_t(source)];
  return TRUE;
}

int CImageList::Add(HICON icon) {
  if (!icon || m_cx <= 0) return -1;
  m_images.push_back(icon->Picture().scaled(m_cx, m_cy, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
  return GetImageCount() - 1;
}

int CImageList::Add(const CBitmap* bitmap, COLORREF mask) {
  if (!bitmap || bitmap->Pixels().isNull() || m_cx <= 0) return -1;
  const QImage& pixels = bitmap->Pixels();
  const QImage sized = pixels.size() == QSize(m_cx, m_cy)
                           ? pixels
                           : pixels.scaled(m_cx, m_cy, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
  m_images.push_back(Masked(sized, mask));
  return GetImageCount() - 1;
}

BOOL CImageList::Remove(int index) {
  if (index == -1) {
    m_images.clear();
    return TRUE;
  }
  if (index < 0 || index >= GetImageCount()) return FALSE;
  m_images.erase(m_images.begin() + index);
  return TRUE;
}

const QImage* CImageList::GetImage(int index) const {
  return index >= 0 && index < GetImageCount() ? &m_images[size_t(index)] : nullptr;
}

BOOL CImageList::BeginDrag(int image, CPoint hotSpot) {
  const QImage* picture = GetImage(image);
  if (!picture) return FALSE;
  EndDrag();
  auto* window = new QLabel(nullptr, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowTransparentForInput);
  window->setAttribute(Qt::WA_TranslucentBackground);
  window->setAttribute(Qt::WA_ShowWithoutActivating);
  window->setPixmap(QPixmap::fromImage(*picture));
  window->resize(picture->size());
  Drag().window = window;
  Drag().hotSpot = QPoint(hotSpot.x, hotSpot.y);
  return TRUE;
}

BOOL CImageList::DragEnter(HWND, CPoint point) {
  if (!Drag().window) return FALSE;
  DragMove(point);
  Drag().window->show();
  return TRUE;
}

BOOL CImageList::DragMove(CPoint point) {
  if (!Drag().window) return FALSE;
  Drag().window->move(QPoint(point.x, point.y) - Drag().hotSpot);
  return TRUE;
}

BOOL CImageList::DragShowNolock(BOOL show) {
  if (!Drag().window) return FALSE;
  Drag().window->setVisible(show);
  return TRUE;
}

BOOL CImageList::DragLeave(HWND) { return DragShowNolock(FALSE); }

void CImageList::EndDrag() {
  if (Drag().window) delete Drag().window.data();
  Drag().window = nullptr;
}

QWidget* CImageList::DragWindow() { return Drag().window.data(); }

BOOL CImageList::Create(UINT bitmapId, int cx, int, COLORREF mask) {
  QImage strip;
  const LPCWSTR name = MAKEINTRESOURCEW(bitmapId);
  if (cx <= 0 || !LoadResourceImage(AfxFindResourceHandle(name, RT_BITMAP), name, RT_BITMAP, strip)) return FALSE;
  strip = Masked(strip, mask);
  m_cx = cx;
  m_cy = strip.height();
  m_images.clear();
  for (int x = 0; x + cx <= strip.width(); x += cx) m_images.push_back(strip.copy(x, 0, cx, m_cy));
  return TRUE;
}

BOOL CImageList::Draw(CDC* dc, int index, POINT point, UINT) const {
  const QImage* image = GetImage(index);
  if (!dc || !image) return FALSE;
  DrawPicturePixels(dc, point.x, point.y, *image);
  return TRUE;
}
