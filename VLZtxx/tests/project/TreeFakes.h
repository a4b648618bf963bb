#pragma once
// A box tree of data objects and a hierarchy that records the tree edits handed to it, for the
// commands that work on boxes.
#include <algorithm>
#include <string>
#include <vector>

#include "ModelFakes.h"
#include "project/CDoing.h"
#include "tests/fixtures/ProjectFakes.h"
#include "vlx/XBoxTreeEdits.h"

namespace treefakes {

constexpr LONG kTreeRootClass = 501;  // the root stands in the project's pair map

class CTreeBox;

class CTreeHierarchy : public XChHierarchy, public XBoxTreeEdits, public vlx::CObj {
public:
  LONG EnumPeers(XIterator** peers) override { return XNoInterface(peers), 0; }
  LONG EnumDown(XIterator** down) override { return XNoInterface(down), 0; }
  LONGLONG GetKey64() override { return 0; }
  LONG GetId() override { return 1; }
  bool IsCurrent() override { return false; }
  void MakeCurrent(const CHierarchyRange*) override {}
  bool SetCurrentRange(const CHierarchyRange*) override { return false; }
  LONG GetScenario(XChScenario** scenario) override { return XNoInterface(scenario), -1; }
  void EnumCharts(XIterator** charts) override { XNoInterface(charts); }
  bool GetChart(LONG, XChart** chart) override { return XNoInterface(chart); }
  LONG CreateChart(XChart** chart) override { return XNoInterface(chart), -1; }
  void EnumRecords(XIterator** records) override { XNoInterface(records); }
  bool GetRecord(LONG, XChRecord** record) override { return XNoInterface(record); }
  bool EnumRecordBoxes(LONG, XIterator** boxes) override { return XNoInterface(boxes); }
  bool IsEmpty() override { return true; }
  void CreateClampingItem(CClampingState&, vlx::XObj** target) override { XNoInterface(target); }
  LONG GetClamping(XChClamping** clamping) override { return XNoInterface(clamping), -1; }

  void MoveBox(XChPosition* box, XChPosition* destination, LONG placement) override {
    log.push_back("move " + id(box) + " " + id(destination) + " " + std::to_string(placement));
  }
  void MoveChildren(XChPosition* parent, XChPosition* destination, LONG placement) override {
    log.push_back("children " + id(parent) + " " + id(destination) + " " + std::to_string(placement));
  }
  void RemoveBox(XChPosition* box) override;
  bool FindCounterpart(XChPosition* box, XChPosition*, XChPosition** counterpart) override {
    return XObjCopyRef(box, counterpart);
  }
  bool GetOwnerBox(XChPosition*, XChPosition** owner) override;
  void ArrangeSiblings(XChPosition* parent, LONG arrangement, XIterator* selected) override {
    log.push_back("arrange " + id(parent) + " " + std::to_string(arrangement) + " " +
                  std::to_string(selected ? selected->GetSize() : 0));
  }

  std::string id(XChPosition* box) { return box ? std::to_string(box->GetId()) : "-"; }

  std::vector<std::string> log;
  CTreeBox* root = nullptr;
};

// A box of kind 4 (or the given kind) whose children are kept in order.
class CTreeBox : public NullPosition, public vlx::CDataHolded {
public:
  CTreeBox(vlx::CDataUnknown* owner, LONG key, CTreeHierarchy* tree, LONG classId)
      : CDataHolded(owner, key), hierarchy(tree), m_classId(classId) {}
  LONG AddRef() override { return CDataHolded::AddRef(); }
  LONG Release() override { return CDataHolded::Release(); }
  LONG GetClassId() override { return m_classId; }
  bool HasName() override { return false; }
  CString GetName() override { return CString(); }
  LONG GetId() override { return m_key; }
  LONG GetKind() override { return kind; }
  DWORD GetFlags(BYTE) override { return flags; }
  bool CanDelete() override { return m_classId == vlx::kPositionClass; }
  bool GetHierarchy(XChHierarchy** out) override { return XObjCopyRef(static_cast<XChHierarchy*>(hierarchy.get()), out); }
  LONG GetParentAll(XChPosition** parent) override {
    auto* box = dynamic_cast<CTreeBox*>(m_pOwner);
    XObjCopyRef(static_cast<XChPosition*>(box), parent);
    return box ? box->GetKind() : -1;
  }
  void EnumChildrenAll(XIterator** out) override {
    XPtr<CStdListIterator> list(new CStdListIterator);
    for (CTreeBox* child : children) list->emplace_back(static_cast<XChPosition*>(child));
    XObjCopyRef(static_cast<XIterator*>(list.get()), out);
  }
  bool AcceptChild(vlx::CDataUnknown* child) override {
    auto* box = dynamic_cast<CTreeBox*>(child);
    if (!box) return false;
    box->AddRef();
    children.push_back(box);
    return true;
  }
  void ChildRemoved(vlx::CDataUnknown* child) override {
    const auto at = std::find(children.begin(), children.end(), child);
    if (at == children.end()) return;
    children.erase(at);
    child->Detach();
    child->Release();
  }
  // The moves of the ordering commands, recorded for undo as the engine's lists do.
  LONG SetValueById(LONG valueId, const void* data, LONG length) override {
    if ((valueId != -20 && valueId != -36) || !data || length != vlx::kPositionClass) return 0;
    const auto& place = *static_cast<const vlx::XPlacePair*>(data);
    auto* box = dynamic_cast<CTreeBox*>(place.object);
    auto* anchor = dynamic_cast<CTreeBox*>(place.anchor);
    const auto at = std::find(children.begin(), children.end(), box);
    if (at == children.end() || box == anchor) return 0;
    CTreeBox* predecessor = at == children.begin() ? nullptr : *std::prev(at);
    children.erase(at);
    auto to = std::find(children.begin(), children.end(), anchor);
    if (valueId == -36) to = anchor && to != children.end() ? std::next(to) : children.begin();
    children.insert(to, box);
    m_pFactory->NotifyIfActive<&XDataFactory::RecordReferenceSwap>(static_cast<XDataUnknown*>(box), valueId,
                                                                   place.anchor, static_cast<XDataUnknown*>(predecessor));
    return 0;
  }
  ~CTreeBox() override {
    for (CTreeBox* child : children) child->Release();
  }

  std::vector<LONG> ChildIds() const {
    std::vector<LONG> ids;
    for (CTreeBox* child : children) ids.push_back(child->m_key);
    return ids;
  }

  XPtr<CTreeHierarchy> hierarchy;
  LONG kind = 4;
  DWORD flags = 0;
  std::vector<CTreeBox*> children;  // counted

private:
  LONG m_classId;
};

inline void CTreeHierarchy::RemoveBox(XChPosition* box) {
  log.push_back("remove " + id(box));
  auto* data = dynamic_cast<CTreeBox*>(box);
  if (data) data->GetFactory()->Delete(static_cast<XDataUnknown*>(data));
}

inline bool CTreeHierarchy::GetOwnerBox(XChPosition*, XChPosition** owner) {
  return XObjCopyRef(static_cast<XChPosition*>(root), owner);
}

// A root in the project and boxes below it, made inside one update.
class CTree {
public:
  explicit CTree(vlx::CProject* project, LONG rootId = 0) : m_project(project) {
    CAutoUpdate update(static_cast<XProject*>(project));
    root = add(project, kTreeRootClass, rootId);
    root->kind = 5;
    hierarchy->root = root;
  }
  CTreeBox* Add(CTreeBox* parent, LONG id) {
    CAutoUpdate update(static_cast<XProject*>(m_project));
    return add(parent, vlx::kPositionClass, id);
  }

  XPtr<CTreeHierarchy> hierarchy{new CTreeHierarchy};
  CTreeBox* root = nullptr;

private:
  CTreeBox* add(vlx::CDataUnknown* owner, LONG classId, LONG id) {
    XPtr<CTreeBox> box(new CTreeBox(owner, id, hierarchy.get(), classId));
    m_project->Create(owner, classId, id, static_cast<XDataUnknown*>(static_cast<vlx::CDataHolded*>(box.get())));
    return box.get();
  }

  vlx::CProject* m_project;
};

}  // namespace treefakes
