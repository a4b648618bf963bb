#pragma once
// The corrections the user made to a built hierarchy, kept so that they survive every rebuild
// and later refreshes: the data filter's top position, removals and level cuts, and the
// Hierarchy Mapper's moves and removals. Positions are named by keys over their record data
// (CPositionKey); key 0 is the chart's root and -1 (target) the top level, -2 (target) a removal.
#include <cstdint>
#include <map>
#include <unordered_map>
#include <vector>

#include "ZT5Wizard/CPositionKey.h"
#include "ZT5Wizard/ZT5WizardApi.h"
#include "platform/Types.h"
#include "vlx/XChPosition.h"
#include "vlx/XIterator.h"
#include "vlx/XProject.h"
#include "vlx/XPtr.h"

class CImportManager;

// The persons the data filter takes out of the import; the target list of one delete command.
class ZT5WIZARD_API CFilterPersonsMap : public XIterator, public vlx::CObj {
public:
  void Add(XChPerson* person);
  void RemoveAll();
  bool GetNext(vlx::XObj** out) override;
  bool Restart() override;
  LONG GetSize() override { return static_cast<LONG>(m_persons.size()); }

private:
  std::map<XChPerson*, XPtr<XChPerson>> m_persons;
  std::map<XChPerson*, XPtr<XChPerson>>::iterator m_pos = m_persons.end();
};

struct CHierarchyChange {
  bool filter;  // made by the data filter; else in the Hierarchy Mapper
  int32_t position;
  int32_t target;
  int32_t superior;  // the position's superior when the change was made
};

// A move of the filter or the mapper: under the new superior, or to the top level without one,
// where the top flag sets or clears the position's top mark.
struct THierarchyMove {
  XPtr<XChPosition> position;
  XPtr<XChPosition> superior;
  bool top = false;
};

struct TLevelAction {
  XPtr<XChPosition> position;
  LONG levels;  // levels kept, the position itself the first
};

class ZT5WIZARD_API CHierarchyChanges {
public:
  static constexpr int32_t kTopLevel = -1;
  static constexpr int32_t kRemoved = -2;

  explicit CHierarchyChanges(XProject* project);
  CHierarchyChanges(const CHierarchyChanges&) = delete;
  CHierarchyChanges& operator=(const CHierarchyChanges&) = delete;

  void Load(CImportManager* manager, bool keepMapperChanges);
  void SetupKeyDefinition(CImportManager* manager);
  void Save(CImportManager* manager, bool keepMapperChanges);
  void Reset(CImportManager* manager);

  // A removal without a position stands for every top-level box.
  void RecordChanges(const std::vector<THierarchyMove>& moves, const std::vector<XPtr<XChPosition>>& removed,
                     bool applyAtOnce, bool deleteAtOnce, bool filter);
  void AddLevelCuts(const std::vector<TLevelAction>& cuts);

  void RecomputeKeys(CImportManager* manager);
  void ConvertKeys();
  void Reapply(CImportManager* manager);
  void DeleteFilteredPersons(CImportManager* manager);

  // The key of a box of the chart: 0 for the root, -1 for none.
  int32_t KeyOf(XChPosition* box) const;
  const CPositionKey& GetKeyDefinition() const { return m_key; }
  const std::vector<CHierarchyChange>& GetMoves() const { return m_moves; }
  const std::vector<CHierarchyChange>& GetRemovals() const { return m_removals; }
  const std::vector<std::pair<int32_t, int32_t>>& GetLevelCuts() const { return m_levelCuts; }
  CFilterPersonsMap& GetPersonsToDelete() { return *m_persons; }

private:
  // False when two positions share a key that cannot tell them apart.
  bool KeyPass(CImportManager* manager, const std::vector<XPtr<XChPosition>>& boxes, bool convert, int& unkeyed);
  void ChooseUniqueKey(CImportManager* manager);
  void ClearKeyMaps();
  // The position of the change, when it still stands where the change found it.
  XChPosition* Find(const CHierarchyChange& change, bool& found) const;
  void ApplyFilter();
  void ApplyMoves(CImportManager* manager);
  void ApplyRemovals(CImportManager* manager);
  XChPosition* Root() const;
  size_t StoredCount() const { return m_moves.size() + m_removals.size() + m_levelCuts.size(); }

  std::vector<CHierarchyChange> m_moves;
  std::vector<CHierarchyChange> m_removals;
  std::vector<std::pair<int32_t, int32_t>> m_levelCuts;
  std::unordered_map<DWORD, XPtr<XChPosition>> m_keyMap;
  std::unordered_map<DWORD, DWORD> m_oldToNew;
  XPtr<CFilterPersonsMap> m_persons;
  CPositionKey m_key;
  XProject* m_project;
};
