#include "CUsedFields.h"

#include "PubKit/CPubDocStructure.h"
#include "PubKit/ProjectLookup.h"
#include "VLZtsm/CExpression.h"
#include "VLZtxx/FormulaServices.h"
#include "VLZtxx/properties/XPropT.h"
#include "VLZtxx/records/CFieldDefStyle.h"
#include "VLZtxx/records/CFormula6.h"
#include "VLZtxx/records/CL6PosStyle.h"
#include "VLZtxx/records/CProjectStyle.h"
#include "vlx/ILSBoxLayout.h"
#include "vlx/XChDesign.h"
#include "vlx/XChFieldDef.h"
#include "vlx/XChReports.h"
#include "vlx/XChart.h"
#include "vlx/XProperty.h"

using namespace pubkit;

namespace {

constexpr DWORD kKeepField = 0x40;  // a field definition the published output always keeps

}  // namespace

std::set<int32_t> CUsedFields::Collect(bool removeHidden) {
  m_fields.clear();
  m_anyField = false;
  if (!m_project) return m_fields;
  CProjectStyle style(CProjectStyle::M_SHOW_HIDDEN_FIELDS);
  const bool showsHidden = m_project->GetProjectStyle(style) && style.showHiddenFields;
  if (!removeHidden || showsHidden) {
    AddAll();
    return m_fields;
  }
  AddGroups();
  AddScenarios();
  AddListsAndReports();
  AddBoxes();
  AddFieldDefinitions();
  if (m_anyField) AddAll();
  return m_fields;
}

void CUsedFields::AddAll() {
  XPtr<XIterator> fields;
  m_project->EnumFieldDefs(&fields);
  AddFieldList(fields.get());
}

void CUsedFields::AddFieldList(XIterator* fields) {
  ForEach<XChFieldDef>(fields, [this](XChFieldDef* field) { m_fields.insert(field->GetId()); });
}

void CUsedFields::AddExpression(const CExpression* expression) {
  if (!expression || expression->IsEmpty()) return;
  XPtr<XIterator> fields;
  if (expression->GetFieldDefs(&fields)) m_anyField = true;
  AddFieldList(fields.get());
}

void CUsedFields::AddLayout(vlx::XObj* layout) {
  auto* boxLayout = dynamic_cast<vlxl6::ILSBoxLayout*>(layout);
  if (!boxLayout) return;
  XPtr<XIterator> fields;
  boxLayout->EnumShownFieldDefs(&fields);
  AddFieldList(fields.get());
}

void CUsedFields::AddClamping(XChClamping* clamping, bool withFormats) {
  if (!clamping) return;
  XPtr<XIterator> items;
  clamping->EnumItems(&items);
  ForEach<XChClampingItem>(items.get(), [&](XChClampingItem* item) {
    XPtr<XChExpGroup> group;
    XPtr<CExpression> expression;
    if (item->GetExpGroup(&group) && group && group->GetExpression(&expression)) AddExpression(expression.get());
    if (!withFormats) return;
    XPtr<XChDesignList> list;
    XPtr<XChBoxDesign> design;
    if (!item->GetDesignList(&list) && item->GetBoxDesign(&design) && design) design->GetDesignList(-1, &list);
    XPtr<XChDesignItem> format;
    XPtr<XProperty> layouts;
    if (!list || !list->GetItem(XP_L6_POS, &format) || !format || !XCreateProp(&layouts, XP_L6_POS)) return;
    layouts->SetMembers(CL6PosStyle::M_LAYOUT);
    if (GetObjectProp(format.get(), layouts.get()) && (layouts->GetMembers() & CL6PosStyle::M_LAYOUT))
      AddLayout(dynamic_cast<CL6PosStyle&>(*layouts).layout.get());
  });
}

void CUsedFields::AddGroups() {
  XPtr<XIterator> groups;
  m_project->EnumRefGroups(&groups);
  ForEach<XChExpGroup>(groups.get(), [this](XChExpGroup* group) {
    XPtr<CExpression> expression;
    if (group->GetExpression(&expression)) AddExpression(expression.get());
  });
}

void CUsedFields::AddScenarios() {
  XPtr<XIterator> scenarios;
  m_project->EnumScenarios(&scenarios);
  ForEach<XChScenario>(scenarios.get(), [this](XChScenario* scenario) {
    XPtr<XIterator> charts, hierarchies;
    scenario->EnumCharts(&charts);
    ForEach<XChart>(charts.get(), [this](XChart* chart) {
      XPtr<XChClamping> clamping;
      chart->GetClamping(&clamping);
      AddClamping(clamping.get(), true);
    });
    scenario->EnumHierarchies(&hierarchies);
    ForEach<XChHierarchy>(hierarchies.get(), [this](XChHierarchy* hierarchy) {
      XPtr<XChClamping> clamping;
      hierarchy->GetClamping(&clamping);
      AddClamping(clamping.get(), false);
    });
  });
}

bool CUsedFields::Excluded(vlx::XObj* object) { return m_job.IsElemExcluded(ObjectId(object)); }

void CUsedFields::AddListsAndReports() {
  XPtr<XIterator> profiles, indexes, reports;
  m_project->EnumProfiles(&profiles);
  ForEach<XChProfile>(profiles.get(), [this](XChProfile* profile) {
    if (Excluded(profile)) return;
    XPtr<XIterator> items;
    profile->EnumProfileItems(&items);
    ForEach<XChProfileItem>(items.get(), [this](XChProfileItem* item) { m_fields.insert(item->GetId()); });
  });
  auto addIndex = [this](XChIndex* index) {
    if (!index || Excluded(index)) return;
    XPtr<XIterator> items;
    index->EnumItems(&items);
    ForEach<XChIndexItem>(items.get(), [this](XChIndexItem* item) { m_fields.insert(item->GetId()); });
  };
  m_project->EnumIndexes(&indexes);
  ForEach<XChIndex>(indexes.get(), addIndex);
  XPtr<XChIndex> search;
  m_project->GetFirstBuiltInIndex(&search, true);
  addIndex(search.get());
  m_project->EnumReports(&reports);
  ForEach<XChReport>(reports.get(), [this](XChReport* report) {
    if (Excluded(report)) return;
    XPtr<CExpression> condition;
    if (report->GetExpression(&condition)) AddExpression(condition.get());
    XPtr<XIterator> groups, sorts, selections;
    auto addId = [this](LONG id) {
      if (id >= 0) m_fields.insert(id);
    };
    report->EnumGroupItems(&groups);
    ForEach<XChRepGroupItem>(groups.get(), [&](XChRepGroupItem* group) {
      addId(group->GetFieldDef(nullptr));
      XPtr<XIterator> summaries;
      group->EnumSummaries(&summaries);
      ForEach<XChRepSummary>(summaries.get(), [this](XChRepSummary* summary) {
        XPtr<XIterator> fields;
        summary->EnumFieldDefs(&fields);
        AddFieldList(fields.get());
      });
    });
    report->EnumSortItems(&sorts);
    ForEach<XChRepSortItem>(sorts.get(), [&](XChRepSortItem* sort) { addId(sort->GetFieldDef(nullptr)); });
    report->EnumSelItems(&selections);
    ForEach<XChRepSelItem>(selections.get(), [&](XChRepSelItem* selection) { addId(selection->GetFieldDef(nullptr)); });
  });
}

void CUsedFields::AddBoxes() {
  m_project->ForEachPosition(
      [](XChPosition* box, void* context) {
        auto* self = static_cast<CUsedFields*>(context);
        CL6PosStyle style(CL6PosStyle::M_LAYOUT | CL6PosStyle::M_LAYOUT2);
        if (!box->GetL6PosStyle(style, 0)) return;
        self->AddLayout(style.layout.get());
        self->AddLayout(style.layout2.get());
      },
      this);
}

void CUsedFields::AddFieldDefinitions() {
  XPtr<XIterator> fields;
  m_project->EnumFieldDefs(&fields);
  ForEach<XChFieldDef>(fields.get(), [this](XChFieldDef* field) {
    CFormula6 formula;
    if (field->GetKind() == efoComputed && field->GetFormula6(formula)) {
      std::set<XChFieldDef*> basic;
      XGetBasicFieldDefs(basic, &formula, true, true, true, nullptr);
      for (XChFieldDef* used : basic) m_fields.insert(used->GetId());
    }
    CFieldDefStyle style(CFieldDefStyle::FlagMember(6));
    if (field->GetFieldDefStyle(style) && (style.flags & kKeepField)) m_fields.insert(field->GetId());
  });
}
