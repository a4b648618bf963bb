// The auxiliary lines of a refreshed chart follow the source's: a line the source draws between
// two records and the target lacks is drawn, a target line the source no longer has is removed.
#include <set>
#include <utility>
#include <vector>

#include "VLZtxx/ChartUtils.h"
#include "VLZtxx/properties/CPropT.h"
#include "VLZtxx/properties/XPropAuto.h"
#include "VLZtxx/records/CAuxLineStyle.h"
#include "ZT5Wizard/CSpecialColumnApplier.h"
#include "tools/refresh/RefreshChart.h"
#include "tools/refresh/RefreshEvents.h"
#include "tools/refresh/RefreshImpl.h"
#include "vlx/XChDrawing.h"
#include "vlx/XCommand.h"
#include "vlx/XIterator.h"

namespace Refresh {

namespace {

using TAuxLineStyle = XPropAuto<CPropT<CAuxLineStyle, XP_AUX_LINE>>;

constexpr LONG kAllAuxMembers = CAuxLineStyle::M_AUX_FLAG | CAuxLineStyle::M_DISPLACEMENT | CAuxLineStyle::M_EDGE_ONE |
                                CAuxLineStyle::M_POSITION_ONE | CAuxLineStyle::M_EDGE_TWO | CAuxLineStyle::M_POSITION_TWO;

// An end names a box's record, or the box itself.
XPtr<XChPosition> AuxEndBox(vlx::XObj* end, XChart* chart) {
  if (!end) return nullptr;
  if (XPtr<XChPosition> box(end); box) return box;
  XPtr<XChRecord> record(end);
  XPtr<XChPosition> box;
  if (!record || !record->GetBox(chart, &box)) return nullptr;
  return box;
}

XPtr<vlx::XObj> RecordEnd(XChPosition* box) {
  XPtr<XChRecord> record;
  if (!box->GetRecord(&record) || !record) return nullptr;
  return XPtr<vlx::XObj>(static_cast<vlx::XObj*>(record.get()));
}

std::vector<XPtr<XChAuxLine>> AuxLinesOf(XChart* chart) {
  std::vector<XPtr<XChAuxLine>> lines;
  XPtr<XIterator> all;
  chart->EnumAuxLines(&all);
  for (XPtr<vlx::XObj> item; all && all->GetNext(&item);)
    if (XPtr<XChAuxLine> line(item.get()); line) lines.push_back(line);
  return lines;
}

}  // namespace

std::pair<XPtr<XChPosition>, XPtr<XChPosition>> CRefreshChart::AuxLineEnds(XChAuxLine* line, CAuxLineStyle& style) {
  if (!line->GetAuxLineStyle(style)) return {};
  return {AuxEndBox(style.positionOne.get(), m_chart.get()), AuxEndBox(style.positionTwo.get(), m_chart.get())};
}

void CRefreshChart::UpdateAuxLines(CRefreshChart& source) {
  const auto* import = dynamic_cast<CImportRefreshImpl*>(m_owner);
  if (!import || !(import->GetOptionFlags() & CImportRefreshImpl::kAuxiliaryLines) ||
      !(import->GetSpecialColumns() & (1u << CSpecialColumnApplier::kAuxReportsTo)))
    return;
  std::set<vlx::XObj*> kept;
  std::vector<XPtr<XChAuxLine>> keptLines;
  const auto keep = [&](vlx::XObj* line) {
    if (kept.insert(line).second) keptLines.emplace_back(line);
  };
  for (const XPtr<XChAuxLine>& line : AuxLinesOf(source.GetChart())) {
    TAuxLineStyle style(kAllAuxMembers);
    const auto [from, to] = source.AuxLineEnds(line.get(), style);
    XChPosition* const a = from ? MatchOf(from.get(), source) : nullptr;
    XChPosition* const b = to ? MatchOf(to.get(), source) : nullptr;
    if (!a || !b) continue;
    XPtr<XIterator> existing;
    if (vlxutils::GetAuxLines(a, b, &existing, true) > 0) {
      for (XPtr<vlx::XObj> item; existing->GetNext(&item);) keep(item.get());
      continue;
    }
    style.positionOne = RecordEnd(a);
    style.positionTwo = RecordEnd(b);
    XPtr<XChAuxLine> made;
    if (!style.positionOne || !style.positionTwo || !m_chart->CreateAuxLine(&made) || !made) continue;
    keep(made.get());
    if (Execute(XCommand(&style, static_cast<vlx::XObj*>(made.get())))) Log(evAuxiliaryAdded, {PositionKeyText(a), PositionKeyText(b)});
  }
  RemoveAuxLinesBut(kept);
}

// One command removes them all; the removals are logged only once it succeeded.
void CRefreshChart::RemoveAuxLinesBut(const std::set<vlx::XObj*>& kept) {
  XPtr<CStdListIterator> removed(new CStdListIterator);
  std::vector<std::pair<CString, CString>> ends;
  for (const XPtr<XChAuxLine>& line : AuxLinesOf(m_chart.get())) {
    if (kept.count(static_cast<vlx::XObj*>(line.get()))) continue;
    removed->emplace_back(static_cast<vlx::XObj*>(line.get()));
    TAuxLineStyle style(kAllAuxMembers);
    const auto [from, to] = AuxLineEnds(line.get(), style);
    if (from && to) ends.emplace_back(PositionKeyText(from.get()), PositionKeyText(to.get()));
  }
  if (removed->empty() || !Delete(static_cast<XIterator*>(removed.get()))) return;
  for (const auto& [from, to] : ends) Log(evAuxiliaryRemoved, {from, to});
}

}  // namespace Refresh
