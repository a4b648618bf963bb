// The grids' small buttons: drawn only in the current cell, the browse picture moving with the
// press, right clicks told to the parent, and a button's picture list.
#include <gtest/gtest.h>

#include <QImage>
#include <QPushButton>
#include <QTest>
#include <QWidget>
#include <optional>

#include "dialogs/fields/GridButtons.h"
#include "platform/gdi/PainterDevice.h"
#include "platform/ui/ImageList.h"
#include "platform/ui/Wnd.h"

namespace {

// The top left corner of the browse picture's dots (pure black) inside the button's frame.
std::optional<QPoint> FirstInk(const QImage& image) {
  for (int y = 2; y < image.height() - 2; ++y)
    for (int x = 2; x < image.width() - 2; ++x)
      if ((image.pixel(x, y) & 0xFFFFFF) == 0) return QPoint(x, y);
  return std::nullopt;
}

QImage Drawn(CGXChild& button, BOOL active) {
  QImage image(40, 40, QImage::Format_RGB32);
  image.fill(Qt::white);
  CPainterDevice device(&image, 96, 96);
  CDC dc(&device);
  button.Draw(&dc, active);
  return image;
}

TEST(GridButtonsTest, TheBrowsePictureMovesOnePixelRightAndDownWhilePressedAndOnlyTheCurrentCellShowsIt) {
  CXBrowseBtn browse(nullptr);
  browse.SetRect(CRect(0, 0, 40, 40));
  const std::optional<QPoint> released = FirstInk(Drawn(browse, TRUE));
  browse.SetPressed(TRUE);
  const std::optional<QPoint> pressed = FirstInk(Drawn(browse, TRUE));
  ASSERT_TRUE(released && pressed);
  EXPECT_EQ(*pressed - *released, QPoint(1, 1));

  const QImage blank = Drawn(browse, FALSE);
  CXDwnBtn arrow(nullptr);
  arrow.SetRect(CRect(0, 0, 40, 40));
  EXPECT_EQ(Drawn(arrow, FALSE), blank);
  EXPECT_NE(Drawn(arrow, TRUE), blank);
}

// A parent that notes what its buttons tell it.
class CNotedParent : public CWnd {
public:
  explicit CNotedParent(QWidget* widget) { Attach(widget); }
  ~CNotedParent() override { Detach(); }
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == WM_BUTTON_RCLICK) {
      sender = wParam;
      where = lParam;
      ++count;
    }
    return CWnd::WindowProc(message, wParam, lParam);
  }
  WPARAM sender = 0;
  LPARAM where = 0;
  int count = 0;
};

TEST(GridButtonsTest, ARightClickIsToldToTheParentWithTheButtonAndThePoint) {
  QWidget window;
  CNotedParent parent(&window);
  auto* widget = new QPushButton("Photo", &window);
  widget->setGeometry(10, 10, 80, 24);
  window.show();
  CButtonRClick button(widget);
  QTest::mouseClick(widget, Qt::RightButton, Qt::NoModifier, QPoint(7, 5));
  EXPECT_EQ(parent.count, 1);
  EXPECT_EQ(parent.sender, WPARAM(static_cast<CWnd*>(&button)));
  EXPECT_EQ(parent.where, MAKEPOINTLPARAM(7, 5));
  QTest::mouseClick(widget, Qt::LeftButton, Qt::NoModifier, QPoint(7, 5));
  EXPECT_EQ(parent.count, 1);
}

TEST(GridButtonsTest, PicturesGoOnAButtonAndAnInvalidHandleIsRefused) {
  QPushButton widget("Add");
  CImageList images;
  ASSERT_TRUE(images.Create(5411, 16, 0, 0xFF00FF));
  EXPECT_EQ(images.GetImageCount(), 8);
  EXPECT_FALSE(SetBtnXPPictures(&widget, INVALID_IMAGELIST_VALUE));
  EXPECT_FALSE(SetBtnXPPictures(reinterpret_cast<HWND>(~uintptr_t(0)), &images));
  EXPECT_TRUE(widget.icon().isNull());
  EXPECT_TRUE(SetBtnXPPictures(&widget, &images));
  EXPECT_FALSE(widget.icon().isNull());
}

}  // namespace
