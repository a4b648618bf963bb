#pragma once
// The merge of one chart of project 2 into one chart of project 1. The run works on a copy of
// project 1 whenever that belongs to an open document or is project 2 as well, and on a copy of
// project 2 when that is the current document's; the result is project 1 of the settings once the
// run completed. Boxes and persons are paired by the value of the unique field and, among equal
// values, by their rank; every box and person the merge looked at gets a change record, written
// at the end into the five MergeInfo fields of the result.
//
// The passes walk the box trees: the whole of chart 1, the whole of chart 2, the tree under top
// position 1 and that under its match, then the tree under top position 2 when it lies outside the
// first one. Their operations live in files of their own: matching (MergeMatching.cpp), change
// texts (MergeTexts.cpp), tree walks and chart groups (MergeWalk.cpp), copies into the result
// (MergeCopy.cpp), the passes (MergePasses.cpp) and the MergeInfo fields (MergeInfo.cpp).
#include <array>
#include <map>
#include <memory>
#include <set>
#include <vector>

#include "ZT5Wizard/CVariantMap.h"
#include "tools/merge/MergeRecords.h"
#include "vlx/XChFieldDef.h"
#include "vlx/XChPosition.h"
#include "vlx/XChReports.h"
#include "vlx/XChart.h"

class CZentaraDoc;

namespace DProgress {
class IProgressDlg;
}

namespace MergeCharts {

// The progress dialog of the running merge, on its worker thread only; null outside a run.
extern DProgress::IProgressDlg* g_pMergeProgress;

class CMergeRun {
public:
  using PositionCallback = void (*)(XChPosition* position, void* context);
  using PositionSet = std::set<XChPosition*>;

  explicit CMergeRun(TMergeSettings& settings);
  ~CMergeRun();
  CMergeRun(const CMergeRun&) = delete;
  CMergeRun& operator=(const CMergeRun&) = delete;

  // The merge under the progress dialog; true when it completed. A failure is thrown here, on the
  // calling thread, as a CMergeChartsException pointer.
  bool RunWithProgress();
  // The worker's body: 0 completed, 1 failed (the error handed out when it was a merge error),
  // 3 cancelled.
  int Execute(CMergeChartsException** error);
  void Prepare();
  void CreateMergeInfoFields();

  // Change codes and the MergeInfo fields
  CString GetChangeCodeText(LONG code) const;
  void WriteMergeInfo();

  // Field map and matching by the unique field
  void BuildFieldMap();
  bool IsMergeInfoField(LONG id) const;
  void BuildUniqueIndexes();
  LONG GetPositionOccurrence1(XChPosition* position) const;
  LONG GetPositionOccurrence2(XChPosition* position) const;
  LONG GetPersonOccurrence1(XChPerson* person) const;
  LONG GetPersonOccurrence2(XChPerson* person) const;
  XChPosition* FindMatchInChart1(XChPosition* position2);
  XChPosition* FindMatchInChart2(XChPosition* position1);
  bool FindPerson1ForPosition2(XChPosition* position2, XChPerson** person, bool remove);
  bool FindPerson2ForPosition1(XChPosition* position1, XChPerson** person, bool remove);
  bool FindPerson2ForPerson1(XChPerson* person1, XChPerson** person, bool remove);

  // Change texts
  void GetManagerText(XChPosition* position, bool side1, CString& text);
  static bool FindManager(XChPosition* position, XChPosition** manager);
  void DescribePositionChanges(XChPosition* position1, XChPosition* position2, CString& text);
  void DescribePersonChanges(XChPerson* person1, XChPerson* person2, CString& text);
  void GetFieldText(XChPosition* position, LONG fieldId, CString& text);
  void GetValueText(XChFieldVal* value, CString& text);

  // Tree walks and chart groups
  // Parents before children, without recursion; a callback prunes a box's children by throwing
  // CBreakEachPos. Only boxes of kinds 2 to 4 reach the callback.
  static void ForEachPosition(XChPosition* root, PositionCallback callback, void* context);
  static void CollectPosition(XChPosition* position, void* positionSet);
  void ResetChartGroups();
  void RestoreChartGroups();

  // Copies into the result
  XChPosition* CopyPositionToResult(XChPosition* source, XChPosition* parent, bool* reused = nullptr);
  void CopyFieldValues(XChPosition* target, XChPosition* source);
  void CopyPersonValues(XChPerson* target, XChPerson* source);
  XPtr<XChPerson> CreatePersonForPosition(XChPosition* source);
  XPtr<XChPerson> CreatePersonCopy(XChPerson* source);
  void MovePosition(XChPosition* box, XChPosition* parent);

  // The passes, in the order Execute runs them
  void VisitChart1(XChPosition* position);
  void AddChart2Position(XChPosition* position);
  void QueueChart2Position(XChPosition* position);
  void VisitTree1(XChPosition* position);
  void AddCounterpart1Position(XChPosition* position);
  void QueueCounterpart1Position(XChPosition* position);
  void CreatePendingPersons();
  void VisitTree2(XChPosition* position);
  void ReportCounterpart2Position(XChPosition* position);
  void QueueCounterpart2Position(XChPosition* position);
  void OrphanQueuedPositions();
  void ReportLeftPersons();
  void ReportPerson1(XChPerson* person);
  void ReportPerson2(XChPerson* person);

  const std::vector<TMergeRecord>& PositionRecords() const { return m_positionRecords; }
  const std::vector<TMergeRecord>& PersonRecords() const { return m_personRecords; }
  const CString& ProjectName1() const { return m_projectName1; }
  const CString& ProjectName2() const { return m_projectName2; }
  LONG MergeInfoFieldId(int slot) const { return m_mergeInfoIds[size_t(slot)]; }
  XChart* Chart1() const { return m_chart1.get(); }
  XChart* Chart2() const { return m_chart2.get(); }

private:
  using Pass = void (CMergeRun::*)(XChPosition*);
  // An index keeps numbers: each stands for the object at that place of the index's list.
  template <class T>
  struct CIndex {
    std::unique_ptr<CVariantMultiMap> map;
    std::vector<XPtr<T>> objects;
    std::vector<CTaggedKey> keys;
  };
  struct CPending {
    XChPosition* position;
    bool fromProject1;
  };
  // The expected manager of a box: none at the top, else the match of its manager in the other
  // chart (the group owner of a co-manager match).
  struct CExpected {
    bool top = false;
    XChPosition* counterpart = nullptr;
    XChPosition* manager = nullptr;
  };

  void Walk(XChPosition* root, Pass pass);
  XChPosition* WholeChart(XChart* chart) const;
  static void CheckAbort();
  void Checkpoint();
  void Push(std::vector<TMergeRecord>& list, const TMergeRecord& record) { list.push_back(record); }
  CExpected ExpectedManager(XChPosition* position, bool inChart2);
  bool ManagerMatches(XChPosition* match, const CExpected& expected);
  bool SkipUnmatched2(XChPosition* position, PositionSet& matched, bool pruneMatched);

  void CountPositions(XChart* chart, LONG fieldId, EFieldType type, std::map<XChPosition*, LONG>& occurrences,
                      std::unique_ptr<CVariantMap>& counts);
  void IndexPositions(XChart* chart, LONG fieldId, EFieldType type, CIndex<XChPosition>& index,
                      const std::map<XChPosition*, LONG>& occurrences);
  std::vector<XPtr<XChPerson>> OrphanPersons(XChScenario* scenario, XChart* chart) const;
  void CountPersons(const std::vector<XPtr<XChPerson>>& persons, LONG fieldId, CVariantMap& counts,
                    std::map<XChPerson*, LONG>& occurrences);
  void IndexPersons(const std::vector<XPtr<XChPerson>>& persons, LONG fieldId, EFieldType type,
                    CIndex<XChPerson>& index, const std::map<XChPerson*, LONG>& occurrences);
  bool KeyOf(XChFieldVal* value, EFieldType type, CTaggedKey& key);
  bool PositionKey(XChPosition* position, LONG fieldId, EFieldType type, LONG occurrence, CTaggedKey& key);
  template <class T>
  static T* Find(CIndex<T>& index, const CTaggedKey& key, bool remove);
  template <class T>
  static void Enter(CIndex<T>& index, const CTaggedKey& key, T* object);
  bool FindPerson(CIndex<XChPerson>& index, const CTaggedKey* key, XChPerson** person, bool remove);
  void EnterInPositionIndex1(XChPosition* box, XChPosition* source2);
  XProject* Result() const { return m_settings->project1.get(); }
  void Run(const XCommand& command);

  CIndex<XChPosition> m_positionIndex1, m_positionIndex2;
  CIndex<XChPerson> m_personIndex1, m_personIndex2;
  std::map<XChPosition*, LONG> m_positionOccurrence1, m_positionOccurrence2;
  std::map<XChPerson*, LONG> m_personOccurrence1, m_personOccurrence2;
  EFieldType m_uniqueType1 = eftNone, m_uniqueType2 = eftNone;
  std::map<LONG, LONG> m_fieldMap;
  std::vector<TMergeRecord> m_positionRecords, m_personRecords;
  std::array<LONG, kMergeInfoSlots> m_mergeInfoIds{-1, -1, -1, -1, -1};
  bool m_haveMergeInfoIds = false;
  XPtr<XChPosition> m_top1, m_top2;
  PositionSet m_tree1Matches, m_created, m_firstTree, m_secondTree, m_chart1Matches;
  std::vector<CPending> m_pending;
  std::vector<XChPosition*> m_orphans;
  XPtr<XChart> m_chart1, m_chart2;
  XPtr<XChScenario> m_scenario1, m_scenario2;
  XPtr<XChExpGroup> m_savedGroup1, m_savedGroup2;
  CString m_projectName1, m_projectName2;
  TMergeSettings* m_settings;
};

// The Merge Charts command on the document of the active chart view (null for none). Never throws.
void RunMergeCharts(CZentaraDoc* document);

// Hands a completed merge over as the settings ask: a new document, the current document's
// project, or project 1's file saved over and opened. False, with the message shown, when the
// file could not be saved.
bool HandOverResult(TMergeSettings& settings, CZentaraDoc* document);

}  // namespace MergeCharts
