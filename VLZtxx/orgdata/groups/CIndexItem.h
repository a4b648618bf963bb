#pragma once
// One column of a directory: the field definition with the item's id, the column width and the
// shared format records of its label and values (a picture format for picture fields).
#include <array>

#include "objects/core/CDataTNamed.h"
#include "VLZtxx/RefTranslator.h"
#include "vlx/XChFieldDef.h"
#include "vlx/XChReports.h"

namespace vlx {

class CIndexItem : public XChIndexItem, public CDataTNamed {
public:
  static constexpr LONG kWidthValue = 20;
  static constexpr DWORD kWidthChanged = 0x8000;
  static constexpr DWORD kItemChanged = 4;

  // The format references, each under its property id or ids.
  enum ERef : int { rFill1, rFill2, rLabelFont, rLabelFormat, rLabelShadow, rPicture, rValueFont, rValueFormat, rValueShadow, rCount };

  using CDataTNamed::CDataTNamed;

  // XChIndexItem
  LONG GetId() override { return m_key; }
  bool GetIndexItemStyle(CIndexItemStyle& style) override;

  // The data object
  LONG GetClassId() override { return kIndexItemClass; }
  LONG GetPropIds(const EXProperty** ids) override;
  bool HasName() override { return true; }
  CString GetName() override;
  bool ReadProp(XProperty* property, LONG variant) override;
  void WriteProp(XProperty* property) override;
  LONG SetValueById(LONG valueId, const void* data, LONG length) override;
  bool Attach() override;
  void DropKey() override;
  void EnumRefs(XAction* visitor) override;
  void Recache(XRecache* recache) override;
  void EnumValues(XAction* visitor) override;
  // After a schema change of the field: swaps the value formats between text and picture.
  void OnFieldSchemaChanged(XChFieldDef* field, LONG oldSchema);
  // Copying into another project: the label's font and format, and a text item's value font and
  // format, become the translator's answers.
  void TranslateRefs(RefTranslator& translator);

  bool IsPicture() const { return m_refs[rPicture] != nullptr; }
  LONG GetWidth() const { return m_width; }
  XDataUnknown* GetRef(ERef ref) const { return m_refs[ref].get(); }

private:
  XPtr<XChFieldDef> fieldDef();
  void announce(DWORD code);
  void setRef(ERef ref, LONG valueId, LONG classId, const void* data);
  void dropRefs(std::initializer_list<std::pair<ERef, LONG>> refs);
  void applyDefaults(bool textKinds, bool pictureKinds);

  LONG m_width = 0;
  std::array<XPtr<XDataUnknown>, rCount> m_refs;
};

}  // namespace vlx
