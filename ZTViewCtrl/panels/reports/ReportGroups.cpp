// The report grid's group header rows, group counts and summary rows.
#include <cstdio>
#include <string>

#include "VLZtxx/records/CRepGroupStyle.h"
#include "panels/reports/PositionPredInt.h"
#include "panels/reports/ReportCtrl.h"
#include "panels/reports/ReportStrings.h"
#include "vlx/XChFieldDef.h"
#include "vlx/XIterator.h"

using namespace ReportControl;

namespace {

LONG GroupCountMode(XChRepGroupItem* item) {
  CRepGroupStyle style(CRepGroupStyle::M_INCLUDE_COUNT);
  if (!item || !item->GetGroupStyle(style) || !(style.members & CRepGroupStyle::M_INCLUDE_COUNT)) return 0;
  return LONG(style.includeCount);
}

UINT SummaryLabel(LONG kind, bool group) {
  switch (kind) {
    case 1: return group ? IDS_GROUP_AVERAGE : IDS_AVERAGE;
    case 2: return group ? IDS_GROUP_MINIMUM : IDS_MINIMUM;
    case 3: return group ? IDS_GROUP_MAXIMUM : IDS_MAXIMUM;
    default: return group ? IDS_GROUP_TOTALS : IDS_TOTALS;
  }
}

double NumberOf(const XVariant& value) {
  switch (value.Tag()) {
    case XVariant::kLong: return value.GetLong();
    case XVariant::kMoney: return double(value.GetMoney()) / 10000.0;
    case XVariant::kNumber: return value.GetDouble();
    default: return 0;
  }
}

CString Decimal(size_t number) { return FromUtf8(std::to_string(number)); }

}  // namespace

// Groups break in every display mode: the relationship list only gives the relationship texts.
void CReportCtrl::HandleGroupBreak(CFillState& fill, ROWCOL& gridRow, int rowIndex) {
  const int levels = int(m_groupItems.size());
  const bool valid = rowIndex < int(m_rows.Size());
  auto isRelationship = [&](int level) { return m_groupFieldIds[size_t(level)] == kRelationshipId; };
  // The row's value at the level: its field's as read, or its relationship text in `relation`.
  auto levelValue = [&](int level, XVariant& relation) -> const XVariant& {
    if (!isRelationship(level)) return m_rows.Value(size_t(rowIndex), m_groupFieldIds[size_t(level)]);
    relation.SetString(RelationshipText(fill, m_rows.Row(size_t(rowIndex))).GetString());
    return relation;
  };
  int changed = 0;
  for (XVariant relation; valid && changed < levels; ++changed)
    if (size_t(changed) >= m_openGroups.size() || !(m_openGroups[size_t(changed)].value == levelValue(changed, relation))) break;
  if (changed >= levels) return;
  if (!m_openGroups.empty()) {
    for (int level = levels - 1; level >= changed; --level) {
      const GoupVal& group = m_openGroups[size_t(level)];
      const size_t count = size_t(rowIndex - group.firstRow);
      const LONG mode = GroupCountMode(m_groupItems[size_t(level)].get());
      if (mode == 2) {
        SetCellText(group.headerRow, ROWCOL(levels + 2), Decimal(count));
      } else if (mode != 0) {
        const ROWCOL col = ROWCOL(level + 2);
        SetCellText(group.headerRow, col, u"(" + Decimal(count) + u") " + GetValueRowCol(group.headerRow, col));
      }
      WriteSummaries(gridRow, level, rowIndex);
    }
  } else {
    m_openGroups.resize(size_t(levels));
  }
  if (!valid) return;
  vlx::XObj* row = m_rows.Row(size_t(rowIndex));
  for (int level = changed; level < levels; ++level) {
    GoupVal& group = m_openGroups[size_t(level)];
    XVariant relation;
    group.value = levelValue(level, relation);
    group.firstRow = rowIndex;
    group.headerRow = gridRow;
    const CString& text = isRelationship(level) ? RelationshipText(fill, row)
                                                : m_rows.Text(size_t(rowIndex), m_groupFieldIds[size_t(level)]);
    SetCellText(gridRow, ROWCOL(level + 2), text);
    ClearRowTexts(++gridRow);
  }
}

void CReportCtrl::WriteSummaries(ROWCOL& gridRow, int level, int endIndex) {
  XChRepGroupItem* item = level < 0 ? m_reportItem.get() : m_groupItems[size_t(level)].get();
  if (!item) return;
  const int first = level < 0 ? 0 : m_openGroups[size_t(level)].firstRow;
  XPtr<XIterator> summaries;
  item->EnumSummaries(&summaries);
  for (XPtr<vlx::XObj> next; summaries && summaries->GetNext(&next);) {
    auto* summary = dynamic_cast<XChRepSummary*>(next.get());
    if (!summary) continue;
    std::vector<XPtr<XChFieldDef>> defs;
    XPtr<XIterator> fields;
    summary->EnumFieldDefs(&fields);
    for (XPtr<vlx::XObj> field; fields && fields->GetNext(&field);)
      if (auto* def = dynamic_cast<XChFieldDef*>(field.get())) defs.emplace_back(def);
    if (defs.empty()) continue;
    ClearRowTexts(gridRow);
    SetCellText(gridRow, ROWCOL(std::max(level + 2, 2)), ReportText(SummaryLabel(summary->GetFunction(), level >= 0)));
    for (const XPtr<XChFieldDef>& def : defs) {
      const EFieldType type = def->GetType();
      const CString text = type == eftMoney || type == eftAmount
                               ? FormatSummary(first, endIndex, def.get(), summary->GetFunction())
                               : CString(u"#Type!");
      SetCellText(gridRow, ROWCOL(m_columns.GetColumn(def.get(), nullptr)), text);
    }
    auto found = m_summaryStyles.find(summary);
    if (found == m_summaryStyles.end()) {
      auto style = std::make_shared<CTextStyle>(CTextStyle::kAllMembers);
      if (!summary->GetTextStyle(*style)) style->members = 0;
      found = m_summaryStyles.emplace(summary, style).first;
    }
    SetRowStyle(gridRow, found->second);
    ++gridRow;
  }
  ClearRowTexts(gridRow);
}

CString CReportCtrl::FormatSummary(int first, int end, XChFieldDef* def, LONG kind) {
  if (first >= end) return u"0";
  auto valueAt = [&](int index) { return NumberOf(m_rows.Value(size_t(index), def->GetId())); };
  double result = valueAt(first);
  for (int index = first + 1; index < end; ++index) {
    const double value = valueAt(index);
    if (kind == 0 || kind == 1) result += value;
    else if (kind == 2 && value < result) result = value;
    else if (kind == 3 && value > result) result = value;
  }
  if (kind == 1) result /= double(end - first);
  XVariant formatted;
  if (def->GetType() == eftMoney) formatted.SetMoney(LONGLONG(result * 10000.0));
  else formatted.SetDouble(result);
  if (def->FormatValue(formatted) && formatted.Tag() == XVariant::kText && *formatted.GetText())
    return CString(formatted.GetText());
  char plain[64];
  std::snprintf(plain, sizeof plain, "%g", result);
  return FromUtf8(plain);
}
