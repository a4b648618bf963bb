// The passes of a merge: which box or person of either chart is kept, reported, copied, moved,
// turned into a person without a box or deleted, each decision one change record.
#include "VLZtxx/CCopyPropSelector.h"
#include "VLZtxx/ChartUtils.h"
#include "VLZtxx/ObjectValues.h"
#include "tools/merge/MergeHelpers.h"
#include "tools/merge/MergeRun.h"
#include "vlx/XCommand.h"

namespace MergeCharts {

namespace {
constexpr const char16_t* kNoManagerText = u"[Mgr=None, MgrPosition=None, MgrID=None]";
}

void CMergeRun::Walk(XChPosition* root, Pass pass) {
  struct CWalk {
    CMergeRun* run;
    Pass pass;
  } walk{this, pass};
  ForEachPosition(
      root, [](XChPosition* position, void* context) {
        auto* w = static_cast<CWalk*>(context);
        (w->run->*(w->pass))(position);
      },
      &walk);
}

CMergeRun::CExpected CMergeRun::ExpectedManager(XChPosition* position, bool inChart2) {
  const auto match = [&](XChPosition* box) { return inChart2 ? FindMatchInChart2(box) : FindMatchInChart1(box); };
  CExpected expected;
  XPtr<XChPosition> manager;
  if (position->GetSuperior(&manager) < 0 || !manager) {
    expected.top = true;
    return expected;
  }
  if (manager->GetKind() == kGroupBoxKind) {
    // A group takes the first of its parent's members (after the first child) that has a match.
    XPtr<XChPosition> parent;
    if (manager->GetParent(&parent) >= 0 && parent) {
      const LONG count = parent->GetChildCount(nullptr);
      for (LONG i = 1; i < count && !expected.counterpart; ++i) {
        XPtr<XChPosition> child;
        if (parent->GetChild(i, &child) >= 0 && child) expected.counterpart = match(child.get());
      }
    }
  } else {
    expected.counterpart = match(manager.get());
  }
  expected.manager = expected.counterpart;
  if (expected.counterpart && expected.counterpart->GetKind() == kCoManagerKind) {
    XPtr<XChPosition> owner;
    if (expected.counterpart->GetCoManagerGroup(&owner) && owner) expected.manager = owner.get();
  }
  return expected;
}

bool CMergeRun::ManagerMatches(XChPosition* match, const CExpected& expected) {
  XPtr<XChPosition> actual;
  FindManager(match, &actual);
  return actual.get() == expected.manager;
}

// --- Chart 1 and chart 2 as a whole ---

void CMergeRun::VisitChart1(XChPosition* position) {
  CheckAbort();
  if (m_firstTree.count(position)) throw CBreakEachPos();
  XChPosition* match = FindMatchInChart2(position);
  if (match && m_secondTree.count(match)) throw CBreakEachPos();
  const CExpected expected = ExpectedManager(position, true);
  TMergeRecord record;
  record.target = position;
  if (!match) {
    record.code = mcOnlyInProject1;
    GetManagerText(position, true, record.positionInfo);
    Push(m_positionRecords, record);
    return;
  }
  m_chart1Matches.insert(match);
  DescribePositionChanges(position, match, record.contentChanges);
  const bool checked = expected.counterpart || expected.top;
  if (checked && ManagerMatches(match, expected)) {
    record.code = mcManagerMatch;
  } else {
    record.code = mcManagerMismatch;
    GetManagerText(match, false, record.positionInfo);
  }
  Push(m_positionRecords, record);
}

// Whether a chart-2 box outside the compared trees is left alone; prunes where its subtree is.
bool CMergeRun::SkipUnmatched2(XChPosition* position, PositionSet& matched, bool pruneMatched) {
  CheckAbort();
  if (IsCloneBox(position)) return true;
  if (pruneMatched && m_secondTree.count(position)) throw CBreakEachPos();
  if (matched.count(position)) return true;
  if (FindMatchInChart1(position)) {
    if (pruneMatched) throw CBreakEachPos();
    return true;
  }
  return false;
}

void CMergeRun::AddChart2Position(XChPosition* position) {
  if (SkipUnmatched2(position, m_chart1Matches, true)) return;
  const CExpected expected = ExpectedManager(position, false);
  if (!expected.counterpart && !expected.top) return;
  TMergeRecord record;
  XPtr<XChPerson> orphan;
  GetManagerText(position, false, record.positionInfo);
  if (FindPerson1ForPosition2(position, &orphan, true)) {
    record.target = orphan.get();
    record.code = mcOrphanedInProject1;
    Push(m_personRecords, record);
    return;
  }
  XChPosition* box = CopyPositionToResult(position, expected.counterpart);
  m_created.insert(box);
  record.target = box;
  record.code = mcOnlyInProject2;
  record.fromProject1 = false;
  Push(m_positionRecords, record);
}

void CMergeRun::QueueChart2Position(XChPosition* position) {
  if (!SkipUnmatched2(position, m_chart1Matches, true)) m_pending.push_back({position, false});
}

// --- Tree 1 and its counterpart in chart 2 ---

void CMergeRun::VisitTree1(XChPosition* position) {
  CheckAbort();
  XChPosition* match = FindMatchInChart2(position);
  const CExpected expected = ExpectedManager(position, true);
  TMergeRecord record;
  record.target = position;
  if (!match) {
    record.code = FindPerson2ForPosition1(position, nullptr, true) ? mcOrphanedInProject2 : mcOnlyInProject1;
    GetManagerText(position, true, record.positionInfo);
    Push(m_positionRecords, record);
    return;
  }
  m_tree1Matches.insert(match);
  DescribePositionChanges(position, match, record.contentChanges);
  record.reported = m_secondTree.count(match) != 0;
  if ((expected.counterpart || expected.top) && ManagerMatches(match, expected)) {
    record.code = mcManagerMatch;
  } else {
    record.code = mcManagerMismatch;
    GetManagerText(match, false, record.positionInfo);
  }
  Push(m_positionRecords, record);
}

void CMergeRun::AddCounterpart1Position(XChPosition* position) {
  if (SkipUnmatched2(position, m_tree1Matches, false)) return;
  const CExpected expected = ExpectedManager(position, false);
  if (!expected.counterpart && !expected.top) return;
  TMergeRecord record;
  GetManagerText(position, false, record.positionInfo);
  XPtr<XChPerson> orphan;
  if (FindPerson1ForPosition2(position, &orphan, true)) {
    record.target = orphan.get();
    record.code = mcOrphanedInProject1;
    Push(m_personRecords, record);
    return;
  }
  XChPosition* box = CopyPositionToResult(position, expected.counterpart);
  m_created.insert(box);
  record.target = box;
  record.code = mcOnlyInProject2;
  Push(m_positionRecords, record);
  EnterInPositionIndex1(box, position);
}

void CMergeRun::QueueCounterpart1Position(XChPosition* position) {
  if (!SkipUnmatched2(position, m_tree1Matches, false)) m_pending.push_back({position, true});
}

void CMergeRun::CreatePendingPersons() {
  for (const CPending& pending : m_pending) {
    TMergeRecord record;
    XPtr<XChPerson> person;
    if (FindPerson1ForPosition2(pending.position, &person, true)) {
      record.code = mcOrphanedInProject1;
    } else {
      person = CreatePersonForPosition(pending.position);
      if (!person) continue;
      record.code = mcOnlyInProject2;
    }
    record.target = person.get();
    record.fromProject1 = pending.fromProject1;
    GetManagerText(pending.position, false, record.positionInfo);
    Push(m_personRecords, record);
  }
}

// --- Tree 2 and its counterpart in chart 1 ---

void CMergeRun::VisitTree2(XChPosition* position) {
  CheckAbort();
  XChPosition* match = FindMatchInChart1(position);
  if (match && m_firstTree.count(match)) throw CBreakEachPos();
  const CExpected expected = ExpectedManager(position, false);
  const bool checked = expected.counterpart || expected.top;
  TMergeRecord record;
  record.fromProject1 = false;
  if (match) {
    m_created.insert(match);
    record.target = match;
    DescribePositionChanges(match, position, record.contentChanges);
    if (checked && ManagerMatches(match, expected)) {
      record.code = mcManagerMatch;
      Push(m_positionRecords, record);
    } else if (checked) {
      record.code = mcManagerMismatch;
      GetManagerText(match, true, record.positionInfo);
      Push(m_positionRecords, record);
      if (!expected.manager || !m_firstTree.count(expected.manager)) MovePosition(match, expected.manager);
    }
    CopyFieldValues(match, position);
    CCopyPropSelector selector;
    vlxutils::CopyPositionProperties(match, position, nullptr, &selector);
    return;
  }
  if (!checked) return;
  bool reused = false;
  XChPosition* box = CopyPositionToResult(position, expected.counterpart, &reused);
  m_created.insert(box);
  record.target = box;
  record.code = reused ? mcOrphanedInProject1 : mcOnlyInProject2;
  GetManagerText(position, false, record.positionInfo);
  Push(m_positionRecords, record);
  EnterInPositionIndex1(box, position);
}

void CMergeRun::ReportCounterpart2Position(XChPosition* position) {
  CheckAbort();
  if (IsCloneBox(position) || m_created.count(position) || m_firstTree.count(position)) return;
  TMergeRecord record;
  record.target = position;
  record.fromProject1 = false;
  if (FindPerson2ForPosition1(position, nullptr, true)) {
    record.code = mcManagerMismatch;
  } else {
    record.code = mcOnlyInProject1;
    GetManagerText(position, true, record.positionInfo);
  }
  Push(m_positionRecords, record);
}

void CMergeRun::QueueCounterpart2Position(XChPosition* position) {
  CheckAbort();
  if (IsCloneBox(position) || m_created.count(position) || m_firstTree.count(position)) return;
  m_orphans.push_back(position);
}

// A box that project 2 dropped goes; its person stays as one without a box unless project 2 has
// a person for it. A box without a person records nothing.
void CMergeRun::OrphanQueuedPositions() {
  for (XChPosition* position : m_orphans) {
    TMergeRecord record;
    GetManagerText(position, true, record.positionInfo);
    const XPtr<XChPerson> person = PersonShownIn(position);
    const bool inProject2 = FindPerson2ForPosition1(position, nullptr, false);
    Run(XCommand(static_cast<vlx::XObj*>(position)));
    if (!person) continue;
    if (inProject2) {
      Run(XCommand(static_cast<vlx::XObj*>(person.get())));
      continue;
    }
    record.target = person.get();
    record.code = mcOnlyInProject1;
    record.fromProject1 = false;
    Push(m_personRecords, record);
  }
}

// --- Persons without a box ---

// In the order the persons entered the indexes, those no look-up took.
void CMergeRun::ReportLeftPersons() {
  const auto left = [](CIndex<XChPerson>& index, size_t at) {
    LONG found = -1;
    return index.map->Lookup(index.keys[at], found) && found == LONG(at);
  };
  for (size_t at = 0; at < m_personIndex1.objects.size(); ++at)
    if (left(m_personIndex1, at)) ReportPerson1(m_personIndex1.objects[at].get());
  for (size_t at = 0; at < m_personIndex2.objects.size(); ++at)
    if (left(m_personIndex2, at)) ReportPerson2(m_personIndex2.objects[at].get());
}

void CMergeRun::ReportPerson1(XChPerson* person) {
  TMergeRecord record;
  record.target = person;
  XPtr<XChPerson> counterpart;
  if (FindPerson2ForPerson1(person, &counterpart, true)) {
    record.code = mcManagerMatch;
    DescribePersonChanges(person, counterpart.get(), record.contentChanges);
  } else {
    record.code = mcOrphanedInProject1;
    record.positionInfo = kNoManagerText;
  }
  Push(m_personRecords, record);
}

void CMergeRun::ReportPerson2(XChPerson* person) {
  const XPtr<XChPerson> copy = CreatePersonCopy(person);
  if (!copy) return;
  TMergeRecord record;
  record.target = copy.get();
  record.code = mcOrphanedInProject2;
  record.fromProject1 = false;
  record.positionInfo = kNoManagerText;
  Push(m_personRecords, record);
}

}  // namespace MergeCharts
