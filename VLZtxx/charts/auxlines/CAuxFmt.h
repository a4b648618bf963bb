#pragma once
// The connection of an auxiliary line: the two records of the hierarchy it joins and the box
// edge at each end. The charts' parts of the line share it.
#include <vector>

#include "VLZtxx/ClassIds.h"
#include "objects/core/CDataHolded.h"

namespace vlx {

class CRecord;

class CAuxFmt : public CDataHolded {
public:
  static constexpr LONG kStartEdgeValue = 32;
  static constexpr LONG kEndEdgeValue = 48;
  static constexpr LONG kStartRecordValue = 74;
  static constexpr LONG kEndRecordValue = 90;
  static constexpr DWORD kLinesChanged = 0x10000;

  using CDataHolded::CDataHolded;

  LONG GetClassId() override { return kAuxLineFormatClass; }
  bool HasName() override { return false; }
  CString GetName() override { return CString(u"-- AuxLineFmt --"); }
  bool ReadProp(XProperty* property, LONG variant) override;
  void WriteProp(XProperty* property) override;
  LONG SetValueById(LONG valueId, const void* data, LONG length) override;
  bool Attach() override;
  void DropKey() override;
  bool AcceptChild(CDataUnknown*) override { return false; }
  void EnumValues(XAction* visitor) override;

  // The charts' parts enter and leave the connection's list as they attach and drop.
  void AddLine(CDataUnknown* line);
  void RemoveLine(CDataUnknown* line);
  signed char Edge(int end) const { return m_edges[end != 0]; }
  CRecord* Record(int end) const { return m_records[end != 0]; }

private:
  void setEdge(int end, signed char next);
  void setRecord(int end, LONG recordId);
  void tellHierarchy();
  void reconnectLines();

  // Not counted either: each part holds the connection and leaves the list before it goes.
  std::vector<CDataUnknown*> m_lines;
  signed char m_edges[2] = {0, 0};
  // Not counted: each record holds the line and deletes it before it goes itself.
  CRecord* m_records[2] = {nullptr, nullptr};
};

}  // namespace vlx
