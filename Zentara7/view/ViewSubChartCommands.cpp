// The chart view's sub-chart commands: removing the sub-charts of a deleted branch.
#include <set>
#include <vector>

#include "document/XPropList.h"
#include "document/ZTModel.h"
#include "document/ZTTransaction.h"
#include "document/ZentaraDoc.h"
#include "view/ViewStrings.h"
#include "view/ZentaraView.h"
#include "vlx/XChPosition.h"
#include "vlx/XChart.h"

namespace {

// What a deleted sub-chart holds: its boxes, with their drawings before them.
struct CBranchContents {
  std::set<vlx::XObj*> keep;
  std::vector<XPtr<vlx::XObj>> objects;
  std::vector<XPtr<XChPosition>> boxes;
};

void AddDrawings(XChPosition* box, CBranchContents& contents) {
  XPtr<XIterator> drawings;
  box->EnumDrawings(&drawings);
  vlx::XObj* next = nullptr;
  for (; drawings && drawings->GetNext(&next); next = nullptr) {
    XPtr<vlx::XObj> held;
    held.Attach(next);
    contents.objects.push_back(held);
  }
}

void CollectBox(XChPosition* box, void* context) {
  auto& contents = *static_cast<CBranchContents*>(context);
  if (!box || contents.keep.count(box)) return;
  AddDrawings(box, contents);
  contents.objects.emplace_back(box);
  contents.boxes.emplace_back(box);
}

}  // namespace

bool CZentaraView::RemoveBranchSubcharts(XChPosition* root) {
  CZentaraDoc* document = dynamic_cast<CZentaraDoc*>(GetDocument());
  CZTModel* model = GetModel();
  XPtr<XChSubChart> below;
  XPtr<XChPosition> top;
  if (!document || !model || !root || !root->GetOpenedSubChart(&below, &top) || !below) return false;
  CZTTransaction step(model, ViewString(IDS_STEP_RECONNECT_SUBCHARTS));
  // The box itself, and its stand-in at the top of the sub-chart, go with the caller's delete.
  CBranchContents contents;
  contents.keep = {root, top.get()};
  below->ForEachBox(&CollectBox, &contents, true, false);
  // Sub-charts further down go first.
  for (const XPtr<XChPosition>& box : contents.boxes) {
    XPtr<XChSubChart> deeper;
    XPtr<XChPosition> deeperTop;
    if (box->GetOpenedSubChart(&deeper, &deeperTop) && deeper && !RemoveBranchSubcharts(box.get())) return false;
  }
  if (!contents.objects.empty()) {
    CXObjVector doomed;
    for (const XPtr<vlx::XObj>& object : contents.objects) doomed.Add(object.get());
    CZTCommand remove(static_cast<vlx::XObj*>(&doomed), 0, 0);
    remove.kind = kDeleteCode;
    if (model->DoCommand(remove) != 0) return false;
  }
  return document->ReconnectSubchart(below.get());
}
