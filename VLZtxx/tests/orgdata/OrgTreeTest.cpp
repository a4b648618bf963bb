// Hierarchies, records, offices and persons over a scenario stand-in.
#include <gtest/gtest.h>

#include "tests/fixtures/OrgFakes.h"
#include "vlx/XChFieldDef.h"
#include "orgdata/tree/CHierarchy.h"
#include "orgdata/tree/COffice.h"
#include "orgdata/tree/CPerson.h"
#include "orgdata/tree/CRecord.h"

using namespace projectfakes;
using namespace orgfakes;

namespace {

class OrgTreeTest : public ::testing::Test {
protected:
  void SetUp() override {
    Log().clear();
    CAutoUpdate update(static_cast<XProject*>(project.get()));
    scenario = XPtr<CScenario>(new CScenario(project.get(), 1));
    project->NotifyCreated(static_cast<XDataUnknown*>(scenario.get()));
  }
  void TearDown() override { Log().clear(); }

  template <class T>
  XPtr<T> Make(XDataUnknown* owner, LONG classId, LONG id = -1) {
    CAutoUpdate update(static_cast<XProject*>(project.get()));
    if (id == -1) id = project->NextKey(classId);
    return XPtr<T>(dynamic_cast<T*>(project->Create(owner, classId, id, nullptr)));
  }
  // Charts are the engine's own class: the stand-in is entered directly.
  XPtr<CLeaf> MakeChart(vlx::CDataUnknown* owner, LONG id) {
    CAutoUpdate update(static_cast<XProject*>(project.get()));
    XPtr<CLeaf> chart(new CLeaf(owner, id, vlx::kChartClass));
    project->NotifyCreated(static_cast<XDataUnknown*>(chart.get()));
    return chart;
  }
  void Delete(XDataUnknown* object) {
    CAutoUpdate update(static_cast<XProject*>(project.get()));
    project->Delete(object);
  }
  void Undo() { projectfakes::UndoLastStep(project.get()); }
  // A person of the scenario; `held` keeps it.
  vlx::CPerson* NewPerson(XPtr<XChPerson>& held) {
    scenario->CreatePerson(&held);
    return dynamic_cast<vlx::CPerson*>(held.get());
  }
  void SetPersonValue(vlx::CPerson* person, LONG valueId, vlx::CPerson* to) {
    CAutoUpdate update(static_cast<XProject*>(project.get()));
    person->SetValueById(valueId, to ? static_cast<XDataUnknown*>(to) : nullptr, 0);
  }
  XDataUnknown* S() { return static_cast<XDataUnknown*>(scenario.get()); }

  CHost host;
  XPtr<vlx::CProject> project = NewProject(host);
  XPtr<CScenario> scenario;
};

}  // namespace

TEST_F(OrgTreeTest, NewHierarchyOwnsAClampingOfItsIdAndANewNumber) {
  auto a = Make<vlx::CHierarchy>(S(), vlx::kHierarchyClass);
  auto b = Make<vlx::CHierarchy>(S(), vlx::kHierarchyClass);
  ASSERT_TRUE(a && b);
  XPtr<XIterator> clampings;
  a->EnumRelated(vlx::kClampingClass, &clampings);
  XPtr<vlx::XObj> clamping;
  ASSERT_TRUE(clampings->GetNext(&clamping));
  EXPECT_EQ(dynamic_cast<XDataUnknown*>(clamping.get())->GetKey(), a->GetKey());
  EXPECT_FALSE(clampings->GetNext(nullptr));
  XPtr<XDataUnknown> found;
  EXPECT_TRUE(a->FindRelated(vlx::kClampingClass, 12345, &found));
  EXPECT_EQ(static_cast<LONG>(b->GetKey64()), static_cast<LONG>(a->GetKey64()) + 1);
  EXPECT_EQ(a->GetKey64() >> 32, vlx::kProjectClass);
  XPtr<XIterator> down;
  EXPECT_EQ(a->EnumDown(&down), 0);  // no chart yet
  EXPECT_EQ(XIterCount(down), 0);
}

TEST_F(OrgTreeTest, NumberReadFromAFileIsNeverHandedOutAgain) {
  auto loaded = Make<vlx::CHierarchy>(S(), vlx::kHierarchyClass);
  const LONG seven = 7 + static_cast<LONG>(loaded->GetKey64());
  project->SuspendNotifications();
  loaded->SetValueById(vlx::CDataTNamed::kKeyValue, &seven, 0);
  project->ResumeNotifications();
  EXPECT_EQ(static_cast<LONG>(loaded->GetKey64()), seven);
  auto next = Make<vlx::CHierarchy>(S(), vlx::kHierarchyClass);
  EXPECT_GT(static_cast<LONG>(next->GetKey64()), seven);
}

TEST_F(OrgTreeTest, DeletingAHierarchyTakesChartsRecordsAndClampingAndOneUndoRestoresAll) {
  auto h = Make<vlx::CHierarchy>(S(), vlx::kHierarchyClass);
  const LONG hid = h->GetKey();
  MakeChart(h.get(), 50);
  MakeChart(h.get(), 40);
  auto record = Make<vlx::CRecord>(h.get(), vlx::kRecordClass, 60);
  ASSERT_TRUE(record);
  XPtr<XDataUnknown> rules;
  ASSERT_TRUE(h->FindRelated(vlx::kClampingClass, 0, &rules));
  Log().clear();
  Delete(static_cast<XDataUnknown*>(h.get()));
  std::vector<std::string> drops;
  for (const auto& line : Log())
    if (line.rfind("drop", 0) == 0) drops.push_back(line);
  EXPECT_EQ(drops, (std::vector<std::string>{"drop -42:40", "drop -42:50"}));
  EXPECT_TRUE(dynamic_cast<vlx::CDataUnknown*>(rules.get())->IsDeleted());
  EXPECT_FALSE(scenario->GetHierarchy(hid, nullptr));
  EXPECT_TRUE(record->IsDeleted());

  Undo();
  ASSERT_TRUE(scenario->GetHierarchy(hid, nullptr));
  EXPECT_FALSE(record->IsDeleted());
  XPtr<XDataUnknown> found;
  EXPECT_TRUE(h->FindRelated(vlx::kChartClass, 40, &found));
  EXPECT_TRUE(h->FindRelated(vlx::kChartClass, 50, &found));
  EXPECT_TRUE(h->FindRelated(vlx::kRecordClass, 60, &found));
  EXPECT_TRUE(h->FindRelated(vlx::kClampingClass, 0, &found));
}

TEST_F(OrgTreeTest, HierarchyPassesNoticesOnInItsOrder) {
  auto h = Make<vlx::CHierarchy>(S(), vlx::kHierarchyClass);
  MakeChart(h.get(), 70);
  MakeChart(h.get(), 71);
  CLeaf fieldDef(nullptr, 3, vlx::kFieldDefClass), profile(nullptr, 4, vlx::kProfileClass),
      person(nullptr, 5, vlx::kPersonClass);
  Log().clear();
  h->OnWatchedDeleted(&fieldDef);
  h->OnWatchedDeleted(&profile);
  h->OnWatchedDeleted(&person);
  EXPECT_EQ(Log(), (std::vector<std::string>{"-42:70 deleted -18:3", "-42:71 deleted -18:3",
                                             "-42:70 deleted -12:4", "-42:71 deleted -12:4"}));
  Log().clear();
  const LONG data = 9;
  h->SetValueById(kEventItem, &data, 1);
  h->SetValueById(kEventCreated, &data, vlx::kSubChartClass);
  EXPECT_EQ(Log(), (std::vector<std::string>{"-42:70 set -52,1", "-42:71 set -52,1"}));
}

TEST_F(OrgTreeTest, RecordWithoutOfficeIsAGroupRecordWithAnInvalidName) {
  auto h = Make<vlx::CHierarchy>(S(), vlx::kHierarchyClass);
  auto record = Make<vlx::CRecord>(h.get(), vlx::kRecordClass, 900);
  ASSERT_TRUE(record);
  EXPECT_EQ(record->GetKind(), 1);
  EXPECT_EQ(record->GetName(), CString(vlx::CRecord::kInvalidName));
  EXPECT_FALSE(record->GetOffice(nullptr));
  XPtr<XIterator> peers;
  EXPECT_EQ(record->EnumPeers(&peers), 0);
  EXPECT_EQ(record->GetDepth(), 1);
  XPtr<XChBackBone> parent;
  EXPECT_EQ(record->GetParent(&parent), -1);
  EXPECT_EQ(parent.get(), static_cast<XChBackBone*>(h.get()));
}

TEST_F(OrgTreeTest, RecordBindsTheOfficeOfItsIdAndTheLastRecordTakesTheOfficeAlong) {
  XPtr<XChOffice> made;
  const LONG id = scenario->CreateOffice(&made);
  ASSERT_NE(id, -1);
  auto* office = dynamic_cast<vlx::COffice*>(made.get());
  auto h = Make<vlx::CHierarchy>(S(), vlx::kHierarchyClass);
  auto record = Make<vlx::CRecord>(h.get(), vlx::kRecordClass, id);
  XPtr<XChOffice> bound;
  ASSERT_TRUE(record->GetOffice(&bound));
  EXPECT_EQ(bound.get(), made.get());
  EXPECT_EQ(record->GetName(), CString());  // neither a person name nor a title
  XPtr<XIterator> records;
  office->EnumRecords(&records);
  EXPECT_EQ(XIterCount(records), 1);

  Delete(static_cast<XDataUnknown*>(record.get()));
  EXPECT_TRUE(office->IsDeleted());
  EXPECT_FALSE(scenario->GetOffice(id, nullptr));
}

TEST_F(OrgTreeTest, OfficeKeepsItsLastRecordlessStateInSelectionMode3) {
  XPtr<XChOffice> made;
  const LONG id = scenario->CreateOffice(&made);
  auto h = Make<vlx::CHierarchy>(S(), vlx::kHierarchyClass);
  auto record = Make<vlx::CRecord>(h.get(), vlx::kRecordClass, id);
  project->SetMode(3);
  Delete(static_cast<XDataUnknown*>(record.get()));
  EXPECT_TRUE(scenario->GetOffice(id, nullptr));
}

TEST_F(OrgTreeTest, NewOfficeGetsANewPersonAndWritesItsId) {
  XPtr<XChOffice> made;
  scenario->CreateOffice(&made);
  auto* office = dynamic_cast<vlx::COffice*>(made.get());
  XPtr<XChPerson> person;
  ASSERT_TRUE(office->GetPerson(&person));
  EXPECT_EQ(office->GetPersonId(), person->GetId());
  XPtr<XIterator> offices;
  person->EnumOffices(&offices);
  EXPECT_EQ(XIterCount(offices), 1);
  XVariant value;
  EXPECT_TRUE(office->CDataUnknown::GetValue(&value));
  EXPECT_EQ(value.GetObject(), static_cast<vlx::XObj*>(person.get()));

  struct Writer : vlx::XAction {
    void VisitRef(vlx::XObj* o) override { refs.push_back(o); }
    void VisitValue(LONG id, const void* data, LONG) override {
      if (id != -1) values.emplace_back(id, *static_cast<const LONG*>(data));
    }
    std::vector<vlx::XObj*> refs;
    std::vector<std::pair<LONG, LONG>> values;
  } writer;
  office->Enumerate(&writer);
  EXPECT_EQ(writer.values, (std::vector<std::pair<LONG, LONG>>{{26, person->GetId()}}));
  ASSERT_EQ(writer.refs.size(), 1u);

  Delete(dynamic_cast<XDataUnknown*>(person.get()));
  EXPECT_EQ(office->GetPersonId(), -1);
  Writer empty;
  office->Enumerate(&empty);
  EXPECT_TRUE(empty.values.empty() && empty.refs.empty());
}

TEST_F(OrgTreeTest, BindingAnotherPersonMovesTheOfficeAndUndoMovesItBack) {
  XPtr<XChOffice> made;
  scenario->CreateOffice(&made);
  auto* office = dynamic_cast<vlx::COffice*>(made.get());
  XPtr<XChPerson> a, b;
  office->GetPerson(&a);
  scenario->CreatePerson(&b);
  {
    CAutoUpdate update(static_cast<XProject*>(project.get()));
    XVariant next;
    next.SetObject(b.get());
    office->CallSetValue(next);
  }
  EXPECT_EQ(office->GetPersonId(), b->GetId());
  XPtr<XIterator> list;
  a->EnumOffices(&list);
  EXPECT_EQ(XIterCount(list), 0);
  b->EnumOffices(&list);
  EXPECT_EQ(XIterCount(list), 1);

  Undo();
  EXPECT_EQ(office->GetPersonId(), a->GetId());
  b->EnumOffices(&list);
  EXPECT_EQ(XIterCount(list), 0);

  {
    CAutoUpdate update(static_cast<XProject*>(project.get()));
    XVariant text;
    text.SetString(u"not a person");
    office->CallSetValue(text);
    EXPECT_EQ(project->GetResult(), vlx::COffice::kWrongType);
  }
  EXPECT_EQ(office->GetPersonId(), a->GetId());
}

TEST_F(OrgTreeTest, PersonReferencesSkipTheDeletedAndRefuseCycles) {
  XPtr<XChPerson> pa, pb, pc;
  vlx::CPerson *a = NewPerson(pa), *b = NewPerson(pb), *c = NewPerson(pc);
  auto refer = [&](vlx::CPerson* from, vlx::CPerson* to) { SetPersonValue(from, vlx::CPerson::kReferenceValue, to); };
  refer(a, b);
  refer(b, c);
  refer(c, a);  // would close a cycle
  refer(c, c);  // would point to itself
  XPtr<XChPerson> target;
  EXPECT_FALSE(c->GetReference(&target));
  XPtr<XIterator> referrers;
  ASSERT_TRUE(b->EnumReferrers(&referrers));
  EXPECT_EQ(XIterCount(referrers), 1);

  Delete(static_cast<XDataUnknown*>(b));
  ASSERT_TRUE(a->GetReference(&target));
  EXPECT_EQ(target.get(), static_cast<XChPerson*>(c));

  Undo();
  ASSERT_TRUE(a->GetReference(&target));
  EXPECT_EQ(target.get(), static_cast<XChPerson*>(b));
}

// A person leaving the chain hands its referrers what it referred to, nobody at the chain's end.
TEST_F(OrgTreeTest, APersonLeavingTheChainHandsItsReferrersOn) {
  XPtr<XChPerson> pa, pb, pc;
  vlx::CPerson *a = NewPerson(pa), *b = NewPerson(pb), *c = NewPerson(pc);
  SetPersonValue(a, vlx::CPerson::kReferenceValue, b);
  SetPersonValue(b, vlx::CPerson::kReferenceValue, c);
  SetPersonValue(b, vlx::CPerson::kLeaveChainValue, nullptr);
  XPtr<XChPerson> target;
  EXPECT_FALSE(b->GetReference(&target));
  ASSERT_TRUE(a->GetReference(&target));
  EXPECT_EQ(target.get(), static_cast<XChPerson*>(c));
  SetPersonValue(c, vlx::CPerson::kLeaveChainValue, nullptr);  // the end of the chain
  EXPECT_FALSE(a->GetReference(&target));
  EXPECT_FALSE(c->GetReference(&target));
}

TEST_F(OrgTreeTest, AssignedPersonKeepsNoReference) {
  XPtr<XChOffice> made;
  scenario->CreateOffice(&made);
  auto h = Make<vlx::CHierarchy>(S(), vlx::kHierarchyClass);
  Make<vlx::CRecord>(h.get(), vlx::kRecordClass, made->GetId());
  XPtr<XChPerson> held, other;
  made->GetPerson(&held);
  scenario->CreatePerson(&other);
  EXPECT_FALSE(held->IsUnassigned(nullptr));
  {
    CAutoUpdate update(static_cast<XProject*>(project.get()));
    dynamic_cast<vlx::CPerson*>(held.get())
        ->SetValueById(vlx::CPerson::kReferenceValue, dynamic_cast<XDataUnknown*>(other.get()), 0);
  }
  EXPECT_FALSE(held->GetReference(nullptr));
  EXPECT_TRUE(other->IsUnassigned(nullptr));
}

TEST_F(OrgTreeTest, PersonIsBlankUntilAMoneyAmountOrDateIsStored) {
  XPtr<XChFieldDef> text, money;
  project->CreateFieldDef(&text, -1);
  project->CreateFieldDef(&money, -1);
  {
    CAutoUpdate update(static_cast<XProject*>(project.get()));
    const DWORD schema = efsMoney;
    dynamic_cast<vlx::CDataUnknown*>(money.get())->SetValueById(20, &schema, 0);
  }
  XPtr<XChPerson> made;
  scenario->CreatePerson(&made);
  auto* person = dynamic_cast<vlx::CPerson*>(made.get());
  XPtr<XIterator> values;
  person->EnumFieldVals(&values);
  EXPECT_EQ(XIterCount(values), 2);  // one per person field
  EXPECT_TRUE(person->IsBlank());
  XVariant zero;
  zero.SetMoney(LONGLONG{0});
  CAutoUpdate update(static_cast<XProject*>(project.get()));
  person->FindFieldVal(money->GetId())->CallSetValue(zero);
  EXPECT_FALSE(person->IsBlank());
  XPtr<XDataUnknown> found;
  EXPECT_TRUE(person->FindRelated(-12345, money->GetId(), &found));  // any class id
}
