// The application hub: the panels' notification walk, the editor registry, the abort event, the
// user's name and the markup format registered at start-up.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <filesystem>
#include <memory>
#include <fstream>

#include "TempRegistry.h"
#include "VLZtsm/TSysData.h"
#include "VLZtxx/files/ProjectFiles.h"
#include "ZTViewCtrl/ChartAppImpl.h"
#include "ZTViewCtrl/XFindByPhoto.h"
#include "core/ViewCtrlModule.h"
#include "platform/Registry.h"
#include "platform/ui/Clipboard.h"
#include "platform/ui/SystemFacts.h"
#include "platform/ui/UiMode.h"
#include "vlx/XProject.h"
#include "vlx/XVariant.h"
#include "vlx/XPtr.h"

namespace {

class CTestApp : public CWinApp, public CChartAppImpl {
public:
  CTestApp() : CWinApp(u"HubTest") { SetRegistryKey(u"Velmora"); }
  IPrintDataHolder* getPrintDataHolder() override { return nullptr; }
  std::vector<bool> shownFindByFace;

protected:
  void implementShowDockableFindByFace(bool show) override { shownFindByFace.push_back(show); }
};

// A hub beside the application's, as a dialog's own.
class CSideHub : public CChartAppImpl {
public:
  IPrintDataHolder* getPrintDataHolder() override { return nullptr; }
};

// A panel that records its calls and may act on the hub from inside one.
class CPanel : public INotifyElement {
public:
  CPanel(std::vector<std::string>& log, std::string name) : m_log(log), m_name(std::move(name)) {}
  std::function<void()> onClosed;
  void OnItemsChanged(XUpdator*) override { m_log.push_back(m_name + " items"); }
  void OnSelectionChanged(ISelectionChange*, CZTView*) override { m_log.push_back(m_name + " selection"); }
  void OnDocumentOpened(XProject*) override { m_log.push_back(m_name + " opened"); }
  void OnDocumentClosed(XProject*) override {
    m_log.push_back(m_name + " closed");
    if (onClosed) onClosed();
  }

private:
  std::vector<std::string>& m_log;
  std::string m_name;
};

class HubTest : public ::testing::Test {
protected:
  CTempRegistry m_registry;
  const std::filesystem::path& m_root = m_registry.Folder();
  std::vector<std::string> log;
};

TEST_F(HubTest, APanelUnregisteredDuringAWalkIsNotCalledAgainAndOneRegisteredThenIsNotListed) {
  CTestApp app;
  CPanel first(log, "first"), second(log, "second"), third(log, "third"), late(log, "late");
  app.RegisterNotify(&second, false);
  app.RegisterNotify(&first, true);
  app.RegisterNotify(&third, false);
  app.RegisterNotify(&first, false);  // listed already: stays at the head
  first.onClosed = [&] {
    app.UnregisterNotify(&first);
    app.UnregisterNotify(&second);
    app.RegisterNotify(&late, true);
  };
  app.NotifyDocumentClosed(nullptr);
  EXPECT_EQ(log, (std::vector<std::string>{"first closed", "third closed"}));
  EXPECT_FALSE(app.isRegistered(&first));
  EXPECT_FALSE(app.isRegistered(&second));
  EXPECT_FALSE(app.isRegistered(&late));
  log.clear();
  first.onClosed = nullptr;
  app.NotifyDocumentOpened(nullptr);
  app.NotifySelectionChanged(nullptr, nullptr);
  EXPECT_EQ(log, (std::vector<std::string>{"third opened", "third selection"}));
}

TEST_F(HubTest, ANestedWalkKeepsTheOuterWalksPlace) {
  CTestApp app;
  CPanel first(log, "first"), second(log, "second"), third(log, "third");
  for (CPanel* panel : {&first, &second, &third}) app.RegisterNotify(panel, false);
  first.onClosed = [&] {
    app.UnregisterNotify(&second);
    app.NotifyItemsChanged(nullptr);
  };
  app.NotifyDocumentClosed(nullptr);
  EXPECT_EQ(log, (std::vector<std::string>{"first closed", "first items", "third items", "third closed"}));
  EXPECT_FALSE(app.isRegistered(&second));
}

TEST_F(HubTest, ADestroyedPanelLeavesTheListBeforeOrDuringAWalk) {
  CTestApp app;
  CPanel kept(log, "kept");
  auto before = std::make_unique<CPanel>(log, "before");
  auto during = std::make_unique<CPanel>(log, "during");
  for (CPanel* panel : {before.get(), &kept, during.get()}) app.RegisterNotify(panel, false);
  before.reset();
  kept.onClosed = [&] { during.reset(); };
  app.NotifyDocumentClosed(nullptr);
  app.NotifyDocumentOpened(nullptr);
  EXPECT_EQ(log, (std::vector<std::string>{"kept closed", "kept opened"}));
}

TEST_F(HubTest, APanelRemembersTheHubItRegisteredInAndLeavesItsListWhenDestroyed) {
  CTestApp app;
  CSideHub side;
  CPanel tail(log, "tail");
  tail.RegisterIn(&side);
  {
    CPanel head(log, "head");
    head.RegisterIn(&side, true);
    EXPECT_EQ(head.GetRegisteredApp(), &side);
    side.NotifyDocumentOpened(nullptr);
  }
  side.NotifyDocumentOpened(nullptr);
  EXPECT_EQ(log, (std::vector<std::string>{"head opened", "tail opened", "tail opened"}));
  EXPECT_FALSE(app.isRegistered(&tail));
  tail.UnregisterFrom(&side);
  EXPECT_EQ(tail.GetRegisteredApp(), nullptr);
  EXPECT_FALSE(side.isRegistered(&tail));
}

TEST_F(HubTest, TheFindByPhotoPaletteIsShownOrHiddenOnlyWhileOneIsRegistered) {
  CTestApp app;
  app.ShowDockableFindByFace(true);
  EXPECT_TRUE(app.shownFindByFace.empty());
  CXFindByPhoto palette(nullptr);
  app.RegisterNotify(&palette, false);
  app.ShowDockableFindByFace(true);
  app.ShowDockableFindByFace(false);
  EXPECT_EQ(app.shownFindByFace, (std::vector<bool>{true, false}));
}

class CEditor : public IZTEditor {
public:
  bool willEnd = true;
  int activations = 0, deactivations = 0;
  bool OnActivateEditor(XChartApp*) override { return ++activations, true; }
  bool OnDeActivateEditor(XChartApp*) override { return ++deactivations, willEnd; }
  bool IsActiveEditor() const override { return activations > deactivations; }
  bool CanCloseEditor() override { return willEnd; }
  bool ElementChanging(vlx::XObj*, EReason) override { return true; }
};

TEST_F(HubTest, ASecondEditorIsRefusedWhileTheActiveOneWillNotEnd) {
  CTestApp app;
  EXPECT_EQ(app.ActivateNewZTEditor(nullptr), nullptr);
  EXPECT_TRUE(g_fnForceCloseActiveEditor());
  CEditor first, second;
  EXPECT_EQ(app.ActivateNewZTEditor(&first), &first);
  first.willEnd = false;
  EXPECT_EQ(app.ActivateNewZTEditor(&second), &first);
  EXPECT_EQ(second.activations, 0);
  EXPECT_FALSE(g_fnCanCloseActiveEditor());
  EXPECT_FALSE(g_fnForceCloseActiveEditor());
  first.willEnd = true;
  EXPECT_TRUE(g_fnForceCloseActiveEditor());
  EXPECT_EQ(app.GetActiveZTEditor(), nullptr);
  EXPECT_EQ(app.ActivateNewZTEditor(&second), &second);
}

TEST_F(HubTest, OneAbortAnswersOneQueryWhileCheckingIsOn) {
  CTestApp app;
  app.Abort();
  EXPECT_FALSE(app.IsAbort());  // checking is off
  app.SetAbortNeeded(true);
  EXPECT_TRUE(app.IsAbort());  // the abort from before is still there
  EXPECT_FALSE(app.IsAbort());
  app.Abort();
  app.Reset();
  EXPECT_FALSE(app.IsAbort());
  app.Abort();
  EXPECT_TRUE(app.IsReaderAborted());
  EXPECT_FALSE(app.IsReaderAborted());
}

TEST_F(HubTest, TheUserNameIsADisplayNameFromTheProfileAndReadingCreatesNothing) {
  CTestApp app;
  CString name, mail = u"untouched";
  app.CurrentUser(name, mail);
  EXPECT_FALSE(name.IsEmpty());
  EXPECT_EQ(mail, u"untouched");  // no mail account
  EXPECT_FALSE(std::filesystem::exists(m_root / "user.reg"));
  const CString logon = name;
  EXPECT_TRUE(app.UserChanged(logon.GetString(), u"Ann Author", u"ann@example.org"));
  app.CurrentUser(name, mail);
  EXPECT_EQ(name, u"Ann Author");
  EXPECT_FALSE(app.UserChanged(u"Someone Else", u"Bo", u"bo@example.org"));
  HKEY account = nullptr;
  ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, u"Software\\Microsoft\\Internet Account Manager\\Accounts\\00000001", 0,
                            nullptr, 0, KEY_ALL_ACCESS, nullptr, &account, nullptr),
            ERROR_SUCCESS);
  RegCloseKey(account);
  mail = u"untouched";
  app.WriteProfileString(u"Settings", u"AltUserMail", nullptr);
  app.CurrentUser(name, mail);
  EXPECT_EQ(name, u"Bo");
  EXPECT_EQ(mail, logon);  // the account without an address: the logon name is the default
}

TEST_F(HubTest, TheFirstHubRegistersTheClipboardFormats) {
  CTestApp app;
  EXPECT_EQ(CChartAppImpl::m_cfRTF, RegisterClipboardFormat(u"Rich Text Format"));
  EXPECT_EQ(GetClipboardFormatMimeType(CChartAppImpl::m_cfRTF), u"text/rtf");
  EXPECT_EQ(GetClipboardFormatMimeType(CChartAppImpl::m_cfHTML), u"text/html");
  EXPECT_NE(CChartAppImpl::m_cfDate, 0u);
  EXPECT_EQ(AfxGetChartApp(), static_cast<XChartApp*>(&app));
}

// The markup fixture opens only through the serializer that initInstance registers; the system
// facts then hold what the offscreen screen and CUPS report.
TEST_F(HubTest, StartingUpRegistersTheMarkupFormatAndTheSystemFacts) {
  CTestApp app;
  const std::string home = ::getenv("HOME") ? ::getenv("HOME") : "";
  ::setenv("CUPS_SERVER", (m_root / "no-cups.sock").c_str(), 1);
  ::setenv("HOME", m_root.c_str(), 1);
  ::setenv("LPDEST", "ZtTestPrinter", 1);
  ASSERT_TRUE(app.initInstance(nullptr));
  XPtr<XProject> opened;
  EXPECT_EQ(XOpenProjectFile(&opened, &app, u"fuzz/corpus/MarkupReadFuzz/fixture.ztml", eflAny, ettNone), 0);
  EXPECT_TRUE(opened);
  const TSysData& facts = TSysData::GetSigletonSysData();
  EXPECT_EQ(facts.m_pixelsPerInchX, 96);
  EXPECT_EQ(facts.m_pixelsPerInchY, 96);
  EXPECT_EQ(facts.m_twipsPerPixelX, 15);
  EXPECT_TRUE(facts.hasDefaultPrinter());
  CString printer;
  EXPECT_TRUE(AfxGetDefaultPrinter(printer));
  EXPECT_EQ(printer, u"ZtTestPrinter");
  ::unsetenv("LPDEST");
  TSysData::GetSigletonSysData().updatePrinterExisting();
  EXPECT_FALSE(facts.hasDefaultPrinter());
  EXPECT_FALSE(AfxGetDefaultPrinter(printer));
  EXPECT_TRUE(printer.IsEmpty());
  ::unsetenv("CUPS_SERVER");
  ::setenv("HOME", home.c_str(), 1);
}

// A protected viewer file opens with the password of the command line, else with the one typed
// into the dialog the hub installs; a batch run shows no dialog and the file stays closed.
TEST_F(HubTest, AProtectedFileOpensWithTheCommandLinePasswordOrTheTypedOne) {
  CTestApp app;
  ::setenv("CUPS_SERVER", (m_root / "no-cups.sock").c_str(), 1);
  ASSERT_TRUE(app.initInstance(nullptr));
  XPtr<XProject> project;
  XCreateProject(&project, &app, true, nullptr);
  XVariant password;
  password.SetString(u"Geheim");
  project->SetParameterValue(XProject::kPasswordParameter, 0, password);
  const CString path = FromUtf8((m_root / "locked.glx").string());
  ASSERT_EQ(XSaveProjectFile(project.get(), path, eflViewer7, true), 0);

  int shown = 0;
  QTimer typist;
  QObject::connect(&typist, &QTimer::timeout, [&] {
    QWidget* modal = QApplication::activeModalWidget();
    if (!modal) return;
    ++shown;
    modal->findChild<QLineEdit*>()->setText(QStringLiteral("Geheim"));
    for (QPushButton* button : modal->findChildren<QPushButton*>())
      if (button->text() == QStringLiteral("OK")) button->click();
  });
  typist.start(5);
  const struct {
    EUiMode mode;
    const char16_t* given;
    int code, shown;
  } cases[] = {{EUiMode::Batch, u"", 200, 0}, {EUiMode::Batch, u"Geheim", 0, 0}, {EUiMode::Interactive, u"wrong", 200, 0},
               {EUiMode::Interactive, u"", 0, 1}};
  const EUiMode previous = AfxGetUiMode();
  for (const auto& c : cases) {
    shown = 0;
    AfxSetUiMode(c.mode);
    app.SetCommandLinePassword(CString(c.given));
    XPtr<XProject> opened;
    EXPECT_EQ(XOpenProjectFile(&opened, &app, path, eflAny, ettNone), c.code) << ToUtf8(c.given);
    EXPECT_EQ(shown, c.shown) << ToUtf8(c.given);
  }
  AfxSetUiMode(previous);
  ::unsetenv("CUPS_SERVER");
}

TEST_F(HubTest, TheMainProgramIsFoundBesideTheLibraryOrInTheInstallFolder) {
  CString path;
  EXPECT_FALSE(g_fnGetZt5EXEPath(path));
  EXPECT_TRUE(ToUtf8(std::u16string_view(path.GetString(), path.GetLength())).ends_with("/Zentara7"));
  const std::filesystem::path install = m_root / "install";
  std::filesystem::create_directories(install);
  std::ofstream(install / "Zentara7") << "#!/bin/sh\n";
  std::ofstream(m_root / "machine.reg") << "Zentara7 Registry 1\n[\"Software\\\\Velmora\\\\Zentara 7\"]\n\"InstallDir\"=\""
                                        << install.string() << "/\"\n; end\n";
  EXPECT_TRUE(g_fnGetZt5EXEPath(path));
  EXPECT_EQ(ToUtf8(std::u16string_view(path.GetString(), path.GetLength())), (install / "Zentara7").string());
  EXPECT_NE(getZTViewCtrlResHinstance(), nullptr);
}

}  // namespace
