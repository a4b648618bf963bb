// The margins control: where the page and its lines lie, which line a press takes where two
// overlap, drags that keep a margin's minimum, stay in their band or are cancelled, the line and
// cursors they show; the page settings behind it.
#include <gtest/gtest.h>

#include "ZTChart/elements/chart/CPageSettings.h"
#include "ZTViewCtrl/MrgSettingsImp.h"
#include "ZTViewCtrl/PgMarginsCtl.h"
#include "platform/ui/Cursor.h"
#include "platform/ui/WindowStyles.h"

#include <QImage>
#include <QWidget>

namespace {

struct CMarks : IMarker, IPgMarginsEvents {
  void SelectMargin(int kind, bool) override { marked = kind; }
  int GetMarkedMargin() override { return marked; }
  int GetPrevMarkedMargin() override { return emkNone; }
  void OnLeftMarginMoved() override { left.push_back(control->GetDragMargin()); }
  void OnTopMarginMoved() override {}
  void OnRightMarginMoved() override {}
  void OnBottomMarginMoved() override {}
  int marked = emkNone;
  std::vector<double> left;
  CPgMarginsCtl* control = nullptr;
};

class PgMarginsCtlTest : public ::testing::Test {
protected:
  void SetUp() override {
    page.paperWidth = 8.5;
    page.paperHeight = 11;
    page.margins = CDRect(1, 0.5, 1, 1);
    page.printerMargins = CDRect(0.25, 0.25, 0.25, 0.25);
    ASSERT_TRUE(control.Create(nullptr, u"", WS_POPUP | WS_VISIBLE, CRect(0, 0, 206, 156), nullptr, 0));
    marks.control = &control;
    control.SetPgSettings(&settings);
    control.SetMarker(&marks);
    control.SetMarginsEvents(&marks);
    control.SetupRects();
  }
  void TearDown() override { control.DestroyWindow(); }

  CPageSettings page;
  CMrgSettingsImp settings{&page};
  CMarks marks;
  CPgMarginsCtl control;
};

TEST_F(PgMarginsCtlTest, APortraitPageFillsTheHeightAndALandscapeOneTheWidth) {
  EXPECT_EQ(control.GetPageRect().top, 3);
  EXPECT_EQ(control.GetPageRect().bottom, 153);
  page.paperWidth = 11;
  page.paperHeight = 8.5;
  control.SetupRects();
  EXPECT_EQ(control.GetPageRect().left, 3);
  EXPECT_EQ(control.GetPageRect().right, 203);
  page.paperWidth = page.paperHeight;  // a square counts as portrait
  control.SetupRects();
  EXPECT_EQ(control.GetPageRect().top, 3);
}

TEST_F(PgMarginsCtlTest, ADragBelowTheMinimumKeepsItAndACancelledDragReportsItsStart) {
  const CRect& pageRect = control.GetPageRect();
  const int leftLine = pageRect.left + int(control.GetScale() * 1 + 0.5);
  ASSERT_EQ(control.HitTest(CPoint(leftLine, 60)), emkLeft);
  control.OnLButtonDown(0, CPoint(leftLine, 60));
  EXPECT_EQ(marks.marked, emkLeft);
  control.OnMouseMove(0, CPoint(pageRect.left, 60));
  ASSERT_EQ(marks.left.size(), 1u);
  EXPECT_DOUBLE_EQ(marks.left.back(), 0.25);
  control.CancelDrag();
  ASSERT_EQ(marks.left.size(), 2u);
  EXPECT_DOUBLE_EQ(marks.left.back(), 1.0);
  EXPECT_FALSE(control.IsDrag());
}

TEST_F(PgMarginsCtlTest, ADragStaysInItsBandShowsItsLineAndItsCursor) {
  const CRect& pageRect = control.GetPageRect();
  const int leftLine = pageRect.left + int(control.GetScale() * 1 + 0.5);
  // Over a line the pointer shows the line's cursor, elsewhere the arrow.
  control.OnMouseMove(0, CPoint(leftLine, 60));
  EXPECT_EQ(GetCursor(), control.CursorOf(emkLeft));
  EXPECT_NE(control.CursorOf(emkLeft), nullptr);
  EXPECT_NE(control.CursorOf(emkTop), control.CursorOf(emkLeft));
  control.OnMouseMove(0, CPoint(pageRect.left + 40, 60));
  EXPECT_EQ(GetCursor(), nullptr);

  // Far past the page's middle the margin stops at its largest, a third of the page.
  control.OnLButtonDown(0, CPoint(leftLine, 60));
  control.OnMouseMove(0, CPoint(pageRect.right, 60));
  EXPECT_EQ(GetCursor(), control.CursorOf(emkLeft));
  const int band = pageRect.left + int(control.GetScale() * control.GetMaxMargines().left + 0.5);
  EXPECT_DOUBLE_EQ(marks.left.back(), (band - pageRect.left) / control.GetScale());
  // The line shows where the margin would go.
  const QImage shown = control.GetSafeHwnd()->grab().toImage();
  EXPECT_EQ(shown.pixel(band, 60) & 0xFFFFFF, 0u);
  control.OnLButtonUp(0, CPoint(pageRect.right, 60));
  EXPECT_FALSE(control.IsDrag());
}

TEST_F(PgMarginsCtlTest, MinimumMarginsAndTheirLimits) {
  CDRect most;
  settings.getMaxMargins(most);
  EXPECT_NEAR(most.left, 2.8333, 1e-4);
  settings.setUseMinMargins(true);
  EXPECT_EQ(page.margins, page.printerMargins);
  settings.setUseMinMargins(false);
  EXPECT_EQ(page.margins, page.printerMargins);  // unchecking keeps them
}

// A page that names its paper by its code alone and stores no sheet shows, and limits its
// margins by, the paper it prints on.
TEST_F(PgMarginsCtlTest, AnUnsetSheetIsThePaperItsCodeNames) {
  CPageSettings unset;
  unset.paperSize = 1;
  unset.landscape = true;
  unset.paperWidth = unset.paperHeight = 0;
  CMrgSettingsImp shown{&unset};
  CDSize size;
  shown.getPgSize(size);
  EXPECT_DOUBLE_EQ(size.cx, 11.0);
  EXPECT_DOUBLE_EQ(size.cy, 8.5);
  CDRect most;
  shown.getMaxMargins(most);
  EXPECT_DOUBLE_EQ(most.left, 11.0 / 3);
  EXPECT_DOUBLE_EQ(most.top, 8.5 / 3);
}

}  // namespace
