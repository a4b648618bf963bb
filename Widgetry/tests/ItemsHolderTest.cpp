// The holders behind the Manage dialog: names of new items and copies, list edits, the dialog's
// name checks and the one pass that writes everything back.
#include <gtest/gtest.h>

#include "ItemsFixture.h"
#include "platform/ui/MessageBox.h"
#include "vlx/XCommand.h"

namespace {

std::vector<std::string> Names(IXItemsHolder& holder) {
  std::vector<std::string> names;
  for (int i = 0; i < holder.GetSize(); ++i) names.push_back(ToUtf8(holder.NameAt(i).str()));
  return names;
}

TEST(ItemsHolderTest, CopyNamesCountUpToTheLimit) {
  struct Case {
    const char* what;
    std::vector<CString> names;
    const char16_t* copy;
    bool given;
  };
  std::vector<CString> crowded{u"X", u"Copy of X"};
  for (int n = 1; n <= 50; ++n) crowded.push_back(CString(u"Copy(") + FromUtf8(std::to_string(n)) + u") of X");
  const Case cases[] = {
      {"the first copy", {u"X"}, u"Copy of X", true},
      {"after the first copy", {u"X", u"Copy of X"}, u"Copy(1) of X", true},
      {"after two copies", {u"X", u"Copy of X", u"Copy(1) of X"}, u"Copy(2) of X", true},
      {"other letter case is another name", {u"X", u"copy of X"}, u"Copy of X", true},
      {"fifty numbered copies", crowded, u"Copy(51) of X", false},
  };
  for (const Case& c : cases) {
    std::vector<CString> shown;
    CMessageBoxScript answer([&](const MessageBoxRequest& request) {
      shown.push_back(request.text);
      return IDOK;
    });
    CString copy;
    EXPECT_EQ(MakeCopyName(c.names, u"X", copy), c.given) << c.what;
    EXPECT_EQ(copy.str(), c.copy) << c.what;
    EXPECT_EQ(shown.size(), c.given ? 0u : 1u) << c.what;
    if (!c.given && !shown.empty())
      EXPECT_EQ(shown[0].str(), u"You have reached the limit of number copies,\r\nplease rename some of them.");
  }
}

TEST(ItemsHolderTest, DeleteMovesTheCurrentIndexAndUpDownStopAtTheEnds) {
  ScriptedGroups holder;
  for (const char16_t* name : {u"A", u"B", u"C"}) holder.Add(name);
  holder.SetModified(false);
  holder.Up(0);
  holder.Down(2);
  EXPECT_EQ(Names(holder), (std::vector<std::string>{"A", "B", "C"}));
  EXPECT_TRUE(holder.IsModified()) << "an edit at the ends still counts";
  holder.Down(0);
  holder.Up(2);
  EXPECT_EQ(Names(holder), (std::vector<std::string>{"B", "C", "A"}));

  holder.SetCurrent(2);
  holder.Delete(0);
  EXPECT_EQ(holder.GetCurrent(), 1) << "an item before the current one";
  holder.Delete(1);
  EXPECT_EQ(holder.GetCurrent(), -1) << "the current item itself";
  EXPECT_EQ(holder.GetSel(), nullptr);
  holder.Delete(5);
  EXPECT_EQ(Names(holder), (std::vector<std::string>{"C"}));
  EXPECT_EQ(holder.GetFreeName(5421).str(), u"Group1");
}

TEST(ItemsHolderTest, AddingAsksAgainForAnEmptyOrTakenNameAndAppliesOnce) {
  ScriptedGroups holder;
  holder.Add(u"Engineers");
  std::vector<std::u16string> shown;
  CMessageBoxScript answer([&](const MessageBoxRequest& request) {
    shown.push_back(request.text.str());
    EXPECT_EQ(request.type & MB_ICONMASK, UINT(MB_ICONERROR));
    return IDOK;
  });
  auto named = [](const char16_t* name) { return [name](XGroup& group) { group.name = name; return true; }; };
  holder.runs = {named(u""), named(u"Engineers"), named(u"engineers")};
  int sizeWhenApplied = 0;
  RecordingApplyer applyer([&] { sizeWhenApplied = holder.GetSize(); });
  ASSERT_TRUE(holder.AddItem(nullptr, nullptr, &applyer, nullptr));
  EXPECT_EQ(shown, (std::vector<std::u16string>{
                       u"Please enter a group name.",
                       u"Group \"Engineers\" already exists. Please enter a unique group name."}));
  EXPECT_EQ(Names(holder), (std::vector<std::string>{"Engineers", "engineers"}));
  EXPECT_EQ(applyer.calls, "begin apply end ");
  EXPECT_EQ(sizeWhenApplied, 2);
  EXPECT_TRUE(holder.IsIncluded(1)) << "a new group is included";
}

TEST(ItemsHolderTest, CancelledEditsLeaveTheItemAsItWas) {
  ScriptedGroups holder;
  holder.Add(u"A");
  holder.runs = {[](XGroup& group) {
    group.name = u"B";
    return false;
  }};
  RecordingApplyer applyer([] {});
  EXPECT_FALSE(holder.ModifyAt(0, nullptr, nullptr, &applyer, nullptr));
  EXPECT_FALSE(holder.AddItem(nullptr, nullptr, &applyer, nullptr));
  EXPECT_EQ(Names(holder), (std::vector<std::string>{"A"}));
  EXPECT_EQ(applyer.calls, "");

  holder.runs = {[](XGroup&) { return true; }};
  holder.ran = 0;
  EXPECT_TRUE(holder.ModifyAt(0, nullptr, nullptr, nullptr, nullptr)) << "its own name is free for the item itself";
}

TEST(ItemsHolderTest, GroupSavesWriteChangedGroupsThenTheOrderThenTheDeletions) {
  RecordingProject project;
  XPtr<FakeGroup> first(new FakeGroup), second(new FakeGroup), third(new FakeGroup);
  ScriptedGroups holder;
  holder.AddStored(u"A", first);
  holder.AddStored(u"B", second);
  holder.AddStored(u"C", third);
  holder.Down(0);
  holder.SaveGroups(&project, nullptr);
  EXPECT_EQ(project.commands, (std::vector<IssuedCommand>{{kMoveBeforeCode, nullptr, u"", 3}}))
      << "only the order changed";

  project.commands.clear();
  holder.Delete(2);
  holder.Delete(1);
  holder.SetNameAt(0, u"Renamed");
  ASSERT_TRUE(holder.Copy(0));
  holder.Add(u"New");
  holder.Delete(2);  // a new group leaves no trace
  holder.SaveGroups(&project, nullptr);
  ASSERT_EQ(project.made.size(), 1u) << "only the copy is created";
  auto* target = static_cast<vlx::XObj*>(static_cast<XChExpGroup*>(second.get()));
  auto* made = static_cast<vlx::XObj*>(static_cast<XChExpGroup*>(project.made[0].get()));
  EXPECT_EQ(project.commands, (std::vector<IssuedCommand>{{kSetPropertyCode, target, u"", 1},
                                                          {kAssignCode, target, u"Renamed", 1},
                                                          {kSetPropertyCode, made, u"", 1},
                                                          {kAssignCode, made, u"Copy of Renamed", 1},
                                                          {kMoveBeforeCode, nullptr, u"", 2},
                                                          {kDeleteCode, nullptr, u"", 2}}));
  EXPECT_FALSE(holder.IsModified());
  project.commands.clear();
  holder.SaveGroups(&project, nullptr);
  EXPECT_TRUE(project.commands.empty());
}

TEST(ItemsHolderTest, AfterASaveTheChartShowsTheCurrentGroupWhenItIsListedAndNew) {
  const struct {
    const char* what;
    BYTE listed;
    bool modified, shownAlready, links;
  } cases[] = {
      {"a changed listed group", 1, true, true, true},
      {"another group shown", 1, false, false, true},
      {"the group already shown", 1, false, true, false},
      {"a group that is not listed", 0, true, false, false},
  };
  for (const auto& c : cases) {
    RecordingProject project;
    XPtr<FakeGroup> stored(new FakeGroup), other(new FakeGroup);
    stored->listed = c.listed;
    ScriptedGroups holder;
    holder.AddStored(u"A", stored);
    holder.SetCurrent(0);
    if (c.modified) holder.SetNameAt(0, u"B");
    XPtr<ShowingChart> chart(new ShowingChart);
    chart->shown = c.shownAlready ? stored : other;
    holder.SaveGroups(&project, chart);
    const IssuedCommand link{kLinkCode, static_cast<vlx::XObj*>(static_cast<XChart*>(chart.get())), u"", 1};
    EXPECT_EQ(project.commands.back() == link, c.links) << c.what;
    EXPECT_EQ(project.hints, c.links ? std::vector<LONG>{2} : std::vector<LONG>{}) << c.what;
  }
}

TEST(ItemsHolderTest, APlainGroupListChainsItsGroupsAndAlwaysShowsTheCurrentOne) {
  RecordingProject project;
  XPtr<FakeGroup> first(new FakeGroup), second(new FakeGroup), gone(new FakeGroup);
  XGroupHolder0 holder;
  for (FakeGroup* original : {first.get(), gone.get(), second.get()}) {
    XPtr<XGroup> group;
    XGroup::NewGroup(&group, original);
    holder.groups.push_back(group);
  }
  holder.groups[1]->Delete();
  XPtr<ShowingChart> chart(new ShowingChart);
  chart->shown = first;
  holder.chart = chart.get();
  holder.current = 0;
  holder.SaveGroups(&project);
  auto* a = static_cast<vlx::XObj*>(static_cast<XChExpGroup*>(first.get()));
  auto* b = static_cast<vlx::XObj*>(static_cast<XChExpGroup*>(second.get()));
  auto* c = static_cast<vlx::XObj*>(static_cast<XChExpGroup*>(gone.get()));
  EXPECT_EQ(project.commands, (std::vector<IssuedCommand>{{kDeleteCode, c, u"", 1},
                                                          {kMoveAfterCode, a, u"", 1},
                                                          {kMoveAfterCode, b, u"", 1},
                                                          {kLinkCode, static_cast<XChart*>(chart.get()), u"", 1}}));
  EXPECT_TRUE(project.hints.empty()) << "the chart showed the group already";
}

TEST(ItemsHolderTest, OnlyStoredGroupsWithoutFilteringFormulasCanBeChecked) {
  XPtr<FakeGroup> plain(new FakeGroup), filtering(new FakeGroup);
  filtering->filtering = true;
  ScriptedGroups holder;
  holder.Add(u"New");
  holder.AddStored(u"Plain", plain);
  holder.AddStored(u"Filtering", filtering);
  EXPECT_TRUE(holder.IsCheckList());
  EXPECT_EQ((std::vector{holder.IsCanChecked(0), holder.IsCanChecked(1), holder.IsCanChecked(2)}),
            (std::vector{false, true, false}));
  holder.SetIncluded(1, true);
  EXPECT_TRUE(holder.IsIncluded(1));
  EXPECT_TRUE(dynamic_cast<XGroup*>(holder.At(1))->IsModified());
}

TEST(ItemsHolderTest, GroupsAndDirectoriesRoundTripThroughARealProject) {
  CNullHost host;
  XPtr<XProject> project = ProjectWithFields(host, {{u"Name", efsName}, {u"Title", efsTitle}});
  ScriptedGroups groups;
  groups.Add(u"Engineers");
  groups.Add(u"Managers");
  groups.SetModified();
  groups.SaveGroups(project, nullptr);
  XGroupHolder loaded;
  const LONG managers = dynamic_cast<XGroup*>(groups.At(1))->getOriginal()->GetId();
  loaded.LoadGroups(project, managers);
  EXPECT_EQ(Names(loaded), (std::vector<std::string>{"Engineers", "Managers"}));
  EXPECT_EQ(loaded.GetCurrent(), 1);
  loaded.Up(1);
  loaded.Delete(1);
  loaded.SaveGroups(project, nullptr);
  XGroupHolder reloaded;
  reloaded.LoadGroups(project, -1);
  EXPECT_EQ(Names(reloaded), (std::vector<std::string>{"Managers"}));

  XDirectoryHolder directories;
  EXPECT_EQ(XDirectoryHolder::FormanName(3).str(), u"Directory3");
  XPtr<XDirectory> directory(new XDirectory(u"Directory1", project));
  directory->Save(project);
  directories.LoadDirectories(project, directory->GetOriginalIndex()->GetId());
  ASSERT_EQ(directories.GetSize(), 1);
  EXPECT_EQ(directories.GetCurrent(), 0);
  ASSERT_TRUE(directories.Copy(0));
  directories.SaveDirectories(project);
  XDirectoryHolder again;
  again.LoadDirectories(project, -1);
  EXPECT_EQ(Names(again), (std::vector<std::string>{"Directory1", "Copy of Directory1"}));
  EXPECT_EQ(dynamic_cast<XDirectory*>(again.At(1))->columns.size(), 2u);
}

TEST(ItemsHolderTest, ADirectoryNeedsAFieldToBeAdded) {
  CNullHost host;
  XPtr<XProject> project = ProjectWithFields(host, {{u"Photo", efsPicture}});
  std::vector<std::u16string> shown;
  CMessageBoxScript answer([&](const MessageBoxRequest& request) {
    shown.push_back(request.text.str());
    return IDOK;
  });
  XDirectoryHolder directories;
  EXPECT_FALSE(directories.AddItem(nullptr, project, nullptr, nullptr));
  EXPECT_EQ(shown, (std::vector<std::u16string>{u"No fields for directory are available."}));
}

}  // namespace
