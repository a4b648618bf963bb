#include "ZTChart/elements/chart/ChartLayoutCache.h"

#include "ZTChart/elements/chart/CZTChart.h"
#include "elements/chart/TreeSteps.h"
#include "vlx/XIterator.h"

CChartLayoutCache::CChartLayoutCache(CZTChart& chart)
    : m_chart(chart), m_pLayoutServices(&DefaultLayoutServices()), m_pTreeSteps(std::make_unique<CTreeSteps>()) {}

CChartLayoutCache::~CChartLayoutCache() = default;

void CChartLayoutCache::ForgetChangedSizes(const CInitInfo& info) {
  XIterator* changed = info.GetChangedPositions();
  if (!changed) return;
  m_pTreeSteps->Forget();
  changed->Restart();
  for (XPtr<vlx::XObj> item; changed->GetNext(&item) && item;) {
    auto* box = dynamic_cast<CZTBox*>(m_chart.Find(item.get(), true));
    if (!box) continue;
    box->ForceFieldsLayout();
    box->ForgetLayoutInput();
    if (m_pPackedTree) m_pPackedTree->Renew(box);
    // The packed tree's set-up does not read this.
    if (box->IsMultiRecord()) m_treeRead.plain = false;
    // A record's content sizes the box that shows it.
    auto* record = dynamic_cast<CZTMRBInnerBox*>(box);
    if (CZTBox* head = record ? record->GetMRBHeadBox() : nullptr) {
      head->ForceFieldsLayout();
      head->ForgetLayoutInput();
      if (m_pPackedTree) m_pPackedTree->Renew(head);
    }
  }
  // A box read anew changed what the set-up reads of it.
  if (!m_pPackedTree || !m_pPackedTree->SetupStands()) m_treeRead = CTreeRead();
}

void CChartLayoutCache::ForgetLayoutInput() {
  m_pTreeSteps->Forget();
  m_treeRead = CTreeRead();
  m_stamps.InputChanged();
  m_pPackedTree.reset();
  // The pieces' widths are read again.
  m_stamps.LinesChanged();
}

void CChartLayoutCache::BoxTreeChanged() {
  m_pTreeSteps->Forget();
  m_treeRead = CTreeRead();
  m_pPackedTree.reset();
}

void CChartLayoutCache::SetLayoutServices(ILayoutServices* services) {
  m_pTreeSteps->Forget();
  m_pLayoutServices = services ? services : &DefaultLayoutServices();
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

CChartLayoutCache::CTreeStamps CChartLayoutCache::treeStamps() const {
  return {m_stamps.Input(), m_stamps.Lines(), m_stamps.Boxes(), m_stamps.Marks()};
}

bool CChartLayoutCache::TreeStands() const {
  return m_pPackedTree && m_pPackedTree->PassStands() && treeStamps() == m_laidOut;
}

void CChartLayoutCache::TreeLaidOut() { m_laidOut = treeStamps(); }
