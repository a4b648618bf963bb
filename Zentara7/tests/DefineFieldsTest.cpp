// Define Fields writes the working copy back as one undo step: new fields get their real ids in
// every formula before the formulas are written, formulas that refer to each other in a circle
// end the passes, and Cancel leaves the project and its undo list alone.
#include <QApplication>
#include <QWidget>
#include <QTimer>
#include <functional>

#include "DocumentFixture.h"
#include "VLZtxx/records/CChartStyle.h"
#include "VLZtxx/records/CFieldDefStyle.h"
#include "VLZtxx/records/CFormula6.h"
#include "VLZtxx/records/CL6PosStyle.h"
#include "VLZtxx/records/EFormula6.h"
#include "Widgetry/DefineFieldsDlg.h"
#include "Widgetry/MappingDlg.h"
#include "document/ProjectCharts.h"
#include "vlx/XCommand.h"
#include "vlx/ILSBoxLayout.h"
#include "vlx/XChPosition.h"
#include "vlx/XIterator.h"

namespace doctest {
namespace {

class DefineFieldsTest : public DocumentTest {
protected:
  // Runs the command; the steps act in the dialog, which then gets the button.
  void Define(CZentaraDoc& document, const std::function<void(CCmnFieldDefList&)>& steps, int button) {
    DefineIn(document, [&](CCGridDefineLabels& dialog) { steps(dialog.getCmnFieldDefList()); }, button);
  }
  void DefineIn(CZentaraDoc& document, const std::function<void(CCGridDefineLabels&)>& steps, int button) {
    QTimer::singleShot(0, [&] {
      QWidget* modal = QApplication::activeModalWidget();
      auto* dialog = modal ? dynamic_cast<CCGridDefineLabels*>(CWnd::FromHandle(modal)) : nullptr;
      if (!dialog) {
        ADD_FAILURE() << "no Define Fields dialog";
        if (modal) modal->close();
        return;
      }
      steps(*dialog);
      dialog->SendMessage(WM_COMMAND, WPARAM(button), 0);
      if (modal->isVisible()) dialog->EndDialog(IDCANCEL);
    });
    Run(document, CZentaraDoc::ID_DEFINE_FIELDS);
  }
  static XPtr<XChFieldDef> Named(XProject* project, const std::u16string& name) {
    XPtr<XIterator> all;
    project->EnumFieldDefs(&all);
    for (XPtr<vlx::XObj> next; all && all->GetNext(&next);)
      if (auto* object = dynamic_cast<XObject*>(next.get()); object && object->GetName().str() == name)
        return XPtr<XChFieldDef>(dynamic_cast<XChFieldDef*>(next.get()));
    return {};
  }
  static std::vector<std::u16string> Names(XProject* project) {
    std::vector<std::u16string> names;
    XPtr<XIterator> all;
    project->EnumFieldDefs(&all);
    for (XPtr<vlx::XObj> next; all && all->GetNext(&next);)
      if (auto* object = dynamic_cast<XObject*>(next.get())) names.push_back(object->GetName().str());
    return names;
  }
  // A new formula field summing the fields of the given working ids.
  static CCmnFieldDef* Sum(CCmnFieldDefList& list, const std::u16string& name, std::vector<LONG> ids) {
    CCmnFieldDef* field = list.addNewField(EFieldSchema(efsNumber | efsCalculated), name.c_str(), false, false);
    CCmnPropFormulaFmt* formula = field->getFormula();
    formula->function = ef6Sum;
    formula->range = ef6RangeBrn;
    formula->arguments.clear();
    for (size_t i = 0; i < ids.size(); ++i) {
      formula->arguments.emplace_back(0, XVariant());
      formula->setLineFdId(int(i), ids[i]);
    }
    return field;
  }
  static std::vector<LONG> Uses(XChFieldDef* field) {
    CFormula6 formula(CFormula6::kAllMembers);
    std::vector<LONG> ids;
    if (!field || !field->GetFormula6(formula)) return ids;
    for (const auto& argument : formula.arguments)
      if (auto* used = dynamic_cast<XChFieldDef*>(argument.second.GetObject())) ids.push_back(used->GetId());
    return ids;
  }
};

TEST_F(DefineFieldsTest, ANewFormulaOverANewFieldUsesItsRealIdAndAllIsOneStep) {
  const auto document = NewDocument();
  XProject* project = document->GetXProject();
  const int steps = UndoCount(project);
  CShownBoxes boxes({IDNO});
  Define(
      *document,
      [&](CCmnFieldDefList& list) {
        CCmnFieldDef* base = list.addNewField(efsNumber, u"Base", false, false);
        Sum(list, u"Total", {base->getID()});
      },
      IDOK);
  EXPECT_EQ(boxes.texts, std::vector<std::string>{"Add your new field(s) to all the boxes in your chart?\n\n"});
  XPtr<XChFieldDef> base = Named(project, u"Base"), total = Named(project, u"Total");
  ASSERT_TRUE(base && total);
  EXPECT_EQ(Uses(total.get()), std::vector<LONG>{base->GetId()});
  EXPECT_EQ(total->GetKind(), efoComputed);
  EXPECT_EQ(UndoCount(project), steps + 1);
  EXPECT_EQ(LastStep(project), u"Define Fields");
}

TEST_F(DefineFieldsTest, ANewMappedFieldIsStoredAsAMapOverItsKeyField) {
  const auto document = NewDocument();
  XProject* project = document->GetXProject();
  CShownBoxes boxes({IDYES});
  Define(
      *document,
      [&](CCmnFieldDefList& list) {
        CCmnFieldDef* key = list.addNewField(efsTitle, u"Job", false, false);
        CCmnFieldDef* mapped = list.addNewField(EFieldSchema(efsGeneral | efsCalculated), u"Department", false, false);
        mapped->getFormula()->function = ef6Map;
        if (auto* kind = dynamic_cast<CFieldDefStyle*>(mapped->getProp(XP_FIELD_DEF))) kind->owner = efoComputed;
        mapped->doSetMappedFD(key);
        for (auto [from, to] : {std::pair{u"Accountant", u"Finance"}, std::pair{u"Engineer", u"Engineering"},
                                std::pair{u"Anyone", u"Other"}}) {
          auto* row = new CCmnFieldDef::CMapRow;
          row->setKey(from, false);
          row->setValue(to, false);
          mapped->GetMappedList().push_back(row);
          if (std::u16string_view(to) == u"Other") mapped->doSetDefault(row);
        }
        mapped->setRefillMapRow(true);  // the rows become its map at OK
      },
      IDOK);
  XPtr<XChFieldDef> job = Named(project, u"Job"), department = Named(project, u"Department");
  ASSERT_TRUE(job && department);
  CFormula6 formula(CFormula6::kAllMembers);
  ASSERT_TRUE(department->GetFormula6(formula));
  EXPECT_EQ(formula.function, ef6Map);
  EXPECT_EQ(Uses(department.get()), std::vector<LONG>{job->GetId()});
  ASSERT_TRUE(formula.valueMap);
  // A box's Job looks its Department up in the map; the answer to the question put the field
  // into the boxes.
  XChart* chart = nullptr;
  ForEachChart(project, [&](XChart* each) {
    if (!chart) chart = each;
  });
  ASSERT_TRUE(chart);
  XPtr<XChPosition> box = TopBox(chart);
  ASSERT_TRUE(box);
  auto valueOf = [&](XChFieldDef* field) {
    XPtr<XChField> shown;
    XPtr<XChFieldVal> value;
    XVariant read;
    if (box->GetField(field->GetId(), &shown) && shown && shown->GetFieldVal(&value) && value)
      if (auto* object = dynamic_cast<XObject*>(value.get())) object->GetValue(&read);
    return std::u16string(read.GetText());
  };
  XPtr<XChField> jobField;
  XPtr<XChFieldVal> jobValue;
  ASSERT_TRUE(box->GetField(job->GetId(), &jobField) && jobField && jobField->GetFieldVal(&jobValue));
  for (auto [title, expected] : {std::pair{u"Accountant", u"Finance"}, std::pair{u"Engineer", u"Engineering"},
                                 std::pair{u"Pilot", u"Other"}}) {
    project->ExecuteCommand(XCommand(title, static_cast<vlx::XObj*>(jobValue.get())));
    Run(*document, CZentaraDoc::ID_RECALCULATE);
    EXPECT_EQ(valueOf(department.get()), expected) << ToUtf8(title);
  }
}

// The answer to the question decides whether a new field joins the layout of every box, the
// boxes below the top box of a sub-chart too.
TEST_F(DefineFieldsTest, ANewFieldJoinsEveryBoxsLayoutOnlyWhenTheAnswerIsYes) {
  for (const int answer : {IDYES, IDNO}) {
    SCOPED_TRACE(answer == IDYES ? "Yes" : "No");
    const auto document = NewDocument();
    XProject* project = document->GetXProject();
    XChart* chart = nullptr;
    ForEachChart(project, [&](XChart* each) {
      if (!chart) chart = each;
    });
    ASSERT_TRUE(chart);
    XPtr<XChPosition> top = TopBox(chart), below, deeper;
    ASSERT_TRUE(top && top->InsertSubordinate(&below, -1, true) && below && below->InsertSubordinate(&deeper, -1, true));
    CShownBoxes boxes({answer});
    Define(*document, [&](CCmnFieldDefList& list) { list.addNewField(efsGeneral, u"Code", false, false); }, IDOK);
    XPtr<XChFieldDef> code = Named(project, u"Code");
    ASSERT_TRUE(code);
    for (XChPosition* box : {top.get(), below.get(), deeper.get()}) {
      CL6PosStyle style(CL6PosStyle::M_LAYOUT);
      ASSERT_TRUE(box->GetL6PosStyle(style, 1));
      auto* layout = dynamic_cast<vlxl6::ILSBoxLayout*>(style.layout.get());
      ASSERT_TRUE(layout);
      XPtr<XIterator> placed;
      layout->EnumPlacedFieldDefs(&placed);
      bool shows = false;
      for (XPtr<vlx::XObj> next; placed && placed->GetNext(&next);)
        shows = shows || dynamic_cast<XChFieldDef*>(next.get()) == code.get();
      EXPECT_EQ(shows, answer == IDYES);
    }
  }
}

TEST_F(DefineFieldsTest, DuplicatesChosenInTheDialogMarkTheKeyFieldAndTheChart) {
  const auto document = NewDocument();
  XProject* project = document->GetXProject();
  LONG nameId = -1, titleId = -1;
  CShownBoxes boxes;
  DefineIn(
      *document,
      [&](CCGridDefineLabels& dialog) {
        for (CCmnFieldDef* field : dialog.getCmnFieldDefList()) {
          if (nameId == -1 && field->getSchema() == efsName) nameId = field->getID();
          if (titleId == -1 && field->getSchema() == efsTitle) titleId = field->getID();
        }
        // As the duplicates dialog hands it over: identify by Name, show Title as part of the box.
        dialog.Apply(nameId, false, 2, titleId, -1);
      },
      IDOK);
  ASSERT_NE(nameId, -1);
  ASSERT_NE(titleId, -1);
  XPtr<XChFieldDef> name;
  ASSERT_TRUE(project->GetFieldDef(nameId, &name) && name);
  CFieldDefStyle kind(CFieldDefStyle::kAllMembers);
  ASSERT_TRUE(name->GetFieldDefStyle(kind));
  EXPECT_EQ(kind.flags & 0x10, 0x10u);
  XChart* chart = nullptr;
  ForEachChart(project, [&](XChart* each) {
    if (!chart) chart = each;
  });
  ASSERT_TRUE(chart);
  CChartStyle style(CChartStyle::kAllMembers);
  ASSERT_TRUE(chart->GetChartStyle(style));
  EXPECT_EQ(style.dottedReport, CChartStyle::DOTTED_IN_BOX);
  auto* first = dynamic_cast<XChFieldDef*>(style.dottedField1.get());
  ASSERT_TRUE(first);
  EXPECT_EQ(first->GetId(), titleId);
}

TEST_F(DefineFieldsTest, AChartImportOffersTheValuesTheBoxesHoldOnceEach) {
  const auto document = NewDocument();
  XProject* project = document->GetXProject();
  CCmnFieldDefList list(project);
  CCmnFieldDef* title = nullptr;
  for (CCmnFieldDef* field : list)
    if (!title && field->getSchema() == efsTitle) title = field;
  ASSERT_TRUE(title);
  XChart* chart = nullptr;
  ForEachChart(project, [&](XChart* each) {
    if (!chart) chart = each;
  });
  ASSERT_TRUE(chart);
  XPtr<XChPosition> box = TopBox(chart);
  ASSERT_TRUE(box);
  XPtr<XChField> shown;
  XPtr<XChFieldVal> value;
  ASSERT_TRUE(box->GetField(title->getID(), &shown) && shown && shown->GetFieldVal(&value));
  project->ExecuteCommand(XCommand(u"Line\r\nManager", static_cast<vlx::XObj*>(value.get())));
  EXPECT_EQ(CMapChartImport::ValuesOf(project, title), std::vector<CString>{u"Line\\nManager"});
}

TEST_F(DefineFieldsTest, FormulasInACircleEndThePassesWithoutTheirReferencesAndSaySo) {
  const auto document = NewDocument();
  XProject* project = document->GetXProject();
  CShownBoxes boxes({IDNO, IDOK});
  Define(
      *document,
      [&](CCmnFieldDefList& list) {
        CCmnFieldDef* first = Sum(list, u"First", {});
        CCmnFieldDef* second = Sum(list, u"Second", {first->getID()});
        first->getFormula()->arguments.emplace_back(0, XVariant());
        first->getFormula()->setLineFdId(0, second->getID());
      },
      IDOK);
  ASSERT_EQ(boxes.texts.size(), 2u);
  EXPECT_NE(boxes.texts[1].find("First, Second"), std::string::npos) << boxes.texts[1];
  XPtr<XChFieldDef> first = Named(project, u"First"), second = Named(project, u"Second");
  ASSERT_TRUE(first && second);
  EXPECT_TRUE(Uses(first.get()).empty());
  EXPECT_TRUE(Uses(second.get()).empty());
}

TEST_F(DefineFieldsTest, CancelLeavesTheFieldsAndTheUndoListAsTheyWereAndAsksNothing) {
  const auto document = NewDocument();
  XProject* project = document->GetXProject();
  const std::vector<std::u16string> before = Names(project);
  ASSERT_FALSE(before.empty());
  const int steps = UndoCount(project);
  CShownBoxes boxes;
  Define(
      *document,
      [&](CCmnFieldDefList& list) {
        list.front()->m_name = u"Renamed";
        list.front()->SetChangedFlag();
        list.addNewField(efsGeneral, u"Added", false, false);
        list.back()->m_nState = CCmnFieldDef::stNew;
        (*std::next(list.begin()))->m_nState = CCmnFieldDef::stDeleted;
      },
      IDCANCEL);
  EXPECT_EQ(Names(project), before);
  EXPECT_EQ(UndoCount(project), steps);
  EXPECT_TRUE(boxes.texts.empty());
}

TEST_F(DefineFieldsTest, DeletingAndRenamingAreUndoneByOneUndo) {
  const auto document = NewDocument();
  XProject* project = document->GetXProject();
  const std::vector<std::u16string> before = Names(project);
  ASSERT_GE(before.size(), 2u);
  CShownBoxes boxes;
  Define(
      *document,
      [&](CCmnFieldDefList& list) {
        list.front()->m_name = u"Renamed";
        list.front()->SetChangedFlag();
        list.back()->m_nState = CCmnFieldDef::stDeleted;
      },
      IDOK);
  std::vector<std::u16string> expected(before.begin(), before.end() - 1);
  expected.front() = u"Renamed";
  EXPECT_EQ(Names(project), expected);
  ASSERT_TRUE(document->GetModel().Undo());
  EXPECT_EQ(Names(project), before);
}

}  // namespace
}  // namespace doctest
