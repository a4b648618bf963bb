// Saving less than a project, or a stripped copy of it: a chart, a sub-chart, a selection of
// boxes, a full copy, and what the save flags and the choice's lists leave out. Each is saved,
// opened again and compared with what the source holds.
#include <map>
#include <regex>
#include <set>

#include "VLZtxx/CopyExports.h"
#include "vlx/XSaveError.h"
#include "charts/boxlayout/CreateDefaultL6Layout.h"
#include "tests/fixtures/ChartFixture.h"
#include "tests/fixtures/CopyFixtures.h"
#include "tests/fixtures/FileFixtures.h"
#include "tests/fixtures/FormulaFixture.h"

using chartfixture::ChartBoxesTest;
using copyfixtures::CPicked;
using copyfixtures::Holds;
using filefixtures::CTrace;

namespace {

// A save choice with a top object, flags, the lists it gives per class and its verdict on the
// project built.
class CChoice : public XSaveChoice {
public:
  explicit CChoice(vlx::XObj* top) : m_top(top) {}
  vlx::XObj* getTopChoice() override { return m_top; }
  LONG getTopLevel() override { return 0; }
  bool enumChoices(int classId, XIterator** choices) override {
    if (choices) *choices = nullptr;
    const auto list = lists.find(classId);
    if (list != lists.end() && choices) XObjCopyRef(static_cast<XIterator*>(list->second.get()), choices);
    return !refused.count(classId);
  }
  bool enumFlags(int* out) override {
    if (out) *out = flags;
    return flags != 0;
  }
  bool testChoice(XProject*) override { return keep; }
  bool solveErrors(XIterator* errors) override {
    bool solved = repair;
    for (XPtr<vlx::XObj> item; repair && errors && errors->GetNext(&item) && item;)
      if (auto* error = dynamic_cast<XSaveError*>(item.get())) solved = error->Repair(-1, 0, 0, 0, 0) && solved;
    return solved;
  }

  int flags = 0;
  bool keep = true;
  bool repair = false;
  std::map<int, XPtr<CStdListIterator>> lists;
  std::set<int> refused;

private:
  vlx::XObj* m_top;
};

std::string WithoutSaveDate(const std::string& trace) { return std::regex_replace(trace, std::regex(" (88|97)=[0-9a-f]*"), ""); }

class SaveChoiceTest : public ChartBoxesTest {
protected:
  SaveChoiceTest() {
    XPtr<XChSubChart> main;
    chart->GetMainSubChart(&main);
    mainSubChart = main;
    kept = Box(top);
    other = Box(top);
    otherChart = NewChart();
  }
  // Saves through the choice and opens the file again; the code of the save in *code.
  std::string SaveAndOpen(CChoice& choice, int* code = nullptr) {
    const std::u16string file = folder.File("part.ztx");
    const int saved = XSaveProjectFile(&choice, file.c_str(), eflByExtension, false);
    if (code) *code = saved;
    if (saved != 0) return {};
    XPtr<XProject> opened;
    if (XOpenProjectFile(&opened, &host, file.c_str(), eflAny, ettNone) != 0 || !opened) return {};
    return CTrace::Of(opened.get());
  }
  std::string Source() { return WithoutSaveDate(CTrace::Of(static_cast<XProject*>(project.get()))); }

  XPtr<XChSubChart> mainSubChart;
  XPtr<vlx::CPosition> kept, other;
  XPtr<vlx::CChart> otherChart;
  filefixtures::CTempFolder folder;
};

}  // namespace

TEST_F(SaveChoiceTest, ChartSubChartAndSelectionEachWriteWhatTheyDesignate) {
  XPtr<CPicked> picked(new CPicked(mainSubChart));
  picked->Add(static_cast<XChPosition*>(kept.get()));
  struct Case {
    const char* what;
    vlx::XObj* top;
    bool withOther;
  } cases[] = {
      {"chart", static_cast<XChart*>(chart.get()), true},
      {"sub-chart", mainSubChart.get(), true},
      {"selection", static_cast<XSelection*>(picked.get()), false},
  };
  const std::string before = Source();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CChoice choice(c.top);
    int code = -1;
    const std::string trace = SaveAndOpen(choice, &code);
    ASSERT_EQ(code, 0);
    EXPECT_TRUE(Holds(trace, vlx::kChartClass, chart->GetKey()));
    EXPECT_FALSE(Holds(trace, vlx::kChartClass, otherChart->GetKey()));
    EXPECT_TRUE(Holds(trace, vlx::kPositionClass, kept->GetKey()));
    EXPECT_EQ(Holds(trace, vlx::kPositionClass, other->GetKey()), c.withOther);
    EXPECT_EQ(Source(), before);  // the source is never the project written
  }
}

TEST_F(SaveChoiceTest, FullCopyTakesTheFlagsAndTheSourceKeepsItsFormulas) {
  const XPtr<vlx::CFieldDef> amount = formulafixture::Field(project, efsNumber);
  const XPtr<vlx::CFieldDef> total = formulafixture::Field(project, efsNumber, efoComputed);
  formulafixture::SetFunction(project, total, ef6Sum, ef6RangeBrn, {{0, formulafixture::Of(amount.get())}});
  CChoice choice(static_cast<XProject*>(project.get()));
  choice.flags = 0x10 | 0x02;
  const std::u16string file = folder.File("copy.ztx");
  ASSERT_EQ(XSaveProjectFile(&choice, file.c_str(), eflByExtension, false), 0);
  XPtr<XProject> opened;
  ASSERT_EQ(XOpenProjectFile(&opened, &host, file.c_str(), eflAny, ettNone), 0);
  XPtr<XChFieldDef> written;
  ASSERT_TRUE(opened->GetFieldDef(total->GetKey(), &written) && written);
  CFormula6 formula;
  written->GetFormula6(formula);
  EXPECT_EQ(formula.function, ef6None);
  total->GetFormula6(formula);
  EXPECT_EQ(formula.function, ef6Sum);
  EXPECT_TRUE(Holds(CTrace::Of(opened.get()), vlx::kChartClass, otherChart->GetKey()));
}

TEST_F(SaveChoiceTest, ChoiceListsAndVerdictDecideWhatIsWritten) {
  const XPtr<vlx::CFieldDef> listed = formulafixture::Field(project, efsNumber);
  const XPtr<vlx::CFieldDef> unlisted = formulafixture::Field(project, efsNumber);
  // The two built-in directories always go along; a third one only when chosen.
  XPtr<XChIndex> index;
  {
    CAutoUpdate update(static_cast<XProject*>(project.get()));
    for (int made = 0; made < 3; ++made) project->CreateIndex(&index);
  }
  ASSERT_TRUE(index);
  CChoice choice(static_cast<XChart*>(chart.get()));
  choice.lists[vlx::kFieldDefClass] = XPtr<CStdListIterator>(new CStdListIterator);
  choice.lists[vlx::kFieldDefClass]->push_back(XPtr<vlx::XObj>(static_cast<XChFieldDef*>(listed.get())));
  std::string trace = SaveAndOpen(choice);
  EXPECT_TRUE(Holds(trace, vlx::kFieldDefClass, listed->GetKey()));
  EXPECT_FALSE(Holds(trace, vlx::kFieldDefClass, unlisted->GetKey()));
  EXPECT_TRUE(Holds(trace, vlx::kIndexClass, index->GetId()));

  choice.refused.insert(vlx::kIndexClass);
  trace = SaveAndOpen(choice);
  EXPECT_FALSE(Holds(trace, vlx::kIndexClass, index->GetId()));

  CChoice refusing(mainSubChart.get());
  refusing.keep = false;
  int code = 0;
  SaveAndOpen(refusing, &code);
  EXPECT_EQ(code, -5);
}

TEST_F(SaveChoiceTest, PartsNeverPassForTheSourceOrItsTemplate) {
  // A chart written to the project's own file leaves the project's save date unset.
  const std::u16string own = folder.File("own.ztx");
  project->SetFilePath(own.c_str());
  CChoice chartOnly(static_cast<XChart*>(chart.get()));
  ASSERT_EQ(XSaveProjectFile(&chartOnly, own.c_str(), eflByExtension, true), 0);
  EXPECT_FALSE(project->GetProjectDate(2, nullptr));

  // A template's chart lands in a plain project: it cannot be written as the template.
  project->SetOrigin(14, 0);
  const std::u16string file = folder.File("design.ztxt");
  EXPECT_EQ(XSaveProjectFile(&chartOnly, file.c_str(), eflTemplate7, false), 106);
  CChoice copy(static_cast<XProject*>(project.get()));
  copy.flags = 0x10;
  EXPECT_EQ(XSaveProjectFile(&copy, file.c_str(), eflTemplate7, false), 0);
}

namespace {

// Field definitions in every kind of use, and one that nothing uses.
class UnusedFieldDefsTest : public SaveChoiceTest {
protected:
  UnusedFieldDefsTest() {
    using formulafixture::Field;
    named = Field(project, efsGeneral);  // the first person field is the project's name field
    shown = Field(project, efsGeneral);
    vlx::CreateDefaultL6Layout(project.get());  // boxes show both fields through it
    unused = Field(project, efsGeneral);
    summed = Field(project, efsNumber);
    total = Field(project, efsNumber, efoComputed);
    sorted = Field(project, efsGeneral);
    listed = Field(project, efsGeneral);
    formulafixture::SetFunction(project, total, ef6Sum, ef6RangeBrn, {{0, formulafixture::Of(summed.get())}});
    CAutoUpdate update(static_cast<XProject*>(project.get()));
    XPtr<XChProfile> profile;
    project->CreateProfile(&profile);
    XPtr<XChProfileItem> item;
    profile->CreateProfileItem(&item, total->GetId(), nullptr);  // a formula field a profile shows
    XPtr<XChReport> report;
    project->CreateReport(&report);
    XPtr<XChRepSortItem> sort;
    report->AddSortItem(sorted->GetId(), &sort, nullptr);
    XPtr<XChIndex> index;
    project->CreateIndex(&index);
    index->AddItem(nullptr, listed->GetId(), nullptr);
  }

  XPtr<vlx::CFieldDef> named, shown, unused, summed, total, sorted, listed;
};

}  // namespace

TEST_F(UnusedFieldDefsTest, OnlyDefinitionsThatNothingUsesGo) {
  CChoice choice(static_cast<XProject*>(project.get()));
  choice.flags = 0x10 | 0x04;
  const std::string trace = SaveAndOpen(choice);
  ASSERT_FALSE(trace.empty());
  EXPECT_FALSE(Holds(trace, vlx::kFieldDefClass, unused->GetKey()));
  const struct {
    const char* use;
    vlx::CFieldDef* fieldDef;
  } used[] = {{"the name field", named}, {"shown by a box layout", shown}, {"summed by a formula", summed}, {"in a profile", total},
              {"sorted by a report", sorted}, {"listed by a directory", listed}};
  for (const auto& u : used) EXPECT_TRUE(Holds(trace, vlx::kFieldDefClass, u.fieldDef->GetKey())) << u.use;
  // The source is not what was written.
  XPtr<XChFieldDef> still;
  EXPECT_TRUE(project->GetFieldDef(unused->GetId(), &still) && still);
}

// The host names project entries that a stripped save leaves out.
TEST_F(SaveChoiceTest, HostEntriesStayOutOfAStrippedSave) {
  struct CEntriesHost : filefixtures::CBackingHost {
    int GetKeyPairs(int kind, const std::pair<int, int>** pairs) override {
      *pairs = kind == 1 ? keys : nullptr;
      return kind == 1 ? 1 : 0;
    }
    const std::pair<int, int> keys[1] = {{1200, 0}};
  } entriesHost;
  XPtr<vlx::CProject> hosted = projectfakes::NewProject(entriesHost);
  XVariant value;
  value.SetTag5(7);
  for (LONG id : {1200, 1201}) hosted->SetParameterValue(id, 0, value);
  CChoice choice(static_cast<XProject*>(hosted.get()));
  choice.flags = 0x10 | 0x01;
  const std::u16string file = folder.File("stripped.ztx");
  ASSERT_EQ(XSaveProjectFile(&choice, file.c_str(), eflByExtension, false), 0);
  XPtr<XProject> opened;
  ASSERT_EQ(XOpenProjectFile(&opened, &host, file.c_str(), eflAny, ettNone), 0);
  XVariant found;
  EXPECT_FALSE(opened->GetParameterValue(1200, 0, found));
  EXPECT_TRUE(opened->GetParameterValue(1201, 0, found));
  EXPECT_TRUE(hosted->GetParameterValue(1200, 0, found));
}

// The flags run outside the import mode; coming back to it must not empty what the import made.
TEST_F(SaveChoiceTest, StrippingDuringAnImportKeepsWhatItMade) {
  project->SetMode(3);
  XPtr<XChProfile> profile;
  {
    CAutoUpdate update(static_cast<XProject*>(project.get()));
    project->CreateProfile(&profile);
  }
  ASSERT_TRUE(profile);
  CChoice choice(static_cast<XProject*>(project.get()));
  choice.flags = 0x02;
  const std::u16string file = folder.File("import.ztx");
  ASSERT_EQ(XSaveProjectFile(&choice, file.c_str(), eflByExtension, false), 0);
  EXPECT_EQ(project->GetMode(), 3);
  XPtr<XChProfile> still;
  EXPECT_TRUE(project->GetProfile(profile->GetId(), &still) && still);
}

// Saving is no edit: whatever is written, and through whatever copy, the steps the user can undo
// and redo stay as they were, and the first undo takes back the last edit.
TEST_F(SaveChoiceTest, SavingAndCopyingLeaveTheUndoAndRedoSteps) {
  struct Case {
    const char* what;
    int flags;
    EFileType type;
    const char* name;
    bool asSave;
  };
  const Case cases[] = {
      {"save", 0, eflByExtension, "own.ztx", true},
      {"save not as the document's", 0, eflByExtension, "other.ztx", false},
      {"full copy", 0x10, eflByExtension, "copy.ztx", true},
      {"stripped in place", 0x01, eflByExtension, "stripped.ztx", true},
      {"stripped copy of an older version", 0x11, eflProject6, "older.ztx", true},
      {"earliest version, repaired", 0, eflProject4, "earliest.ztx", true},
      {"viewer file", 0, eflByExtension, "viewer.glx", true},
      {"copy for a publish", -1, eflByExtension, "", true},
      {"selection copied and printed", -2, eflByExtension, "", true},
  };
  const auto steps = [this](bool undo) {
    XPtr<XIterator> listed;
    if (!(undo ? project->EnumUndoSteps(&listed) : project->EnumRedoSteps(&listed)) || !listed) return LONG{0};
    return listed->GetSize();
  };
  for (const Case& c : cases) {
    const XPtr<vlx::CPosition> gone = Box(top), back = Box(top);
    const std::vector<LONG> both = Walk();
    Delete(gone);
    Delete(back);
    Undo();  // one step to redo
    const std::vector<LONG> edited = Walk();
    ASSERT_EQ(edited.size() + 1, both.size()) << c.what;
    const LONG undoSteps = steps(true), redoSteps = steps(false);
    ASSERT_EQ(redoSteps, 1) << c.what;
    if (c.flags == -1) {
      XPtr<XProject> copy;
      ASSERT_LE(XCopyProject(&copy, static_cast<XProject*>(project.get())), 9) << c.what;
    } else if (c.flags == -2) {
      XPtr<CPicked> picked(new CPicked(mainSubChart));
      picked->Add(static_cast<XChPosition*>(kept.get()));
      XPtr<XProject> copy;
      ASSERT_LE(XCopySelection(&copy, picked.get()), 9) << c.what;
      project->SetLastPrintedDate(40000.5);
    } else {
      CChoice choice(static_cast<XProject*>(project.get()));
      choice.flags = c.flags;
      choice.repair = true;
      const std::u16string file = folder.File(c.name);
      EXPECT_EQ(XSaveProjectFile(&choice, file.c_str(), c.type, c.asSave), 0) << c.what;
    }
    EXPECT_EQ(steps(true), undoSteps) << c.what;
    EXPECT_EQ(steps(false), redoSteps) << c.what;
    EXPECT_EQ(Walk(), edited) << c.what;
    Undo();  // the last edit: the first box deleted
    EXPECT_EQ(Walk(), both) << c.what;
    Undo(2);
    EXPECT_EQ(Walk().size() + 2, both.size()) << c.what;
  }
}
