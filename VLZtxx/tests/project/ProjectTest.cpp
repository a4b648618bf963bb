// A new project, its containers and its lookups.
#include <gtest/gtest.h>

#include "VLZtxx/ProjectCreation.h"
#include "VLZtxx/utils/CAutoTempObj.h"
#include "files/ProjectAccess.h"
#include "tests/fixtures/FileFixtures.h"
#include "tests/fixtures/ProjectFakes.h"

using namespace projectfakes;

namespace {

// The classes a project holds, made by the registry as the engine's classes will be.
CWidgetCreator<kWidgetClass> g_widgets;

class ProjectTest : public ::testing::Test {
protected:
  CHost host;
  XPtr<vlx::CProject> project = NewProject(host);
};

}  // namespace

TEST_F(ProjectTest, NewProjectHoldsOnlyItsFixedObjects) {
  ASSERT_TRUE(project);
  EXPECT_EQ(project->GetResult(), 0);
  struct Fixed {
    LONG classId;
    LONG id;
  };
  for (const Fixed fixed : {Fixed{-33, 100}, Fixed{-49, -48}, Fixed{-49, -36}, Fixed{4020, 0}, Fixed{-14, 0},
                            Fixed{-10, -1}, Fixed{-10, -2}})
    EXPECT_TRUE(FindData(project, fixed.classId, fixed.id)) << fixed.classId << " " << fixed.id;

  XPtr<XIterator> list;
  for (LONG cls : {-18, -17, -16, -15, -12, -11, -10}) {
    project->EnumRelated(cls, &list);
    EXPECT_EQ(Count(list), 0) << cls;  // the built-in directories have slots of their own
  }
  project->EnumProfiles(&list);
  EXPECT_EQ(Count(list), 0);  // an empty iterator, not none
  project->EnumConstants(&list);
  EXPECT_EQ(Count(list), 1);
  EXPECT_FALSE(project->EnumUndoSteps(nullptr));
  EXPECT_FALSE(project->EnumRedoSteps(nullptr));
  EXPECT_EQ(project->GetUpdateLevel(), 0);
  EXPECT_TRUE(project->IsRecording());
}

// A branch template needs its sample builder, which is not here yet: it answers "not available"
// and hands out no half-filled project.
TEST_F(ProjectTest, CreateProjectRefusesWhatItCannotBuild) {
  EXPECT_EQ(XCreateProject(nullptr, &host, false, nullptr), -2);
  XPtr<XProject> filled;
  EXPECT_EQ(XCreateProject(&filled, &host, true, project), -2);  // an ordinary project is no template
  EXPECT_FALSE(filled);
  project->SetOrigin(2, 3);  // a template kind no builder makes
  EXPECT_EQ(XCreateProject(&filled, &host, true, project), vlx::CProject::kNotAvailable);
  EXPECT_FALSE(filled);
}

TEST_F(ProjectTest, ProjectAnswersAsItsOwnObjectOnly) {
  XPtr<XDataUnknown> found;
  EXPECT_TRUE(project->GetSubObject(-48, 0, &found));
  EXPECT_EQ(found.get(), static_cast<XDataUnknown*>(project.get()));
  EXPECT_FALSE(project->GetSubObject(-48, 5, &found));
  EXPECT_FALSE(found);
  XPtr<XIterator> self;
  project->GetSubObjects(-48, &self);
  EXPECT_EQ(Count(self), 1);
}

TEST_F(ProjectTest, CriteriaBringTheirGroupAndTakeItAlong) {
  ASSERT_TRUE(MakeData(project, 4020, 12));
  EXPECT_TRUE(FindData(project, -14, 12));
  {
    CAutoUpdate update(static_cast<XProject*>(project.get()));
    project->Delete(FindData(project, 4020, 12).get());
  }
  EXPECT_FALSE(FindData(project, 4020, 12));
  EXPECT_FALSE(FindData(project, -14, 12));
}

TEST_F(ProjectTest, DefaultsOnlyUnderTheirTwoIds) {
  EXPECT_EQ(Make(project, -49, 7), nullptr);
  EXPECT_FALSE(Find(project, -49, 7));
}

TEST_F(ProjectTest, NewIdsComeFromTheClassCounter) {
  XPtr<XChProfile> none;
  EXPECT_EQ(project->CreateProfile(&none), 0);
  EXPECT_TRUE(FindData(project, kProfileClass, 0));
  EXPECT_EQ(project->CreateProfile(&none), 1);
  EXPECT_TRUE(FindData(project, kProfileClass, 1));
  XPtr<XIterator> profiles;
  project->EnumProfiles(&profiles);
  EXPECT_EQ(Count(profiles), 2);
}

TEST_F(ProjectTest, FilePasswordIsHandedOutOnlyAsFlags) {
  XVariant password;
  password.SetString(u"secret");
  project->SetParameterValue(vlx::CProject::kPasswordParameter, 0, password);
  XVariant read;
  ASSERT_TRUE(project->GetParameterValue(vlx::CProject::kPasswordParameter, 0, read));
  EXPECT_EQ(read.Tag(), XVariant::kLong);
  EXPECT_EQ(read.GetLong(), vlx::CProject::kPasswordPlain);
  XPtr<XObject> parameter;
  EXPECT_FALSE(project->GetParameter(vlx::CProject::kPasswordParameter, 0, &parameter));

  password.SetString(u"user\rsecret");
  project->SetParameterValue(vlx::CProject::kPasswordParameter, 0, password);
  project->GetParameterValue(vlx::CProject::kPasswordParameter, 0, read);
  EXPECT_EQ(read.GetLong(), vlx::CProject::kPasswordWithBreak);

  // Nothing of it reaches the stored values that saving and copying walk.
  EXPECT_FALSE(project->FindRelated(vlx::CProject::kPasswordParameter, 0, nullptr));
  project->RemoveParameter(vlx::CProject::kPasswordParameter, 0);
  EXPECT_FALSE(project->GetParameterValue(vlx::CProject::kPasswordParameter, 0, read));
}

// Asked for the record itself, the project hands it out sealed under the user's key; given back,
// the sealed record is the password again, and a sealed text of another key is no password.
TEST_F(ProjectTest, FilePasswordRecordIsHandedOutSealedAndTakenBack) {
  filefixtures::CTempFolder config;
  setenv("XDG_CONFIG_HOME", config.path.c_str(), 1);
  XVariant password;
  password.SetString(u"Geheim");
  project->SetParameterValue(vlx::CProject::kPasswordParameter, 0, password);
  XVariant record;
  ASSERT_TRUE(project->GetParameterValue(vlx::CProject::kPasswordParameter, -1, record));
  ASSERT_EQ(record.Tag(), XVariant::kBytes);
  const std::string sealed(reinterpret_cast<const char*>(record.GetBytes()), record.GetLength());
  EXPECT_EQ(sealed.find("Geheim"), std::string::npos);
  std::vector<BYTE> key, again;
  ASSERT_TRUE(vlx::files::PasswordKey(project.get(), key));

  project->RemoveParameter(vlx::CProject::kPasswordParameter, 0);
  project->SetParameterValue(vlx::CProject::kPasswordParameter, 0, record);
  ASSERT_TRUE(vlx::files::PasswordKey(project.get(), again));
  EXPECT_EQ(again, key);

  std::string changed = sealed;
  changed.back() = changed.back() == 'A' ? 'B' : 'A';
  XVariant broken;
  broken.SetBytes(static_cast<DWORD>(changed.size()), changed.data());
  project->SetParameterValue(vlx::CProject::kPasswordParameter, 0, broken);
  XVariant read;
  EXPECT_FALSE(project->GetParameterValue(vlx::CProject::kPasswordParameter, 0, read));
  unsetenv("XDG_CONFIG_HOME");
}

TEST_F(ProjectTest, ImportModeStartsWithoutProfilesDirectoriesAndReports) {
  XPtr<XChProfile> profile;
  project->CreateProfile(&profile);
  project->CreateProfile(&profile);
  XPtr<XChReport> report;
  project->CreateReport(&report);
  ASSERT_TRUE(project->EnumUndoSteps(nullptr));
  project->ClearUndoHistory(true, true);
  EXPECT_EQ(project->SetMode(3), 0);
  XPtr<XIterator> left;
  project->EnumProfiles(&left);
  EXPECT_EQ(Count(left), 0);
  project->EnumReports(&left);
  EXPECT_EQ(Count(left), 0);
  XPtr<XIterator> steps;
  ASSERT_TRUE(project->EnumUndoSteps(&steps));
  EXPECT_EQ(Count(steps), 1);  // one undo step for all of them
  EXPECT_EQ(project->SetMode(3), 3);
  project->EnumUndoSteps(&steps);
  EXPECT_EQ(Count(steps), 1);
}

TEST_F(ProjectTest, EmptyingKeepsTheDefaultGroupsAndMakesTheFixedObjectsAgain) {
  const XPtr<vlx::CDataUnknown> criteria = FindData(project, 4020, 0), group = FindData(project, -14, 0);
  const XPtr<vlx::CDataUnknown> index = FindData(project, -10, -1), constant = FindData(project, -33, 100);
  XPtr<XChProfile> profile;
  project->CreateProfile(&profile);
  project->BeginBulkUpdate();
  project->Empty();
  project->EndBulkUpdate();
  EXPECT_EQ(FindData(project, 4020, 0), criteria.get());
  EXPECT_EQ(FindData(project, -14, 0), group.get());
  for (const auto& [old, now] : {std::pair{index, FindData(project, -10, -1)}, std::pair{constant, FindData(project, -33, 100)}}) {
    EXPECT_TRUE(now);
    EXPECT_NE(now.get(), old.get());
    EXPECT_TRUE(old->IsDeleted());
  }
  XPtr<XIterator> profiles;
  project->EnumProfiles(&profiles);
  EXPECT_EQ(Count(profiles), 0);
  EXPECT_EQ(project->GetResult(), 0);
}

TEST_F(ProjectTest, NestedBulkUpdatesClearTheHistoryOnceAndRecordNothing) {
  XPtr<XChProfile> profile;
  project->CreateProfile(&profile);
  ASSERT_TRUE(project->EnumUndoSteps(nullptr));
  project->BeginBulkUpdate();
  EXPECT_FALSE(project->EnumUndoSteps(nullptr));
  project->BeginBulkUpdate();
  EXPECT_TRUE(project->IsLoading());
  EXPECT_FALSE(project->IsRecording());
  project->CreateProfile(&profile);
  project->EndBulkUpdate();
  EXPECT_TRUE(project->IsLoading());
  EXPECT_EQ(project->EndBulkUpdate(), 0);
  EXPECT_FALSE(project->IsLoading());
  EXPECT_EQ(project->GetUpdateLevel(), 0);
  EXPECT_FALSE(project->EnumUndoSteps(nullptr));
}

namespace {

// Writes down the field notices it receives.
template <LONG ClassId>
struct CListener : CWidget, vlx::XFieldNotices {
  CListener(vlx::CDataUnknown* owner, LONG key, std::vector<std::string>* log) : CWidget(owner, key, ClassId), m_log(log) {}
  void note(const char* what) { m_log->push_back(std::to_string(ClassId) + " " + what); }
  void OnFieldKindChanging(XDataUnknown*, LONG) override { note("kind changing"); }
  void OnFieldKindChanged(XDataUnknown*, LONG) override { note("kind changed"); }
  void OnFieldRoleChanging(XDataUnknown*, LONG) override { note("role changing"); }
  void OnFieldRoleChanged(XDataUnknown*, LONG) override { note("role changed"); }
  void OnFieldOptionChanging(XDataUnknown*) override { note("option changing"); }
  void OnFieldOptionChanged(XDataUnknown*) override { note("option changed"); }
  std::vector<std::string>* m_log;
};

}  // namespace

TEST_F(ProjectTest, FieldNoticesReachTheirReceiversInOrder) {
  std::vector<std::string> log;
  XPtr<CListener<-11>> report(new CListener<-11>(project, 0, &log));
  XPtr<CListener<-18>> fieldDef(new CListener<-18>(project, 0, &log));
  XPtr<CListener<-17>> scenario(new CListener<-17>(project, 0, &log));
  for (CWidget* object : std::initializer_list<CWidget*>{report.get(), fieldDef.get(), scenario.get()}) {
    CAutoUpdate update(static_cast<XProject*>(project.get()));
    project->NotifyCreated(object);
  }
  project->OnFieldKindChanging(fieldDef, 0x702);
  project->OnFieldKindChanged(fieldDef, 0x601);  // not to the reports
  project->OnFieldOptionChanging(fieldDef);      // not to the field definitions
  EXPECT_EQ(log, (std::vector<std::string>{"-18 kind changing", "-11 kind changing", "-17 kind changing",
                                           "-18 kind changed", "-17 kind changed", "-11 option changing",
                                           "-17 option changing"}));
}

// A temporary object leaves neither itself nor an undo step behind; the guard's update and the
// recording setting end with it, with or without an object.
TEST_F(ProjectTest, ATemporaryObjectIsGoneWithItsScope) {
  XPtr<XIterator> steps;
  project->EnumUndoSteps(&steps);
  const LONG before = XIterCount(steps);
  XPtr<XChFieldDef> temporary;
  for (const bool hold : {true, false}) {
    SCOPED_TRACE(hold);
    {
      CAutoTempObj guard(static_cast<XProject*>(project.get()));
      EXPECT_EQ(project->GetUpdateLevel(), 1);
      project->CreateFieldDef(&temporary, -1);
      ASSERT_TRUE(temporary);
      if (hold) guard.Hold(temporary->QueryData());
    }
    EXPECT_EQ(project->GetUpdateLevel(), 0);
    EXPECT_EQ(XPtr<XObject>(temporary.get())->IsDeleted(), hold);
    EXPECT_FALSE(project->SetQuietFlag(false));  // recording is on again
  }
  project->EnumUndoSteps(&steps);
  EXPECT_EQ(XIterCount(steps), before);
  CAutoTempObj nothing(nullptr);  // no project: nothing to do
}
