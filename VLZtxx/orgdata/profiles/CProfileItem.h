#pragma once
// One shown field of a standard profile; its id is the field definition's. It holds the looks of
// its label and value (a picture look for picture fields, in the same references), the fills of
// both cells, a caption for boxes without a value and an icon before and after the value.
#include <array>
#include <span>

#include "VLZtxx/ClassIds.h"
#include "objects/core/CDataTNamed.h"
#include "VLZtxx/RefTranslator.h"
#include "vlx/XChFieldDef.h"
#include "vlx/XChReports.h"

namespace vlx {

class CProfileItem : public XChProfileItem, public CDataTNamed {
public:
  static constexpr LONG kMergeValue = 20, kExtraValue = 36, kCaptionValue = 163;
  static constexpr LONG kAfterFieldIcon = 218, kBeforeFieldIcon = 234, kAfterPictureIcon = 186, kBeforePictureIcon = 202;
  static constexpr DWORD kChanged = 4;

  // The format references; the value ones hold a font and text format, or a fill and frame.
  enum ERef : int {
    rLabelFill, rValueFill, rLabelFont, rLabelFormat, rLabelShadow, rPicture, rValueFont, rValueFormat, rValueShadow,
    rBeforeFormat, rBeforeFill, rBeforeFrame, rBeforeShadow, rAfterFormat, rAfterFill, rAfterFrame, rAfterShadow, rCount
  };

  // One format record of a look with the property id, class and members it is applied with.
  struct LookPart {
    ERef ref;
    LONG valueId, classId, mask;
  };

  using CDataTNamed::CDataTNamed;

  // XChProfileItem: with a real box the rules of the profile's clamping are applied over the look.
  LONG GetId() override { return m_key; }
  void GetItemStyle(CProfileItemStyle& style, XChPosition* box) override;
  void GetPictureShadowStyle(bool label, CShadowStyle& style, XChPosition* box) override;
  void GetPictureStyle(bool label, CZtImageStyle& style, XChPosition* box) override;
  void GetShadowStyle(bool label, CShadowStyle& style, XChPosition* box) override;
  void GetTextStyle(bool label, CTextStyle& style, XChPosition* box) override;

  // The data object
  LONG GetClassId() override { return kProfileItemClass; }
  LONG GetPropIds(const EXProperty** ids) override;
  bool HasName() override { return true; }
  CString GetName() override;
  bool ReadProp(XProperty* property, LONG variant) override;
  void WriteProp(XProperty* property) override;
  LONG SetValueById(LONG valueId, const void* data, LONG length) override;
  bool Attach() override;
  void DropKey() override;
  void OnWatchedDeleted(XDataUnknown* deleted) override;
  void EnumRefs(XAction* visitor) override;
  void Recache(XRecache* recache) override;
  void EnumValues(XAction* visitor) override;
  // After a schema change of the field: the value look switches between text and picture.
  void OnFieldSchemaChanged(XChFieldDef* field, LONG oldSchema);
  // Copying into another project: the label and text looks and picture icons become the
  // translator's answers; an icon that shows a field stays.
  void TranslateRefs(RefTranslator& translator);

  bool IsPicture() const { return m_refs[rPicture] != nullptr; }
  XDataUnknown* GetRef(ERef ref) const { return m_refs[ref].get(); }
  XObj* GetIcon(bool before) const { return (before ? m_beforeIcon : m_afterIcon).get(); }

private:
  XPtr<XChFieldDef> fieldDef();
  XPtr<XDataUnknown> pictureFormatOf(class CFieldDef* def);
  void announce();
  void setRef(ERef ref, LONG valueId, LONG classId, const void* data);
  void setIcon(bool before, bool picture, const void* data);
  void setCaption(const WCHAR* text, LONG length);
  void setNumber(LONG valueId, LONG& field, LONG next);
  bool readItemStyle(CProfileItemStyle& style);
  void writeItemStyle(const CProfileItemStyle& style, LONG members);
  void applyIcon(XObj* object, LONG pictureId, LONG fieldId);
  void apply(XProperty* property, std::span<const LookPart> parts);
  bool readFrom(XProperty* property, std::initializer_list<ERef> refs);
  void applyDefaults(bool textKinds, bool pictureKinds);
  void switchRefs(std::initializer_list<std::pair<ERef, LONG>> dropped, std::initializer_list<std::pair<ERef, LONG>> taken,
                  XChFieldDef* field);
  // The named clamping's rules for the box over the look read of the kind.
  template <class Style, EXProperty Kind>
  void styleFor(Style& style, XChPosition* box, bool label);

  LONG m_merge = 0;
  LONG m_extra = 0;
  CString m_caption;
  XPtr<XObj> m_beforeIcon, m_afterIcon;
  std::array<XPtr<XDataUnknown>, rCount> m_refs;
};

}  // namespace vlx
