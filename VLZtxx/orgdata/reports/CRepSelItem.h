#pragma once
// A column of a report: a field definition, or the count column (key -2), with its text style.
#include "VLZtxx/ClassIds.h"
#include "objects/core/CDataTNamed.h"
#include "orgdata/reports/CFormatRefs.h"
#include "vlx/XChReports.h"

namespace vlx {

class CRepSelItem : public XChRepSelItem, public CDataTNamed {
public:
  static constexpr LONG kCountColumn = -2;
  static constexpr LONG kFontValue = 26, kFormatValue = 42, kColumnValue = 52;

  CRepSelItem(CDataUnknown* owner, LONG key);

  LONG GetFieldDef(XChFieldDef** fieldDef) override;
  bool GetTextStyle(CTextStyle& style) override;

  LONG GetClassId() override { return kReportSelectionItemClass; }
  void TranslateRefs(RefTranslator& translator) { m_refs.Translate(translator); }
  bool ReadProp(XProperty* property, LONG variant) override;
  void WriteProp(XProperty* property) override;
  LONG SetValueById(LONG valueId, const void* data, LONG length) override;
  void Recache(XRecache* recache) override { m_refs.Remap(recache); }
  bool Attach() override;
  void DropKey() override;
  void EnumRefs(XAction* visitor) override;
  void EnumValues(XAction* visitor) override;

private:
  CFormatRefs m_refs;
  LONG m_column = 0;
};

}  // namespace vlx
