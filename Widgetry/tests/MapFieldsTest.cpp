// The Map Fields dialog: what may be dropped where (by real drags between its lists), the
// questions that can stop a drop, and what OK makes of the rows: new fields named apart, formulas
// over the new fields, and the assigner's pairs.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTimer>
#include <QTreeWidget>
#include <functional>
#include <string>
#include <vector>

#include "ModelFakes.h"
#include "NullHost.h"
#include "VLZtsm/CExprValueNode.h"
#include "VLZtsm/CExpression.h"
#include "VLZtxx/records/CExpGroupStyle.h"
#include "VLZtxx/ProjectCreation.h"
#include "VLZtxx/records/CFieldDefStyle.h"
#include "VLZtxx/records/CFormula6.h"
#include "VLZtxx/records/EFormula6.h"
#include "Widgetry/MapFieldDlg.h"
#include "platform/ui/Cursor.h"
#include "platform/ui/MessageBox.h"
#include "vlx/XChDesign.h"
#include "vlx/XChReports.h"
#include "vlx/XChart.h"
#include "vlx/XCommand.h"
#include "vlx/XData.h"
#include "vlx/XIterator.h"
#include "vlx/XProperty.h"

namespace {

// A field: name, schema, owner, and for a formula field the earlier field (by name) it sums.
struct MapSpec {
  MapSpec(std::u16string n, EFieldSchema s = efsGeneral, EFieldOwner o = efoPerson, std::u16string over = {})
      : name(std::move(n)), schema(s), owner(o), sums(std::move(over)) {}
  std::u16string name;
  EFieldSchema schema;
  EFieldOwner owner;
  std::u16string sums;
};

template <class Style>
XPtr<XProperty> MapProperty(EXProperty kind, const Style& style) {
  XPtr<XProperty> property;
  if (!XCreateProp(&property, kind)) return property;
  *dynamic_cast<Style*>(property.get()) = style;
  property->SetMembers(style.members);
  return property;
}

CString FieldName(XChFieldDef* field) { return field ? dynamic_cast<XObject*>(field)->GetName() : CString(); }

XChFieldDef* Named(XProject* project, const std::u16string& name) {
  XPtr<XIterator> all;
  project->EnumFieldDefs(&all);
  for (XPtr<vlx::XObj> next; all && all->GetNext(&next);)
    if (FieldName(dynamic_cast<XChFieldDef*>(next.get())) == CString(name.c_str())) return dynamic_cast<XChFieldDef*>(next.get());
  return nullptr;
}

void SetSum(XProject* project, XChFieldDef* field, const std::vector<XChFieldDef*>& over) {
  CFormula6 formula(CFormula6::M_FUNCTION);
  // The year of a date, else the branch's sum.
  const bool date = over.size() == 1 && over[0]->GetType() == eftDate;
  formula.function = date ? ef6Yer : ef6Sum;
  formula.range = date ? ef6RangeSlf : ef6RangeBrn;
  for (XChFieldDef* used : over) {
    XVariant argument;
    argument.SetObject(used);
    formula.arguments.emplace_back(0, argument);
  }
  project->ExecuteCommand(XCommand(MapProperty(XP_FORMULA6, formula).get(), field));
}

XPtr<XProject> MakeProject(CNullHost& host, const std::vector<MapSpec>& fields) {
  XPtr<XProject> project;
  EXPECT_LE(XCreateProject(&project, &host, false, nullptr), kFailureAbove);
  for (const MapSpec& wanted : fields) {
    XPtr<XChFieldDef> field;
    EXPECT_GE(project->CreateFieldDef(&field, -1), 0);
    CFieldDefStyle kind(CFieldDefStyle::M_SCHEMA | CFieldDefStyle::M_OWNER);
    kind.schema = wanted.schema;
    kind.owner = wanted.owner;
    project->ExecuteCommand(XCommand(MapProperty(XP_FIELD_DEF, kind).get(), field.get()));
    project->ExecuteCommand(XCommand(wanted.name.c_str(), static_cast<vlx::XObj*>(field.get())));
    if (!wanted.sums.empty()) SetSum(project.get(), field.get(), {Named(project.get(), wanted.sums)});
  }
  return project;
}

// A directory of the project listing the field.
void AddDirectory(XProject* project, const char16_t* name, XChFieldDef* field) {
  XPtr<XChIndex> index;
  project->CreateIndex(&index);
  ASSERT_TRUE(index);
  project->ExecuteCommand(XCommand(name, static_cast<vlx::XObj*>(index.get())));
  XPtr<XChIndexItem> item;
  index->AddItem(&item, field->GetId(), nullptr);
}

int RowOf(CMapFieldDlg& dialog, XChFieldDef* source) {
  for (int row = 0; row < dialog.GetRowCount(); ++row)
    if (dialog.GetRowSource(row) == source) return row;
  return -1;
}

int UnmappedItemOf(CMapFieldDlg& dialog, XChFieldDef* source) {
  CListCtrl& list = dialog.UnmappedList();
  for (int item = 0; item < list.GetItemCount(); ++item)
    if (reinterpret_cast<XChFieldDef*>(list.GetItemData(item)) == source) return item;
  return -1;
}

// Drags an item of one list onto an item of another (-1: the empty space below the items) the
// way the mouse does, and tells whether the cursor said a drop was possible there.
bool Drag(CFieldDragList& from, int item, CFieldDragList& onto, int target) {
  from.SetItemState(item, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
  CRect start, end;
  from.GetItemRect(item, &start, LVIR_LABEL);
  from.BeginDrag(item, start.CenterPoint());
  EXPECT_TRUE(from.IsDragging());
  CPoint point;
  if (target >= 0) {
    onto.GetItemRect(target, &end, LVIR_LABEL);
    point = end.CenterPoint();
  } else {
    CRect client;
    onto.GetClientRect(&client);
    point = CPoint(client.CenterPoint().x, client.bottom - 10);
  }
  onto.ClientToScreen(&point);
  from.DragMove(point, 0);
  const bool allowed = GetCursor() != LoadCursor(nullptr, IDC_NO);
  from.DragEnd(point, 0);
  return allowed;
}

class MapFieldsTest : public ::testing::Test {
protected:
  void SetUp() override {
    sample = MakeProject(host, {{u"Name"}, {u"Title"}, {u"Amount", efsNumber}, {u"Notes"}, {u"Cost"}, {u"Cost1"}});
    branch = MakeProject(host, {{u"Full Name"},
                                {u"Job Title"},
                                {u"Bonus", efsMoney},
                                {u"Band", efsNumber, efoComputed, u"Bonus"},
                                {u"Start", efsDate},
                                {u"Since", efsNumber, efoComputed, u"Start"},
                                {u"Cost", efsNumber}});
    AddDirectory(branch.get(), u"Staff", Source(u"Job Title"));
  }
  XChFieldDef* Source(const std::u16string& name) { return Named(branch.get(), name); }
  XChFieldDef* Project(const std::u16string& name) { return Named(sample.get(), name); }

  CNullHost host;
  XPtr<XProject> sample, branch;
  std::vector<std::string> asked;
  int answer = IDOK;
  CMessageBoxScript boxes{[this](const MessageBoxRequest& request) {
    asked.push_back(ToUtf8(request.text.str()));
    return answer;
  }};
};

TEST_F(MapFieldsTest, DropsFollowTheRulesAndTheQuestionsCanStopThem) {
  CFieldAssigner assigner(sample.get(), branch.get(), 4);
  ASSERT_EQ(assigner.Assign(nullptr, nullptr, 0, false, false), 0);
  CWnd parent;
  CMapFieldDlg dialog(&assigner, &parent, nullptr, 0x10, false);
  ASSERT_TRUE(dialog.Create());
  dialog.ShowWindow(SW_SHOW);
  dialog.GetSafeHwnd()->setGeometry(0, 0, 700, 520);
  QApplication::processEvents();
  CDstFieldList& projects = dialog.ProjectList();
  CSrcFieldList& unmapped = dialog.UnmappedList();
  // The directory's field is there as an added row from the start.
  EXPECT_EQ(dialog.GetRequired(), std::set<XChFieldDef*>{Source(u"Job Title")});
  EXPECT_GE(RowOf(dialog, Source(u"Job Title")), dialog.GetProjectRowCount());
  // Project fields that lack a source are bold.
  EXPECT_EQ(projects.GetItemText(0, 1), CString(u"Name"));
  EXPECT_GE(projects.GetCellWeight(0, 1), 700);
  EXPECT_LT(projects.GetCellWeight(0, 0), 700);

  struct Step {
    const char* what;
    std::function<bool()> drag;  // answers whether the cursor allowed the drop
    bool allowed;
    std::function<void()> check;
  };
  const auto fromUnmapped = [&](const char16_t* field, int row) {
    return [&, field, row] { return Drag(unmapped, UnmappedItemOf(dialog, Source(field)), projects, row); };
  };
  const int name = 0, title = 1, amount = 2, notes = 3;
  const Step steps[] = {
      {"a field onto a project row", fromUnmapped(u"Full Name", name), true,
       [&] {
         EXPECT_EQ(dialog.GetRowSource(name), Source(u"Full Name"));
         EXPECT_EQ(projects.GetItemText(name, 0), CString(u"Full Name"));
         EXPECT_LT(projects.GetCellWeight(name, 1), 700);
       }},
      {"another field onto the same row returns the first", fromUnmapped(u"Cost", name), true,
       [&] {
         EXPECT_EQ(dialog.GetRowSource(name), Source(u"Cost"));
         EXPECT_GE(UnmappedItemOf(dialog, Source(u"Full Name")), 0);
       }},
      {"money onto a number", fromUnmapped(u"Bonus", amount), true,
       [&] { EXPECT_EQ(dialog.GetRowSource(amount), Source(u"Bonus")); }},
      {"a formula over the row's field moves the field to an added row", fromUnmapped(u"Band", amount), true,
       [&] {
         EXPECT_EQ(dialog.GetRowSource(amount), Source(u"Band"));
         EXPECT_GE(RowOf(dialog, Source(u"Bonus")), dialog.GetProjectRowCount());
       }},
      {"a formula into the empty space asks for its fields, which come above it", fromUnmapped(u"Since", -1), true,
       [&] {
         ASSERT_EQ(asked.size(), 1u);
         EXPECT_NE(asked[0].find("Formula is dependant on other unmapped fields"), std::string::npos);
         EXPECT_LT(RowOf(dialog, Source(u"Start")), RowOf(dialog, Source(u"Since")));
       }},
      {"a date onto text while an added formula uses it",
       [&] { return Drag(projects, RowOf(dialog, Source(u"Start")), projects, notes); }, false,
       [&] { EXPECT_EQ(dialog.GetRowSource(notes), nullptr); }},
      {"excluding the directory's field asks, and No keeps it",
       [&] {
         answer = IDNO;
         asked.clear();
         return Drag(projects, RowOf(dialog, Source(u"Job Title")), unmapped, -1);
       },
       true,
       [&] {
         ASSERT_EQ(asked.size(), 1u);
         EXPECT_NE(asked[0].find("Elements in your chart such as directories"), std::string::npos);
         EXPECT_GE(RowOf(dialog, Source(u"Job Title")), 0);
         answer = IDOK;
       }},
      {"excluding a field added formulas use asks once and takes them along",
       [&] {
         asked.clear();
         return Drag(projects, RowOf(dialog, Source(u"Start")), unmapped, -1);
       },
       true,
       [&] {
         ASSERT_EQ(asked.size(), 1u);
         EXPECT_NE(asked[0].find("One or more formulas are dependant"), std::string::npos);
         EXPECT_LT(RowOf(dialog, Source(u"Since")), 0);
         EXPECT_GE(UnmappedItemOf(dialog, Source(u"Since")), 0);
       }},
      {"a row onto itself is taken and changes nothing",
       [&] { return Drag(projects, name, projects, name); }, true,
       [&] { EXPECT_EQ(dialog.GetRowSource(name), Source(u"Cost")); }},
      {"a row without a source does not drag",
       [&] {
         projects.SetItemState(title, LVIS_SELECTED, LVIS_SELECTED);
         projects.BeginDrag(title, CPoint(5, 5));
         return projects.IsDragging();
       },
       false, [&] { projects.SetItemState(title, 0, LVIS_SELECTED); }},
  };
  for (const Step& step : steps) {
    asked.clear();
    EXPECT_EQ(step.drag(), step.allowed) << step.what;
    EXPECT_FALSE(projects.IsDragMode()) << step.what;
    step.check();
  }
  // After a drag no item is selected any more.
  EXPECT_EQ(projects.GetNextItem(-1, LVNI_SELECTED), -1);

  dialog.DestroyWindow();
}

// A named condition of Branch's chart over "Start" is a group, a conditional format and a chart
// rule: each of those categories requires Start, and the directories do not.
TEST_F(MapFieldsTest, TheFieldsOfGroupsConditionalFormatsAndChartRulesAreRequired) {
  const auto chartOf = [](XProject* project) {
    XPtr<XChScenario> scenario;
    project->CreateNamedScenario(&scenario, u"", true);
    XPtr<XIterator> charts;
    XPtr<vlx::XObj> first;
    if (scenario) scenario->EnumCharts(&charts);
    if (charts) charts->GetNext(&first);
    return XPtr<XChart>(dynamic_cast<XChart*>(first.get()));
  };
  const XPtr<XChart> from = chartOf(branch.get()), onto = chartOf(sample.get());
  ASSERT_TRUE(from && onto);
  XPtr<XChCriteria> criterion;
  const LONG id = branch->CreateCriteria(&criterion, -1);
  ASSERT_TRUE(criterion);
  branch->ExecuteCommand(XCommand(u"Since start", static_cast<vlx::XObj*>(criterion.get())));
  XPtr<XChHierarchy> hierarchy;
  XPtr<XChClamping> rules;
  XPtr<XChClampingItem> rule;
  XPtr<XChExpGroup> group;
  from->GetHierarchy(&hierarchy);
  ASSERT_TRUE(hierarchy);
  hierarchy->GetClamping(&rules);
  ASSERT_TRUE(rules && rules->GetItem(id, &rule) && rule && rule->GetExpGroup(&group) && group);
  CExpGroupStyle condition(CExpGroupStyle::M_EXPRESSION);
  condition.expression =
      XPtr<CExpression>(new CExpression(new expression::CExprValueNode(static_cast<vlx::XObj*>(Source(u"Start"))), nullptr));
  branch->ExecuteCommand(XCommand(MapProperty(XP_EXP_GROUP, condition).get(), group.get()));

  const struct {
    int categories;
    bool start;
  } cases[] = {{0x02, true}, {0x20, true}, {0x40, true}, {0x10, false}, {0x01, false}};
  for (const auto& c : cases) {
    CFieldAssigner assigner(sample.get(), branch.get(), 4);
    CMapFieldDlg dialog(&assigner, nullptr, onto.get(), c.categories, false);
    EXPECT_EQ(dialog.GetRequired().count(Source(u"Start")) == 1, c.start) << c.categories;
  }
}

TEST_F(MapFieldsTest, ModesOneAndTwoAddNothingAndOkWaitsForASource) {
  for (long mode : {1L, 2L, 4L}) {
    CFieldAssigner assigner(sample.get(), branch.get(), mode);
    CWnd parent;
    CMapFieldDlg dialog(&assigner, &parent, nullptr, 0, false);
    ASSERT_TRUE(dialog.Create());
    dialog.ShowWindow(SW_SHOW);
    dialog.GetSafeHwnd()->setGeometry(0, 0, 700, 520);
    QApplication::processEvents();
    EXPECT_FALSE(dialog.GetDlgItem(IDOK)->IsWindowEnabled()) << mode;
    EXPECT_EQ(dialog.CanMapOnto(nullptr, Source(u"Full Name")), mode == 4) << mode;
    EXPECT_EQ(Drag(dialog.UnmappedList(), UnmappedItemOf(dialog, Source(u"Cost")), dialog.ProjectList(), -1), mode == 4)
        << mode;
    EXPECT_EQ(dialog.GetDlgItem(IDOK)->IsWindowEnabled(), mode == 4) << mode;
    EXPECT_TRUE(Drag(dialog.UnmappedList(), UnmappedItemOf(dialog, Source(u"Full Name")), dialog.ProjectList(), 0)) << mode;
    EXPECT_TRUE(dialog.GetDlgItem(IDOK)->IsWindowEnabled()) << mode;
    dialog.DestroyWindow();
  }
}

TEST_F(MapFieldsTest, OkMakesTheAddedFieldsWithFreeNamesAndFormulasOverTheNewFields) {
  CFieldAssigner assigner(sample.get(), branch.get(), 4);
  CMapFieldDlg dialog(&assigner, nullptr, nullptr, 0, false);
  // Band's row comes first: it is made after the Bonus it sums all the same.
  dialog.MapSourceAt(-1, Source(u"Band"));
  dialog.MapSourceAt(-1, Source(u"Cost"));
  dialog.MapSourceAt(0, Source(u"Full Name"));
  ASSERT_LT(RowOf(dialog, Source(u"Bonus")), RowOf(dialog, Source(u"Band")));
  dialog.ApplyAssigned();
  XChFieldDef* bonus = Project(u"Bonus");
  XChFieldDef* band = Project(u"Band");
  ASSERT_TRUE(bonus && band);
  EXPECT_TRUE(Project(u"Cost2"));
  EXPECT_EQ(Project(u"Cost2")->GetType(), eftAmount);
  EXPECT_EQ(band->GetKind(), efoComputed);
  EXPECT_EQ(CMapFieldDlg::BasicFieldsOf(band, false), std::set<XChFieldDef*>{bonus});
  // Exactly the rows' pairs.
  EXPECT_EQ(assigner.GetAssignedCount(), 4);
  EXPECT_EQ(assigner.ToDst(Source(u"Full Name")), Project(u"Name"));
  EXPECT_EQ(assigner.ToDst(Source(u"Band")), band);
  EXPECT_EQ(assigner.ToDst(Source(u"Cost")), Project(u"Cost2"));
}

TEST_F(MapFieldsTest, ConstantArgumentsBecomeTheProjectsConstantOfTheNameOrTheirValue) {
  const auto constant = [](XProject* project, const char16_t* name, double value) {
    XPtr<XChConstant> made;
    project->CreateConstant(&made, name, 7);
    XCommand assign(kAssignCode, nullptr, static_cast<vlx::XObj*>(made.get()));
    assign.value.SetDouble(value);
    project->ExecuteCommand(assign);
    return made;
  };
  const XPtr<XChConstant> rate = constant(branch.get(), u"Rate", 1.5), only = constant(branch.get(), u"Only", 4);
  const XPtr<XChConstant> ownRate = constant(sample.get(), u"Rate", 2);
  XPtr<XChFieldDef> scaled;
  branch->CreateFieldDef(&scaled, -1);
  CFieldDefStyle kind(CFieldDefStyle::M_SCHEMA | CFieldDefStyle::M_OWNER);
  kind.schema = efsNumber;
  kind.owner = efoComputed;
  branch->ExecuteCommand(XCommand(MapProperty(XP_FIELD_DEF, kind).get(), scaled.get()));
  branch->ExecuteCommand(XCommand(u"Scaled", static_cast<vlx::XObj*>(scaled.get())));
  CFormula6 formula(CFormula6::M_FUNCTION);
  formula.function = ef6Sum;
  formula.range = ef6RangeBrn;
  for (vlx::XObj* used : {static_cast<vlx::XObj*>(Source(u"Bonus")), static_cast<vlx::XObj*>(rate.get()),
                          static_cast<vlx::XObj*>(only.get())}) {
    XVariant argument;
    argument.SetObject(used);
    formula.arguments.emplace_back(0, argument);
  }
  branch->ExecuteCommand(XCommand(MapProperty(XP_FORMULA6, formula).get(), scaled.get()));
  CFieldAssigner assigner(sample.get(), branch.get(), 4);
  CMapFieldDlg dialog(&assigner, nullptr, nullptr, 0, false);
  dialog.MapSourceAt(-1, scaled.get());
  dialog.ApplyAssigned();
  XChFieldDef* made = Project(u"Scaled");
  ASSERT_TRUE(made);
  CFormula6 copied(CFormula6::M_FUNCTION);
  ASSERT_TRUE(made->GetFormula6(copied));
  ASSERT_EQ(copied.arguments.size(), 3u);
  EXPECT_EQ(copied.arguments[0].second.GetObject(), static_cast<vlx::XObj*>(Project(u"Bonus")));
  EXPECT_EQ(copied.arguments[1].second.GetObject(), static_cast<vlx::XObj*>(ownRate.get()));
  EXPECT_EQ(copied.arguments[2].second.GetObject(), nullptr);
  EXPECT_DOUBLE_EQ(copied.arguments[2].second.GetDouble(), 4);
}

// The project refuses the second formula of a ring, so the fields are made one after the other.
TEST_F(MapFieldsTest, FormulasOverEachOtherAreMadeInRowOrderWithoutTheArgumentNotYetMade) {
  XPtr<XProject> ring = MakeProject(host, {{u"Left", efsNumber, efoComputed}, {u"Right", efsNumber, efoComputed}});
  XChFieldDef* left = Named(ring.get(), u"Left");
  XChFieldDef* right = Named(ring.get(), u"Right");
  SetSum(ring.get(), left, {right});
  SetSum(ring.get(), right, {left});
  CFieldAssigner assigner(sample.get(), ring.get(), 4);
  CMapFieldDlg dialog(&assigner, nullptr, nullptr, 0, false);
  dialog.AddAllUnmapped();
  dialog.ApplyAssigned();
  XChFieldDef* madeLeft = Project(u"Left");
  XChFieldDef* madeRight = Project(u"Right");
  ASSERT_TRUE(madeLeft && madeRight);
  // One of the two is made first and leaves out the other; the second refers to the first.
  const size_t leftUses = CMapFieldDlg::BasicFieldsOf(madeLeft, false).size();
  const size_t rightUses = CMapFieldDlg::BasicFieldsOf(madeRight, false).size();
  EXPECT_EQ(leftUses + rightUses, 1u);
  EXPECT_EQ(assigner.GetAssignedCount(), 2);
}

// A formula field outside any project whose formula sums the given fields, so that two of them
// can use each other (a project refuses such a ring, a file may hold one).
class CRingField : public XChFieldDef, public vlx::CAutoObj {
public:
  explicit CRingField(LONG id) : m_id(id) {}
  std::vector<XChFieldDef*> uses;
  XChFieldDef* QueryFieldDef() override { return this; }
  LONG GetId() override { return m_id; }
  bool GetFieldDefStyle(CFieldDefStyle&) override { return false; }
  EFieldSchema GetSchema() override { return EFieldSchema(efsNumber | 0x10000); }
  LONG GetKind() override { return efoComputed; }
  EFieldType GetType() override { return eftAmount; }
  bool GetEmptyValue(XVariant&) override { return true; }
  bool FormatValue(XVariant&) override { return true; }
  bool GetNameStyle(CNameStyle&) override { return false; }
  bool GetMoneyStyle(CMoneyStyle&) override { return false; }
  bool GetAmountStyle(CAmountStyle&) override { return false; }
  bool GetFormula6(CFormula6& formula) override {
    formula.function = ef6Sum;
    formula.range = ef6RangeBrn;
    formula.arguments.clear();
    for (XChFieldDef* used : uses) {
      XVariant argument;
      argument.SetObject(used);
      formula.arguments.emplace_back(0, argument);
    }
    return true;
  }
  bool GetFormulaStyle(CFormulaStyle&) override { return false; }
  bool GetShadowStyle(CShadowStyle&) override { return false; }
  bool GetPictureStyle(CZtImageStyle&) override { return false; }
  bool GetDateTimeStyle(CDateTimeStyle&) override { return false; }

private:
  LONG m_id;
};

TEST_F(MapFieldsTest, PlacingAFormulaOfARingPlacesEachFieldOnce) {
  CRingField left(900), right(901);
  left.uses = {&right};
  right.uses = {&left};
  CFieldAssigner assigner(sample.get(), branch.get(), 4);
  CMapFieldDlg dialog(&assigner, nullptr, nullptr, 0, false);
  EXPECT_TRUE(dialog.CanAddAsNew(&left));
  dialog.MapSourceAt(-1, &left);
  ASSERT_EQ(dialog.GetRowCount(), dialog.GetProjectRowCount() + 2);
  EXPECT_EQ(dialog.GetRowSource(dialog.GetRowCount() - 2), &right);
  EXPECT_EQ(dialog.GetRowSource(dialog.GetRowCount() - 1), &left);
  // Made in row order: each new field once, and the pairs of both.
  const int before = int(assigner.DestinationFields().size());
  dialog.ApplyAssigned();
  XPtr<XIterator> all;
  sample->EnumFieldDefs(&all);
  EXPECT_EQ(int(all->GetSize()), before + 2);
  EXPECT_EQ(assigner.GetAssignedCount(), 2);
}

// A project that lists the sample's fields but makes no new ones.
class CRefusingProject : public NullProject {
public:
  explicit CRefusingProject(XProject* real) : m_real(real) {}
  void EnumFieldDefs(XIterator** fieldDefs) override { m_real->EnumFieldDefs(fieldDefs); }
  bool GetFieldDef(LONG id, XChFieldDef** fieldDef) override { return m_real->GetFieldDef(id, fieldDef); }
  LONG CreateFieldDef(XChFieldDef** fieldDef, LONG) override {
    *fieldDef = nullptr;
    return -1;
  }

private:
  XProject* m_real;
};

TEST_F(MapFieldsTest, AFieldTheProjectDoesNotMakePairsNothingAndIsNamedOnce) {
  CRefusingProject refusing(sample.get());
  CFieldAssigner assigner(&refusing, branch.get(), 4);
  CMapFieldDlg dialog(&assigner, nullptr, nullptr, 0, false);
  dialog.MapSourceAt(0, Source(u"Full Name"));
  dialog.MapSourceAt(-1, Source(u"Cost"));
  dialog.MapSourceAt(-1, Source(u"Start"));
  dialog.ApplyAssigned();
  EXPECT_EQ(assigner.GetAssignedCount(), 1);
  EXPECT_EQ(assigner.ToDst(Source(u"Full Name")), Project(u"Name"));
  EXPECT_EQ(assigner.SrcToDst(Source(u"Cost")->GetId()), -1);
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_NE(asked[0].find("Cost"), std::string::npos);
  EXPECT_NE(asked[0].find("Start"), std::string::npos);
}

TEST_F(MapFieldsTest, TheAssignerOpensTheDialogOrInSilenceAddsTheUnpairedFields) {
  {
    CFieldAssigner assigner(sample.get(), branch.get(), 4);
    CWnd parent;
    QTimer::singleShot(0, [] {
      for (QWidget* window : QApplication::topLevelWidgets())
        if (window->isVisible() && window->windowTitle() == "Map Fields")
          if (CWnd* dialog = CWnd::FromHandle(window)) dialog->SendMessage(WM_COMMAND, IDCANCEL, 0);
    });
    EXPECT_EQ(assigner.Assign(&parent, nullptr, 0x10, false, false), 0);
    EXPECT_EQ(assigner.GetAssignedCount(), 0);
    EXPECT_TRUE(asked.empty());
  }
  CFieldAssigner silent(sample.get(), branch.get(), 5);
  CWnd parent;
  EXPECT_EQ(silent.Assign(&parent, nullptr, 0x10, false, true), 7);
  EXPECT_TRUE(asked.empty());
  EXPECT_TRUE(Project(u"Full Name") && Project(u"Band") && Project(u"Cost2"));
  EXPECT_EQ(silent.ToDst(Source(u"Job Title")), Project(u"Job Title"));
}

}  // namespace
