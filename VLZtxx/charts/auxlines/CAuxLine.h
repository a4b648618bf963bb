#pragma once
// The look of an auxiliary line in one chart: its line, arrow heads and shadow records, whether it
// is switched on, and the bend points of its path. The connection it shares with the other charts
// of the hierarchy says which records it joins.
#include <vector>

#include "VLZtxx/ClassIds.h"
#include "charts/auxlines/CAuxFmt.h"
#include "vlx/XChDrawing.h"

namespace vlx {

class CAuxLine : public XChAuxLine, public CDataHolded {
public:
  static constexpr LONG kStartArrowValue = 26;
  static constexpr LONG kEndArrowValue = 42;
  static constexpr LONG kLineValue = 58;
  static constexpr LONG kShadowValue = 74;
  static constexpr LONG kSwitchValue = 80;
  static constexpr LONG kPointsValue = 105;
  static constexpr DWORD kLinesChanged = 0x10000;

  using CDataHolded::CDataHolded;
  ~CAuxLine() override;

  // XChAuxLine
  bool GetAuxLineStyle(CAuxLineStyle& style) override;
  bool GetShadowStyle(CShadowStyle& style) override;
  bool GetLineStyle(CLineStyle& style) override;

  // The data object
  LONG GetClassId() override { return kAuxLineClass; }
  bool HasName() override { return false; }
  CString GetName() override { return CString(u"--AuxLine--"); }
  LONG GetPropIds(const EXProperty** ids) override;
  bool ReadProp(XProperty* property, LONG variant) override;
  void WriteProp(XProperty* property) override;
  LONG SetValueById(LONG valueId, const void* data, LONG length) override;
  bool Attach() override;
  void DropKey() override;
  void EnumRefs(XAction* visitor) override;
  void EnumValues(XAction* visitor) override;

  CAuxFmt* Connection() const { return m_connection.get(); }
  // A connection that came back after its parts (undo) takes them up again.
  void Reconnect(CAuxFmt* connection);
  CDataUnknown* Record(LONG valueId) const;
  BYTE Switch() const { return m_switch; }
  const std::vector<double>& Points() const { return m_points; }

private:
  enum ERecord { kStartArrow, kEndArrow, kLine, kShadow, kRecordCount };

  static LONG valueIdOf(LONG index) { return kStartArrowValue + 16 * index; }
  void takeDefaults();
  CAuxFmt* findConnection() const;
  void readLine(XProperty& property, LONG asked);
  bool readAuxLine(XProperty& property, LONG asked);
  void writeAuxLine(XProperty& property);
  void applyMasked(XProperty& property, LONG narrowed, LONG index, LONG classId, LONG mask);
  void setRecord(LONG index, LONG recordId);
  void setSwitch(BYTE next);
  void setPoints(const void* data, LONG count);
  void tellHierarchy();

  XPtr<CAuxFmt> m_connection;
  XPtr<CDataUnknown> m_records[kRecordCount];
  std::vector<double> m_points;
  BYTE m_switch = 0;
};

}  // namespace vlx
