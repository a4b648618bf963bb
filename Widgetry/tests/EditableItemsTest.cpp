// Editable groups and directories reach the project only through their save, with exactly the
// commands their state calls for.
#include <gtest/gtest.h>

#include "ItemsFixture.h"
#include "VLZtxx/records/CIndexStyle.h"
#include "VLZtxx/records/CTextStyle.h"
#include "Widgetry/XDirectory.h"
#include "Widgetry/XGroup.h"
#include "vlx/XCommand.h"

namespace {

IssuedCommand Property(vlx::XObj* target) { return {kSetPropertyCode, target, u"", 1}; }
IssuedCommand Name(vlx::XObj* target, std::u16string name) { return {kAssignCode, target, std::move(name), 1}; }
IssuedCommand Deletion(vlx::XObj* target) { return {kDeleteCode, target, u"", 1}; }

XPtr<XGroup> LoadedGroup(FakeGroup* original) {
  XPtr<XGroup> group;
  XGroup::NewGroup(&group, original);
  return group;
}

TEST(XGroupTest, SaveIssuesWhatTheCopysStateCallsFor) {
  RecordingProject project;
  XPtr<FakeGroup> stored(new FakeGroup);
  vlx::XObj* target = static_cast<XChExpGroup*>(stored.get());

  XPtr<XGroup> unchanged = LoadedGroup(stored);
  unchanged->Save(&project);
  EXPECT_TRUE(project.commands.empty()) << "an unchanged group";

  XPtr<XGroup> renamed = LoadedGroup(stored);
  renamed->name = u"Engineers";
  renamed->SetModified();
  renamed->Save(&project);
  renamed->Save(&project);
  EXPECT_EQ(project.commands, (std::vector{Property(target), Name(target, u"Engineers")}))
      << "property before name, once for one change";
  EXPECT_FALSE(renamed->IsModified());

  project.commands.clear();
  XPtr<XGroup> deleted = LoadedGroup(stored);
  deleted->Delete();
  deleted->Save(&project);
  deleted->Save(&project);
  EXPECT_EQ(project.commands, (std::vector{Deletion(target), Deletion(target)}));
  EXPECT_TRUE(deleted->IsDeleted());
}

TEST(XGroupTest, ANewGroupIsCreatedOnceAndADeletedNewOneNever) {
  RecordingProject project;
  XPtr<XGroup> dropped(new XGroup);
  dropped->Delete();
  dropped->Save(&project);
  EXPECT_TRUE(project.made.empty());
  EXPECT_TRUE(project.commands.empty());

  XPtr<XGroup> added(new XGroup);
  added->name = u"Group1";
  added->Save(&project);
  ASSERT_EQ(project.made.size(), 1u);
  EXPECT_EQ(added->getOriginal(), project.made[0].get());
  EXPECT_EQ(project.commands.size(), 2u);
  added->SetModified();
  added->Save(&project);
  EXPECT_EQ(project.made.size(), 1u) << "the second save writes into the group the first made";
}

TEST(XGroupTest, ACopyWritesIntoItsSourcesGroupUntilReleased) {
  RecordingProject project;
  XPtr<FakeGroup> stored(new FakeGroup);
  XPtr<XGroup> source = LoadedGroup(stored);
  XPtr<XGroup> copy(new XGroup(*source));
  EXPECT_EQ(copy->getOriginal(), stored.get());
  copy->SetModified();
  copy->Save(&project);
  EXPECT_TRUE(project.made.empty());
  EXPECT_EQ(project.commands.front().target, static_cast<vlx::XObj*>(static_cast<XChExpGroup*>(stored.get())));

  copy->ReleaseGroup();
  EXPECT_TRUE(copy->IsModified());
  copy->Save(&project);
  EXPECT_EQ(project.made.size(), 1u);
}

TEST(XGroupTest, ARefusedSaveLeavesTheCopyModified) {
  RecordingProject project;
  project.result = kFailureAbove + 1;
  XPtr<FakeGroup> stored(new FakeGroup);
  XPtr<XGroup> group = LoadedGroup(stored);
  group->SetModified();
  group->Save(&project);
  EXPECT_TRUE(group->IsModified());
}

TEST(XGroupTest, ASavedGroupReadsBackFromTheProject) {
  CNullHost host;
  XPtr<XProject> project = ProjectWithFields(host, {});
  XPtr<XGroup> group(new XGroup);
  group->name = u"Engineers";
  group->displayOptions = CExpGroupStyle::F_HIDE_KEEP_HIERARCHY;
  group->active = 1;
  group->Save(project);
  ASSERT_TRUE(group->getOriginal());

  XPtr<XGroup> reread;
  XGroup::NewGroup(&reread, group->getOriginal());
  EXPECT_EQ(reread->name.str(), u"Engineers");
  EXPECT_EQ(reread->displayOptions & 0x7, DWORD(CExpGroupStyle::F_HIDE_KEEP_HIERARCHY));
  EXPECT_EQ(reread->active, 1);
  EXPECT_FALSE(reread->IsModified());
}

// Directories.

class XDirectoryTest : public ::testing::Test {
protected:
  CNullHost host;
  XPtr<XProject> project = ProjectWithFields(host, {{u"Name", efsName},
                                                    {u"Title", efsTitle},
                                                    {u"Photo", efsPicture},
                                                    {u"Count", efsNumber},
                                                    {u"Total", efsNumber, efoComputed, 3}});

  XPtr<XDirectory> Reread(XDirectory& directory) {
    XPtr<XDirectory> copy;
    XDirectory::NewDirectory(&copy, directory.GetOriginalIndex());
    return copy;
  }
  static std::vector<std::u16string> Captions(const XDirectory& directory) {
    std::vector<std::u16string> captions;
    for (const XPtr<XProfDirItem>& column : directory.columns) captions.push_back(column->caption.str());
    return captions;
  }
};

TEST_F(XDirectoryTest, ANewDirectoryHasAColumnForEveryOrdinaryFieldButPicturesAndFormulas) {
  XDirectory directory(u"Directory1", project);
  EXPECT_EQ(Captions(directory), (std::vector<std::u16string>{u"Name", u"Title", u"Count"}));
  EXPECT_TRUE(directory.modified);
  EXPECT_TRUE(XDirectory(u"Directory1", ProjectWithFields(host, {{u"Photo", efsPicture}})).columns.empty());
}

TEST_F(XDirectoryTest, SavedColumnsOrderCaptionsAndStyleReadBack) {
  XPtr<XDirectory> directory(new XDirectory(u"Directory1", project));
  std::swap(directory->columns[0], directory->columns[1]);
  directory->columns[0]->caption = u"Job";
  directory->oddColor = 0x00FFFF;
  directory->evenColor = 0xEEEEEE;
  directory->showGrid = false;
  directory->Save(project);
  ASSERT_TRUE(directory->GetOriginalIndex());
  EXPECT_FALSE(directory->modified);

  XPtr<XDirectory> reread = Reread(*directory);
  EXPECT_EQ(reread->name.str(), u"Directory1");
  EXPECT_EQ(Captions(*reread), (std::vector<std::u16string>{u"Job", u"Name", u"Count"}));
  EXPECT_EQ(reread->columns[1]->fieldName.str(), u"Name");
  EXPECT_EQ(reread->oddColor, COLORREF(0x00FFFF));
  EXPECT_EQ(reread->evenColor, COLORREF(0xEEEEEE));
  EXPECT_FALSE(reread->showGrid);
  EXPECT_FALSE(reread->modified);

  reread->columns.erase(reread->columns.begin());
  reread->SetModified();
  reread->Save(project);
  EXPECT_EQ(Captions(*Reread(*reread)), (std::vector<std::u16string>{u"Name", u"Count"})) << "a removed column leaves the store";
}

TEST_F(XDirectoryTest, AStoredDirectoryWithoutColumnsComesBackWhite) {
  XPtr<XDirectory> directory(new XDirectory(u"Empty", project));
  directory->columns.clear();
  directory->oddColor = directory->evenColor = 0x123456;
  directory->Save(project);
  XPtr<XDirectory> reread = Reread(*directory);
  EXPECT_TRUE(reread->columns.empty());
  EXPECT_EQ(reread->oddColor, XDirectory::kWhite);
  EXPECT_EQ(reread->evenColor, XDirectory::kWhite);
}

TEST_F(XDirectoryTest, ACopyDuplicatesItsColumnsAndAResetCopyIsSavedAsANewDirectory) {
  XPtr<XDirectory> directory(new XDirectory(u"Directory1", project));
  directory->Save(project);
  XPtr<XDirectory> copy(new XDirectory(*directory));
  EXPECT_NE(copy->columns[0].get(), directory->columns[0].get());
  EXPECT_EQ(copy->GetOriginalIndex(), directory->GetOriginalIndex());
  copy->ResetOriginal();
  copy->name = u"Copy of Directory1";
  copy->Save(project);
  EXPECT_NE(copy->GetOriginalIndex(), directory->GetOriginalIndex());
  EXPECT_EQ(Captions(*Reread(*copy)).size(), 3u);
}

TEST_F(XDirectoryTest, ATextLineTakesItsLookFromTheFirstItemsThatHaveEachKind) {
  ProfDirVector present;
  XPtr<XChFieldDef> title;
  for (const XPtr<XChFieldDef>& field : ProjectItems<XChFieldDef>(&XChProject::EnumFieldDefs, project))
    if (NameOf(field) == u"Title") title = field;
  present.push_back(XPtr<XProfDirItem>(new XProfDirItem(title, project, true, {})));
  auto* shown = dynamic_cast<CTextStyle*>(present[0]->properties.Find(EXProperty(4)));
  ASSERT_TRUE(shown);
  EXPECT_EQ(shown->font.lfHeight, -8);
  EXPECT_EQ(std::u16string(shown->font.lfFaceName), u"Verdana");
  shown->color = 0x00FF00;
  shown->font.lfItalic = 1;

  XProfDirItem text(nullptr, project, true, present);
  EXPECT_EQ(text.fieldId, -1);
  EXPECT_EQ(text.caption.str(), u"Text");
  auto* copied = dynamic_cast<CTextStyle*>(text.properties.Find(EXProperty(4)));
  ASSERT_TRUE(copied);
  EXPECT_EQ(std::u16string(copied->font.lfFaceName), u"Verdana");
  EXPECT_EQ(copied->color, COLORREF(0)) << "a copied look is plain black";
  EXPECT_FALSE(copied->font.lfItalic);
}

}  // namespace

namespace {

TEST_F(XDirectoryTest, AProfileTextLineKeepsItsTextThroughASave) {
  XPtr<XChProfile> profile;
  ASSERT_GE(project->CreateProfile(&profile), 0);
  XProfDirItem line(nullptr, project, false, {});
  line.fixedText = u"Head office";
  ASSERT_TRUE(line.Save(project, profile));
  EXPECT_FALSE(line.modified);
  XPtr<XIterator> lines;
  profile->EnumProfileItems(&lines);
  XPtr<vlx::XObj> first;
  ASSERT_TRUE(lines && lines->GetNext(&first));
  XProfDirItem reread(XPtr<XChProfileItem>(first.get()).get(), project);
  XPtr<XChFieldDef> field;
  EXPECT_FALSE(project->GetFieldDef(reread.fieldId, &field)) << "the line's own id names no field";
  EXPECT_EQ(reread.fixedText.str(), u"Head office");
  EXPECT_EQ(reread.caption.str(), u"Text");
}

}  // namespace
