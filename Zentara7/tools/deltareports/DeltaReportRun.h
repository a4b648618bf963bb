#pragma once
// The comparison of two charts, the Compare chart (the newer state) and the To chart (the older),
// optionally against a Reference chart: positions are paired by the value of each chart's unique
// field, and the differences become change records that the report writers turn into a table or
// an XML document.
#include <map>
#include <memory>
#include <set>
#include <vector>

#include "ZT5Wizard/CVariantMap.h"
#include "platform/CString.h"
#include "vlx/XChFieldDef.h"
#include "vlx/XChPosition.h"
#include "vlx/XChart.h"
#include "vlx/XProject.h"
#include "vlx/XPtr.h"
#include "vlx/XVariant.h"

class CZentaraDoc;

namespace DProgress {
class IProgressDlg;
}

namespace DeltaReports {

class CDRXmlNode;
struct IReporter;

// Thrown where a pass or a writer finds that the user cancelled.
struct CAbortException {};

// The progress of the running report, on its worker thread only; null outside a run.
extern DProgress::IProgressDlg* g_pDeltaProgress;

// What the compare dialog hands to the run.
struct TDeltaReportSettings {
  enum EFlags : DWORD {
    UseCurrentCompare = 0x1,
    UseCurrentTo = 0x2,
    IncludeHeaders = 0x4,
    IncludeFileInfo = 0x8,
    PreviousValues = 0x10,
    ViewReport = 0x20,
    Unicode = 0x40,
    CompareToReference = 0x80,
  };
  enum EKind : int { Excel = 1, Tabs = 2, Semicolons = 3, Xml = 4 };

  DWORD flags = 0x25;
  int kind = Tabs;
  XPtr<XProject> compareProject, toProject, refProject;
  LONGLONG compareChartId = -1, toChartId = -1, refChartId = -1;
  LONG compareKeyField = -1, toKeyField = -1, refKeyField = -1;
  std::vector<LONG> fields;  // ids of the Compare project's definitions, in the user's order
  CString reportPath;
  // The project the active document shows and the document's title: the name of that project
  // while it has never been saved.
  XProject* documentProject = nullptr;
  CString documentTitle;
};

enum EDeltaChange : int32_t { dcAdd = 1, dcDelete = 2, dcMove = 3, dcUpdate = 4 };

// One difference. The positions are borrowed: the charts outlive the run.
struct TDeltaRecord {
  XChPosition* comparePos = nullptr;  // none for Delete
  XChPosition* oldManager = nullptr;  // for Move: the To manager
  XChPosition* toPos = nullptr;       // none for Add
  XChPosition* refPos = nullptr;
  EDeltaChange change = dcAdd;
  DWORD sides = 0;  // 0x1 the Compare side departs from the reference, 0x2 the To side
};

// "Add", "Delete", "Move" or "Update".
const char16_t* ChangeName(EDeltaChange change);

// The run's unexpected failure; the command shows "Failed to compare chart. Unexpected error.".
[[noreturn]] void ThrowUnexpected();

class CDeltaReportRun {
public:
  // Throws on an unusable setting (a missing chart or key field).
  explicit CDeltaReportRun(const TDeltaReportSettings& settings);
  ~CDeltaReportRun();
  CDeltaReportRun(const CDeltaReportRun&) = delete;
  CDeltaReportRun& operator=(const CDeltaReportRun&) = delete;

  // The whole comparison under the progress dialog; true when the report was written. What the
  // user must hear of (a report that could not be written, characters lost) is shown afterwards,
  // on this thread.
  bool RunWithProgress();
  // The worker's body: 0 done, 1 unexpected failure, 2 the writer failed, 3 cancelled.
  int Execute();

  // The occurrence maps and the key indexes of the charts, then the field maps.
  void BuildKeyIndexes();
  void MapFields();
  // The passes over the charts that make the change records.
  void VisitToPosition(XChPosition* toPos);
  void VisitComparePosition(XChPosition* comparePos);
  void CompareWithReference();
  // The writers; false when the report could not be written (the message is kept for the user).
  bool WriteTableReport();
  bool WriteXmlReport();
  IReporter* CreateReporter();

  const std::vector<TDeltaRecord>& Records() const { return m_records; }
  // The message for the user that the last run left, empty when there is none.
  const CString& Message() const { return m_message; }
  const CString& CompareName() const { return m_compareName; }
  const CString& ToName() const { return m_toName; }
  const CString& CompareLabel() const { return m_compareLabel; }
  const CString& ToLabel() const { return m_toLabel; }

  // Texts of a report row.
  void GetKeyText(XChPosition* position, LONG keyField, CString& text);
  void GetValueText(XChFieldVal* value, CString& text);
  void GetFieldText(XChPosition* position, LONG fieldId, CString& text);
  void AppendFieldCells(const TDeltaRecord& record, std::vector<CString>& row);

  // The items of one record in the XML report; the caller owns them.
  std::unique_ptr<CDRXmlNode> BuildPositionItem(const TDeltaRecord& record);
  std::unique_ptr<CDRXmlNode> BuildReportsToItem(const TDeltaRecord& record);
  std::unique_ptr<CDRXmlNode> BuildFieldsItem(const TDeltaRecord& record);

  // The manager a report names for a position; none for a top position.
  static XChPosition* FindManager(XChPosition* position);

  // Pairing and comparing positions.
  LONG GetCompareOccurrence(XChPosition* position) const;
  LONG GetToOccurrence(XChPosition* position) const;
  LONG GetRefOccurrence(XChPosition* position) const;
  static void IndexComparePosition(XChPosition* position, void* run);
  static void IndexRefPosition(XChPosition* position, void* run);
  XChPosition* MatchInCompare(XChPosition* toPos);
  XChPosition* MatchInReference(XChPosition* position, bool fromCompare);
  bool FieldsDifferCompareTo(XChPosition* comparePos, XChPosition* toPos);
  bool FieldsDifferCompareRef(XChPosition* comparePos, XChPosition* refPos);
  bool FieldsDifferToRef(XChPosition* toPos, XChPosition* refPos);

  bool WithReference() const { return m_withReference; }
  XChart* CompareChart() const { return m_compareChart.get(); }
  XChart* ToChart() const { return m_toChart.get(); }
  XChart* RefChart() const { return m_refChart.get(); }

private:
  using FieldMap = std::map<LONG, LONG>;

  void ComputeNames();
  void SwitchGroups(bool back);
  static void PollAbort();
  // The manager of a position and its counterpart in the other chart (Compare or Reference):
  // false when the position has a manager without one.
  bool ManagerCounterpart(XChPosition* position, bool inReference, bool fromCompare, XChPosition*& manager,
                          XChPosition*& expected);
  XChPosition* Match(XChPosition* position, bool inReference, bool fromCompare);
  static XChPosition* ActualManager(XChPosition* position);
  bool SideDeparts(XChPosition* position, bool fromCompare, XChPosition* refPos);
  void AppendHeader(std::vector<CString>& row, const CString& title);
  void AppendManagerCells(const TDeltaRecord& record, std::vector<CString>& row);
  using OccurrenceMap = std::map<XChPosition*, LONG>;

  void CountOccurrences(XChart* chart, LONG keyField, EFieldType keyType, OccurrenceMap& occurrences);
  void FillIndex(XChart* chart, std::unique_ptr<CVariantMultiMap>& index, EFieldType keyType, bool reference);
  void IndexPosition(XChPosition* position, bool reference);
  XChPosition* Lookup(CVariantMultiMap* index, const std::vector<XPtr<XChPosition>>& positions, XChField* keyField,
                      EFieldType keyType, XProject* keyProject, LONG occurrence);
  bool FieldsDiffer(const FieldMap& map, XChPosition* first, XChPosition* second);
  bool FieldDiffers(XChField* a, XChField* b);
  void AddRefValue(CDRXmlNode& field, const TDeltaRecord& record, LONG id);
  // The field of a position for a definition id; the run's failure when the position has none.
  XPtr<XChField> RequireField(XChPosition* position, LONG fieldId);
  void AppendMappedCell(const FieldMap& map, LONG id, XChPosition* position, std::vector<CString>& row);

  TDeltaReportSettings m_settings;
  XPtr<XChart> m_compareChart, m_toChart, m_refChart;
  EFieldType m_compareKeyType = eftNone, m_toKeyType = eftNone, m_refKeyType = eftNone;
  bool m_previousValues = false;
  bool m_withReference = false;

  std::unique_ptr<CVariantMultiMap> m_compareIndex, m_refIndex;
  // The index maps keep numbers; these hold the positions they stand for.
  std::vector<XPtr<XChPosition>> m_compareIndexed, m_refIndexed;
  OccurrenceMap m_compareOccurrences, m_toOccurrences, m_refOccurrences;
  FieldMap m_compareToMap, m_compareRefMap, m_toRefMap;
  std::set<XChPosition*> m_matchedCompare;
  std::vector<TDeltaRecord> m_records;
  XPtr<XChExpGroup> m_savedCompareGroup, m_savedToGroup;
  CString m_compareName, m_toName, m_refName, m_compareLabel, m_toLabel;
  CString m_message;
};

// The Compare Charts command: the compare dialog on the document (may be null), then the run, then
// the report opened when asked. Never throws.
void RunCompareCharts(CZentaraDoc* document);

// "field does not exist": what a report shows for a compared field without counterpart.
const CString& MissingFieldText();

}  // namespace DeltaReports
