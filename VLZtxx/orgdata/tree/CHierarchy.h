#pragma once
// The root of one organisation tree: its records, auxiliary-line formats, charts and clamping.
// It hands the notices about other objects on to its clamping and charts, and makes the box tree
// edits that the project's commands ask for in every chart.
#include <vector>

#include "objects/core/CDataTNamed.h"
#include "orgdata/fields/XFieldNotices.h"
#include "orgdata/tree/CChildMap.h"
#include "orgdata/tree/CHierarchyIdPart.h"
#include "orgdata/tree/CNoAuxBoxId.h"
#include "vlx/XBoxTreeEdits.h"
#include "vlx/XCast.h"
#include "vlx/XChPosition.h"
#include "vlx/XChart.h"

namespace vlx {

class CRecord;

class CHierarchy : public CHierarchyIdPart, public CNoAuxBoxId, public CDataTNamed, public XFieldNotices,
                   public XBoxTreeEdits {
public:
  static constexpr DWORD kRecordsChanged = 0x20000;

  CHierarchy(CDataUnknown* owner, LONG key);

  // XChBackBone
  LONG EnumPeers(XIterator** peers) override;
  LONG EnumDown(XIterator** down) override;
  // XChHierarchy
  LONGLONG GetKey64() override { return m_key64; }
  bool IsCurrent() override;
  void MakeCurrent(const CHierarchyRange* range) override;
  bool SetCurrentRange(const CHierarchyRange* range) override;
  LONG GetScenario(XChScenario** scenario) override;
  void EnumCharts(XIterator** charts) override;
  // The charts in the order EnumCharts gives them, held, without an iterator.
  std::vector<XPtr<XChart>> Charts() const;
  // Each chart in that order, held by the hierarchy only: the call must leave the charts as they are.
  template <class Fn>
  void ForEachChart(Fn&& call) const {
    for (const auto& [id, child] : m_charts.Items())
      if (auto* chart = XCast<XChart>(static_cast<XDataUnknown*>(child))) call(chart);
  }
  bool GetChart(LONG id, XChart** chart) override;
  LONG CreateChart(XChart** chart) override;
  void EnumRecords(XIterator** records) override;
  bool GetRecord(LONG id, XChRecord** record) override;
  bool EnumRecordBoxes(LONG recordId, XIterator** boxes) override;
  bool IsEmpty() override { return m_records.IsEmpty(); }
  // The record of the id without a reference (the hierarchy holds it), or null.
  CRecord* FindRecord(LONG id) const;
  void CreateClampingItem(CClampingState& holder, XObj** target) override;
  LONG GetClamping(XChClamping** clamping) override;
  void SetRefreshStamp(const BYTE* data, LONG length) override;
  LONG GetRefreshStamp(BYTE* data, LONG capacity) override;
  // XChAuxBox
  XChPosition* GetBoxIn(XChSubChart*) override { return nullptr; }
  XChAuxBox* GetAuxBoxOf(XChPosition* box) override;

  // The data object
  LONG GetClassId() override { return kHierarchyClass; }
  bool EnumRelated(LONG classId, XIterator** out) override;
  bool FindRelated(LONG classId, LONG key, XDataUnknown** out) override;
  LONG SetValueById(LONG valueId, const void* data, LONG length) override;
  // The name, the key and the refresh stamp when there is one.
  void EnumValues(XAction* visitor) override;
  void AcceptKeyValue(LONG value) override;
  bool Attach() override;
  void DropKey() override;
  bool AcceptChild(CDataUnknown* child) override;
  void ChildRemoved(CDataUnknown* child) override;
  void EnumChildren(XAction* visitor) override;
  void OnWatchedDeleted(XDataUnknown* deleted) override;
  void OnWatchedCreated(XDataUnknown* created) override;
  // XFieldNotices: schema changes reach the clamping after the change only, the others the charts.
  void OnFieldKindChanging(XDataUnknown* fieldDef, LONG newWord) override;
  void OnFieldKindChanged(XDataUnknown* fieldDef, LONG oldWord) override;
  void OnFieldRoleChanging(XDataUnknown* fieldDef, LONG newRole) override;
  void OnFieldRoleChanged(XDataUnknown* fieldDef, LONG oldRole) override;
  void OnFieldOptionChanging(XDataUnknown* fieldDef) override;
  void OnFieldOptionChanged(XDataUnknown* fieldDef) override;

  // XBoxTreeEdits: each one undo step of the project, refused edits change nothing.
  void MoveBox(XChPosition* box, XChPosition* destination, LONG placement) override;
  void MoveChildren(XChPosition* parent, XChPosition* destination, LONG placement) override;
  void RemoveBox(XChPosition* box) override;
  bool FindCounterpart(XChPosition* box, XChPosition* tree, XChPosition** counterpart) override;
  bool GetOwnerBox(XChPosition* box, XChPosition** owner) override;
  void ArrangeSiblings(XChPosition* parent, LONG arrangement, XIterator* selected) override;

  // Makes the auxiliary-line format (a new id for -1) and its line in every chart; answers the id.
  LONG CreateAuxLine(LONG id);
  // Gathers a box's ordinary children into one new container (id -1: a new id), or dissolves its
  // containers, in every chart and as one update. Style 0x100 keeps the arrangement: a dissolving
  // box takes its first child's.
  void RegroupChildren(XChPosition* box, bool gather, LONG style, LONG groupId);

protected:
  LONG HierarchyId() override { return m_key; }

private:
  template <class F>
  void forEachChart(F&& call);
  template <class F>
  void toClampingAndCharts(F&& call);
  void deleteAll(CChildMap& children);
  void rebuildTopList();
  // The undo callback of a deleted current hierarchy: undo makes it current again with its range.
  static LPARAM currentCallback(LONG code, XDataUnknown* object, LONG key, LPARAM saved);

  // A counted byte block (type 1) among the stored values.
  static constexpr LONG kRefreshStampValue = 0x31;

  CChildMap m_records;
  CChildMap m_auxFormats;
  std::vector<BYTE> m_refreshStamp;
  CChildMap m_charts;
  LONGLONG m_key64;
  std::vector<XPtr<XObj>> m_topList;
  XPtr<CDataUnknown> m_clampingItem;
  XPtr<CDataUnknown> m_clamping;
};

}  // namespace vlx
