// Criteria and the groups that show them: the built-in "All Boxes", conditions and their undo,
// damaged condition bytes, member lists, the listed bit and what each file version gets.
#include <gtest/gtest.h>

#include "VLZtsm/CExprValueNode.h"
#include "VLZtxx/records/CExpGroupStyle.h"
#include "charts/copies/CPropCopier.h"
#include "orgdata/fields/CFieldDef.h"
#include "orgdata/formulas/CExpressionOnDemand.h"
#include "orgdata/groups/CCriteria.h"
#include "orgdata/groups/CExpGroup.h"
#include "tests/fixtures/ProjectFakes.h"

using namespace projectfakes;
using vlx::CCriteria;
using vlx::CExpGroup;

namespace {

// An owner that is not the project, as a chart or a profile holds its group.
class CGroupHolder : public vlx::CDataTNamed {
public:
  using CDataTNamed::CDataTNamed;
  LONG GetClassId() override { return 501; }
  bool AcceptChild(vlx::CDataUnknown* child) override { return held = child, true; }
  void ChildRemoved(vlx::CDataUnknown*) override { held = nullptr; }
  XPtr<vlx::CDataUnknown> held;
};

struct Written : vlx::XAction {
  explicit Written(DWORD target) : version(target) {}
  void VisitValue(LONG id, const void*, LONG) override {
    if (id != -1) ids.push_back(id);
  }
  void VisitOnDemand(XOnDmnd* value) override { value->Deliver(this); }
  const DWORD* GetVersion() override { return &version; }
  DWORD version;
  std::vector<LONG> ids;
};

class GroupTest : public ::testing::Test {
protected:
  template <class T>
  XPtr<T> Get(LONG classId, LONG id) {
    return XPtr<T>(dynamic_cast<T*>(FindData(project, classId, id).get()));
  }
  XPtr<CCriteria> NewCriteria(LONG id) {
    MakeData(project, vlx::kCriteriaClass, id);
    return Get<CCriteria>(vlx::kCriteriaClass, id);
  }
  XPtr<vlx::CFieldDef> NewField(int16_t kind) {
    XPtr<XChFieldDef> made;
    project->CreateFieldDef(&made, -1);
    XPtr<vlx::CFieldDef> field(dynamic_cast<vlx::CFieldDef*>(made.get()));
    CAutoUpdate update(static_cast<XProject*>(project.get()));
    field->SetValueById(vlx::CFieldDef::kKindValue, &kind, 0);
    return field;
  }
  // A condition that names the field.
  static XVariant Naming(XChFieldDef* field) {
    XPtr<CExpression> expression(new CExpression(new expression::CExprValueNode(field), nullptr));
    XVariant value;
    value.SetObject(expression.get());
    return value;
  }
  void SetCondition(CCriteria* criteria, const XVariant& value) {
    CAutoUpdate update(static_cast<XProject*>(project.get()));
    criteria->SetValue(value);
  }
  void Set(vlx::CDataUnknown* object, LONG id, DWORD value) {
    CAutoUpdate update(static_cast<XProject*>(project.get()));
    object->SetValueById(id, &value, 0);
  }
  void Play(LONG direction) {
    XCommand command(kUndoRedoCode, nullptr, nullptr);
    command.value.SetTag5(direction);
    project->ExecuteCommand(command);
  }
  static std::vector<BYTE> Bytes(const CExpression* expression) {
    return vlx::CExpressionOnDemand::Bytes(*expression, vlx::kCurrentFileVersion);
  }

  CHost host;
  XPtr<vlx::CProject> project = NewProject(host);
};

}  // namespace

TEST_F(GroupTest, AllBoxesCannotBeChanged) {
  XPtr<CCriteria> all = Get<CCriteria>(vlx::kCriteriaClass, 0);
  XPtr<CExpGroup> group = Get<CExpGroup>(vlx::kRefGroupClass, 0);
  ASSERT_TRUE(all && group);
  EXPECT_EQ(all->GetName(), CString(u"All Boxes"));
  EXPECT_EQ(group->GetName(), CString(u"All Boxes"));
  EXPECT_EQ(group->GetGroupFlags(), CExpGroup::kListedBit);
  XPtr<vlx::CFieldDef> field = NewField(1);
  SetCondition(all, Naming(field));
  XVariant rename;
  rename.SetString(u"Some");
  group->SetValue(rename);
  Set(group, CExpGroup::kDisplayValue, 6);
  EXPECT_EQ(all->GetName(), CString(u"All Boxes"));
  EXPECT_EQ(Bytes(all->GetCondition()), Bytes(CExpression::New(true).get()));
  EXPECT_EQ(group->GetGroupFlags(), CExpGroup::kListedBit);
}

TEST_F(GroupTest, GroupsShowTheirCriteriaWhoeverOwnsThem) {
  XPtr<CCriteria> criteria = NewCriteria(12);
  XPtr<CExpGroup> own = Get<CExpGroup>(vlx::kRefGroupClass, 12);
  ASSERT_TRUE(own);
  XPtr<CGroupHolder> holder(new CGroupHolder(project.get(), 1));
  XPtr<vlx::CRefGroup> reference;
  {
    CAutoUpdate update(static_cast<XProject*>(project.get()));
    reference = dynamic_cast<vlx::CRefGroup*>(project->Create(holder, vlx::kRefGroupClass, 12, nullptr));
  }
  ASSERT_TRUE(reference);
  EXPECT_FALSE(dynamic_cast<CExpGroup*>(reference.get()));
  XVariant name;
  name.SetString(u"Managers");
  {
    CAutoUpdate update(static_cast<XProject*>(project.get()));
    reference->SetValue(name);
    XVariant number;
    number.SetTag5(5);
    reference->SetValue(number);  // not a text: ignored
  }
  EXPECT_EQ(criteria->GetName(), CString(u"Managers"));
  EXPECT_EQ(own->GetName(), CString(u"Managers"));
  XPtr<vlx::CFieldDef> field = NewField(1);
  SetCondition(criteria, Naming(field));
  XPtr<CExpression> shown;
  ASSERT_TRUE(reference->GetExpression(&shown));
  EXPECT_EQ(Bytes(shown), Bytes(criteria->GetCondition()));
  EXPECT_TRUE(reference->UsesFilteringFormula());
}

// The property copier carries a group's condition to a group of either class, and the display
// options and the listed bit to an expression group.
TEST_F(GroupTest, PropertyCopierCopiesAGroupOntoAnother) {
  XPtr<CCriteria> from = NewCriteria(8), toOwn = NewCriteria(9), toReferenced = NewCriteria(10);
  XPtr<CExpGroup> source = Get<CExpGroup>(vlx::kRefGroupClass, 8), own = Get<CExpGroup>(vlx::kRefGroupClass, 9);
  XPtr<CGroupHolder> holder(new CGroupHolder(project.get(), 1));
  XPtr<vlx::CRefGroup> reference;
  {
    CAutoUpdate update(static_cast<XProject*>(project.get()));
    reference = dynamic_cast<vlx::CRefGroup*>(project->Create(holder, vlx::kRefGroupClass, 10, nullptr));
  }
  ASSERT_TRUE(source && own && reference);
  SetCondition(from, Naming(NewField(1)));
  Set(source, CExpGroup::kDisplayValue, 5);
  Set(source, CExpGroup::kUpperFlagsValue, CExpGroup::kListedBit);
  const std::pair<vlx::CRefGroup*, CCriteria*> targets[] = {{own.get(), toOwn.get()}, {reference.get(), toReferenced.get()}};
  for (auto [target, criteria] : targets) {
    CPropCopier(nullptr, nullptr).propcpy(static_cast<XDataUnknown*>(target), static_cast<XDataUnknown*>(source.get()));
    EXPECT_EQ(Bytes(criteria->GetCondition()), Bytes(from->GetCondition())) << criteria->GetKey();
  }
  EXPECT_EQ(own->GetGroupFlags(), 5u | CExpGroup::kListedBit);
}

TEST_F(GroupTest, DamagedConditionIsKeptEvaluatesFalseAndIsReported) {
  XPtr<CCriteria> criteria = NewCriteria(3);
  const std::vector<BYTE> damaged{1, 2, 3, 4, 5};
  {
    CAutoUpdate update(static_cast<XProject*>(project.get()));
    criteria->SetValueById(CCriteria::kConditionValue, damaged.data(), static_cast<LONG>(damaged.size()));
    EXPECT_EQ(project->GetResult(), CCriteria::kBadCondition);
  }
  EXPECT_TRUE(criteria->IsInvalid());
  EXPECT_TRUE(criteria->GetCondition()->IsFalse());
  struct Kept : vlx::XAction {
    void VisitValue(LONG id, const void* data, LONG length) override {
      if (id == CCriteria::kConditionValue) bytes.assign(static_cast<const BYTE*>(data), static_cast<const BYTE*>(data) + length);
    }
    void VisitOnDemand(XOnDmnd* value) override { value->Deliver(this); }
    std::vector<BYTE> bytes;
  } written;
  criteria->EnumValues(&written);
  EXPECT_EQ(written.bytes, damaged);
  // A truncated good condition fails the same way.
  XPtr<vlx::CFieldDef> field = NewField(1);
  std::vector<BYTE> good = GroupTest::Bytes(dynamic_cast<CExpression*>(Naming(field).GetObject()));
  good.pop_back();
  {
    CAutoUpdate update(static_cast<XProject*>(project.get()));
    criteria->SetValueById(CCriteria::kConditionValue, good.data(), static_cast<LONG>(good.size()));
  }
  EXPECT_TRUE(criteria->IsInvalid());
}

TEST_F(GroupTest, RemovingCriteriaRecordsTheConditionForUndo) {
  XPtr<CCriteria> criteria = NewCriteria(4);
  XPtr<vlx::CFieldDef> field = NewField(1);
  SetCondition(criteria, Naming(field));
  const std::vector<BYTE> condition = Bytes(criteria->GetCondition());
  {
    CAutoUpdate update(static_cast<XProject*>(project.get()));
    project->Delete(criteria.get());
  }
  EXPECT_FALSE(FindData(project, vlx::kCriteriaClass, 4));
  EXPECT_FALSE(FindData(project, vlx::kRefGroupClass, 4));
  Play(-1);
  XPtr<CCriteria> back = Get<CCriteria>(vlx::kCriteriaClass, 4);
  ASSERT_TRUE(back);
  EXPECT_EQ(Bytes(back->GetCondition()), condition);
  EXPECT_TRUE(FindData(project, vlx::kRefGroupClass, 4));
}

TEST_F(GroupTest, ListedBitIsRefusedWithAFilteringFormulaButReplayed) {
  XPtr<CCriteria> criteria = NewCriteria(5);
  XPtr<CExpGroup> group = Get<CExpGroup>(vlx::kRefGroupClass, 5);
  Set(group, CExpGroup::kUpperFlagsValue, CExpGroup::kListedBit);
  EXPECT_EQ(group->GetGroupFlags(), CExpGroup::kListedBit);

  XPtr<vlx::CFieldDef> formula = NewField(3);  // a new formula leaves out filtered boxes
  SetCondition(criteria, Naming(formula));
  EXPECT_TRUE(group->UsesFilteringFormula());
  EXPECT_EQ(group->GetGroupFlags(), 0u);  // the new condition took the listed bit away
  {
    CAutoUpdate update(static_cast<XProject*>(project.get()));
    const DWORD listed = CExpGroup::kListedBit;
    group->SetValueById(CExpGroup::kUpperFlagsValue, &listed, 0);
    EXPECT_EQ(project->GetResult(), CExpGroup::kListedRefused);
  }
  EXPECT_EQ(group->GetGroupFlags(), 0u);
  // Undo puts the bit back while the condition still reaches the formula; redo takes it again.
  Play(-1);
  EXPECT_EQ(group->GetGroupFlags(), CExpGroup::kListedBit);
  Play(1);
  EXPECT_EQ(group->GetGroupFlags(), 0u);
}

TEST_F(GroupTest, MembersDisplayOptionsAndWrittenForm) {
  NewCriteria(6);
  XPtr<CExpGroup> group = Get<CExpGroup>(vlx::kRefGroupClass, 6);
  XPtr<vlx::CFieldDef> first = NewField(1), second = NewField(1);
  {
    CAutoUpdate update(static_cast<XProject*>(project.get()));
    for (auto* field : {first.get(), second.get(), first.get()})
      group->SetValueById(CExpGroup::kMemberValue, static_cast<XDataUnknown*>(field), 0);
    group->SetValueById(CExpGroup::kMemberValue, static_cast<XDataUnknown*>(group.get()), 0);  // no field
  }
  XPtr<XIterator> members;
  ASSERT_TRUE(group->EnumFieldDefs(&members));
  EXPECT_EQ(Count(members), 2);
  Set(group, CExpGroup::kDisplayValue, 7);
  CExpGroupStyle style;
  ASSERT_TRUE(group->GetExpGroupStyle(style));
  EXPECT_EQ(style.displayOptions, 7u);
  EXPECT_EQ(style.members, CExpGroupStyle::kAllMembers);

  Written current(vlx::kCurrentFileVersion), older(0x601F2);
  group->EnumValues(&current);
  group->EnumValues(&older);
  EXPECT_EQ(current.ids, (std::vector<LONG>{36, 68, 58, 58}));
  EXPECT_EQ(older.ids, (std::vector<LONG>{36, 58, 58, 17, 3}));

  Play(-1);  // the display options
  EXPECT_EQ(group->GetGroupFlags(), 0u);
  Play(-1);  // the members
  EXPECT_FALSE(group->EnumFieldDefs(nullptr));
}

// A field that turns into a formula field takes the listed bit from the groups whose condition
// uses it; the other groups keep theirs.
TEST_F(GroupTest, FieldTurningIntoAFormulaUnlistsTheGroupsThatUseIt) {
  XPtr<vlx::CFieldDef> used = NewField(1), other = NewField(1);
  XPtr<CCriteria> first = NewCriteria(6), second = NewCriteria(7);
  SetCondition(first, Naming(used));
  SetCondition(second, Naming(other));
  XPtr<CExpGroup> affected = Get<CExpGroup>(vlx::kRefGroupClass, 6), kept = Get<CExpGroup>(vlx::kRefGroupClass, 7);
  for (CExpGroup* group : {affected.get(), kept.get()}) Set(group, CExpGroup::kUpperFlagsValue, CExpGroup::kListedBit);
  {
    CAutoUpdate update(static_cast<XProject*>(project.get()));
    const int16_t formula = 3;
    used->SetValueById(vlx::CFieldDef::kKindValue, &formula, 0);
  }
  EXPECT_EQ(affected->GetGroupFlags(), 0u);
  EXPECT_EQ(kept->GetGroupFlags(), CExpGroup::kListedBit);
  Play(-1);
  EXPECT_EQ(affected->GetGroupFlags(), CExpGroup::kListedBit);  // one step with the field's change
}
