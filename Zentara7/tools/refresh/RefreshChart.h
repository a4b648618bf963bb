#pragma once
// One chart taking part in a refresh: the source chart rebuilt from the data source, or a target
// chart of the user's project. Its positions and unassigned persons are numbered by their value of
// the refresh key and kept in key maps, so that an object of one chart finds the object of the
// other that stands for the same record; the k-th of equal values pairs with the k-th.
#include <map>
#include <memory>
#include <set>
#include <utility>
#include <vector>

#include "ZT5Wizard/CVariantMap.h"
#include "ZT5Wizard/Reimport.h"
#include "platform/CString.h"
#include "platform/Types.h"
#include "vlx/XChFieldDef.h"
#include "vlx/XChPosition.h"
#include "vlx/XChReports.h"
#include "vlx/XChart.h"
#include "vlx/XCommand.h"
#include "vlx/XProject.h"
#include "vlx/XPtr.h"

class CAuxLineStyle;
class CPeerBuilder;
class XChAuxLine;

namespace Refresh {

class CRefreshImpl;

// A box the user locked keeps its values and its place.
bool IsPositionLocked(XChPosition* position);
// The marks of a chart object; 0 for anything that is no chart object.
DWORD GetObjectFlags(vlx::XObj* object);
// The chart field the mapping fills from the source field; -1 for none.
LONG FindTargetField(const IDMAP& mapping, LONG sourceFieldId);

// A key value in the key type of its chart, and its rank among the chart's equal values.
using TRefreshKey = CTaggedKey;

class CRefreshChart {
public:
  // Throws CRefreshException when the project has no field with the key id.
  CRefreshChart(XProject* project, XChart* chart, CRefreshImpl* owner, XChScenario* scenario, LONG keyFieldId);
  // Gives the chart back the reference group it showed.
  ~CRefreshChart();
  CRefreshChart(const CRefreshChart&) = delete;
  CRefreshChart& operator=(const CRefreshChart&) = delete;

  // Both build their map once; a key type without maps throws CRefreshException.
  void BuildPositionKeys();
  void BuildOrphanKeys();
  LONG GetPositionOccurrence(XChPosition* position) const;
  LONG GetOrphanOccurrence(XChPerson* person) const;
  void MarkHandledPosition(XChPosition* position) { m_handled.insert(position); }
  bool IsHandledPosition(XChPosition* position) const { return m_handled.count(position) != 0; }

  // The position of this chart for a position of another chart, whose key field is fieldId;
  // throws CRefreshException before BuildPositionKeys.
  XChPosition* FindPosition(XChPosition* position, LONG occurrence, LONG fieldId);
  // Whether this chart still has the record of another chart's position as an unassigned person;
  // with `erase` the person is taken out of the map.
  bool FindOrphanForPosition(XChPosition* position, LONG occurrence, LONG fieldId, XChPerson** person, bool erase);
  bool FindOrphan(XChPerson* person, LONG occurrence, LONG fieldId, XChPerson** found);
  bool FindLockedPerson(XChPerson* person, LONG occurrence, LONG fieldId);
  // Remembers a person of a locked position whose record left the source.
  void AddLockedPerson(XChPerson* person, LONG occurrence);
  LONG CountPositions();

  // The mapped fields of a paired box from the source's box. A locked box is left as it is, and
  // its first difference is logged; a new box's fields are all copied (`fullCopy`).
  void RefreshPositionFields(XChPosition* target, XChPosition* source, bool fullCopy, bool log);
  void RefreshOrphanFields(XChPerson* target, XChPerson* source, bool log);
  // What the import's special columns gave the source box: assistant or not, a collapsed branch,
  // the branch style and the calculation rules. Only an import refresh carries them.
  void RefreshPositionProperties(XChPosition* target, XChPosition* source, bool log);

  // Every source box, managers first: its target box moves under the right manager and takes the
  // source's values, or is added when the target lacks it. Checks for an abort at every box.
  void UpdatePositions(CRefreshChart& source);
  void RefreshSourcePosition(XChPosition* position, CRefreshChart& source);
  void AddTargetPosition(XChPosition* position, XChPosition* manager, CRefreshChart& source);
  // Target boxes the pass did not reach are kept, removed or left as unassigned persons; a
  // locked one whose manager goes too (`managerRemoved`) goes with it.
  void ReconcileUnmatchedPosition(XChPosition* position, bool managerRemoved, CRefreshChart& source);
  void ReconcileUnmatchedPositions(CRefreshChart& source);
  // The target's unassigned persons are refreshed from the source or removed, then the source's
  // that the target lacks are added.
  void RefreshOrphans(CRefreshChart& source);
  void AddSourceOrphans(CRefreshChart& source);
  void RemoveOrphan(XChPerson* person);
  void AddOrphan(XChPerson* sourcePerson);
  // The import's box and chart formats, applied again; each box that changed is logged, and the
  // chart formats once.
  void RefreshFormats(CRefreshChart& source);
  // The dotted-line rings drawn again from the marked field, or linked as the source's are.
  void UpdateDottedLines(CRefreshChart& source);
  // Checks for an abort; every source box it passes is entered in `handled`.
  void LinkRing(XChPosition* first, CRefreshChart& source, std::set<XChPosition*>& handled);
  // Each manager's lower boxes and assistants take the order the "sequence" column gave them.
  void UpdateSequence(CRefreshChart& source);
  void RefreshManagerSequence(XChPosition* manager, CRefreshChart& source);
  // Boxes of this chart with their sequence numbers, in the order they are to stand.
  using TSequence = std::vector<std::pair<XChPosition*, LONG>>;
  // The boxes go in that order; with a sequence-number `mode` they take their numbers too.
  void RefreshSequence(XChPosition* manager, const TSequence& pairs, const LONG* mode, bool assistants);
  // With the option on and the "auxreportsto" column used, the lines between boxes follow the
  // source's: missing ones are drawn, others removed.
  void UpdateAuxLines(CRefreshChart& source);
  // With the option on and a combine (a group) field in the import, the multi-record boxes (the
  // groups) are built again from the field's values; from the source's values when the mapping no
  // longer refreshes the field.
  void UpdateCombinedBoxes(CRefreshChart& source);
  void UpdateGroups(CRefreshChart& source);
  // Each record's lower records in turn, the deepest first, handed to the builder by value;
  // with a source, the source boxes' values count.
  void ApplyBoxSetter(CRefreshChart* source, CPeerBuilder& setter);
  // With the "breakat" or "sub-chart" column used, the chart's sub-chart breaks follow the
  // import's: breaks it no longer makes are removed, new ones inserted, renamed ones renamed.
  void UpdateSubChartBreaks(CRefreshChart& source);
  // Deletes the sub-charts but the main one that are left with fewer than two boxes.
  void RemoveThinSubCharts();
  // Before the structure step: the boxes the chart's rules laid out. After it: the boxes among
  // them that no rule matches any more leave their rule layout.
  void RecordRuleLayouts();
  void RestoreRuleLayouts();
  // Carries the source into this chart, the steps of the set in a fixed order: the structure
  // (0x01), the formats (0x10), the dotted lines (0x02), the order of lower boxes (0x04), the
  // auxiliary lines (0x20), the multi-record boxes (0x40) and the groups (0x80). Sub-charts left too
  // thin go in every case.
  void RefreshFrom(CRefreshChart& source, DWORD steps);
  // The chart shows the project's reference group 0 while it is refreshed, so that every box
  // takes part; the group it showed before is remembered and shown again.
  void UseReferenceGroup0();
  void RestoreReferenceGroup();
  // Under the manager, or at the top of the chart without one.
  void AssignPosition(XChPosition* position, XChPosition* manager, bool log);

  // Reference boxes stand for another box and are never numbered or matched.
  static bool IsReferenceBox(XChPosition* position);
  // Where the box's lower boxes go: a box that opens a sub-chart has them there, below its
  // reference box.
  static XPtr<XChPosition> PlaceBelow(XChPosition* box);

  XChart* GetChart() const { return m_chart.get(); }
  XProject* GetProject() const { return m_project.get(); }
  XChScenario* GetScenario() const { return m_scenario.get(); }
  CRefreshImpl* GetOwner() const { return m_owner; }
  LONG GetKeyFieldId() const { return m_keyFieldId; }
  EFieldType GetKeyType() const { return m_keyType; }
  // The chart's unassigned persons, in the scenario's order.
  std::vector<XPtr<XChPerson>> Orphans() const;

private:
  enum EValueChange { vcNone, vcChange, vcOutOfRange };
  // Boxes' fields carry a link beside their value; persons' values do not.
  struct TLinkFields {
    XChField* target = nullptr;
    XChField* source = nullptr;
  };
  struct TFieldEvents {
    CString id;
    bool locked;
    bool log;
    int valueEvent, linkEvent;
  };

  // A box a rule laid out, and whether its rule layout is to be taken back.
  struct TRuleLayout {
    XPtr<XChPosition> box;
    bool takeBack;
  };

  template <class T>
  struct CKeyMap {
    std::unique_ptr<CVariantMultiMap> map;
    std::vector<XPtr<T>> objects;
  };

  void BuildOccurrences();
  template <class T>
  void CreateKeyMap(CKeyMap<T>& keys) const;
  template <class T>
  static void Enter(CKeyMap<T>& keys, const TRefreshKey& key, T* object);
  template <class T>
  static T* Find(CKeyMap<T>& keys, const TRefreshKey& key, bool erase);
  // The value in this chart's key type; false when there is no value.
  bool KeyOf(XChFieldVal* value, LONG occurrence, TRefreshKey& key) const;
  bool KeyOfPosition(XChPosition* position, LONG occurrence, LONG fieldId, TRefreshKey& key) const;
  bool KeyOfPerson(XChPerson* person, LONG occurrence, LONG fieldId, TRefreshKey& key) const;
  template <class Visit>
  void ForEachNumberedPosition(Visit visit) {
    m_chart->ForEachBox(
        [](XChPosition* position, void* context) {
          if (!IsReferenceBox(position)) (*static_cast<Visit*>(context))(position);
        },
        &visit, true, true);
  }
  XChPosition* MatchOf(XChPosition* sourcePosition, CRefreshChart& source);
  XChPosition* TargetManager(XChPosition* sourcePosition, CRefreshChart& source, bool& top);
  void GiveRecordPerson(XChPosition* made, XChPosition* position, CRefreshChart& source);
  // A box added to the chart is found by the source boxes after it.
  void EnterPosition(XChPosition* position, LONG occurrence);
  void EnterOrphan(XChPerson* person, LONG occurrence);
  void Log(int event, std::initializer_list<CString> texts);
  // The event for the box, under its key value; a box without one is not logged.
  void LogPosition(int event, XChPosition* position, bool log);
  // The box alone takes the placement among its manager's lower boxes.
  bool Arrange(XChPosition* box, LONG placement);
  void RefreshAssistantStyle(XChPosition* target, XChPosition* source, bool log);
  // The box's manager, the chart's top box for a box without one.
  XPtr<XChPosition> ManagerOrTop(XChPosition* box);
  bool MakeAssistant(XChPosition* box, LONG placement);
  bool MakeSubordinate(XChPosition* box);
  // The boxes of this chart at the line's ends, with the line's style read into `style`.
  std::pair<XPtr<XChPosition>, XPtr<XChPosition>> AuxLineEnds(XChAuxLine* line, CAuxLineStyle& style);
  void RemoveAuxLinesBut(const std::set<vlx::XObj*>& kept);
  // The field the builder combines by: the chart field the mapping refreshes from the source
  // field, else the source field itself, whose values `from` then gives; -1 for none.
  LONG SetterField(LONG sourceField, CRefreshChart& source, CRefreshChart*& from, bool markCombined);
  using TWantedBreaks = std::map<XChPosition*, std::pair<XPtr<XChPosition>, CString>>;
  void RemoveBreaksBut(const TWantedBreaks& wanted);
  // A break at the box under the name, or its sub-chart renamed; an empty name is numbered.
  void BreakAt(XChPosition* box, const CString& name);
  bool HasKeyValue(XChPosition* position) const;
  // The field alone carries the multi-record mark.
  void MarkCombineField(LONG fieldId);
  void RefreshCollapsed(XChPosition* target, XChPosition* source, bool log);
  void RefreshBranchStyle(XChPosition* target, XChPosition* source, bool log);
  void RefreshCalculationRules(XChPosition* target, XChPosition* source, bool log);
  bool RefreshExcludedValues(XChPosition* target, XChPosition* source);
  bool Delete(vlx::XObj* object);
  // Runs the command; false when the project refused it.
  bool Execute(const XCommand& command);
  CString ValueText(XChFieldVal* value) const;
  CString PositionKeyText(XChPosition* position) const;
  CString PersonKeyText(XChPerson* person) const;
  EValueChange CompareValue(XChFieldVal* target, XChFieldVal* source, XVariant& value);
  void LogOutOfRange(const CString& id, XChFieldVal* target, XChFieldVal* source);
  // False when a locked box differs.
  bool RefreshValue(XChFieldVal* target, XChFieldVal* source, const TLinkFields& links, const TFieldEvents& events);

  CKeyMap<XChPosition> m_positionKeys;
  CKeyMap<XChPerson> m_orphanKeys;
  CKeyMap<XChPerson> m_lockedPersons;
  std::map<XChPosition*, LONG> m_positionOccurrences;
  std::map<XChPerson*, LONG> m_orphanOccurrences;
  std::set<XChPosition*> m_handled;
  std::map<XChPosition*, TRuleLayout> m_ruleLayouts;
  bool m_hasRuleLayouts = false;
  CRefreshImpl* m_owner;
  XPtr<XChart> m_chart;
  XPtr<XProject> m_project;
  XPtr<XChScenario> m_scenario;
  XPtr<XChExpGroup> m_previousGroup;
  LONG m_keyFieldId;
  EFieldType m_keyType = eftNone;
};

}  // namespace Refresh
