// The order of each manager's lower boxes and of its assistants in a refreshed chart follows the
// order the import's "sequence" column gave them in the source.
#include <utility>
#include <vector>

#include "VLZtxx/properties/CPropT.h"
#include "VLZtxx/properties/XPropAuto.h"
#include "VLZtxx/records/CBranchLayout.h"
#include "VLZtxx/records/CPosLayout.h"
#include "ZT5Wizard/CRPSingleton.h"
#include "ZT5Wizard/CSpecialColumnApplier.h"
#include "tools/merge/MergeHelpers.h"
#include "tools/refresh/RefreshChart.h"
#include "tools/refresh/RefreshEvents.h"
#include "tools/refresh/RefreshImpl.h"
#include "vlx/XCommand.h"
#include "vlx/XIterator.h"

namespace Refresh {

namespace {

// The import marks the boxes its "sequence" column placed.
constexpr DWORD kSequencedMark = 0x100;
// The branch arrangement in which each box's place comes from its sequence number.
constexpr LONG kSequenceNumberMode = 22;

LONG SequenceNumber(XChPosition* box) {
  CPosLayout layout(CPosLayout::M_POS_CODE2);
  return box->GetPosLayout(layout, 0) ? layout.posCode2 : -1;
}

// The manager's lower boxes, or its assistants, in their order.
std::vector<XPtr<XChPosition>> OrderedBoxes(XChPosition* manager, bool assistants) {
  std::vector<XPtr<XChPosition>> boxes;
  XPtr<XChPosition> holder(manager);
  if (assistants && (!manager->GetAssistantsGroup(&holder) || !holder)) return boxes;
  const LONG count = holder->GetChildCount(nullptr);
  for (LONG i = 0; i < count; ++i)
    if (XPtr<XChPosition> box; holder->GetChild(i, &box) >= 0 && box && !CRefreshChart::IsReferenceBox(box.get()))
      boxes.push_back(box);
  return boxes;
}

LONG BranchMember(XChPosition* manager, bool assistants) {
  CBranchLayout layout(CBranchLayout::M_BRANCH_OPTION | CBranchLayout::M_STYLE);
  if (!manager->GetBranchLayout(layout)) return 0;
  return assistants ? layout.branchOption : layout.style;
}

}  // namespace

void CRefreshChart::UpdateSequence(CRefreshChart& source) {
  const auto* import = dynamic_cast<CImportRefreshImpl*>(m_owner);
  if (!import || !(import->GetSpecialColumns() & (1u << CSpecialColumnApplier::kSequence))) return;
  source.ForEachNumberedPosition([&](XChPosition* position) { RefreshManagerSequence(position, source); });
}

void CRefreshChart::RefreshManagerSequence(XChPosition* manager, CRefreshChart& source) {
  CRPSingleton::instance().CheckAbort();
  XChPosition* const match = MatchOf(manager, source);
  if (!match) return;
  const XPtr<XChPosition> target = PlaceBelow(match);
  for (const bool assistants : {false, true}) {
    TSequence pairs;
    for (const XPtr<XChPosition>& box : OrderedBoxes(manager, assistants)) {
      if (!(GetObjectFlags(box.get()) & kSequencedMark)) continue;
      if (XChPosition* counterpart = MatchOf(box.get(), source)) pairs.emplace_back(counterpart, SequenceNumber(box.get()));
    }
    if (pairs.empty()) continue;
    const LONG mode = BranchMember(manager, assistants);
    const bool numbered = (mode & 0x1F) == kSequenceNumberMode;
    const std::vector<XPtr<XChPosition>> current = OrderedBoxes(target.get(), assistants);
    bool differs = false;
    for (size_t i = 0; i < pairs.size() && i < current.size() && !differs; ++i)
      differs = current[i].get() != pairs[i].first || (numbered && SequenceNumber(current[i].get()) != pairs[i].second);
    if (differs) RefreshSequence(target.get(), pairs, numbered ? &mode : nullptr, assistants);
  }
}

void CRefreshChart::RefreshSequence(XChPosition* manager, const TSequence& pairs, const LONG* mode, bool assistants) {
  XPtr<CStdListIterator> list(new CStdListIterator);
  for (const auto& [box, number] : pairs) list->emplace_back(static_cast<vlx::XObj*>(box));
  if (!Execute(XCommand(kMoveAfterCode, nullptr, static_cast<XIterator*>(list.get())))) return;
  if (mode && !pairs.empty()) {
    const auto setMode = [&](LONG value) {
      XPropAuto<CPropT<CBranchLayout, XP_BRANCH_LAYOUT>> branch(assistants ? CBranchLayout::M_BRANCH_OPTION
                                                                           : CBranchLayout::M_STYLE);
      (assistants ? branch.branchOption : branch.style) = value;
      Execute(XCommand(&branch, static_cast<vlx::XObj*>(manager)));
    };
    setMode(0);
    for (const auto& [box, number] : pairs) {
      XPropAuto<CPropT<CPosLayout, XP_POS_LAYOUT>> layout(CPosLayout::M_POS_CODE2);
      layout.posCode2 = number + 1;
      Execute(XCommand(&layout, static_cast<vlx::XObj*>(box)));
    }
    setMode(*mode);
  }
  LogPosition(assistants ? evAssistantSequence : evEmployeeSequence, manager, true);
}

}  // namespace Refresh
