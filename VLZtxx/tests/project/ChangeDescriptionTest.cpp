// The change description's own bookkeeping: masks per object and per class, the created and
// deleted sets, and what clearing leaves.
#include <map>
#include <vector>
#include <gtest/gtest.h>

#include "tests/fixtures/ProjectFakes.h"

using namespace projectfakes;

namespace {

class ChangeDescriptionTest : public ::testing::Test {
protected:
  void SetUp() override {
    profile = XPtr<vlx::CDataUnknown>(MakeData(project, kProfileClass, 4));
    project->BeginUpdate(0, 0, true);
  }
  void TearDown() override {
    if (XUpdator* description = project->CommitUpdate()) description->Clear();
  }
  XDataUnknown* data() { return static_cast<XDataUnknown*>(profile.get()); }

  CHost host;
  XPtr<vlx::CProject> project = NewProject(host);
  XPtr<vlx::CDataUnknown> profile;
  vlx::CUpdateInfo& info = project->GetUpdateCycle().Info();
};

}  // namespace

TEST_F(ChangeDescriptionTest, SettingMaskZeroForgetsTheObjectButNotItsClassBit) {
  const LONG before = RefCount(profile.get());
  info.AddCreated(data());
  EXPECT_EQ(RefCount(profile.get()), before + 2);  // the created set and the per-object table
  info.SetObjectFlags(data(), 0);
  EXPECT_EQ(RefCount(profile.get()), before);
  EXPECT_EQ(info.GetObjectFlags(static_cast<vlx::XObj*>(data())), 0u);
  XPtr<XIterator> created;
  ASSERT_TRUE(info.EnumChanged(1, kProfileClass, &created));
  EXPECT_EQ(created->GetSize(), 0);
  EXPECT_EQ(info.GetChangeFlags(kProfileClass), 1u);
}

TEST_F(ChangeDescriptionTest, SetReplacesAndAddMerges) {
  info.AddObjectFlags(data(), 0x10);
  info.AddObjectFlags(data(), 0x20);
  EXPECT_EQ(info.GetObjectFlags(static_cast<vlx::XObj*>(data())), 0x30u);
  info.SetObjectFlags(data(), 0x4000);
  EXPECT_EQ(info.GetObjectFlags(static_cast<vlx::XObj*>(data())), 0x4000u);
  EXPECT_EQ(info.GetChangeFlags(kProfileClass), 0x4030u);
  XPtr<XIterator> changed;
  ASSERT_TRUE(info.EnumChanged(0x4010, kProfileClass, &changed));
  EXPECT_EQ(changed->GetSize(), 1);
  ASSERT_TRUE(info.EnumChanged(0x20, kProfileClass, &changed));
  EXPECT_EQ(changed->GetSize(), 0);
}

TEST_F(ChangeDescriptionTest, TheProjectOnlyReachesItsClassMask) {
  info.AddObjectFlags(project.get(), 0x8000);
  EXPECT_EQ(info.GetChangeFlags(-48), 0x8000u);
  EXPECT_EQ(info.GetObjectFlags(static_cast<XProject*>(project.get())), 0u);
}

TEST_F(ChangeDescriptionTest, MaskEightHasNoSet) {
  info.AddObjectFlags(data(), 8);
  XPtr<XIterator> none;
  ASSERT_TRUE(info.EnumChanged(8, kProfileClass, &none));
  EXPECT_EQ(none->GetSize(), 0);
}

TEST_F(ChangeDescriptionTest, ObjectsOfAnotherProjectAnswerZero) {
  XPtr<vlx::CProject> other = NewProject(host);
  XPtr<vlx::CDataUnknown> stranger(MakeData(other, kProfileClass, 4));
  info.AddObjectFlags(data(), 0x10);
  EXPECT_EQ(info.GetObjectFlags(static_cast<vlx::XObj*>(static_cast<XDataUnknown*>(stranger.get()))), 0u);
  EXPECT_EQ(info.GetObjectFlags(static_cast<vlx::XObj*>(nullptr)), 0u);
}

TEST_F(ChangeDescriptionTest, ClearEmptiesEverythingAndReleasesWhatItHeld) {
  const LONG before = RefCount(profile.get());
  info.AddDeleted(data());
  info.AddObjectFlags(data(), 0x10);
  project->SetResult(5, false);
  info.Clear();
  EXPECT_EQ(RefCount(profile.get()), before);
  EXPECT_EQ(info.GetChangeFlags(kProfileClass), 0u);
  XPtr<XIterator> deleted;
  ASSERT_TRUE(info.EnumChanged(2, kProfileClass, &deleted));
  EXPECT_EQ(deleted->GetSize(), 0);
  EXPECT_EQ(project->GetResult(), 0);
  // The class's changes are gone as if it had never been recorded.
  XPtr<XIterator> changed;
  EXPECT_FALSE(info.EnumChanged(0x10, kProfileClass, &changed));
  EXPECT_EQ(info.FlagsOf(data()), 0u);
}

// A class mask set without an object (the project's, or one the commit sets) goes with the rest,
// in every update, however often it was set.
TEST_F(ChangeDescriptionTest, ClearLeavesNoClassMaskWhereverItWasSet) {
  constexpr LONG kAlone = 12345;
  for (int update = 0; update < 2; ++update) {
    info.AddObjectFlags(project.get(), 0x8000);
    info.SetClassFlags(kAlone, 0x4);
    info.SetClassFlags(kAlone, 0);
    info.SetClassFlags(kAlone, 0x200);
    info.SetClassFlags(kProfileClass, 0x1);
    info.SetObjectFlags(data(), 0x10);
    EXPECT_EQ(info.GetChangeFlags(kAlone), 0x200u);
    info.Clear();
    for (LONG cls : {LONG{-48}, kAlone, LONG{kProfileClass}}) EXPECT_EQ(info.GetChangeFlags(cls), 0u) << update << " " << cls;
  }
}

TEST_F(ChangeDescriptionTest, AChangeAfterItsEntryWentRecordsTheObjectAnew) {
  const LONG before = RefCount(profile.get());
  const auto flags = [&] { return info.GetObjectFlags(static_cast<vlx::XObj*>(data())); };
  info.AddObjectFlags(data(), 0x10);
  info.SetObjectFlags(data(), 0);
  info.AddObjectFlags(data(), 0x20);
  EXPECT_EQ(flags(), 0x20u);
  EXPECT_EQ(RefCount(profile.get()), before + 1);
  info.Clear();
  info.AddObjectFlags(data(), 0x40);
  info.AddObjectFlags(data(), 0x80);
  EXPECT_EQ(flags(), 0xC0u);
  EXPECT_EQ(info.GetChangeFlags(kProfileClass), 0xC0u);
  EXPECT_EQ(RefCount(profile.get()), before + 1);
}

TEST_F(ChangeDescriptionTest, ClassObjectsComeInObjectOrderWithTheirMasks) {
  LONG id = 10;
  for (const size_t count : {size_t{0}, size_t{1}, size_t{4}, size_t{5}, size_t{9}}) {
    std::vector<XPtr<vlx::CDataUnknown>> objects;
    std::map<XDataUnknown*, DWORD> expected;
    for (size_t i = 0; i < count; ++i) {
      objects.emplace_back(MakeData(project, kProfileClass, id++));
      auto* object = static_cast<XDataUnknown*>(objects.back().get());
      info.SetObjectFlags(object, static_cast<DWORD>(0x10 << i));
      expected[object] = static_cast<DWORD>(0x10 << i);
    }
    using Listed = std::vector<std::pair<XDataUnknown*, DWORD>>;
    Listed listed;
    for (const auto& item : info.GetClassObjects(kProfileClass)) listed.push_back(item);
    EXPECT_EQ(listed, Listed(expected.begin(), expected.end())) << count;
    info.Clear();
  }
}
