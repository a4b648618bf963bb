// The page setup dialog: Cancel after changing the paper leaves the caller's settings, book mode
// shows 100 % on one page, without the printer's list the six fixed papers are offered, the dialog
// reopens on its last tab, and the margins tab shows its values and limits; a picture of it.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QTimer>
#include <filesystem>
#include <functional>

#include "ZTViewCtrl/PageSetupDlg.h"
#include "platform/ui/Controls.h"
#include "platform/ui/MessageBox.h"

namespace {

class CTestPageSetup : public CPageSetupDlg {
public:
  using CPageSetupDlg::CPageSetupDlg;
  using CPageSetupDlg::OnOK;
  using CPageSetupDlg::OnCancel;
  int Run(std::function<void()> script) {
    QTimer::singleShot(0, std::move(script));
    return int(DoModal());
  }
  QComboBox* Papers() {
    return qobject_cast<QComboBox*>(GetPage(0)->GetDlgItem(CPageSetupPage::IDC_PAPER)->GetSafeHwnd());
  }
  CString Text(int page, int id) { return GetPage(page)->GetDlgItem(id)->GetWindowText(); }
};

CPageSettings Letter() {
  CPageSettings settings;
  settings.paperSize = 1;
  settings.paperWidth = 8.5;
  settings.paperHeight = 11;
  settings.margins = CDRect(1, 1, 1, 1);
  return settings;
}

TEST(PageSetupDlgTest, CancelAfterChangingThePaperLeavesTheCallersSettings) {
  const CPageSettings caller = Letter();
  CTestPageSetup dialog(&caller, nullptr);
  int papers = 0;
  const int result = dialog.Run([&] {
    QComboBox* box = dialog.Papers();
    papers = box->count();
    box->setCurrentIndex(1);  // A4
    dialog.OnCancel();
  });
  EXPECT_EQ(result, IDCANCEL);
  EXPECT_EQ(papers, 6);  // no printer: the fixed papers
  EXPECT_EQ(caller.paperSize, 1);
  EXPECT_EQ(caller.paperWidth, 8.5);
}

TEST(PageSetupDlgTest, BookModeShowsOneFullSizePage) {
  CPageSettings caller = Letter();
  caller.percent = 50;
  caller.pagesAcross = 3;
  CTestPageSetup dialog(&caller, nullptr);
  dialog.SetBookMode(true);
  dialog.Run([&] {
    EXPECT_EQ(dialog.Text(0, CPageSetupPage::IDC_PERCENT), CString(u"100"));
    EXPECT_EQ(dialog.Text(0, CPageSetupPage::IDC_WIDE), CString(u"1"));
    EXPECT_EQ(dialog.Text(0, CPageSetupPage::IDC_TALL), CString(u"1"));
    EXPECT_FALSE(dialog.GetPage(0)->GetDlgItem(CPageSetupPage::IDC_PERCENT)->IsWindowEnabled());
    dialog.OnOK();
  });
  // Only orientation and paper are stored.
  EXPECT_EQ(dialog.getPageSettings()->percent, 50);
}

TEST(PageSetupDlgTest, TheDialogReopensOnItsLastTabAndTheMarginsShowTheirLimits) {
  const CPageSettings caller = Letter();
  {
    CTestPageSetup first(&caller, nullptr);
    first.Run([&] {
      EXPECT_TRUE(first.SelectTab(1));
      auto* margins = static_cast<CMarginsPage*>(first.GetPage(1));
      const CString left = first.Text(1, CMarginsPage::IDC_LEFT);
      EXPECT_EQ(left, margins->IsUSMeasure() ? CString(u"1") : CString(u"2.54"));
      EXPECT_EQ(first.Text(1, CMarginsPage::IDC_LEFT_LABEL), margins->IsUSMeasure() ? CString(u"&Left [in]") : CString(u"&Left [cm]"));
      const auto picture = std::filesystem::temp_directory_path() / "zt-page-setup.png";
      first.GetSafeHwnd()->grab().save(QString::fromStdString(picture.string()));
      first.OnCancel();
    });
  }
  CTestPageSetup again(&caller, nullptr);
  again.Run([&] {
    EXPECT_EQ(again.GetCurrentTab(), 1);
    // A left margin past a third of the page is refused.
    int warnings = 0;
    CMessageBoxScript answer([&](const MessageBoxRequest&) { return ++warnings, IDOK; });
    again.GetPage(1)->GetDlgItem(CMarginsPage::IDC_LEFT)->SetWindowText(u"3");
    EXPECT_FALSE(again.SelectTab(0));
    EXPECT_EQ(warnings, 1);
    again.OnCancel();
  });
  CPageSetupDlg::m_iLastPage = 0;
}

}  // namespace
