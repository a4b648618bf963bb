// Copies between projects: the property copier's adjustments, the chart strategy, whole-project
// copies compared by their enumeration trace, and the person copy's refusals.
#include <functional>
#include <regex>
#include <string>

#include "VLZtsm/CExpression.h"
#include "VLZtxx/CopyExports.h"
#include "VLZtxx/records/CBranchLayout.h"
#include "VLZtxx/records/CExpGroupStyle.h"
#include "VLZtxx/records/CFieldDefStyle.h"
#include "VLZtxx/records/CFormulaStyle.h"
#include "VLZtxx/records/CPosLayout.h"
#include "VLZtxx/records/CReportStyle.h"
#include "VLZtxx/records/CSplitStyle.h"
#include "charts/copies/CChartCopy.h"
#include "charts/copies/CFullCopy.h"
#include "charts/copies/CPropCopier.h"
#include "charts/copies/CopyHelpers.h"
#include "orgdata/boxes/CPosition.h"
#include "VLZtxx/ClearProject.h"
#include "tests/fixtures/ChartFixture.h"
#include "tests/fixtures/CopyFixtures.h"
#include "tests/fixtures/FileFixtures.h"
#include "vlx/XProject.h"

using chartfixture::ChartTest;
using vlx::CPosition;

namespace {

// Exposes the adjustment a copier makes to one property before it applies it.
class CProbe : public CPropCopier {
public:
  using CPropCopier::CPropCopier;
  LONG Adjusted(XProperty* property) {
    preAnalyze(property);
    return property->GetMembers();
  }
};

// Every object a project refers to must lie in that project.
class CForeignRefs : public vlx::XAction {
public:
  explicit CForeignRefs(XProject* project) : m_project(project) {}
  void VisitRef(vlx::XObj* object) override {
    auto* chartObject = dynamic_cast<XObject*>(object);
    if (chartObject && chartObject->GetProject() != m_project) ++foreign;
  }
  void VisitChild(vlx::XObj* child) override {
    if (XDataUnknown* data = child ? child->QueryData() : nullptr) data->DoEnum(this);
  }
  const DWORD* GetVersion() override { return &m_version; }
  int foreign = 0;

private:
  XProject* m_project;
  DWORD m_version = vlx::kCurrentFileVersion;
};

class CopyTest : public ChartTest {
protected:
  static std::string WithoutRecords(const std::string& trace) {
    static const std::regex records(R"(\n\(-(2[0-9]|3[0-2]):[^\n]*-1=\))");
    return std::regex_replace(trace, records, "");
  }
  // The project's serial counter only grows: the copy may stand higher after making its objects.
  static std::string WithoutSerial(std::string trace) {
    const size_t at = trace.find(" 20=");
    if (at != std::string::npos) trace.erase(at, trace.find(' ', at + 1) - at);
    return trace;
  }
  XPtr<XChFieldDef> FieldDef(vlx::CProject* in) {
    CAutoUpdate update(static_cast<XProject*>(in));
    XPtr<XChFieldDef> made;
    in->CreateFieldDef(&made, -1);
    return made;
  }
  // A box under the chart's top box with an office, a record and a person of its own id.
  void AddBox(vlx::CChart* chart) {
    XPtr<XChSubChart> main;
    chart->GetMainSubChart(&main);
    ASSERT_TRUE(main && main->GetTopBox());
    XPtr<XChOffice> office;
    const LONG id = scenario->CreateOffice(&office);
    XPtr<XChPerson> person;
    scenario->CreatePerson(&person);
    CAutoUpdate update(static_cast<XProject*>(project.get()));
    project->Create(XPtr<XDataUnknown>(hierarchy.get()), vlx::kRecordClass, id, nullptr);
    project->Create(static_cast<XDataUnknown*>(main->GetTopBox()), vlx::kPositionClass, id, nullptr);
    if (office && person) project->ExecuteCommand(XCommand(kAssignCode, person.get(), office.get()));
  }
  template <class Style>
  static XPtr<XProperty> Prop(EXProperty kind, LONG members, void (*fill)(Style&) = nullptr) {
    XPtr<XProperty> property;
    XCreateProp(&property, kind);
    if (auto* style = dynamic_cast<Style*>(property.get()); style && fill) fill(*style);
    if (property) property->SetMembers(members);
    return property;
  }
};

TEST_F(CopyTest, CrossProjectCopyLeavesOutWhatReferesToTheSource) {
  XPtr<vlx::CProject> other = projectfakes::NewProject(host);
  const XPtr<XChFieldDef> source = FieldDef(project), sameProject = FieldDef(project), foreign = FieldDef(other);
  static XPtr<XChFieldDef> field;
  field = FieldDef(project);
  struct Case {
    const char* what;
    XPtr<XProperty> property;
    LONG across, within;
  } cases[] = {
      {"branch displacement", Prop<CBranchLayout>(XP_BRANCH_LAYOUT, 0x7), 0x3, 0x3},
      {"position layout", Prop<CPosLayout>(XP_POS_LAYOUT, 0x1F7FF), 0x1F7FF & ~0xD400, 0x1F7FF & ~0xD400},
      {"count needs no field", Prop<CFormulaStyle>(XP_FORMULA, 0x3, [](CFormulaStyle& s) { s.function = ef6Cnt; }), 0x3, 0x3},
      {"average of a source field", Prop<CFormulaStyle>(XP_FORMULA, 0x3, [](CFormulaStyle& s) {
         s.function = ef6Avg;
         s.fieldRef = field;
       }), 0x2, 0x3},
      {"group expression", Prop<CExpGroupStyle>(XP_EXP_GROUP, 0x3, [](CExpGroupStyle& s) { s.expression = CExpression::New(true); }), 0x2, 0x3},
      {"report selection", Prop<CReportStyle>(XP_REPORT, 0xC, [](CReportStyle& s) { s.selection = CExpression::New(true); }),
       0x4, 0xC},
      {"split criterion", Prop<CSplitStyle>(XP_SPLIT, 0x3, [](CSplitStyle& s) { s.splitValue.SetObject(CExpression::New(true)); }),
       0x1, 0x3},
      {"split field", Prop<CSplitStyle>(XP_SPLIT, 0x5, [](CSplitStyle& s) { s.splitRef = XPtr<vlx::XObj>(field.get()); }), 0x1,
       0x5},
  };
  for (Case& row : cases) {
    ASSERT_TRUE(row.property) << row.what;
    XPtr<XProperty> copy;
    ASSERT_TRUE(row.property->Duplicate(&copy) && copy) << row.what;
    CProbe across(nullptr, nullptr), within(nullptr, nullptr);
    across.propcpy(foreign, source);
    within.propcpy(sameProject, source);
    EXPECT_EQ(across.Adjusted(row.property), row.across) << row.what;
    EXPECT_EQ(within.Adjusted(copy), row.within) << row.what;
  }
  field.Release();
}

// Member 10, a hierarchy's key, comes from the source only when the copy crosses projects.
TEST_F(CopyTest, FullCopyTakesAHierarchysKeyOnlyFromAnotherProject) {
  XPtr<XChHierarchy> sibling, first, abroad;
  scenario->CreateHierarchy(&sibling);
  XPtr<vlx::CProject> other = projectfakes::NewProject(host);
  XPtr<XChScenario> otherScenario;
  other->CreateScenario(&otherScenario, nullptr);
  ASSERT_TRUE(otherScenario);
  otherScenario->CreateHierarchy(&first);
  otherScenario->CreateHierarchy(&abroad);
  ASSERT_TRUE(sibling && abroad);
  const LONGLONG own = sibling->GetKey64();
  ASSERT_NE(own, hierarchy->GetKey64());
  ASSERT_NE(abroad->GetKey64(), hierarchy->GetKey64());
  for (vlx::CProject* in : {project.get(), other.get()}) {
    in->BeginBulkUpdate();
    vlx::CFullCopy(in == project.get() ? sibling.get() : abroad.get()).Prepare(hierarchy.get());
    in->EndBulkUpdate();
  }
  EXPECT_EQ(sibling->GetKey64(), own);
  EXPECT_EQ(abroad->GetKey64(), hierarchy->GetKey64());
}

TEST_F(CopyTest, ChartCopyGivesTheMainSubChartTheNewChartsId) {
  XPtr<vlx::CChart> from = NewChart(), to = NewChart();
  ASSERT_TRUE(from && to);
  AddBox(from);
  {
    CAutoUpdate update(static_cast<XProject*>(project.get()));
    vlx::CChartCopy(static_cast<XChart*>(to.get())).CopyChart(from);
  }
  XPtr<XChSubChart> main;
  ASSERT_TRUE(to->GetMainSubChart(&main) && main);
  EXPECT_EQ(main->GetId(), to->GetId());
  XPtr<XChSubChart> stray;
  EXPECT_FALSE(to->GetSubChart(from->GetId(), &stray));
  XPtr<XIterator> boxes;
  main->GetTopBox()->GetSubObjects(vlx::kPositionClass, &boxes);
  EXPECT_EQ(projectfakes::Count(boxes), 1);
}

// The assistants group arrives before the style that makes it one: once the style is there, the
// box it hangs under has no department groups, in every way a box tree is built anew.
TEST_F(CopyTest, BoxWithAssistantsHasNoDepartmentGroupsInItsCopies) {
  XPtr<vlx::CChart> chart = NewChart();
  XPtr<XChSubChart> main;
  ASSERT_TRUE(chart && chart->GetMainSubChart(&main) && main->GetTopBox());
  XPtr<XChPosition> box, assistant;
  ASSERT_TRUE(main->GetTopBox()->Insert(2, &box) && box);
  ASSERT_TRUE(box->Insert(3, &assistant) && assistant);
  ASSERT_FALSE(box->GetFlags(0) & CPosition::kHasDepartments);
  filefixtures::CTempFolder folder;
  const std::u16string file = folder.File("assistants.ztx");
  const auto topOf = [](XChSubChart* subChart) { return subChart ? subChart->GetTopBox() : nullptr; };
  const auto firstOf = [&](XProject* in) {
    XPtr<XChSubChart> first;
    if (in) in->GetFirstSubChart(&first);
    return first;
  };
  XPtr<XProject> copy;
  struct Case {
    const char* what;
    std::function<CPosition*()> copiedTop;
  } cases[] = {
      {"project copy", [&]() -> CPosition* { return XCopyProject(&copy, project) <= kFailureAbove ? topOf(firstOf(copy)) : nullptr; }},
      {"selection copy",
       [&]() -> CPosition* {
         XPtr<copyfixtures::CPicked> picked(new copyfixtures::CPicked(main));
         picked->Add(box.get());
         picked->Add(assistant.get());
         return XCopySelection(&copy, picked) == 0 ? topOf(firstOf(copy)) : nullptr;
       }},
      {"chart copy",
       [&]() -> CPosition* {
         XPtr<XChart> made;
         XPtr<XChSubChart> madeMain;
         if (scenario->CreateChart(&made, chart.get(), chart.get(), nullptr, false) == -1 || !made->GetMainSubChart(&madeMain)) return nullptr;
         return topOf(madeMain);
       }},
      {"saved and opened",
       [&]() -> CPosition* {
         if (XSaveProjectFile(static_cast<XProject*>(project.get()), file.c_str(), eflByExtension, true) != 0) return nullptr;
         XOpenProjectFile(&copy, &host, file.c_str(), eflAny, ettNone);
         return topOf(firstOf(copy));
       }},
  };
  for (Case& row : cases) {
    SCOPED_TRACE(row.what);
    CPosition* const top = row.copiedTop();
    ASSERT_TRUE(top);
    const auto children = top->ChildrenInOrder();
    ASSERT_EQ(children.size(), 1u);
    CPosition* const copied = children.front();
    EXPECT_EQ(copied->GetId(), box->GetId());
    EXPECT_FALSE(copied->GetFlags(0) & CPosition::kHasDepartments);
    CBranchLayout layout(CBranchLayout::M_STYLE);
    ASSERT_TRUE(copied->GetBranchLayout(layout));
    EXPECT_EQ(layout.style, 0);
    ASSERT_EQ(copied->ChildrenInOrder().size(), 1u);
    EXPECT_EQ(copied->ChildrenInOrder().front()->BranchStyle(), CPosition::kAssistantsStyle);
  }
}

TEST_F(CopyTest, WholeProjectCopyEqualsItsSourceAndKeepsItsIdentity) {
  filefixtures::Fill(project);
  FieldDef(project);
  FieldDef(project);
  project->SetOrigin(14, 0);  // a design template
  project->SetFilePath(u"/tmp/design.ztt");

  XPtr<XProject> copy;
  ASSERT_LE(XCopyProject(&copy, project), 9);
  ASSERT_TRUE(copy);
  // The copy takes only the format records its objects refer to; the source's cache may hold more.
  EXPECT_EQ(WithoutRecords(WithoutSerial(filefixtures::CTrace::Of(static_cast<XProject*>(copy.get())))),
            WithoutRecords(WithoutSerial(filefixtures::CTrace::Of(static_cast<XProject*>(project.get())))));
  EXPECT_EQ(copy->GetVersion()->GetFileType(), 14);
  EXPECT_EQ(copy->GetVersion()->GetTemplateKind(), 0);
  CString path;
  EXPECT_TRUE(copy->GetVersion()->GetFilePath(path) && path == CString(u"/tmp/design.ztt"));

  XPtr<vlx::CProject> cleared = projectfakes::NewProject(host);
  EXPECT_LE(XClearProject(cleared, project), 9);
  EXPECT_EQ(cleared->GetVersion()->GetFileType(), 13);
  EXPECT_FALSE(cleared->GetVersion()->GetFilePath(path));
  EXPECT_EQ(XClearProject(cleared, cleared), -2);  // a project is not its own source
}

TEST_F(CopyTest, WholeProjectCopyKeepsTheCurrentHierarchyAndItsRange) {
  CHierarchyRange range;
  range.first = 3;
  range.text1 = u"view";
  hierarchy->MakeCurrent(&range);
  CProjectFileInfo source, copied;
  project->GetInfo(source, CProjectFileInfo::kMaskKeys);
  ASSERT_NE(source.key1, -1);
  XPtr<XProject> copy;
  ASSERT_LE(XCopyProject(&copy, project), 9);
  ASSERT_TRUE(copy);
  copy->GetInfo(copied, CProjectFileInfo::kMaskKeys);
  EXPECT_EQ(std::pair(copied.key1, copied.key2), std::pair(source.key1, source.key2));
  EXPECT_EQ(copied.range.first, 3);
  EXPECT_EQ(copied.range.text1, CString(u"view"));
}

// A scenario made from another holds the same objects under the same ids, each its own, and lists
// its charts in the source's order: nothing in the copy refers into the source, and undo and redo
// take the copy away and bring it back.
TEST_F(CopyTest, ScenarioMadeFromAnotherIsAFullCopyOfIt) {
  XPtr<vlx::CChart> first = NewChart(), second = NewChart();
  ASSERT_TRUE(first && second);
  AddBox(first);
  AddBox(first);
  {
    CAutoUpdate update(static_cast<XProject*>(project.get()));
    const vlx::XPlacePair after{first.get(), second.get()};
    scenario->SetValueById(vlx::CScenario::kAfter, &after, vlx::kChartClass);
  }
  XPtr<XChScenario> copy;
  const LONG id = project->CreateScenario(&copy, scenario);
  ASSERT_NE(id, -1);
  ASSERT_TRUE(copy);
  EXPECT_NE(id, scenario->GetId());
  // Serial keys (10) and the chart order by serials (20) are the copy's own; the mark of the
  // project's current page (12) goes with the copy.
  const auto contents = [](XChScenario* of) {
    const std::string trace = filefixtures::CTrace::Of(of);
    return std::regex_replace(trace.substr(trace.find(' ')), std::regex(" (10|20)=[0-9a-f]{8}| 12="), "");
  };
  EXPECT_EQ(contents(copy), contents(scenario));
  const auto chartIds = [](XChScenario* of) {
    XPtr<XIterator> charts;
    of->EnumCharts(&charts);
    std::vector<LONG> ids;
    for (XPtr<vlx::XObj> item; charts && charts->GetNext(&item) && item;) ids.push_back(XPtr<XChart>(item.get())->GetId());
    return ids;
  };
  EXPECT_EQ(chartIds(copy), (std::vector<LONG>{second->GetId(), first->GetId()}));

  struct CIntoSource : vlx::XAction {
    void VisitRef(vlx::XObj* object) override { found += vlx::FindOwnerOfClass(object, vlx::kScenarioClass) == source; }
    void VisitChild(vlx::XObj* child) override {
      if (XDataUnknown* data = child ? child->QueryData() : nullptr) data->DoEnum(this);
    }
    vlx::CDataUnknown* source = nullptr;
    int found = 0;
  } refs;
  refs.source = scenario.get();
  refs.VisitChild(copy);
  EXPECT_EQ(refs.found, 0);

  const std::string copied = contents(copy);
  copy.Release();
  Undo();
  EXPECT_FALSE(project->GetScenario(id, nullptr));
  Undo(1);
  ASSERT_TRUE(project->GetScenario(id, &copy) && copy);
  EXPECT_EQ(contents(copy), copied);
  EXPECT_EQ(chartIds(copy), (std::vector<LONG>{second->GetId(), first->GetId()}));
}

TEST_F(CopyTest, CopyOfChartsAndBoxesRefersOnlyToItself) {
  XPtr<vlx::CChart> chart = NewChart();
  ASSERT_TRUE(chart);
  AddBox(chart);
  AddBox(chart);
  FieldDef(project);
  XPtr<XProject> copy;
  ASSERT_LE(XCopyProject(&copy, project), 9);
  ASSERT_TRUE(copy);
  CForeignRefs refs(copy);
  refs.VisitChild(static_cast<vlx::XObj*>(static_cast<XProject*>(copy.get())));
  EXPECT_EQ(refs.foreign, 0);
  XPtr<XChScenario> copied;
  ASSERT_TRUE(copy->GetScenario(scenario->GetId(), &copied) && copied);
  XPtr<XIterator> offices;
  copied->EnumOffices(&offices);
  EXPECT_EQ(projectfakes::Count(offices), 2);
}

TEST_F(CopyTest, ExportsRefuseBadArgumentsAndHandOutNothing) {
  XProject* out = reinterpret_cast<XProject*>(&host);  // not null, so that clearing shows
  EXPECT_EQ(XCopyProject(nullptr, project), -2);
  EXPECT_EQ(XCopyProject(&out, nullptr), -2);
  EXPECT_EQ(out, nullptr);
  XPtr<CStdListIterator> empty(new CStdListIterator);
  out = reinterpret_cast<XProject*>(&host);
  EXPECT_EQ(XCopyPersons(&out, empty.get()), 1);
  EXPECT_EQ(out, nullptr);
  EXPECT_EQ(XCopySelection(&out, nullptr), 1);
}

TEST_F(CopyTest, PersonCopyTakesOneScenarioAndPlacesTheFirstPerson) {
  XPtr<XChPerson> first, second, elsewhere;
  scenario->CreatePerson(&first);
  scenario->CreatePerson(&second);
  XPtr<XChScenario> otherScenario;
  project->CreateScenario(&otherScenario, nullptr);
  ASSERT_TRUE(first && second && otherScenario);
  otherScenario->CreatePerson(&elsewhere);

  XPtr<CStdListIterator> mixed(new CStdListIterator);
  mixed->push_back(XPtr<vlx::XObj>(first.get()));
  mixed->push_back(XPtr<vlx::XObj>(elsewhere.get()));
  XPtr<XProject> copy;
  EXPECT_EQ(XCopyPersons(&copy, mixed.get()), -5);
  EXPECT_FALSE(copy);

  XPtr<CStdListIterator> persons(new CStdListIterator);
  persons->push_back(XPtr<vlx::XObj>(first.get()));
  persons->push_back(XPtr<vlx::XObj>(second.get()));
  ASSERT_EQ(XCopyPersons(&copy, persons.get()), 0);
  ASSERT_TRUE(copy);
  XPtr<XChScenario> copied;
  ASSERT_TRUE(copy->GetScenario(scenario->GetId(), &copied) && copied);
  XPtr<XChPerson> placed, unplaced;
  EXPECT_TRUE(copied->GetPerson(first->GetId(), &placed) && placed);
  EXPECT_TRUE(copied->GetPerson(second->GetId(), &unplaced) && unplaced);
  XPtr<XIterator> offices;
  placed->EnumOffices(&offices);
  EXPECT_EQ(projectfakes::Count(offices), 1);
  unplaced->EnumOffices(&offices);
  EXPECT_EQ(projectfakes::Count(offices), 0);
}

}  // namespace
