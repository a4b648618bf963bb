#pragma once
// One summary of a report group: a function (its id: 0 sum, 1 average, 2 minimum, 3 maximum)
// over a list of field definitions.
#include <vector>

#include "VLZtxx/ClassIds.h"
#include "objects/core/CDataHolded.h"
#include "orgdata/reports/CFormatRefs.h"
#include "vlx/XChReports.h"

namespace vlx {

class CRepSummary : public XChRepSummary, public CDataHolded {
public:
  static constexpr LONG kFontValue = 26, kFormatValue = 42, kFieldValue = 58, kMemberValue = -52;

  CRepSummary(CDataUnknown* owner, LONG key);

  LONG GetFunction() override { return m_key; }
  bool GetTextStyle(CTextStyle& style) override;
  bool EnumFieldDefs(XIterator** fieldDefs) override;

  LONG GetClassId() override { return kReportSummaryClass; }
  void TranslateRefs(RefTranslator& translator) { m_refs.Translate(translator); }
  bool HasName() override { return true; }
  CString GetName() override { return CString(u"--RepSummary--"); }
  bool ReadProp(XProperty* property, LONG variant) override;
  void WriteProp(XProperty* property) override;
  LONG SetValueById(LONG valueId, const void* data, LONG length) override;
  void Recache(XRecache* recache) override { m_refs.Remap(recache); }
  bool Attach() override;
  void DropKey() override;
  void OnWatchedDeleted(XDataUnknown* deleted) override;
  void EnumRefs(XAction* visitor) override;
  void EnumValues(XAction* visitor) override;

  std::vector<LONG> FieldIds() const;

private:
  void member(XDataUnknown* field, bool remove);

  CFormatRefs m_refs;
  std::vector<XPtr<XDataUnknown>> m_fields;
};

}  // namespace vlx
