#include "document/ChartSplit.h"

#include <algorithm>
#include <limits>

#include "VLZtsm/CExpression.h"
#include "VLZtxx/CPosCountContext.h"
#include "VLZtxx/PositionsList.h"
#include "ZTChart/elements/content/CComparer.h"
#include "ZT5Wizard/CSplitInfo.h"
#include "document/DocumentHost.h"
#include "document/ModelStrings.h"
#include "document/ZTModel.h"
#include "document/ZTTransaction.h"
#include "vlx/XChFieldDef.h"
#include "vlx/XData.h"
#include "vlx/XIterator.h"

namespace {

constexpr LONG kGroupNode = 1, kCoManager = 2, kOrdinary = 4;
// A box the user keeps out of every split.
constexpr DWORD kLeftOutOfSplits = 32;
// Picture fields do not split.
constexpr int32_t kPictureType = 5;

bool IsBox(XChPosition* box) { return box->GetKind() >= kCoManager && box->GetKind() <= kOrdinary; }

// The value the box shows in the field; empty when it shows none.
XVariant ValueOf(XChPosition* box, XChFieldDef* definition) {
  XVariant value;
  XPtr<XChField> field;
  XPtr<XChFieldVal> shown;
  if (box->GetField(definition->GetId(), &field) && field && field->GetFieldVal(&shown) && shown)
    if (auto* data = dynamic_cast<XObject*>(shown.get())) data->GetValue(&value);
  return value;
}

bool IsEmptyValue(const XVariant& value) {
  switch (value.Tag()) {
    case XVariant::kEmpty: return true;
    case XVariant::kText: return *value.GetText() == 0;
    case XVariant::kNumber:
    case XVariant::kDate: return value.GetDouble() == 0.0;
    case XVariant::kLong: return value.GetLong() == 0;
    case XVariant::kMoney: return value.GetMoney() == 0;
    case XVariant::kObject:
    case XVariant::kObjectWord: return value.GetObject() == nullptr;
    default: return false;
  }
}

// Line breaks do not belong in a sub-chart's name: each becomes two spaces.
CString OnOneLine(const CString& name) {
  CString line;
  const WCHAR* text = name.GetString();
  for (int at = 0; at < name.GetLength(); ++at) {
    if (text[at] == u'\r' && at + 1 < name.GetLength() && text[at + 1] == u'\n') ++at;
    if (text[at] == u'\r' || text[at] == u'\n') line += u"  ";
    else line += text[at];
  }
  return line;
}

}  // namespace

CChartSplit::CChartSplit(CZTModel& model, const CSplitStyle& style)
    : m_model(&model),
      m_rule(style.splitMode),
      m_parameter(style.splitValue),
      m_namingField(style.splitRef),
      m_minimum(style.splitParam > 0 ? style.splitParam : -1) {}

CChartSplit::CChartSplit(const CSplitStyle& style)
    : m_model(nullptr),
      m_rule(style.splitMode),
      m_parameter(style.splitValue),
      m_namingField(style.splitRef),
      m_minimum(style.splitParam > 0 ? style.splitParam : -1) {}

LONG CChartSplit::CountBranchBoxes(XChPosition* box, const std::set<XChPosition*>* stops) {
  // Co-managers share one branch: it hangs below their group.
  XPtr<XChPosition> shared;
  if (box->GetKind() == kCoManager && box->GetCoManagerGroup(&shared) && shared) box = shared.get();
  // An explicit walk: a branch may be as deep as a file holds, or its data may loop.
  LONG count = 0;
  std::vector<XChPosition*> pending{box};
  std::set<XChPosition*> seen{box};
  while (!pending.empty()) {
    XChPosition* next = pending.back();
    pending.pop_back();
    XPtr<XIterator> children;
    next->EnumChildren(&children);
    for (XPtr<vlx::XObj> item; children && children->GetNext(&item);) {
      auto* child = dynamic_cast<XChPosition*>(item.get());
      if (!child || !seen.insert(child).second) continue;
      const LONG kind = child->GetKind();
      if (kind != kGroupNode) ++count;
      const bool stop = kind == kCoManager || (stops && stops->count(child));
      if (!stop) pending.push_back(child);
    }
  }
  return count;
}

bool CChartSplit::IsLeftOut(XChPosition* box) { return (box->GetFlags(0) & kLeftOutOfSplits) != 0; }

CChartSplit::Boxes CChartSplit::BoxesOf(XChSubChart* subChart) const {
  Boxes boxes;
  subChart->ForEachBox(
      [](XChPosition* box, void* context) { static_cast<Boxes*>(context)->emplace_back(box); },
      &boxes, true, false);
  // Only the sub-chart's own boxes: those below its breaks belong to the sub-charts there.
  std::erase_if(boxes, [subChart](const XPtr<XChPosition>& box) {
    XPtr<XChSubChart> own;
    return !box->GetSubChart(&own) || own.get() != subChart;
  });
  return boxes;
}

LONG CChartSplit::LevelAcrossSubCharts(XChPosition* box) {
  // Within a sub-chart below the top one, level 1 is the stand-in of the box it hangs from.
  LONG level = vlxutils::GetPositionLevel(box);
  std::set<XChSubChart*> seen;
  for (XPtr<XChPosition> at(box); at;) {
    XPtr<XChSubChart> subChart;
    XPtr<XChPosition> link;
    if (!at->GetSubChart(&subChart) || !subChart || !seen.insert(subChart.get()).second) break;
    if (!subChart->GetRootBox(&link) || !link || link == at) break;
    level += vlxutils::GetPositionLevel(link.get()) - 1;
    at = link;
  }
  return level;
}

CChartSplit::Boxes CChartSplit::EveryLevelsCandidates(const Boxes& boxes, bool acrossSubCharts) const {
  const LONG every = m_parameter.Tag() == XVariant::kLong ? m_parameter.GetLong() : 0;
  Boxes candidates;
  if (every < 2) return candidates;
  for (const XPtr<XChPosition>& box : boxes) {
    const LONG level = acrossSubCharts ? LevelAcrossSubCharts(box.get()) : vlxutils::GetPositionLevel(box.get());
    if (!IsLeftOut(box.get()) && level >= every && (level - every) % (every - 1) == 0) candidates.push_back(box);
  }
  return candidates;
}

CChartSplit::Boxes CChartSplit::FieldChangeCandidates(const Boxes& boxes) const {
  auto* definition = dynamic_cast<XChFieldDef*>(m_parameter.GetObject());
  Boxes candidates;
  if (!definition || (definition->GetSchema() & 0xFF) == kPictureType) return candidates;
  for (const XPtr<XChPosition>& box : boxes) {
    XPtr<XChPosition> manager;
    if (IsLeftOut(box.get()) || box->GetSuperior(&manager) < 0 || !manager) continue;
    const XVariant above = ValueOf(manager.get(), definition), own = ValueOf(box.get(), definition);
    if (!IsEmptyValue(above) && !IsEmptyValue(own) && !(own == above)) candidates.push_back(box);
  }
  return candidates;
}

CChartSplit::Boxes CChartSplit::LargeEnough(const Boxes& candidates) const {
  if (m_minimum < 0) return candidates;
  std::set<XChPosition*> kept;
  for (const XPtr<XChPosition>& box : candidates) kept.insert(box.get());
  // From the deepest up: a small branch leaves the set and counts for the candidate above it.
  for (auto at = candidates.rbegin(); at != candidates.rend(); ++at)
    if (CountBranchBoxes(at->get(), &kept) < m_minimum) kept.erase(at->get());
  Boxes large;
  for (const XPtr<XChPosition>& box : candidates)
    if (kept.count(box.get())) large.push_back(box);
  return large;
}

CString GetSubchartNameFromField(XChPosition* box, const CString& fieldName) {
  if (!box || !IsBox(box) || fieldName.IsEmpty()) return CString();
  XPtr<XIterator> fields;
  box->EnumFields(&fields);
  vlx::XObj* next = nullptr;
  for (; fields && fields->GetNext(&next); next = nullptr) {
    XPtr<vlx::XObj> held;
    held.Attach(next);
    auto* field = dynamic_cast<XChField*>(next);
    XPtr<XChFieldDef> definition;
    auto* named = field && field->GetFieldDef(&definition) ? dynamic_cast<XObject*>(definition.get()) : nullptr;
    if (!named || !named->HasName() || !(named->GetName() == fieldName)) continue;
    XPtr<XChFieldVal> shown;
    return field->GetFieldVal(&shown) && shown ? GetFieldValText(shown.get()) : CString();
  }
  return CString();
}

CString CChartSplit::NameFromField(XChPosition* box) const {
  auto* definition = dynamic_cast<XChFieldDef*>(m_namingField.get());
  XPtr<XChField> field;
  XPtr<XChFieldVal> shown;
  if (!definition || !IsBox(box) || !box->GetField(definition->GetId(), &field) || !field || !field->GetFieldVal(&shown) ||
      !shown)
    return CString();
  return OnOneLine(GetFieldValText(shown.get()));
}

CChartSplit::EBreak CChartSplit::BreakAtPosition(XChPosition* box, XChSubChart** made) {
  if (!box || !m_model) return kNotBroken;
  if (m_minimum >= 0 && CountBranchBoxes(box) < m_minimum) return kTooSmall;
  if (!IsBox(box)) return kNotBroken;
  IZentaraDocHost* host = GetZentaraDocHost();
  const bool peersAndAbove = host && host->GetOptions().peersAndAbove;
  CZTTransaction step(m_model, ModelString(IDS_INSERT_SUBCHART_BREAK));
  XChSubChart* broken = m_model->InsertSubChartBreak(box, peersAndAbove, NameFromField(box), 0);
  if (broken && made) *made = broken;
  return broken ? kBroken : kNotBroken;
}

bool CChartSplit::BreakAt(const Boxes& boxes, bool checkSize, SubCharts* made) {
  if (boxes.empty() || !m_model) return false;
  // The minimum was applied when the candidates were chosen.
  const LONG minimum = m_minimum;
  if (!checkSize) m_minimum = -1;
  CZTTransaction step(m_model, ModelString(IDS_INSERT_SUBCHART_BREAK));
  // Laid out and sized once, after the last break, still inside the step.
  const CZTModel::CBreakBatch batch(m_model);
  bool broken = false;
  for (const XPtr<XChPosition>& box : boxes) {
    XChSubChart* subChart = nullptr;
    if (BreakAtPosition(box.get(), &subChart) != kBroken) continue;
    broken = true;
    if (made) made->emplace_back(subChart);
  }
  m_minimum = minimum;
  return broken;
}

bool CChartSplit::BreakAtPositions(const Boxes& boxes, SubCharts* made) { return BreakAt(boxes, true, made); }

bool CChartSplit::BreakAtLevel(XChSubChart* subChart, LONG level, SubCharts* made) {
  if (!subChart) return false;
  Boxes atLevel;
  for (const XPtr<XChPosition>& box : BoxesOf(subChart))
    if (vlxutils::GetPositionLevel(box.get()) == level) atLevel.push_back(box);
  return BreakAt(atLevel, true, made);
}

bool CChartSplit::BreakEveryLevels(XChSubChart* subChart, SubCharts* made) {
  return subChart && BreakAt(LargeEnough(EveryLevelsCandidates(BoxesOf(subChart), false)), false, made);
}

bool CChartSplit::BreakByField(XChSubChart* subChart, SubCharts* made) {
  return subChart && BreakAt(LargeEnough(FieldChangeCandidates(BoxesOf(subChart))), false, made);
}

CChartSplit::Boxes CChartSplit::ConditionCandidates(XChSubChart* subChart, bool wholeChart) const {
  auto* condition = dynamic_cast<CExpression*>(m_parameter.GetObject());
  Boxes picked;
  XPtr<XChart> chart;
  if (!condition || !subChart->GetChart(&chart) || !chart) return picked;
  // The whole chart, or the sub-chart's own boxes.
  XPtr<vlx::XObj> own;
  if (!wholeChart) {
    auto* boxes = new CStdListIterator;
    for (const XPtr<XChPosition>& box : BoxesOf(subChart)) boxes->emplace_back(box.get());
    own = XPtr<vlx::XObj>(static_cast<XIterator*>(boxes));
  }
  vlxutils::PosListOptions options(&picked, chart.get(), condition, own.get());
  options.choice = wholeChart ? vlxutils::PosListOptions::EntireChart : vlxutils::PosListOptions::SelectionOnly;
  options.maxCount = std::numeric_limits<int32_t>::max();
  vlxutils::CreatePositionsList(options);
  return picked;
}

bool CChartSplit::SplitByRule(XChSubChart* subChart, bool wholeChart, SubCharts* made) {
  switch (m_rule) {
    case kEveryLevels: return BreakEveryLevels(subChart, made);
    case kByField: return BreakByField(subChart, made);
    case kAtLevels: {
      // The deepest level first, so that each break keeps its whole branch.
      std::vector<int32_t> levels;
      CSplitInfo::GetLevels(levels, m_parameter.Tag() == XVariant::kText ? m_parameter.GetText() : nullptr);
      bool broken = false;
      for (auto level = levels.rbegin(); level != levels.rend(); ++level)
        broken = BreakAtLevel(subChart, *level, made) || broken;
      return broken;
    }
    case kByCondition: return BreakAtPositions(ConditionCandidates(subChart, wholeChart), made);
    default: return false;
  }
}

CChartSplit::Boxes CChartSplit::BreakPoints(XChart* chart) const {
  constexpr DWORD kTopOfSubChart = 4;
  XPtr<XChSubChart> main;
  struct CAllBoxes {
    std::set<XChPosition*> seen;
    Boxes boxes;
  } all;
  if (!chart || !chart->GetMainSubChart(&main) || !main) return all.boxes;
  XPtr<XIterator> subCharts;
  chart->EnumSubCharts2(&subCharts);
  for (XPtr<vlx::XObj> item; subCharts && subCharts->GetNext(&item);)
    if (auto* subChart = dynamic_cast<XChSubChart*>(item.get()))
      subChart->ForEachBox(
          [](XChPosition* box, void* context) {
            auto& into = *static_cast<CAllBoxes*>(context);
            if (IsBox(box) && !(box->GetFlags(0) & kTopOfSubChart) && into.seen.insert(box).second) into.boxes.emplace_back(box);
          },
          &all, true, false);
  const Boxes& boxes = all.boxes;
  if (m_rule == kEveryLevels) return LargeEnough(EveryLevelsCandidates(boxes, true));
  Boxes points;
  switch (m_rule) {
    case kByField: points = FieldChangeCandidates(boxes); break;
    case kAtLevels: {
      std::vector<int32_t> levels;
      CSplitInfo::GetLevels(levels, m_parameter.Tag() == XVariant::kText ? m_parameter.GetText() : nullptr);
      for (const XPtr<XChPosition>& box : boxes)
        if (std::binary_search(levels.begin(), levels.end(), LevelAcrossSubCharts(box.get()))) points.push_back(box);
      break;
    }
    case kByCondition: points = ConditionCandidates(main.get(), true); break;
    default: break;
  }
  if (m_minimum >= 0)
    std::erase_if(points, [this](const XPtr<XChPosition>& box) { return CountBranchBoxes(box.get()) < m_minimum; });
  return points;
}

bool CChartSplit::SplitSubChart(XChSubChart* subChart, SubCharts* made) {
  return subChart && SplitByRule(subChart, false, made);
}

bool CChartSplit::SplitEntireChart(XChSubChart* subChart) {
  XPtr<XChart> chart;
  XPtr<XChSubChart> top;
  if (!subChart || !subChart->GetChart(&chart) || !chart || !chart->GetMainSubChart(&top) || !top) return false;
  const bool broken = SplitByRule(top.get(), true, nullptr);
  if (broken && m_rule != kByCondition) NameAfterItsOnlyBox(top.get());
  if (broken) m_model->FitPageSizes(chart.get());
  return broken;
}

void CChartSplit::NameAfterItsOnlyBox(XChSubChart* subChart) {
  constexpr LONG kFirstLevel = 1;
  XPtr<XChPosition> only;
  for (const XPtr<XChPosition>& box : BoxesOf(subChart)) {
    if (vlxutils::GetPositionLevel(box.get()) != kFirstLevel) continue;
    if (only) return;
    only = box;
  }
  const CString name = only ? NameFromField(only.get()) : CString();
  if (!name.IsEmpty()) m_model->RenameSubChart(name, subChart);
}
