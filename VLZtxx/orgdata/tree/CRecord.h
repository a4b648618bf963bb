#pragma once
// One unit of an organisation tree, shown as a box in every chart of its hierarchy and bound to
// the office of its id. It lives while a box shows it.
#include <array>
#include <memory>
#include <vector>

#include "VLZtxx/ClassIds.h"
#include "objects/core/CDataHolded.h"
#include "orgdata/tree/CFirstInlineList.h"
#include "vlx/XChPosition.h"

namespace vlx {

class COffice;

class CRecord : public XChRecord, public XChAuxBox, public CDataHolded {
public:
  static constexpr DWORD kRecordsChanged = 0x20000;  // announced for the hierarchy
  static constexpr const char16_t* kInvalidName = u"--invalid name--";

  using CDataHolded::CDataHolded;
  ~CRecord() override;

  // XChBackBone
  LONG EnumPeers(XIterator** peers) override;
  LONG EnumDown(XIterator** down) override;
  // XChRecord and XChAuxBox
  LONG GetId() override { return m_key; }
  bool GetHierarchy(XChHierarchy** hierarchy) override;
  bool GetScenario(XChScenario** scenario) override;
  LONG GetDepth() override;
  LONG GetParent(XChBackBone** parent) override;
  LONG GetKind() override;
  bool GetBox(XChart* chart, XChPosition** box) override;
  void EnumBoxes(XIterator** boxes) override;
  bool GetOffice(XChOffice** office) override;
  XChPosition* GetBoxIn(XChSubChart* subChart) override;
  XChAuxBox* GetAuxBoxOf(XChPosition* box) override;

  // The data object
  LONG GetClassId() override { return kRecordClass; }
  bool HasName() override { return m_office != nullptr; }
  CString GetName() override;
  bool Attach() override;
  void DropKey() override;
  void EnumRefs(XAction* visitor) override;

  // Boxes bind and release their record; the last box to go takes the record along.
  void AddBox(XChPosition* box);
  void RemoveBox(XChPosition* box);
  const CFirstInlineList<XChPosition>& Boxes() const { return m_boxes; }
  COffice* Office() const { return m_office; }
  // Auxiliary lines name the record as their end 0 (start) or 1 (end).
  void AddLine(int end, CDataUnknown* line);
  void RemoveLine(int end, CDataUnknown* line);

private:
  XChPosition* firstBox() const { return m_boxes.empty() ? nullptr : m_boxes.front(); }
  void announceRecordsChanged();

  COffice* m_office = nullptr;  // counted
  CFirstInlineList<XChPosition> m_boxes;
  // The lines that end at the record, by end, made with the first: few records have one.
  std::unique_ptr<std::array<std::vector<XPtr<CDataUnknown>>, 2>> m_lines;
};

}  // namespace vlx
