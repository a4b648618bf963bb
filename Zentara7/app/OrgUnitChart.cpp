// "Create OrgUnit Chart": a new document whose chart has one box per sub-chart of the active
// chart, named after it, with its headcount when asked.
#include <vector>

#include "VLZtxx/ProjectCreation.h"
#include "VLZtxx/XChartTree.h"
#include "VLZtxx/records/CAmountStyle.h"
#include "VLZtxx/records/CFieldDefStyle.h"
#include "app/OrgUnitChart.h"
#include "app/ZentaraApp.h"
#include "document/ModelProperties.h"
#include "document/ModelStrings.h"
#include "view/ZentaraView.h"
#include "vlx/XChFieldDef.h"
#include "vlx/XCommand.h"
#include "vlx/XChPosition.h"
#include "vlx/XChart.h"
#include "vlx/XData.h"
#include "vlx/XIterator.h"

namespace {

constexpr LONG kSubordinate = 2;
constexpr UINT kOptimizeBranchStyles = 32919, kFitToWindow = 32777;

XPtr<XChFieldDef> NewFieldDef(XProject* project, const CString& name, EFieldSchema schema) {
  XPtr<XChFieldDef> field;
  if (project->CreateFieldDef(&field, -1) < 0 || !field) return field;
  CFieldDefStyle kind(CFieldDefStyle::M_SCHEMA);
  kind.schema = schema;
  project->ExecuteCommand(XCommand(MakeProperty(XP_FIELD_DEF, kind).get(), field.get()));
  project->ExecuteCommand(XCommand(name.GetString(), static_cast<vlx::XObj*>(field.get())));
  return field;
}

void AssignField(XProject* project, XChPosition* box, LONG fieldId, const XVariant& value) {
  XPtr<XChField> field;
  XPtr<XChFieldVal> held;
  if (box->GetField(fieldId, &field) && field && field->GetFieldVal(&held) && held) {
    XCommand command(kAssignCode, nullptr, held.get());
    command.value = value;
    project->ExecuteCommand(command);
  }
}

void CountPosition(XChPosition*, void* count) { ++*static_cast<LONG*>(count); }

struct COrgUnitBuild {
  XProject* project;
  LONG nameField;
  LONG headcountField;  // -1 without headcounts
  int levels;           // 0: every level

  void Add(XChSubChart* source, XChPosition* parent, int level) {
    XPtr<XChPosition> box;
    if (!parent->Insert(kSubordinate, &box) || !box) return;
    XVariant name;
    name.SetString(SubChartName(source).GetString());
    AssignField(project, box.get(), nameField, name);
    if (levels <= 0 || level < levels) {
      XPtr<XIterator> children;
      if (source->EnumChildSubCharts(&children) && children)
        for (XPtr<vlx::XObj> next; children->GetNext(&next);)
          if (auto* child = dynamic_cast<XChSubChart*>(next.get())) Add(child, box.get(), level + 1);
    }
    if (headcountField >= 0) {
      LONG count = 0;
      source->ForEachBox(&CountPosition, &count, true, false);
      XVariant headcount;
      headcount.SetTag5(count);
      AssignField(project, box.get(), headcountField, headcount);
    }
  }

  static CString SubChartName(XChSubChart* subChart) {
    auto* named = dynamic_cast<XObject*>(subChart);
    return named ? CString(named->GetName()) : CString();
  }
};

}  // namespace

XPtr<XProject> MakeOrgUnitProject(XIFHolder* holder, XChart* source, int levels, bool headcounts) {
  XPtr<XChSubChart> top;
  XPtr<XProject> project;
  if (!source || !source->GetMainSubChart(&top) || !top) return project;
  if (XCreateProject(&project, holder, true, nullptr) != 0 || !project) return XPtr<XProject>();

  std::vector<XPtr<vlx::XObj>> starting;
  XPtr<XIterator> fields;
  project->EnumFieldDefs(&fields);
  for (XPtr<vlx::XObj> next; fields && fields->GetNext(&next);) starting.push_back(next);
  for (const XPtr<vlx::XObj>& field : starting) project->ExecuteCommand(XCommand(field.get()));

  COrgUnitBuild build{project.get(), -1, -1, levels};
  if (XPtr<XChFieldDef> name = NewFieldDef(project.get(), ModelString(IDS_ORGUNIT_FIELD), efsGeneral))
    build.nameField = name->GetId();
  if (headcounts) {
    if (XPtr<XChFieldDef> count = NewFieldDef(project.get(), ModelString(IDS_HEADCOUNT), efsNumber)) {
      // Whole numbers.
      CAmountStyle digits(CAmountStyle::M_NUM_DIGITS);
      digits.numDigits = 0;
      project->ExecuteCommand(XCommand(MakeProperty(XP_AMOUNT, digits).get(), count.get()));
      build.headcountField = count->GetId();
    }
  }
  XPtr<XChSubChart> first;
  XPtr<XChart> made;
  if (!project->GetFirstSubChart(&first) || !first || first->GetChart(&made) < 0 || !made) return XPtr<XProject>();
  auto* tree = dynamic_cast<vlx::XChartTree*>(made.get());
  XChPosition* root = tree ? tree->GetRootPosition() : nullptr;
  if (!root) return XPtr<XProject>();
  build.Add(top.get(), root, 1);
  project->ClearUndoHistory(true, true);
  return project;
}

void CZentaraApp::createOrgUnitChart(const WCHAR*, int levels, bool headcounts) {
  XPtr<XProject> project = MakeOrgUnitProject(this, GetActiveChart().get(), levels, headcounts);
  if (!project) return;
  NewDocumentFromProject(project.get());
  if (CZentaraView* view = GetActiveChartView()) {
    view->SendMessage(WM_COMMAND, kOptimizeBranchStyles);
    view->SendMessage(WM_COMMAND, kFitToWindow);
  }
}
