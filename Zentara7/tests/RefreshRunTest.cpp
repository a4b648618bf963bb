// A chart the command line imported from staff.csv, refreshed after the file changed: a renamed
// person, a new record, a removed one and one under another manager reach the chart, and the log
// holds its header and one event per change. In an open document the refresh is one undo step, and
// a refresh that is stopped leaves the document as it was.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <unistd.h>
#include <QApplication>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>

#include "DocumentFixture.h"
#include "NullHost.h"
#include "ProgramRun.h"
#include "RefreshFixture.h"
#include "VLZtxx/ObjectValues.h"
#include "VLZtxx/files/ProjectFiles.h"
#include "VLZtxx/properties/XPropAuto.h"
#include "VLZtxx/records/CBoxStyle.h"
#include "VLZtxx/records/CFieldDefStyle.h"
#include "VLZtxx/records/CPosLayout.h"
#include "ZT5Wizard/CRPSingleton.h"
#include "ZT5Wizard/PhotoManager.h"
#include "ZT5Wizard/RefreshInfo.h"
#include "vlx/IPUPicture.h"
#include "vlx/XChFieldDef.h"
#include "vlx/XCommand.h"
#include "vlx/XData.h"
#include "ZTDatabase/XZTDbMgr.h"
#include "ZTDatabase/ZTRecords.h"
#include "document/DataRefresh.h"
#include "platform/Registry.h"
#include "platform/UserFolders.h"
#include "tools/merge/MergeHelpers.h"
#include "tools/refresh/RefreshLog.h"
#include "tools/refresh/RefreshRun.h"
#include "vlx/XChart.h"
#include "vlx/XIterator.h"
#include "vlx/XProperty.h"

namespace {

namespace fs = std::filesystem;
using program::CProgramFolders;

class CQuietDbMessages : public IDbMessages {
public:
  void ShowError(const CString&) override {}
  bool AskYesNo(const CString&) override { return true; }
};

// Each box's name with its manager's, "-" for a top box.
std::vector<std::string> Boxes(XProject* project) {
  std::vector<std::string> boxes;
  project->ForEachPosition(
      [](XChPosition* box, void* context) {
        auto* out = static_cast<std::vector<std::string>*>(context);
        const auto name = [](XChPosition* position) {
          XPtr<XIterator> fields;
          position->EnumFields(&fields);
          std::u16string text;
          for (XPtr<vlx::XObj> item; fields && fields->GetNext(&item);) {
            const std::u16string value = mergefixture::TextOf(item.get());
            if (!value.empty() && (value[0] < u'0' || value[0] > u'9')) return ToUtf8(value);
          }
          return std::string("?");
        };
        XPtr<XChPosition> manager;
        const bool top = box->GetSuperior(&manager) < 0 || !manager;
        out->push_back(name(box) + "<" + (top ? std::string("-") : name(manager.get())));
      },
      &boxes);
  return boxes;
}

// A chart the command line imported from staff.csv, with the settings database of that run
// open; the file then says `after`.
struct CImportedStaff {
  CProgramFolders folders;
  fs::path csv = folders.Root() / "staff.csv", chartFile = folders.Root() / "staff.ztx";
  CQuietDbMessages messages;
  std::unique_ptr<XZTDbMgr> db;

  void ImportAndChange(const std::string& before, const std::string& after) {
    std::ofstream(csv) << before;
    const program::Outcome outcome = folders.Run({"-q", "-y", "-i", csv.string(), chartFile.string()});
    ASSERT_EQ(outcome.status, 0) << outcome.errors;
    std::ofstream(csv) << after;
    XZTDbMgr::SetMessages(&messages);
    db.reset(CreateZTDbMgr());
    db->SetMDBProvider();
    db->SetDataSource(FromUtf8((folders.Root() / "settings.sqlite").string()));
    db->SetUser(u"tester");
    ASSERT_TRUE(db->Open());
  }
  ~CImportedStaff() {
    db.reset();
    XZTDbMgr::SetMessages(nullptr);
  }
};

const char kStaffBefore[] = "id,name,managerid\n1,Ann,\n2,Bob,1\n3,Cy,1\n4,Dan,2\n";
const char kStaffAfter[] = "id,name,managerid\n1,Ann,\n2,Robert,1\n4,Dan,1\n5,Eve,2\n";
// The chart's own top box holds no record.
const std::vector<std::string> kStaffRefreshed{"?<-", "Ann<-", "Robert<Ann", "Eve<Robert", "Dan<Ann"};

struct RefreshRunTest : ::testing::Test {
  CImportedStaff staff;
  CProgramFolders& folders = staff.folders;
  const fs::path& csv = staff.csv;
  const fs::path& chartFile = staff.chartFile;
  CNullHost host;
  XPtr<XProject> chart;

  void ImportAndChange(const std::string& before, const std::string& after) {
    staff.ImportAndChange(before, after);
    ASSERT_EQ(XOpenProjectFile(&chart, &host, FromUtf8(chartFile.string()), eflProject7, ETemplateType(-1)), 0);
  }
  ~RefreshRunTest() override { chart.Release(); }
  std::vector<std::string> Refresh(Refresh::CRefreshLog& log, XPtr<XProject>& refreshed) {
    EXPECT_TRUE(Refresh::RefreshProjectInPlace(staff.db.get(), chart.get(), refreshed, &log, false));
    std::vector<std::string> lines = refreshfixture::RefreshFixture::LogLines(log);
    return lines.size() > 2 ? std::vector<std::string>(lines.begin() + 2, lines.end()) : lines;
  }
};

TEST_F(RefreshRunTest, TheChartTakesEveryChangeOfTheSourceAndASecondRefreshFindsNone) {
  ImportAndChange(kStaffBefore, kStaffAfter);
  Refresh::CRefreshLog log(FromUtf8(chartFile.string()));
  XPtr<XProject> refreshed;
  const std::vector<std::string> events = Refresh(log, refreshed);
  ASSERT_EQ(refreshed.get(), chart.get());
  EXPECT_EQ(Boxes(refreshed.get()), kStaffRefreshed);
  EXPECT_EQ(events, (std::vector<std::string>{
                        "",
                        "In position with id <2> field <name> was changed. Old value: <Bob>. New value: <Robert>.",
                        "Position with id <5> was added.",
                        "Position with id <4> was assigned to position with id <1>.",
                        "Position with id <3> was removed.",
                    }));
  const std::string bytes = refreshfixture::ReadAll(folders.Root() / "refresh_staff_log.txt");
  ASSERT_GT(bytes.size(), 4U);
  EXPECT_EQ(bytes.substr(0, 2), "\xFF\xFE");
  EXPECT_EQ(refreshfixture::RefreshFixture::LogLines(log)[0], "Refresh log file for chart: " + chartFile.string());

  Refresh::CRefreshLog again(FromUtf8(chartFile.string()));
  XPtr<XProject> twice;
  EXPECT_EQ(Refresh(again, twice), (std::vector<std::string>{"", "No changes were detected in the source."}));
}

// The success byte of the result record a task's run left in the runs' registry, after the
// record's date; -1 for no record.
int TaskSuccess(const fs::path& registry, const char16_t* record) {
  const char* old = std::getenv("ZT_REGISTRY_ROOT");
  const std::optional<std::string> kept = old ? std::optional<std::string>(old) : std::nullopt;
  ::setenv("ZT_REGISTRY_ROOT", registry.c_str(), 1);
  int success = -1;
  HKEY key = nullptr;
  BYTE data[1024] = {};
  DWORD type = 0, size = sizeof data;
  if (RegOpenKeyExW(HKEY_CURRENT_USER, u"Software\\Velmora\\Zentara 7\\ShortcutsLog", 0, KEY_READ, &key) ==
          ERROR_SUCCESS &&
      RegQueryValueExW(key, record, nullptr, &type, data, &size) == ERROR_SUCCESS && size > 8)
    success = data[8];
  if (key) RegCloseKey(key);
  if (kept) ::setenv("ZT_REGISTRY_ROOT", kept->c_str(), 1);
  else ::unsetenv("ZT_REGISTRY_ROOT");
  return success;
}

TEST_F(RefreshRunTest, TheCommandLineRefreshesTheFileInPlaceOrIntoASecondFile) {
  ImportAndChange("id,name,managerid\n1,Ann,\n2,Bob,1\n", "id,name,managerid\n1,Ann,\n2,Robert,1\n");
  const std::vector<std::string> before = Boxes(chart.get());
  chart.Release();
  const fs::path second = folders.Root() / "second.ztx";
  program::Outcome outcome = folders.Run({"-r", chartFile.string(), "-RefreshToTemp", second.string()});
  ASSERT_EQ(outcome.status, 0) << outcome.errors;
  XPtr<XProject> unchanged, copy;
  ASSERT_EQ(XOpenProjectFile(&unchanged, &host, FromUtf8(chartFile.string()), eflProject7, ETemplateType(-1)), 0);
  EXPECT_EQ(Boxes(unchanged.get()), before);
  ASSERT_EQ(XOpenProjectFile(&copy, &host, FromUtf8(second.string()), eflProject7, ETemplateType(-1)), 0);
  EXPECT_EQ(Boxes(copy.get()), (std::vector<std::string>{"?<-", "Ann<-", "Robert<Ann"}));
  unchanged.Release();

  outcome = folders.Run({"-r", chartFile.string(), "-TaskId", "10"});
  ASSERT_EQ(outcome.status, 0) << outcome.errors;
  EXPECT_EQ(TaskSuccess(folders.Registry(), u"data0A"), 1);
  ASSERT_EQ(XOpenProjectFile(&chart, &host, FromUtf8(chartFile.string()), eflProject7, ETemplateType(-1)), 0);
  EXPECT_EQ(Boxes(chart.get()), (std::vector<std::string>{"?<-", "Ann<-", "Robert<Ann"}));
}

// A chart that a stored shortcut imported names the shortcut and the time of that import: it can
// be refreshed while the shortcut is still that import.
TEST_F(RefreshRunTest, AChartAStoredShortcutMadeIsRefreshableOnlyWhileTheShortcutIsThatImport) {
  ImportAndChange(kStaffBefore, kStaffAfter);
  ShortcutsRecord shortcut;
  shortcut.m_Target = 100;
  shortcut.m_InputSourceName = FromUtf8(csv.string());
  ASSERT_TRUE(staff.db->AddShortcut(shortcut));
  ShortcutsRecord publish = shortcut;
  publish.m_Target = 5;
  ASSERT_TRUE(staff.db->AddShortcut(publish));
  const auto stamp = [&](int32_t id, double imported) {
    std::vector<BYTE> info;
    ASSERT_TRUE(StampedHierarchy(chart.get(), &info));
    std::memcpy(info.data(), &id, sizeof id);
    std::memcpy(info.data() + 8, &imported, sizeof imported);
    StampHierarchies(chart.get(), info);
  };
  struct Case {
    const char* what;
    int32_t id;
    double imported;
    XZTDbMgr* database;
    bool refreshable;
  } const cases[] = {
      {"the shortcut as it made the chart", int32_t(shortcut.m_ID), shortcut.m_Date.value, staff.db.get(), true},
      {"the shortcut saved again since", int32_t(shortcut.m_ID), shortcut.m_Date.value - 1, staff.db.get(), false},
      {"a shortcut that is gone", int32_t(shortcut.m_ID) + 99, shortcut.m_Date.value, staff.db.get(), false},
      {"no settings database", int32_t(shortcut.m_ID), shortcut.m_Date.value, nullptr, false},
      {"a shortcut of another kind", int32_t(publish.m_ID), publish.m_Date.value, staff.db.get(), false},
      {"no shortcut: the adapter decides", -1, 0, nullptr, true},
  };
  for (const Case& c : cases) {
    stamp(c.id, c.imported);
    EXPECT_EQ(IsProjectRefreshable(chart.get(), c.database), c.refreshable) << c.what;
  }
}

TEST_F(RefreshRunTest, AChartWhoseSourceIsGoneIsNotRefreshedAndTheRunFails) {
  ImportAndChange("id,name,managerid\n1,Ann,\n2,Bob,1\n", "");
  chart.Release();
  fs::remove(csv);
  const std::string before = refreshfixture::ReadAll(chartFile);
  const program::Outcome outcome = folders.Run({"-r", chartFile.string()});
  EXPECT_EQ(outcome.status, 1);
  EXPECT_FALSE(outcome.errors.empty());
  EXPECT_EQ(refreshfixture::ReadAll(chartFile), before);
}

// The first box whose field `field` says `text`.
XPtr<XChPosition> BoxWith(XProject* project, LONG field, const std::u16string& text) {
  struct TSearch {
    LONG field;
    std::u16string text;
    XPtr<XChPosition> found;
  } search{field, text, {}};
  project->ForEachPosition(
      [](XChPosition* box, void* context) {
        auto* s = static_cast<TSearch*>(context);
        XPtr<XChField> value;
        if (!s->found && box->GetField(s->field, &value) && value && mergefixture::TextOf(value.get()) == s->text)
          s->found = box;
      },
      &search);
  return search.found;
}

LONG FieldTitled(XProject* project, const CString& title) {
  XPtr<XIterator> all;
  project->EnumFieldDefs(&all);
  for (XPtr<vlx::XObj> item; all && all->GetNext(&item);) {
    auto* field = dynamic_cast<XChFieldDef*>(item.get());
    CString name;
    if (field && XObjectGetName(field, name) && name == title) return field->GetId();
  }
  return -1;
}

// A picture field that every box of the imported chart shows, filled by a stored rule that links
// each person's picture by name from an address nothing needs to answer.
LONG AddLinkedPhotoRule(XProject* project, LONG nameField) {
  XPtr<XChFieldDef> field;
  project->CreateFieldDef(&field, -1);
  project->ExecuteCommand(XCommand(u"Photo", static_cast<vlx::XObj*>(field.get())));
  XPropAuto<CPropT<CFieldDefStyle, XP_FIELD_DEF>> style(CFieldDefStyle::M_SCHEMA);
  style.schema = efsPicture;
  project->ExecuteCommand(XCommand(&style, static_cast<vlx::XObj*>(field.get())));
  XPtr<XIterator> charts;
  if (XPtr<XChHierarchy> imported = StampedHierarchy(project, nullptr)) imported->EnumCharts(&charts);
  for (XPtr<vlx::XObj> chart; charts && charts->GetNext(&chart);)
    project->ExecuteCommand(XCommand(kAddMembersCode, field.get(), chart.get()));
  PhotoManager::CStoredPhotoInfo info;
  auto rule = std::make_unique<PhotoManager::CPhotoGenInfo7>(field->GetId());
  rule->generationFieldId = nameField;
  rule->targetType = PhotoManager::ePHGHttp;
  rule->storeType = PhotoManager::ePHGLink;
  rule->location = u"http://127.0.0.1:9/staff/";
  info.rules[field->GetId()] = std::move(rule);
  const std::vector<BYTE> bytes = PhotoManager::WritePhotoInfo(info);
  XVariant value;
  value.SetBytes(DWORD(bytes.size()), bytes.data());
  project->SetParameterValue(1252, 0, value);
  return field->GetId();
}

CString LinkedPicture(XChPosition* box, LONG photoField) {
  XPtr<XChField> field;
  XPtr<XChFieldVal> value;
  XVariant held;
  if (!box || !box->GetField(photoField, &field) || !field || !field->GetFieldVal(&value) || !value) return {};
  auto* stored = dynamic_cast<XObject*>(value.get());
  if (!stored || !stored->GetValue(&held) || held.Tag() != XVariant::kObject) return {};
  auto* picture = dynamic_cast<vlxpu::IPUPicture*>(held.GetObject());
  return picture ? picture->GetSourceText() : CString();
}

// Once the records are in, the photo manager's rules give the new person her picture and the
// chart rules run again, which drops the project's entry of their last run; the options switch
// each off.
TEST_F(RefreshRunTest, ThePhotoManagerAndTheChartRulesRunAfterTheRecordsUnlessSwitchedOff) {
  ImportAndChange(kStaffBefore, kStaffAfter);
  chart.Release();
  const std::string imported = refreshfixture::ReadAll(chartFile);
  for (const bool on : {true, false}) {
    SCOPED_TRACE(on);
    std::ofstream(chartFile, std::ios::binary) << imported;
    ASSERT_EQ(XOpenProjectFile(&chart, &host, FromUtf8(chartFile.string()), eflProject7, ETemplateType(-1)), 0);
    const LONG name = FieldTitled(chart.get(), u"name");
    const LONG photo = AddLinkedPhotoRule(chart.get(), name);
    XVariant marker, off;
    marker.SetTag5(1);
    off.SetTag4(0);
    chart->SetParameterValue(1179, 0, marker);
    if (!on)
      for (const LONG option : {2, 9}) chart->SetParameterValue(1204, option, off);
    Refresh::CRefreshLog log(FromUtf8(chartFile.string()));
    XPtr<XProject> refreshed;
    Refresh(log, refreshed);
    EXPECT_EQ(LinkedPicture(BoxWith(chart.get(), name, u"Eve").get(), photo),
              on ? CString(u"http://127.0.0.1:9/staff/Eve.bmp") : CString());
    XVariant left;
    EXPECT_EQ(chart->GetParameterValue(1179, 0, left), !on);
    chart.Release();
  }
}

CBoxStyle BoxLookOf(XChPosition* box) {
  XPtr<XProperty> look;
  if (!box || !XCreateProp(&look, XP_BOX)) return CBoxStyle();
  look->SetMembers(CBoxStyle::kMaskLimit);
  return dynamic_cast<XProped*>(box)->GetProp(0, look.get()) ? *dynamic_cast<CBoxStyle*>(look.get()) : CBoxStyle();
}

// One special column changed between import and refresh; `imported` and `refreshed` look at the
// boxes, found by name, after each.
struct TSpecialColumnCase {
  const char* column;
  std::string before, after;
  std::vector<std::string> logged, unlogged;
  std::function<void(const std::function<XPtr<XChPosition>(const char16_t*)>&)> imported, refreshed;
};

bool IsCollapsed(XChPosition* box) {
  CPosLayout layout(CPosLayout::M_COLLAPSED);
  return box->GetPosLayout(layout, 0) && (layout.flags & CPosLayout::F_COLLAPSED);
}

const TSpecialColumnCase kSpecialColumnCases[] = {
    {"collapseat",
     "id,name,managerid,collapseat\n1,Ann,,\n2,Bob,1,1\n3,Cy,1,\n4,Dan,2,\n5,Eve,3,\n",
     "id,name,managerid,collapseat\n1,Ann,,\n2,Bob,1,\n3,Cy,1,1\n4,Dan,2,\n5,Eve,3,\n",
     {"Position with id <2> was expanded.", "Position with id <3> was collapsed."},
     {},
     [](const auto& box) { EXPECT_TRUE(IsCollapsed(box(u"Bob").get())); },
     [](const auto& box) {
       EXPECT_FALSE(IsCollapsed(box(u"Bob").get()));
       EXPECT_TRUE(IsCollapsed(box(u"Cy").get()));
     }},
    {"isassistant",
     "id,name,managerid,isassistant\n1,Ann,,\n2,Bob,1,\n3,Cy,1,1\n4,Dan,2,\n5,Eve,3,\n",
     "id,name,managerid,isassistant\n1,Ann,,\n2,Bob,1,1\n3,Cy,1,\n4,Dan,2,\n5,Eve,3,\n",
     {"Style of position with id <2> was changed to Assistant.", "Style of position with id <3> was changed to Tree."},
     {},
     [](const auto& box) {
       EXPECT_EQ(box(u"Cy")->GetKind(), MergeCharts::kAssistantKind);
       EXPECT_NE(box(u"Bob")->GetKind(), MergeCharts::kAssistantKind);
     },
     [](const auto& box) {
       EXPECT_EQ(box(u"Bob")->GetKind(), MergeCharts::kAssistantKind);
       EXPECT_NE(box(u"Cy")->GetKind(), MergeCharts::kAssistantKind);
       XPtr<XChPosition> manager;
       EXPECT_TRUE(box(u"Dan")->GetSuperior(&manager) >= 0 && manager.get() == box(u"Bob").get());
     }},
    {"format",
     "id,name,managerid,format\n1,Ann,,\n2,Bob,1,\"box=\"\"circle\"\"\"\n3,Cy,1,\n4,Dan,2,\"box=\"\"octagon\"\"\"\n",
     "id,name,managerid,format\n1,Ann,,\n2,Bob,1,\"box=\"\"octagon\"\"\"\n3,Cy,1,\"box=\"\"circle\"\"\"\n"
     "4,Dan,2,\"box=\"\"octagon\"\"\"\n",
     {"Format of position with id <2> was updated.", "Format of position with id <3> was updated."},
     {"Format of position with id <4> was updated."},
     [](const auto& box) { EXPECT_EQ(BoxLookOf(box(u"Bob").get()).shape, SHAPE_CIRCLE); },
     [](const auto& box) {
       EXPECT_EQ(BoxLookOf(box(u"Bob").get()).shape, SHAPE_OCTAGON);
       EXPECT_EQ(BoxLookOf(box(u"Cy").get()).shape, SHAPE_CIRCLE);
       EXPECT_EQ(BoxLookOf(box(u"Dan").get()).shape, SHAPE_OCTAGON);
     }},
};

// The special columns of the file shape the boxes of a refresh as they shaped the import's: a
// changed value changes exactly the boxes it names, each logged once, and an unchanged one
// writes no line.
TEST_F(RefreshRunTest, TheFilesSpecialColumnsReachTheBoxesOfTheRefreshedChart) {
  for (const TSpecialColumnCase& c : kSpecialColumnCases) {
    SCOPED_TRACE(c.column);
    chart.Release();
    ImportAndChange(c.before, c.after);
    const LONG name = FieldTitled(chart.get(), u"name");
    const auto box = [&](const char16_t* who) { return BoxWith(chart.get(), name, who); };
    c.imported(box);
    Refresh::CRefreshLog log(FromUtf8(chartFile.string()));
    XPtr<XProject> refreshed;
    const std::vector<std::string> events = Refresh(log, refreshed);
    for (const std::string& line : c.logged)
      EXPECT_EQ(std::count(events.begin(), events.end(), line), 1) << line << "\n" << testing::PrintToString(events);
    for (const std::string& line : c.unlogged) EXPECT_EQ(std::find(events.begin(), events.end(), line), events.end()) << line;
    c.refreshed(box);
  }
}

std::vector<std::string> SubChartNames(XProject* project) {
  std::vector<std::string> names;
  XPtr<XIterator> scenarios, charts, subCharts;
  project->EnumScenarios(&scenarios);
  XPtr<vlx::XObj> scenario, chart;
  if (scenarios && scenarios->GetNext(&scenario)) dynamic_cast<XChScenario*>(scenario.get())->EnumCharts(&charts);
  if (charts && charts->GetNext(&chart)) dynamic_cast<XChart*>(chart.get())->EnumSubCharts(&subCharts);
  for (XPtr<vlx::XObj> item; subCharts && subCharts->GetNext(&item);) {
    CString name;
    XObjectGetName(item.get(), name);
    names.push_back(ToUtf8(name.str()));
  }
  std::sort(names.begin(), names.end());
  return names;
}

// The file's "breakat" or "sub-chart" column drops one break, renames one and adds one without a
// name: the refresh removes, renames and inserts exactly those, the new one numbered after the
// chart's sub-charts, and an unchanged break writes no line.
TEST_F(RefreshRunTest, TheSubChartBreaksFollowTheFilesColumn) {
  for (const std::string column : {"breakat", "sub-chart"}) {
    SCOPED_TRACE(column);
    chart.Release();
    const std::string header = "id,name,managerid," + column + "\n1,Ann,,\n2,Bob,1,\n3,Cy,1,\n";
    ImportAndChange(header + "4,Dan,2,East\n5,Eve,3,West\n6,Fay,4,\n7,Gus,5,\n8,Hal,2,\n9,Ivy,8,\n10,Jo,3,North\n11,Kim,10,\n",
                    header + "4,Dan,2,Eastern\n5,Eve,3,\n6,Fay,4,\n7,Gus,5,\n8,Hal,2,1\n9,Ivy,8,\n10,Jo,3,North\n11,Kim,10,\n");
    const std::vector<std::string> before = SubChartNames(chart.get());
    ASSERT_EQ(before.size(), 4u) << testing::PrintToString(before);
    EXPECT_NE(std::find(before.begin(), before.end(), "East"), before.end());
    Refresh::CRefreshLog log(FromUtf8(chartFile.string()));
    XPtr<XProject> refreshed;
    const std::vector<std::string> events = Refresh(log, refreshed);
    std::vector<std::string> breaks;
    for (const std::string& line : events)
      if (line.find("Subchart") != std::string::npos) breaks.push_back(line.substr(line.find(". ") + 2));
    std::sort(breaks.begin(), breaks.end());
    EXPECT_EQ(breaks, (std::vector<std::string>{"Subchart <East> was renamed to <Eastern>.",
                                                "Subchart break was inserted in position with id <8>.",
                                                "Subchart break was removed from position with id <5>."}));
    std::vector<std::string> after = before;
    after.erase(std::find(after.begin(), after.end(), "West"));
    *std::find(after.begin(), after.end(), "East") = "Eastern";
    after.push_back("Sub-chart4");
    std::sort(after.begin(), after.end());
    EXPECT_EQ(SubChartNames(chart.get()), after);
  }
}

// Presses Cancel in "Executing Refresh" as the bar of the chart's refresh reaches the step: the
// refresh has then made some of its changes already.
class CCancelAtStep : public QObject {
public:
  explicit CCancelAtStep(int step) : m_step(step) { qApp->installEventFilter(this); }
  ~CCancelAtStep() override { qApp->removeEventFilter(this); }
  bool pressed = false;

protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    auto* window = qobject_cast<QWidget*>(watched);
    if (event->type() != QEvent::Show || !window || window->windowTitle() != "Executing Refresh") return false;
    auto* bar = window->findChild<QProgressBar*>();
    QLabel* task = nullptr;
    for (QLabel* label : window->findChildren<QLabel*>())
      if (label->text().startsWith("Starting Refresh")) task = label;
    if (bar && task)
      connect(bar, &QProgressBar::valueChanged, this, [this, task](int value) {
        if (value != m_step || pressed || task->text() != "Refreshing Chart...") return;
        pressed = true;
        CRPSingleton::instance().Abort();
      });
    return false;
  }

private:
  int m_step;
};

class RefreshDocumentTest : public doctest::DocumentTest {
protected:
  void SetUp() override {
    DocumentTest::SetUp();
    staff.ImportAndChange(kStaffBefore, kStaffAfter);
    app.database = staff.db.get();
    document = Opened(FromUtf8(staff.chartFile.string()));
    // An edit made before the refresh, which the refresh must leave in the history.
    Run(*document, CZentaraDoc::ID_SHOW_GRID);
    document->SetModifiedFlag(FALSE);
  }
  void TearDown() override {
    document.reset();
    app.database = nullptr;
    DocumentTest::TearDown();
  }
  XProject* Project() { return document->GetXProject(); }
  fs::path LogFile() const { return staff.folders.Root() / "refresh_staff_log.txt"; }

  CImportedStaff staff;
  std::unique_ptr<CZentaraDoc> document;
};

// A source's own log files, as an adapter leaves them to the refresh: one in the program's
// temporary folder, one anywhere else.
struct CSourceLogs {
  fs::path own, elsewhere;
  CSourceLogs(XProject* project, const fs::path& folder) {
    std::string name = GetPrivateTempFolder() + "/source-log-XXXXXX";
    const int made = ::mkstemp(name.data());
    if (made >= 0) ::close(made);
    own = name;
    elsewhere = folder / "source-log.xml";
    std::ofstream(elsewhere) << "<log/>";
    // Left as a re-import leaves them: not a step of the user's.
    const bool quiet = project->SetQuietFlag(true);
    project->BeginUpdate(0, 0, true);
    const std::pair<LONG, fs::path> files[] = {{1226, own}, {1227, elsewhere}};
    for (const auto& [id, file] : files) {
      XVariant value;
      value.SetString(FromUtf8(file.string()).GetString());
      project->SetParameterValue(id, -1, value);
    }
    project->EndUpdate(0, false);
    project->SetQuietFlag(quiet);
  }
  ~CSourceLogs() { fs::remove(own); }
};

TEST_F(RefreshDocumentTest, ARefreshIsOneStepThatUndoTakesBackAndRedoBringsAgain) {
  const std::vector<std::string> before = Boxes(Project());
  XProject* const project = Project();
  const CSourceLogs sourceLogs(project, staff.folders.Root());
  EXPECT_TRUE(StateOf(*document, CZentaraDoc::ID_REFRESH_DATA).enabled) << "a chart the command line imported";
  doctest::CShownBoxes boxes({IDNO});
  // The source left logs: the viewer of all three shows instead of the question.
  std::vector<bool> usable;
  QTimer closer;
  QObject::connect(&closer, &QTimer::timeout, [&] {
    auto* viewer = QApplication::activeModalWidget();
    auto* ok = viewer ? viewer->findChild<QPushButton*>() : nullptr;
    if (!ok || !viewer->isVisible() || viewer->windowTitle() != "Zentara 7") return;
    for (QLabel* label : viewer->findChildren<QLabel*>())
      if (label->text().contains("Log") || label->text().contains("Report") || label->text().contains("Response"))
        usable.push_back(label->isEnabled());
    closer.stop();
    ok->click();
  });
  closer.start(10);
  Run(*document, CZentaraDoc::ID_REFRESH_DATA);
  EXPECT_EQ(Project(), project);
  EXPECT_EQ(Boxes(Project()), kStaffRefreshed);
  EXPECT_TRUE(document->IsModified());
  EXPECT_TRUE(boxes.texts.empty());
  EXPECT_EQ(usable, (std::vector<bool>{true, true, false})) << "the response lies outside the program's folder";
  EXPECT_TRUE(fs::exists(LogFile()));
  EXPECT_EQ(UndoCount(Project()), 2);
  EXPECT_EQ(LastStep(Project()), u"Refresh Data");
  // The source's log files are read and let go; only the one in the program's own folder is deleted.
  XVariant left;
  EXPECT_FALSE(Project()->GetParameterValue(1226, -1, left) || Project()->GetParameterValue(1227, -1, left));
  EXPECT_FALSE(fs::exists(sourceLogs.own));
  EXPECT_TRUE(fs::exists(sourceLogs.elsewhere));

  ASSERT_TRUE(document->GetModel().Undo());
  EXPECT_EQ(Boxes(Project()), before);
  EXPECT_EQ(LastStep(Project()), u"Show Grid");
  ASSERT_TRUE(document->GetModel().Redo());
  EXPECT_EQ(Boxes(Project()), kStaffRefreshed);
}

TEST_F(RefreshDocumentTest, ARefreshCancelledOrFailingLeavesTheDocumentAsItWas) {
  struct Case {
    const char* what;
    int cancelAtStep;  // 0: the source is gone
  };
  const Case cases[] = {{"cancelled in the position pass", 4}, {"source gone", 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::vector<std::string> before = Boxes(Project());
    const std::string saved = refreshfixture::ReadAll(staff.chartFile);
    if (c.cancelAtStep == 0) fs::rename(staff.csv, staff.csv.string() + ".gone");
    doctest::CShownBoxes boxes;
    CCancelAtStep cancel(c.cancelAtStep);
    Run(*document, CZentaraDoc::ID_REFRESH_DATA);
    if (c.cancelAtStep != 0) {
      EXPECT_TRUE(cancel.pressed);
      EXPECT_TRUE(boxes.texts.empty());
    } else {
      EXPECT_FALSE(boxes.texts.empty()) << "a failure gives its reason";
      fs::rename(staff.csv.string() + ".gone", staff.csv);
    }
    EXPECT_EQ(Boxes(Project()), before);
    EXPECT_EQ(UndoCount(Project()), 1);
    EXPECT_EQ(LastStep(Project()), u"Show Grid");
    EXPECT_FALSE(Project()->EnumRedoSteps(nullptr)) << "nothing was filed to redo";
    EXPECT_FALSE(document->IsModified());
    EXPECT_FALSE(fs::exists(LogFile()));
    EXPECT_EQ(refreshfixture::ReadAll(staff.chartFile), saved);
  }
  // The next refresh runs to its end.
  doctest::CShownBoxes boxes({IDNO});
  Run(*document, CZentaraDoc::ID_REFRESH_DATA);
  EXPECT_EQ(Boxes(Project()), kStaffRefreshed);
}

}  // namespace
