// Protected workbooks imported after their password: asked again while it is wrong, kept sealed
// with the import so that a later run opens without asking, and a cancel reported as a file that
// cannot be opened.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QPointer>
#include <QTimer>
#include <memory>
#include <string>
#include <vector>

#include "CDMSelectSheet.h"
#include "CSelectSheetWA.h"
#include "NotingWizardSheet.h"
#include "WorkbookFixture.h"
#include "XlBridge/PwdDialog.h"
#include "platform/ui/UiMode.h"

namespace {

constexpr const char* kProtected[] = {ZT_TESTDATA "/xlbridge/protected.xlsx", ZT_TESTDATA "/xlbridge/protected.xls"};

// Answers each password dialog with the next text, or cancels once the texts are used up.
class CPasswordAnswers {
public:
  explicit CPasswordAnswers(std::vector<std::u16string> answers) : m_answers(std::move(answers)) {
    QObject::connect(&m_watch, &QTimer::timeout, [this] { Answer(); });
    m_watch.start(5);
    AfxSetUiMode(EUiMode::Interactive);
  }
  ~CPasswordAnswers() { AfxSetUiMode(EUiMode::Batch); }
  int asked = 0;

private:
  void Answer() {
    auto* dialog = dynamic_cast<CPwdDialog*>(CWnd::FromHandle(QApplication::activeModalWidget()));
    if (!dialog || m_last == dialog->GetSafeHwnd()) return;
    m_last = dialog->GetSafeHwnd();
    EXPECT_EQ(Utf8(dialog->GetWindowText()), "Password");
    CWnd* ok = dialog->GetDlgItem(IDOK);
    if (size_t(asked) >= m_answers.size()) {
      ++asked;
      qobject_cast<QAbstractButton*>(dialog->GetDlgItem(IDCANCEL)->GetSafeHwnd())->click();
      return;
    }
    dialog->GetDlgItem(CPwdDialog::IDC_PASSWORD)->SetWindowText(CString(m_answers[size_t(asked++)]));
    EXPECT_TRUE(ok->IsWindowEnabled());
    qobject_cast<QAbstractButton*>(ok->GetSafeHwnd())->click();
  }
  static std::string Utf8(const CString& text) { return ToUtf8(text.str()); }

  std::vector<std::u16string> m_answers;
  QTimer m_watch;
  QPointer<QWidget> m_last;
};

struct ProtectedWorkbookTest : WorkbookFixture, ::testing::WithParamInterface<const char*> {
  std::string Stored() {
    const LONG size = manager->GetParamBinary(1223, 0, nullptr, -1);
    std::string bytes(size_t(std::max<LONG>(size, 0)), '\0');
    if (size > 0) manager->GetParamBinary(1223, size, bytes.data(), -1);
    return bytes;
  }
  void ExpectSealed() {
    const std::string stored = Stored();
    EXPECT_EQ(stored.rfind("ztsecret1:", 0), 0u) << "the password is stored sealed";
    const std::u16string wide = u"Geheim-42";
    EXPECT_EQ(stored.find("Geheim"), std::string::npos);
    EXPECT_EQ(stored.find(std::string(reinterpret_cast<const char*>(wide.data()), wide.size() * 2)), std::string::npos);
  }
  static std::string MapValue(const CRecordingReciever& read) {
    return read.sheets.size() == 1 && read.sheets[0].cells.size() > 1 ? read.sheets[0].cells[1][3] : "(not read)";
  }
};

TEST_P(ProtectedWorkbookTest, AWrongPasswordAsksAgainAndALaterRunAsksNothing) {
  {
    CPasswordAnswers answers({u"geheim-42", u"Geheim-42"});
    EXPECT_EQ(MapValue(Read(GetParam(), {1}, false)), "S1");
    EXPECT_EQ(answers.asked, 2);
  }
  ExpectSealed();
  CPasswordAnswers none({});
  EXPECT_EQ(MapValue(Read(GetParam(), {1}, false)), "S1");
  EXPECT_EQ(none.asked, 0) << "the stored password opens it";
}

TEST_P(ProtectedWorkbookTest, CancelGivesCantOpen) {
  CPasswordAnswers answers({});
  const CRecordingReciever read = Read(GetParam(), {1}, false);
  EXPECT_EQ(answers.asked, 1);
  EXPECT_TRUE(read.sheets.empty());
  EXPECT_EQ(read.readErrors, 1);
  EXPECT_EQ(Messages().back(), std::string("Can't open file\n") + GetParam());
  EXPECT_TRUE(Stored().empty());
}

TEST_P(ProtectedWorkbookTest, ABatchRunWithoutAStoredPasswordAsksNobody) {
  const CRecordingReciever read = Read(GetParam(), {1}, false);
  EXPECT_TRUE(read.sheets.empty());
  EXPECT_EQ(Messages().back(), std::string("Can't open file\n") + GetParam());
}

TEST_P(ProtectedWorkbookTest, ThePasswordsEarlierStoredFormIsReadAndSealedAgain) {
  std::string older;
  for (const char16_t c : std::u16string(u"Geheim-42")) {
    const char16_t masked = c ^ 0xA5C3;
    older += char(masked & 0xFF);
    older += char(masked >> 8);
  }
  manager->PutParamBinary(1223, LONG(older.size()), older.data(), -1);
  CPasswordAnswers none({});
  EXPECT_EQ(MapValue(Read(GetParam(), {1}, false)), "S1");
  EXPECT_EQ(none.asked, 0);
  ExpectSealed();
}

INSTANTIATE_TEST_SUITE_P(TwoFormats, ProtectedWorkbookTest, ::testing::ValuesIn(kProtected));

// The sheet page of the import wizard previews a protected workbook once the password is given.
TEST_F(WorkbookFixture, TheSheetPagePreviewsAProtectedWorkbookAfterItsPassword) {
  CPasswordAnswers answers({u"Geheim-42"});
  Source(kProtected[0]);
  CSelectSheetWA action(manager.get());
  std::unique_ptr<CXWizardPage> page(action.CreatePage());
  CNotingSheet sheet(manager.get());
  int tabs = -1;
  ShowOnSheet(sheet, *page, [&] { tabs = static_cast<CDMSelectSheet*>(page.get())->GetTabCount(); });
  EXPECT_EQ(answers.asked, 1);
  EXPECT_EQ(tabs, 2) << "the sheets Other and Map";
}

TEST_F(WorkbookFixture, AnUnprotectedWorkbookStoresNoPassword) {
  CPasswordAnswers none({});
  EXPECT_EQ(Read(kOfficeBook, {0}, false).sheets.size(), 1u);
  EXPECT_EQ(none.asked, 0);
  EXPECT_EQ(manager->GetParamBinary(1223, 0, nullptr, -1), 0);
}

}  // namespace
