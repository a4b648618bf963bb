#pragma once
// Stand-ins for the chart and the sub-chart that hold boxes: data objects owned by a hierarchy and
// a chart, with the chart's flag word, hiding level and dotted-line ring held in plain members.
#include <map>

#include "ModelFakes.h"
#include "VLZtxx/XChartTree.h"
#include "objects/core/CDataHolded.h"
#include "orgdata/boxes/CPosition.h"
#include "orgdata/tree/CChildMap.h"

namespace boxfakes {

class CSubChart : public NullSubChart, public vlx::CDataHolded {
public:
  using CDataHolded::CDataHolded;
  ~CSubChart() override {
    if (root) root->Release();
  }
  LONG AddRef() override { return CDataHolded::AddRef(); }
  LONG Release() override { return CDataHolded::Release(); }
  LONG GetClassId() override { return vlx::kSubChartClass; }
  bool HasName() override { return false; }
  CString GetName() override { return CString(); }
  LONG GetId() override { return m_key; }
  vlx::CPosition* GetTopBox() override { return top ? top : root; }
  bool AcceptChild(vlx::CDataUnknown* child) override {
    if (child->GetClassId() != vlx::kPositionClass || root) return false;
    child->AddRef();
    root = dynamic_cast<vlx::CPosition*>(child);
    return true;
  }
  void ChildRemoved(vlx::CDataUnknown* child) override {
    if (child != static_cast<vlx::CDataUnknown*>(root)) return;
    root = nullptr;
    child->Detach();
    child->Release();
  }
  void DropKey() override {
    if (root && !m_pFactory->IsReplaying()) m_pFactory->NotifyDeleted(static_cast<XDataUnknown*>(root));
    CDataHolded::DropKey();
  }

  vlx::CPosition* root = nullptr;  // counted
  vlx::CPosition* top = nullptr;   // the head of a sub-chart opened at a box
};

class CChart : public NullChart, public vlx::CDataHolded, public vlx::XChartTree {
public:
  using CDataHolded::CDataHolded;
  LONG AddRef() override { return CDataHolded::AddRef(); }
  LONG Release() override { return CDataHolded::Release(); }
  LONG GetClassId() override { return vlx::kChartClass; }
  bool HasName() override { return false; }
  CString GetName() override { return CString(); }
  LONG GetId() override { return m_key; }
  LONG GetHierarchy(XChHierarchy** out) override {
    XPtr<XChHierarchy> owner(static_cast<vlx::XObj*>(m_pOwner));
    XObjCopyRef(owner.get(), out);
    return owner ? owner->GetId() : -1;
  }
  bool GetSubChart(LONG id, XChSubChart** out) override { return find(id, out); }
  bool GetSubChart2(LONG id, XChSubChart** out) override { return find(id, out); }
  bool GetMainSubChart(XChSubChart** out) override {
    XPtr<XChSubChart> main(static_cast<vlx::XObj*>(m_subCharts.Find(-1)));
    return main ? XObjCopyRef(main.get(), out) : XNoInterface(out);
  }
  bool ShowsAllBoxes() override { return m_pFactory->IsSuspended() || hiding < 2; }
  bool AcceptChild(vlx::CDataUnknown* child) override {
    if (child->GetClassId() != vlx::kSubChartClass) return false;
    m_subCharts.Add(child);
    return true;
  }
  void ChildRemoved(vlx::CDataUnknown* child) override { m_subCharts.Remove(child); }
  void DropKey() override {
    if (!m_pFactory->IsReplaying())
      while (vlx::CDataUnknown* first = m_subCharts.First()) m_pFactory->NotifyDeleted(first);
    CDataHolded::DropKey();
  }

  DWORD GetChartFlags() override { return flags; }
  void SetChartFlags(DWORD f) override { flags = f; }
  LONG GetHidingLevel() override { return hiding; }
  void SetHidingLevel(LONG level) override { hiding = level; }
  XChPosition* GetNextInRing(XChPosition* box) override {
    const auto it = ring.find(box);
    return it == ring.end() ? nullptr : it->second;
  }
  XChPosition* GetRootPosition() override {
    auto* main = dynamic_cast<CSubChart*>(m_subCharts.Find(-1));
    return main ? main->root : nullptr;
  }

  DWORD flags = 0;
  LONG hiding = 0;
  std::map<XChPosition*, XChPosition*> ring;

private:
  // Without the split setting only the chart's own id is accepted.
  bool find(LONG id, XChSubChart** out) {
    XPtr<XChSubChart> found;
    if ((flags & kSplitAtSubCharts) || id == m_key) found = XPtr<XChSubChart>(static_cast<vlx::XObj*>(m_subCharts.Find(id)));
    return found ? XObjCopyRef(found.get(), out) : XNoInterface(out);
  }

  vlx::CChildMap m_subCharts;
};

}  // namespace boxfakes
