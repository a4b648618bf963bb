// Property sheets: a wizard's buttons follow SetWizardButtons, a page's Next can jump over the next
// page, a button a derived sheet adds reaches its message map, Help shows only when asked for, and
// a disabled page's tab cannot be chosen.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QTabBar>
#include <QTimer>

#include "platform/ui/Controls.h"
#include "platform/ui/PropertySheet.h"

namespace {

constexpr int IDC_VALUE = 1001;
constexpr DLGITEMTEMPLATE kPageItems[] = {{EDlgItemKind::Edit, IDC_VALUE, u"", 7, 7, 100, 14, 0}};
constexpr DWORD kPageStyle = WS_CHILD | DS_CONTROL;
constexpr DLGTEMPLATE kFirst{401, u"First", kPageStyle, 200, 100, u"MS Shell Dlg", 8, kPageItems, 1};
constexpr DLGTEMPLATE kSecond{402, u"Second", kPageStyle, 220, 90, u"MS Shell Dlg", 8, kPageItems, 1};
constexpr DLGTEMPLATE kThird{403, u"Third", kPageStyle, 180, 120, u"MS Shell Dlg", 8, kPageItems, 1};

class CStepPage : public CPropertyPage {
public:
  CStepPage(const DLGTEMPLATE& dialogTemplate, DWORD buttons, LRESULT next = 0)
      : CPropertyPage(dialogTemplate), m_buttons(buttons), m_next(next) {}
  int activations = 0;
  CString value;

  BOOL OnSetActive() override {
    ++activations;
    GetSheet()->SetWizardButtons(m_buttons);
    return TRUE;
  }
  LRESULT OnWizardNext() override { return m_next; }

protected:
  void DoDataExchange(CDataExchange* dx) override { DDX_Text(dx, IDC_VALUE, value); }

private:
  DWORD m_buttons;
  LRESULT m_next;
};

constexpr UINT IDC_LAST = 2002;

// A wizard that adds a button to the row, as the system's wizard does.
class CLastSheet : public CPropertySheet {
public:
  using CPropertySheet::CPropertySheet;
  int lastClicks = 0;

protected:
  BOOL OnInitDialog() override {
    AddButton(IDC_LAST, u"&Last >>");
    return CPropertySheet::OnInitDialog();
  }
  void OnLast() {
    ++lastClicks;
    SetActivePage(GetPageCount() - 1);
  }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CLastSheet, CPropertySheet)
ON_COMMAND(IDC_LAST, OnLast)
END_MESSAGE_MAP()

QPushButton* Button(CPropertySheet& sheet, UINT id) {
  CWnd* button = sheet.GetDlgItem(int(id));
  return button ? qobject_cast<QPushButton*>(button->GetSafeHwnd()) : nullptr;
}

// What the row shows: for Back, Next, Finish and Help whether each is visible and enabled.
std::string Row(CPropertySheet& sheet) {
  std::string row;
  for (UINT id : {ID_WIZBACK, ID_WIZNEXT, ID_WIZFINISH, UINT(IDHELP)}) {
    QPushButton* button = Button(sheet, id);
    row += !button->isVisibleTo(sheet.GetSafeHwnd()) ? '-' : button->isEnabled() ? 'E' : 'd';
  }
  return row;
}

TEST(PropertySheet, AWizardFollowsItsPagesButtonsAndJumps) {
  CStepPage first(kFirst, PSWIZB_NEXT, 403), second(kSecond, PSWIZB_BACK | PSWIZB_NEXT),
      third(kThird, PSWIZB_BACK | PSWIZB_FINISH);
  CLastSheet sheet(u"Wizard");
  sheet.AddPage(&first);
  sheet.AddPage(&second);
  sheet.AddPage(&third);
  sheet.SetWizardMode();
  std::vector<std::pair<int, std::string>> steps;
  const auto note = [&] { steps.emplace_back(sheet.GetActiveIndex(), Row(sheet)); };
  QTimer::singleShot(0, [&] {
    note();
    qobject_cast<QLineEdit*>(first.GetDlgItem(IDC_VALUE)->GetSafeHwnd())->setText("one");
    Button(sheet, ID_WIZNEXT)->click();  // jumps to the third page
    note();
    Button(sheet, ID_WIZBACK)->click();  // Back goes to the page before
    note();
    Button(sheet, IDC_LAST)->click();
    note();
    // Finish is disabled while the page does not ask for it; a click does nothing.
    sheet.SetWizardButtons(PSWIZB_BACK | PSWIZB_DISABLEDFINISH);
    Button(sheet, ID_WIZFINISH)->click();
    note();
    sheet.SetWizardButtons(PSWIZB_BACK | PSWIZB_FINISH);
    Button(sheet, ID_WIZFINISH)->click();
  });
  EXPECT_EQ(sheet.DoModal(), ID_WIZFINISH);
  const std::vector<std::pair<int, std::string>> expected = {
      {0, "dE--"}, {2, "E-E-"}, {1, "EE--"}, {2, "E-E-"}, {2, "E-d-"}};
  EXPECT_EQ(steps, expected);
  EXPECT_EQ(first.value, u"one");
  EXPECT_EQ(second.activations, 1);
  EXPECT_EQ(third.activations, 2);
  EXPECT_EQ(sheet.lastClicks, 1);
}

TEST(PropertySheet, TheButtonRowKeepsItsOrderAndShowsHelpOnlyWhenAsked) {
  for (const bool help : {false, true}) {
    CStepPage first(kFirst, 0), second(kSecond, 0);
    if (help) second.m_psp.dwFlags |= PSP_HASHELP;
    CPropertySheet sheet(u"Options");
    sheet.AddPage(&first);
    sheet.AddPage(&second);
    std::vector<int> lefts;
    bool helpShown = false;
    QTimer::singleShot(0, [&] {
      for (UINT id : {UINT(IDOK), UINT(IDCANCEL), ID_APPLY_NOW}) lefts.push_back(Button(sheet, id)->x());
      helpShown = Button(sheet, IDHELP)->isVisibleTo(sheet.GetSafeHwnd());
      if (helpShown) lefts.push_back(Button(sheet, IDHELP)->x());
      Button(sheet, IDOK)->click();
    });
    EXPECT_EQ(sheet.DoModal(), IDOK);
    EXPECT_EQ(helpShown, help);
    EXPECT_TRUE(std::is_sorted(lefts.begin(), lefts.end())) << help;
  }
}

TEST(PropertySheet, ADisabledPagesTabCannotBeChosenAndDisablingTheShownPageShowsTheNextEnabledOne) {
  CStepPage first(kFirst, 0), second(kSecond, 0), third(kThird, 0);
  CPropertySheet sheet(u"Options");
  sheet.AddPage(&first);
  sheet.AddPage(&second);
  sheet.AddPage(&third);
  sheet.EnablePage(1, false);  // before the tabs exist
  std::vector<int> shown;
  bool tabDisabled = false;
  QTimer::singleShot(0, [&] {
    auto* tabs = sheet.GetSafeHwnd()->findChild<QTabBar*>();
    ASSERT_TRUE(tabs);
    tabDisabled = !tabs->isTabEnabled(1);
    const auto click = [&](int index) {
      const QPointF at = tabs->tabRect(index).center();
      for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        QMouseEvent event(type, at, tabs->mapToGlobal(at), Qt::LeftButton,
                          type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(tabs, &event);
      }
      shown.push_back(sheet.GetActiveIndex());
    };
    click(1);
    click(2);
    sheet.EnablePage(2, false);  // the shown page: the next enabled one, round to the first
    shown.push_back(sheet.GetActiveIndex());
    sheet.EnablePage(1, true);
    click(1);
    Button(sheet, IDOK)->click();
  });
  EXPECT_EQ(sheet.DoModal(), IDOK);
  EXPECT_TRUE(tabDisabled);
  EXPECT_EQ(shown, (std::vector<int>{0, 2, 0, 1}));
  EXPECT_FALSE(sheet.IsPageEnabled(2));
  EXPECT_TRUE(sheet.IsPageEnabled(1));
}

}  // namespace
