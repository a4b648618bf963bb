#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "HierarchyFixture.h"
#include "VLZtxx/records/CFieldDefStyle.h"
#include "vlx/XProperty.h"
#include "ZT5Wizard/CCombineFields.h"
#include "import/steps/CVerifyHierarchyWA.h"

namespace {

std::vector<BYTE> Stored(IPidMgr& store, int pid) {
  std::vector<BYTE> bytes(store.GetParamBinary(pid, 0, nullptr, -1));
  if (!bytes.empty()) store.GetParamBinary(pid, static_cast<LONG>(bytes.size()), bytes.data(), -1);
  return bytes;
}

struct ShownFieldsTest : HierarchyFixture {
  LONG picture = -1;
  void SetUp() override {
    HierarchyFixture::SetUp();
    picture = NewField(u"photo");
    XPtr<XChFieldDef> field;
    project->GetFieldDef(picture, &field);
    XPtr<XProperty> property;
    XCreateProp(&property, XP_FIELD_DEF);
    dynamic_cast<CFieldDefStyle*>(property.get())->schema = efsPicture;
    property->SetMembers(CFieldDefStyle::M_SCHEMA);
    project->ExecuteCommand(XCommand(property.get(), static_cast<vlx::XObj*>(field.get())));
  }
  XPtr<XChRecord> RecordOf(const std::string& who) {
    XPtr<XChRecord> record;
    XPtr<XChPosition> box = Find(who);
    if (box) box->GetRecord(&record);
    return record;
  }
};

TEST_F(ShownFieldsTest, TheListIsStoredAsLittleEndianIdsAndPicturesAreDropped) {
  CCombineFields shown(project.get());
  shown.SetFields({dept, picture, name, 999});
  EXPECT_EQ(shown.GetFields(), (std::vector<LONG>{dept, name}));
  shown.Save(*manager);
  EXPECT_EQ(Stored(*manager, 1215), (std::vector<BYTE>{BYTE(dept), 0, 0, 0, BYTE(name), 0, 0, 0}));

  CCombineFields again(project.get());
  again.Load(*manager);
  EXPECT_TRUE(again.IsEqual({dept, name}));
  CCombineFields empty(project.get());
  empty.Save(*manager);
  EXPECT_EQ(Stored(*manager, 1215).size(), 8u) << "an empty list leaves the stored one";
}

TEST_F(ShownFieldsTest, ValuesShorterThanOneIdLeaveTheList) {
  for (LONG size : {0, 1, 3}) {
    const BYTE bytes[] = {1, 0, 0};
    manager->PutParamBinary(1215, size, bytes, -1);
    CCombineFields shown(project.get());
    shown.SetFields({name});
    shown.Load(*manager);
    EXPECT_EQ(shown.GetFields(), std::vector<LONG>{name}) << size;
  }
}

TEST_F(ShownFieldsTest, ARecordsTextJoinsItsValuesLeavingEmptyOnesOut) {
  Records({{u"Ann", u"1", u"", u"Sales"}, {u"Bob", u"2", u"1", u""}});
  Build();
  CCombineFields shown(project.get());
  shown.SetFields({name, reportsTo, dept});
  CString text;
  shown.BuildRecordText(RecordOf("Ann").get(), text);
  EXPECT_EQ(Narrow(text), "Ann, Sales");
  shown.BuildRecordText(RecordOf("Bob").get(), text);
  EXPECT_EQ(Narrow(text), "Bob, 1");
}

struct VerifyHierarchyTest : HierarchyFixture {
  std::unique_ptr<CVerifyHierarchyWA> step;
  void SetUp() override {
    HierarchyFixture::SetUp();
    Records({{u"One", u"1", u""}, {u"Two", u"2", u"1"}, {u"Three", u"3", u"2"}, {u"Four", u"4", u""}});
    CImportFieldTable imported;  // what the data settings leave: every column imported
    for (LONG field : {name, id, reportsTo, dept}) imported.GetEntry(field).kind = 1;
    imported.Save(manager.get(), project.get());
    step = std::make_unique<CVerifyHierarchyWA>(manager.get());
  }
  void TearDown() override {
    step.reset();
    HierarchyFixture::TearDown();
  }
  LONG Persons() {
    XPtr<XIterator> persons;
    scenario->EnumPersons(&persons);
    return XIterCount(persons);
  }
};

TEST_F(VerifyHierarchyTest, WithoutPagesLoadBuildsAndExecuteDeletesWhatTheFilterTookOut) {
  ASSERT_TRUE(step->Load());
  EXPECT_EQ(Tree(), "One*(Two(Three)) Four");
  EXPECT_EQ(step->GetCombineFields().GetFields(), std::vector<LONG>{name}) << "the first text field is shown";
  step->RemovePositions({Find("Two")});
  EXPECT_EQ(Tree(), "One* Four");
  const LONG before = Persons();
  EXPECT_TRUE(step->Execute());
  EXPECT_EQ(Persons(), before - 1) << "Two's person goes; Three's stays for the orphans";
  EXPECT_EQ(Stored(*manager, 1146).size(), 0u) << "the filter's removals are not stored";
}

TEST_F(VerifyHierarchyTest, TheSameKeyFieldAgainDoesNotRebuild) {
  ASSERT_TRUE(step->Load());
  project->ExecuteCommand(XCommand(static_cast<vlx::XObj*>(Find("Four").get())));
  XPtr<XChFieldDef> field;
  project->GetFieldDef(id, &field);
  step->SetPositionField(field.get(), true);
  EXPECT_EQ(Tree(), "One*(Two(Three))");
  project->GetFieldDef(reportsTo, &field);
  step->SetReportsToField(field.get(), true);
  EXPECT_EQ(Tree(), "One*(Two(Three))");
}

TEST_F(VerifyHierarchyTest, TheEmptyHierarchyDiscardsTheCorrections) {
  ASSERT_TRUE(step->Load());
  step->SetKeepMapperChanges(true);
  step->RecordMapperChanges({{Find("Three"), Find("Four"), false}}, {});
  step->SetLevelActions({{Find("One"), 1}});
  step->Save();
  ASSERT_EQ(Stored(*manager, 1153).size(), 12u);
  ASSERT_TRUE(step->HasChanges());
  step->SetEmptyHierarchy(true, true);
  EXPECT_FALSE(step->HasChanges());
  for (int pid : {1153, 1146, 1211}) EXPECT_TRUE(Stored(*manager, pid).empty()) << pid;
  EXPECT_EQ(Tree(), "One Two Three Four");
}

}  // namespace
