// Push Data: the table of the chart's positions to a workbook or text file on disk and to an FTP
// server over TLS, read back by LibreOffice; the dialog's targets and rules; the shortcut it
// leaves in the settings database, without the FTP password, and the same push run from it.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "ChartWindowFixture.h"
#include "FtpTestServers.h"
#include "TempRegistry.h"
#include "ZTChart/elements/boxes/ZTElementLists.h"
#include "ZTDatabase/PidHolder.h"
#include "ZTDatabase/XZTDbMgr.h"
#include "ZTViewCtrl/CopyTableInfo.h"
#include "ZTViewCtrl/TableExport.h"
#include "ZTViewCtrl/ZTExtView.h"
#include "document/PushData.h"
#include "document/PushDataParams.h"
#include "document/PushDataShortcut.h"
#include "platform/ui/DesktopOpener.h"
#include "platform/ui/MessageBox.h"
#include "runner/RunnerHost.h"
#include "view/PushDataDlg.h"

namespace {

namespace fs = std::filesystem;
using chartwin::ChartWindowTest;

std::vector<std::string> PushedLines(const fs::path& file) {
  std::ifstream in(file);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);)
    if (!line.empty() && line != "\r") lines.push_back(line);
  return lines;
}

class PushDataTest : public ChartWindowTest {
protected:
  void SetUp() override {
    ChartWindowTest::SetUp();
    setenv("XDG_CONFIG_HOME", registry.Folder().c_str(), 1);
    settings.reset(CreateZTDbMgr());
    settings->SetMDBProvider();
    settings->SetDataSource(FromUtf8((registry.Folder() / "settings.sqlite").string()));
    settings->SetUser(u"tester");
    ASSERT_TRUE(settings->Open());
    app.database = settings.get();
    table = std::make_unique<CCopyTableInfo>(document->GetXProject());
    table->Init();
    table->GetColumns() = table->GetAllNames();
    ASSERT_FALSE(table->GetColumns().empty());
  }
  void TearDown() override {
    table.reset();
    app.database = nullptr;
    settings.reset();
    ChartWindowTest::TearDown();
  }
  XChart* Chart() {
    XPtr<XChart> chart;
    subChart->GetChart(&chart);
    return chart.get();
  }
  size_t Positions() {
    CXPositionList positions;
    CZTExtView::GetPositionTree(CTableExport::RootPosition(Chart()).get(), &positions, true);
    return positions.GetCount();
  }
  // The rows LibreOffice reads from the file, as comma-separated text.
  std::vector<std::string> ReadByLibreOffice(const CString& file) {
    const fs::path path = ToUtf8(file.str()), converted = fs::path(ToUtf8(File("converted").str()));
    const std::string command = "HOME='" + registry.Folder().string() + "' soffice --headless --convert-to csv --outdir '" +
                                converted.string() + "' '" + path.string() + "' >/dev/null 2>&1";
    EXPECT_EQ(std::system(command.c_str()), 0);
    return PushedLines(converted / (path.stem().string() + ".csv"));
  }
  static bool HasLibreOffice() { return fs::exists("/usr/bin/soffice"); }

  CTempRegistry registry;
  std::unique_ptr<XZTDbMgr> settings;
  std::unique_ptr<CCopyTableInfo> table;
};

TEST_F(PushDataTest, TheOutputsExtensionChoosesTheFormatByTheAdapterThatReadsIt) {
  struct Case {
    const char16_t* name;
    int format;
  } const cases[] = {
      {u"/data/staff.xlsx", 2}, {u"/data/staff.XLSX", 2}, {u"/data/staff.csv", 4}, {u"/data/staff.txt", 5},
      {u"/data/staff.TXT", 4},  {u"/data/staff.xls", -1}, {u"/data/staff.doc", -1}, {u"/data.v2/staff", -1},
      {u"C:\\data.v2\\staff", -1},
  };
  for (const Case& c : cases) {
    CString adapter;
    EXPECT_EQ(PushFormatFromName(c.name, &adapter), c.format) << ToUtf8(c.name);
    if (c.format > 0) EXPECT_FALSE(adapter.IsEmpty()) << ToUtf8(c.name);
  }
  EXPECT_EQ(ToUtf8(PushOutputName(u"/data/staff").str()), "/data/staff.xlsx");
  EXPECT_EQ(ToUtf8(PushOutputName(u"/data/staff.csv").str()), "/data/staff.csv");
}

TEST_F(PushDataTest, EachFormatOnDiskHoldsARowPerPositionThatLibreOfficeReads) {
  if (!HasLibreOffice()) GTEST_SKIP() << "no LibreOffice";
  const size_t positions = Positions();
  ASSERT_GT(positions, 5u);
  for (const char* name : {"staff.xlsx", "staff.csv", "staff.txt"}) {
    SCOPED_TRACE(name);
    const CString output = File(name);
    const int format = PushFormatFromName(output, nullptr);
    ASSERT_EQ(PushData(format, Chart(), table.get(), output, true, false, nullptr, false, 0, -1), kPushDone);
    const std::vector<std::string> rows = ReadByLibreOffice(output);
    EXPECT_EQ(rows.size(), positions + 1) << "a header row and a row per position";
    EXPECT_NE(rows.front().find(ToUtf8(table->GetColumns().front().str())), std::string::npos) << rows.front();
  }
}

TEST_F(PushDataTest, MissingPiecesAndAnUnwritableFolderAreFailuresNotSuccess) {
  std::vector<CString> told;
  CMessageBoxScript answer([&](const MessageBoxRequest& box) { return told.push_back(box.text), IDOK; });
  EXPECT_EQ(PushData(2, nullptr, table.get(), File("a.xlsx"), true, false, nullptr, false, 0, -1), kPushNotWritten);
  EXPECT_EQ(PushData(2, Chart(), nullptr, File("a.xlsx"), true, false, nullptr, false, 0, -1), kPushNotWritten);
  EXPECT_EQ(PushData(2, Chart(), table.get(), u"", true, false, nullptr, false, 0, -1), kPushNotWritten);
  EXPECT_EQ(PushData(4, Chart(), table.get(), u"/nonexistent-folder/a.csv", true, false, nullptr, false, 0, -1),
            kPushDiskFailed);
}

TEST_F(PushDataTest, AnExistingFileIsReplacedOnlyWhenTheUserSaysYes) {
  const CString output = File("kept.csv");
  std::ofstream(ToUtf8(output.str())) << "kept";
  int asked = 0;
  CMessageBoxScript no([&](const MessageBoxRequest& box) {
    ++asked;
    EXPECT_NE(ToUtf8(box.text.str()).find("kept.csv file already exists."), std::string::npos);
    return IDNO;
  });
  EXPECT_EQ(PushData(4, Chart(), table.get(), output, false, false, nullptr, false, 0, -1), kPushRefused);
  EXPECT_EQ(asked, 1);
  EXPECT_EQ(ReadAll(output), "kept");
  EXPECT_EQ(PushData(4, Chart(), table.get(), output, true, false, nullptr, false, 0, -1), kPushDone)
      << "an unattended push never asks";
  EXPECT_EQ(asked, 1);
  EXPECT_NE(ReadAll(output), "kept");
}

TEST_F(PushDataTest, OverTlsTheFileArrivesAndTheShortcutKeepsNoPasswordButPushesAgain) {
  if (!HasLibreOffice()) GTEST_SKIP() << "no LibreOffice";
  ftptest::CTempFolder certificateFolder, root;
  ftptest::CTestCertificates certificates(certificateFolder.Path());
  setenv("SSL_CERT_FILE", certificates.authority.c_str(), 1);
  ftptest::CPyFtpServer server(root.Path(), &certificates);
  ASSERT_TRUE(server.IsRunning());
  const CString location = FromUtf8("ftp://user:secret@localhost:" + std::to_string(server.Port()) + "/");
  std::vector<std::string> opened;
  CDesktopOpenerScript opener([&](const CString& path) { return opened.push_back(ToUtf8(path.str())), TRUE; });
  EXPECT_EQ(PushData(2, Chart(), table.get(), u"staff.xlsx", true, true, &location, false, kPushExplicitTls,
                     int(server.Port())),
            kPushDone);
  // The pushed file is opened by its address, which never hands the password to another program.
  EXPECT_EQ(opened, std::vector<std::string>{"ftp://user@localhost:" + std::to_string(server.Port()) + "/staff.xlsx"});
  const fs::path arrived = root.Path() / "staff.xlsx";
  ASSERT_TRUE(fs::exists(arrived));
  EXPECT_EQ(ReadByLibreOffice(FromUtf8(arrived.string())).size(), Positions() + 1);

  CPushDataTarget target{location, kPushExplicitTls, int(server.Port())};
  ASSERT_TRUE(CPushDataShortcut::Write(*settings, u"Zentara xls-Adapter", u"sample", u"/charts/sample.ztx",
                                       u"again.xlsx", *table, target));
  ShortcutsList shortcuts;
  settings->GetShortcutList(shortcuts, EIPTarget(CPushDataShortcut::kShortcutKind));
  ASSERT_EQ(shortcuts.GetCount(), 1u);
  const ShortcutsRecord& shortcut = shortcuts.GetAt(0);
  EXPECT_EQ(ToUtf8(shortcut.m_OutputSourceName.str()), "again.xlsx");
  CDbPidMgrExt stored(settings.get());
  stored.SetTemplateId(shortcut.m_TemplateID);
  EXPECT_EQ(stored.GetParamLong(CPushDataShortcut::kTargetKind, -1), 4);
  EXPECT_EQ(stored.GetParamLong(CPushDataShortcut::kFtpPort, -1), LONG(server.Port()));
  EXPECT_EQ(stored.GetParamStringW(CPushDataShortcut::kFtpLocation, -1).Find(u"secret"), -1);
  // Nothing in the database file carries the password in clear: "secret" stands only in the
  // sealed texts' mark.
  const std::string file = ReadAll(FromUtf8((registry.Folder() / "settings.sqlite").string()));
  for (size_t at = file.find("secret"); at != std::string::npos; at = file.find("secret", at + 1))
    EXPECT_EQ(file.substr(at - 2, 10), "ztsecret1:") << "the password in clear at " << at;

  CRunDescription description;
  description.templateId = shortcut.m_TemplateID;
  description.furtherSource = u"again.xlsx";
  EXPECT_EQ(CPushDataShortcut::Run(*settings, document->GetXProject(), description, 2, false), kPushDone);
  EXPECT_TRUE(fs::exists(root.Path() / "again.xlsx"));
  unsetenv("SSL_CERT_FILE");
}

TEST(PushDataLocation, ThePasswordComesOutOfTheAddressAndGoesBackIn) {
  struct Case {
    const char16_t* location;
    const char* without;
  } const cases[] = {
      {u"ftp://anna:s%40cret@ftp.example.com:2121/www", "ftp://anna@ftp.example.com:2121/www"},
      {u"ftp://anna@ftp.example.com/", "ftp://anna@ftp.example.com/"},
      {u"not an address", "not an address"},
  };
  for (const Case& c : cases) EXPECT_EQ(ToUtf8(FtpLocationWithoutPassword(c.location).str()), c.without);
  EXPECT_EQ(ToUtf8(FtpLocationWithPassword(u"ftp://anna@ftp.example.com:2121/www", u"s@cret").str()),
            "ftp://anna:s%40cret@ftp.example.com:2121/www");
  EXPECT_EQ(ToUtf8(FtpLocationWithPassword(u"ftp://anna:old@ftp.example.com/", u"new").str()),
            "ftp://anna:old@ftp.example.com/")
      << "a stored location with its password is used as it is";
}

TEST(PushDataParams, TheWritersStoreNarrowTextNumbersAndFileTimesAsTheStoreReadsThem) {
  CDbPidMgrExt store(nullptr);
  PutPushParamNarrow(store, "caf\xE9 \x80", 1001, -1);
  EXPECT_EQ(store.GetParamStringW(1001, -1), CString(u"caf\u00E9 \u0080")) << "each byte widened as it stands";
  PutPushParamNarrow(store, nullptr, 1001, -1);
  EXPECT_TRUE(store.GetParamStringW(1001, -1).IsEmpty());
  PutPushParamNumber(store, -42, 1002, -1);
  EXPECT_EQ(ToUtf8(store.GetParamStringW(1002, -1).str()), "-42");
  // 2000-01-01 00:00 as a file time is the OLE date 36526.
  const uint64_t ticks = 125911584000000000ull;
  PutPushParamDate(store, DWORD(ticks & 0xFFFFFFFF), DWORD(ticks >> 32), 1003, -1);
  EXPECT_DOUBLE_EQ(store.GetParamDouble(1003, -1), 36526.0);
}

// The dialog ------------------------------------------------------------------------------------

template <class T>
T* PushItem(CDialog& dialog, int id) {
  CWnd* item = dialog.GetDlgItem(id);
  return item ? qobject_cast<T*>(item->GetSafeHwnd()) : nullptr;
}

void WhenPushShown(std::function<void()> script) { QTimer::singleShot(0, std::move(script)); }

TEST_F(PushDataTest, TheDialogKeepsEachTargetsFolderAndEnablesOkByItsRules) {
  CZentaraView* view = Open();
  CPushDataDlg dialog(view);
  WhenPushShown([&] {
    QLineEdit* output = PushItem<QLineEdit>(dialog, CPushDataDlg::IDC_OUTPUT);
    QLineEdit* location = PushItem<QLineEdit>(dialog, CPushDataDlg::IDC_FTP_LOCATION);
    QPushButton* ok = PushItem<QPushButton>(dialog, IDOK);
    EXPECT_TRUE(output->text().endsWith("/sample.xlsx")) << output->text().toStdString();
    EXPECT_TRUE(ok->isEnabled());
    EXPECT_FALSE(location->isEnabled());
    output->setText(QString::fromStdString(ToUtf8(File("disk/staff.csv").str())));
    PushItem<QRadioButton>(dialog, CPushDataDlg::IDC_FTP)->click();
    EXPECT_EQ(output->text().toStdString(), "staff.csv") << "the FTP folder starts empty";
    EXPECT_FALSE(ok->isEnabled()) << "no FTP location yet";
    EXPECT_FALSE(PushItem<QPushButton>(dialog, CPushDataDlg::IDC_BROWSE)->isEnabled());
    location->setText("ftp://user@localhost/");
    EXPECT_TRUE(ok->isEnabled());
    output->setText("www/staff.csv");
    PushItem<QRadioButton>(dialog, CPushDataDlg::IDC_DISK)->click();
    EXPECT_EQ(output->text().toStdString(), ToUtf8(File("disk/staff.csv").str()));
    PushItem<QRadioButton>(dialog, CPushDataDlg::IDC_FTP)->click();
    EXPECT_EQ(output->text().toStdString(), "www/staff.csv");
    output->setText("");
    EXPECT_FALSE(ok->isEnabled());
    PushItem<QPushButton>(dialog, IDCANCEL)->click();
  });
  EXPECT_EQ(dialog.DoModal(), IDCANCEL);
}

TEST_F(PushDataTest, TheViewsPushDataCommandIsEnabledAndOpensTheDialog) {
  CZentaraView* view = Open();
  EXPECT_TRUE(StateIn(view, 33223).enabled);
  QString caption;
  WhenPushShown([&] {
    QWidget* shown = QApplication::activeModalWidget();
    ASSERT_NE(shown, nullptr);
    caption = shown->windowTitle();
    shown->close();
  });
  Run(view, 33223);
  EXPECT_EQ(caption.toStdString(), "Push Data Properties");
}

TEST_F(PushDataTest, OkPushesRecordsTheShortcutAndAFailureKeepsTheDialogOpen) {
  CZentaraView* view = Open();
  CDesktopOpenerScript opened([](const CString&) { return TRUE; });
  std::vector<std::string> told;
  CMessageBoxScript answer([&](const MessageBoxRequest& box) { return told.push_back(ToUtf8(box.text.str())), IDOK; });
  CPushDataDlg dialog(view);
  int attempts = 0;
  WhenPushShown([&] {
    QLineEdit* output = PushItem<QLineEdit>(dialog, CPushDataDlg::IDC_OUTPUT);
    output->setText("/nonexistent-folder/staff.csv");
    PushItem<QPushButton>(dialog, IDOK)->click();
    ++attempts;
    output->setText(QString::fromStdString(ToUtf8(File("staff.xls").str())));
    PushItem<QPushButton>(dialog, IDOK)->click();
    ++attempts;
    output->setText(QString::fromStdString(ToUtf8(File("staff").str())));
    PushItem<QPushButton>(dialog, IDOK)->click();
  });
  EXPECT_EQ(dialog.DoModal(), IDOK);
  EXPECT_EQ(attempts, 2) << "the dialog stayed open after each failure";
  ASSERT_EQ(told.size(), 2u);
  EXPECT_NE(told[0].find("/nonexistent-folder/staff.csv"), std::string::npos) << told[0];
  EXPECT_NE(told[1].find(".xlsx"), std::string::npos) << told[1];
  EXPECT_TRUE(Exists(File("staff.xlsx"))) << "a name without a known extension is written as a workbook";
  ShortcutsList shortcuts;
  settings->GetShortcutList(shortcuts, EIPTarget(CPushDataShortcut::kShortcutKind));
  ASSERT_EQ(shortcuts.GetCount(), 1u);
  EXPECT_EQ(ToUtf8(shortcuts.GetAt(0).m_OutputSourceName.str()), ToUtf8(File("staff.xlsx").str()));
  EXPECT_EQ(ToUtf8(shortcuts.GetAt(0).m_InputSourceName.str()), ZT_TESTDATA "/sample/sample.ztx");
}

}  // namespace
