// The "Also reports to:" balloon: a click on an item picks it, a click near the edge over an item
// only highlights it, an empty list ends with -1, and the pad window paints its background; the
// scroll-arrow button draws its arrow the right way up in each state.
#include <gtest/gtest.h>

#include <QImage>
#include <QWidget>
#include <QTimer>
#include <iterator>

#include "ZTViewCtrl/CalloutDlg.h"
#include "platform/gdi/CDC.h"
#include "platform/ui/DialogTemplate.h"

namespace {

class CTestCallout : public CCalloutDlg {
public:
  using CCalloutDlg::CCalloutDlg;
  using CCalloutDlg::OnLButtonDown;
  using CCalloutDlg::OnMouseMove;
  int Run(std::function<void()> script) {
    QTimer::singleShot(0, std::move(script));
    return int(DoModal());
  }
};

TEST(CalloutDlgTest, AClickOnAnItemPicksIt) {
  CTestCallout balloon(nullptr, nullptr, {u"Chief Executive", u"Controller"}, nullptr);
  balloon.Run([&] {
    CRect client;
    balloon.GetClientRect(&client);
    // Within ten pixels of the bottom right: hovered, not picked.
    const CPoint nearEdge(client.right - 8, client.bottom - 8);
    balloon.OnMouseMove(0, nearEdge);
    EXPECT_EQ(balloon.GetHot(), 1);
    EXPECT_EQ(balloon.ItemAt(nearEdge, 10), -1);
    balloon.OnLButtonDown(0, CPoint(client.left + 25, client.bottom - 12));
  });
  EXPECT_EQ(balloon.GetPicked(), 1);
}

TEST(CalloutDlgTest, AnEmptyListEndsWithNothingPicked) {
  CTestCallout balloon(nullptr, nullptr, {}, nullptr);
  const int result = balloon.Run([&] { balloon.OnLButtonDown(0, CPoint(30, 20)); });
  EXPECT_EQ(result, IDOK);
  EXPECT_EQ(balloon.GetPicked(), -1);
}

// Where the arrow's black pixels lie: the rows of the widest and narrowest runs, and the centre.
struct CGlyph {
  int count = 0, widestRow = -1, narrowestRow = -1;
  double x = 0, y = 0;
};

CGlyph GlyphOf(const QImage& image) {
  CGlyph glyph;
  int widest = 0, narrowest = 1 << 20;
  for (int y = 0; y < image.height(); ++y) {
    int run = 0;
    for (int x = 0; x < image.width(); ++x)
      if ((image.pixel(x, y) & 0xFFFFFF) == 0 && x > 1 && y > 1 && x < image.width() - 2 && y < image.height() - 2) {
        ++run;
        glyph.x += x;
        glyph.y += y;
      }
    glyph.count += run;
    if (run > widest) widest = run, glyph.widestRow = y;
    if (run > 0 && run < narrowest) narrowest = run, glyph.narrowestRow = y;
  }
  if (glyph.count) glyph.x /= glyph.count, glyph.y /= glyph.count;
  return glyph;
}

CGlyph Drawn(bool up, UINT state) {
  CArrowButton button(up);
  CBitmap target;
  target.CreateBitmap(17, 17);
  {
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    dc.SelectObject(&target);
    DRAWITEMSTRUCT item{ODT_BUTTON, 1, 0, ODA_DRAWENTIRE, state, nullptr, &dc, RECT{0, 0, 17, 17}, 0};
    button.DrawItem(&item);
    dc.SelectObject(static_cast<CBitmap*>(nullptr));
  }
  return GlyphOf(target.Pixels());
}

TEST(ArrowButtonTest, TheArrowPointsItsWayAndShowsItsState) {
  for (const bool up : {true, false}) {
    SCOPED_TRACE(up ? "up" : "down");
    const CGlyph normal = Drawn(up, 0);
    ASSERT_GT(normal.count, 0);
    EXPECT_EQ(normal.widestRow > normal.narrowestRow, up);
    const CGlyph pressed = Drawn(up, ODS_SELECTED);
    EXPECT_EQ(pressed.count, normal.count);
    EXPECT_NEAR(pressed.x - normal.x, 1.0, 1e-9);
    EXPECT_NEAR(pressed.y - normal.y, 1.0, 1e-9);
    EXPECT_EQ(Drawn(up, ODS_DISABLED).count, 0);  // engraved in grey and white
    EXPECT_EQ(Drawn(up, ODS_DISABLED | ODS_SELECTED).count, 0);
  }
}

TEST(ArrowButtonTest, AnOwnerDrawnButtonOfADialogIsDrawnByIt) {
  static constexpr DLGITEMTEMPLATE kItems[] = {{EDlgItemKind::Button, 101, u"", 4, 4, 12, 12, BS_OWNERDRAW}};
  static constexpr DLGTEMPLATE kHost{13999, u"Arrows", WS_POPUP | WS_CAPTION, 40, 30, u"MS Shell Dlg", 8, kItems,
                                     std::size(kItems)};
  struct CHost : CDialog {
    CHost() : CDialog(kHost) {}
    CArrowButton arrow{false};
    QImage picture;
    BOOL OnInitDialog() override {
      CDialog::OnInitDialog();
      arrow.SubclassDlgItem(101, this);
      picture = arrow.GetSafeHwnd()->grab().toImage();
      EndDialog(IDOK);
      return TRUE;
    }
  } host;
  host.DoModal();
  const CGlyph glyph = GlyphOf(host.picture.convertToFormat(QImage::Format_RGB32));
  ASSERT_GT(glyph.count, 0);
  EXPECT_LT(glyph.widestRow, glyph.narrowestRow);  // pointing down
}

}  // namespace
