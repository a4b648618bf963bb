#pragma once
// The containers of a project's data objects, by class: format records, constants and criteria
// kept by id; field definitions, scenarios ... authors kept in lists with their first object of
// each id; the two built-in directories and the two defaults objects in fixed places; parameters
// and other pair-keyed objects by class and id; and every chart object by its 64-bit key. Each
// container holds one reference per object; the key index holds none.
#include <array>
#include <list>
#include <map>
#include <utility>

#include "charts/formats/CDataCacher.h"
#include "objects/core/CDataUnknown.h"
#include "objects/core/CFlatSet.h"

namespace vlx {

class CObjectRegistry : public CDataCacher::XRecordMaps {
public:
  using List = std::list<CDataUnknown*>;
  using Map = std::map<LONG, CDataUnknown*>;
  using Pairs = std::map<std::pair<LONG, LONG>, CDataUnknown*>;

  // The list or id map of a class, or null when the class is not kept so.
  List* ListOf(LONG classId);
  Map* MapOf(LONG classId);
  // The objects of a list class, in their order (empty for any other class).
  const List& Listed(LONG classId) { return m_lists[classId]; }
  const Map& Keyed(LONG classId) { return m_maps[classId]; }
  const Pairs& GetPairs() const { return m_pairs; }
  // The object of the class under the id; null when none is held.
  CDataUnknown* Find(LONG classId, LONG id);
  CDataUnknown* FindPair(LONG classId, LONG id) const;
  // Built-in directory -1 (which 0) or -2 (which 1).
  CDataUnknown* BuiltInIndex(int which) const { return m_builtInIndexes[which]; }
  CDataUnknown* GetCategoryDefaults() const { return m_fieldCtgDefaults; }
  CDataUnknown* GetDrawingDefaults() const { return m_drawingDefaults; }

  // Takes a reference on the child where its class has a place; false when it has none.
  bool Accept(CDataUnknown* child);
  // Takes the child out of its place, detaches it and drops the references held on it.
  void Remove(CDataUnknown* child);
  // Calls visit(classId, id, object) on every held object: pairs, id maps, lists, fixed places.
  template <class F>
  void ForEach(F&& visit);
  // Releases every held object.
  void ReleaseAll();

  // The 64-bit key index. Adding a key already held keeps its entry and answers false.
  bool AddKey(LONGLONG key, XDataUnknown* object);
  void RemoveKey(LONGLONG key, XDataUnknown* object);
  XDataUnknown* FindByKey64(LONGLONG key) const;
  // The first indexed object of the class other than the one given, or null.
  XDataUnknown* FirstOfClass(LONG classId, XDataUnknown* except) const;
  // How many indexed keys lie in the range of the class (the key's upper half).
  size_t CountKeysOf(LONG keyClass) const;
  // The objects go without leaving the project first.
  void ForgetKeys() { m_keyIndex.clear(); }

  // CDataCacher::XRecordMaps
  CDataCacher::Records* RecordsOf(LONG classId) override { return MapOf(classId); }

private:
  CDataUnknown** slotOf(LONG classId, LONG id);
  // The id index of a list class, or null for any other class.
  Map* listedById(LONG classId);
  void reindex(LONG cls, LONG id, CDataUnknown* removed);

  std::map<LONG, Map> m_maps;
  // The maps of the classes kept by id (constants, format records, layouts, criteria), found
  // without a search: every stored reference to a record looks its map up.
  static constexpr size_t kKeyedClasses = 17;
  std::array<Map*, kKeyedClasses> m_keyedMaps{};
  std::map<LONG, List> m_lists;
  // The first object of each id of a list class, in the order of the list classes: field
  // definitions are looked up by every field part a box or person makes.
  static constexpr size_t kListClasses = 9;
  std::array<Map, kListClasses> m_listsById;
  // Their lists, found without a search too: every new box and person walks the field definitions.
  std::array<List*, kListClasses> m_listed{};
  CDataUnknown* m_builtInIndexes[2] = {nullptr, nullptr};  // ids -1 and -2
  CDataUnknown* m_fieldCtgDefaults = nullptr;               // class -49, id -48
  CDataUnknown* m_drawingDefaults = nullptr;                // class -49, id -36
  Pairs m_pairs;
  // A table of its own rather than a tree: every record, office and person has an entry.
  CFlatMap<LONGLONG, XDataUnknown*> m_keyIndex;
};

template <class F>
void CObjectRegistry::ForEach(F&& visit) {
  for (auto& [key, object] : m_pairs) visit(key.first, key.second, object);
  for (auto& [cls, map] : m_maps)
    for (auto& [id, object] : map) visit(cls, id, object);
  for (auto& [cls, list] : m_lists)
    for (CDataUnknown* object : list) visit(cls, object->GetKey(), object);
  for (CDataUnknown* slot : {m_builtInIndexes[0], m_builtInIndexes[1], m_fieldCtgDefaults, m_drawingDefaults})
    if (slot) visit(slot->GetClassId(), slot->GetKey(), slot);
}

}  // namespace vlx
