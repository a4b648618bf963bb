// A run without pages through the test adapter: the records are read, their data settings made
// and the hierarchy built, so the project ends with its chart.
#include <QApplication>
#include <QLineEdit>
#include <QTimer>
#include <QToolButton>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <climits>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "HierarchyFixture.h"
#include "SaveDialogAnswer.h"
#include "TemplateFixture.h"
#include "VLZtxx/files/ProjectFiles.h"
#include "VLZtxx/records/CAuxLineStyle.h"
#include "VLZtxx/records/CBoxStyle.h"
#include "VLZtxx/records/CBranchLayout.h"
#include "VLZtxx/records/CDrawingStyle.h"
#include "VLZtxx/records/CFieldDefStyle.h"
#include "VLZtxx/records/CFieldValStyle.h"
#include "VLZtxx/records/CFormula6.h"
#include "VLZtxx/records/CPosLayout.h"
#include "VLZtxx/records/CProjectStyle.h"
#include "VLZtxx/records/CTextStyle.h"
#include "VLZtxx/records/EFormula6.h"
#include "import/fields/ProjectFields.h"
#include "ZT5Wizard/RefreshKeyField.h"
#include "ZT5Wizard/CSpecialColumnApplier.h"
#include "import/steps/CChartOutputWA.h"
#include "ZT5Wizard/ImportMaps.h"
#include "ZT5Wizard/ImportWizardEntry.h"
#include "platform/ByteIO.h"
#include "vlx/XChDrawing.h"
#include "platform/ui/FileDialog.h"
#include "platform/ui/MessageBox.h"
#include "platform/ModuleLibrary.h"
#include "platform/OleDate.h"

namespace {

struct ImportWizardEntryTest : HierarchyFixture {
  void SetUp() override {
    setenv("ZT_TEST_ADAPTER", "1", 1);
    HierarchyFixture::SetUp();
  }
  void TearDown() override {
    runner.reset();
    HierarchyFixture::TearDown();
    unsetenv("ZT_TEST_ADAPTER");
  }
  // A fresh project and manager over a source of the given rows, run in the given mode.
  CImportManager& Prepare(const std::string& rows, ERunMode mode, const std::string& header = "name\tid\treportsto") {
    const std::string source = (folder / "staff.tab").string();
    std::ofstream(source) << header << "\n" << rows;
    runner.reset();
    manager.reset();  // the fixture's own run lets its project go first
    scenario.Release();
    project.Release();
    XCreateProject(&project, &host, false, nullptr);
    project->CreateNamedScenario(&scenario, u"", false);
    runner = std::make_unique<CImportManager>(db.get());
    CIPInfo info;
    info.m_strInputSource = FromUtf8(source);
    info.m_strAdapterDLL = FromUtf8(GetModuleFolder() + "/libZtTestAdapter.so");
    info.m_nRunMode = mode;
    runner->SetIPInfo(info);
    EXPECT_TRUE(runner->Create(project.get(), nullptr, false, true, true));
    return *runner;
  }
  // A new project with the fixture's fields and its own manager, as the fixture begins.
  void FreshProject() {
    manager.reset();
    scenario.Release();
    project.Release();
    XCreateProject(&project, &host, false, nullptr);
    project->CreateNamedScenario(&scenario, u"", false);
    manager = std::make_unique<CImportManager>(db.get());
    ASSERT_TRUE(manager->Create(project.get(), nullptr, true, false, false));
    name = NewField(u"name");
    id = NewField(u"id");
    reportsTo = NewField(u"reportsto");
    dept = NewField(u"dept");
    Keys(id, reportsTo);
  }
  std::string Contents(const std::filesystem::path& file) {
    std::ostringstream text;
    text << std::ifstream(file, std::ios::binary).rdbuf();
    return text.str();
  }
  int Persons() {
    XPtr<XIterator> persons;
    scenario->EnumPersons(&persons);
    int count = 0;
    for (XPtr<vlx::XObj> person; persons && persons->GetNext(&person);) ++count;
    return count;
  }
  std::unique_ptr<CImportManager> runner;
};

TEST(ChartOutputNameTest, TheSourceLosesOnlyTheExtensionOfItsLastComponent) {
  const struct {
    const char16_t* source;
    const char* output;
    const char* title;
  } cases[] = {
      {u"C:\\data\\staff.xls", "C:\\data\\staff.ztx", "staff"},
      {u"/data.v2/staff", "/data.v2/staff.ztx", "staff"},
      {u"staff", "staff.ztx", "staff"},
      {u"/in/staff.tab", "/in/staff.ztx", "staff"},
  };
  for (const auto& each : cases) {
    CString title;
    EXPECT_EQ(Narrow(DefaultOutputFile(each.source, &title)), each.output) << Narrow(each.source);
    EXPECT_EQ(Narrow(title), each.title);
  }
}

TEST_F(ImportWizardEntryTest, TheFinishedRunIsSavedBesideItsSourceAndReopens) {
  CImportManager& run = Prepare("Ada\t1\t\nBob\t2\t1\n", kRunSilent);
  const std::string before = Contents(folder / "staff.tab");
  ASSERT_EQ(DoXImportWizard(db.get(), project.get(), &run, nullptr, 0, 0, true), 1);
  EXPECT_EQ(Contents(folder / "staff.tab"), before);
  XPtr<XProject> saved;
  ASSERT_EQ(XOpenProjectFile(&saved, &host, FromUtf8((folder / "staff.ztx").string()), eflProject7, ETemplateType(-1)), 0);
  XVariant imported;
  EXPECT_TRUE(saved->GetParameterValue(1178, -1, imported) && imported.GetByte() == 1);
  EXPECT_TRUE(saved->GetParameterValue(1229, -1, imported) && imported.GetByte() == 1);
  EXPECT_TRUE(boxes.empty());
}

// The saved chart keeps what a refresh needs: every field mapped onto itself (entry 1204, 8) and
// on the hierarchy the key field, the time, the source and the adapter, byte for byte.
TEST_F(ImportWizardEntryTest, TheSavedChartCarriesWhatARefreshNeeds) {
  SetOleDateClock([] { return 46000.25; });
  CImportManager& run = Prepare("Ada\t1\t\nBob\t2\t1\n", kRunSilent);
  ASSERT_EQ(DoXImportWizard(db.get(), project.get(), &run, nullptr, 0, 0, true), 1);
  SetOleDateClock(nullptr);
  XPtr<XProject> saved;
  ASSERT_EQ(XOpenProjectFile(&saved, &host, FromUtf8((folder / "staff.ztx").string()), eflProject7, ETemplateType(-1)), 0);

  std::vector<std::pair<LONG, std::string>> expected;
  LONG idField = -1;
  for (const XPtr<XChFieldDef>& field : ProjectFields(saved.get())) {
    const std::string fieldName = Narrow(dynamic_cast<XObject*>(field.get())->GetName());
    expected.emplace_back(field->GetId(), fieldName);
    if (fieldName == "id") idField = field->GetId();
  }
  XVariant mapping;
  ASSERT_TRUE(saved->GetParameterValue(1204, 8, mapping) && mapping.GetBytes());
  CByteReader read(mapping.GetBytes(), mapping.GetLength());
  uint32_t header = 0;
  ASSERT_TRUE(read.U32(header));
  EXPECT_EQ(header, (1u << 16) | expected.size());
  std::vector<std::pair<LONG, std::string>> entries;
  for (int32_t chartId, sourceId, refreshed, length; read.I32(chartId) && read.I32(sourceId) && read.I32(refreshed) && read.I32(length);) {
    std::string text;
    for (uint16_t unit; length-- > 0 && read.U16(unit);) text += static_cast<char>(unit);
    EXPECT_EQ(sourceId, chartId);
    EXPECT_EQ(refreshed, 1);
    entries.emplace_back(chartId, text);
  }
  EXPECT_EQ(entries, expected);

  CByteWriter stamp;
  stamp.I32(-1);
  stamp.I32(idField);
  stamp.F64(46000.25);
  stamp.U32(1);  // the refresh flags: the keys are in the UTF-16 form
  stamp.U32(0);
  for (const CString& text : {run.GetInputSource(), run.GetAdapterName()}) {
    for (const char16_t unit : text.str()) stamp.U16(unit);
    stamp.U16(0);
  }
  XPtr<XIterator> items;
  XPtr<vlx::XObj> first;
  saved->EnumScenarios(&items);
  ASSERT_TRUE(items && items->GetNext(&first));
  XPtr<XChScenario> savedScenario(first.get());
  savedScenario->EnumHierarchies(&items);
  ASSERT_TRUE(items && items->GetNext(&first));
  XPtr<XChHierarchy> stamped(first.get());
  std::vector<BYTE> kept(stamped->GetRefreshStamp(nullptr, 0));
  stamped->GetRefreshStamp(kept.data(), static_cast<LONG>(kept.size()));
  EXPECT_EQ(kept, stamp.Data());
  EXPECT_FALSE(run.GetAdapterName().IsEmpty());
}

// The fields the boxes show are centred without word wrap.
TEST_F(ImportWizardEntryTest, ShownFieldsAreCentredWithoutWordWrap) {
  CImportManager& run = Prepare("Ada\t1\t\nBob\t2\t1\n", kRunSilent);
  ASSERT_EQ(DoXImportWizard(db.get(), project.get(), &run, nullptr, 0, 0, true), 1);
  const XPtr<XChPosition> bob = Find("Bob");
  ASSERT_TRUE(bob);
  XPtr<XIterator> fields;
  bob->EnumFields(&fields);
  int shown = 0;
  for (XPtr<vlx::XObj> item; fields && fields->GetNext(&item); ++shown) {
    auto* proped = dynamic_cast<XProped*>(item.get());
    XPtr<XProperty> text;
    ASSERT_TRUE(proped && XCreateProp(&text, XP_TEXT));
    text->SetMembers(CTextStyle::M_ALIGN | CTextStyle::M_WORD_WRAP);
    ASSERT_TRUE(proped->GetProp(0, text.get()));
    auto* style = dynamic_cast<CTextStyle*>(text.get());
    EXPECT_EQ(style->align, 30);
    EXPECT_EQ(style->wordWrap, 0);
  }
  EXPECT_GE(shown, 2) << "every field, not only the first";
}

// Reports-To becomes a formula showing the manager's Position key, only when both fields were
// imported and differ.
TEST_F(ImportWizardEntryTest, ReportsToBecomesAFormulaOnlyOverTwoImportedFields) {
  const struct {
    int32_t reportsToKind;
    bool samePosition;
    bool formula;
  } cases[] = {{0, false, true}, {2, false, false}, {0, true, false}};
  for (const auto& each : cases) {
    FreshProject();
    CImportFieldTable table;
    table.GetEntry(id).kind = 0;
    table.GetEntry(reportsTo).kind = each.reportsToKind;
    CSpecialColumnApplier(project.get(), table).MakeReportsToFormula(reportsTo, each.samePosition ? reportsTo : id);
    XPtr<XChFieldDef> reportsToField, positionField;
    ASSERT_TRUE(project->GetFieldDef(reportsTo, &reportsToField) && project->GetFieldDef(id, &positionField));
    CFieldDefStyle owner(CFieldDefStyle::M_OWNER);
    CFormula6 formula(CFormula6::M_FUNCTION);
    ASSERT_TRUE(reportsToField->GetFieldDefStyle(owner));
    EXPECT_EQ(owner.owner == efoComputed, each.formula) << each.reportsToKind << each.samePosition;
    const bool read = reportsToField->GetFormula6(formula);
    bool namesPosition = false;
    for (const auto& [key, value] : formula.arguments)
      namesPosition |= value.Tag() == XVariant::kObject && value.GetObject() == static_cast<vlx::XObj*>(positionField.get());
    const bool managersKey = read && formula.function == ef6Ref && formula.range == ef6RangeMgr && namesPosition;
    EXPECT_EQ(managersKey, each.formula) << each.reportsToKind << each.samePosition;
  }
}

// The dotted-line field is marked; its lines follow later changes only when asked and the field
// was imported.
TEST_F(ImportWizardEntryTest, TheDottedLineFieldIsMarkedAndFollowedWhenImported) {
  const struct {
    bool autoUpdate, notImported, follows;
  } cases[] = {{true, false, true}, {true, true, false}, {false, false, false}};
  for (const auto& each : cases) {
    FreshProject();
    SetupDottedLineField(project.get(), nullptr, dept, each.autoUpdate, each.notImported);
    XPtr<XChFieldDef> field;
    ASSERT_TRUE(project->GetFieldDef(dept, &field));
    CFieldDefStyle marked(CFieldDefStyle::M_FLAG4);
    ASSERT_TRUE(field->GetFieldDefStyle(marked));
    EXPECT_TRUE(marked.flags & 0x10);
    CProjectStyle options(CProjectStyle::M_PROJECT_FLAG14);
    ASSERT_TRUE(project->GetProjectStyle(options));
    EXPECT_EQ(options.projectFlag14 != 0, each.follows) << each.autoUpdate << each.notImported;
  }
  SetupDottedLineField(project.get(), nullptr, 999, true, false);  // no such field: nothing to do
}

// Branch sizes count the box itself and everything below it; the first of equals wins.
TEST_F(ImportWizardEntryTest, TheLargestBranchIsFoundAmongTheGivenBoxes) {
  Records({{u"Ada", u"1", u""}, {u"Bob", u"2", u"1"}, {u"Cy", u"3", u"1"}, {u"Di", u"4", u"2"}, {u"Ed", u"5", u"3"}});
  Build();
  const struct {
    std::vector<std::string> boxes;
    const char* largest;
    LONG count;
  } cases[] = {{{"Cy", "Bob", "Ada"}, "Ada", 5}, {{"Bob", "Cy"}, "Bob", 2}, {{"Cy", "Bob"}, "Cy", 2}, {{"Di"}, "Di", 1}};
  for (const auto& each : cases) {
    XPtr<CStdListIterator> list(new CStdListIterator);
    for (const std::string& wanted : each.boxes) list->emplace_back(Find(wanted).get());
    LONG count = -1;
    const XPtr<XChPosition> largest = FindLargestBranch(list.get(), count);
    ASSERT_TRUE(largest);
    EXPECT_EQ(Name(largest.get()), each.largest);
    EXPECT_EQ(count, each.count) << each.largest;
  }
  LONG count = -1;
  EXPECT_FALSE(FindLargestBranch(nullptr, count));
  EXPECT_EQ(count, 0);

  const XPtr<XChPosition> bob = Find("Bob");
  SetObjectFlag(bob.get(), 0x100, true);
  EXPECT_TRUE(dynamic_cast<XObject*>(bob.get())->GetMarks() & 0x100);
  SetObjectFlag(bob.get(), 0x100, false);
  EXPECT_FALSE(dynamic_cast<XObject*>(bob.get())->GetMarks() & 0x100);
  SetObjectFlag(nullptr, 0x100, true);
}

TEST(SpecialColumnApplierTest, SequenceValuesAreNumbersOrRowPlacePairs) {
  const struct {
    const char16_t* text;
    bool parsed;
    int32_t first, second;
    bool pair;
  } cases[] = {
      {u"2", true, 2, 0, false},          {u"1:2", true, 1, 2, true},          {u"1:", true, 1, 0, true},
      {u"2147483647", true, INT32_MAX, 0, false}, {u"2147483648", false, 0, 0, false}, {u"99999999999", false, 0, 0, false},
      {u"1:2:3", false, 0, 0, false},     {u"x", false, 0, 0, false},          {u"", false, 0, 0, false},
      {u" 1", false, 0, 0, false},        {u"-1", false, 0, 0, false},
  };
  for (const auto& each : cases) {
    int32_t first = 0, second = 0;
    bool pair = false;
    ASSERT_EQ(CSpecialColumnApplier::ParseSequenceKey(each.text, first, second, pair), each.parsed) << Narrow(each.text);
    if (!each.parsed) continue;
    EXPECT_EQ(first, each.first) << Narrow(each.text);
    EXPECT_EQ(second, each.second) << Narrow(each.text);
    EXPECT_EQ(pair, each.pair) << Narrow(each.text);
  }
}

// Rows of two columns or fewer still take four; the multi-column styles keep their form, their
// carried bits and a larger column count; at most sixteen.
TEST(SpecialColumnApplierTest, ABranchInRowsTakesABandedStyle) {
  const struct {
    LONG before;
    int columns;
    LONG banded;
  } cases[] = {
      {0, 4, 0x20216},       {0, 6, 0x30216},        {0, 20, 0x80216},       {11, 5, 0x20216},
      {7, 4, 0x20316},       {9, 8, 0x40316},        {0x30116, 4, 0x30316},  {0x30056, 4, 0x30256},
      {0x10216, 8, 0x40216}, {0x20316, 4, 0x20316},  {0x30436, 4, 0x20216},
  };
  for (const auto& each : cases)
    EXPECT_EQ(CSpecialColumnApplier::BandedStyle(each.before, each.columns), each.banded) << std::hex << each.before;
}

// Numbers order Ada's subordinates; pairs put Bob's into rows ahead of the ones without a usable
// value, and give Bob a banded style of four columns.
TEST_F(ImportWizardEntryTest, SequenceValuesOrderSubordinatesAndLayRowsOut) {
  CImportManager& run = Prepare(
      "Ada\t1\t\t\nBob\t2\t1\t2\nCy\t3\t1\t1\nDi\t4\t1\t3\nEd\t5\t2\tx\nFay\t6\t2\t2:1\nGus\t7\t2\t1:2\n"
      "Hal\t8\t2\t1:1\nIan\t9\t2\t1:1\nJo\t10\t2\t1:2:3\nKim\t11\t2\t99999999999\nLu\t12\t2\t\n",
      kRunSilent, "name\tid\treportsto\tsequence");
  ASSERT_EQ(DoXImportWizard(db.get(), project.get(), &run, nullptr, 0, 0, true), 1);
  EXPECT_EQ(Tree(), "Ada*(Cy Bob(Hal Gus Fay Ed Ian Jo Kim Lu) Di)");
  CBranchLayout branch(CBranchLayout::M_STYLE);
  ASSERT_TRUE(Find("Bob")->GetBranchLayout(branch));
  EXPECT_EQ(branch.style, 0x20216);
  // The engine numbers the rows it lays out; Hal and Gus share one, Fay has the next.
  std::vector<int32_t> rows;
  for (const char* name : {"Hal", "Gus", "Fay"}) {
    CPosLayout layout(CPosLayout::M_POS_CODE2);
    ASSERT_TRUE(Find(name)->GetPosLayout(layout, 0));
    rows.push_back(layout.posCode2);
  }
  EXPECT_EQ(rows[1], rows[0]);
  EXPECT_EQ(rows[2], rows[0] + 1);
}

// Bob's "3;;4" draws lines to Cy and Di; a key with a leading space or without a box draws none.
TEST_F(ImportWizardEntryTest, AuxReportsToDrawsALineToEveryBoxOfTheKeys) {
  CImportManager& run = Prepare("Ada\t1\t\t\nBob\t2\t1\t3;;4\nCy\t3\t1\t\nDi\t4\t2\t 3\nEd\t5\t2\t9\n", kRunSilent,
                                "name\tid\treportsto\tauxreportsto");
  ASSERT_EQ(DoXImportWizard(db.get(), project.get(), &run, nullptr, 0, 0, true), 1);
  const auto nameOf = [this](vlx::XObj* object) {
    XPtr<XChRecord> record(object);
    XPtr<XChOffice> office;
    XPtr<XChPerson> person;
    XPtr<XChFieldVal> value;
    return record && record->GetOffice(&office) && office && office->GetPerson(&person) && person->GetFieldVal(name, &value)
               ? Narrow(GetFieldValText(value.get()))
               : std::string("?");
  };
  std::vector<std::string> lines;
  XPtr<XIterator> all;
  Chart()->EnumAuxLines(&all);
  for (XPtr<vlx::XObj> item; all && all->GetNext(&item);) {
    XPtr<XChAuxLine> line(item.get());
    CAuxLineStyle ends(CAuxLineStyle::M_POSITION_ONE | CAuxLineStyle::M_POSITION_TWO | CAuxLineStyle::M_EDGE_ONE |
                       CAuxLineStyle::M_EDGE_TWO);
    ASSERT_TRUE(line && line->GetAuxLineStyle(ends));
    EXPECT_EQ(ends.edgeOne, EDGE_BOTTOM);
    EXPECT_EQ(ends.edgeTwo, EDGE_BOTTOM);
    lines.push_back(nameOf(ends.positionOne.get()) + ">" + nameOf(ends.positionTwo.get()));
  }
  std::sort(lines.begin(), lines.end());
  EXPECT_EQ(lines, (std::vector<std::string>{"Bob>Cy", "Bob>Di"}));
}

TEST(SpecialColumnApplierTest, LinkValuesShowALabelOrTheAddress) {
  const struct {
    const char16_t* text;
    const char16_t* shown;
    const char16_t* link;
  } cases[] = {
      {u"http://x.org/a", u"http://x.org/a", u"http://x.org/a"},
      {u"Home : www.x.org", u"Home", u"www.x.org"},
      {u"mailto:ann@x.org", u"ann@x.org", u"ann@x.org"},
      {u"Mail: ann@x.org", u"Mail", u"ann@x.org"},
      {u" ann@x.org ", u" ann@x.org ", u" ann@x.org "},
      {u"ymsgr:sendim?bob", u"bob", u"ymsgr:sendim?bob"},
      {u"YMSGR:sendim?bob", u"YMSGR", u"sendim?bob"},
      {u"WWW.x.org", u"WWW.x.org", u"WWW.x.org"},
      {u"@ann", u"@ann", u""},
      {u"word", u"word", u""},
      {u"C:x", u"C:x", u""},
      {u"", u"", u""},
  };
  for (const auto& each : cases) {
    CString shown, link;
    CSpecialColumnApplier::SplitLink(each.text, shown, link);
    EXPECT_EQ(Narrow(shown), Narrow(each.shown)) << Narrow(each.text);
    EXPECT_EQ(Narrow(link), Narrow(each.link)) << Narrow(each.text);
  }
}

// A record's value of a link field, its "<Link>:" prefix dropped, shows its label and links the
// address, whether or not the record has a box.
TEST_F(ImportWizardEntryTest, ABoxesLinkValueShowsItsLabelAndLinksTheAddress) {
  XPtr<XChFieldDef> field;
  ASSERT_TRUE(project->GetFieldDef(dept, &field));
  XPtr<XProperty> linked;
  ASSERT_TRUE(XCreateProp(&linked, XP_FIELD_DEF));
  dynamic_cast<CFieldDefStyle*>(linked.get())->flags = CFieldDefStyle::F_HYPERLINKED;
  linked->SetMembers(CFieldDefStyle::M_HYPERLINKED);
  project->ExecuteCommand(XCommand(static_cast<vlx::XObj*>(linked.get()), static_cast<vlx::XObj*>(field.get())));
  Records({{u"Ada", u"1", u"", u"<Link>: Sales: http://x.org"}});
  Build();
  XPtr<XChPerson> unplaced;
  scenario->CreatePerson(&unplaced);
  XPtr<XChFieldVal> unplacedValue;
  ASSERT_TRUE(unplaced->GetFieldVal(dept, &unplacedValue) && unplacedValue);
  project->ExecuteCommand(XCommand(u"<Link>: Docs: http://y.org", unplacedValue.get()));
  CImportFieldTable table;
  CSpecialColumnApplier applier(project.get(), table);
  const XPtr<XChPosition> ada = Find("Ada");
  applier.ApplyRecordLinks();
  EXPECT_EQ(Narrow(GetFieldValText(unplacedValue.get())), "Docs") << "a record without a box";
  XPtr<XChField> shownField;
  XPtr<XChFieldVal> value;
  ASSERT_TRUE(ada->GetField(dept, &shownField) && shownField && shownField->GetFieldVal(&value) && value);
  EXPECT_EQ(Narrow(GetFieldValText(value.get())), "Sales");
  auto* proped = dynamic_cast<XProped*>(value.get());
  XPtr<XProperty> style;
  ASSERT_TRUE(proped && XCreateProp(&style, XP_FIELD_VAL));
  style->SetMembers(CFieldValStyle::M_VALUE);
  ASSERT_TRUE(proped->GetProp(0, style.get()));
  EXPECT_EQ(Narrow(dynamic_cast<CFieldValStyle*>(style.get())->value.GetText()), "http://x.org");
}

// A template the run names (parameter 1161) that cannot be read, a file that is no template or
// one that is missing, changes nothing and the run goes on.
TEST_F(ImportWizardEntryTest, ANamedTemplateThatCannotBeReadLeavesTheRunAlone) {
  std::ofstream(folder / "plain.ztxt") << "no template";
  for (const char* named : {"plain.ztxt", "missing.ztxt"}) {
    CImportManager& run = Prepare("Ada\t1\t\nBob\t2\t1\n", kRunSilent);
    run.PutParamStringW(1161, FromUtf8((folder / named).string()).GetString(), -1);
    std::filesystem::remove(folder / "staff.ztx");
    EXPECT_EQ(DoXImportWizard(db.get(), project.get(), &run, nullptr, 0, 0, true), 1) << named;
    EXPECT_EQ(Tree(), "Ada*(Bob)") << named;
  }
}

// A box-style template named by the run gives every imported box the template's frame; the
// template is saved by the template code of a host that keeps template folders.
TEST_F(ImportWizardEntryTest, ANamedTemplateGivesTheImportedBoxesItsLook) {
  constexpr COLORREF kTemplateFrame = 0x00224466;
  CTemplateHost templates(folder / "templates");
  std::filesystem::create_directories(folder / "templates" / "box");
  XPtr<XProject> look;
  XCreateProject(&look, &templates, true, nullptr);
  XPtr<XChSubChart> lookChart;
  look->GetFirstSubChart(&lookChart);
  CXObjList lookBoxes;
  lookChart->ForEachBox([](XChPosition* box, void* list) { static_cast<CXObjList*>(list)->AddTail(box); }, &lookBoxes,
                        false, false);
  ASSERT_GT(lookBoxes.GetCount(), 0);
  XPtr<XProperty> frame;
  XCreateProp(&frame, XP_BOX);
  dynamic_cast<CBoxStyle&>(*frame).lineColor = kTemplateFrame;
  frame->SetMembers(CBoxStyle::M_LINE_COLOR);
  look->ExecuteCommand(XCommand(kSetPropertyCode, frame.get(), &lookBoxes));
  const std::filesystem::path file = folder / "templates" / "box" / "frame.ztxt";
  XPtr<XProject> saved;
  ASSERT_EQ(XSaveProjectAsTemplate(TemplateFixture::TopBox(look.get()).get(), Wide(file).GetString(), &saved), 0);

  CImportManager& run = Prepare("Ada\t1\t\nBob\t2\t1\n", kRunSilent);
  run.PutParamStringW(1161, Wide(file).GetString(), -1);
  ASSERT_EQ(DoXImportWizard(db.get(), project.get(), &run, nullptr, 0, 0, true), 1);
  for (const char* name : {"Ada", "Bob"}) {
    CBoxStyle style;
    ASSERT_TRUE(Find(name)->GetBoxStyle(style, 1)) << name;
    EXPECT_EQ(style.lineColor, kTemplateFrame) << name;
  }
}

// A design template named by the run puts its master page's drawings on the imported chart.
TEST_F(ImportWizardEntryTest, ANamedDesignTemplateGivesTheImportedChartItsMasterPageDrawings) {
  constexpr CDoubleRect kMasterDrawing{1.0, 1.0, 2.5, 2.0};
  XPtr<XProject> look;
  XCreateProject(&look, &host, true, nullptr);
  XPtr<XChSubChart> lookChart;
  look->GetFirstSubChart(&lookChart);
  {
    const LONG former = look->SetMode(2);  // the master page
    XPtr<XChDrawing> drawing;
    lookChart->CreateDrawing(&drawing, 0);
    ASSERT_TRUE(drawing);
    XPtr<XProperty> style;
    XCreateProp(&style, XP_DRAWING);
    auto& record = dynamic_cast<CDrawingStyle&>(*style);
    record.drawingType = 2;
    record.rect = kMasterDrawing;
    style->SetMembers(CDrawingStyle::M_DRAWING_TYPE | 0xF0);
    look->ExecuteCommand(XCommand(style.get(), drawing.get()));
    look->SetMode(former);
  }
  XSetFileType(look.get(), eflTemplate7, ettDesign);
  const std::filesystem::path file = folder / "design.ztxt";
  ASSERT_EQ(XSaveProjectFile(look.get(), Wide(file).GetString(), eflByExtension, true), 0);

  CImportManager& run = Prepare("Ada\t1\t\nBob\t2\t1\n", kRunSilent);
  run.PutParamStringW(1161, Wide(file).GetString(), -1);
  ASSERT_EQ(DoXImportWizard(db.get(), project.get(), &run, nullptr, 0, 0, true), 1);
  XPtr<XChSubChart> imported;
  project->GetFirstSubChart(&imported);
  ASSERT_TRUE(imported);
  XPtr<XIterator> drawings;
  imported->EnumDrawings(&drawings);
  std::vector<CDoubleRect> rects;
  for (XPtr<vlx::XObj> item; drawings && drawings->GetNext(&item);)
    if (auto* drawing = dynamic_cast<XChDrawing*>(item.get())) {
      CDrawingStyle style(0xF0);
      drawing->GetDrawingStyle(style);
      rects.push_back(style.rect);
    }
  ASSERT_EQ(rects.size(), 1u);
  EXPECT_EQ(rects[0].left, kMasterDrawing.left);
  EXPECT_EQ(rects[0].bottom, kMasterDrawing.bottom);
  EXPECT_EQ(Tree(), "Ada*(Bob)");
}

// The refresh key is read from and stored into the hierarchy the import stamped; a project
// without a stamp has no key and no refreshable hierarchy, and storing changes nothing.
TEST_F(ImportWizardEntryTest, TheRefreshKeyLivesOnTheStampedHierarchy) {
  LONG keyField = -1, nameField = -1;
  {
    FreshProject();
    XPtr<XChHierarchy> none;
    GetRefreshableHierarchy(project.get(), &none);
    EXPECT_FALSE(none);
    SetRefreshFieldId(project.get(), id);
    EXPECT_EQ(GetRefreshFieldId(project.get()), -1);
    EXPECT_EQ(GetMostUniqueField(project.get()), -1);
    EXPECT_FALSE(IsFieldUnique(id, project.get()));
  }
  CImportManager& run = Prepare("Ada\t1\t\nBob\t2\t1\n", kRunSilent);
  ASSERT_EQ(DoXImportWizard(db.get(), project.get(), &run, nullptr, 0, 0, true), 1);
  for (const XPtr<XChFieldDef>& field : ProjectFields(project.get())) {
    const std::string fieldName = Narrow(dynamic_cast<XObject*>(field.get())->GetName());
    if (fieldName == "id") keyField = field->GetId();
    if (fieldName == "name") nameField = field->GetId();
  }
  XPtr<XChHierarchy> stamped;
  GetRefreshableHierarchy(project.get(), &stamped);
  ASSERT_TRUE(stamped);
  EXPECT_EQ(GetRefreshFieldId(project.get()), keyField);
  EXPECT_EQ(GetMostUniqueField(project.get()), keyField);
  EXPECT_TRUE(IsFieldUnique(keyField, project.get()));
  const LONG stampSize = stamped->GetRefreshStamp(nullptr, 0);
  SetRefreshFieldId(project.get(), nameField);
  EXPECT_EQ(GetRefreshFieldId(project.get()), nameField);
  EXPECT_EQ(stamped->GetRefreshStamp(nullptr, 0), stampSize);
}

TEST_F(ImportWizardEntryTest, AnOutputThatCannotBeWrittenEndsTheRunAndKeepsWhatWasThere) {
  CImportManager& again = Prepare("Ada\t1\t\nBen\t2\t1\n", kRunSilent);
  std::ofstream(folder / "staff.ztx") << "earlier";
  EXPECT_EQ(DoXImportWizard(db.get(), project.get(), &again, nullptr, 0, 0, true), 2);
  EXPECT_EQ(Contents(folder / "staff.ztx"), "earlier");
  ASSERT_EQ(boxes.size(), 1u) << ::testing::PrintToString(boxes);
  EXPECT_NE(boxes[0].find("already exists"), std::string::npos);

  // A folder that cannot take the file, whoever runs the test: its place is held by a file.
  CImportManager& blocked = Prepare("Ada\t1\t\n", kRunSilent);
  std::ofstream(folder / "plain") << "x";
  blocked.SetOutputFile(FromUtf8((folder / "plain" / "c.ztx").string()));
  EXPECT_EQ(DoXImportWizard(db.get(), project.get(), &blocked, nullptr, 0, 0, true), 2);
  EXPECT_EQ(Contents(folder / "plain"), "x");
  EXPECT_NE(boxes.back().find("Cannot create file"), std::string::npos);
}

TEST_F(ImportWizardEntryTest, ARunWithoutPagesReplaysEveryStep) {
  CImportManager& run = Prepare("Ada\t1\t\nBob\t2\t1\nCy\t3\t1\n", kRunSilent);
  EXPECT_EQ(DoXImportWizard(db.get(), project.get(), &run, nullptr, 0, 0, true), 1);
  EXPECT_EQ(Tree(), "Ada*(Bob Cy)");
}

TEST_F(ImportWizardEntryTest, WhatCannotRunWithoutPagesAnswersTwoOrMinusOne) {
  CImportManager& withPages = Prepare("Ada\t1\t\n", kRunWizard);
  EXPECT_EQ(DoXImportWizard(db.get(), project.get(), &withPages, nullptr, 0, 0, false), 2);
  EXPECT_EQ(DoXImportWizard(db.get(), project.get(), nullptr, nullptr, 0, 0, false), -1);
  CImportManager& unreadable = Prepare("", kRunSilent);
  std::filesystem::remove(folder / "staff.tab");
  EXPECT_EQ(DoXImportWizard(db.get(), project.get(), &unreadable, nullptr, 0, 0, false), 2);
}

}  // namespace

namespace {

// Cy reports to a record that is not there: his tree leaves the chart, and his person goes with it
// only when orphans are to be removed.
TEST_F(ImportWizardEntryTest, TreesBesideTheTopLeaveTheChart) {
  for (const bool removeOrphans : {false, true}) {
    CImportManager& run = Prepare("Ada\t1\t\nBob\t2\t1\nCy\t3\t9\nDi\t4\t3\n", kRunSilent);
    run.PutParamBool(1156, removeOrphans, -1);
    std::filesystem::remove(folder / "staff.ztx");
    ASSERT_EQ(DoXImportWizard(db.get(), project.get(), &run, nullptr, 0, 0, true), 1);
    EXPECT_EQ(Tree(), "Ada*(Bob)") << removeOrphans;
    EXPECT_EQ(Persons(), removeOrphans ? 2 : 4) << removeOrphans;
  }
}

// A person who has no box at all counts as an orphan: removed with the orphans, kept otherwise.
TEST_F(ImportWizardEntryTest, PersonsWithoutABoxGoWithTheOrphans) {
  for (const bool removeOrphans : {false, true}) {
    FreshProject();
    Records({{u"Ada", u"1", u""}, {u"Bob", u"2", u"1"}});
    Build();
    XPtr<XChPerson> unplaced;
    scenario->CreatePerson(&unplaced);
    manager->PutParamBool(1156, removeOrphans, -1);
    manager->SetOutputFile(FromUtf8((folder / "out.ztx").string()));
    CChartOutputWA step(manager.get());
    step.Load();
    EXPECT_TRUE(step.Execute()) << removeOrphans;
    EXPECT_EQ(Persons(), removeOrphans ? 2 : 3) << removeOrphans;
  }
}

// The output page's choices: the send-to text and the sub-charting run are the run's own; the
// password protects the saved chart and is never handed back.
TEST_F(ImportWizardEntryTest, TheOutputPasswordProtectsTheSavedChart) {
  Records({{u"Ada", u"1", u""}, {u"Bob", u"2", u"1"}});
  Build();
  CIPInfo info;
  info.m_nRunMode = static_cast<ERunMode>(2);  // a run with pages that writes a file
  manager->SetIPInfo(info);
  const std::filesystem::path out = folder / "locked.ztx";
  manager->SetOutputFile(FromUtf8(out.string()));
  CChartOutputWA step(manager.get());
  step.SetSendToText(u"hr@example.org");
  EXPECT_EQ(Narrow(step.GetSendToText()), "hr@example.org");
  step.SetRunSubCharting(true);
  EXPECT_TRUE(step.GetRunSubCharting());
  EXPECT_FALSE(step.IsPasswordSet());
  step.SetOutputPassword(u"s3cret");
  EXPECT_TRUE(step.IsPasswordSet());
  XVariant held;
  ASSERT_TRUE(project->GetParameterValue(XProject::kPasswordParameter, 0, held));
  EXPECT_NE(held.Tag(), XVariant::kText);
  step.Load();
  ASSERT_TRUE(step.Execute());
  ASSERT_FALSE(Contents(out).empty());
  EXPECT_EQ(Contents(out).find("s3cret"), std::string::npos);
  XPtr<XProject> saved;
  EXPECT_EQ(XOpenProjectFile(&saved, &host, FromUtf8(out.string()), eflProject7, ETemplateType(-1)), 200);
  struct CPasswordHost : CNullHost {
    void getCmdLinePswd(std::string& password) const override { password = "s3cret"; }
  } typed;
  saved.Release();
  EXPECT_EQ(XOpenProjectFile(&saved, &typed, FromUtf8(out.string()), eflProject7, ETemplateType(-1)), 0);
  step.SetOutputPassword(u"");
  EXPECT_FALSE(step.IsPasswordSet());
}

// No to overwriting an existing chart asks for another file, which the chart is saved to; Cancel
// there ends the run. The existing chart stays either way.
TEST_F(ImportWizardEntryTest, NoToOverwritingAsksWhereToSave) {
  for (const std::string& typed : {std::string("other"), std::string()}) {
    FreshProject();
    Records({{u"Ada", u"1", u""}});
    Build();
    CIPInfo info;
    info.m_nRunMode = static_cast<ERunMode>(2);  // a run with pages that writes a file
    manager->SetIPInfo(info);
    std::ofstream(folder / "staff.ztx") << "earlier";
    std::filesystem::remove(folder / "other.ztx");
    manager->SetOutputFile(FromUtf8((folder / "staff.ztx").string()));
    CMessageBoxScript no([](const MessageBoxRequest&) { return IDNO; });
    CSaveDialogAnswer answer(typed);
    CChartOutputWA step(manager.get());
    step.Load();
    EXPECT_EQ(step.Execute(), !typed.empty()) << typed;
    EXPECT_EQ(answer.title, "Save As");
    EXPECT_EQ(Contents(folder / "staff.ztx"), "earlier");
    EXPECT_EQ(std::filesystem::exists(folder / "other.ztx"), !typed.empty());
    if (!typed.empty()) EXPECT_EQ(Narrow(step.GetOutputFile()), (folder / "other.ztx").string());
  }
}

}  // namespace

namespace {

TEST(SpecialColumnApplierTest, BranchStyleKeywordsAreFoundInsideTheTextLongestFirst) {
  const struct {
    const char16_t* text;
    LONG code;
  } cases[] = {
      {u"Two Column Tree Style", 7}, {u"bandingtreestyle", 0x30316}, {u"my treestyle here", 0},
      {u"Multi Column Line Style", 0x30016}, {u"superiorboxliststyle", 19}, {u"liststyle", 14},
      {u"", 0}, {u"nothing", 0},
  };
  for (const auto& each : cases) EXPECT_EQ(CSpecialColumnApplier::GetBranchStyle(each.text), each.code) << Narrow(each.text);
}

TEST_F(ImportWizardEntryTest, AssistantValuesArePlainOrOneOfEightStyles) {
  CImportFieldTable none;
  CSpecialColumnApplier applier(project.get(), none);
  const struct {
    const char16_t* text;
    bool parsed;
    LONG placement;
    bool plain;
  } cases[] = {
      {u" 1 ", true, 21, true},           {u"Assistant 4 Style", true, 117, false}, {u"assistant1style", true, 0x35, false},
      {u"assistant 8 style", true, 0xF5, false}, {u"assistant0style", false, 0, false},  {u"assistant9style", false, 0, false},
      {u"assistant12style", false, 0, false},    {u"yes", false, 0, false},             {u"", false, 0, false},
  };
  for (const auto& each : cases) {
    LONG placement = 0;
    bool plain = false;
    EXPECT_EQ(applier.ParseAssistantValue(each.text, placement, plain), each.parsed) << Narrow(each.text);
    EXPECT_EQ(placement, each.placement) << Narrow(each.text);
    EXPECT_EQ(plain, each.plain) << Narrow(each.text);
  }
  XVariant bits;
  ASSERT_TRUE(project->GetParameterValue(CSpecialColumnApplier::kColumnsPid, -1, bits));
  EXPECT_EQ(bits.GetLong(), 0x80);
}

// Without a branch-style column, boxes below the second level take the deep branch style, however
// long the chain above them.
TEST_F(ImportWizardEntryTest, BoxesBelowTheSecondLevelTakeTheDeepBranchStyle) {
  CImportManager& run = Prepare("Ada\t1\t\nBob\t2\t1\nCy\t3\t2\nDi\t4\t3\nEd\t5\t4\nFay\t6\t1\n", kRunSilent);
  ASSERT_EQ(DoXImportWizard(db.get(), project.get(), &run, nullptr, 0, 0, true), 1);
  const struct {
    const char* name;
    LONG style;
  } branches[] = {{"Ada", 0}, {"Bob", 0}, {"Fay", 0}, {"Cy", 11}, {"Di", 11}, {"Ed", 11}};
  for (const auto& each : branches) {
    const XPtr<XChPosition> box = Find(each.name);
    ASSERT_TRUE(box) << each.name;
    CBranchLayout branch(CBranchLayout::M_STYLE);
    ASSERT_TRUE(box->GetBranchLayout(branch));
    EXPECT_EQ(branch.style & 0x1F, each.style) << each.name;
  }
}

// One import whose special columns lay its chart out: Bob is Ada's assistant, Cy's branch is a
// list and collapsed, Di is left out of calculations as a box only.
TEST_F(ImportWizardEntryTest, SpecialColumnsLayTheChartOut) {
  CImportManager& run = Prepare("Ada\t1\t\t\t\t\t\nBob\t2\t1\t1\t\t\t\nCy\t3\t1\t\tliststyle\t1\t\nDi\t4\t3\t\t\t\t2\n",
                                kRunSilent, "name\tid\treportsto\tisassistant\tbranchstyle\tcollapseat\texclude");
  ASSERT_EQ(DoXImportWizard(db.get(), project.get(), &run, nullptr, 0, 0, true), 1);
  const XPtr<XChPosition> ada = Find("Ada"), bob = Find("Bob"), cy = Find("Cy"), di = Find("Di");
  ASSERT_TRUE(ada && bob && cy && di);
  // Bob is Ada's assistant; Ada's own branch keeps its style.
  EXPECT_EQ(bob->GetKind(), 3);
  const struct {
    XChPosition* box;
    LONG style;
  } branches[] = {{ada.get(), 0}, {cy.get(), 14}, {di.get(), 0}};
  for (const auto& each : branches) {
    CBranchLayout branch(CBranchLayout::M_STYLE);
    ASSERT_TRUE(each.box->GetBranchLayout(branch));
    EXPECT_EQ(branch.style & 0x1F, each.style) << Name(each.box);
  }
  const struct {
    XChPosition* box;
    bool collapsed, excluded;
  } layouts[] = {{ada.get(), false, false}, {cy.get(), true, false}, {di.get(), false, true}};
  for (const auto& each : layouts) {
    CPosLayout layout(CPosLayout::M_COLLAPSED | CPosLayout::M_LAYOUT_FLAG);
    ASSERT_TRUE(each.box->GetPosLayout(layout, 0));
    EXPECT_EQ((layout.flags & CPosLayout::F_COLLAPSED) != 0, each.collapsed) << Name(each.box);
    EXPECT_EQ((layout.flags & CPosLayout::F_LAYOUT_FLAG) != 0, each.excluded) << Name(each.box);
  }
  XVariant bits;
  ASSERT_TRUE(project->GetParameterValue(CSpecialColumnApplier::kColumnsPid, -1, bits));
  EXPECT_EQ(bits.GetLong(), 0x01 | 0x04 | 0x08);
}

}  // namespace

namespace {

// Cy's break opens a sub-chart named after its value; Bob's plain yes, directly below the top,
// falls to the main sub-chart, which is numbered; Di's superior already opens one, and a no
// breaks nothing. The "sub-chart" column does as "breakat" does.
class ImportBreaksTest : public ImportWizardEntryTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(ImportBreaksTest, BreaksOpenSubChartsThatAreNamedOrNumbered) {
  CImportManager& run = Prepare("Ada\t1\t\t\nBob\t2\t1\t1\nCy\t3\t2\tSales\nDi\t4\t3\tyes\nEd\t5\t1\t0\n", kRunSilent,
                                std::string("name\tid\treportsto\t") + GetParam());
  ASSERT_EQ(DoXImportWizard(db.get(), project.get(), &run, nullptr, 0, 0, true), 1);
  std::vector<std::string> names;
  XPtr<XIterator> subCharts;
  Chart()->EnumSubCharts(&subCharts);
  for (XPtr<vlx::XObj> item; subCharts && subCharts->GetNext(&item);)
    if (auto* object = dynamic_cast<XObject*>(item.get())) names.push_back(Narrow(object->GetName()));
  EXPECT_EQ(names, (std::vector<std::string>{"Sub-chart 1", "Sales"}));
}

INSTANTIATE_TEST_SUITE_P(Columns, ImportBreaksTest, ::testing::Values("breakat", "sub-chart"));

}  // namespace

namespace {

// A "format" value styles its own box; in a refresh it is only kept for the refresh to compare.
TEST_F(ImportWizardEntryTest, AFormatValueStylesItsBoxAndARefreshKeepsIt) {
  CImportManager& run = Prepare("Ada\t1\t\tbox=\"circle, dashed\"\nBob\t2\t1\t\nCy\t3\t1\tbox_fill=\"solidfill, red\"\n",
                                kRunSilent, "name\tid\treportsto\tformat");
  ASSERT_EQ(DoXImportWizard(db.get(), project.get(), &run, nullptr, 0, 0, true), 1);
  const auto look = [this](const char* name) {
    XPtr<XProperty> box;
    EXPECT_TRUE(XCreateProp(&box, XP_BOX));
    box->SetMembers(CBoxStyle::kMaskLimit);
    EXPECT_TRUE(dynamic_cast<XProped*>(Find(name).get())->GetProp(0, box.get()));
    return *dynamic_cast<CBoxStyle*>(box.get());
  };
  EXPECT_EQ(look("Ada").shape, SHAPE_CIRCLE);
  EXPECT_EQ(look("Ada").lineStyle, LINE_DASHED);
  EXPECT_EQ(look("Bob").shape, look("Cy").shape);
  EXPECT_EQ(look("Cy").background.style, CBackground::STYLE_SIMPLE);
  EXPECT_EQ(look("Cy").background.color, 0x0000FFu);

}

TEST_F(ImportWizardEntryTest, ARefreshOnlyKeepsTheFormatValuesAndKeepsWhatWasKept) {
  Records({{u"Ada", u"1", u"", u"box=\"circle\""}, {u"Bob", u"2", u"1", u""}, {u"Cy", u"3", u"1", u"box=\"octagon\""}});
  Build();
  CImportFieldTable table;
  CImportFieldTable::Entry& format = table.GetEntry(dept);
  format.role = CSpecialColumnApplier::kFormat;
  format.kind = 0;
  format.roleSet = true;
  CSpecialColumnApplier refresh(project.get(), table, true);
  CMapFormat kept;
  const LONG cy = Find("Cy")->GetId();
  kept.Values()[cy] = u"box=\"rect\"";
  refresh.ApplyFormats(&kept, {});
  EXPECT_EQ(kept.Values().size(), 2u);
  EXPECT_EQ(Narrow(kept.Values()[Find("Ada")->GetId()]), "box=\"circle\"");
  EXPECT_EQ(Narrow(kept.Values()[cy]), "box=\"rect\"");
  XPtr<XProperty> box;
  ASSERT_TRUE(XCreateProp(&box, XP_BOX));
  box->SetMembers(CBoxStyle::M_SHAPE);
  ASSERT_TRUE(dynamic_cast<XProped*>(Find("Ada").get())->GetProp(0, box.get()));
  EXPECT_NE(dynamic_cast<CBoxStyle*>(box.get())->shape, SHAPE_CIRCLE);
}

}  // namespace
