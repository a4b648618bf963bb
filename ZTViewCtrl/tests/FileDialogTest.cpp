// The program's file dialogs driven through their request record: remembered folders by kind, new
// names in save dialogs, the name following the filter, the preview fed once per file, picture
// links checked before the dialog closes, the retry after an invalid initial name, the download
// wait, the user folders, the view mode and help.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QComboBox>
#include <QFileSystemModel>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QPushButton>
#include <QTcpServer>
#include <QTcpSocket>
#include <QToolButton>
#include <filesystem>
#include <fstream>

#include "ImgKit/IZtImgMgr.h"
#include "ModalWatcher.h"
#include "TempRegistry.h"
#include "ZTViewCtrl/CommonFunctions.h"
#include "ZTViewCtrl/IPreview.h"
#include "ZTViewCtrl/SaveTypeDialog.h"
#include "dialogs/OpenPictureDialog.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DesktopOpener.h"
#include "platform/ui/WinApp.h"

namespace {

namespace fs = std::filesystem;

std::string Utf8(const CString& text) { return ToUtf8(std::u16string_view(text.GetString(), text.GetLength())); }
CString Wide(const fs::path& path) { return FromUtf8(path.string()); }

CWnd* Item(QWidget* dialog, int id) { return CWnd::FromHandle(dialog)->GetDlgItem(id); }
template <class Widget>
Widget* Control(QWidget* dialog, int id) {
  return qobject_cast<Widget*>(Item(dialog, id)->GetSafeHwnd());
}
std::string Text(QWidget* dialog, int id) { return Utf8(Item(dialog, id)->GetWindowText()); }
void SetText(QWidget* dialog, int id, const std::string& text) {
  Control<QLineEdit>(dialog, id)->setText(QString::fromStdString(text));
}
void Submit(QWidget* dialog) { Control<QToolButton>(dialog, IDOK)->click(); }
void Cancel(QWidget* dialog) { CWnd::FromHandle(dialog)->SendMessage(WM_COMMAND, IDCANCEL, 0); }
void Select(QWidget* dialog, const fs::path& path) {
  auto* list = Item(dialog, IDC_FD_FILE_LIST)->GetSafeHwnd()->findChild<QListView*>();
  auto* model = static_cast<QFileSystemModel*>(list->model());
  list->selectionModel()->setCurrentIndex(model->index(QString::fromStdString(path.string())),
                                          QItemSelectionModel::ClearAndSelect);
}
void Unselect(QWidget* dialog) {
  Item(dialog, IDC_FD_FILE_LIST)->GetSafeHwnd()->findChild<QListView*>()->selectionModel()->clear();
}

// Records what a dialog hands to its preview.
struct CFakePreview : IPreview {
  std::vector<std::string> loads;
  void LoadFile(const WCHAR* path) override {
    if (path && *path)
      loads.push_back(Utf8(CString(path)));
    else
      loads.push_back("");
  }
  BOOL SubclassDlgItem(UINT, CWnd*) override { return TRUE; }
  CWnd* GetWnd() override { return nullptr; }
  void Enable(bool) override {}
  void Abort() override {}
};

class FileDialogTest : public ::testing::Test {
protected:
  void SetUp() override {
    m_home = m_registry.Folder() / "home";
    fs::create_directories(m_home / "Documents");
    fs::create_directories(m_folder);
    m_oldHome = std::getenv("HOME") ? std::getenv("HOME") : "";
    setenv("HOME", m_home.c_str(), 1);
    setenv("XDG_CONFIG_HOME", (m_home / ".config").c_str(), 1);
    for (const char* name : {"a.ztx", "b.ztx"}) std::ofstream(m_folder / name) << "chart";
  }
  void TearDown() override {
    setenv("HOME", m_oldHome.c_str(), 1);
    unsetenv("XDG_CONFIG_HOME");
  }

  tagXOFN Request(DWORD kind, const WCHAR* filter = u"Charts (*.ztx)|*.ztx|Text charts (*.ztxt)|*.ztxt||") {
    tagXOFN request{};
    request.nKind = kind;
    request.lpstrFilter = filter;
    request.lpstrFile = m_file;
    request.nMaxFile = 260;
    request.lpstrDefExt = u"ztx";
    request.nHelpID = DWORD(-1);
    m_file[0] = 0;
    return request;
  }
  std::string Chosen() const { return Utf8(CString(m_file)); }

  CTempRegistry m_registry;
  CWinApp m_app{u"FileDialogTest"};
  fs::path m_home;
  fs::path m_folder = m_registry.Folder() / "charts";
  std::string m_oldHome;
  WCHAR m_file[260] = {};
};

TEST_F(FileDialogTest, DialogsStartInTheFolderRememberedForTheirKind) {
  const fs::path symbols = m_home / "Documents" / "My Charts" / "symbols";
  fs::create_directories(symbols);
  m_app.WriteProfileString(u"FileDialog", u"ChartPath", Wide(m_folder).GetString());
  const struct {
    DWORD kind;
    fs::path folder;
    const WCHAR* entry;
  } cases[] = {{ZTFD_CHARTS, m_folder, u"ChartPath"}, {ZTFD_PROFILE_ICONS, symbols, u"ProfilesIcons"}};
  for (const auto& c : cases) {
    std::string shown;
    CModalWatcher watcher([&](QWidget* dialog) {
      shown = Text(dialog, IDC_FD_FOLDER);
      SetText(dialog, IDC_FD_NAME, (m_folder / "a.ztx").string());
      Submit(dialog);
    });
    tagXOFN request = Request(c.kind);
    ASSERT_TRUE(CommonGetOpenFileName(&request));
    EXPECT_EQ(shown, c.folder.string());
    EXPECT_EQ(Chosen(), (m_folder / "a.ztx").string());
    // The chosen file's folder is remembered for the kind.
    EXPECT_EQ(Utf8(m_app.GetProfileString(u"FileDialog", c.entry)), m_folder.string() + "/");
  }
  CString path;
  EXPECT_FALSE(FileDialog::GetRecentPath(3, path));
}

TEST_F(FileDialogTest, ASaveDialogTakesANewNameAndNeverShowsThePreview) {
  m_app.WriteProfileInt(u"FileDialog", u"Preview", 1);
  CFakePreview preview;
  bool previewShown = true;
  CModalWatcher watcher([&](QWidget* dialog) {
    Select(dialog, m_folder / "a.ztx");
    previewShown = Item(dialog, IDC_FD_PREVIEW)->IsWindowVisible();
    SetText(dialog, IDC_FD_NAME, "new");
    Submit(dialog);
  });
  tagXOFN request = Request(ZTFD_CHARTS | ZTFD_PREVIEW);
  const CString folder = Wide(m_folder);
  request.lpstrInitialDir = folder.GetString();
  request.pPreview = &preview;
  ASSERT_TRUE(CommonGetSaveFileName(&request));
  EXPECT_EQ(Chosen(), (m_folder / "new.ztx").string());
  EXPECT_FALSE(previewShown);
  for (const std::string& load : preview.loads) EXPECT_EQ(load, "");
}

TEST_F(FileDialogTest, AnOpenDialogRefusesAMissingFileAndStaysOpen) {
  std::vector<std::string> boxes;
  CMessageBoxScript script([&](const MessageBoxRequest& request) {
    boxes.push_back(Utf8(request.text));
    return IDOK;
  });
  CModalWatcher watcher([&](QWidget* dialog) {
    SetText(dialog, IDC_FD_NAME, "missing.ztx");
    Submit(dialog);
    EXPECT_TRUE(dialog->isVisible());
    SetText(dialog, IDC_FD_NAME, "b");
    Submit(dialog);
  });
  const CString folder = Wide(m_folder);
  tagXOFN request = Request(0);
  request.lpstrInitialDir = folder.GetString();
  ASSERT_TRUE(CommonGetOpenFileName(&request));
  EXPECT_EQ(Chosen(), (m_folder / "b.ztx").string());
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_NE(boxes[0].find("missing.ztx\nFile not found."), std::string::npos);
}

TEST_F(FileDialogTest, TheNameTakesTheExtensionOfTheFilterChosen) {
  const struct {
    const char* typed;
    int filter;
    const char* renamed;
  } cases[] = {{"a.ztx", 1, "a.ztxt"},
               {"a", 1, "a.ztxt"},
               {"", 1, ""},
               // The first of several patterns; a filter of every file leaves the name.
               {"a.ztx", 2, "a.png"},
               {"a.ztx", 3, "a.ztx"}};
  for (const auto& c : cases) {
    std::string renamed;
    CModalWatcher watcher([&](QWidget* dialog) {
      SetText(dialog, IDC_FD_NAME, c.typed);
      Control<QComboBox>(dialog, IDC_FD_TYPE)->setCurrentIndex(c.filter);
      renamed = Text(dialog, IDC_FD_NAME);
      SetText(dialog, IDC_FD_NAME, "c.ztxt");
      Submit(dialog);
    });
    const CString folder = Wide(m_folder);
    tagXOFN request = Request(0,
                              u"Charts (*.ztx)|*.ztx|Text charts (*.ztxt)|*.ztxt|Pictures (*.png; *.jpg)|*.png;*.jpg|"
                              u"All files (*.*)|*.*||");
    request.lpstrInitialDir = folder.GetString();
    ASSERT_TRUE(CommonGetSaveFileName(&request));
    EXPECT_EQ(renamed, c.renamed) << c.typed;
    EXPECT_EQ(request.nFileType, DWORD(c.filter));
  }
}

TEST_F(FileDialogTest, ThePreviewLoadsEachFileOnceAndClearsForAFolder) {
  fs::create_directories(m_folder / "sub");
  m_app.WriteProfileInt(u"FileDialog", u"Preview", 1);
  CFakePreview preview;
  CModalWatcher watcher([&](QWidget* dialog) {
    // The list and the preview share the width right of the list's left edge.
    RECT list{}, shown{};
    Item(dialog, IDC_FD_FILE_LIST)->GetWindowRect(&list);
    Item(dialog, IDC_FD_PREVIEW)->GetWindowRect(&shown);
    EXPECT_EQ(list.right - list.left, shown.right - shown.left);
    EXPECT_EQ(shown.left - list.right, 6);
    Select(dialog, m_folder / "a.ztx");
    Unselect(dialog);
    Select(dialog, m_folder / "a.ztx");
    Select(dialog, m_folder / "sub");
    Select(dialog, m_folder / "b.ztx");
    Cancel(dialog);
  });
  const CString folder = Wide(m_folder);
  tagXOFN request = Request(ZTFD_PREVIEW);
  request.lpstrInitialDir = folder.GetString();
  request.pPreview = &preview;
  EXPECT_FALSE(CommonGetOpenFileName(&request));
  std::vector<std::string> files;
  for (const std::string& load : preview.loads)
    if (!load.empty()) files.push_back(load);
  EXPECT_EQ(files, (std::vector<std::string>{(m_folder / "a.ztx").string(), (m_folder / "b.ztx").string()}));
  // The folder between them cleared the preview.
  ASSERT_GE(preview.loads.size(), 2u);
  EXPECT_EQ(preview.loads[preview.loads.size() - 2], "");
}

TEST_F(FileDialogTest, AnInvalidInitialNameIsShownOnceMoreWithNoName) {
  int shown = 0;
  std::string name = "unset";
  CModalWatcher watcher([&](QWidget* dialog) {
    ++shown;
    name = Text(dialog, IDC_FD_NAME);
    Cancel(dialog);
  });
  tagXOFN request = Request(0);
  const std::string invalid = (m_folder / "no such folder" / "a.ztx").string();
  const CString wide = FromUtf8(invalid);
  std::copy_n(wide.GetString(), wide.GetLength() + 1, m_file);
  EXPECT_FALSE(CommonGetOpenFileName(&request));
  EXPECT_EQ(shown, 1);
  EXPECT_EQ(name, "");
  EXPECT_EQ(Chosen(), "");
}

// Answers every request with the same PNG picture.
class CPictureServer {
public:
  CPictureServer() {
    QImage image(4, 4, QImage::Format_RGB32);
    image.fill(Qt::red);
    QBuffer buffer(&m_png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    m_server.listen(QHostAddress::LocalHost);
    QObject::connect(&m_server, &QTcpServer::newConnection, [this] {
      QTcpSocket* socket = m_server.nextPendingConnection();
      QObject::connect(socket, &QTcpSocket::readyRead, [this, socket] {
        socket->readAll();
        socket->write("HTTP/1.1 200 OK\r\nContent-Type: image/png\r\nConnection: close\r\nContent-Length: " +
                      QByteArray::number(m_png.size()) + "\r\n\r\n" + m_png);
        socket->disconnectFromHost();
      });
    });
  }
  std::string Url() const { return "http://127.0.0.1:" + std::to_string(m_server.serverPort()) + "/pic.png"; }

private:
  QTcpServer m_server;
  QByteArray m_png;
};

TEST_F(FileDialogTest, OpenAsLinkChecksThePictureBeforeTheDialogCloses) {
  CPictureServer server;
  std::vector<std::string> boxes;
  CMessageBoxScript script([&](const MessageBoxRequest& request) {
    boxes.push_back(Utf8(request.text));
    return IDOK;
  });
  m_app.WriteProfileString(u"FileDialog", u"PicPath", Wide(m_folder).GetString());
  CModalWatcher watcher([&](QWidget* dialog) {
    QMenu* menu = Control<QToolButton>(dialog, IDOK)->menu();
    ASSERT_NE(menu, nullptr);
    ASSERT_EQ(menu->actions().size(), 2);
    // A file that is no picture: the dialog stays.
    SetText(dialog, IDC_FD_NAME, "a.ztx");
    menu->actions()[1]->trigger();
    EXPECT_TRUE(dialog->isVisible());
    SetText(dialog, IDC_FD_NAME, "  " + server.Url() + " ");
    menu->actions()[1]->trigger();
  });
  tagXOFN request = Request(ZTFD_PICTURES, u"Pictures (*.png)|*.png||");
  ASSERT_TRUE(CommonGetOpenFileName(&request));
  EXPECT_EQ(boxes, std::vector<std::string>{"Image not found."});
  EXPECT_EQ(Chosen(), server.Url());
  EXPECT_EQ(request.nFileType, 1u);
  EXPECT_EQ(request.nSaveType, 1u);
  // A link to an address leaves the remembered folder alone.
  EXPECT_EQ(Utf8(m_app.GetProfileString(u"FileDialog", u"PicPath")), m_folder.string());
}

// Takes the request and never answers.
class CSilentServer {
public:
  CSilentServer() {
    m_server.listen(QHostAddress::LocalHost);
    QObject::connect(&m_server, &QTcpServer::newConnection, [this] { m_server.nextPendingConnection(); });
  }
  CString Url() const { return FromUtf8("http://127.0.0.1:" + std::to_string(m_server.serverPort()) + "/slow.png"); }

private:
  QTcpServer m_server;
};

TEST(PictureDownloadWait, EndsAtItsTimeOutOrOnCancelWhileTheEventLoopRuns) {
  CSilentServer server;
  IZtImgMgr* manager = g_fnCreateImgMgr(nullptr, 5, true);
  ASSERT_NE(manager, nullptr);
  int ticks = 0;
  QTimer ticker;
  QObject::connect(&ticker, &QTimer::timeout, [&] { ++ticks; });
  ticker.start(20);
  EXPECT_EQ(g_fnWaitForImgDownloading(manager->getURLImage(server.Url().GetString(), true), 400), EImgWait::TimedOut);
  EXPECT_GT(ticks, 0);
  // The window's Cancel ends the wait long before its time-out.
  QTimer clicker;
  QObject::connect(&clicker, &QTimer::timeout, [] {
    for (QWidget* window : QApplication::topLevelWidgets())
      for (QPushButton* button : window->findChildren<QPushButton*>())
        if (window->isVisible() && button->text() == "Cancel") button->click();
  });
  clicker.start(100);
  CString other = server.Url();
  other += u"?2";
  EXPECT_EQ(g_fnWaitForImgDownloading(manager->getURLImage(other.GetString(), true), 600000), EImgWait::Cancelled);
  manager->release();
}

TEST_F(FileDialogTest, UserFoldersLieInTheDocumentsAndDataFolders) {
  setenv("XDG_DATA_HOME", (m_home / "data").c_str(), 1);
  const struct {
    int version;
    const char* folder;
  } versions[] = {{4, "Zentara/"}, {5, "Zentara5/"}, {6, "Zentara6/"}, {9, "Zentara7/"}};
  for (const auto& c : versions) {
    CString path;
    ASSERT_TRUE(GetApplicationDataPath(path, c.version, false));
    EXPECT_EQ(Utf8(path), (m_home / "data").string() + "/" + c.folder);
    EXPECT_FALSE(fs::exists(Utf8(path)));
  }
  unsetenv("XDG_DATA_HOME");
  CString charts, templates;
  ASSERT_TRUE(GetMyChartsFolder(charts));
  EXPECT_EQ(Utf8(charts), (m_home / "Documents" / "My Charts").string() + "/");
  EXPECT_EQ(GetMyChartsPath(), charts);
  EXPECT_FALSE(GetMyTemplatesFolder(templates, false));
  ASSERT_TRUE(GetMyTemplatesFolder(templates, true));
  EXPECT_TRUE(fs::is_directory(Utf8(templates)));
}

TEST_F(FileDialogTest, TheViewModeChosenIsRemembered) {
  for (const UINT command : {CZTFileDialog::ID_VIEW_DETAILS, CZTFileDialog::ID_VIEW_TILES}) {
    int before = 0;
    CModalWatcher watcher([&](QWidget* dialog) {
      before = int(m_app.GetProfileInt(u"FileDialog", u"ViewMode", 3));
      CWnd::FromHandle(dialog)->SendMessage(WM_COMMAND, command, 0);
      Cancel(dialog);
    });
    tagXOFN request = Request(0);
    EXPECT_FALSE(CommonGetOpenFileName(&request));
    EXPECT_EQ(int(m_app.GetProfileInt(u"FileDialog", u"ViewMode", 3)),
              command == CZTFileDialog::ID_VIEW_DETAILS ? 4 : 6);
    EXPECT_EQ(before, command == CZTFileDialog::ID_VIEW_DETAILS ? 3 : 4);
  }
}

TEST_F(FileDialogTest, HelpOpensTheTopicOfTheDialogsMode) {
  const fs::path root = m_registry.Folder();
  fs::create_directories(root / "help");
  std::ofstream(root / "Zentara7") << "program";
  for (const char* page : {"291.html", "179.html", "118.html", "index.html"})
    std::ofstream(root / "help" / page) << "<p>";
  std::ofstream(root / "machine.reg")
      << "Zentara7 Registry 1\n[\"Software\\\\Velmora\\\\Zentara 7\"]\n\"InstallDir\"=\"" << root.string()
      << "\"\n; end\n";
  std::vector<std::string> opened;
  CDesktopOpenerScript opener([&](const CString& path) {
    opened.push_back(Utf8(path));
    return TRUE;
  });
  const struct {
    bool open;
    DWORD helpId;
    const char* page;
  } cases[] = {{true, DWORD(-1), "291.html"}, {false, DWORD(-1), "179.html"}, {true, 118, "118.html"}};
  for (const auto& c : cases) {
    opened.clear();
    CModalWatcher watcher([&](QWidget* dialog) {
      QLineEdit* name = Control<QLineEdit>(dialog, IDC_FD_NAME);
      name->setFocus();
      QApplication::setActiveWindow(dialog);
      QKeyEvent f1(QEvent::KeyPress, Qt::Key_F1, Qt::NoModifier);
      QApplication::sendEvent(name, &f1);
      CWnd::FromHandle(dialog)->SendMessage(WM_SYSCOMMAND, SC_CONTEXTHELP, 0);
      Cancel(dialog);
    });
    tagXOFN request = Request(0);
    request.nHelpID = c.helpId;
    EXPECT_FALSE(c.open ? CommonGetOpenFileName(&request) : CommonGetSaveFileName(&request));
    const std::string page = (root / "help" / c.page).string();
    EXPECT_EQ(opened, (std::vector<std::string>{page, page})) << c.page;
  }
}

struct MenuItem {
  std::string text;
  bool checked;
  bool operator==(const MenuItem&) const = default;
};
std::ostream& operator<<(std::ostream& out, const MenuItem& item) { return out << item.text << item.checked; }

TEST_F(FileDialogTest, TheViewMenuMarksTheModeAndOffersThePreviewWhereItIsOffered) {
  for (const bool offered : {true, false}) {
    std::vector<MenuItem> items;
    QTimer chooser;
    QObject::connect(&chooser, &QTimer::timeout, [&] {
      auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
      if (!menu) return;
      for (QAction* action : menu->actions())
        if (!action->isSeparator()) items.push_back({action->text().toStdString(), action->isChecked()});
      menu->setActiveAction(menu->actions()[3]);  // details
      QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
      QApplication::sendEvent(menu, &enter);
    });
    chooser.start(5);
    int mode = 0;
    CModalWatcher watcher([&](QWidget* dialog) {
      Control<QToolButton>(dialog, IDC_FD_VIEW)->click();
      QApplication::processEvents();
      mode = static_cast<CZTFileDialog*>(CWnd::FromHandle(dialog))->GetViewMode();
      Cancel(dialog);
    });
    tagXOFN request = Request(offered ? ZTFD_PREVIEW : 0);
    EXPECT_FALSE(CommonGetOpenFileName(&request));
    // The second dialog starts in the mode the first one chose.
    std::vector<MenuItem> expected{
        {"&Icons", false}, {"Ti&les", false}, {"&List", offered}, {"&Details", !offered}, {"T&humbnails", false}};
    if (offered) expected.push_back({"Pre&view", false});
    EXPECT_EQ(items, expected);
    EXPECT_EQ(mode, 4);
  }
}

}  // namespace

namespace {

TEST(FileDialogLayout, AControlsTextSizeLeavesItsMnemonicMarksOut) {
  const auto size = [](const char* text) {
    QLabel label(QString::fromUtf8(text));
    CStatic control(&label);
    const SIZE measured = CZTFileDialog::GetControlTextSize(&control);
    return std::pair{measured.cx, measured.cy};
  };
  EXPECT_EQ(size("File &name:"), size("File name:"));
  EXPECT_EQ(size("R&D"), size("RD"));
  EXPECT_GT(size("R&&D").first, size("RD").first);  // a doubled mark is an "&" of the text
  EXPECT_GT(size("File name:").first, size("File").first);
  EXPECT_GT(size("File").second, 0);
  EXPECT_EQ(CZTFileDialog::GetControlTextSize(nullptr).cx, 0);
}

}  // namespace
