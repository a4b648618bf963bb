#include "project/CNewProjectFiller.h"

#include "VLZtxx/ClassIds.h"
#include "VLZtxx/records/CFieldDefStyle.h"
#include "charts/boxlayout/CreateDefaultL6Layout.h"
#include "charts/chart/CChart.h"
#include "charts/designs/CSetDesignSelector.h"
#include "objects/core/EngineStrings.h"
#include "VLZtxx/records/CDesignItemStyle.h"
#include "project/BranchSample.h"
#include "project/CProject.h"
#include "project/CSystemUserInfo.h"
#include "VLZtxx/ClearProject.h"
#include "vlx/XChDesign.h"
#include "vlx/XChReports.h"
#include "vlx/XChart.h"
#include "vlx/XCommand.h"
#include "vlx/XIFHolder.h"
#include "vlx/XIterator.h"
#include "vlx/XProperty.h"

namespace vlx {

namespace {

constexpr UINT kChartTitleText = 7001;
constexpr UINT kNameText = 7002;
constexpr UINT kTitleText = 7003;
constexpr DWORD kNameSchema = 0x702;
constexpr DWORD kTitleSchema = 0x601;
constexpr LONG kNameRole = 1;
constexpr LONG kTitleRole = 2;
constexpr LONG kWriteMode = 2;
constexpr LONG kMainSubTitle = 0;
constexpr LONG kChartSubTitle = 2;
constexpr LONG kDesignTemplate = 0;
constexpr LONG kBoxTemplate = 1;
constexpr LONG kBranchTemplate = 2;
constexpr LONG kConvertedLevels[] = {-1, 0, 1};

CString text(UINT id) {
  CString loaded;
  AfxLoadString(id, loaded);
  return loaded;
}

XPtr<XProperty> fieldDefProperty(DWORD schema, LONG role) {
  XPtr<XProperty> property;
  XCreateProp(&property, XP_FIELD_DEF);
  if (auto* style = dynamic_cast<CFieldDefStyle*>(property.get())) {
    style->schema = static_cast<EFieldSchema>(schema);
    style->owner = static_cast<EFieldOwner>(role);
    style->members = CFieldDefStyle::M_SCHEMA | CFieldDefStyle::M_OWNER;
  }
  return property;
}

}  // namespace

XPtr<XChFieldDef> CNewProjectFiller::makeDefaultFieldDef(UINT nameId, DWORD schema, LONG role) {
  XPtr<XChFieldDef> fieldDef;
  m_project.CreateFieldDef(&fieldDef, -1);
  if (!fieldDef) return fieldDef;
  const XPtr<XProperty> property = fieldDefProperty(schema, role);
  m_project.ExecuteCommand(XCommand(kSetPropertyCode, static_cast<XObj*>(property.get()), fieldDef.get()));
  const CString name = text(nameId);
  m_project.ExecuteCommand(XCommand(name.GetString(), fieldDef.get()));
  return fieldDef;
}

// The sub-title text goes in once in the writing mode and once in the mode the caller had.
void CNewProjectFiller::setChartTitle(XChSubChart* subChart) {
  XPtr<XChSubTitle> title, main;
  if (!subChart->GetSubTitle(kChartSubTitle, &title) || !title) return;
  const CString caption = text(kChartTitleText);
  const XPtr<XProperty> property = m_project.titleProperty(title, caption.GetString());
  const auto apply = [&](XChSubTitle* to) {
    const LONG mode = m_project.SetMode(kWriteMode);
    m_project.ExecuteCommand(XCommand(kSetPropertyCode, static_cast<XObj*>(property.get()), to));
    m_project.SetMode(mode);
  };
  apply(title);
  m_project.ExecuteCommand(XCommand(caption.GetString(), title.get()));
  m_project.ExecuteCommand(XCommand(kSetPropertyCode, static_cast<XObj*>(property.get()), title.get()));
  if (!subChart->GetSubTitle(kMainSubTitle, &main) || !main) return;
  apply(main);
  m_project.ExecuteCommand(XCommand(kSetPropertyCode, static_cast<XObj*>(property.get()), main.get()));
}

// A chart with one box, or a branch template's sample organisation.
XPtr<XChSubChart> CNewProjectFiller::makeNewChart(XProject* branchTemplate) {
  XPtr<XChSubChart> subChart;
  if (branchTemplate) {
    CreateDefaultL6Layout(&m_project);  // before the first box, which starts from it
    XBuildBranchSample(branchTemplate, &m_project, &subChart);
    return subChart;
  }
  m_project.CreateNamedScenario(nullptr, u"", true);
  m_project.GetFirstSubChart(&subChart);
  return subChart;
}

void CNewProjectFiller::fillDefaults(XProject* branchTemplate) {
  const XPtr<XChFieldDef> name = makeDefaultFieldDef(kNameText, kNameSchema, kNameRole);
  XPtr<XChIndex> index;
  if (name && m_project.GetSecondBuiltInIndex(&index, true) && index) index->AddItem(nullptr, name->GetId(), nullptr);
  makeDefaultFieldDef(kTitleText, kTitleSchema, kTitleRole);
  const XPtr<XChSubChart> subChart = makeNewChart(branchTemplate);
  XPtr<XIterator> fieldDefs;
  m_project.EnumFieldDefs(&fieldDefs);
  m_project.ExecuteCommand(XCommand(kAddMembersCode, fieldDefs.get(), static_cast<XProject*>(&m_project)));
  if (!subChart) return;
  setChartTitle(subChart);
  XPtr<XChart> chart;
  subChart->GetChart(&chart);
  if (auto* made = dynamic_cast<CChart*>(chart.get())) made->SetNewChartFlag();
  vlxutils::SetBoxDesigns(subChart, nullptr, nullptr, false);  // level designs from the first box
}

// A box template's content in a new chart: its fields and a chart whose level designs and boxes
// take the formats of the template's box design, which then goes.
void CNewProjectFiller::fillFromBoxTemplate(XProject* templateProject) {
  XClearProject(&m_project, templateProject);
  const XPtr<XChSubChart> subChart = makeNewChart();
  XPtr<XChart> chart;
  if (!subChart || !subChart->GetChart(&chart) || !chart) return;
  setChartTitle(subChart);
  XPtr<XChBoxDesign> design;
  if (!m_project.GetBoxDesign(0, &design) || !design) return;
  for (LONG level : kConvertedLevels) {
    XPtr<XChBoxDesign> levelDesign;
    chart->GetBoxDesign(level, &levelDesign);
  }
  XPtr<XIterator> lists;
  design->EnumDesignLists(&lists);
  if (lists) lists->Restart();
  for (XPtr<XObj> item; lists && lists->GetNext(&item) && item;) {
    XPtr<XChDesignList> list(item.get());
    XPtr<XIterator> items;
    if (list) list->EnumItems(&items);
    if (items) items->Restart();
    for (XPtr<XObj> entry; items && items->GetNext(&entry) && entry;)
      if (const XPtr<XProperty> format = designFormat(entry.get()); format) applyDesignFormat(chart, list->GetId(), format);
  }
  m_project.ExecuteCommand(XCommand(static_cast<XObj*>(design.get())));
}

XPtr<XProperty> CNewProjectFiller::designFormat(XObj* item) {
  auto* designItem = dynamic_cast<XChDesignItem*>(item);
  auto* proped = dynamic_cast<XProped*>(item);
  CDesignItemStyle kind(CDesignItemStyle::M_DESIGN_CODE | CDesignItemStyle::M_DESIGN_PARAM);
  XPtr<XProperty> format;
  if (!designItem || !proped || !designItem->GetStyle(kind) || !XCreateProp(&format, EXProperty(kind.designCode)))
    return XPtr<XProperty>();
  format->SetMembers(kind.designParam);
  return proped->GetProp(0, format.get()) ? format : XPtr<XProperty>();
}

// The format goes to the chart's level designs and to every box (key -1) or the box's field.
void CNewProjectFiller::applyDesignFormat(XChart* chart, LONG key, XProperty* format) {
  for (LONG level : kConvertedLevels) chart->SetBoxDefault(level, key, format);
  struct Walk {
    CProject* project;
    LONG key;
    XProperty* format;
  } walk{&m_project, key, format};
  chart->ForEachBox(
      [](XChPosition* box, void* context) {
        auto& at = *static_cast<Walk*>(context);
        XPtr<XChField> field;
        XObj* const target = at.key == -1 ? static_cast<XObj*>(box) : box->GetField(at.key, &field) ? field.get() : nullptr;
        if (target) at.project->ExecuteCommand(XCommand(kSetPropertyCode, static_cast<XObj*>(at.format), target));
      },
      &walk, true, false);
}

// The title field of a new project ends as a name field, as the bulk update's end leaves it.
void CNewProjectFiller::promoteTitleFields() {
  const XPtr<XProperty> nameRole = fieldDefProperty(0, kNameRole);
  if (auto* style = dynamic_cast<CFieldDefStyle*>(nameRole.get())) style->members = CFieldDefStyle::M_OWNER;
  const CObjectRegistry::List& listed = m_project.m_registry.Listed(kFieldDefClass);
  const std::vector<XPtr<CDataUnknown>> fieldDefs(listed.begin(), listed.end());
  for (const XPtr<CDataUnknown>& item : fieldDefs)
    if (auto* fieldDef = dynamic_cast<XChFieldDef*>(item.get()); fieldDef && fieldDef->GetKind() == kTitleRole)
      item->CallWriteProp(nameRole);
}

void CNewProjectFiller::recordCurrentUser() {
  CSystemUserInfo system;
  XIFHolder* const holder = m_project.GetIFHolder();
  XUserInfo* user = holder && holder->getUserInfo() ? holder->getUserInfo() : &system;
  CString name, mail;
  user->CurrentUser(name, mail);
  m_project.RecordAuthor(name.GetString(), mail.GetString());
}

LONG CNewProjectFiller::Fill(XProject* templateProject) {
  m_project.BeginBulkUpdate();
  m_project.m_filling = true;
  const LONG kind = templateProject ? templateProject->GetVersion()->GetTemplateKind() : -1;
  if (kind == kDesignTemplate) XClearProject(&m_project, templateProject);
  else if (kind == kBoxTemplate) fillFromBoxTemplate(templateProject);
  else if (kind == kBranchTemplate || !templateProject) fillDefaults(templateProject);
  else m_project.failNotAvailable();
  recordCurrentUser();
  m_project.SetOrigin(templateProject ? templateProject->GetVersion()->GetFileType() - 1 : CProjectIdentity::kProjectFileType, 0);
  m_project.SetFilePath(u"");
  m_project.SetProductText(nullptr);
  promoteTitleFields();
  m_project.m_filling = false;
  return m_project.EndBulkUpdate();
}

}  // namespace vlx
