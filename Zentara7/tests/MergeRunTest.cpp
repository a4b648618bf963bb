// The merge of two charts: what it records for every box and person in the MergeInfo fields, how
// it pairs boxes and persons, what it copies into the result, and how it fails and is cancelled.
#include <gtest/gtest.h>

#include "MergeFixture.h"
#include "ZtUpload/IProgressDlg.h"

namespace {

using namespace MergeCharts;
using mergefixture::CInfo;
using mergefixture::CMergeSide;
using mergefixture::MergeFixture;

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

}  // namespace
