// The Field Fill Color button's record: the last fill per open project, its choices, the colour
// it keeps across runs, and the colour bar of its face.
#include "ChartWindowFixture.h"
#include "mainframe/PopupButtons.h"
#include "platform/ui/WinApp.h"

namespace chartwin {
namespace {

class FieldFillButtonTest : public ChartWindowTest {};

TEST_F(FieldFillButtonTest, EachProjectKeepsItsLastFillAndTheColourOutlivesTheButton) {
  CZentaraView* view = Open();
  XProject* first = document->GetXProject();
  app.WriteProfileInt(u"Options", u"FieldFillColor", int(RGB(1, 2, 3)));
  {
    CFieldFillBtn button;
    EXPECT_EQ(button.GetFill().style, CBackground::STYLE_SIMPLE);
    EXPECT_EQ(button.GetFill().color, RGB(1, 2, 3));
    EXPECT_EQ(button.GetCurrentProject(), first) << "the active project is taken as opened";
    std::unique_ptr<CZentaraDoc> other = Opened(u"" ZT_TESTDATA "/sample/sample.ztx");
    XProject* second = other->GetXProject();
    ASSERT_EQ(button.GetCurrentProject(), second);
    button.SetFillColor(RGB(200, 0, 0));
    EXPECT_EQ(button.GetFill().color, RGB(200, 0, 0));
    EXPECT_FALSE(button.isFillEffectsChoosen());
    button.OnSelectionChanged(nullptr, view);
    EXPECT_EQ(button.GetCurrentProject(), first);
    EXPECT_EQ(button.GetFill().color, RGB(1, 2, 3)) << "the other window keeps its own fill";
    button.onEvDefaultColorSelected();
    EXPECT_EQ(button.GetFill().style, CBackground::STYLE_NONE) << "Transparent is no fill";
    button.SetFillColor(RGB(4, 5, 6));
    other->OnCloseDocument();
    EXPECT_EQ(button.GetCurrentProject(), first);
    EXPECT_EQ(button.GetFill().color, RGB(4, 5, 6));
  }
  EXPECT_EQ(COLORREF(app.GetProfileInt(u"Options", u"FieldFillColor", 0)), RGB(4, 5, 6))
      << "the last colour is there for the next run";
}

TEST_F(FieldFillButtonTest, WithoutAProjectAChoiceChangesNothing) {
  app.WriteProfileInt(u"Options", u"FieldFillColor", int(CBackground::kNoColor));
  CFieldFillBtn button;
  ASSERT_EQ(button.GetCurrentProject(), nullptr);
  EXPECT_EQ(button.GetFill().style, CBackground::STYLE_NONE);
  button.SetFillColor(RGB(7, 7, 7));
  EXPECT_EQ(button.GetFill().style, CBackground::STYLE_NONE);
}

}  // namespace
}  // namespace chartwin
