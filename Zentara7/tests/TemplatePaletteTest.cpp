// The Templates palette: its lists filled by the loader from the user's template folders, the
// lists' own order and updates, the user's first-run folders, Browse and the palette's apply.
#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QFocusEvent>
#include <QListView>
#include <QTest>
#include <QMenu>
#include <QTimer>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>
#include <vector>

#include "TempRegistry.h"
#include "VLZtxx/ProjectCreation.h"
#include "VLZtxx/files/ProjectFiles.h"
#include "ZTViewCtrl/FileWatch.h"
#include "app/OfficeAddins.h"
#include "app/ZentaraApp.h"
#include "platform/ui/Frame.h"
#include "platform/ui/MessageBox.h"
#include "ZTViewCtrl/ToolBarBase.h"
#include "templates/TemplPalette.h"
#include "ZTChart/elements/boxes/CZTBox.h"
#include "ZTChart/elements/chart/CZTChart.h"
#include "document/ZentaraDoc.h"
#include "view/ZentaraView.h"
#include "vlx/ITemplateTargets.h"
#include "vlx/XChPosition.h"
#include "vlx/XChart.h"
#include "vlx/XProject.h"

namespace {

namespace fs = std::filesystem;

CString Wide(const fs::path& path) { return FromUtf8(path.string()); }

// What the palette asked of the application.
class CFakeTemplateHost : public ITemplateHost {
public:
  bool ApplyTemplateToActiveView(const CString& path, int mode) override {
    applied.emplace_back(ToUtf8(path.str()), mode);
    return true;
  }
  bool HasActiveChartView() override { return activeView; }
  bool SelectionHoldsBox() override { return selectionHoldsBox; }
  bool HasSelectedSubcharts() override { return false; }
  bool GetTemplateAndChartFolders(CString& templates, CString& charts) override {
    if (installation.empty()) return false;
    templates = Wide(installation / "Templates") + u"/";
    charts = Wide(installation / "Charts") + u"/";
    return true;
  }
  CFileWatch* GetFileWatch() override { return &watch; }

  std::vector<std::pair<std::string, int>> applied;
  bool activeView = true, selectionHoldsBox = false;
  fs::path installation;
  CFileWatch watch;
};

class TemplatesTest : public ::testing::Test {
protected:
  TemplatesTest() {
    home = registry.Folder() / "home";
    fs::create_directories(home / "Documents");
    oldHome = std::getenv("HOME") ? std::getenv("HOME") : "";
    setenv("HOME", home.c_str(), 1);
    setenv("XDG_CONFIG_HOME", (home / ".config").c_str(), 1);
    app.SetRegistryKey(u"Velmora");
    charts = home / "Documents" / "My Charts";
    templates = charts / "Templates";
  }
  ~TemplatesTest() override {
    if (palette && palette->GetSafeHwnd()) palette->DestroyWindow();
    if (parent.GetSafeHwnd()) parent.DestroyWindow();
    setenv("HOME", oldHome.c_str(), 1);
    unsetenv("XDG_CONFIG_HOME");
  }

  // A template of the kind written as the program writes one: a design template from a whole
  // project, a box or branch template from a box (its kind by the folder it is written to, then
  // moved to the path).
  void SaveTemplate(const fs::path& path, ETemplateType kind) {
    fs::create_directories(path.parent_path());
    XPtr<XProject> project;
    ASSERT_EQ(XCreateProject(&project, &app, true, nullptr), 0);
    if (kind == ettDesign) {
      XSetFileType(project.get(), eflTemplate7, kind);
      ASSERT_EQ(XSaveProjectFile(project.get(), Wide(path).GetString(), eflTemplate7, false), 0) << path;
      return;
    }
    XPtr<XChSubChart> subChart;
    project->GetFirstSubChart(&subChart);
    XPtr<XChPosition> top;
    if (subChart) subChart->ForEachBox([](XChPosition* box, void* context) {
      auto& first = *static_cast<XPtr<XChPosition>*>(context);
      if (!first) first = box;
    }, &top, false, false);
    ASSERT_TRUE(top);
    const fs::path folder = templates / (kind == ettBox ? "Box" : "Branch");
    fs::create_directories(folder);
    const fs::path made = folder / ("made-" + path.filename().string());
    XPtr<XProject> written;
    ASSERT_EQ(XSaveProjectAsTemplate(top.get(), Wide(made).GetString(), &written), 0) << path;
    fs::rename(made, path);
  }

  void MakePalette(ITemplateHost* over = nullptr) {
    ASSERT_TRUE(parent.Create(nullptr, u"Main", WS_OVERLAPPEDWINDOW, CRect(0, 0, 400, 500), nullptr, 0));
    palette = new CTemplPalette(nullptr, over ? over : &host);
    ASSERT_TRUE(palette->doCreate(&app, &parent));
    palette->MoveWindow(0, 0, 300, 480);
  }

  CTmplShortcutBar& Bar() { return *palette->GetShortcutBar(); }

  // Runs the event loop until the scan has ended and its messages are handled.
  void WaitForScan() {
    QElapsedTimer clock;
    clock.start();
    while (Bar().IsScanning() && clock.elapsed() < 30000) QApplication::processEvents(QEventLoop::AllEvents, 20);
    for (int i = 0; i < 3; ++i) QApplication::processEvents();
  }

  static std::vector<std::string> Names(const CTmplListCtrl& list) {
    std::vector<std::string> names;
    for (int row = 0; row < list.GetItemCount(); ++row) names.push_back(ToUtf8(list.GetNameOf(row).str()));
    return names;
  }

  CTempRegistry registry;
  fs::path home, charts, templates;
  std::string oldHome;
  CZentaraApp app;
  CFakeTemplateHost host;
  CFrameWnd parent;
  CTemplPalette* palette = nullptr;
};

std::unique_ptr<CTmplItem> Item(const char* path, const char* description, QRgb colour) {
  auto thumbnail = std::make_unique<CBitmap>();
  QImage pixels(72, 54, QImage::Format_ARGB32);
  pixels.fill(colour);
  thumbnail->CreateFromPixels(pixels);
  auto item = std::make_unique<CTmplItem>(thumbnail.release(), FromUtf8(path), Wide(fs::path(path).stem()), 0);
  item->infoText = FromUtf8(description);
  return item;
}

TEST_F(TemplatesTest, ListsOrderByDescriptionThenPathAndUpdateARowInPlace) {
  MakePalette();
  CTmplListCtrl& list = *Bar().GetList(1);
  auto batch = std::make_unique<CTemplBatch>();
  batch->push_back(Item("/t/Box/b.ztxt", "Plain", 0xFF00FF00));
  batch->push_back(Item("/t/Box/a.ztxt", "plain", 0xFF0000FF));
  batch->push_back(Item("/t/Box/c.ztxt", "Bold", 0xFFFF0000));
  list.SendMessage(TM_TEMPLATE_BATCH, WPARAM(&list), LPARAM(batch.release()));
  EXPECT_EQ(Names(list), (std::vector<std::string>{"c", "a", "b"}));
  for (int row = 0; row < list.GetItemCount(); ++row) EXPECT_TRUE(list.GetItemText(row, 0).IsEmpty());

  // The same file again: the row stays, its description and picture change.
  const int before = list.GetImageList(LVSIL_NORMAL)->GetImageCount();
  list.SendMessage(TM_TEMPLATE_ITEM, 0, LPARAM(Item("/t/Box/C.ztxt", "Simple", 0xFF123456).release()));
  EXPECT_EQ(Names(list), (std::vector<std::string>{"a", "b", "C"}));
  EXPECT_EQ(list.GetImageList(LVSIL_NORMAL)->GetImageCount(), before);
  const QImage* shown = list.GetImageList(LVSIL_NORMAL)->GetImage(list.GetItemImage(2));
  ASSERT_TRUE(shown);
  EXPECT_EQ(shown->pixel(30, 30), 0xFF123456u);

  // The info tip names the file.
  WCHAR text[16] = u"";
  NMLVGETINFOTIP tip{};
  tip.pszText = text;
  tip.cchTextMax = 16;
  tip.iItem = 0;
  tip.hdr.code = LVN_GETINFOTIP;
  list.SendMessage(OCM_NOTIFY, 0, LPARAM(&tip));
  EXPECT_EQ(CString(text), CString(u"a"));
}

TEST_F(TemplatesTest, TheToolbarShowsOnlyBrowseWhichAScanDisables) {
  SaveTemplate(templates / "Design.ztxt", ettDesign);
  MakePalette();
  CZTToolBarBase& bar = *palette->GetToolBar();
  ASSERT_EQ(bar.GetBtnCount(), 3);
  for (const auto& [id, hidden] : {std::pair{32858u, true}, std::pair{33013u, false}, std::pair{32845u, true}})
    EXPECT_EQ((bar.GetButtonStyle(bar.CommandToIndex(id)) & TBBS_HIDDEN) != 0, hidden) << id;
  ASSERT_TRUE(Bar().StartScan(72, 54));
  EXPECT_TRUE(bar.GetButtonStyle(bar.CommandToIndex(33013)) & TBBS_DISABLED);
  WaitForScan();
  EXPECT_FALSE(bar.GetButtonStyle(bar.CommandToIndex(33013)) & TBBS_DISABLED);
}

TEST_F(TemplatesTest, APressInAListHidesTheTipsUntilTheRelease) {
  MakePalette();
  auto* icons = Bar().GetList(1)->GetSafeHwnd()->findChild<QListView*>();
  ASSERT_TRUE(icons);
  QTest::mousePress(icons->viewport(), Qt::LeftButton, {}, QPoint(5, 5));
  for (int kind = 0; kind < 3; ++kind) EXPECT_FALSE(Bar().GetList(kind)->GetExtendedStyle() & LVS_EX_INFOTIP) << kind;
  QTest::mouseRelease(icons->viewport(), Qt::LeftButton, {}, QPoint(5, 5));
  for (int kind = 0; kind < 3; ++kind) EXPECT_TRUE(Bar().GetList(kind)->GetExtendedStyle() & LVS_EX_INFOTIP) << kind;
  // A press elsewhere leaves them.
  QTest::mousePress(parent.GetSafeHwnd(), Qt::LeftButton, {}, QPoint(390, 490));
  EXPECT_TRUE(Bar().GetList(0)->GetExtendedStyle() & LVS_EX_INFOTIP);
  QTest::mouseRelease(parent.GetSafeHwnd(), Qt::LeftButton, {}, QPoint(390, 490));
}

TEST_F(TemplatesTest, TheListShownLastComesBackAndAnUnknownOneOpensDesign) {
  for (const auto& [stored, shown] : {std::pair{2, 2}, std::pair{5, 0}, std::pair{-1, 0}}) {
    app.WriteProfileInt(u"TemplStg", u"ActiveList", stored);
    MakePalette();
    EXPECT_EQ(Bar().GetActiveList()->GetKind(), shown) << stored;
    palette->ShowList(1);
    palette->DestroyWindow();
    palette = nullptr;
    parent.DestroyWindow();
    EXPECT_EQ(app.GetProfileInt(u"TemplStg", u"ActiveList", -1), 1u) << stored;
  }
}

TEST_F(TemplatesTest, AScanFillsEachListWithItsOwnKindOnly) {
  SaveTemplate(templates / "Design.ztxt", ettDesign);
  SaveTemplate(templates / "Box" / "Box.ztxt", ettBox);
  SaveTemplate(templates / "Branch" / "Branch.ztxt", ettBranch);
  // Never shown: a branch template in the design folder, a damaged file, a hidden one, another kind of file.
  SaveTemplate(templates / "Stray.ztxt", ettBranch);
  std::ofstream(templates / "Damaged.ztxt") << "not a template";
  SaveTemplate(templates / ".Hidden.ztxt", ettDesign);
  fs::copy_file(templates / "Design.ztxt", templates / "Design.ztx");
  MakePalette();
  ASSERT_TRUE(Bar().StartScan(72, 54));
  WaitForScan();
  EXPECT_EQ(Names(*Bar().GetList(0)), (std::vector<std::string>{"Design"}));
  EXPECT_EQ(Names(*Bar().GetList(1)), (std::vector<std::string>{"Box"}));
  EXPECT_EQ(Names(*Bar().GetList(2)), (std::vector<std::string>{"Branch"}));
  EXPECT_NE(Bar().GetList(0)->GetItemImage(0), 0) << "a thumbnail, not the placeholder";

  // Without the sub-folders only the Design list is scanned again; the others keep their rows.
  fs::remove_all(templates / "Box");
  fs::remove_all(templates / "Branch");
  SaveTemplate(templates / "Second.ztxt", ettDesign);
  ASSERT_TRUE(Bar().StartScan(72, 54));
  WaitForScan();
  EXPECT_EQ(Bar().GetList(0)->GetItemCount(), 2);
  EXPECT_EQ(Names(*Bar().GetList(1)), (std::vector<std::string>{"Box"}));
}

TEST_F(TemplatesTest, NothingOfAStoppedScanReachesTheLists) {
  for (int i = 0; i < 6; ++i) SaveTemplate(templates / ("T" + std::to_string(i) + ".ztxt"), ettDesign);
  SaveTemplate(templates / "Branch" / "Branch.ztxt", ettBranch);
  MakePalette();
  ASSERT_TRUE(Bar().StartScan(72, 54));
  // A new scan stops the first, whose posted results are taken back; then closing stops the second.
  ASSERT_TRUE(Bar().StartScan(72, 54));
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  Bar().StopScan();
  EXPECT_FALSE(Bar().IsScanning());
  for (int i = 0; i < 5; ++i) QApplication::processEvents();
  for (int kind = 0; kind < 3; ++kind) EXPECT_EQ(Bar().GetList(kind)->GetItemCount(), 0) << kind;
}

TEST_F(TemplatesTest, AFileCopiedIntoTheWatchedFolderAppears) {
  SaveTemplate(templates / "First.ztxt", ettDesign);
  MakePalette();
  palette->Initialize();
  ASSERT_TRUE(palette->IsWatching());
  QElapsedTimer clock;
  clock.start();
  while (Bar().GetList(0)->GetItemCount() < 1 && clock.elapsed() < 20000) QApplication::processEvents(QEventLoop::AllEvents, 20);
  ASSERT_EQ(Bar().GetList(0)->GetItemCount(), 1);
  fs::copy_file(templates / "First.ztxt", registry.Folder() / "Copied.ztxt");
  fs::rename(registry.Folder() / "Copied.ztxt", templates / "Copied.ztxt");
  clock.restart();
  while (Bar().GetList(0)->GetItemCount() < 2 && clock.elapsed() < 20000) QApplication::processEvents(QEventLoop::AllEvents, 20);
  EXPECT_EQ(Names(*Bar().GetList(0)), (std::vector<std::string>{"Copied", "First"}));
}

TEST_F(TemplatesTest, TheUserFoldersComeFromTheInstallationWithoutReplacingTheUsersFiles) {
  host.installation = registry.Folder() / "install";
  const fs::path installed = host.installation;
  fs::create_directories(installed / "Templates" / "Box");
  fs::create_directories(installed / "Templates" / "Branch");
  fs::create_directories(installed / "Charts" / "More");
  std::ofstream(installed / "Templates" / "Design.ztxt") << "design";
  std::ofstream(installed / "Templates" / "Notes.txt") << "not a template";
  std::ofstream(installed / "Templates" / "Box" / "Box.ztxt") << "box";
  std::ofstream(installed / "Templates" / "Branch" / "Branch.ztxt") << "branch";
  std::ofstream(installed / "Charts" / "Example.ztx") << "example";
  std::ofstream(installed / "Charts" / "More" / "Other.ztx") << "other";
  const CString user = OfficeAddins::CurrentUserName();
  ASSERT_FALSE(user.IsEmpty());
  const auto read = [](const fs::path& path) {
    std::ifstream in(path);
    return std::string(std::istreambuf_iterator<char>(in), {});
  };
  auto* created = new CTemplPalette(nullptr, &host);
  ASSERT_TRUE(created->doCreate(&app, nullptr));
  CTemplPalette& setup = *created;

  setup.SetupUserFolders();
  EXPECT_EQ(read(templates / "Design.ztxt"), "design");
  EXPECT_FALSE(fs::exists(templates / "Notes.txt"));
  EXPECT_EQ(read(templates / "Box" / "Box.ztxt"), "box");
  EXPECT_EQ(read(templates / "Branch" / "Branch.ztxt"), "branch");
  EXPECT_EQ(read(charts / "Example.ztx"), "example");
  EXPECT_EQ(read(charts / "More" / "Other.ztx"), "other");
  EXPECT_EQ(app.GetProfileString(u"UsrProfiles", user), CString(u"554"));

  // The stamp stops a second set-up; an older stamp or a lost chart folder repeats it, and a file
  // the user has is never replaced.
  std::ofstream(templates / "Design.ztxt") << "changed";
  fs::remove(templates / "Box" / "Box.ztxt");
  setup.SetupUserFolders();
  EXPECT_FALSE(fs::exists(templates / "Box" / "Box.ztxt"));
  app.WriteProfileString(u"UsrProfiles", user, u"553");
  setup.SetupUserFolders();
  EXPECT_TRUE(fs::exists(templates / "Box" / "Box.ztxt"));
  EXPECT_EQ(read(templates / "Design.ztxt"), "changed");
  fs::remove_all(charts);
  setup.SetupUserFolders();
  EXPECT_EQ(read(templates / "Design.ztxt"), "design");
  EXPECT_EQ(read(charts / "Example.ztx"), "example");
  setup.DestroyWindow();
}

TEST_F(TemplatesTest, BrowseTakesOnlyATemplateOfTheShownList) {
  SaveTemplate(registry.Folder() / "elsewhere" / "Box.ztxt", ettBox);
  SaveTemplate(registry.Folder() / "elsewhere" / "Design.ztxt", ettDesign);
  MakePalette();
  Bar().ActivateList(0);
  std::vector<CString> said;
  CMessageBoxScript boxes([&](const MessageBoxRequest& box) {
    said.push_back(box.text);
    return IDOK;
  });
  palette->Browse(Wide(registry.Folder() / "elsewhere" / "Box.ztxt"));
  EXPECT_EQ(said, (std::vector<CString>{u"Invalid Template Type"}));
  EXPECT_EQ(Bar().GetList(0)->GetItemCount(), 0);
  // While a scan runs Browse does nothing, and the command is disabled.
  SaveTemplate(templates / "Scanned.ztxt", ettDesign);
  ASSERT_TRUE(Bar().StartScan(72, 54));
  palette->Browse(Wide(registry.Folder() / "elsewhere" / "Box.ztxt"));
  EXPECT_EQ(said.size(), 1u);
  WaitForScan();
  // The chosen file joins the list where it is (it is not copied), and its menu opens.
  QStringList items;
  QTimer reader;
  QObject::connect(&reader, &QTimer::timeout, [&] {
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    if (!menu) return;
    reader.stop();
    for (QAction* action : menu->actions()) items << action->text();
    menu->close();
  });
  reader.start(10);
  palette->Browse(Wide(registry.Folder() / "elsewhere" / "Design.ztxt"));
  reader.stop();
  EXPECT_EQ(items, (QStringList{"Apply To S&ub-chart", "Apply To Entire &Chart"}));
  EXPECT_EQ(Names(*Bar().GetList(0)), (std::vector<std::string>{"Design", "Scanned"}));
  EXPECT_EQ(Bar().GetList(0)->GetSelectedPath(), Wide(registry.Folder() / "elsewhere" / "Design.ztxt"));
  EXPECT_FALSE(fs::exists(templates / "Design.ztxt"));
}

TEST_F(TemplatesTest, ADoubleClickAppliesAndDeleteAsksFirst) {
  SaveTemplate(templates / "Design.ztxt", ettDesign);
  SaveTemplate(templates / "Box" / "Box.ztxt", ettBox);
  MakePalette();
  ASSERT_TRUE(Bar().StartScan(72, 54));
  WaitForScan();
  const struct {
    int list;
    bool holdsBox;
    int mode;
  } cases[] = {{0, true, 8}, {1, false, 8}, {1, true, 0}};
  for (const auto& c : cases) {
    host.applied.clear();
    host.selectionHoldsBox = c.holdsBox;
    Bar().ActivateList(c.list);
    CTmplListCtrl& list = *Bar().GetList(c.list);
    NMLISTVIEW click{};
    click.hdr.code = NM_DBLCLK;
    click.iItem = 0;
    list.SendMessage(OCM_NOTIFY, 0, LPARAM(&click));
    ASSERT_EQ(host.applied.size(), 1u) << c.list;
    EXPECT_EQ(host.applied[0].second, c.mode) << c.list << c.holdsBox;
    EXPECT_EQ(host.applied[0].first, ToUtf8(list.GetPathOf(0).str()));
  }
  // No chart view: nothing to apply to.
  host.activeView = false;
  host.applied.clear();
  EXPECT_FALSE(Bar().Apply(8));
  EXPECT_TRUE(host.applied.empty());

  int asked = 0, answer = IDNO;
  CMessageBoxScript boxes([&](const MessageBoxRequest& box) {
    ++asked;
    EXPECT_EQ(box.text, CString(u"Are you sure you want to delete selected templates?"));
    return answer;
  });
  Bar().ActivateList(1);
  EXPECT_FALSE(Bar().Delete());
  EXPECT_TRUE(fs::exists(templates / "Box" / "Box.ztxt"));
  answer = IDYES;
  EXPECT_TRUE(Bar().Delete());
  EXPECT_EQ(asked, 2);
  EXPECT_FALSE(fs::exists(templates / "Box" / "Box.ztxt"));
  EXPECT_EQ(Bar().GetList(1)->GetItemCount(), 0);
}

TEST_F(TemplatesTest, ThePaletteIsOnTheHubsListAndADropTargetWhileItsWindowLives) {
  MakePalette();
  INotifyElement* element = palette;
  EXPECT_TRUE(app.isRegistered(element));
  EXPECT_TRUE(COleDropTarget::FromWindow(palette));
  palette->DestroyWindow();
  palette = nullptr;
  EXPECT_FALSE(app.isRegistered(element));
}

TEST_F(TemplatesTest, AHotRowsDropDownButtonOpensItsMenuOnlyWhenReleasedInside) {
  SaveTemplate(templates / "Design.ztxt", ettDesign);
  MakePalette();
  parent.ShowWindow(SW_SHOW);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(parent.GetSafeHwnd()));
  ASSERT_TRUE(Bar().StartScan(72, 54));
  WaitForScan();
  Bar().ActivateList(0);
  CTmplListCtrl& list = *Bar().GetList(0);
  ASSERT_EQ(list.GetItemCount(), 1);
  QApplication::processEvents();
  QWidget* tree = list.GetSafeHwnd();
  auto* icons = tree->findChild<QListView*>();
  ASSERT_TRUE(icons);
  QWidget* viewport = icons->viewport();
  auto at = [&](CPoint client) { return viewport->mapFrom(tree, QPoint(client.x, client.y)); };
  const CRect button = list.GetButtonRect(0), frame = list.GetFrameRect(0);
  ASSERT_FALSE(button.IsRectEmpty());
  // Whether the frame's left edge and its top edge up to the button are drawn black.
  auto framed = [&] {
    const QImage shown = list.GrabClient(frame);
    if (shown.isNull()) return false;
    for (int x = 0; x < button.left - frame.left; ++x)
      if (shown.pixel(x, 0) != 0xFF000000u) return false;
    for (int y = 0; y < shown.height(); ++y)
      if (shown.pixel(0, y) != 0xFF000000u) return false;
    return true;
  };

  EXPECT_FALSE(framed()) << "no frame before the mouse is over the row";
  QTest::mouseMove(viewport, at(button.CenterPoint()));
  EXPECT_EQ(list.GetHotRow(), 0);
  EXPECT_TRUE(framed()) << "the hot row is framed";

  QStringList items;
  QTimer reader;
  QObject::connect(&reader, &QTimer::timeout, [&] {
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    if (!menu) return;
    for (QAction* action : menu->actions()) items << action->text();
    menu->close();
  });
  reader.start(10);
  // Pressed inside, released outside: nothing opens and nothing is selected.
  QTest::mousePress(viewport, Qt::LeftButton, {}, at(button.CenterPoint()));
  EXPECT_EQ(list.getSelectedCount(), 0) << "the button's press is no click on the row";
  QTest::mouseMove(viewport, at(CPoint(frame.left + 2, frame.top + 2)));
  QTest::mouseRelease(viewport, Qt::LeftButton, {}, at(CPoint(frame.left + 2, frame.top + 2)));
  EXPECT_TRUE(items.isEmpty());
  EXPECT_EQ(list.getSelectedCount(), 0);
  // Pressed and released inside: the row is selected and its menu opens.
  QTest::mouseMove(viewport, at(button.CenterPoint()));
  QTest::mousePress(viewport, Qt::LeftButton, {}, at(button.CenterPoint()));
  QTest::mouseRelease(viewport, Qt::LeftButton, {}, at(button.CenterPoint()));
  reader.stop();
  EXPECT_EQ(items, (QStringList{"Apply To S&ub-chart", "Apply To Entire &Chart"}));
  EXPECT_EQ(list.GetSelectedPath(), list.GetPathOf(0));

  // Leaving the list clears the hot row; losing the focus brings back the tips a press hid.
  QEvent leave(QEvent::Leave);
  QApplication::sendEvent(viewport, &leave);
  EXPECT_EQ(list.GetHotRow(), -1);
  EXPECT_FALSE(framed());
  list.SetExtendedStyle(list.GetExtendedStyle() & ~LVS_EX_INFOTIP);
  QFocusEvent focusOut(QEvent::FocusOut);
  QApplication::sendEvent(icons, &focusOut);
  EXPECT_TRUE(list.GetExtendedStyle() & LVS_EX_INFOTIP);
}

}  // namespace

namespace {

// The installation's own templates, as a first start copies them, each in its list.
TEST_F(TemplatesTest, TheInstallationsTemplatesReachTheirLists) {
  CString installedTemplates, installedCharts;
  ASSERT_TRUE(app.GetTemplateAndChartFolders(installedTemplates, installedCharts));
  host.installation = fs::path(ToUtf8(installedTemplates.str())).parent_path().parent_path();
  MakePalette();
  palette->SetupUserFolders();
  ASSERT_TRUE(Bar().StartScan(72, 54));
  WaitForScan();
  EXPECT_EQ(Names(*Bar().GetList(0)), (std::vector<std::string>{"Classic", "Two Colours"}));
  EXPECT_EQ(Names(*Bar().GetList(1)), (std::vector<std::string>{"Photo Box"}));
  EXPECT_EQ(Names(*Bar().GetList(2)), (std::vector<std::string>{"Company"}));
  CProjectFileInfo info;
  ASSERT_EQ(XGetProjectFileInfo(&info, Wide(charts / "Sample Organization.ztx").GetString(), CProjectFileInfo::kMaskTexts), 0);
  EXPECT_EQ(info.texts[4], CString(u"example7"));
}

}  // namespace

namespace {

// A chart view whose template application records what it was asked to apply.
class CRecordingTemplateView : public CZentaraView {
public:
  bool ApplyTemplateToTargets(const WCHAR* path, EApplyMode mode) override {
    applied.emplace_back(ToUtf8(std::u16string_view(path)), int(mode));
    return true;
  }
  std::vector<std::pair<std::string, int>> applied;
};

// The palette over the application itself, beside a chart window of the sample whose view
// stands for the chart view's template application.
class TemplateApplyTest : public TemplatesTest {
protected:
  void SetUp() override {
    ASSERT_TRUE(frame.Create(nullptr, u"Zentara", WS_OVERLAPPEDWINDOW, CRect(0, 0, 1000, 800), nullptr, 0));
    ASSERT_TRUE(child.Create(nullptr, u"Chart", WS_CHILD | WS_VISIBLE, CRect(0, 0, 960, 740), &frame, 0));
    frame.MDIActivate(&child);
    app.m_pMainWnd = &frame;
    document = std::make_unique<CZentaraDoc>();
    document->m_bAutoDelete = FALSE;
    ASSERT_TRUE(document->OnOpenDocument(u"" ZT_TESTDATA "/sample/sample.ztx"));
    XPtr<XChSubChart> shown;
    ASSERT_TRUE(document->GetXProject()->GetFirstSubChart(&shown));
    view = std::make_unique<CRecordingTemplateView>();
    document->AddView(view.get());
    view->SetStartSubChart(shown.get());
    ASSERT_TRUE(view->CreateView(&child, CRect(0, 0, 900, 700)));
    child.SetActiveView(view.get());
    for (int i = 0; i < 3; ++i) QApplication::processEvents();
    SaveTemplate(templates / "Design.ztxt", ettDesign);
    SaveTemplate(templates / "Box" / "Box.ztxt", ettBox);
    MakePalette(&app);
    ASSERT_TRUE(Bar().StartScan(72, 54));
    WaitForScan();
  }
  void TearDown() override {
    child.SetActiveView(nullptr);
    if (view) view->DestroyWindow();
    view.reset();
    document.reset();
    app.m_pMainWnd = nullptr;
    child.DestroyWindow();
    frame.DestroyWindow();
  }

  // Selects the chart's first box, or nothing.
  void SelectBox(bool box) {
    view->ClearSelection(true, true);
    if (!box) return;
    CZTBoxList boxes(false);
    ASSERT_TRUE(view->GetZTChart());
    view->GetZTChart()->GetBoxList(&boxes, 0);
    ASSERT_FALSE(boxes.IsEmpty());
    CZTElementList first(false);
    first.AddTail(boxes.GetHead());
    view->SelectElements(first, true);
  }

  CMDIFrameWnd frame;
  CMDIChildWnd child;
  std::unique_ptr<CZentaraDoc> document;
  std::unique_ptr<CRecordingTemplateView> view;
};

// A double click and the palette's apply commands reach the active view's template application
// with the list's template and the mode that the view's selection calls for; without a view
// nothing is applied.
TEST_F(TemplateApplyTest, ThePalettesChoiceReachesTheActiveViewsTemplateApplication) {
  const int none = -1;
  const struct {
    int list;
    bool box;
    UINT command;  // 0: a double click on the row
    int mode;
  } cases[] = {
      {0, false, 0, 8},
      {1, false, 0, 8},
      {1, true, 0, 0},
      {1, true, CTemplPalette::ID_APPLY_SELECTION, 0},
      {1, false, CTemplPalette::ID_APPLY_SELECTION, 6},
      {1, true, CTemplPalette::ID_APPLY_SELECTION_MENU, 0},
      {1, false, CTemplPalette::ID_APPLY_SELECTION_MENU, none},
      {0, false, CTemplPalette::ID_APPLY_SUBCHART, 6},
      {0, true, CTemplPalette::ID_APPLY_CHART, 8},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "list " << c.list << ", box " << c.box << ", command " << c.command);
    SelectBox(c.box);
    EXPECT_EQ(app.SelectionHoldsBox(), c.box);
    view->applied.clear();
    Bar().ActivateList(c.list);
    CTmplListCtrl& list = *Bar().GetList(c.list);
    if (c.command == 0) {
      NMLISTVIEW click{};
      click.hdr.code = NM_DBLCLK;
      click.iItem = 0;
      list.SendMessage(OCM_NOTIFY, 0, LPARAM(&click));
    } else {
      list.ClearSelection();
      list.SelectItem(0);
      palette->SendMessage(WM_COMMAND, c.command, 0);
    }
    if (c.mode == none) {
      EXPECT_TRUE(view->applied.empty());
      continue;
    }
    ASSERT_EQ(view->applied.size(), 1u);
    EXPECT_EQ(view->applied[0].first, ToUtf8(list.GetPathOf(0).str()));
    EXPECT_EQ(view->applied[0].second, c.mode);
  }

  child.SetActiveView(nullptr);
  view->applied.clear();
  EXPECT_FALSE(app.HasActiveChartView());
  EXPECT_FALSE(app.ApplyTemplateToActiveView(Bar().GetList(0)->GetPathOf(0), 8));
  EXPECT_FALSE(app.SelectionHoldsBox());
  EXPECT_TRUE(view->applied.empty());
}

}  // namespace
