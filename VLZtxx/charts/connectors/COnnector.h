#pragma once
// One numbered piece of the lines a chart draws around a box. It keeps only what is particular
// to its piece (hidden, line pattern, the arrows the layout put on it); colour, width and arrow
// shapes come from its box or the box's parent box.
#include "VLZtxx/ClassIds.h"
#include "VLZtxx/properties/XPropT.h"
#include "VLZtxx/records/CLineStyle.h"
#include "objects/core/CDataHolded.h"
#include "orgdata/boxes/ConnectorState.h"
#include "vlx/XChDrawing.h"

namespace vlx {

class CPosition;

class COnnector : public XChConnector, public CDataHolded {
public:
  static constexpr LONG kVisibilityValue = CConnectorState::kVisibilityValue;
  static constexpr LONG kPatternValue = CConnectorState::kPatternValue;
  static constexpr LONG kExtensionValue = CConnectorState::kExtensionValue;
  static constexpr DWORD kStartArrow = CConnectorState::kStartArrow;
  static constexpr DWORD kEndArrow = CConnectorState::kEndArrow;
  static constexpr DWORD kExtensionBits = CConnectorState::kExtensionBits;

  using CDataHolded::CDataHolded;

  // XChConnector
  int GetId() override { return m_key; }
  bool GetPosition(XChPosition** box) override;
  unsigned IsHidden() override { return m_word & 1; }
  unsigned GetArrows() override { return m_word & (kStartArrow | kEndArrow); }
  void SetHidden(bool hidden) override;
  void ShowStartArrow(bool show) override { setBit(kStartArrow, show); }
  void ShowEndArrow(bool show) override { setBit(kEndArrow, show); }

  // The data object
  LONG GetClassId() override { return kConnectorClass; }
  bool HasName() override { return false; }
  CString GetName() override { return CString(u"--Connector--"); }
  LONG GetPropIds(const EXProperty** ids) override;
  bool ReadProp(XProperty* property, LONG variant) override;
  void WriteProp(XProperty* property) override;
  LONG SetValueById(LONG valueId, const void* data, LONG length) override;
  bool Attach() override;
  void DropKey() override;
  void EnumRefs(XAction*) override {}
  void EnumValues(XAction* visitor) override;

  DWORD StateWord() const { return m_word; }
  LONG Pattern() const { return m_pattern; }
  // What ReadProp answers for a connector of the box with the id and state, made or not.
  static bool ReadPropOf(CPosition* box, LONG id, const CConnectorState& state, XProperty* property, LONG variant);
  // The width alone, as ReadPropOf answers it: false when the line gives none.
  static bool WidthOf(CPosition* box, LONG id, double& width);

private:
  using LineProp = XPropT<CLineStyle>;

  CPosition* box() const;
  CDataUnknown* styleBox() const;
  void writeLine(XProperty* property);
  void setVisibility(DWORD value);
  void setPattern(LONG value);
  void setExtension(DWORD value);
  void takeOlderLineFormat(LONG recordId);
  void handToBox(LONG boxValueId, const void* data, LONG length);
  void record(LONG valueId, const void* old, const void* next);
  void notifyLineChanged();
  void setBit(DWORD bit, bool on) { m_word = CConnectorState::WithBit(m_word, bit, on); }

  DWORD m_word = 2;
  LONG m_pattern = LINE_SOLID;
};

}  // namespace vlx
