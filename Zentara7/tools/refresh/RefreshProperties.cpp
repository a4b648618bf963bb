// What an import's special columns gave a box beyond its values: whether it is an assistant,
// whether its branch is collapsed, its branch style and its calculation rules. A paired target
// box takes them from its source box, one command and one log event per change.
#include "VLZtxx/properties/CPropT.h"
#include "VLZtxx/properties/XPropAuto.h"
#include "VLZtxx/records/CBranchLayout.h"
#include "VLZtxx/records/CFieldValStyle.h"
#include "VLZtxx/records/CPosLayout.h"
#include "ZT5Wizard/CSpecialColumnApplier.h"
#include "tools/common/NewBoxLook.h"
#include "tools/merge/MergeHelpers.h"
#include "tools/refresh/RefreshChart.h"
#include "tools/refresh/RefreshEvents.h"
#include "tools/refresh/RefreshImpl.h"
#include "vlx/XCommand.h"
#include "vlx/XData.h"
#include "vlx/XIterator.h"

namespace Refresh {

namespace {

using Column = CSpecialColumnApplier;
// The placement a manager gives assistants when nothing else is set.
constexpr LONG kPlainAssistants = 21;

DWORD ColumnBit(Column::EColumn column) { return 1u << column; }

bool IsAssistant(XChPosition* box) { return box->GetKind() == MergeCharts::kAssistantKind; }

CBranchLayout BranchOf(XChPosition* box) {
  CBranchLayout layout(CBranchLayout::M_BRANCH_OPTION | CBranchLayout::M_STYLE);
  if (!box || !box->GetBranchLayout(layout)) layout = CBranchLayout(0);
  return layout;
}

// The placement the box's manager gives its assistants.
LONG AssistantPlacement(XChPosition* box) {
  XPtr<XChPosition> manager;
  if (box->GetSuperior(&manager) < 0 || !manager) return kPlainAssistants;
  const CBranchLayout layout = BranchOf(manager.get());
  return layout.branchOption ? layout.branchOption : kPlainAssistants;
}

CPosLayout LayoutOf(XChPosition* box) {
  CPosLayout layout(CPosLayout::M_COLLAPSED | CPosLayout::M_LAYOUT_FLAG);
  if (!box->GetPosLayout(layout, 0)) layout = CPosLayout(0);
  return layout;
}

bool IsCollapsed(XChPosition* box) { return (LayoutOf(box).flags & CPosLayout::F_COLLAPSED) != 0; }

// 1 when the box's field is left out of calculations, 0 when not, -1 when it cannot be read.
int ExcludedFromCalculations(XChField* field) {
  XPropAuto<CPropT<CFieldValStyle, XP_FIELD_VAL>> style(CFieldValStyle::M_EXCLUDE_FROM_CALCULATIONS);
  auto* proped = dynamic_cast<XProped*>(field);
  if (!proped || !proped->GetProp(0, &style)) return -1;
  return style.excludeFromCalculations ? 1 : 0;
}

XPtr<CStdListIterator> ListOf(XChPosition* box) {
  XPtr<CStdListIterator> list(new CStdListIterator);
  list->emplace_back(box);
  return list;
}

}  // namespace

void CRefreshChart::RefreshPositionProperties(XChPosition* target, XChPosition* source, bool log) {
  const auto* import = dynamic_cast<CImportRefreshImpl*>(m_owner);
  if (!import || !target || !source) return;
  const DWORD columns = import->GetSpecialColumns();
  if (columns & ColumnBit(Column::kIsAssistant)) RefreshAssistantStyle(target, source, log);
  if (columns & ColumnBit(Column::kCollapseAt)) RefreshCollapsed(target, source, log);
  if (columns & ColumnBit(Column::kBranchStyle)) RefreshBranchStyle(target, source, log);
  if (columns & ColumnBit(Column::kExclude)) RefreshCalculationRules(target, source, log);
}

void CRefreshChart::LogPosition(int event, XChPosition* position, bool log) {
  if (!log || !m_owner) return;
  const CString id = PositionKeyText(position);
  if (!id.IsEmpty()) m_owner->Log(event, {id});
}

bool CRefreshChart::Arrange(XChPosition* box, LONG placement) {
  XCommand arrange(kArrangeCode, nullptr, static_cast<XIterator*>(ListOf(box).get()));
  arrange.value.SetTag5(placement);
  return Execute(arrange);
}

void CRefreshChart::RefreshAssistantStyle(XChPosition* target, XChPosition* source, bool log) {
  if (IsAssistant(source)) {
    const LONG placement = AssistantPlacement(source);
    if (!IsAssistant(target)) {
      if (MakeAssistant(target, placement)) LogPosition(evAssistantStyle, target, log);
    } else if (AssistantPlacement(target) != placement && Arrange(target, placement)) {
      LogPosition(evBranchStyle, target, log);
    }
    return;
  }
  if (IsAssistant(target) && MakeSubordinate(target)) LogPosition(evTreeStyle, target, log);
}

XPtr<XChPosition> CRefreshChart::ManagerOrTop(XChPosition* box) {
  XPtr<XChPosition> manager;
  if (box->GetSuperior(&manager) < 0 || !manager) manager = ChartTopBox(m_chart.get());
  return manager;
}

bool CRefreshChart::MakeAssistant(XChPosition* box, LONG placement) {
  const XPtr<XChPosition> manager = ManagerOrTop(box);
  XPtr<XChPosition> holder;
  if (!manager || ((!manager->GetAssistantsGroup(&holder) || !holder) && (!manager->CreateGroup(&holder, true) || !holder)))
    return false;
  return Execute(XCommand(kAttachCode, static_cast<vlx::XObj*>(holder.get()), static_cast<vlx::XObj*>(box))) &&
         Arrange(box, placement);
}

// After the manager's last other lower box, or its only one arranged as a tree.
bool CRefreshChart::MakeSubordinate(XChPosition* box) {
  const XPtr<XChPosition> manager = ManagerOrTop(box);
  if (!manager) return false;
  XPtr<XChPosition> last;
  const LONG others = manager->GetChildCount(nullptr);
  if (others <= 0 || manager->GetChild(others - 1, &last) < 0 || !last) return Arrange(box, 0);
  XCommand move(kMoveBoxesCode, nullptr, static_cast<vlx::XObj*>(box));
  move.value.SetObjectWord(last.get(), 0);
  return Execute(move);
}

void CRefreshChart::RefreshCollapsed(XChPosition* target, XChPosition* source, bool log) {
  const bool collapsed = IsCollapsed(source);
  if (IsCollapsed(target) == collapsed) return;
  XPropAuto<CPropT<CPosLayout, XP_POS_LAYOUT>> layout(CPosLayout::M_COLLAPSED);
  layout.flags = collapsed ? CPosLayout::F_COLLAPSED : 0;
  if (Execute(XCommand(&layout, static_cast<vlx::XObj*>(target))))
    LogPosition(collapsed ? evCollapsed : evExpanded, target, log);
}

void CRefreshChart::RefreshBranchStyle(XChPosition* target, XChPosition* source, bool log) {
  const LONG style = BranchOf(source).style;
  if (BranchOf(target).style == style) return;
  XPropAuto<CPropT<CBranchLayout, XP_BRANCH_LAYOUT>> branch(CBranchLayout::M_STYLE);
  branch.style = style;
  if (Execute(XCommand(&branch, static_cast<vlx::XObj*>(target)))) LogPosition(evBranchStyle, target, log);
}

void CRefreshChart::RefreshCalculationRules(XChPosition* target, XChPosition* source, bool log) {
  bool changed = false;
  const DWORD excluded = LayoutOf(source).flags & CPosLayout::F_LAYOUT_FLAG;
  if ((LayoutOf(target).flags & CPosLayout::F_LAYOUT_FLAG) != excluded) {
    XPropAuto<CPropT<CPosLayout, XP_POS_LAYOUT>> layout(CPosLayout::M_LAYOUT_FLAG);
    layout.flags = excluded;
    changed = Execute(XCommand(&layout, static_cast<vlx::XObj*>(target)));
  }
  if (RefreshExcludedValues(target, source)) changed = true;
  if (changed) LogPosition(evCalculationRules, target, log);
}

// The mapped fields that the source box leaves out of calculations, or not, are left out alike.
bool CRefreshChart::RefreshExcludedValues(XChPosition* target, XChPosition* source) {
  const IDMAP* mapping = m_owner->GetFieldMapping();
  if (!mapping) return false;
  bool changed = false;
  for (const auto& [targetId, entry] : mapping->entries) {
    if (!entry.second) continue;
    XPtr<XChField> targetField, sourceField;
    if (!target->GetField(targetId, &targetField) || !targetField || !source->GetField(entry.first, &sourceField) ||
        !sourceField)
      continue;
    const int wanted = ExcludedFromCalculations(sourceField.get());
    if (wanted < 0 || ExcludedFromCalculations(targetField.get()) == wanted) continue;
    XPropAuto<CPropT<CFieldValStyle, XP_FIELD_VAL>> flag(CFieldValStyle::M_EXCLUDE_FROM_CALCULATIONS);
    flag.excludeFromCalculations = static_cast<BYTE>(wanted);
    if (Execute(XCommand(&flag, static_cast<vlx::XObj*>(targetField.get())))) changed = true;
  }
  return changed;
}

}  // namespace Refresh
