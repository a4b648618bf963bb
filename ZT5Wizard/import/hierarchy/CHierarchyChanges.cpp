#include "ZT5Wizard/CHierarchyChanges.h"

#include <algorithm>
#include <set>
#include <string>
#include <utility>

#include "ZT5Wizard/CImportManager.h"
#include "import/fields/ProjectFields.h"
#include "import/hierarchy/ChartWalk.h"
#include "import/hierarchy/LongBlocks.h"
#include "ZT5Wizard/RefreshRun.h"
#include "ZT5Wizard/RefreshKeyField.h"
#include "platform/ResModule.h"
#include "vlx/XCommand.h"
#include "vlx/XData.h"

namespace {

constexpr int kPositionField = 1016;
constexpr int kReportsToField = 1017;
constexpr int kMapperChanges = 1153;
constexpr int kFilterChanges = 1146;
constexpr int kLevelCuts = 1211;
constexpr int kUniqueField = 1213;
constexpr UINT kChangesLost = 4691;
constexpr UINT kPositionsUnkeyed = 4673;

std::vector<int32_t> Flatten(const std::vector<CHierarchyChange>& moves, const std::vector<CHierarchyChange>& removals,
                             bool filter) {
  std::vector<int32_t> numbers;
  for (const auto* list : {&moves, &removals})
    for (const CHierarchyChange& change : *list)
      if (change.filter == filter) numbers.insert(numbers.end(), {change.position, change.target, change.superior});
  return numbers;
}

void Report(CImportManager* manager, UINT id, size_t count) {
  CString text;
  AfxLoadString(id, text);
  text.Replace(u"%d", FromUtf8(std::to_string(count)));
  manager->PutMessage(kMessageWarning, text, -1);
}

CString FieldName(XChFieldDef* field) {
  auto* object = dynamic_cast<XObject*>(field);
  return object ? object->GetName() : CString();
}

void CheckAbort(CImportManager* manager) {
  if (IsRefreshProgress(*manager)) CRPSingleton::instance().CheckAbort();
}

}  // namespace

void CFilterPersonsMap::Add(XChPerson* person) {
  if (person) m_persons.emplace(person, XPtr<XChPerson>(person));
}

void CFilterPersonsMap::RemoveAll() {
  m_persons.clear();
  m_pos = m_persons.end();
}

bool CFilterPersonsMap::GetNext(vlx::XObj** out) {
  if (m_pos == m_persons.end()) return XNoInterface(out);
  XObjCopyRef(static_cast<vlx::XObj*>((m_pos++)->first), out);
  return true;
}

bool CFilterPersonsMap::Restart() {
  m_pos = m_persons.begin();
  return !m_persons.empty();
}

CHierarchyChanges::CHierarchyChanges(XProject* project) : m_persons(new CFilterPersonsMap), m_project(project) {}

void CHierarchyChanges::Load(CImportManager* manager, bool keepMapperChanges) {
  m_persons->RemoveAll();
  m_moves.clear();
  m_removals.clear();
  m_levelCuts.clear();
  auto read = [&](int pid, bool filter) {
    const std::vector<int32_t> numbers = ReadLongBlock(*manager, pid);
    for (size_t i = 0; i + 3 <= numbers.size(); i += 3) {
      const CHierarchyChange change{filter, numbers[i], numbers[i + 1], numbers[i + 2]};
      (change.target == kRemoved ? m_removals : m_moves).push_back(change);
    }
  };
  if (keepMapperChanges) read(kMapperChanges, false);
  read(kFilterChanges, true);
  const std::vector<int32_t> cuts = ReadLongBlock(*manager, kLevelCuts);
  for (size_t i = 0; i + 2 <= cuts.size(); i += 2) m_levelCuts.emplace_back(cuts[i], cuts[i + 1]);
  SetupKeyDefinition(manager);
}

void CHierarchyChanges::SetupKeyDefinition(CImportManager* manager) {
  const LONG position = manager->GetParamLong(kPositionField, -1);
  const LONG reportsTo = manager->GetParamLong(kReportsToField, -1);
  std::vector<LONG> fields;
  if (position != -1 && reportsTo != -1) fields = {position, reportsTo};
  else
    for (const XPtr<XChFieldDef>& field : ProjectFields(m_project)) fields.push_back(field->GetId());
  m_key.Set(m_project, std::move(fields), false);
}

void CHierarchyChanges::Save(CImportManager* manager, bool keepMapperChanges) {
  if (StoredCount() == 0) {
    Reset(manager);
  } else {
    WriteLongBlock(*manager, kMapperChanges, keepMapperChanges ? Flatten(m_moves, m_removals, false) : std::vector<int32_t>());
    std::vector<CHierarchyChange> none;
    WriteLongBlock(*manager, kFilterChanges, Flatten(m_moves, none, true));
    std::vector<int32_t> cuts;
    for (const auto& [key, levels] : m_levelCuts) cuts.insert(cuts.end(), {key, levels});
    WriteLongBlock(*manager, kLevelCuts, cuts);
  }
  if (IsRefreshRun(*manager)) manager->ResetNeedConvertHashes();
}

void CHierarchyChanges::Reset(CImportManager* manager) {
  m_persons->RemoveAll();
  for (int pid : {kMapperChanges, kFilterChanges, kLevelCuts}) WriteLongBlock(*manager, pid, {});
  m_moves.clear();
  m_removals.clear();
  m_levelCuts.clear();
}

XChPosition* CHierarchyChanges::Root() const {
  return hierarchy::RootOf(hierarchy::FirstChart(hierarchy::FirstScenario(m_project).get()).get());
}

int32_t CHierarchyChanges::KeyOf(XChPosition* box) const {
  if (!box) return -1;
  if (box->GetKind() == 5) return 0;
  return static_cast<int32_t>(m_key.Compute(box));
}

void CHierarchyChanges::RecordChanges(const std::vector<THierarchyMove>& moves,
                                      const std::vector<XPtr<XChPosition>>& removed, bool applyAtOnce,
                                      bool deleteAtOnce, bool filter) {
  XChPosition* root = Root();
  for (const THierarchyMove& move : moves) {
    XChPosition* box = move.position.get();
    const int32_t target = move.superior ? KeyOf(move.superior.get()) : kTopLevel;
    m_moves.push_back({filter, KeyOf(box), target, KeyOf(hierarchy::Superior(box).get())});
    if (!applyAtOnce || !box) continue;
    if (!move.superior) hierarchy::SetTopMark(box, move.top);
    hierarchy::MoveUnder(m_project, box, move.superior ? move.superior.get() : root);
  }
  std::vector<XPtr<XChPosition>> doomed;
  for (const XPtr<XChPosition>& box : removed) {
    m_removals.push_back({filter, box ? KeyOf(box.get()) : 0, kRemoved, box ? KeyOf(hierarchy::Superior(box.get()).get()) : -1});
    XPtr<XChOffice> office;
    XPtr<XChPerson> person;
    if (filter && box && box->GetOffice(&office) && office && office->GetPerson(&person)) m_persons->Add(person.get());
    if (!deleteAtOnce || !applyAtOnce) continue;
    for (const XPtr<XChPosition>& top : box ? std::vector<XPtr<XChPosition>>{box} : hierarchy::Children(root)) {
      std::vector<XPtr<XChPosition>> branch = hierarchy::Branch(top.get());
      doomed.insert(doomed.end(), branch.begin(), branch.end());
    }
  }
  hierarchy::DeleteAll(m_project, doomed);
}

void CHierarchyChanges::AddLevelCuts(const std::vector<TLevelAction>& cuts) {
  for (const TLevelAction& cut : cuts) m_levelCuts.emplace_back(KeyOf(cut.position.get()), cut.levels);
}

void CHierarchyChanges::ClearKeyMaps() {
  m_keyMap.clear();
  m_oldToNew.clear();
  m_keyMap.emplace(0, nullptr);
}

bool CHierarchyChanges::KeyPass(CImportManager* manager, const std::vector<XPtr<XChPosition>>& boxes, bool convert,
                                int& unkeyed) {
  ClearKeyMaps();
  unkeyed = 0;
  const bool byName = m_key.HasPersonName();
  for (const XPtr<XChPosition>& box : boxes) {
    CheckAbort(manager);
    const DWORD key = m_key.Compute(box.get());
    // These two stand for the root and for no position.
    if (key == 0 || key == CPositionKey::kNoPosition) {
      ++unkeyed;
      continue;
    }
    if (convert) m_oldToNew[m_key.Compute(box.get(), true)] = key;
    auto [at, added] = m_keyMap.emplace(key, box);
    if (added) continue;
    if (!byName) return false;
    at->second = box;
  }
  return true;
}

void CHierarchyChanges::ChooseUniqueKey(CImportManager* manager) {
  const LONG position = manager->GetParamLong(kPositionField, -1);
  const LONG reportsTo = manager->GetParamLong(kReportsToField, -1);
  const CString stored = manager->GetParamStringW(kUniqueField, -1);
  XPtr<XChHierarchy> first = hierarchy::FirstHierarchy(hierarchy::FirstScenario(m_project).get());
  XPtr<XChFieldDef> unique;
  for (const XPtr<XChFieldDef>& field : ProjectFields(m_project)) {
    const LONG id = field->GetId();
    if (id == position || id == reportsTo) continue;
    if (stored.IsEmpty() ? IsFieldUnique(id, first.get()) : FieldName(field.get()) == stored) {
      unique = field;
      break;
    }
  }
  if (unique) {
    manager->PutParamStringW(kUniqueField, FieldName(unique.get()), -1);
    m_key.Set(m_project, {unique->GetId()}, false);
  } else {
    m_key.AppendPersonName();
  }
}

void CHierarchyChanges::RecomputeKeys(CImportManager* manager) {
  m_persons->RemoveAll();
  std::vector<XPtr<XChPosition>> boxes;
  for (XPtr<XChPosition>& box : hierarchy::Branch(Root()))
    if (hierarchy::IsRealBox(box.get())) boxes.push_back(std::move(box));
  const bool convert = manager->IsNeedConvertHashes();
  int unkeyed = 0;
  bool keyed = KeyPass(manager, boxes, convert, unkeyed);
  // A second pass on the chosen key is the last: passes on an unchanged key repeat its result.
  if (!keyed) {
    ChooseUniqueKey(manager);
    keyed = KeyPass(manager, boxes, convert, unkeyed);
  }
  if (!keyed) {
    ClearKeyMaps();
    if (StoredCount() > 0) Report(manager, kChangesLost, StoredCount());
  }
  if (unkeyed > 0) Report(manager, kPositionsUnkeyed, unkeyed);
}

void CHierarchyChanges::ConvertKeys() {
  if (m_oldToNew.empty()) return;
  auto mapped = [&](int32_t& key) {
    const auto found = m_oldToNew.find(static_cast<DWORD>(key));
    if (found == m_oldToNew.end()) return false;
    key = static_cast<int32_t>(found->second);
    return true;
  };
  auto mappedOrTop = [&](int32_t& key) { return key == kTopLevel || mapped(key); };
  std::erase_if(m_levelCuts, [&](auto& cut) { return !mapped(cut.first); });
  std::erase_if(m_removals, [&](CHierarchyChange& change) { return !mapped(change.position); });
  std::erase_if(m_moves, [&](CHierarchyChange& change) {
    CHierarchyChange converted = change;
    const bool keep = mapped(converted.position) && mappedOrTop(converted.target) && mappedOrTop(converted.superior);
    if (keep) change = converted;
    return !keep;
  });
}

XChPosition* CHierarchyChanges::Find(const CHierarchyChange& change, bool& found) const {
  found = false;
  const auto at = m_keyMap.find(static_cast<DWORD>(change.position));
  if (at == m_keyMap.end()) return nullptr;
  if (change.superior != kTopLevel) {
    const auto superior = m_keyMap.find(static_cast<DWORD>(change.superior));
    if (superior == m_keyMap.end() || !at->second) return nullptr;
    if (hierarchy::Superior(at->second.get()).get() != superior->second.get()) return nullptr;
  }
  found = true;
  return at->second.get();
}

void CHierarchyChanges::Reapply(CImportManager* manager) {
  ApplyFilter();
  ApplyMoves(manager);
  ApplyRemovals(manager);
}

void CHierarchyChanges::ApplyFilter() {
  std::erase_if(m_removals, [](const CHierarchyChange& change) { return change.filter; });
  XChPosition* root = Root();
  std::set<XChPosition*> collected;
  std::vector<XPtr<XChPosition>> doomed;
  auto collect = [&](const XPtr<XChPosition>& box) {
    if (hierarchy::IsRealBox(box.get()) && collected.insert(box.get()).second) doomed.push_back(box);
  };
  const auto top = std::find_if(m_moves.rbegin(), m_moves.rend(),
                                [](const CHierarchyChange& change) { return change.filter && change.target == kTopLevel; });
  const auto topBox = top != m_moves.rend() ? m_keyMap.find(static_cast<DWORD>(top->position)) : m_keyMap.end();
  if (topBox != m_keyMap.end() && topBox->second) {
    hierarchy::SetTopMark(topBox->second.get(), true);
    std::set<XChPosition*> branch;  // the top position's own branch stays
    for (const XPtr<XChPosition>& box : hierarchy::Branch(topBox->second.get())) branch.insert(box.get());
    for (const XPtr<XChPosition>& box : hierarchy::Branch(root))
      if (!branch.count(box.get())) collect(box);
  }
  for (const auto& [key, levels] : m_levelCuts) {
    const auto cut = m_keyMap.find(static_cast<DWORD>(key));
    if (cut == m_keyMap.end() || !cut->second) continue;
    // Depth by an explicit walk: the cut position is level 1.
    std::vector<std::pair<XPtr<XChPosition>, LONG>> pending{{cut->second, 1}};
    while (!pending.empty()) {
      auto [box, level] = std::move(pending.back());
      pending.pop_back();
      if (level > levels) collect(box);
      for (XPtr<XChPosition>& child : hierarchy::Children(box.get())) pending.emplace_back(std::move(child), level + 1);
    }
  }
  for (const XPtr<XChPosition>& box : doomed) {
    XPtr<XChOffice> office;
    XPtr<XChPerson> person;
    if (box->GetOffice(&office) && office && office->GetPerson(&person)) m_persons->Add(person.get());
  }
  hierarchy::DeleteAll(m_project, doomed);
}

void CHierarchyChanges::ApplyMoves(CImportManager* manager) {
  XChPosition* root = Root();
  for (const CHierarchyChange& change : m_moves) {
    CheckAbort(manager);
    bool found = false;
    XChPosition* box = Find(change, found);
    if (!found || !box) continue;
    if (change.target == kTopLevel || change.target == 0) {
      hierarchy::SetTopMark(box, true);
      hierarchy::MoveUnder(m_project, box, root);
      continue;
    }
    const auto target = m_keyMap.find(static_cast<DWORD>(change.target));
    if (target != m_keyMap.end() && target->second) hierarchy::MoveUnder(m_project, box, target->second.get());
  }
}

void CHierarchyChanges::ApplyRemovals(CImportManager* manager) {
  XChPosition* root = Root();
  std::set<XChPosition*> collected;
  std::vector<XPtr<XChPosition>> doomed;
  for (const CHierarchyChange& change : m_removals) {
    bool found = false;
    XChPosition* box = Find(change, found);
    if (!found) continue;
    CheckAbort(manager);
    for (const XPtr<XChPosition>& top : box ? std::vector<XPtr<XChPosition>>{XPtr<XChPosition>(box)} : hierarchy::Children(root))
      for (XPtr<XChPosition>& member : hierarchy::Branch(top.get()))
        if (collected.insert(member.get()).second) doomed.push_back(std::move(member));
  }
  hierarchy::DeleteAll(m_project, doomed);
}

void CHierarchyChanges::DeleteFilteredPersons(CImportManager* manager) {
  if (IsRefreshProgress(*manager)) {
    std::vector<XPtr<vlx::XObj>> persons;
    XPtr<vlx::XObj> person;
    m_persons->Restart();
    while (m_persons->GetNext(&person)) persons.push_back(person);
    for (const XPtr<vlx::XObj>& each : persons) {
      m_project->ExecuteCommand(XCommand(each.get()));
      CRPSingleton::instance().CheckAbort();
    }
  } else {
    m_persons->Restart();
    m_project->ExecuteCommand(XCommand(static_cast<XIterator*>(m_persons.get())));
  }
  m_persons->RemoveAll();
}
