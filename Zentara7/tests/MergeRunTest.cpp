// The merge of two charts: what it records for every box and person in the MergeInfo fields, how
// it pairs boxes and persons, what it copies into the result, and how it fails and is cancelled.
#include <gtest/gtest.h>

#include <algorithm>

#include "MergeFixture.h"
#include "ZtUpload/IProgressDlg.h"
#include "vlx/XIterator.h"

namespace {

using namespace MergeCharts;
using mergefixture::CInfo;
using mergefixture::CMergeSide;
using mergefixture::MergeFixture;
using mergefixture::Text;

// Chart 1: A over B, C and D, E under B. Chart 2: A over B (another note), C and F, E under C;
// each project has a person without a box.
struct MergeRunTest : MergeFixture {
  XPtr<XChPosition> a1, b1, c1, d1, e1, a2, b2, c2, e2, f2;
  void SetUp() override {
    a1 = one.Box(nullptr, 1);
    b1 = one.Box(a1.get(), 2, u"x");
    c1 = one.Box(a1.get(), 3);
    d1 = one.Box(a1.get(), 4);
    e1 = one.Box(b1.get(), 5);
    one.Orphan(7);
    a2 = two.Box(nullptr, 1);
    b2 = two.Box(a2.get(), 2, u"y");
    c2 = two.Box(a2.get(), 3);
    f2 = two.Box(a2.get(), 6);
    e2 = two.Box(c2.get(), 5);
    two.Orphan(8);
  }
  static std::u16string Id(XChPosition* box) {
    const std::string id = std::to_string(box->GetId());
    return std::u16string(id.begin(), id.end());
  }
  std::map<double, CInfo> Infos(CMergeRun& run, const std::vector<TMergeRecord>& records) {
    std::map<double, CInfo> infos;
    for (const TMergeRecord& record : records) infos[KeyOf(record.target, one.key)] = InfoOf(run, record.target);
    return infos;
  }
};

// Tree 2 is tree 1 here: every box of chart 1 is compared under top 1, the box only in chart 2
// joins the result under its manager's match, and the persons without a box are reported.
TEST_F(MergeRunTest, EveryBoxAndPersonCarriesWhatTheMergeFound) {
  Choose(a1.get(), a2.get(), TMergeSettings::CreateNew);
  CMergeRun run(settings);
  CString message;
  ASSERT_EQ(Merge(run, &message), 0) << ToUtf8(message.str());
  const std::u16string a1Id = Id(a1.get()), a2Id = Id(a2.get()), c2Id = Id(c2.get());
  const std::map<double, CInfo> expected = {
      {1, {u"00 - Manager Match", u"", u"00 \u2013 Content Unchanged", u"", u"Ann"}},
      {2, {u"00 - Manager Match", u"", u"01 \u2013 Content Changed", u"Note=y;", u"Ann"}},
      {3, {u"00 - Manager Match", u"", u"00 \u2013 Content Unchanged", u"", u"Ann"}},
      {4, {u"01 - Exists in Project1 only", u"[Mgr=, MgrPosition=" + a1Id + u", MgrID=1.00]",
           u"00 \u2013 Content Unchanged", u"", u"Ann"}},
      {5, {u"05 - Manager does not match", u"[Mgr=, MgrPosition=" + c2Id + u", MgrID=3.00]",
           u"00 \u2013 Content Unchanged", u"", u"Ann"}},
      {6, {u"02 - Exists in Project2 only", u"[Mgr=, MgrPosition=" + a2Id + u", MgrID=1.00]",
           u"00 \u2013 Content Unchanged", u"", u"Ann"}},
  };
  EXPECT_EQ(Infos(run, run.PositionRecords()), expected);
  const std::map<double, CInfo> persons = {
      {7, {u"03 - Orphaned in Project1 only", u"[Mgr=None, MgrPosition=None, MgrID=None]",
           u"00 \u2013 Content Unchanged", u"", u"Ann"}},
      {8, {u"04 - Orphaned in Project2 only", u"[Mgr=None, MgrPosition=None, MgrID=None]",
           u"00 \u2013 Content Unchanged", u"", u"Bob"}},
  };
  EXPECT_EQ(Infos(run, run.PersonRecords()), persons);

  // The new box hangs under A in the result with chart 2's values; the person copy is project 1's.
  const TMergeRecord& added = run.PositionRecords().back();
  auto* box = dynamic_cast<XChPosition*>(added.target);
  ASSERT_TRUE(box);
  XPtr<XChPosition> manager;
  ASSERT_GE(box->GetSuperior(&manager), 0);
  EXPECT_EQ(manager.get(), a1.get());
  XPtr<XChPerson> copy(dynamic_cast<XChPerson*>(run.PersonRecords().back().target));
  XPtr<XChScenario> owner;
  ASSERT_TRUE(copy);
  copy->GetScenario(&owner);
  EXPECT_EQ(owner.get(), one.Scenario().get());
}

// Orphan deleted positions: the box only in chart 2 becomes a person of the result in place of a
// box, with the values of the person it showed.
TEST_F(MergeRunTest, OrphanDeletedPositionsMakesPersonsOfTheQueuedBoxes) {
  XPtr<XChPerson> staff = two.Staff(f2.get());
  two.SetPerson(staff.get(), two.note, Text(u"from two"));
  Choose(a1.get(), a2.get(), TMergeSettings::CreateNew | TMergeSettings::OrphanDeleted);
  CMergeRun run(settings);
  ASSERT_EQ(Merge(run), 0);
  for (const TMergeRecord& record : run.PositionRecords()) EXPECT_NE(KeyOf(record.target, one.key), 6);
  const auto made = std::find_if(run.PersonRecords().begin(), run.PersonRecords().end(),
                                 [](const TMergeRecord& record) { return record.code == mcOnlyInProject2; });
  ASSERT_NE(made, run.PersonRecords().end());
  const CInfo info = InfoOf(run, made->target);
  EXPECT_EQ(info[0], u"02 - Exists in Project2 only");
  EXPECT_EQ(info[1], u"[Mgr=, MgrPosition=" + Id(a2.get()) + u", MgrID=1.00]");
  EXPECT_EQ(info[4], u"Ann");
  XPtr<XChFieldVal> note;
  auto* person = dynamic_cast<XChPerson*>(made->target);
  ASSERT_TRUE(person && person->GetFieldVal(one.note, &note) && note);
  EXPECT_EQ(mergefixture::TextOf(note.get()), u"from two");
}

// Separate trees: tree 1 under B, tree 2 under C. Chart 2's C overwrites chart 1's, and only the
// box of tree 1 whose match lies in tree 2 counts as reported.
TEST_F(MergeRunTest, SeparateTreesBringTree2InAndReportConflictsOnlyNeutralisesTheRest) {
  struct Case {
    DWORD flags;
    CInfo b, c, e;
  };
  const CInfo neutralAnn{u"00 - Manager Match", u"", u"00 \u2013 Content Unchanged", u"", u"Ann"};
  const CInfo neutralBob{u"00 - Manager Match", u"", u"00 \u2013 Content Unchanged", u"", u"Bob"};
  // E's manager text names chart 2's C, filled in per case.
  const CInfo movedE{u"05 - Manager does not match", u"", u"00 \u2013 Content Unchanged", u"", u"Ann"};
  const Case cases[] = {
      {0, {u"00 - Manager Match", u"", u"01 \u2013 Content Changed", u"Note=y;", u"Ann"},
       {u"00 - Manager Match", u"", u"01 \u2013 Content Changed", u"Note=z;", u"Bob"}, movedE},
      {TMergeSettings::ConflictsOnly, neutralAnn, neutralBob, movedE},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.flags);
    CMergeSide fresh1, fresh2;
    XPtr<XChPosition> fa1 = fresh1.Box(nullptr, 1), fb1 = fresh1.Box(fa1.get(), 2, u"x"), fc1 = fresh1.Box(fa1.get(), 3);
    fresh1.Box(fb1.get(), 5);
    XPtr<XChPosition> fa2 = fresh2.Box(nullptr, 1), fb2 = fresh2.Box(fa2.get(), 2, u"y"),
                      fc2 = fresh2.Box(fa2.get(), 3, u"z");
    fresh2.Box(fc2.get(), 5);
    settings = TMergeSettings();
    settings.flags = c.flags;
    settings.project1 = fresh1.project;
    settings.project2 = fresh2.project;
    settings.chart1Id = fresh1.ChartId();
    settings.chart2Id = fresh2.ChartId();
    settings.uniqueField1 = fresh1.key;
    settings.uniqueField2 = fresh2.key;
    settings.topPosition1 = CMergeSide::RecordOf(fb1.get());
    settings.topPosition2 = CMergeSide::RecordOf(fc2.get());
    settings.author1 = u"Ann";
    settings.author2 = u"Bob";
    CMergeRun run(settings);
    ASSERT_EQ(Merge(run), 0);
    std::map<double, CInfo> infos;
    for (const TMergeRecord& record : run.PositionRecords())
      infos[KeyOf(record.target, fresh1.key)] = InfoOf(run, record.target);
    CInfo e = c.e;
    e[1] = u"[Mgr=z, MgrPosition=" + Id(fc2.get()) + u", MgrID=3.00]";  // C's person is named by its note
    EXPECT_EQ(infos[2], c.b);
    EXPECT_EQ(infos[3], c.c);
    EXPECT_EQ(infos[5], e);
    XPtr<XChField> note;
    ASSERT_TRUE(fc1->GetField(fresh1.note, &note) && note);
    EXPECT_EQ(mergefixture::TextOf(note.get()), u"z");
  }
}

// A progress dialog whose user has pressed Cancel.
class CCancelled : public DProgress::IProgressDlg {
public:
  void SetCaption(const CString&) override {}
  bool SetDescriptionText(const CString&) override { return true; }
  void SetTaskName(const CString&) override {}
  void SetLimit(int) override {}
  void ResetProgress(int) override {}
  bool StepIt(int) override { return true; }
  bool StepIt() override { return true; }
  bool IsAbort() override { return true; }
  int Abort() override { return 0; }
  int Finish() override { return 0; }
  int Init() override { return 0; }
  int Destroy() override { return 0; }
};

int FieldCount(XProject* project) {
  int count = 0;
  XPtr<XIterator> definitions;
  project->EnumFieldDefs(&definitions);
  for (XPtr<vlx::XObj> item; definitions && definitions->GetNext(&item);) ++count;
  return count;
}

int UndoSteps(XProject* project) {
  XPtr<XIterator> steps;
  return project->EnumUndoSteps(&steps) && steps ? steps->GetSize() : 0;
}

// A merge that fails or is cancelled leaves project 1 as it was; the current project is worked on
// as a copy only.
TEST_F(MergeRunTest, AFailedOrCancelledMergeLeavesProject1AsItWas) {
  struct Case {
    const char* what;
    bool badInfoField, cancel;
    int result;
    std::u16string message;
  };
  const Case cases[] = {
      {"MergeInfo field of another type", true, false, 1, u"Cannot create MergeInfo field."},
      {"cancelled", false, true, 3, u""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CMergeSide fresh1, fresh2;
    XPtr<XChPosition> top1 = fresh1.Box(nullptr, 1), top2 = fresh2.Box(nullptr, 1);
    fresh1.Box(top1.get(), 2);
    if (c.badInfoField) fresh1.Field(u"ZTChangeAuthor", efsNumber);
    const int fields = FieldCount(fresh1.project.get()), steps = UndoSteps(fresh1.project.get());
    settings = TMergeSettings();
    settings.flags = c.cancel ? TMergeSettings::CurrentProject1 : TMergeSettings::CreateNew;
    settings.project1 = fresh1.project;
    settings.project2 = fresh2.project;
    settings.chart1Id = fresh1.ChartId();
    settings.chart2Id = fresh2.ChartId();
    settings.uniqueField1 = fresh1.key;
    settings.uniqueField2 = fresh2.key;
    settings.topPosition1 = CMergeSide::RecordOf(top1.get());
    settings.topPosition2 = CMergeSide::RecordOf(top2.get());
    CCancelled cancelled;
    g_pMergeProgress = c.cancel ? &cancelled : nullptr;
    CString message;
    {
      CMergeRun run(settings);
      EXPECT_EQ(Merge(run, &message), c.result);
      EXPECT_TRUE(run.PositionRecords().empty());
    }
    g_pMergeProgress = nullptr;
    EXPECT_EQ(message.str(), c.message);
    EXPECT_EQ(FieldCount(fresh1.project.get()), fields);
    if (c.cancel) {  // the current project: worked on as a copy, its undo history kept
      EXPECT_NE(settings.project1.get(), fresh1.project.get());
      EXPECT_EQ(UndoSteps(fresh1.project.get()), steps);
    }
  }
}

// Equal keys pair by rank: the third box of chart 2 with key 9 finds no box in chart 1 but the
// first person without a box there, whose rank continues the count of chart 1's boxes.
TEST_F(MergeRunTest, EqualKeysPairByRankAndPersonsContinueTheBoxCount) {
  XPtr<XChPosition> x1 = one.Box(a1.get(), 9), y1 = one.Box(a1.get(), 9);
  XPtr<XChPerson> orphan = one.Orphan(9);
  XPtr<XChPosition> x2 = two.Box(a2.get(), 9), y2 = two.Box(a2.get(), 9), z2 = two.Box(a2.get(), 9);
  Choose(a1.get(), a2.get(), TMergeSettings::CreateNew);
  CMergeRun run(settings);
  run.Prepare();
  EXPECT_EQ(run.FindMatchInChart1(x2.get()), x1.get());
  EXPECT_EQ(run.FindMatchInChart1(y2.get()), y1.get());
  EXPECT_EQ(run.FindMatchInChart1(z2.get()), nullptr);
  EXPECT_EQ(run.FindMatchInChart2(y1.get()), y2.get());
  EXPECT_EQ(run.GetPersonOccurrence1(orphan.get()), 2);
  XPtr<XChPerson> found;
  ASSERT_TRUE(run.FindPerson1ForPosition2(z2.get(), &found, true));
  EXPECT_EQ(found.get(), orphan.get());
  EXPECT_FALSE(run.FindPerson1ForPosition2(z2.get(), &found, true));  // taken once only
}

// The walk visits parents before children in child order; a callback prunes a box's subtree.
TEST_F(MergeRunTest, TheWalkGoesParentsFirstAndPrunesWhereTheCallbackAsks) {
  struct CVisits {
    LONG key;
    XChPosition* prune;
    std::vector<double> keys;
  } visits{one.key, b1.get(), {}};
  CMergeRun::ForEachPosition(
      a1.get(),
      [](XChPosition* box, void* context) {
        auto* v = static_cast<CVisits*>(context);
        v->keys.push_back(KeyOf(box, v->key));
        if (box == v->prune) throw CBreakEachPos();
      },
      &visits);
  EXPECT_EQ(visits.keys, (std::vector<double>{1, 2, 3, 4}));  // E under B is left out
}

}  // namespace
