#include "ZTChart/elements/chart/ChartLayoutCache.h"

#include <algorithm>
#include <cstddef>
#include <functional>
#include <utility>
#include <vector>

#include "VLZtxx/ChartUtils.h"
#include "ZTChart/elements/chart/CZTChart.h"
#include "elements/chart/TreeSteps.h"
#include "vlx/XIterator.h"

CChartLayoutCache::CChartLayoutCache(CZTChart& chart)
    : m_chart(chart), m_pLayoutServices(&DefaultLayoutServices()), m_pTreeSteps(std::make_unique<CTreeSteps>()) {}

CChartLayoutCache::~CChartLayoutCache() = default;

namespace {

// The boxes of the positions, each the first the chart's search would find, in one walk.
class CChangedBoxes {
public:
  CChangedBoxes(CZTChart& chart, XIterator& changed) {
    changed.Restart();
    for (XPtr<vlx::XObj> item; changed.GetNext(&item) && item;)
      if (auto* position = dynamic_cast<XChPosition*>(item.get())) m_order.push_back(position);
    m_wanted.reserve(m_order.size());
    for (XChPosition* position : m_order) m_wanted.push_back({position, nullptr});
    std::sort(m_wanted.begin(), m_wanted.end(), byPosition);
    m_wanted.erase(std::unique(m_wanted.begin(), m_wanted.end(), samePosition), m_wanted.end());
    m_left = m_wanted.size();
    if (m_left) chart.FindFirstOf(take, kWalkHidden | kWalkCollapsed | kWalkInnerBoxes, this);
  }
  // Calls f with the box of each changed position, in the order of the change.
  template <class F>
  void ForEach(F f) {
    for (XChPosition* position : m_order)
      if (CEntry* entry = entryOf(position))
        if (auto* box = dynamic_cast<CZTBox*>(entry->second)) f(*box);
  }

private:
  using CEntry = std::pair<XChPosition*, CZTGroupBox*>;
  static bool byPosition(const CEntry& a, const CEntry& b) { return std::less<>()(a.first, b.first); }
  static bool samePosition(const CEntry& a, const CEntry& b) { return a.first == b.first; }
  CEntry* entryOf(XChPosition* position) {
    const auto at = std::lower_bound(m_wanted.begin(), m_wanted.end(), CEntry{position, nullptr}, byPosition);
    return at != m_wanted.end() && at->first == position ? &*at : nullptr;
  }
  // Keeps the first node of a wanted position; the walk ends once each has one.
  static int take(CZTGroupBox* node, void* context) {
    auto& self = *static_cast<CChangedBoxes*>(context);
    CEntry* entry = node->GetXPosition() ? self.entryOf(node->GetXPosition()) : nullptr;
    if (!entry || entry->second) return 0;
    entry->second = node;
    return --self.m_left == 0 ? 1 : 0;
  }

  std::vector<XChPosition*> m_order;
  std::vector<CEntry> m_wanted;
  size_t m_left = 0;
};

}  // namespace

void CChartLayoutCache::ForgetChangedSizes(const CInitInfo& info) {
  XIterator* changed = info.GetChangedPositions();
  if (!changed) return;
  const bool mayKeep = info.IsContentOnly() && TreeStands();
  bool renewed = false;
  CChangedBoxes(m_chart, *changed).ForEach([&](CZTBox& box) {
    box.ForceFieldsLayout();
    box.ForgetLayoutInput();
    auto* record = dynamic_cast<CZTMRBInnerBox*>(&box);
    // The box, or the one showing the record, answers no size until it is measured again.
    if (CZTBox* shown = record ? record->GetParentBox(false) : &box) shown->SetAdjustedSize(-1, -1);
    if (mayKeep && !record && !box.IsMultiRecord()) return m_edited.push_back(&box);
    renewed = true;
    renew(box);
    // A record's content sizes the box that shows it.
    if (CZTBox* head = record ? record->GetMRBHeadBox() : nullptr) {
      head->ForceFieldsLayout();
      head->ForgetLayoutInput();
      renew(*head);
    }
  });
  if (renewed || m_edited.empty()) renewEdited();
  // The sizes cleared are the edited boxes', which the next layout measures before anything.
  else if (mayKeep) TreeLaidOut();
}

bool CChartLayoutCache::KeepEdited(bool stands, CLayoutInfo* info) {
  if (m_edited.empty()) return stands;
  bool kept = stands && info && m_pPackedTree && CSizingWalk::Marks(*info);
  const bool alone = std::all_of(m_edited.begin(), m_edited.end(), [](const CZTBox* box) { return box->SizesAlone(); });
  if (kept && !alone) kept = keepSizedTree(*info);
  for (size_t i = 0; kept && alone && i < m_edited.size(); ++i) {
    CZTBox* box = m_edited[i];
    kept = m_pPackedTree->KeepsPass(box, [&](double& width, double& height) {
      CDSize size(width, height);
      const bool alone = box->MeasureInPlace(*info, size);
      width = size.cx;
      height = size.cy;
      return alone;
    });
    // The tree read that box again.
    if (!kept) m_edited.erase(m_edited.begin() + static_cast<std::ptrdiff_t>(i));
  }
  if (!kept) {
    renewEdited();
    return false;
  }
  m_edited.clear();
  // Measured as they were, the boxes stand where the last layout left them.
  TreeLaidOut();
  return true;
}

namespace {

// The places of the boxes that sizing them clears, to put back as they were: in the order of one
// walk over the tree, put back in the same walk's order.
class CPlacesKept {
public:
  CPlacesKept(CZTChart& chart, size_t boxes) : m_chart(chart) {
    m_places.reserve(boxes);
    walk([](CPlacesKept& kept, CZTBox& box) { kept.m_places.push_back(box.GetPlace()); });
  }
  void Restore() {
    m_next = 0;
    walk([](CPlacesKept& kept, CZTBox& box) {
      if (kept.m_next < kept.m_places.size()) box.PutPlace(kept.m_places[kept.m_next++]);
    });
  }

private:
  using CStep = void (*)(CPlacesKept&, CZTBox&);
  void walk(CStep step) {
    m_step = step;
    m_chart.ForEachBox(
        [](CZTGroupBox* node, void* context) {
          auto& kept = *static_cast<CPlacesKept*>(context);
          if (CZTBox* box = node->AsBox()) kept.m_step(kept, *box);
        },
        kWalkHidden | kWalkCollapsed, this);
  }

  CZTChart& m_chart;
  std::vector<CZTBox::CPlace> m_places;
  CStep m_step = nullptr;
  size_t m_next = 0;
};

}  // namespace

bool CChartLayoutCache::keepSizedTree(CLayoutInfo& info) {
  CZTGroupBox* root = m_chart.GetRootGroupBox();
  if (!root) return false;
  // What the makers read of each edited box where it stands, with the content it showed; a box
  // that reads otherwise than the pass read it sets the tree up anew, which the sizing reads.
  std::vector<CZTBox::CPlacedAnswers> before;
  for (CZTBox* box : m_edited) {
    double width = 0, height = 0;
    if (!m_pPackedTree->PlacedSize(box, width, height)) return false;
    box->SetAdjustedSize(width, height);
    if (!m_pPackedTree->KeepsInput(box)) return false;
    before.push_back(box->PlacedAnswers());
  }
  // The boxes are sized as the layout sizes them.
  CPlacesKept places(m_chart, m_pPackedTree->BoxCount());
  if (!m_treeRead.levels) m_treeRead.levels = m_pLayoutServices->CountVisibleLevels(*root);
  info.InitAdjustedInfo(*m_treeRead.levels);
  m_pLayoutServices->SizeBoxes(*root, &info);
  // Sized otherwise, they stay as the sizing left them, which the layout's makers place.
  if (!m_pPackedTree->SizesStand()) {
    m_sizedPass = m_stamps.Pass();
    return false;
  }
  places.Restore();
  for (size_t i = 0; i < m_edited.size(); ++i)
    if (!m_edited[i]->AnswersAsBefore(before[i])) return false;
  return true;
}

bool CChartLayoutCache::TakeSized() {
  const bool sized = m_sizedPass != 0 && m_sizedPass == m_stamps.Pass() && m_stamps.InOutermostLayout();
  m_sizedPass = 0;
  return sized;
}

void CChartLayoutCache::renew(CZTBox& box) {
  if (m_pPackedTree) m_pPackedTree->Renew(&box);
  // The packed tree's set-up does not read this.
  if (box.IsMultiRecord()) m_treeRead.plain = false;
}

void CChartLayoutCache::renewEdited() {
  m_pTreeSteps->Forget();
  for (CZTBox* box : m_edited) renew(*box);
  m_edited.clear();
  // A box read anew changed what the set-up reads of it.
  if (!m_pPackedTree || !m_pPackedTree->SetupStands()) m_treeRead = CTreeRead();
}

void CChartLayoutCache::ForgetLayoutInput() {
  m_pTreeSteps->Forget();
  m_edited.clear();
  m_treeRead = CTreeRead();
  m_sizingWalk.Forget();
  m_stamps.InputChanged();
  m_pPackedTree.reset();
  // The pieces' widths are read again.
  m_stamps.LinesChanged();
}

void CChartLayoutCache::BoxTreeChanged() {
  m_pTreeSteps->Forget();
  m_edited.clear();
  m_treeRead = CTreeRead();
  m_sizingWalk.Forget();
  m_pPackedTree.reset();
}

void CChartLayoutCache::SetLayoutServices(ILayoutServices* services) {
  m_pTreeSteps->Forget();
  if (!m_edited.empty()) renewEdited();
  m_pLayoutServices = services ? services : &DefaultLayoutServices();
  m_sizingWalk.Forget();
  m_treeRead.levels.reset();
}

nsLayout::CPackedTree* CChartLayoutCache::GetPackedTree() {
  if (!m_stamps.InOutermostLayout()) {
    // A nested layout makes the boxes' pieces without the tree.
    if (m_pPackedTree) m_pPackedTree->ForgetPieces();
    m_pTreeSteps->Forget();
    return nullptr;
  }
  if (!m_pPackedTree) {
    m_pPackedTree = std::make_unique<nsLayout::CPackedTree>();
    m_pPackedTree->Build(m_chart);
  }
  return m_pPackedTree.get();
}

CTreeSteps* CChartLayoutCache::GetTreeSteps() {
  if (m_stamps.InOutermostLayout()) return m_pTreeSteps.get();
  m_pTreeSteps->Forget();
  return nullptr;
}

bool CChartLayoutCache::ShowsHiddenFields(XChPosition* box) {
  const unsigned pass = m_stamps.Pass();
  if (pass && m_passRead.pass == pass) return m_passRead.showsHiddenFields;
  const bool shows = vlxutils::ShowsHiddenFields(box);
  if (pass) m_passRead = {pass, shows};
  return shows;
}

CChartLayoutCache::CTreeStamps CChartLayoutCache::treeStamps() const {
  return {m_stamps.Input(), m_stamps.Lines(), m_stamps.Boxes(), m_stamps.Marks()};
}

bool CChartLayoutCache::TreeFollowed() const { return m_pTreeSteps->Followed(); }

bool CChartLayoutCache::TreeStands() const {
  return m_pPackedTree && m_pPackedTree->PassStands() && treeStamps() == m_laidOut;
}

void CChartLayoutCache::TreeLaidOut() { m_laidOut = treeStamps(); }
