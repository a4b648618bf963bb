// The page setup dialog: Cancel after changing the paper leaves the caller's settings, book mode
// shows 100 % on one page, without the printer's list the six fixed papers are offered, the dialog
// reopens on its last tab, the page tab's numbers follow typing and spinning and are checked, and
// the margins tab shows its values and limits; a picture of it.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QTimer>
#include <QToolButton>
#include <filesystem>
#include <functional>

#include "RegionalMeasure.h"
#include "TempRegistry.h"
#include "ZTViewCtrl/PageSetupDlg.h"
#include "ZTViewCtrl/Unit.h"
#include "core/ViewCtrlModule.h"
#include "platform/Registry.h"
#include "platform/gdi/ResourceImages.h"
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
      const auto picture = std::filesystem::temp_directory_path() / "zt-page-setup-margins.png";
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

TEST(PageSetupDlgTest, TheMinimumMarginsReplaceTheMarginsAndLockTheirEdits) {
  CPageSettings caller = Letter();
  caller.printerMargins = CDRect(0.25, 0.25, 0.25, 0.25);
  CTestPageSetup dialog(&caller, nullptr);
  dialog.Run([&] {
    ASSERT_TRUE(dialog.SelectTab(1));
    auto* page = static_cast<CMarginsPage*>(dialog.GetPage(1));
    const auto locked = [&] {
      return !page->GetDlgItem(CMarginsPage::IDC_LEFT)->IsWindowEnabled() &&
             !page->GetDlgItem(CMarginsPage::IDC_BOTTOM_SPIN)->IsWindowEnabled() && !page->Control().IsWindowEnabled();
    };
    EXPECT_FALSE(locked());
    qobject_cast<QAbstractButton*>(page->GetDlgItem(CMarginsPage::IDC_MIN_MARGINS)->GetSafeHwnd())->click();
    EXPECT_TRUE(locked());
    EXPECT_EQ(dialog.getPageSettings()->margins.left, 0.25);
    const CString shown = dialog.Text(1, CMarginsPage::IDC_TOP);
    qobject_cast<QAbstractButton*>(page->GetDlgItem(CMarginsPage::IDC_MIN_MARGINS)->GetSafeHwnd())->click();
    EXPECT_FALSE(locked());
    EXPECT_EQ(dialog.getPageSettings()->margins.top, 0.25);
    EXPECT_EQ(dialog.Text(1, CMarginsPage::IDC_TOP), shown);
    dialog.OnCancel();
  });
  CPageSetupDlg::m_iLastPage = 0;
}

TEST(PageSetupDlgTest, MarginsAreTypedAndSpunInTheRegionalUnit) {
  const struct {
    const char16_t* measure;
    int unit;
    double perInch;
    const char16_t *inRange, *outOfRange;  // 2 and 3 inches
    const char* oneInch;                   // how a margin of one inch reads
    double top;                            // the top of the range: a third of 8.5 inches, rounded
    const char16_t* label;
  } cases[] = {{u"1", 0, 1.0, u"2", u"3", "1", 2.83, u"&Left [in]"},
               {u"0", 1, 2.54, u"5.08", u"7.62", "2.54", 7.2, u"&Left [cm]"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(ToUtf8(c.label));
    CTempRegistry registry;
    SetRegionalMeasure(c.measure);
    const CPageSettings caller = Letter();
    CTestPageSetup dialog(&caller, nullptr);
    dialog.Run([&] {
      ASSERT_TRUE(dialog.SelectTab(1));
      CWnd* page = dialog.GetPage(1);
      CWnd* left = page->GetDlgItem(CMarginsPage::IDC_LEFT);
      EXPECT_EQ(dialog.Text(1, CMarginsPage::IDC_LEFT_LABEL), CString(c.label));
      EXPECT_EQ(ToUtf8(left->GetWindowText().GetString()), c.oneInch);
      const QList<QToolButton*> arrows = page->GetDlgItem(CMarginsPage::IDC_LEFT_SPIN)->GetSafeHwnd()->findChildren<QToolButton*>();
      ASSERT_EQ(arrows.size(), 2);
      // One step is a fortieth of an inch, stored as it is and shown rounded.
      arrows[0]->click();
      EXPECT_NEAR(dialog.getPageSettings()->margins.left, 1.025, 1e-9);
      EXPECT_EQ(left->GetWindowText(), CUnit(c.unit).Round(1.025 * c.perInch, 8));
      // A margin typed within the range is stored at once; one beyond a third of the page is not.
      left->SetWindowText(c.inRange);
      EXPECT_NEAR(dialog.getPageSettings()->margins.left, 2.0, 1e-9);
      left->SetWindowText(c.outOfRange);
      EXPECT_NEAR(dialog.getPageSettings()->margins.left, 2.0, 1e-9);
      // A step down from there lands on the top of the range.
      arrows[1]->click();
      EXPECT_NEAR(dialog.getPageSettings()->margins.left * c.perInch, c.top, 1e-9);
      dialog.OnCancel();
    });
  }
  CPageSetupDlg::m_iLastPage = 0;
}

QImage Shown(CWnd* page, int id) {
  return qobject_cast<QLabel*>(page->GetDlgItem(id)->GetSafeHwnd())->pixmap().toImage().convertToFormat(QImage::Format_ARGB32);
}

QImage Picture(UINT id) {
  QImage picture;
  EXPECT_TRUE(LoadResourceImage(getZTViewCtrlResHinstance(), MAKEINTRESOURCEW(id), RT_BITMAP, picture));
  return picture.convertToFormat(QImage::Format_ARGB32);
}

TEST(PageSetupDlgTest, ThePageTabFollowsWhatIsTypedSpunAndChosenAndChecksItsNumbers) {
  CPageSettings caller = Letter();
  caller.landscape = true;
  caller.acrossFirst = true;
  caller.percent = 100;
  caller.uniformMasterScaling = false;
  CTestPageSetup dialog(&caller, nullptr);
  std::vector<CString> messages;
  const int result = dialog.Run([&] {
    CWnd* page = dialog.GetPage(0);
    const auto picture = std::filesystem::temp_directory_path() / "zt-page-setup.png";
    dialog.GetSafeHwnd()->grab().save(QString::fromStdString(picture.string()));
    const auto button = [&](int id) { return qobject_cast<QAbstractButton*>(page->GetDlgItem(id)->GetSafeHwnd()); };
    const auto on = [&](int id) { return button(id)->isChecked(); };
    const auto enabled = [&](int id) { return page->GetDlgItem(id)->IsWindowEnabled() != FALSE; };
    const auto type = [&](int id, const WCHAR* text) { page->GetDlgItem(id)->SetWindowText(text); };
    // Each pair of choices keeps its own radio button.
    EXPECT_TRUE(on(CPageSetupPage::IDC_LANDSCAPE) && on(CPageSetupPage::IDC_ADJUST) && on(CPageSetupPage::IDC_OVER_DOWN));
    EXPECT_EQ(Shown(page, CPageSetupPage::IDC_ORDER_PICTURE), Picture(CPageSetupPage::IDB_OVER_DOWN));
    button(CPageSetupPage::IDC_DOWN_OVER)->click();
    EXPECT_EQ(Shown(page, CPageSetupPage::IDC_ORDER_PICTURE), Picture(CPageSetupPage::IDB_DOWN_OVER));
    EXPECT_FALSE(Shown(page, CPageSetupPage::IDC_PORTRAIT_ICON).isNull());

    // Typing a page count chooses Fit and offers the uniform scaling; a percentage chooses Adjust.
    EXPECT_FALSE(enabled(CPageSetupPage::IDC_UNIFORM));
    type(CPageSetupPage::IDC_WIDE, u"3");
    EXPECT_TRUE(on(CPageSetupPage::IDC_FIT) && !on(CPageSetupPage::IDC_ADJUST));
    EXPECT_TRUE(enabled(CPageSetupPage::IDC_UNIFORM) && enabled(CPageSetupPage::IDC_UNIFORM_MASTER));
    EXPECT_FALSE(enabled(CPageSetupPage::IDC_MASTER_SCALE));
    button(CPageSetupPage::IDC_UNIFORM_MASTER)->click();
    EXPECT_TRUE(enabled(CPageSetupPage::IDC_MASTER_SCALE) && enabled(CPageSetupPage::IDC_MASTER_SPIN));
    type(CPageSetupPage::IDC_PERCENT, u"90");
    EXPECT_TRUE(on(CPageSetupPage::IDC_ADJUST) && !on(CPageSetupPage::IDC_FIT));
    EXPECT_FALSE(enabled(CPageSetupPage::IDC_UNIFORM) || enabled(CPageSetupPage::IDC_MASTER_SCALE));

    // The arrows step by one and stop at the range.
    const auto arrows = [&](int id) { return page->GetDlgItem(id)->GetSafeHwnd()->findChildren<QToolButton*>(); };
    arrows(CPageSetupPage::IDC_PERCENT_SPIN)[0]->click();
    EXPECT_EQ(dialog.Text(0, CPageSetupPage::IDC_PERCENT), CString(u"91"));
    arrows(CPageSetupPage::IDC_TALL_SPIN)[1]->click();
    EXPECT_EQ(dialog.Text(0, CPageSetupPage::IDC_TALL), CString(u"1"));

    // A number that does not check keeps the dialog on the page with the edit's message.
    CMessageBoxScript answer([&](const MessageBoxRequest& box) { return messages.push_back(box.text), IDOK; });
    button(CPageSetupPage::IDC_FIT)->click();
    const struct {
      int id;
      const WCHAR* text;
    } bad[] = {{CPageSetupPage::IDC_TALL, u"abc"}, {CPageSetupPage::IDC_WIDE, u"150"},
               {CPageSetupPage::IDC_MASTER_SCALE, u"1000"}};
    for (const auto& c : bad) {
      const CString before = dialog.Text(0, c.id);
      type(c.id, c.text);
      EXPECT_FALSE(dialog.SelectTab(1));
      type(c.id, before.GetString());
    }
    // A paper chosen is taken once its message arrives, with the paper's size.
    dialog.Papers()->setCurrentIndex(1);
    QApplication::processEvents();
    EXPECT_EQ(dialog.getPageSettings()->paperSize, 9);
    EXPECT_NEAR(dialog.getPageSettings()->paperWidth, 11.69, 0.01);  // A4 on its side
    dialog.OnOK();
  });
  EXPECT_EQ(result, IDOK);
  EXPECT_EQ(messages, (std::vector<CString>{
                          u"Integer is not valid.",
                          u"The number must be between 1 and 100. Try again by entering a number in this range.",
                          u"Master page element scaling must be between 1 and 999 percent actual size."}));
  const CPageSettings& taken = *dialog.getPageSettings();
  EXPECT_EQ(taken.percent, 91);
  EXPECT_EQ(taken.pagesAcross, 3);
  EXPECT_TRUE(taken.fitToPage && taken.uniformMasterScaling && taken.landscape);
  EXPECT_FALSE(taken.acrossFirst);
  EXPECT_EQ(caller.percent, 100);
}

TEST(PageSetupDlgTest, WithUniformScalingDisabledItsBoxesStayDisabled) {
  const CPageSettings caller = Letter();
  CTestPageSetup dialog(&caller, nullptr);
  dialog.DisableUniformScaleBtn(true);
  dialog.Run([&] {
    CWnd* page = dialog.GetPage(0);
    for (const int choice : {CPageSetupPage::IDC_FIT, CPageSetupPage::IDC_ADJUST, CPageSetupPage::IDC_FIT}) {
      qobject_cast<QAbstractButton*>(page->GetDlgItem(choice)->GetSafeHwnd())->click();
      for (const int id : {CPageSetupPage::IDC_UNIFORM, CPageSetupPage::IDC_UNIFORM_MASTER, CPageSetupPage::IDC_MASTER_SCALE})
        EXPECT_FALSE(page->GetDlgItem(id)->IsWindowEnabled());
    }
    dialog.OnCancel();
  });
}

TEST(PageSetupDlgTest, HiddenButtonsGiveTheirPlaceAndWithoutTheApplyToGroupTheDialogEndsBelowThePages) {
  const CPageSettings caller = Letter();
  CTestPageSetup full(&caller, nullptr);
  int fullHeight = 0;
  QPoint printPlace;
  full.Run([&] {
    fullHeight = full.GetSafeHwnd()->height();
    printPlace = full.GetDlgItem(CPageSetupDlg::IDC_PRINT)->GetSafeHwnd()->pos();
    full.OnCancel();
  });
  CTestPageSetup dialog(&caller, nullptr);
  dialog.ShowButtons(2);  // Print Preview only
  dialog.HideApplyToGroup(true);
  dialog.Run([&] {
    const auto widget = [&](int id) { return dialog.GetDlgItem(id)->GetSafeHwnd(); };
    EXPECT_FALSE(widget(CPageSetupDlg::IDC_PRINT)->isVisible() || widget(CPageSetupDlg::IDC_OPTIONS)->isVisible());
    EXPECT_EQ(widget(CPageSetupDlg::IDC_PREVIEW)->x(), printPlace.x());
    // No printer here: the print buttons are disabled.
    EXPECT_FALSE(widget(CPageSetupDlg::IDC_PREVIEW)->isEnabled());
    EXPECT_FALSE(widget(CPageSetupDlg::IDC_APPLY_PROJECT)->isVisible());
    QWidget* page = dialog.GetPage(0)->GetSafeHwnd();
    EXPECT_EQ(widget(IDOK)->y(), page->y() + page->height() + 10);
    EXPECT_LT(dialog.GetSafeHwnd()->height(), fullHeight);
    dialog.OnCancel();
  });
}

}  // namespace
