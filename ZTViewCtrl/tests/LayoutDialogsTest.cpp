// The resizable dialog: its controls follow the window by their fractions and panes, the first
// size is the smallest, and the dialog comes back at the place and size it closed with.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTimer>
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

namespace {

constexpr int kPageList = 20;
constexpr DLGITEMTEMPLATE kPageItems[] = {{EDlgItemKind::ListBox, kPageList, u"", 7, 7, 150, 80, 0}};
constexpr DLGTEMPLATE kPageTemplate{9102, u"Page", WS_CHILD, 164, 94, u"MS Shell Dlg", 8, kPageItems,
                                    std::size(kPageItems)};

class CGrowingPage : public ETSLayoutPropertyPage {
public:
  CGrowingPage() : ETSLayoutPropertyPage(kPageTemplate) {}
  QRect Place() const { return GetDlgItem(kPageList)->GetSafeHwnd()->geometry(); }

protected:
  BOOL OnInitDialog() override {
    ETSLayoutPropertyPage::OnInitDialog();
    Layout().AddItem(kPageList, 0, 0, 1, 1);
    return TRUE;
  }
};

TEST(LayoutDialogs, ASheetGrowsItsPagesAndComesBackAtItsSize) {
  CTempRegistry registry;
  CWinApp app{u"LayoutTest"};
  QRect grown, again;
  QSize closed;
  for (int run = 0; run < 2; ++run) {
    CGrowingPage page;
    ETSLayoutPropertySheet sheet(u"Sheet", nullptr, u"GrowingSheet");
    sheet.AddPage(&page);
    QTimer::singleShot(0, [&] {
      QWidget* window = sheet.GetSafeHwnd();
      if (run == 0) {
        const QRect before = page.Place();
        window->resize(window->width() + 100, window->height() + 50);
        QApplication::processEvents();
        grown = page.Place();
        EXPECT_EQ(grown, before.adjusted(0, 0, 100, 50));
        closed = window->size();
      } else {
        EXPECT_EQ(window->size(), closed);
        again = page.Place();
      }
      sheet.EndDialog(IDOK);
    });
    sheet.DoModal();
  }
  EXPECT_EQ(again, grown);
}

}  // namespace
