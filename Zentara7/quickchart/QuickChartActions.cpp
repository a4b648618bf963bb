#include "quickchart/QuickChartActions.h"

#include <iterator>
#include <vector>

#include "ZTChart/elements/boxes/CZTBox.h"
#include "document/XPropList.h"
#include "document/ZTModel.h"
#include "document/ZTTransaction.h"
#include "platform/ResModule.h"
#include "platform/gdi/ResourceImages.h"
#include "res/MainResources.h"
#include "vlx/XChPosition.h"

namespace UIQCPanel {

namespace {

constexpr ResString kStrings[] = {
    {433, u"Insert position"},
    {12054, u"Design"},
    {12060, u"Add"},
    {12061, u"Move"},
    {12062, u"Edit"},
    {12399, u"Quick Chart"},
    {12400, u"Add Subordinate"},
    {12401, u"Add Left co-worker"},
    {12402, u"Add Right co-worker "},
    {12403, u"Add Manager "},
    {12404, u"Add Assistant"},
    {12405, u"Delete"},
    {12408, u"Left"},
    {12410, u"Right"},
    {12412, u"Up & Left"},
    {12414, u"Up & Right"},
    {12416, u"Down & Left "},
    {12418, u"Down & Right "},
    {12421, u"Edit Box Contents"},
    {12423, u"Edit Box Layout"},
    {12425, u"Edit Box Format"},
    {12427, u"Define Fields"},
    {59149, u"Insert manager(s)"},
    {59150, u"Insert assistant(s)"},
    {59151, u"Insert subordinate(s)"},
    {59152, u"Insert left co-worker"},
    {59153, u"Insert right co-worker"},
};
constinit CResModule g_module("Zentara7QuickChart", kStrings, std::size(kStrings));

constexpr LONG kCoBox = 1;
constexpr DWORD kNeverMoved = 0x4;

// The boxes under a node in chart order: grouping nodes are entered, co-boxes passed by.
void CollectBoxes(CZTGroupBox* node, std::vector<CZTBox*>& out) {
  for (CZTGroupBox* child : node->GetChildList()) {
    if (CZTBox* box = child->AsBox()) {
      if (box->GetPositionKind() != kCoBox) out.push_back(box);
    } else {
      CollectBoxes(child, out);
    }
  }
}

// The nearest box above, co-boxes included.
CZTBox* ParentBox(CZTGroupBox* node) {
  for (CZTGroupBox* up = node->GetParent(); up; up = up->GetParent())
    if (CZTBox* box = up->AsBox()) return box;
  return nullptr;
}

CZTGroupBox* RootOf(CZTGroupBox* node) {
  while (node->GetParent()) node = node->GetParent();
  return node;
}

}  // namespace

CString QuickChartString(UINT id) {
  CString text;
  g_module.FindString(id, text);
  return text;
}

QImage QuickChartPicture(UINT id) {
  // A panel made before the first window still finds them.
  GetMainResources();
  QImage image;
  LoadResourceImage(nullptr, MAKEINTRESOURCEW(id), RT_BITMAP, image);
  return image;
}

UINT InsertStepString(int code) {
  switch (code) {
    case 13: return 59149;
    case 14: return 59150;
    case 15: return 59151;
    case 16: return 59152;
    case 17: return 59153;
    default: return 433;
  }
}

bool InsertBox(CZTModel* model, XChPosition* hot, int code) {
  if (!model || !hot) return false;
  CZTTransaction step(model, QuickChartString(InsertStepString(code)));
  XPtr<XChPosition> made;
  if (!model->CreateNewBox(code, hot, &made, false) || !made) {
    step.Rollback();
    return false;
  }
  step.End();
  return true;
}

bool FindMoveTarget(CZTBox* box, UINT message, CMoveTarget& out) {
  out = CMoveTarget{};
  XChPosition* position = box ? box->GetXPosition() : nullptr;
  if (!position || (position->GetFlags(0) & kNeverMoved)) return false;
  CZTBox* parent = ParentBox(box);
  std::vector<CZTBox*> siblings;
  CollectBoxes(parent ? static_cast<CZTGroupBox*>(parent) : RootOf(box), siblings);
  const auto at = std::find(siblings.begin(), siblings.end(), box);
  CZTBox* before = at != siblings.end() && at != siblings.begin() ? *(at - 1) : nullptr;
  CZTBox* after = at != siblings.end() && at + 1 != siblings.end() ? *(at + 1) : nullptr;
  switch (message) {
    case QCM_MOVE_LEFT: out = {before, 2}; break;
    case QCM_MOVE_RIGHT: out = {after, 3}; break;
    case QCM_MOVE_UPLEFT:
    case QCM_MOVE_UPRIGHT: {
      const bool left = message == QCM_MOVE_UPLEFT;
      CZTBox* target = parent;
      if (parent && parent->GetPositionKind() == kCoBox) {
        // A co-box stands for its group: the move goes beside the group's first or last box.
        std::vector<CZTBox*> group;
        if (CZTGroupBox* above = parent->GetParent()) CollectBoxes(above, group);
        std::erase(group, parent);
        target = group.empty() ? nullptr : left ? group.front() : group.back();
      }
      out = {target, left ? 2 : 3};
      break;
    }
    case QCM_MOVE_DOWNLEFT:
    case QCM_MOVE_DOWNRIGHT: {
      const bool left = message == QCM_MOVE_DOWNLEFT;
      CZTBox* next = left ? before : after;
      if (!next) return false;
      std::vector<CZTBox*> below;
      CollectBoxes(next, below);
      if (below.empty()) out = {next, 1};
      else out = {left ? below.front() : below.back(), left ? 2 : 3};
      break;
    }
    default:
      return false;
  }
  return out.target && out.target->GetXPosition();
}

bool MoveBox(CZTModel* model, CZTBox* box, UINT message) {
  CMoveTarget move;
  if (!model || !FindMoveTarget(box, message, move)) return false;
  CXObjVector boxes;
  boxes.Add(box->GetXPosition());
  return model->MoveSelectedObjects(&boxes, move.target->GetXPosition(), move.placement, false);
}

}  // namespace UIQCPanel
