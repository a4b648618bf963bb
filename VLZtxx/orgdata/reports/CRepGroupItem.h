#pragma once
// A grouping level of a report (key: the field definition's id, -1 the whole report) with its
// group style, the text style of its rows and its summaries by function.
#include <map>

#include "objects/core/CDataTNamed.h"
#include "orgdata/reports/CFormatRefs.h"
#include "orgdata/reports/CRepSummary.h"
#include "vlx/XChReports.h"

namespace vlx {

class CRepGroupItem : public XChRepGroupItem, public CDataTNamed {
public:
  static constexpr LONG kFontValue = 74, kFormatValue = 90, kCountPlacementValue = 100;

  CRepGroupItem(CDataUnknown* owner, LONG key);

  LONG GetFieldDef(XChFieldDef** fieldDef) override;
  bool GetGroupStyle(CRepGroupStyle& style) override;
  bool GetTextStyle(CTextStyle& style) override;
  bool EnumSummaries(XIterator** summaries) override;
  bool GetSummary(LONG code, XChRepSummary** summary) override;
  bool GetOrCreateSummary(LONG code, XChRepSummary** summary) override;

  LONG GetClassId() override { return kReportGroupItemClass; }
  void TranslateRefs(RefTranslator& translator) { m_refs.Translate(translator); }
  bool ReadProp(XProperty* property, LONG variant) override;
  void WriteProp(XProperty* property) override;
  bool EnumRelated(LONG classId, XIterator** out) override;
  bool FindRelated(LONG classId, LONG key, XDataUnknown** out) override;
  LONG SetValueById(LONG valueId, const void* data, LONG length) override;
  void Recache(XRecache* recache) override { m_refs.Remap(recache); }
  bool Attach() override;
  void DropKey() override;
  bool AcceptChild(CDataUnknown* child) override;
  void ChildRemoved(CDataUnknown* child) override;
  void OnWatchedDeleted(XDataUnknown* deleted) override;
  void EnumRefs(XAction* visitor) override;
  void EnumValues(XAction* visitor) override;
  void EnumChildren(XAction* visitor) override;

private:
  CFormatRefs m_refs;
  std::map<LONG, LONG> m_values{{20, 0}, {36, 0}, {52, 0}, {kCountPlacementValue, 0}};
  std::map<LONG, XPtr<CRepSummary>> m_summaries;
};

}  // namespace vlx
