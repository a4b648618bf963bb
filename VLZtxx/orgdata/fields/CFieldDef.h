#pragma once
// One column of the organisation data: name, schema, owner kind, flags and display format.
#include <initializer_list>
#include <memory>

#include <vector>

#include "VLZtxx/records/CFormula6.h"
#include "objects/core/CDataTNamed.h"
#include "VLZtxx/RefTranslator.h"
#include "orgdata/fields/XFieldNotices.h"
#include "orgdata/formulas/XTypeChangeHook.h"
#include "vlx/XChFieldDef.h"

class CMapsTo6;

namespace vlx {

class CFieldDef : public XChFieldDef, public CDataTNamed, public XFieldNotices, public XTypeChangeHook {
public:
  static constexpr LONG kSchemaValue = 20;
  static constexpr LONG kKindValue = 34;
  static constexpr LONG kFlagsValue = 50;       // bits 0-5
  static constexpr LONG kHighFlagsValue = 370;  // bits 6-15
  static constexpr LONG kDesignatedValue = 224;  // a bool byte: the project's designated field
  static constexpr LONG kPatternValue = 99;
  static constexpr LONG kFormatValue = 106;
  static constexpr LONG kFontValue = 122, kTextFormatValue = 138, kShadowValue = 154;
  static constexpr LONG kPictureBackValue = 394, kPictureBoxValue = 410, kPictureShadowValue = 426;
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
  // The parts of a formula.
  static constexpr LONG kSkipEmptyValue = 80;
  static constexpr LONG kZeroEmptyValue = 176;
  static constexpr LONG kIncludeFilteredValue = 240;
  static constexpr LONG kSharedBoxValue = 256;
  static constexpr LONG kAssistantValue = 272;
  static constexpr LONG kFunctionValue = 289;
  static constexpr LONG kBoundsValue = 313;
  static constexpr LONG kRoundValue = 324;
  static constexpr LONG kConditionValue = 337;
  static constexpr LONG kMatchCaseValue = 352;
  static constexpr LONG kMapEntryValue = 353;
  static constexpr LONG kValueMapValue = 364;  // the data is the map as an XValueMap pointer
  // The older form, read from files only.
  static constexpr LONG kOldFunctionValue = 69;
  static constexpr LONG kOldConditionValue = 161;
  static constexpr LONG kOldOperandValue = 201;
  static constexpr LONG kOldEqualsValue = 213;
  static constexpr LONG kBadFormula = -7;  // a stored formula part that does not load

  // The project's definition of the id, or none. A project that is its own factory looks it up in
  // its children directly, without the interface query of a project's look-up.
  static XPtr<XChFieldDef> Find(XDataFactory* factory, LONG id);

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
  // Whether FormatValue leaves a text value as it is: a text of no category.
  bool ShowsTextAsIs() const;
  bool GetNameStyle(CNameStyle& style) override;
  bool GetMoneyStyle(CMoneyStyle& style) override;
  bool GetAmountStyle(CAmountStyle& style) override;
  bool GetFormula6(CFormula6& formula) override;
  bool GetFormulaStyle(CFormulaStyle& formula) override;
  bool GetShadowStyle(CShadowStyle& style) override;
  bool GetPictureStyle(CZtImageStyle& style) override;
  bool GetDateTimeStyle(CDateTimeStyle& style) override;

  // The data object
  XChFieldDef* QueryFieldDef() override { return this; }
  LONG GetClassId() override { return kFieldDefClass; }
  bool ReadProp(XProperty* property, LONG variant) override;
  void WriteProp(XProperty* property) override;
  LONG GetPropIds(const EXProperty** ids) override;
  LONG SetValueById(LONG valueId, const void* data, LONG length) override;
  void Recache(XRecache* recache) override;
  bool Attach() override;
  void DropKey() override;
  void EnumValues(XAction* visitor) override;
  void EnumRefs(XAction* visitor) override;
  void OnWatchedDeleted(XDataUnknown* deleted) override;
  void ApplyTypeChanges(const CTypeChangeMap& changes) override;
  // A formula that named a field the project did not hold yet, as a fill read it, is read again
  // and checked now that the fill has brought every field.
  void ResolveFunction();

  // Another definition's schema (after) and kind (after) changed; the rest concerns values only.
  void OnFieldKindChanged(XDataUnknown* fieldDef, LONG oldWord) override;
  void OnFieldRoleChanged(XDataUnknown* fieldDef, LONG oldRole) override;
  void OnFieldKindChanging(XDataUnknown*, LONG) override {}
  void OnFieldRoleChanging(XDataUnknown*, LONG) override {}
  void OnFieldOptionChanging(XDataUnknown*) override {}
  void OnFieldOptionChanged(XDataUnknown*) override {}

  // References from the formulas of other definitions (arguments and conditions).
  LONG UseCount() const { return m_useCount; }
  // Also true while any formula's condition compares every field.
  static bool IsFieldDefReferenced(XChFieldDef* definition);

  WORD GetFlags() const { return m_flags; }
  const XVariant& GetFormat() const { return m_format; }
  // The value look that items showing the field take: font, text format and shadow (for pictures
  // the background, the box format and the shadow).
  XObj* GetTextFont() const { return m_textFont.get(); }
  XObj* GetTextFormat() const { return m_textFormat.get(); }
  XObj* GetShadow() const { return m_shadow.get(); }
  // Copying into another project: the format object, the value look (the shadow and the picture
  // looks too, so that nothing refers to the source) and the value map's objects take the
  // translator's answers; a reference without one is kept out.
  void TranslateRefs(RefTranslator& translator);

private:
  LONG category() const { return static_cast<LONG>((m_schema >> 8) & 0xFF); }
  bool isPicture() const { return (m_schema & 0xFF) == eftPicture; }
  XFieldNotices* project();
  bool replaying() const { return m_pFactory && m_pFactory->IsReplaying(); }
  void announce(DWORD code);
  void announceProject(DWORD code);
  void setName(const WCHAR* text, LONG length);
  void setSchema(DWORD schema);
  void setKind(int16_t kind);
  void setLowFlags(BYTE bits);
  void setHighFlags(WORD bits);
  void setDesignated(bool designated);
  bool isDesignated() const;
  void reselectNameFields();
  void setFormat(LONG valueId, const void* data, LONG length);
  XObj* findFormat(LONG classId, const void* data);
  bool setFormatObject(LONG id, const void* data);
  bool setReference(LONG valueId, const void* data);
  void writeReferences(XAction* visitor, DWORD target);
  void dropReferences();
  // A copy of the value map, recorded for undo, that a schema change re-types.
  XPtr<CMapsTo6> takeMapForRetyping();
  void recordFormat(bool clear);
  void storeFlags(LONG valueId, WORD next);
  template <class Pred>
  void clearOnOthers(Pred others, LONG valueId, WORD mask);
  template <class T>
  void recordChange(LONG valueId, const T& old, const T& next);
  void reportTypeChange(DWORD oldSchema, bool removed);

  // The formula parts (FieldDefFormula.cpp).
  bool setFormulaPart(LONG valueId, const void* data, LONG length);
  template <class T>
  void setOption(LONG valueId, T CFormula6::*field, T next);
  void setCondition(const BYTE* data, LONG length);
  void setFunction(const BYTE* data, LONG length, bool resolving = false);
  void setBounds(const double* bounds);
  void setRound(LONG packed);
  void setValueMap(CMapsTo6* map);
  void translateMap(RefTranslator& translator);
  // The project's default of the property's kind for this category; false when it has none.
  bool categoryDefault(XProperty* property);
  WORD defaultFlags();
  void applyCategoryDefaults();
  // The category's default, then the fields that each format record holds.
  bool readFormats(XProperty* property, std::initializer_list<XObj*> records);
  bool readByKind(XProperty* property);
  void applyNumberFormat(XProperty* property);
  void setOlderFunction(const LONG* words, LONG valueId);
  void setOlderCondition(const BYTE* data, LONG length);
  void setOlderOperand(const double* values);
  void mergeOlder(const CFormula6& converted, LONG mask);
  void applyFormula(const CFormula6& record);
  void applyFieldDefStyle(const CFieldDefStyle& style);
  void applyArguments(const CFormula6& record);
  void applyCondition(CExpression* condition);
  std::vector<BYTE> conditionBytes() const;
  std::vector<BYTE> functionBytes() const;
  void recordBytes(LONG valueId, const std::vector<BYTE>& old, const std::vector<BYTE>& next);
  void recordMapSwap(CMapsTo6* previous);
  void swapMap(XPtr<CMapsTo6>& other);
  void formulaChanged();
  void releaseFormula(bool arguments, bool condition);
  void takeUpFormula(bool arguments, bool condition);
  void recordFormulaForDeletion();
  void writeFormula(XAction* visitor, DWORD target);
  void writeOlderFormula(XAction* visitor);
  CMapsTo6* valueMap() const;
  void makeValueMap();
  void typeMapKeys(CMapsTo6& map) const;
  friend LPARAM MapSwapCallback(LONG code, XDataUnknown* object, LONG key, LPARAM word);

  DWORD m_schema = 0;
  int16_t m_kind = 0;
  WORD m_flags = 0;
  XVariant m_format;
  XPtr<XObj> m_textFont;    // pictures: the background
  XPtr<XObj> m_textFormat;  // pictures: the box format
  XPtr<XObj> m_shadow;
  std::unique_ptr<CFormula6> m_formula;
  std::vector<BYTE> m_badCondition;  // the stored bytes of a condition that did not load
  std::vector<BYTE> m_unresolvedFunction;  // the stored bytes of a formula that waits for its fields
  LONG m_useCount = 0;
};

}  // namespace vlx
