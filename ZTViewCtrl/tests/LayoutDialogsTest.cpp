// The resizable dialog: its controls follow the window by their fractions and panes, the first
// size is the smallest, and the dialog comes back at the place and size it closed with.
#include <gtest/gtest.h>

#include <QWidget>

#include "TempRegistry.h"
#include "platform/ui/WinApp.h"
#include "ZTViewCtrl/LayoutDialogs.h"

namespace {

constexpr int kGrowText = 10, kGrowLeft = 11, kGrowRight = 12;
constexpr DLGITEMTEMPLATE kGrowingItems[] = {
    {EDlgItemKind::Text, kGrowText, u"Top", 7, 7, 186, 8, 0},
    {EDlgItemKind::ListBox, kGrowLeft, u"", 7, 20, 90, 60, 0},
    {EDlgItemKind::ListBox, kGrowRight, u"", 103, 20, 90, 60, 0},
    {EDlgItemKind::Button, IDOK, u"OK", 143, 86, 50, 14, BS_DEFPUSHBUTTON},
};
constexpr DLGTEMPLATE kGrowingTemplate{9101, u"Grows", WS_POPUP | WS_CAPTION, 200, 106, u"MS Shell Dlg", 8, kGrowingItems,
                                std::size(kGrowingItems)};

class CGrowing : public ETSLayoutDialog {
public:
  CGrowing() : ETSLayoutDialog(kGrowingTemplate, nullptr, u"GrowingTest") {}
  QRect Place(int id) const { return GetDlgItem(id)->GetSafeHwnd()->geometry(); }

protected:
  BOOL OnInitDialog() override {
    ETSLayoutDialog::OnInitDialog();
    Layout().AddItem(kGrowText, 0, 0, 1, 0);
    Layout().AddRow({{kGrowLeft, 1}, {kGrowRight, 1}}, 0, 1, 0, 1);
    Layout().AddItem(IDOK, 1, 1, 1, 1);
    UpdateLayout();
    return TRUE;
  }
};

TEST(LayoutDialogs, ControlsFollowTheirFractionsAndTheDialogComesBackWhereItClosed) {
  CTempRegistry registry;
  CWinApp app{u"LayoutTest"};
  CGrowing dialog;
  ASSERT_TRUE(dialog.Create());
  dialog.ShowWindow(SW_SHOW);
  QWidget* window = dialog.GetSafeHwnd();
  const QSize first = window->size();
  const QRect text = dialog.Place(kGrowText), left = dialog.Place(kGrowLeft), right = dialog.Place(kGrowRight), ok = dialog.Place(IDOK);
  window->resize(first.width() + 100, first.height() + 40);
  EXPECT_EQ(dialog.Place(kGrowText), text.adjusted(0, 0, 100, 0));
  EXPECT_EQ(dialog.Place(kGrowLeft), left.adjusted(0, 0, 50, 40));
  EXPECT_EQ(dialog.Place(kGrowRight), right.adjusted(50, 0, 100, 40));
  EXPECT_EQ(dialog.Place(IDOK), ok.translated(100, 40));
  // Never smaller than at first.
  EXPECT_EQ(window->minimumSize(), first);
  window->move(40, 30);
  const QRect closed(window->pos(), window->size());
  dialog.DestroyWindow();

  CGrowing again;
  ASSERT_TRUE(again.Create());
  EXPECT_EQ(QRect(again.GetSafeHwnd()->pos(), again.GetSafeHwnd()->size()), closed);
  EXPECT_EQ(again.Place(IDOK), ok.translated(100, 40));
  again.DestroyWindow();
}

}  // namespace
