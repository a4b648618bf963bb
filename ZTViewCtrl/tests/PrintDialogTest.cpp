// The print dialog: the page-range syntax at OK (also for pasted text) and while typing, the range
// switched off where the choice prints on one page, close mode after only choosing another
// printer, the lines of what CUPS tells of the printer, collated copies made by the view, and the
// printer choice on copies of the printer.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTimer>
#include <QWidget>
#include <filesystem>
#include <functional>

#include "ZTChart/elements/chart/IPrintDataHolder.h"
#include "dialogs/PrintDlgEx.h"
#include "platform/ui/Controls.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Printer.h"
#include "platform/ui/WinApp.h"

namespace {

class CPrintApp : public CWinApp, public CPrintDataHolder {
public:
  CPrintApp() : CWinApp(u"PrintDialogTest") {
    initInstance(this);
    CDevNames names;
    names.driver = u"CUPS";
    names.device = u"PDF";
    names.output = u"FILE:/tmp/zt-print-dialog.pdf";
    SetPrintData(CDevMode(u"PDF").ToBlock(), names.ToBlock());
  }
  ~CPrintApp() override { exitInstance(); }
};

// The dialog opened modeless, its handlers reached as the user's clicks reach them.
class CTestPrintDlg : public CPrintDlgEx {
public:
  using CPrintDlgEx::CPrintDlgEx;
  using CPrintDlgEx::OnCancel;
  using CPrintDlgEx::OnOK;
  using CPrintDlgEx::OnPrinterChange;
  // Runs the dialog modally; the script acts once it shows, and must end it.
  int Run(std::function<void()> script) {
    QTimer::singleShot(0, std::move(script));
    return int(DoModal());
  }
  bool IsOpen() { return GetSafeHwnd() && GetSafeHwnd()->isVisible(); }
  void SetText(int id, const CString& text) { GetDlgItem(id)->SetWindowText(text); }
  // As the user's click: the button's own group and the dialog's handler follow.
  void Click(int id) { qobject_cast<QAbstractButton*>(GetDlgItem(id)->GetSafeHwnd())->click(); }
  void Check(int id, bool on) { CButton(GetDlgItem(id)->GetSafeHwnd()).SetCheck(on ? BST_CHECKED : BST_UNCHECKED); }
  bool Enabled(int id) { return GetDlgItem(id)->IsWindowEnabled(); }
  bool Checked(int id) { return CButton(GetDlgItem(id)->GetSafeHwnd()).GetCheck() == BST_CHECKED; }
};

TEST(PrintDialogTest, PageRangesFollowTheirSyntax) {
  struct Case {
    const char16_t* text;
    bool valid;
    std::vector<int> pages;
  } cases[] = {
      {u"5-12", true, {5, -1, 12}}, {u"3-", true, {3, -1}}, {u"1,3,", true, {1, 3}},
      {u"1,3,5-12", true, {1, 3, 5, -1, 12}}, {u" 7 ", true, {7}}, {u"0", false, {}},
      {u"-1", false, {}}, {u",1", false, {}}, {u"1,,2", false, {}},
      {u"", false, {}}, {u"12a", false, {}}, {u"99999999999", false, {}},
  };
  for (const Case& c : cases) {
    std::vector<int> pages{42};
    EXPECT_EQ(CPrintDlgEx::ParseRange(c.text, pages), c.valid) << ToUtf8(c.text);
    if (c.valid) EXPECT_EQ(pages, c.pages) << ToUtf8(c.text);
    else EXPECT_EQ(pages, std::vector<int>{42}) << ToUtf8(c.text);
  }
  EXPECT_EQ(CPrintDlgEx::RangeText({1, 3, 5, -1, 12}), CString(u"1,3,5-12"));
  EXPECT_EQ(CPrintDlgEx::RangeText({7, -1}), CString(u"7-"));
  EXPECT_FALSE(CPrintRangeEdit::IsRangeCharacter(u'a'));
  EXPECT_TRUE(CPrintRangeEdit::IsRangeCharacter(22));  // paste
}

TEST(PrintDialogTest, TheRangeEditTakesOnlyTheRangesCharacters) {
  CPrintApp app;
  CPrintSettings settings;
  CTestPrintDlg dialog(&settings, true, false, nullptr);
  QString typed;
  dialog.Run([&] {
    QWidget* range = dialog.GetDlgItem(CPrintDlgEx::IDC_RANGE)->GetSafeHwnd();
    for (const QChar c : QString("12a,3-b5")) {
      QKeyEvent press(QEvent::KeyPress, int(c.toUpper().unicode()), Qt::NoModifier, QString(c));
      QApplication::sendEvent(range, &press);
    }
    typed = qobject_cast<QLineEdit*>(range)->text();
    dialog.OnCancel();
  });
  EXPECT_EQ(typed, "12,3-5");
  GlobalFree(dialog.GetDevModeHandle());
  GlobalFree(dialog.GetDevNamesHandle());
}

TEST(PrintDialogTest, ARangeThatBreaksTheSyntaxIsRefusedAtOkEvenWhenPasted) {
  CPrintApp app;
  int warnings = 0;
  CMessageBoxScript answer([&](const MessageBoxRequest& request) {
    warnings += request.text == CString(u"The print range is not valid.");
    return IDOK;
  });
  for (const char16_t* text : {u"0", u"-1", u",1", u"1,,2"}) {
    CPrintSettings settings;
    CTestPrintDlg dialog(&settings, false, false, nullptr);
    bool stayed = false;
    const int result = dialog.Run([&] {
      dialog.Click(CPrintDlgEx::IDC_PROJECT);
      dialog.SetText(CPrintDlgEx::IDC_RANGE, text);  // as a paste puts it there
      EXPECT_TRUE(dialog.Checked(CPrintDlgEx::IDC_PAGES));
      dialog.OnOK();
      stayed = dialog.IsOpen();
      dialog.OnCancel();
    });
    EXPECT_TRUE(stayed) << ToUtf8(text);
    EXPECT_EQ(result, IDCANCEL) << ToUtf8(text);
    GlobalFree(dialog.GetDevModeHandle());
    GlobalFree(dialog.GetDevNamesHandle());
  }
  EXPECT_EQ(warnings, 4);
}

TEST(PrintDialogTest, TheRangeIsOffWhereTheChoicePrintsOnOnePage) {
  CPrintApp app;
  CPrintSettings settings;
  settings.allPages = false;
  settings.pages = {2, -1, 3};
  CTestPrintDlg dialog(&settings, false, false, nullptr);
  CPrintDlgInfo info;
  info.onePagePerSubChart = 1;
  dialog.SetPrintDlgInfo(info);
  dialog.Run([&] {
    // The active sub-chart is the settings' choice.
    EXPECT_TRUE(dialog.Checked(CPrintDlgEx::IDC_ALL));
    EXPECT_FALSE(dialog.Enabled(CPrintDlgEx::IDC_PAGES));
    EXPECT_FALSE(dialog.Enabled(CPrintDlgEx::IDC_RANGE));
    EXPECT_FALSE(dialog.Enabled(CPrintDlgEx::IDC_SELECTION));  // no selection to print
    dialog.Click(CPrintDlgEx::IDC_PROJECT);
    EXPECT_FALSE(dialog.Checked(CPrintDlgEx::IDC_SUBCHART));
    EXPECT_TRUE(dialog.Enabled(CPrintDlgEx::IDC_PAGES));
    EXPECT_TRUE(dialog.Enabled(CPrintDlgEx::IDC_RANGE));
    dialog.OnCancel();
  });
  GlobalFree(dialog.GetDevModeHandle());
  GlobalFree(dialog.GetDevNamesHandle());
}

TEST(PrintDialogTest, ChoosingAnotherPrinterOnlyTurnsCancelIntoClose) {
  CPrintApp app;
  CPrintSettings settings;
  CTestPrintDlg dialog(&settings, true, false, nullptr);
  const int result = dialog.Run([&] {
    auto* printers = qobject_cast<QComboBox*>(dialog.GetDlgItem(CPrintDlgEx::IDC_PRINTER)->GetSafeHwnd());
    ASSERT_TRUE(printers);
    printers->addItem("other-queue");  // a second printer to choose
    printers->setCurrentIndex(printers->count() - 1);
    dialog.OnPrinterChange();
    EXPECT_EQ(dialog.GetDlgItem(IDCANCEL)->GetWindowText(), CString(u"Close"));
    dialog.OnCancel();
  });
  EXPECT_EQ(result, IDOK);
  EXPECT_TRUE(dialog.IsCloseMode());
  EXPECT_EQ(CDevNames::FromBlock(dialog.GetDevNamesHandle())->device, CString(u"other-queue"));
  GlobalFree(dialog.GetDevModeHandle());
  GlobalFree(dialog.GetDevNamesHandle());
}

TEST(PrintDialogTest, ThePrinterLinesTellWhatCupsKnowsOfTheChosenPrinter) {
  CPrintApp app;
  const CPrinterFactsScript cups([](const CString& device) {
    if (device == u"office") return CPrinterFacts{u"Ready", u"HP LaserJet 4250", u"Room 2.14", u"Second floor"};
    if (device == u"lab") return CPrinterFacts{u"Stopped", u"Generic PostScript", u"", u""};
    return CPrinterFacts{};
  });
  struct Lines {
    const char16_t *status, *type, *where, *comment;
  };
  CPrintSettings settings;
  CTestPrintDlg dialog(&settings, false, false, nullptr);
  dialog.Run([&] {
    auto* printers = qobject_cast<QComboBox*>(dialog.GetDlgItem(CPrintDlgEx::IDC_PRINTER)->GetSafeHwnd());
    ASSERT_TRUE(printers);
    printers->addItem("office");
    printers->addItem("lab");
    auto expect = [&](const Lines& lines) {
      const std::string printer = printers->currentText().toStdString();
      EXPECT_EQ(dialog.GetDlgItem(CPrintDlgEx::IDC_STATUS)->GetWindowText(), CString(lines.status)) << printer;
      EXPECT_EQ(dialog.GetDlgItem(CPrintDlgEx::IDC_TYPE)->GetWindowText(), CString(lines.type)) << printer;
      EXPECT_EQ(dialog.GetDlgItem(CPrintDlgEx::IDC_WHERE)->GetWindowText(), CString(lines.where)) << printer;
      EXPECT_EQ(dialog.GetDlgItem(CPrintDlgEx::IDC_COMMENT)->GetWindowText(), CString(lines.comment)) << printer;
    };
    // The file printer is no queue: only where it prints is known.
    expect({u"", u"", u"FILE:/tmp/zt-print-dialog.pdf", u""});
    printers->setCurrentText("office");
    dialog.OnPrinterChange();
    expect({u"Ready", u"HP LaserJet 4250", u"Room 2.14", u"Second floor"});
    // A queue without a location is where its jobs go.
    printers->setCurrentText("lab");
    dialog.OnPrinterChange();
    expect({u"Stopped", u"Generic PostScript", u"lab", u""});
    dialog.OnCancel();
  });
  GlobalFree(dialog.GetDevModeHandle());
  GlobalFree(dialog.GetDevNamesHandle());
}

TEST(PrintDialogTest, CollatedCopiesAreMadeByTheView) {
  CPrintApp app;
  CPrintSettings settings;
  CTestPrintDlg dialog(&settings, true, false, nullptr);
  const int result = dialog.Run([&] {
    const auto picture = std::filesystem::temp_directory_path() / "zt-print-dialog.png";
    dialog.GetSafeHwnd()->grab().save(QString::fromStdString(picture.string()));
    dialog.SetText(CPrintDlgEx::IDC_COPIES, u"2");
    dialog.Check(CPrintDlgEx::IDC_COLLATE, true);
    dialog.OnOK();
  });
  EXPECT_EQ(result, IDOK);
  const CPrintSettings& chosen = dialog.GetPrintSettings();
  EXPECT_EQ(chosen.copies, 2);
  EXPECT_TRUE(chosen.viewCopies);
  EXPECT_EQ(CDevMode::FromBlock(dialog.GetDevModeHandle())->Copies(), 1);
  GlobalFree(dialog.GetDevModeHandle());
  GlobalFree(dialog.GetDevNamesHandle());
}

class CTestSelectPrinter : public CSelectPrinterDlg {
public:
  using CSelectPrinterDlg::CSelectPrinterDlg;
  using CSelectPrinterDlg::OnPrinterChange;
  int Run(std::function<void()> script) {
    QTimer::singleShot(0, std::move(script));
    return int(DoModal());
  }
};

TEST(PrintDialogTest, ThePrinterChoiceHandsBackTheChosenPrinterAndCancelKeepsTheApplications) {
  CPrintApp app;
  for (const bool confirm : {true, false}) {
    CTestSelectPrinter dialog(nullptr);
    CString shown;
    const int result = dialog.Run([&] {
      shown = dialog.GetWindowText();
      auto* printers = qobject_cast<QComboBox*>(dialog.GetDlgItem(CPrinterChoiceDlg::IDC_PRINTER)->GetSafeHwnd());
      EXPECT_EQ(printers->currentText(), "PDF");
      printers->addItem("other-queue");
      printers->setCurrentIndex(printers->count() - 1);
      dialog.OnPrinterChange();
      dialog.EndDialog(confirm ? IDOK : IDCANCEL);
    });
    EXPECT_EQ(shown, CString(u"Select Printer"));
    EXPECT_EQ(result, confirm ? IDOK : IDCANCEL);
    // The dialog's copies changed; the application's printer did not.
    EXPECT_EQ(CDevNames::FromBlock(dialog.GetDevNamesHandle())->device, CString(u"other-queue"));
    HGLOBAL mode = nullptr, names = nullptr;
    app.GetPrintData(&mode, &names);
    EXPECT_EQ(CDevNames::FromBlock(names)->device, CString(u"PDF"));
    GlobalFree(dialog.GetDevModeHandle());
    GlobalFree(dialog.GetDevNamesHandle());
  }
}

}  // namespace
