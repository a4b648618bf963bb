#pragma once
// One column of the organisation data: name, schema, owner kind, flags and display format.
#include <memory>

#include "VLZtxx/records/CFormula6.h"
#include "objects/core/CDataTNamed.h"
#include "vlx/XChFieldDef.h"

namespace vlx {

class XFieldNotices;

class CFieldDef : public XChFieldDef, public CDataTNamed {
public:
  static constexpr LONG kSchemaValue = 20;
  static constexpr LONG kKindValue = 34;
  static constexpr LONG kFlagsValue = 50;       // bits 0-5
  static constexpr LONG kHighFlagsValue = 370;  // bits 6-15
  static constexpr LONG kPatternValue = 99;
  static constexpr LONG kFormatValue = 106;
  static constexpr DWORD kNewSchema = 0x20101;
  static constexpr WORD kLinkFlag = 0x8;
  static constexpr WORD kExclusiveFlag = 0x20;
  static constexpr WORD kPrimaryEMailFlag = 0x40;
  static constexpr DWORD kSchemaChanged = 0x10000;
  static constexpr DWORD kKindChanged = 0x20000;
  static constexpr DWORD kLinkChanged = 0x40000;
  static constexpr DWORD kFormulaChanged = 0x2000;
  static constexpr DWORD kProjectFormulasChanged = 0x80000;
  static constexpr DWORD kFormatChanged = 0x4000;
  static constexpr DWORD kFlagsChanged = 4;

  using CDataTNamed::CDataTNamed;
  ~CFieldDef() override;

  // XChFieldDef
  LONG GetId() override { return m_key; }
  bool GetFieldDefStyle(CFieldDefStyle& style) override;
  EFieldSchema GetSchema() override { return static_cast<EFieldSchema>(m_schema); }
  LONG GetKind() override { return m_kind; }
  EFieldType GetType() override { return static_cast<EFieldType>(m_schema & 0xFF); }
  bool GetEmptyValue(XVariant& value) override;
  bool FormatValue(XVariant& value) override;
  bool GetNameStyle(CNameStyle& style) override;
  bool GetMoneyStyle(CMoneyStyle&) override { return false; }    // the format records come later
  bool GetAmountStyle(CAmountStyle&) override { return false; }  // likewise
  bool GetFormula6(CFormula6& formula) override;
  bool GetFormulaStyle(CFormulaStyle&) override { return false; }
  bool GetShadowStyle(CShadowStyle&) override { return false; }
  bool GetPictureStyle(CZtImageStyle&) override { return false; }
  bool GetDateTimeStyle(CDateTimeStyle& style) override;

  // The data object
  XChFieldDef* QueryFieldDef() override { return this; }
  LONG GetClassId() override { return kFieldDefClass; }
  bool ReadProp(XProperty* property, LONG variant) override;
  LONG SetValueById(LONG valueId, const void* data, LONG length) override;
  bool Attach() override;
  void DropKey() override;
  void EnumValues(XAction* visitor) override;

  WORD GetFlags() const { return m_flags; }
  const XVariant& GetFormat() const { return m_format; }

private:
  LONG category() const { return static_cast<LONG>((m_schema >> 8) & 0xFF); }
  XFieldNotices* project();
  bool replaying() const { return m_pFactory && m_pFactory->IsReplaying(); }
  void announce(DWORD code);
  void announceProject(DWORD code);
  void setName(const WCHAR* text, LONG length);
  void setSchema(DWORD schema);
  void setKind(int16_t kind);
  void setLowFlags(BYTE bits);
  void setHighFlags(WORD bits);
  void setFormat(LONG valueId, const void* data, LONG length);
  void recordFormat(bool clear);
  void storeFlags(LONG valueId, WORD next);
  template <class Pred>
  void clearOnOthers(Pred others, LONG valueId, WORD mask);
  template <class T>
  void recordChange(LONG valueId, const T& old, const T& next);
  void reportTypeChange(DWORD oldSchema, bool removed);

  DWORD m_schema = 0;
  int16_t m_kind = 0;
  WORD m_flags = 0;
  XVariant m_format;
  std::unique_ptr<CFormula6> m_formula;
};

}  // namespace vlx
