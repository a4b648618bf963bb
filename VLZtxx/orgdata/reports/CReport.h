#pragma once
// A report: which fields are its columns, how its rows are grouped, summed and sorted, which
// boxes take part (a selection condition) and how it looks on screen and on paper.
#include <map>
#include <utility>
#include <vector>

#include "VLZtsm/CExpression.h"
#include "objects/core/CDataTNamed.h"
#include "orgdata/formulas/XTypeChangeHook.h"
#include "orgdata/groups/CStoredCondition.h"
#include "orgdata/reports/CFormatRefs.h"
#include "vlx/XChReports.h"
#include "vlx/XProperty.h"

namespace vlx {

class CReport : public XChReport, public CDataTNamed, public XTypeChangeHook {
public:
  static constexpr LONG kConditionValue = 17, kFlagsValue = 160, kOddFillValue = 186, kEvenFillValue = 202, kSizeValue = 233,
                        kBeforeValue = -20, kAfterValue = -36;
  static constexpr BYTE kDefaultFlags = 0x45;  // detail rows, landscape, grid
  static constexpr BYTE kWithPeers = 0x80;
  static constexpr LONG kBadCondition = CStoredCondition::kBadCondition;
  // What writing for an older file version leaves out, so that the save path can warn.
  enum ELoss : DWORD {
    kLosesRange = 0x1,        // below 6.0: the range of boxes
    kLosesPeers = 0x2,        // below 6.0: the range's peers flag
    kLosesCountColumn = 0x4,  // below 6.0: the count column
    kLosesCondition = 0x8,    // a condition kept as unreadable bytes cannot be converted
  };

  CReport(CDataUnknown* owner, LONG key);

  // XChReport
  LONGLONG GetKey64() override { return (static_cast<LONGLONG>(GetClassId()) << 32) | static_cast<DWORD>(m_key); }
  LONG GetId() override { return m_key; }
  int ShowsGrid() override { return (m_flags >> 6) & 1; }
  int ShowsDetail() override { return m_flags & 1; }
  // A condition whose stored bytes did not load comes out as the constant false: it selects no
  // box rather than every box.
  bool GetExpression(CExpression** expression) override;
  bool EnumGroupItems(XIterator** items) override { return EnumRelated(kReportGroupItemClass, items); }
  bool EnumSortItems(XIterator** items) override { return EnumRelated(kReportSortItemClass, items); }
  bool EnumSelItems(XIterator** items) override { return EnumRelated(kReportSelectionItemClass, items); }
  bool GetReportStyle(CReportStyle& style) override;
  bool GetHeaderStyle(CTextStyle& style) override { return textStyle(XP_REPORT_TEXT1, style); }
  bool GetPrintFooterStyle(CTextStyle& style) override { return textStyle(XP_REPORT_TEXT2, style); }
  bool GetColumnsStyle(CTextStyle& style) override { return textStyle(XP_REPORT_TEXT3, style); }
  bool GetCountColumnStyle(CTextStyle& style) override { return textStyle(XP_REPORT_TEXT4, style); }
  bool GetTotalCountRowStyle(CTextStyle& style) override { return textStyle(XP_LABEL_TEXT, style); }
  bool GetPrintHeaderStyle(CTextStyle& style) override { return textStyle(XP_TEXT, style); }
  bool AddGroupItem(LONG key, XChRepGroupItem** item, XChRepGroupItem* before) override;
  bool AddSortItem(LONG key, XChRepSortItem** item, XChRepSortItem* before) override;
  bool AddSelItem(LONG key, XChRepSelItem** item, XChRepSelItem* before) override;

  // The data object
  LONG GetClassId() override { return kReportClass; }
  void TranslateRefs(RefTranslator& translator) { m_refs.Translate(translator); }
  LONG GetPropIds(const EXProperty** ids) override;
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
  // A field definition or constant of the condition changed its type: the condition follows.
  void ApplyTypeChanges(const CTypeChangeMap& changes) override;
  void EnumRefs(XAction* visitor) override;
  void EnumValues(XAction* visitor) override;
  void EnumChildren(XAction* visitor) override;

  BYTE Flags() const { return m_flags; }
  LONG Value(LONG valueId) const;
  bool IsConditionInvalid() const { return m_invalid; }
  std::vector<LONG> ItemKeys(LONG classId) const;
  DWORD LossesFor(DWORD version) const;

private:
  void takeDefaultStyle();
  using List = std::vector<XPtr<CDataUnknown>>;

  List* listOf(LONG classId);
  const List* listOf(LONG classId) const;
  bool addItem(LONG classId, LONG key, XObj* before, XDataUnknown** item);
  bool textStyle(EXProperty kind, CTextStyle& style);
  std::vector<BYTE> conditionBytes() const;
  void setCondition(const BYTE* data, LONG length);
  void move(const void* data, LONG classId, bool before);
  template <class T>
  void setValue(LONG valueId, T& field, const T& next, LONG count = 0);

  BYTE m_flags = 0;
  std::map<LONG, LONG> m_values;
  std::pair<double, double> m_size{0.0, 0.0};
  CFormatRefs m_refs;
  XPtr<CExpression> m_condition;
  bool m_invalid = false;
  std::vector<BYTE> m_kept;  // the unreadable bytes of an invalid condition
  List m_groups;
  List m_sorts;
  List m_columns;
};

}  // namespace vlx
