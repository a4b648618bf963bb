// The changes a box tree makes to the data: each runs as an undoable command on the project and
// reaches the tree when the chart is rebuilt from the data.
#include <utility>
#include <vector>

#include "VLZtxx/records/CBranchLayout.h"
#include "VLZtxx/records/CPosLayout.h"
#include "VLZtxx/utils/DefaultStyles.h"
#include "ZTChart/layout/BranchStyle.h"
#include "ZTChart/elements/boxes/CZTBox.h"
#include "ZTChart/elements/chart/IElementChart.h"
#include "ZTChart/elements/chart/ChartLayoutCache.h"
#include "vlx/XCommand.h"
#include "vlx/XIterator.h"
#include "vlx/XProject.h"
#include "vlx/XProperty.h"

namespace {

// Runs a "set property" command with the property on the position's project.
void setPositionProperty(XChPosition* position, XProperty* property) {
  XProject* project = XGetProject(position);
  if (!project) return;
  project->ExecuteCommand(XCommand(static_cast<vlx::XObj*>(property), static_cast<vlx::XObj*>(position)));
}

}  // namespace

void CZTBox::SetCollapsed(bool collapsed) {
  XChPosition* position = GetXPosition();
  XPtr<XProperty> property;
  if (!position || !XCreateProp(&property, XP_POS_LAYOUT)) return;
  dynamic_cast<CPosLayout&>(*property).flags = collapsed ? DWORD(CPosLayout::F_COLLAPSED) : 0;
  property->SetMembers(CPosLayout::M_COLLAPSED);
  setPositionProperty(position, property);
}

void CZTGroupBox::SetBranchStyle(int style, int second) {
  XPtr<XProperty> property;
  if (!m_pPosition || !XCreateProp(&property, XP_BRANCH_LAYOUT)) return;
  auto& layout = dynamic_cast<CBranchLayout&>(*property);
  LONG members = 0;
  // The default style leaves its field unchanged.
  if (style != nsLayout::ebsDefault) {
    layout.style = style;
    members |= CBranchLayout::M_STYLE;
  }
  if (second != nsLayout::ebsDefault) {
    layout.branchOption = second;
    members |= CBranchLayout::M_BRANCH_OPTION;
  }
  property->SetMembers(members);
  setPositionProperty(m_pPosition, property);
}

void CZTGroupBox::CollapsedByLevel(int level, int current) {
  std::vector<std::pair<CZTGroupBox*, int>> pending{{this, current}};
  while (!pending.empty()) {
    auto [node, depth] = pending.back();
    pending.pop_back();
    const bool isBox = dynamic_cast<CZTBox*>(node) != nullptr;
    if (isBox) {
      if (depth > level) continue;
      node->SetCollapsed(depth == level);
    }
    const int below = isBox ? depth + 1 : depth;
    for (auto it = node->m_children.rbegin(); it != node->m_children.rend(); ++it) pending.push_back({*it, below});
  }
}

void CZTGroupBox::ReSortChilds() {
  if (!m_pPosition) return;
  if (IElementChart* chart = GetZTChart()) chart->GetLayoutCache().BoxTreeChanged();
  std::vector<CZTGroupBox*> scratch(m_children.begin(), m_children.end());
  m_children.RemoveAll();
  XPtr<XIterator> order;
  m_pPosition->EnumLayoutChildren(&order);
  for (XPtr<vlx::XObj> item; order && order->GetNext(&item) && item;) {
    for (auto it = scratch.begin(); it != scratch.end(); ++it) {
      if (*it && static_cast<vlx::XObj*>((*it)->m_pPosition) == item.get()) {
        m_children.AddTail(*it);
        scratch.erase(it);
        break;
      }
    }
  }
  for (CZTGroupBox* left : scratch) m_children.AddTail(left);
}
