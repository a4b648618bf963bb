// What the box sheet applies goes back to the chart as one step "Box Properties": replaced
// pictures, the changed field formats of the boxes the scope names, the common box properties
// through the current tool, and the branch layouts the selected boxes keep. A command that fails
// takes the whole step back.
#include <algorithm>
#include <map>

#include "VLZtxx/records/CPosLayout.h"
#include "Widgetry/XPropInfo.h"
#include "ZTChart/elements/boxes/CZTBox.h"
#include "ZTChart/elements/chart/CZTSelection.h"
#include "controllers/BoxPropHelper.h"
#include "controllers/StyledObjList.h"
#include "controllers/ZTController.h"
#include "document/ZTModel.h"
#include "document/ZTTransaction.h"
#include "view/ViewStrings.h"
#include "view/ZentaraView.h"
#include "vlx/XChPosition.h"
#include "vlx/XChart.h"

namespace {

// Branch-layout codes whose low bits say assistants; such a branch is left to the layout.
constexpr int kAssistantStyle = 21;
bool IsAssistantStyle(int code) { return (code & 0x1F) == kAssistantStyle; }

// The position-layout property asks to keep the boxes' branch layout.
bool KeepsBranchLayout(const CStdPropList* list) {
  auto* layout = dynamic_cast<CPosLayout*>(list ? list->Find(XP_POS_LAYOUT) : nullptr);
  return layout && (layout->members & CPosLayout::M_MULTI_RECORD) && (layout->flags & CPosLayout::F_MULTI_RECORD);
}

// The model's results 0 to 9 are successes.
bool Succeeded(LONG result) { return result >= 0 && result < CZTModel::kNoTransaction; }

struct CFieldListsVisit {
  CBoxPropHelper* helper;
};

void ApplyToBoxPosition(XChPosition* position, void* context) {
  const LONG kind = position->GetKind();
  if (kind >= 2 && kind <= 4) static_cast<CFieldListsVisit*>(context)->helper->ApplyFieldListsTo(position);
}

// The multi-record box a box belongs to, or the box itself.
CZTBox* OuterBox(CZTBox* box) {
  if (!box->IsMRBInnerBox()) return box;
  auto* inner = static_cast<CZTMRBInnerBox*>(box);
  return inner->GetMRBHeadBox() ? inner->GetMRBHeadBox() : box;
}

}  // namespace

bool CBoxPropHelper::onApply(CStdPropList* list, EApplyMode mode) {
  if (m_propInfo) m_propInfo->setPropAgent(m_savedAgent.get());
  m_nextController = -1;
  const bool applied = ApplyTransacted(list, mode);
  if (m_nextController != -1 && m_view)
    if (CZTController* tool = m_view->GetViewport().GetController()) tool->RequestControllerKind(int(m_nextController), false);
  if (m_propInfo) {
    m_savedAgent = m_propInfo->getPropAgent();
    m_propInfo->setPropAgent(nullptr);
  }
  GatherSelection(false);
  m_applyMode = -1;
  return m_pictureMode ? applied : true;
}

bool CBoxPropHelper::ApplyTransacted(CStdPropList* list, EApplyMode mode) {
  CZTModel* model = m_view ? m_view->GetModel() : nullptr;
  if (!model) return false;
  CZTTransaction step(model, ViewString(IDS_STEP_BOX_PROPERTIES));
  m_failed = false;
  ApplyPictures();
  IXPropAgent* agent = m_savedAgent.get();
  bool applied = true;
  if (m_pictureMode) {
    applied = agent && agent->setStdPropList(list, mode);
  } else if (m_applyMode != -1) {
    ApplyFieldLists(EApplyMode(m_applyMode));
    if (agent) agent->setStdPropList(list, EApplyMode(m_applyMode));
  } else if (m_hasObjects || mode != eamSelection) {
    std::vector<std::unique_ptr<CStyledObjList>> groups;
    if (KeepsBranchLayout(list)) {
      const LONG scope = mode & eamScopeMask;
      if (scope == eamSelection) groups = GroupBranchLayouts();
      // A whole sub-chart or chart keeps the layouts its branches have.
      else if (scope == eamSubChart || scope == eamChart)
        list->Find(XP_POS_LAYOUT)->SetMembers(list->Find(XP_POS_LAYOUT)->GetMembers() & ~CPosLayout::M_MULTI_RECORD);
    }
    ApplyFieldLists(mode);
    if (agent) agent->setStdPropList(list, mode);
    for (const auto& group : groups) {
      if (IsAssistantStyle(group->layoutCode)) continue;
      CZTCommand arrange(static_cast<vlx::XObj*>(group.get()), 0, 6);
      arrange.kind = kArrangeCode;
      arrange.value.SetTag5(group->layoutCode);
      Send(arrange);
    }
  }
  if (m_failed) step.Rollback();
  return applied && !m_failed;
}

void CBoxPropHelper::Send(const CZTCommand& command) {
  CZTModel* model = m_view ? m_view->GetModel() : nullptr;
  if (!model || !Succeeded(model->DoCommand(command))) m_failed = true;
}

std::vector<std::unique_ptr<CStyledObjList>> CBoxPropHelper::GroupBranchLayouts() {
  std::vector<std::unique_ptr<CStyledObjList>> groups;
  std::map<CZTBox*, CStyledObjList*> byParent;
  CZTSelection* selection = m_view ? m_view->GetSelection() : nullptr;
  CZTBoxList boxes(false);
  if (!selection || !selection->GetBoxList(boxes)) return groups;
  for (CZTBox* box : boxes) {
    if (box->IsClone() || box->IsMRBInnerBox() || !box->GetXPosition()) continue;
    CZTBox* parent = box->GetParentBox(false);
    const int code = box->GetParent() ? box->GetGroupStyle() : 0;
    CStyledObjList*& group = byParent[parent];
    if (!group) {
      groups.push_back(std::make_unique<CStyledObjList>(code));
      group = groups.back().get();
    } else if (!box->IsAssistant() && IsAssistantStyle(group->layoutCode)) {
      group->layoutCode = code;
    }
    group->AddTail(box->GetXPosition());
    if (box->IsMultiRecord())
      for (CZTBox* inner : box->GetMRBChildList())
        if (inner->GetXPosition()) group->AddTail(inner->GetXPosition());
  }
  return groups;
}

void CBoxPropHelper::ApplyFieldLists(EApplyMode mode) {
  if (mode != eamSelection)
    for (auto& [id, list] : m_fieldLists) list->markAllChanged();
  const bool changed = std::any_of(m_fieldLists.begin(), m_fieldLists.end(),
                                   [](const auto& entry) { return !entry.second->changedKinds.empty(); });
  if (!changed) return;
  CFieldListsVisit visit{this};
  CZTSelection* selection = m_view ? m_view->GetSelection() : nullptr;
  switch (mode & eamScopeMask) {
    case eamSelection:
    case eamSelectionWithInner:
      if (!selection) break;
      for (CZTElement* element : selection->GetSelectionList()) {
        auto* box = element->GetType() == eztBox ? dynamic_cast<CZTBox*>(element) : nullptr;
        if (!box) continue;
        CZTBox* outer = OuterBox(box);
        const bool withInner = (mode & eamScopeMask) == eamSelectionWithInner;
        if (outer == box && (!withInner || !box->IsMultiRecord())) {
          if (box->GetXPosition()) ApplyToBoxPosition(box->GetXPosition(), &visit);
          continue;
        }
        if ((withInner || selection->IsSelect(outer)) && outer->GetXPosition())
          ApplyToBoxPosition(outer->GetXPosition(), &visit);
        for (CZTBox* inner : outer->GetMRBChildList())
          if ((withInner || selection->IsSelect(inner)) && inner->GetXPosition())
            ApplyToBoxPosition(inner->GetXPosition(), &visit);
      }
      break;
    case eamSubChart:
      if (XChSubChart* subChart = m_view->GetXSubChart()) subChart->ForEachBox(&ApplyToBoxPosition, &visit, false, false);
      break;
    case eamChart:
      if (XChart* chart = m_view->GetXChart()) chart->ForEachBox(&ApplyToBoxPosition, &visit, BYTE(0), BYTE(0));
      break;
    default:
      break;
  }
  for (auto& [id, list] : m_fieldLists) list->changedKinds.clear();
}

void CBoxPropHelper::ApplyFieldListsTo(XChPosition* position) {
  for (auto& [id, list] : m_fieldLists) {
    if (list->changedKinds.empty()) continue;
    XPtr<XChField> field;
    if (!position->GetField(id, &field) || !field) continue;
    for (EXProperty kind : list->changedKinds)
      if (XProperty* property = list->Find(kind)) Send(CZTCommand(property, static_cast<vlx::XObj*>(field.get()), 0, 6));
  }
}
