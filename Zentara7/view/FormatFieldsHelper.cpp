#include "view/FormatFieldsHelper.h"

#include "VLZtxx/records/CShadowStyle.h"
#include "VLZtxx/records/CTextStyle.h"
#include "ZTChart/elements/chart/CZTSelection.h"
#include "document/ModelProperties.h"
#include "document/ZTTransaction.h"
#include "platform/ui/Controls.h"
#include "view/ShownFieldIds.h"
#include "view/ViewStrings.h"
#include "view/ZentaraView.h"
#include "vlx/XChDesign.h"
#include "vlx/XChFieldDef.h"
#include "vlx/XChPosition.h"
#include "vlx/XChart.h"
#include "vlx/XCommand.h"
#include "vlx/XData.h"
#include "vlx/XIterator.h"
#include "vlx/XProject.h"

namespace {

constexpr LONG kFormatScopeSelection = 0, kFormatScopeSubChart = 1, kFormatScopeChart = 3;

template <class Visit>
void ForEachObject(XIterator* objects, Visit visit) {
  vlx::XObj* next = nullptr;
  for (; objects && objects->GetNext(&next); next = nullptr) {
    XPtr<vlx::XObj> held;
    held.Attach(next);
    visit(next);
  }
}

bool IsFormattable(XChFieldDef* definition) { return definition && definition->GetType() != eftPicture; }

}  // namespace

TFormatFieldsHelper::TFormatFieldsHelper(CZentaraView* view)
    : TFormatFieldsHelper(view ? view->GetXProject() : nullptr, view ? view->GetXSubChart() : nullptr,
                          view ? view->GetSelection() : nullptr, view) {}

TFormatFieldsHelper::TFormatFieldsHelper(XProject* project, XChSubChart* subChart, const CZTSelection* selection,
                                         CZentaraView* view)
    : m_project(project), m_view(view), m_selection(selection) {
  if (!m_project || !subChart) return;
  m_selectedOnly = selection && !selection->IsEmpty() && selection->IsPositions();
  m_gatheringLayouts = true;
  subChart->ForEachBox(&TFormatFieldsHelper::gatherStep, this, false, false);
  m_gatheringLayouts = false;
  subChart->ForEachBox(&TFormatFieldsHelper::gatherStep, this, false, false);
}

TFormatFieldsHelper::~TFormatFieldsHelper() = default;

bool TFormatFieldsHelper::ShowsFormattableField(XProject* project, XChSubChart* subChart) {
  // The first shown field answers; its formats are not needed.
  if (!project || !subChart) return false;
  struct CSearch {
    XProject* project;
    bool found;
  } search{project, false};
  subChart->ForEachBox(
      [](XChPosition* position, void* context) {
        auto& search = *static_cast<CSearch*>(context);
        if (search.found || !position) return;
        for (LONG id : ShownFieldIds(position, search.project)) {
          XPtr<XChFieldDef> definition;
          if (search.project->GetFieldDef(id, &definition) && IsFormattable(definition.get())) {
            search.found = true;
            return;
          }
        }
      },
      &search, false, false);
  return search.found;
}

bool TFormatFieldsHelper::inScope(XChPosition* position) const {
  if (!position) return false;
  return !m_selectedOnly || (m_selection && m_selection->IsSelect(static_cast<const vlx::XObj*>(position)));
}

void TFormatFieldsHelper::gatherStep(XChPosition* position, void* context) {
  auto& helper = *static_cast<TFormatFieldsHelper*>(context);
  if (!helper.inScope(position)) return;
  if (helper.m_gatheringLayouts) helper.gatherLayout(position);
  else helper.gatherFormats(position);
}

void TFormatFieldsHelper::gatherLayout(XChPosition* position) {
  for (LONG id : ShownFieldIds(position, m_project)) {
    XPtr<XChFieldDef> definition;
    if (!m_project->GetFieldDef(id, &definition) || !IsFormattable(definition.get())) continue;
    m_foundIds.AddUnique(DWORD(id));
    std::unique_ptr<CStdPropList>& list = m_formats[id];
    if (list) continue;
    list = std::make_unique<CStdPropList>();
    m_lists[id] = list.get();
  }
}

void TFormatFieldsHelper::gatherFormats(XChPosition* position) {
  for (DWORD id : m_foundIds) {
    XPtr<XChField> field;
    if (!position->GetField(LONG(id), &field) || !field || field->GetType() == eftPicture) continue;
    CTextStyle text(CTextStyle::kAllMembers);
    CShadowStyle shadow(CShadowStyle::kAllMembers);
    field->GetTextLook(text, shadow, 0);
    CStdPropList& list = *m_formats[LONG(id)];
    list.Add(MakeProperty(XP_TEXT, text).get());
    list.Add(MakeProperty(XP_TEXT_SHADOW, shadow).get());
  }
}

void TFormatFieldsHelper::FillFieldList(CListBox& list) {
  XPtr<XIterator> definitions;
  if (m_project) m_project->EnumFieldDefs(&definitions);
  ForEachObject(definitions.get(), [&](vlx::XObj* object) {
    auto* definition = dynamic_cast<XChFieldDef*>(object);
    if (!IsFormattable(definition) || !m_foundIds.Contains(DWORD(definition->GetId()))) return;
    auto* named = dynamic_cast<XObject*>(object);
    list.SetItemData(list.AddString(named ? named->GetName().GetString() : u""), DWORD_PTR(definition->GetId()));
  });
}

void TFormatFieldsHelper::RequestReopen() {
  if (m_view && m_view->GetSafeHwnd()) m_view->PostMessage(UM_REOPENFORMATFIELDS, WPARAM(this), 0);
}

bool TFormatFieldsHelper::onApply(CStdPropList*, EApplyMode flags) {
  CZTModel* model = m_view ? m_view->GetModel() : nullptr;
  if (!model || !m_project) return true;
  CZTTransaction step(model, ViewString(IDS_STEP_FORMAT_FIELDS));
  if (flags & kAlsoDesigns) applyToDesigns();
  const LONG scope = flags & kScopeMask;
  if (scope == kFormatScopeSelection || scope == kFormatScopeChart) {
    m_selectedOnly = scope == kFormatScopeSelection;
    if (XChart* chart = m_view->GetXChart()) chart->ForEachBox(&TFormatFieldsHelper::applyStep, this, 0, 0);
  } else if (scope == kFormatScopeSubChart) {
    m_selectedOnly = false;
    if (XChSubChart* subChart = m_view->GetXSubChart())
      subChart->ForEachBox(&TFormatFieldsHelper::applyStep, this, false, false);
  }
  return true;
}

void TFormatFieldsHelper::applyStep(XChPosition* position, void* context) {
  auto& helper = *static_cast<TFormatFieldsHelper*>(context);
  if (helper.inScope(position)) helper.applyTo(position);
}

void TFormatFieldsHelper::applyTo(XChPosition* target) {
  XPtr<XIterator> definitions;
  m_project->EnumFieldDefs(&definitions);
  ForEachObject(definitions.get(), [&](vlx::XObj* object) {
    auto* definition = dynamic_cast<XChFieldDef*>(object);
    if (!definition || !ContainsCheckedId(definition->GetId())) return;
    const auto formats = m_formats.find(definition->GetId());
    XPtr<XChField> field;
    if (formats == m_formats.end() || !target->GetField(definition->GetId(), &field) || !field) return;
    formats->second->ForEach([&](XProperty* property) { m_project->ExecuteCommand(XCommand(property, field.get())); });
  });
}

void TFormatFieldsHelper::applyToDesigns() {
  XChart* chart = m_view->GetXChart();
  XPtr<XIterator> designs;
  if (chart) chart->EnumBoxDesigns(&designs);
  ForEachObject(designs.get(), [&](vlx::XObj* object) {
    auto* design = dynamic_cast<XChBoxDesign*>(object);
    XPtr<XChPosition> box;
    if (design && design->GetAsPosition(&box) && box) applyTo(box.get());
  });
}
