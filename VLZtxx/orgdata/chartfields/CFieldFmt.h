#pragma once
// How one field definition is shown in one box: the shared font, text format and shadow of a text
// field, or the picture format, background, box format and shadow of a picture field, and the
// box's flag byte for the field. The value shown lives with the person, the office or the box.
#include <array>
#include <memory>

#include "VLZtxx/ClassIds.h"
#include "VLZtxx/XChartTree.h"
#include "objects/core/CDataHolded.h"
#include "orgdata/fields/XFieldNotices.h"
#include "vlx/XChFieldDef.h"
#include "vlx/XProperty.h"

class XChClamping;

namespace vlx {

class CPosition;

class CFieldFmt : public XChField, public CDataHolded, public XFieldNotices {
public:
  // The format references. A picture field keeps its background and box format where a text
  // field keeps its font and text format.
  enum ERef : int { rPicture, rFont, rFormat, rShadow, rCount };
  static constexpr LONG kBoxFlagValue = 80;
  static constexpr LONG kToggleCachesValue = 140;
  static constexpr DWORD kBoxChanged = 0x2000;
  static constexpr DWORD kFormulasChanged = 0x200000;

  CFieldFmt(CDataUnknown* owner, LONG key);
  CFieldFmt(CDataUnknown* owner, LONG key, XChFieldDef* fieldDef);
  ~CFieldFmt() override;

  // XChField
  bool GetFieldDef(XChFieldDef** fieldDef) override;
  EFieldSchema GetSchema() override { return m_fieldDef ? m_fieldDef->GetSchema() : EFieldSchema(0); }
  EFieldType GetType() override { return m_fieldDef ? m_fieldDef->GetType() : eftNone; }
  LONG GetValueTag() override;
  bool GetFieldVal(XChFieldVal** fieldVal) override;
  LONG GetId() override { return m_key; }
  bool GetPictureShadowStyle(CShadowStyle& style, int selector) override;
  bool GetPictureStyle(CZtImageStyle& style, int selector) override;
  bool GetShadowStyle(CShadowStyle& style, int selector) override;
  bool GetTextStyle(CTextStyle& style, int selector) override;
  void GetTextLook(CTextStyle& text, CShadowStyle& shadow, int selector) override;
  bool GetBox(XChPosition** box) override;

  // The data object: its name is its field's, its value the value shown.
  LONG GetClassId() override { return kFieldClass; }
  LONG GetPropIds(const EXProperty** ids) override;
  bool HasName() override;
  CString GetName() override;
  bool ReadProp(XProperty* property, LONG selector) override;
  void WriteProp(XProperty* property) override;
  bool GetValue(XVariant& value) override;
  void SetValue(const XVariant& value) override;
  LONG SetValueById(LONG valueId, const void* data, LONG length) override;
  void SetRecordById(LONG valueId, XDataUnknown* record) override;
  void Recache(XRecache* recache) override;
  bool Attach() override;
  void DropKey() override;
  void EnumRefs(XAction* visitor) override;
  void EnumValues(XAction* visitor) override;
  // A change between picture and other types swaps the formats for the design's.
  void OnFieldKindChanging(XDataUnknown* fieldDef, LONG newWord) override;
  void OnFieldKindChanged(XDataUnknown* fieldDef, LONG oldWord) override;
  void OnFieldRoleChanging(XDataUnknown*, LONG) override {}
  void OnFieldRoleChanged(XDataUnknown*, LONG) override {}
  void OnFieldOptionChanging(XDataUnknown*) override {}
  void OnFieldOptionChanged(XDataUnknown* fieldDef) override;

  using CDataUnknown::GetValue;

  bool IsPicture() { return GetType() == eftPicture; }
  XDataUnknown* GetRef(ERef ref) const { return m_refs[ref].get(); }
  BYTE BoxFlag() const { return m_boxFlag; }
  bool HasCaches() const { return m_cachesOn; }
  // The resolved styles are worked out again on the next read.
  void DropCaches();

private:
  CPosition* box() const;
  XDataUnknown* foundShown();
  CDataUnknown* valueShown();
  void announceBox();
  void setRef(ERef ref, LONG valueId, CDataUnknown* next);
  void setBoxFlag(BYTE flag);
  void toggleCaches();
  void makeCaches();
  void turnCachesOff();
  // The resolved style of the kind's cache, made on first use; null while the caches are off.
  XProperty* cacheFor(LONG kind);
  XProperty* madeCache(bool text) const { return m_caches ? (*m_caches)[text ? 0 : 1].get() : nullptr; }
  bool fillFromFormats(XProperty* property, LONG kind);
  // Whether the styles the rules resolve are the ones the records give, shared with other fields.
  bool sharesLooks(XChClamping* clamping, bool picture);
  bool fillResolved(XProperty* property, LONG kind, LONG asked, XChClamping* clamping, bool shared);
  // A style of the property's kind, whose records know the members `known`; the clamping is null
  // where no rule resolves it.
  bool readStyle(XProperty* property, LONG known, XChClamping* clamping, bool shared);
  // The field's own resolved style of the kind, made on first use; null while the caches are off.
  XProperty* ownResolved(LONG kind, XChClamping* clamping);
  // The style the text field's records give, shared with the fields that hold the same records.
  XProperty* sharedResolved(LONG kind);
  // The text style and shadow of a text field, read together.
  void readLook(CTextStyle& text, CShadowStyle& shadow, XChClamping* clamping, bool shared);
  // The same where the looks are shared: kept for the fields that hold the same records.
  void sharedLook(CTextStyle& text, CShadowStyle& shadow, XChClamping* clamping);
  // The chart's conditional formats when the styles resolve against them, else null; borrowed,
  // or held in `held`.
  XChClamping* rulesFor(LONG selector, XPtr<XChClamping>& held);
  bool fillValueStyle(XProperty* property);
  void applyValueStyle(XProperty* property);
  // The design's formats for this field: kind 4 (text) or 6 (picture) and the shadow kind.
  void takeDesignFormats(bool picture, bool record);
  XChartTree::DefaultRecords findDesignFormats(CPosition* owner, LONG level, bool picture);
  static LONG valueIdOf(ERef ref, bool picture);
  void dropRefs(bool picture);

  std::array<XPtr<CDataUnknown>, rCount> m_refs;
  BYTE m_boxFlag = 0;
  // The caches are on from the attach; their properties are made only once a style is resolved,
  // of the kind the field had when they were turned on.
  bool m_cachesOn = false;
  bool m_picturesCached = false;
  // The text and the shadow style a field resolves on its own, made when first asked: most text
  // fields take the styles they share with others.
  std::unique_ptr<std::array<XPtr<XProperty>, 2>> m_caches;
  XPtr<XChFieldDef> m_fieldDef;
};

}  // namespace vlx
