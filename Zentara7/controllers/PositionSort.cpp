// The Sort command of every controller: the sort settings' dialog, then the chosen boxes
// reordered among their siblings, one manager's group at a time, as one step.
#include <algorithm>
#include <memory>
#include <vector>

#include "ZTChart/elements/boxes/CZTGroupBox.h"
#include "ZTChart/elements/boxes/ZTElementLists.h"
#include "ZTChart/elements/chart/CZTChart.h"
#include "ZTChart/elements/chart/CZTViewUpdator.h"
#include "ZTViewCtrl/SortInfo.h"
#include "controllers/PositionSortMap.h"
#include "controllers/ZTController.h"
#include "document/ZTModel.h"
#include "document/ZTTransaction.h"
#include "document/ZentaraDoc.h"
#include "platform/ui/MessageBox.h"
#include "view/ViewStrings.h"
#include "view/ZentaraView.h"

namespace {

// Kept in place by the sort.
constexpr DWORD kNotSorted = 0x200;
// Brings its whole branch into the sort.
constexpr DWORD kSortBranch = 0x100;

bool HasFlag(XChPosition* position, DWORD flag) { return (position->GetFlags(1) & flag) != 0; }

// Every position below the given one, hidden ones too; those kept in place only when asked.
void AddBranch(CPositionSortMap& map, XChPosition* position, bool skipKept) {
  XPtr<XIterator> children;
  position->EnumChildrenAll(&children);
  for (XPtr<vlx::XObj> item; children && children->GetNext(&item);) {
    XPtr<XChPosition> child(item.get());
    if (!child) continue;
    if (!skipKept || !HasFlag(child.get(), kNotSorted)) map.Add(child.get());
    AddBranch(map, child.get(), skipKept);
  }
}

// The position, unless kept in place, and with the branch flag its branch.
void AddWithBranch(CPositionSortMap& map, XChPosition* position, bool skipKept) {
  if (skipKept && HasFlag(position, kNotSorted)) return;
  map.Add(position);
  if (HasFlag(position, kSortBranch)) AddBranch(map, position, skipKept);
}

void FillMap(CPositionSortMap& map, LONG scope, CZTChart* chart, const std::vector<XChPosition*>* positions) {
  switch (scope) {
    case CSortInfoExt::kEntireChart:
      if (CZTGroupBox* root = chart->GetRootGroupBox(); root && root->GetXPosition()) {
        map.Add(root->GetXPosition());
        AddBranch(map, root->GetXPosition(), true);
      }
      break;
    case CSortInfoExt::kActiveSubChart: {
      CZTBoxList boxes(false);
      chart->GetBoxList(&boxes, kWalkHidden | kWalkInnerBoxes);
      for (CZTBox* box : boxes)
        if (XChPosition* position = box ? box->GetXPosition() : nullptr) AddWithBranch(map, position, true);
      break;
    }
    case CSortInfoExt::kSelection:
      if (positions)
        for (XChPosition* position : *positions)
          if (position) AddWithBranch(map, position, false);
      break;
    default:
      break;
  }
}

}  // namespace

void CPositionSortMap::Add(XChPosition* position) {
  XPtr<XChPosition> manager;
  if (!position || position->GetParentAll(&manager) < 0 || !manager) return;
  auto entry = std::find_if(m_entries.begin(), m_entries.end(), [&](const Entry& e) { return e.first == manager; });
  if (entry == m_entries.end()) entry = m_entries.insert(m_entries.end(), Entry{manager, std::make_unique<CXObjList>()});
  entry->second->AddTail(position);
}

void CZTController::SortSelection() { SortBoxes(nullptr); }

void CZTController::SortBoxes(const std::vector<XChPosition*>* positions) {
  CZTModel* model = GetModel();
  CZTChart* chart = GetZTChart();
  CZentaraView* view = GetView();
  CZentaraDoc* document = view ? view->GetZentaraDocument() : nullptr;
  if (!model || !GetXProject() || !chart || !document) return;
  CSortInfoExt* settings = document->GetSortSettings();
  if (settings) {
    settings->Update();
    if (!positions && settings->GetSortWhat() == CSortInfoExt::kSelection) settings->SetSortWhat(CSortInfoExt::kActiveSubChart);
  } else {
    document->SetSortSettings(std::make_unique<CSortInfoExt>(GetXProject()));
    settings = document->GetSortSettings();
    settings->SetSortWhat(positions ? CSortInfoExt::kSelection : CSortInfoExt::kActiveSubChart);
  }
  settings->SetNoSelection(positions == nullptr);
  if (settings->doSortDlgModal(nullptr) != IDOK) return;
  CPositionSortMap map;
  FillMap(map, settings->GetSortWhat(), chart, positions);
  if (map.IsEmpty()) return;
  CZTViewUpdator update(view);
  CZTTransaction step(model, ViewString(IDS_STEP_SORT_BOXES));
  for (const CPositionSortMap::Entry& entry : map.Entries()) model->SortBoxes(entry.second.get(), settings);
}
