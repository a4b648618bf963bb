// The project's identity, authors, parameters and its enumeration by file version.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <tuple>

#include "orgdata/profiles/CProfile.h"
#include "project/CSystemUserInfo.h"
#include "tests/fixtures/ProjectFakes.h"
#include "vlx/XUserInfo.h"

using namespace projectfakes;

namespace {

class CUsers : public XUserInfo {
public:
  void CurrentUser(CString& name, CString& mail) const override {
    name = u"Ada";
    mail = u"ada@example.com";
  }
  bool UserChanged(const WCHAR*, const WCHAR*, const WCHAR*) override { return answer; }
  bool answer = false;
};

class CUserHost : public CHost {
public:
  XUserInfo* getUserInfo() const override { return &users; }
  mutable CUsers users;
};

// Records the values and the class of each child a project enumerates.
class CChildClasses : public vlx::XAction {
public:
  explicit CChildClasses(DWORD version) : m_version(version) {}
  void VisitValue(LONG id, const void* data, LONG) override {
    if (id == 0x24 && data) std::memcpy(&origin, data, sizeof origin);
  }
  void VisitChild(vlx::XObj* child) override {
    XPtr<XDataUnknown> data;
    if (XObjQueryData(child, &data)) children.emplace_back(data->GetClassId(), data->GetKey());
  }
  const DWORD* GetVersion() override { return &m_version; }
  bool Has(LONG cls, LONG id) const { return std::count(children.begin(), children.end(), std::pair{cls, id}) > 0; }
  bool HasClass(LONG cls) const {
    return std::any_of(children.begin(), children.end(), [cls](const auto& child) { return child.first == cls; });
  }

  std::vector<std::pair<LONG, LONG>> children;
  LONG origin = 0;

private:
  DWORD m_version;
};

class ProjectIdentityTest : public ::testing::Test {
protected:
  CUserHost host;
  XPtr<vlx::CProject> project = NewProject(host);

  std::vector<std::pair<CString, CString>> Authors() {
    std::vector<std::pair<CString, CString>> authors;
    XPtr<XIterator> all;
    project->EnumAuthors(&all);
    XPtr<vlx::XObj> item;
    for (all->Restart(); all->GetNext(&item);) {
      auto* author = dynamic_cast<XAuthor*>(item.get());
      authors.emplace_back(author->GetAuthorName(), author->GetAuthorEMail());
    }
    return authors;
  }
};

}  // namespace

TEST_F(ProjectIdentityTest, TheGuidIsRandomStableAndPerProject) {
  BYTE first[16] = {}, again[16] = {}, other[16] = {};
  ASSERT_TRUE(project->GetVersion()->GetGuid(first));
  ASSERT_TRUE(project->GetVersion()->GetGuid(again));
  EXPECT_EQ(std::memcmp(first, again, 16), 0);
  EXPECT_EQ(first[6] >> 4, 4);         // version 4
  EXPECT_EQ(first[8] & 0xC0, 0x80);    // the RFC 4122 variant
  XPtr<vlx::CProject> copy = NewProject(host);
  ASSERT_TRUE(copy->GetVersion()->GetGuid(other));
  EXPECT_NE(std::memcmp(first, other, 16), 0);
}

TEST_F(ProjectIdentityTest, DatesAreSetOnlyOnceTheyAreRecorded) {
  double date = 0;
  EXPECT_TRUE(project->GetProjectDate(0, &date));
  EXPECT_FALSE(project->GetProjectDate(1, &date));
  EXPECT_FALSE(project->GetProjectDate(2, &date));
  project->SetLastPrintedDate(40000.5);
  EXPECT_TRUE(project->GetProjectDate(1, &date));
  EXPECT_EQ(date, 40000.5);
  EXPECT_FALSE(project->GetProjectDate(2, &date));
  project->SetModifiedDate(40001.0);
  EXPECT_TRUE(project->GetProjectDate(2, &date));
  EXPECT_EQ(date, 40001.0);
}

TEST_F(ProjectIdentityTest, TheTemplateKindComesOnlyWithATemplateType) {
  struct Case {
    LONG fileType, subKind, kind, stored;
  };
  for (const Case& c : {Case{14, 2, 2, 0x2000E}, Case{2, 1, 1, 0x1000E}, Case{13, 5, -1, 13}, Case{9, 0, -1, 13}}) {
    project->SetOrigin(c.fileType, c.subKind);
    EXPECT_EQ(project->GetVersion()->GetFileType(), c.fileType);
    EXPECT_EQ(project->GetVersion()->GetTemplateKind(), c.kind) << c.fileType;
    CChildClasses written(vlx::kCurrentFileVersion);
    project->Enumerate(&written);
    EXPECT_EQ(written.origin, c.stored) << c.fileType;
  }
}

TEST_F(ProjectIdentityTest, AuthorsFollowTheUserService) {
  project->GetVersion()->RecordAuthor(u"Ada", u"ada@example.com");  // the first is made whatever the answer
  project->GetVersion()->RecordAuthor(u"Bob", u"bob@example.com");  // not due: the last one is renamed
  EXPECT_EQ(Authors(), (std::vector<std::pair<CString, CString>>{{u"Bob", u"bob@example.com"}}));
  host.users.answer = true;
  project->GetVersion()->RecordAuthor(nullptr, u"second@example.com");
  EXPECT_EQ(Authors(), (std::vector<std::pair<CString, CString>>{{u"Bob", u"bob@example.com"}, {u"Bob", u"second@example.com"}}));
  EXPECT_TRUE(FindData(project, vlx::kAuthorClass, 1));  // the second author has id 1
}

TEST_F(ProjectIdentityTest, ParametersKeepSupportedValuesAndRefuseOthers) {
  XVariant value;
  const auto set = [&](auto&& fill) {
    XVariant v;
    fill(v);
    project->SetParameterValue(200, 0, v);
    project->GetParameterValue(200, 0, value);
  };
  set([](XVariant& v) { v.SetTag4(1); });
  EXPECT_EQ(value.Tag(), XVariant::kLong);
  EXPECT_EQ(value.GetLong(), 1);
  set([](XVariant& v) { v.SetString(u"text"); });
  EXPECT_EQ(CString(value.GetText()), CString(u"text"));
  set([](XVariant& v) { v.SetDouble(2.5); });
  EXPECT_EQ(value.GetDouble(), 2.5);

  project->BeginUpdate(0, 0, true);
  set([](XVariant& v) { v.SetMoney(12345); });
  EXPECT_EQ(project->GetResult(), -2);
  EXPECT_EQ(value.GetDouble(), 2.5);
  project->EndUpdate(0, false);
}

TEST_F(ProjectIdentityTest, OlderFileVersionsLeaveOutWhatTheyCannotHold) {
  XPtr<CWidget> layoutRoot(new CWidget(project, 1, vlx::kLayoutRootClass));
  {
    CAutoUpdate update(static_cast<XProject*>(project.get()));
    project->Create(project, vlx::kLayoutRootClass, 1, static_cast<XDataUnknown*>(layoutRoot.get()));
  }
  // Profile 0 is a composite one, of the newest kind, listed before profile 1.
  XPtr<XChProfile> profiles[2];
  for (XPtr<XChProfile>& profile : profiles) project->CreateProfile(&profile);
  {
    const BYTE composite = vlx::CProfile::kComposite;
    CAutoUpdate update(static_cast<XProject*>(project.get()));
    dynamic_cast<vlx::CProfile*>(profiles[0].get())->SetValueById(vlx::CProfile::kKindValue, &composite, 0);
  }
  struct Case {
    DWORD version;
    bool criteria, directory2, constants, directory1, layoutRoots;
    std::vector<LONG> profiles;
  };
  for (const Case& c : {Case{0x700F2, true, true, true, true, true, {1, 0}}, Case{0x600F2, false, false, true, true, true, {1}},
                        Case{0x510F2, false, false, false, false, false, {1}}}) {
    CChildClasses written(c.version);
    project->Enumerate(&written);
    std::vector<LONG> profileIds;
    for (const auto& [cls, id] : written.children)
      if (cls == vlx::kProfileClass) profileIds.push_back(id);
    EXPECT_EQ(profileIds, c.profiles) << std::hex << c.version;
    EXPECT_EQ(written.HasClass(vlx::kCriteriaClass), c.criteria) << std::hex << c.version;
    EXPECT_EQ(written.Has(vlx::kIndexClass, -2), c.directory2) << std::hex << c.version;
    EXPECT_EQ(written.HasClass(vlx::kConstantClass), c.constants) << std::hex << c.version;
    EXPECT_EQ(written.Has(vlx::kIndexClass, -1), c.directory1) << std::hex << c.version;
    EXPECT_EQ(written.HasClass(vlx::kLayoutRootClass), c.layoutRoots) << std::hex << c.version;
  }
}

TEST(SystemUserInfoTest, TheCurrentUserHasAName) {
  CSystemUserInfo users;
  CString name, mail;
  users.CurrentUser(name, mail);
  EXPECT_FALSE(name.IsEmpty());
  EXPECT_TRUE(users.UserChanged(nullptr, u"a", nullptr));
  EXPECT_FALSE(users.UserChanged(u"a", u"a", nullptr));
}

TEST_F(ProjectIdentityTest, KeyFieldsFollowRolesAndTypesAndTheMarkedFieldIsRecorded) {
  // (id, type word, role): the name prefers field type 2, the title field category 6.
  const std::tuple<LONG, DWORD, int16_t> defs[] = {{1, 0x101, 1}, {2, 0x102, 1}, {3, 0x101, 2}, {4, 0x601, 2}};
  for (const auto& [id, schema, role] : defs) {
    CAutoUpdate update(static_cast<XProject*>(project.get()));
    project->CreateFieldDef(nullptr, id);
    XPtr<vlx::CDataUnknown> fieldDef = FindData(project, vlx::kFieldDefClass, id);
    fieldDef->SetValueById(20, &schema, 0);
    project->SuspendNotifications();  // the roles other than 1 and 3 come from files
    fieldDef->SetValueById(34, &role, 0);
    project->ResumeNotifications();
  }
  project->UpdateKeyFieldDefs();
  EXPECT_EQ(project->GetRoleFieldDefId(1), 2);
  EXPECT_EQ(project->GetRoleFieldDefId(2), 4);

  for (LONG id : {3, 99}) {
    CAutoUpdate update(static_cast<XProject*>(project.get()));
    project->SetValueById(-86, &id, 0);
  }
  EXPECT_EQ(project->GetMarkedFieldDef(nullptr, nullptr), -1);  // an unknown id marks none
  XCommand undo(kUndoRedoCode, nullptr, nullptr);
  undo.value.SetTag5(-1);
  project->ExecuteCommand(undo);
  EXPECT_EQ(project->GetMarkedFieldDef(nullptr, nullptr), 3);
}
