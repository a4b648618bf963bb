#pragma once
// The index of a published chart: the people, offices or records of the project, each with the
// text it is listed under. The entries live in memory; the settings and the user's changes to
// single entries are kept in the job's parameter store, keyed by the entry's identity, so they
// survive rebuilding and reordering.
#include <map>
#include <string>
#include <vector>

#include "PubKit/PubKitApi.h"
#include "platform/CString.h"
#include "platform/Types.h"
#include "vlx/XProject.h"
#include "vlx/XPtr.h"

class XChScenario;

class CPubDocStructure;
class IPidMgr;
class XChFieldVal;
class XChOffice;
class XChPosition;
class XChRecord;

class PUBKIT_API CChartIndex {
public:
  enum EKind : int32_t { kPersons = 1, kOffices = 2, kRecords = 3 };

  // Ordered by its 16 bytes compared as they lie in memory.
  struct ItemKey {
    int32_t scenario;
    int32_t object;
    int32_t record;  // -1 but for record entries
    int32_t kind;
    bool operator<(const ItemKey& other) const;
  };
  struct ItemInfo {
    bool hasCustomText = false;
    bool excluded = false;
    std::u16string customText;
  };

  explicit CChartIndex(XProject* project);

  void Load(IPidMgr* store);
  void Save(IPidMgr* store) const;
  // Rebuilds the entries of what the job publishes and sorts them again as they were.
  void RefreshPosList(CPubDocStructure* job);
  void CleanEmptyAndExcluded();
  // -1 stands for the primary field; sorting again by the same field reverses the order.
  void SortBy(LONG fieldIndex);

  LONG GetFieldsCount() const { return static_cast<LONG>(m_fields.size()); }
  LONG GetFieldId(LONG fieldIndex) const;
  // The text is left as it was for an unknown field.
  bool GetFieldName(LONG fieldIndex, CString& name) const;
  LONG GetRecordsCount() const { return static_cast<LONG>(m_entries.size()); }
  // Texts, custom texts and exclusions of entries: an entry number must be below GetRecordsCount().
  bool GetRecordText(LONG entry, LONG fieldIndex, CString& text) const;
  // The custom text, else the text of the primary field.
  bool GetIndexText(LONG entry, CString& text) const;
  // The published sub-charts that show the entry, in the order they were met.
  void GetValidSubcharts(CPubDocStructure* job, LONG entry, std::vector<LONGLONG>& ids) const;
  void SetIndexText(LONG entry, const CString& text);
  bool IsRecordExcluded(LONG entry) const;
  void SetItemExcludeState(LONG entry, bool excluded);

  LONG GetPrimaryFieldIndex();
  // Forgets every custom text and exclusion.
  void SetPrimaryField(LONG fieldIndex);
  LONG GetPrimaryFieldId() const { return m_primaryFieldId; }
  LONG GetSortedBy() const { return m_sortedBy; }
  LONG GetSortByFieldId() const { return m_sortByFieldId; }
  bool IsSortReversed() const { return m_reversed; }
  LONG GetLevelFilter() const { return m_levelFilter; }
  void SetLevelFilter(LONG level) { m_levelFilter = level; }
  LONG GetMaxLevel() const { return m_maxLevel; }
  bool IsOrderThenDown() const { return m_orderThenDown; }
  void SetOrderThenDown(bool orderThenDown) { m_orderThenDown = orderThenDown; }

private:
  // Whether a box of the record is published; raises the deepest level seen.
  bool PassesRecord(XChRecord* record, CPubDocStructure* job);
  static bool PassesBox(XChPosition* box, CPubDocStructure* job);
  void AddPersons(XChScenario* scenario, CPubDocStructure* job);
  void AddOffices(XChScenario* scenario, CPubDocStructure* job, bool eachRecord);
  // The value the entry has for the field; null when a step finds nothing.
  XPtr<XChFieldVal> ValueOf(const ItemKey& key, LONG fieldId) const;
  // The records an entry stands for.
  std::vector<XPtr<XChRecord>> RecordsOf(const ItemKey& key) const;

  std::vector<ItemKey> m_entries;
  std::map<ItemKey, ItemInfo> m_changes;
  XPtr<XProject> m_project;
  std::map<LONG, LONG> m_fields;  // field index to field-definition id
  LONG m_maxLevel = -1;
  LONG m_levelFilter = -1;
  LONG m_sortedBy = -1;
  LONG m_primaryFieldIndex = -1;
  LONG m_primaryFieldId = -1;
  LONG m_sortByFieldId = -1;
  bool m_reversed = false;
  bool m_orderThenDown = true;
};
