// The number edits: which keystrokes a decimal edit takes and which it takes back, its value in and
// out through the unit; the whole-number edit's checks, clamping and messages; and the grid page
// setup without a printer's paper list.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QRadioButton>
#include <QTimer>
#include <iterator>
#include <string>

#include "ZTChart/elements/chart/IPrintDataHolder.h"
#include "ZTViewCtrl/NumberEdits.h"
#include "dialogs/GridPageSetupDlg.h"
#include "platform/ui/DialogTemplate.h"
#include "platform/ui/MessageBox.h"

namespace {

constexpr int IDC_EDIT = 100, IDC_LABEL = 101;
constexpr DLGITEMTEMPLATE kItems[] = {{EDlgItemKind::Text, IDC_LABEL, u"", 4, 4, 40, 8, 0},
                                      {EDlgItemKind::Edit, IDC_EDIT, u"", 4, 14, 60, 12, WS_BORDER}};
constexpr DLGTEMPLATE kHost{13998, u"Numbers", WS_POPUP | WS_CAPTION, 80, 40, u"MS Shell Dlg", 8, kItems,
                            std::size(kItems)};

// A modeless dialog with one edit bound to the number edit under test.
template <class Edit>
struct CHost : CDialog {
  CHost() : CDialog(kHost) {
    Create();
    edit.SubclassDlgItem(IDC_EDIT, this);
  }
  ~CHost() override { DestroyWindow(); }
  QLineEdit* Line() { return qobject_cast<QLineEdit*>(GetDlgItem(IDC_EDIT)->GetSafeHwnd()); }
  std::string Text() { return Line()->text().toStdString(); }
  void SetText(const char* text) {
    Line()->setText(QString::fromUtf8(text));
    Line()->end(false);
  }
  Edit edit;
};

struct CSignedEd : CDblEd {
  bool IsEnableMinus() override { return true; }
};

// Types the characters one by one at the end of the edit's text.
template <class Host>
void Type(Host& host, const char* characters) {
  for (const char* c = characters; *c; ++c) {
    host.Line()->end(false);
    QKeyEvent key(QEvent::KeyPress, 0, Qt::NoModifier, QString(QChar(*c)));
    if (!host.edit.OnKey(&key)) host.Line()->insert(QString(QChar(*c)));
  }
}

TEST(NumberEditsTest, ADecimalEditTakesBackWhatReadsAsNoNumber) {
  struct Case {
    const char* start;
    const char* typed;
    const char* shown;
    int kind;  // 0 plain, 1 date format, 2 simple, 3 minus allowed
  } cases[] = {
      {"", "1.5", "1.5", 0},   {"", "1a2", "12", 0},    {"1.5", ".", "1.5", 0}, {"", "-", "", 0},
      {"12", " ", "12", 0},    {"1", "/2", "12", 0},     {"1", "/2", "1/2", 1},  {"", "1.2.", "1.2.", 1},
      {"", "x-y", "x-y", 2},   {"", "-1.5", "-1.5", 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.start) + " + " + c.typed);
    if (c.kind == 3) {
      CHost<CSignedEd> host;
      host.SetText(c.start);
      Type(host, c.typed);
      EXPECT_EQ(host.Text(), c.shown);
      EXPECT_EQ(host.edit.GetValue(), -1.5);
      continue;
    }
    CHost<CDblEd> host;
    host.edit.setUseDateFormat(c.kind == 1);
    host.edit.setUseSimpleEdit(c.kind == 2);
    host.SetText(c.start);
    Type(host, c.typed);
    EXPECT_EQ(host.Text(), c.shown);
  }
}

TEST(NumberEditsTest, ADecimalEditShowsItsValueInItsUnit) {
  CHost<CDblEd> host;
  host.edit.SetUnit(CUnit(1));
  host.edit.setTxtUnit(&host, IDC_LABEL);
  EXPECT_EQ(host.GetDlgItem(IDC_LABEL)->GetWindowText(), CString(u"[cm]"));
  host.edit.SetValue(2.54);
  EXPECT_EQ(host.Text(), "2.54");
  host.edit.SetValue(1.0 / 3);
  EXPECT_EQ(host.Text(), "0.33");
  EXPECT_NEAR(host.edit.GetValue(), 0.33, 1e-12);
  host.edit.SetText(u"x");
  EXPECT_EQ(host.edit.GetValue(), 0);
}

TEST(NumberEditsTest, AWholeNumberEditChecksItsRange) {
  struct Said {
    std::vector<CString> texts;
    CMessageBoxScript script{[this](const MessageBoxRequest& request) {
      texts.push_back(request.text);
      return IDOK;
    }};
  };
  const struct {
    const char* text;
    bool report;
    bool valid;
    const char16_t* message;  // null: none
    const char* afterDown;    // the text after Down(1)
  } cases[] = {
      {" 42 ", true, true, nullptr, "41"},
      {"150", false, false, nullptr, "99"},  // clamped to 100 first
      {"150", true, false, u"The number must be between 1 and 100. Try again by entering a number in this range.",
       "99"},
      {"", true, false, u"The number must be between 1 and 100. Try again by entering a number in this range.", "9"},
      {"abc", true, false, u"Integer is not valid.", "9"},
      {"-5", true, false, u"Integer is not valid.", "9"},
      {"99999999999999", false, false, nullptr, "99"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    CHost<CDigitalEdit> host;
    host.edit.SetValue(10);
    host.SetText(c.text);
    Said said;
    EXPECT_EQ(host.edit.Verify(c.report), c.valid);
    ASSERT_EQ(said.texts.size(), c.message ? 1u : 0u);
    if (c.message) EXPECT_EQ(said.texts[0], CString(c.message));
    host.edit.Down(1);
    EXPECT_EQ(host.Text(), c.afterDown);
  }
  CHost<CDigitalEdit> host;
  host.edit.SetMinMax(5, 8);
  host.edit.SetOutOfRangeErrorFormat(u"From %d to %d.");
  host.edit.SetValue(8);
  host.edit.Up(1);  // past the maximum: not shown
  EXPECT_EQ(host.Text(), "8");
  host.edit.SetValue(4);
  EXPECT_EQ(host.Text(), "8");
  int value = 0;
  EXPECT_TRUE(host.edit.GetValue(value));
  EXPECT_EQ(value, 8);
  host.SetText("9");
  Said said;
  EXPECT_FALSE(host.edit.Verify(true));
  ASSERT_EQ(said.texts.size(), 1u);
  EXPECT_EQ(said.texts[0], CString(u"From 5 to 8."));
  EXPECT_EQ(host.Line()->selectedText().toStdString(), "9");
}

// A holder without a printer.
struct CNoPrinter : IPrintDataHolder {
  void GetPrintData(HGLOBAL* devMode, HGLOBAL* devNames) override {
    if (devMode) *devMode = nullptr;
    if (devNames) *devNames = nullptr;
  }
  void SetPrintData(HGLOBAL, HGLOBAL) override {}
  bool IsPrinterInstalled() override { return false; }
};

TEST(GridPageSetupDlgTest, WithoutPaperListsThePaperStaysAndTheOrientationIsChosen) {
  CNoPrinter printer;
  for (const int answer : {IDOK, IDCANCEL}) {
    CGridPageSetupDlg dialog(&printer, 352, nullptr);
    dialog.m_nPaperSize = 5;
    EXPECT_EQ(dialog.GetHelpID(), 352);
    bool paperEnabled = true, portraitChecked = false;
    QTimer::singleShot(0, [&] {
      paperEnabled = dialog.GetDlgItem(CGridPageSetupDlg::IDC_PAPER)->IsWindowEnabled();
      portraitChecked = qobject_cast<QRadioButton*>(dialog.GetDlgItem(CGridPageSetupDlg::IDC_PORTRAIT)->GetSafeHwnd())
                            ->isChecked();
      qobject_cast<QRadioButton*>(dialog.GetDlgItem(CGridPageSetupDlg::IDC_LANDSCAPE)->GetSafeHwnd())->click();
      dialog.SendMessage(WM_COMMAND, WPARAM(answer), 0);
    });
    EXPECT_EQ(dialog.DoModal(), answer);
    EXPECT_FALSE(paperEnabled);
    EXPECT_TRUE(portraitChecked);
    EXPECT_EQ(dialog.m_nPaperSize, 5);
    EXPECT_TRUE(dialog.m_bLandscape);
  }
}

}  // namespace
