// Consolidation over chart files made here: the OrgTree's units and their files, the grafting of
// lower units where their boxes meet the same persons, the files that are missing, the options,
// the stored settings and what a silent run reports.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "ConsolidationCharts.h"
#include "WizardPageFixture.h"
#include "ZT5Wizard/CollaborationUtil.h"
#include "ZT5Wizard/ConsolidationTemplate.h"
#include "ZT5Wizard/RefreshInfo.h"
#include "VLZtxx/records/CFormula6.h"
#include "VLZtxx/records/EFormula6.h"
#include "import/consolidation/CollabReimport.h"
#include "platform/ui/MessageBox.h"
#include "vlx/IPUPicture.h"
#include "vlx/XChart.h"

namespace {

using consolidationcharts::CChartFiles;
using consolidationcharts::FieldNames;
using consolidationcharts::Outline;
using consolidationcharts::TBox;
namespace fs = std::filesystem;

std::string Narrowed(const CString& text) { return ToUtf8(text.str()); }

class CNotedHandler : public ICollabRefreshHandler {
public:
  void AddMessage(const CString& text, int kind) override { messages.emplace_back(Narrowed(text), kind); }
  void TakeProject(XProject* project) override { look = project; }
  std::vector<std::pair<std::string, int>> messages;
  XPtr<XProject> look;
};

struct ConsolidationTest : ::testing::Test {
  CChartFiles files;
  std::vector<std::string> boxes;
  int answer = IDOK;
  CMessageBoxScript script{[this](const MessageBoxRequest& box) {
    boxes.push_back(Narrowed(box.text));
    return answer;
  }};
  CollaborationSettings settings;

  // Sales above East (above North) and West; each unit's file keyed by name and id.
  void SetUp() override {
    ASSERT_TRUE(files.Write("org.ztx", {u"OrgUnit"}, {{-1, {u"Sales"}}, {0, {u"East"}}, {1, {u"North"}}, {0, {u"West"}}}));
    ASSERT_TRUE(files.Write("Sales.ztx", {u"Name", u"Id"}, {{-1, {u"Ann", u"1"}}, {0, {u"Bob", u"2"}}, {0, {u"Cat", u"3"}}}));
    ASSERT_TRUE(files.Write("East.ztx", {u"Name", u"Id"}, {{-1, {u"Bob", u"2"}}, {0, {u"Dan", u"4"}}}));
    ASSERT_TRUE(files.Write("North.ztx", {u"Name", u"Id"}, {{-1, {u"Dan", u"4"}}, {0, {u"Fay", u"6"}}}));
    ASSERT_TRUE(files.Write("West.ztx", {u"Name", u"Id", u"Phone"}, {{-1, {u"Eve", u"5", u"555"}}}));
    settings.orgTreeFile = files.PathOf("org.ztx");
    settings.chartDirectory = files.Folder();
    settings.flags = CollaborationSettings::kIgnoreFields;
  }

  XPtr<XProject> Consolidate(bool silent = false, ICollabRefreshHandler* handler = nullptr, CString* log = nullptr) {
    const std::unique_ptr<CollaborationUtil> util = CreateCollaborationUtil(&files.host);
    util->SetSettings(settings);
    util->SetTemplateApplier(&ApplyConsolidationTemplate);
    XPtr<XProject> made = util->Run(silent, handler);
    if (log) *log = util->GetErrorLog();
    return made;
  }
  void Remove(const std::string& name) { fs::remove(files.folder / name); }
};

constexpr const char* kWhole = "Ann(Bob(Dan(Fay)),Cat,Eve)";

TEST_F(ConsolidationTest, EachUnitGoesBelowTheSamePersonOfTheUnitAboveOrBelowItsTop) {
  const XPtr<XProject> made = Consolidate();
  ASSERT_TRUE(made);
  EXPECT_EQ(Outline(made.get()), kWhole);
  EXPECT_TRUE(boxes.empty());
  EXPECT_EQ(FieldNames(made.get()), (std::vector<std::string>{"Name", "Id"})) << "only the first file's fields";
  settings.Set(CollaborationSettings::kIgnoreFields, false);
  EXPECT_EQ(FieldNames(Consolidate().get()), (std::vector<std::string>{"Name", "Id", "Phone"}));
}

// The ways a unit or its file can be missing, each answered as a user would.
TEST_F(ConsolidationTest, MissingUnitsAreDroppedOrStopTheRunAsAnswered) {
  const std::string east = Narrowed(files.PathOf("East.ztx"));
  const std::string asked = "File \"" + east + "\" not found. Do you want to continue consolidation?";
  struct {
    const char* what;
    std::function<void(ConsolidationTest&)> change;
    int answer;
    const char* outline;  // null: no chart
    std::vector<std::string> boxes;
    bool logged;  // the error log names the missing file; else it is empty
  } const cases[] = {
      {"a lower unit missing, continued", [](ConsolidationTest& t) { t.Remove("East.ztx"); }, IDOK,
       "Ann(Bob,Cat,Dan(Fay),Eve)", {asked}, true},
      {"a lower unit missing, cancelled", [](ConsolidationTest& t) { t.Remove("East.ztx"); }, IDCANCEL, nullptr, {asked},
       true},
      {"a unit given as a viewer file",
       [](ConsolidationTest& t) {
         const XPtr<XProject> east = t.files.Make({u"Name", u"Id"}, {{-1, {u"Bob", u"2"}}, {0, {u"Dan", u"4"}}});
         ASSERT_TRUE(t.files.Save(east.get(), "East.glx", eflViewer7));
         t.Remove("East.ztx");
       },
       IDOK, kWhole, {}, false},
      {"a unit file that is no chart",
       [](ConsolidationTest& t) { std::ofstream(t.files.folder / "East.ztx") << "not a chart"; }, IDOK,
       "Ann(Bob,Cat,Dan(Fay),Eve)", {asked}, true},
      {"the OrgTree missing", [](ConsolidationTest& t) { t.Remove("org.ztx"); }, IDOK, nullptr,
       {"OrgTree file not found"}, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ConsolidationTest::TearDown();
    boxes.clear();
    for (const char* name : {"org.ztx", "Sales.ztx", "East.ztx", "East.glx", "North.ztx", "West.ztx"}) Remove(name);
    SetUp();
    c.change(*this);
    answer = c.answer;
    CString log;
    const XPtr<XProject> made = Consolidate(false, nullptr, &log);
    EXPECT_EQ(made ? Outline(made.get()) : std::string("no chart"), c.outline ? c.outline : "no chart");
    EXPECT_EQ(boxes, c.boxes);
    if (!c.logged) EXPECT_EQ(Narrowed(log), "") << "the retry leaves no trace";
    else EXPECT_EQ(Narrowed(log).find("East.glx"), std::string::npos) << "only the first read is logged";
    EXPECT_EQ(!c.logged || Narrowed(log).find(".ztx") != std::string::npos, true) << Narrowed(log);
  }
}

// A formula field of a unit file reads the new project's fields of the names it read, and two
// boxes are one person when their formulas read the same.
TEST_F(ConsolidationTest, AFormulaFieldIsBoundToTheMergedFieldsByName) {
  const auto withShout = [&](const std::vector<std::u16string>& fields, const std::vector<TBox>& boxes, EFormula6 function) {
    XPtr<XProject> project = files.Make(fields, boxes);
    XPtr<XChFieldDef> name, shout;
    project->GetFieldDef(consolidationcharts::FieldNamed(project.get(), u"Name"), &name);
    project->CreateFieldDef(&shout, -1);
    project->ExecuteCommand(XCommand(u"Shout", static_cast<vlx::XObj*>(shout.get())));
    XPropAuto<CPropT<CFieldDefStyle, XP_FIELD_DEF>> kind(CFieldDefStyle::M_SCHEMA);
    kind.schema = efsGeneral;
    project->ExecuteCommand(XCommand(&kind, static_cast<vlx::XObj*>(shout.get())));
    XPropAuto<CPropT<CFormula6, XP_FORMULA6>> formula(CFormula6::M_FUNCTION);
    formula.function = function;
    formula.range = ef6RangeSlf;
    XVariant argument;
    argument.SetObject(name.get());
    formula.arguments = {{0, argument}};
    project->ExecuteCommand(XCommand(&formula, static_cast<vlx::XObj*>(shout.get())));
    return project;
  };
  // The first file's Id and Name stand in another order than the others'.
  ASSERT_TRUE(files.Save(withShout({u"Id", u"Name"}, {{-1, {u"1", u"Ann"}}, {0, {u"2", u"Bob"}}, {0, {u"3", u"Cat"}}}, ef6Upr).get(),
                         "Sales.ztx"));
  const XPtr<XProject> made = Consolidate();
  ASSERT_TRUE(made);
  EXPECT_EQ(Outline(made.get()), kWhole);
  XPtr<XChFieldDef> merged, mergedName;
  ASSERT_TRUE(made->GetFieldDef(consolidationcharts::FieldNamed(made.get(), u"Shout"), &merged) && merged);
  ASSERT_TRUE(made->GetFieldDef(consolidationcharts::FieldNamed(made.get(), u"Name"), &mergedName) && mergedName);
  CFormula6 formula;
  ASSERT_TRUE(merged->GetFormula6(formula));
  ASSERT_EQ(formula.arguments.size(), 1u);
  EXPECT_EQ(formula.arguments[0].second.GetObject(), static_cast<vlx::XObj*>(mergedName.get()));
  EXPECT_EQ(formula.function, ef6Upr);
  EXPECT_EQ(Outline(made.get(), u"Shout"), "ANN(BOB(DAN(FAY)),CAT,EVE)");
  const struct {
    EFormula6 function;
    const char* outline;
  } cases[] = {{ef6Upr, kWhole}, {ef6Lwr, "Ann(Bob,Cat,Bob(Dan(Fay)),Eve)"}};
  for (const auto& c : cases) {
    ASSERT_TRUE(files.Save(withShout({u"Name", u"Id"}, {{-1, {u"Bob", u"2"}}, {0, {u"Dan", u"4"}}}, c.function).get(), "East.ztx"));
    EXPECT_EQ(Outline(Consolidate().get()), c.outline) << c.function;
  }
}

// Sales' Bob and East's Bob carry a picture: the same file makes them the same person.
TEST_F(ConsolidationTest, PicturesOfTheSameFileMakeTheSamePerson) {
  const auto withPhoto = [&](const std::vector<TBox>& boxes, const std::vector<std::u16string>& photos) {
    XPtr<XProject> project = files.Make({u"Name", u"Id"}, boxes);
    XPtr<XChFieldDef> photo;
    project->CreateFieldDef(&photo, -1);
    project->ExecuteCommand(XCommand(u"Photo", static_cast<vlx::XObj*>(photo.get())));
    XPropAuto<CPropT<CFieldDefStyle, XP_FIELD_DEF>> kind(CFieldDefStyle::M_SCHEMA);
    kind.schema = efsPicture;
    project->ExecuteCommand(XCommand(&kind, static_cast<vlx::XObj*>(photo.get())));
    const std::vector<XPtr<XChPosition>> tops = consolidationcharts::LowerOf(consolidationcharts::ChartTop(project.get()).get());
    XPtr<XChPosition> box = tops.front();
    for (size_t i = 0; i < photos.size(); ++i) {
      if (i > 0) box = consolidationcharts::LowerOf(tops.front().get())[i - 1];
      XPtr<vlxpu::IPUPicture> picture;
      XPtr<XChField> field;
      if (photos[i].empty() || !project->CreatePictureFromFile(&picture, photos[i].c_str(), 1) ||
          !box->GetField(photo->GetId(), &field) || !field)
        continue;
      project->ExecuteCommand(XCommand(kAssignCode, static_cast<vlx::XObj*>(picture.get()), field.get()));
    }
    return project;
  };
  const std::u16string one = u"" ZT_TESTDATA "/imgkit/src24.png", other = u"" ZT_TESTDATA "/imgkit/src8.png";
  ASSERT_TRUE(files.Save(withPhoto({{-1, {u"Ann", u"1"}}, {0, {u"Bob", u"2"}}, {0, {u"Cat", u"3"}}}, {u"", one}).get(), "Sales.ztx"));
  settings.Set(CollaborationSettings::kIgnoreFields, false);
  const struct {
    std::u16string photo;
    const char* outline;
  } cases[] = {{one, kWhole}, {other, "Ann(Bob,Cat,Bob(Dan(Fay)),Eve)"}, {u"", "Ann(Bob,Cat,Bob(Dan(Fay)),Eve)"}};
  for (const auto& c : cases) {
    ASSERT_TRUE(files.Save(withPhoto({{-1, {u"Bob", u"2"}}, {0, {u"Dan", u"4"}}}, {c.photo}).get(), "East.ztx"));
    EXPECT_EQ(Outline(Consolidate().get()), c.outline) << ToUtf8(c.photo);
  }
}

TEST_F(ConsolidationTest, TheUnitNameComesFromOrgUnitOrTheFirstShownField) {
  ASSERT_TRUE(files.Write("org.ztx", {u"Unit"}, {{-1, {u"Sales"}}, {0, {u"East"}}, {1, {u"North"}}, {0, {u"West"}}}));
  EXPECT_EQ(Outline(Consolidate().get()), kWhole) << "the first shown field names the unit";
  ASSERT_TRUE(files.Write("org.ztx", {}, {{-1, {}}}));
  EXPECT_FALSE(Consolidate());
  EXPECT_EQ(boxes, std::vector<std::string>{"Field \"OrgUnit\" not found in OrgTree file."});
  // With the OrgTree locating the files, its "Location" names each file itself.
  boxes.clear();
  const std::u16string sales = files.PathOf("Sales.ztx").str(), west = files.PathOf("West.ztx").str();
  ASSERT_TRUE(files.Write("org.ztx", {u"Name", u"Location"}, {{-1, {u"Sales", sales}}, {0, {u"West", west}}}));
  settings.Set(CollaborationSettings::kUseOrgTree, true);
  EXPECT_EQ(Outline(Consolidate().get()), "Ann(Bob,Cat,Eve)");
  EXPECT_TRUE(boxes.empty());
}

TEST_F(ConsolidationTest, AFileNamedTwiceIsCopiedUnderBoth) {
  ASSERT_TRUE(files.Write("org.ztx", {u"OrgUnit"}, {{-1, {u"Sales"}}, {0, {u"East"}}, {0, {u"East"}}}));
  EXPECT_EQ(Outline(Consolidate().get()), "Ann(Bob(Dan,Dan),Cat)");
}

TEST_F(ConsolidationTest, SubChartBreaksOpenASubChartPerUnitNamedAfterIt) {
  settings.Set(CollaborationSettings::kSubChartBreaks, true);
  const XPtr<XProject> made = Consolidate();
  ASSERT_TRUE(made);
  EXPECT_EQ(Outline(made.get()), kWhole);
  std::vector<std::string> names;
  XPtr<XChSubChart> first;
  XPtr<XChart> chart;
  made->GetFirstSubChart(&first);
  first->GetChart(&chart);
  XPtr<XIterator> subCharts;
  chart->EnumSubCharts(&subCharts);
  for (XPtr<vlx::XObj> item; subCharts && subCharts->GetNext(&item);) {
    CString name;
    XObjectGetName(item.get(), name);
    names.push_back(Narrowed(name));
  }
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"East", "North", "Sales", "West"}));
}

TEST_F(ConsolidationTest, TheChartKeepsItsSettingsAndIsStampedAsAConsolidation) {
  settings.matchField = u"Id";
  settings.Set(CollaborationSettings::kMatchRecords, true);
  const XPtr<XProject> made = Consolidate();
  ASSERT_TRUE(made);
  EXPECT_EQ(Outline(made.get()), kWhole) << "matched by Id alone";
  ASSERT_TRUE(files.Save(made.get(), "made.ztx"));
  XPtr<XProject> reopened;
  ASSERT_EQ(XOpenProjectFile(&reopened, &files.host, files.PathOf("made.ztx").GetString(), eflAny, ettNone), 0);
  CollaborationSettings stored;
  ASSERT_TRUE(stored.Load(reopened.get()));
  EXPECT_EQ(stored.Write(), settings.Write());
  std::vector<BYTE> info;
  CString source, adapter;
  ASSERT_TRUE(StampedHierarchy(reopened.get(), &info));
  ASSERT_TRUE(ReadRefreshInfo(info, &source, &adapter));
  EXPECT_EQ(Narrowed(adapter), "Collaboration");
  EXPECT_EQ(Narrowed(source), "");
  EXPECT_TRUE(DoXCheckImportDataSource(nullptr, reopened.get(), false));
  // The re-import consolidates again and reports what it met.
  Remove("West.ztx");
  IRfImportResult* result = nullptr;
  ASSERT_EQ(DoXReimport(nullptr, reopened.get(), &result, false), kReimported);
  const XPtr<IRfImportResult> held(result);
  result->Release();
  EXPECT_EQ(result->GetKind(), 1);
  EXPECT_EQ(result->GetImportData(), nullptr);
  EXPECT_EQ(Outline(result->GetSourceProject()), "Ann(Bob(Dan(Fay)),Cat)");
  IRfCollaborationData* data = result->GetCollaborationData();
  ASSERT_TRUE(data);
  CString error;
  EXPECT_EQ(data->GetErrorCount(), 1);
  EXPECT_TRUE(data->GetError(0, error));
  EXPECT_EQ(Narrowed(error), "File <" + Narrowed(files.PathOf("West.ztx")) + "> was not found.");
  EXPECT_FALSE(data->GetError(1, error));
  Remove("org.ztx");
  EXPECT_FALSE(DoXCheckImportDataSource(nullptr, reopened.get(), false));
  EXPECT_EQ(DoXReimport(nullptr, reopened.get(), &result, false), kNotReimported);
  EXPECT_TRUE(boxes.empty());
}

TEST_F(ConsolidationTest, TheFirstFileGivesItsLookAndASilentRunHandsItOver) {
  XPtr<XProject> sales = files.Make({u"Name", u"Id"}, {{-1, {u"Ann", u"1"}}, {0, {u"Bob", u"2"}}, {0, {u"Cat", u"3"}}});
  XPtr<XChConstant> constant;
  sales->CreateConstant(&constant, u"Budget", XVariant::kText);
  ASSERT_TRUE(files.Save(sales.get(), "Sales.ztx"));
  settings.Set(CollaborationSettings::kFirstAsTemplate, true);
  EXPECT_TRUE(Consolidate()->FindConstant(u"Budget", nullptr, nullptr));
  CNotedHandler handler;
  const XPtr<XProject> silent = Consolidate(true, &handler);
  ASSERT_TRUE(silent);
  EXPECT_FALSE(silent->FindConstant(u"Budget", nullptr, nullptr)) << "the refresh applies it";
  ASSERT_TRUE(handler.look);
  EXPECT_TRUE(handler.look->FindConstant(u"Budget", nullptr, nullptr));
  CollaborationSettings none;
  EXPECT_FALSE(none.Load(silent.get())) << "a silent run stores no settings";
}

TEST_F(ConsolidationTest, ASilentRunShowsNothingAndReportsToItsCallback) {
  Remove("East.ztx");
  CNotedHandler handler;
  EXPECT_EQ(Outline(Consolidate(true, &handler).get()), "Ann(Bob,Cat,Dan(Fay),Eve)");
  EXPECT_TRUE(boxes.empty());
  const std::string east = Narrowed(files.PathOf("East.ztx")), west = Narrowed(files.PathOf("West.ztx"));
  EXPECT_EQ(handler.messages, (std::vector<std::pair<std::string, int>>{{"File <" + east + "> was not found.", 0}}));
  CString log;
  Consolidate(true, nullptr, &log);
  EXPECT_NE(Narrowed(log).find("East.glx"), std::string::npos) << "a silent run logs both reads";
  // A later file that lacks a field of the first is reported, its path taken as it stands.
  ASSERT_TRUE(files.Write("100%s.ztx", {u"Name"}, {{-1, {u"Eve"}}}));
  ASSERT_TRUE(files.Write("org.ztx", {u"OrgUnit"}, {{-1, {u"Sales"}}, {0, {u"100%s"}}}));
  handler.messages.clear();
  EXPECT_EQ(Outline(Consolidate(true, &handler).get()), "Ann(Bob,Cat,Eve)");
  const std::string odd = Narrowed(files.PathOf("100%s.ztx"));
  EXPECT_EQ(handler.messages, (std::vector<std::pair<std::string, int>>{{"Field <Id> in file <" + odd + "> was not found.", 1}}));
  Remove("org.ztx");
  EXPECT_FALSE(Consolidate(true, &handler));
  EXPECT_TRUE(boxes.empty()) << "a batch refresh never waits for a click";
  EXPECT_EQ(handler.messages.back(), (std::pair<std::string, int>{"OrgTree file not found", 0}));
}

// The dialog comes back after a run that made nothing, with what the user typed.
TEST_F(ConsolidationTest, TheDialogAsksAgainUntilARunMakesAChart) {
  settings = {};
  int shown = 0;
  std::vector<std::string> typed;
  std::function<void(CWnd&)> during = [&](CWnd& dialog) {
    ++shown;
    typed.push_back(Narrowed(dialog.GetDlgItem(4890)->GetWindowText()));
    const bool ticked = CButton(dialog.GetDlgItem(4896)->GetSafeHwnd()).GetCheck() == BST_CHECKED;
    EXPECT_TRUE(ticked) << "sub-chart breaks start on";
    dialog.GetDlgItem(4890)->SetWindowText(files.PathOf(shown == 1 ? "none.ztx" : "org.ztx"));
    dialog.GetDlgItem(4892)->SetWindowText(files.Folder());
    if (shown == 1) WhenShown("Consolidation", during);
    dialog.SendMessage(WM_COMMAND, IDOK, 0);
  };
  WhenShown("Consolidation", during);
  const std::unique_ptr<CollaborationUtil> util = CreateCollaborationUtil(&files.host);
  const XPtr<XProject> made = util->ShowDialog(nullptr);
  ASSERT_TRUE(made);
  EXPECT_EQ(shown, 2);
  EXPECT_EQ(typed, (std::vector<std::string>{"", Narrowed(files.PathOf("none.ztx"))}));
  EXPECT_EQ(boxes, std::vector<std::string>{"OrgTree file not found"});
  EXPECT_EQ(Outline(made.get()), kWhole);
  CollaborationSettings stored;
  ASSERT_TRUE(stored.Load(made.get()));
  EXPECT_EQ(stored.flags, DWORD(CollaborationSettings::kSubChartBreaks | CollaborationSettings::kIgnoreFields));
  WhenShown("Consolidation", [](CWnd& dialog) { dialog.SendMessage(WM_COMMAND, IDCANCEL, 0); });
  EXPECT_FALSE(util->ShowDialog(nullptr));
}

// The consolidation page opens first and keeps the sheet open on a wrong value.
TEST_F(ConsolidationTest, ThePropertiesPageRefusesEmptyAndMissingPlaces) {
  const XPtr<XProject> made = Consolidate();
  ASSERT_TRUE(made);
  settings.Store(made.get());
  const std::string missing = Narrowed(files.PathOf("gone")) + "/";
  struct {
    std::string file, folder;
    std::string refused;  // empty: accepted
  } const tries[] = {
      {"", Narrowed(files.Folder()), "This field cannot be empty."},
      {Narrowed(files.PathOf("org.ztx")), "", "This field cannot be empty."},
      {Narrowed(files.PathOf("none.ztx")), Narrowed(files.Folder()), "Cannot find file \"" + Narrowed(files.PathOf("none.ztx")) + "\"."},
      {Narrowed(files.PathOf("org.ztx")), missing, "Cannot find folder \"" + missing + "\"."},
      {Narrowed(files.PathOf("org.ztx")), Narrowed(files.Folder()), ""},
  };
  int active = -1;
  WhenShown("Refresh Properties", [&](CWnd& window) {
    auto& sheet = dynamic_cast<CPropertySheet&>(window);
    active = sheet.GetActiveIndex();
    CWnd& page = *sheet.GetPage(2);
    for (const auto& t : tries) {
      boxes.clear();
      page.GetDlgItem(4890)->SetWindowText(FromUtf8(t.file));
      page.GetDlgItem(4892)->SetWindowText(FromUtf8(t.folder));
      CButton(page.GetDlgItem(4898)->GetSafeHwnd()).SetCheck(BST_UNCHECKED);
      sheet.SendMessage(WM_COMMAND, IDOK, 0);
      EXPECT_EQ(boxes, t.refused.empty() ? std::vector<std::string>{} : std::vector<std::string>{t.refused}) << t.file;
    }
  });
  EXPECT_TRUE(RunCollaborationPropsDlg(made.get()));
  EXPECT_EQ(active, 2);
  CollaborationSettings stored;
  ASSERT_TRUE(stored.Load(made.get()));
  EXPECT_FALSE(stored.Has(CollaborationSettings::kIgnoreFields)) << "OK stores the edited settings";
}

TEST(CollaborationSettingsTest, TheBlobReadsBackAndADamagedOneCountsAsAbsent) {
  CollaborationSettings settings;
  settings.orgTreeFile = u"/charts/org.ztx";
  settings.chartDirectory = u"/charts/";
  settings.matchField = u"Id";
  settings.flags = 0x1D;
  std::ifstream seed("fuzz/corpus/CollabSettingsFuzz/whole", std::ios::binary);
  const std::vector<BYTE> stored{std::istreambuf_iterator<char>(seed), {}};
  EXPECT_EQ(stored, settings.Write()) << "the seed is what the writer writes";
  for (size_t cut = 0; cut < stored.size(); ++cut) {
    CollaborationSettings read;
    EXPECT_FALSE(read.Read(stored.data(), cut)) << cut;
  }
  // The match field stays only with its flag.
  const std::unique_ptr<CollaborationUtil> util = CreateCollaborationUtil(nullptr);
  settings.Set(CollaborationSettings::kMatchRecords, false);
  util->SetSettings(settings);
  EXPECT_EQ(Narrowed(util->GetSettings().matchField), "");
  EXPECT_EQ(util->GetSettings().flags, 0x15u);
}

}  // namespace
