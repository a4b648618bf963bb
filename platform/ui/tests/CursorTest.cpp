// Cursors shown on a window: a resource cursor keeps its hot spot, a system cursor its shape.
#include <gtest/gtest.h>

#include <QApplication>
#include <QBuffer>
#include <QImage>
#include <QMouseEvent>
#include <QWidget>

#include "platform/gdi/ResourceImages.h"
#include "platform/ui/Cursor.h"
#include "platform/ui/Wnd.h"

namespace {

constexpr UINT IDC_PEN = 700, IDC_OUTSIDE = 701;

QByteArray Png(int size) {
  QImage picture(size, size, QImage::Format_ARGB32);
  picture.fill(Qt::transparent);
  for (int i = 0; i < size; ++i) picture.setPixel(i, i, qRgb(0, 0, 0));
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  picture.save(&buffer, "PNG");
  return bytes;
}

// Shows its cursor whenever the mouse moves over it.
class CCursorWnd : public CWnd {
public:
  HCURSOR cursor = nullptr;

protected:
  BOOL OnSetCursor(CWnd*, UINT, UINT) {
    ::SetCursor(cursor);
    return TRUE;
  }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CCursorWnd, CWnd)
ON_WM_SETCURSOR()
END_MESSAGE_MAP()

void MoveOver(CWnd& wnd) {
  QMouseEvent move(QEvent::MouseMove, QPointF(10, 10), QPointF(10, 10), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(wnd.GetSafeHwnd(), &move);
}

TEST(Cursor, AResourceCursorShownOnAWindowHasItsHotSpot) {
  const QByteArray png = Png(24);
  const CURSORRESOURCE pen{5, 19, reinterpret_cast<const BYTE*>(png.constData()), DWORD(png.size())};
  const CURSORRESOURCE outside{30, 2, pen.png, pen.size};
  const ResData data[] = {CursorResource(IDC_PEN, pen), CursorResource(IDC_OUTSIDE, outside)};
  CResModule module("cursors", nullptr, 0, data, std::size(data));
  AFX_EXTENSION_MODULE state;
  ASSERT_TRUE(AfxInitExtensionModule(state, &module));
  CDynLinkLibrary link(state);

  CCursorWnd wnd;
  ASSERT_TRUE(wnd.Create(nullptr, u"Cursor", WS_OVERLAPPEDWINDOW, CRect(0, 0, 100, 100), nullptr, 0));
  const HCURSOR penCursor = LoadCursor(nullptr, MAKEINTRESOURCEW(IDC_PEN));
  ASSERT_NE(penCursor, nullptr);
  wnd.cursor = penCursor;
  MoveOver(wnd);
  const QCursor shown = wnd.GetSafeHwnd()->cursor();
  EXPECT_EQ(shown.shape(), Qt::BitmapCursor);
  EXPECT_EQ(shown.hotSpot(), QPoint(5, 19));
  EXPECT_EQ(shown.pixmap().size(), QSize(24, 24));
  EXPECT_EQ(GetCursor(), wnd.cursor);

  wnd.cursor = LoadCursor(nullptr, IDC_SIZEWE);
  MoveOver(wnd);
  EXPECT_EQ(wnd.GetSafeHwnd()->cursor().shape(), Qt::SizeHorCursor);

  EXPECT_EQ(LoadCursor(nullptr, MAKEINTRESOURCEW(IDC_OUTSIDE)), nullptr);
  EXPECT_EQ(LoadCursor(nullptr, MAKEINTRESOURCEW(702)), nullptr);
  wnd.DestroyWindow();
  DestroyCursor(penCursor);
  AfxTermExtensionModule(state);
}

}  // namespace
