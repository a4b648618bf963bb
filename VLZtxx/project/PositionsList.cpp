#include "VLZtxx/PositionsList.h"

#include <optional>
#include <set>

#include "VLZtsm/CExpression.h"
#include "VLZtxx/CPosCountContext.h"
#include "VLZtxx/utils/DefaultStyles.h"
#include "charts/chart/CChart.h"
#include "orgdata/boxes/BoxWalk.h"
#include "orgdata/boxes/CPosition.h"

namespace vlxutils {

namespace {

constexpr DWORD kCloneBox = 0x4;
constexpr DWORD kIntermediate = 0x20;
constexpr LONG kCoBoxKind = 1;

bool RealKind(XChPosition* box) {
  const LONG kind = box->GetKind();
  return kind >= 2 && kind <= 4;
}

// The top box of the sub-chart linked at the box, or none.
XPtr<XChPosition> LinkedTop(XChPosition* box) {
  XPtr<XChSubChart> subChart;
  XPtr<XChPosition> top;
  if (!box->HasSubChart() || !box->GetOpenedSubChart(&subChart, &top)) return XPtr<XChPosition>();
  return top;
}

class CPositionsWalk {
public:
  explicit CPositionsWalk(PosListOptions& options) : m_options(options), m_list(*options.positions) {}

  void Dynamic();
  void SelectionOnly();
  bool WholeChart();
  void Orphans();

private:
  bool hasFilter() const { return m_options.filter && !m_options.filter->IsEmpty(); }
  bool full() const { return m_options.maxCount >= 0 && static_cast<LONG>(m_list.size()) >= m_options.maxCount; }
  bool listable(XChPosition* box) const {
    return RealKind(box) && (m_options.includeIntermediate || !(box->GetFlags(0) & kIntermediate));
  }
  bool seen(XChPosition* box) const { return m_visited && m_visited->count(box); }
  void add(XChPosition* box) {
    m_list.emplace_back(box);
    if (m_visited) m_visited->insert(box);
  }
  bool passes(CPosCountContext& context, XChPosition* box) {
    context.SetPosition(box, nullptr);
    return m_options.filter->Count(&context);
  }
  // Counted: the expressions may hold on to the context while they count.
  XPtr<CPosCountContext> newContext() const { return XPtr<CPosCountContext>(new CPosCountContext(XGetProject(m_options.chart.get()), false)); }
  std::vector<XPtr<XChPosition>> startBoxes(bool withMates) const;
  std::vector<XPtr<XChPosition>> subordinates(XChPosition* box) const;
  void collect(XChPosition* top, LONG levelsLeft, LONG skip);
  void collectFiltered(CPosCountContext& context, XChPosition* top);
  void collectOwners(XChPosition* start);
  void collectPeers(XChPosition* start);
  void addOwner(XChPosition* box);

  PosListOptions& m_options;
  std::vector<XPtr<XChPosition>>& m_list;
  std::set<XChPosition*>* m_visited = nullptr;  // Dynamic only
};

std::vector<XPtr<XChPosition>> CPositionsWalk::startBoxes(bool withMates) const {
  std::vector<XPtr<XChPosition>> boxes;
  XPtr<XIterator> selection;
  if (!XObjQueryIterator(m_options.source.get(), &selection) || !selection) return boxes;
  selection->Restart();
  for (XPtr<vlx::XObj> element; selection->GetNext(&element);) {
    XPtr<XChPosition> box(element.get());
    if (!box) continue;
    boxes.push_back(box);
    XPtr<XChPosition> mate;
    if (withMates && box->GetKind() == 2 && box->GetCoManagerGroup(&mate) && mate) boxes.push_back(mate);
  }
  return boxes;
}

// Each box's own subordinates leave the walk into linked sub-charts out.
std::vector<XPtr<XChPosition>> CPositionsWalk::subordinates(XChPosition* box) const {
  std::vector<XPtr<XChPosition>> children;
  std::optional<vlx::CChart::CMultiScope> own;
  if (auto* chart = dynamic_cast<vlx::CChart*>(m_options.chart.get()); chart && m_options.includeIntermediate)
    own.emplace(*chart, false);
  XPtr<XIterator> list;
  box->EnumChildren(&list);
  if (list) list->Restart();
  for (XPtr<vlx::XObj> element; list && list->GetNext(&element);)
    if (XPtr<XChPosition> child(element.get()); child) children.push_back(child);
  return children;
}

void CPositionsWalk::collect(XChPosition* top, LONG levelsLeft, LONG skip) {
  struct CStep {
    XPtr<XChPosition> box;
    LONG levelsLeft, skip;
  };
  vlx::WalkPreorder(CStep{XPtr<XChPosition>(top), levelsLeft, skip}, [this](const CStep& at, std::vector<CStep>& below) {
    if (full()) return false;
    if (at.levelsLeft < 0 || seen(at.box.get())) return true;
    if (listable(at.box.get()) && at.skip <= 0) add(at.box.get());
    XPtr<XChPosition> from(at.box);
    if (m_options.followLinks)
      if (XPtr<XChPosition> linked = LinkedTop(at.box.get()); linked) from = linked;
    for (const XPtr<XChPosition>& child : subordinates(from.get())) below.push_back({child, at.levelsLeft - 1, at.skip - 1});
    return true;
  });
}

void CPositionsWalk::collectFiltered(CPosCountContext& context, XChPosition* top) {
  vlx::WalkPreorder(XPtr<XChPosition>(top), [&](const XPtr<XChPosition>& box, std::vector<XPtr<XChPosition>>& below) {
    if (full()) return false;
    if (!box || seen(box.get())) return true;
    if (m_options.followLinks)
      if (XPtr<XChPosition> linked = LinkedTop(box.get()); linked) return below.push_back(linked), true;
    if (listable(box.get()) && passes(context, box.get())) add(box.get());
    below = subordinates(box.get());
    return true;
  });
}

void CPositionsWalk::addOwner(XChPosition* box) {
  if (box && !(box->GetFlags(0) & kIntermediate) && RealKind(box) && !seen(box)) add(box);
}

void CPositionsWalk::collectOwners(XChPosition* start) {
  XPtr<XChPosition> current(start);
  for (LONG level = -1; current && level >= m_options.fromLevel; --level) {
    XPtr<XChPosition> original;
    if (m_options.followLinks && (current->GetFlags(0) & kCloneBox) && current->GetOriginal(&original) && original)
      current = original;
    XPtr<XChPosition> owner;
    const LONG kind = current->GetSuperior(&owner);
    current = owner;
    if (!owner || level > m_options.toLevel) continue;
    if (kind != kCoBoxKind) {
      addOwner(owner.get());
      continue;
    }
    XPtr<XChPosition> superior;
    owner->GetParent(&superior);
    const LONG count = superior ? superior->GetChildCount(nullptr) : 0;
    for (LONG i = 0; i < count; ++i) {
      XPtr<XChPosition> member;
      superior->GetChild(i, &member);
      addOwner(member.get());
    }
  }
}

// A box and, for root boxes and group nodes, the boxes they hold.
void Gather(XChPosition* box, std::vector<XPtr<XChPosition>>& into) {
  const LONG kind = box->GetKind();
  if (kind != 5 && kind != 6) return (void)into.emplace_back(box);
  XPtr<XIterator> members;
  box->EnumChildren(&members);
  if (members) members->Restart();
  for (XPtr<vlx::XObj> element; members && members->GetNext(&element);)
    if (XPtr<XChPosition> member(element.get()); member) Gather(member.get(), into);
}

void CPositionsWalk::collectPeers(XChPosition* start) {
  XPtr<XChPosition> owner;
  start->GetSuperior(&owner);
  if (!owner) return;
  std::vector<XPtr<XChPosition>> gathered;
  for (const XPtr<XChPosition>& child : subordinates(owner.get()))
    if (child.get() != start) Gather(child.get(), gathered);
  for (const XPtr<XChPosition>& box : gathered)
    if (box.get() != start) addOwner(box.get());
}

void CPositionsWalk::Dynamic() {
  std::set<XChPosition*> visited;
  m_visited = &visited;
  const std::vector<XPtr<XChPosition>> starts = startBoxes(true);
  for (const XPtr<XChPosition>& start : starts) {
    if (hasFilter()) {
      const XPtr<CPosCountContext> context = newContext();
      collectFiltered(*context, start.get());
      continue;
    }
    XPtr<XChPosition> from(start);
    if (start->GetFlags(0) & kCloneBox)
      if (XPtr<XChPosition> top = LinkedTop(start.get()); top) from = top;
    collect(from.get(), m_options.toLevel, m_options.fromLevel < 0 ? 0 : m_options.fromLevel);
  }
  for (const XPtr<XChPosition>& start : hasFilter() ? std::vector<XPtr<XChPosition>>() : starts) {
    collectOwners(start.get());
    if (m_options.includePeers) collectPeers(start.get());
  }
  m_visited = nullptr;
  if (!starts.empty()) return;
  m_options.choice = PosListOptions::EntireChart;
  m_options.source = XPtr<vlx::XObj>();
}

void CPositionsWalk::SelectionOnly() {
  const XPtr<CPosCountContext> context = newContext();
  for (const XPtr<XChPosition>& box : startBoxes(false))
    if (!hasFilter() || passes(*context, box.get())) m_list.push_back(box);
}

bool CPositionsWalk::WholeChart() {
  XPtr<XChSubChart> current;
  if (!m_options.chart->GetMainSubChart2(&current) || !current) return false;
  XPtr<XChPosition> top(static_cast<XChPosition*>(current->GetTopBox()));
  if (!top) return false;
  if (!hasFilter()) return collect(top.get(), 0x7FFFFFFF, 0), true;
  const XPtr<CPosCountContext> context = newContext();
  collectFiltered(*context, top.get());
  return true;
}

void CPositionsWalk::Orphans() {
  XPtr<XChScenario> scenario;
  m_options.chart->GetScenario(&scenario);
  XPtr<XIterator> persons;
  if (scenario) scenario->EnumPersons(&persons);
  if (persons) persons->Restart();
  const XPtr<CPosCountContext> context = newContext();
  for (XPtr<vlx::XObj> element; persons && persons->GetNext(&element);) {
    XPtr<XChPerson> person(element.get());
    if (!person || !person->IsUnassigned(m_options.chart.get())) continue;
    if (hasFilter() && !m_options.filter->Count(&context->SetPerson(person.get()))) continue;
    m_options.objects->emplace_back(person.get());
  }
}

bool Usable(PosListOptions& options) {
  if (!options.chart || !options.positions || !options.positions->empty()) return false;
  if (options.objects && !options.objects->empty()) return false;
  const LONG choice = options.choice;
  if (choice == PosListOptions::SelectionOnly && !options.source) return false;
  return !((choice == PosListOptions::Orphans || choice == PosListOptions::AllRecords) && !options.objects);
}

}  // namespace

void CreatePositionsList(PosListOptions& options) {
  if (!Usable(options)) return;
  if (options.choice == PosListOptions::EntireChart || options.choice == PosListOptions::AllRecords)
    options.source = XPtr<vlx::XObj>();
  CPositionsWalk walk(options);
  if (options.choice == PosListOptions::Dynamic) walk.Dynamic();
  else if (options.choice == PosListOptions::SelectionOnly) walk.SelectionOnly();
  if (options.choice == PosListOptions::EntireChart || options.choice == PosListOptions::AllRecords)
    if (!walk.WholeChart()) return;
  if (options.objects)
    for (const XPtr<XChPosition>& box : *options.positions) options.objects->emplace_back(box.get());
  if (options.choice == PosListOptions::Orphans || options.choice == PosListOptions::AllRecords) walk.Orphans();
}

}  // namespace vlxutils
