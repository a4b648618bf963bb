// The command dispatcher's checks and the handlers that create, delete, assign and order objects,
// each family undone and redone end to end.
#include <gtest/gtest.h>

#include <functional>

#include "ModelFakes.h"
#include "VLZtxx/records/CConstantStyle.h"
#include "project/CDoing.h"
#include "tests/fixtures/ProjectFakes.h"
#include "vlx/XChFieldDef.h"
#include "vlx/XChReports.h"
#include "vlx/XProperty.h"

using namespace projectfakes;

namespace {

constexpr LONG kParameterClass = 77;

// Logs what the member, link and property commands hand to it.
class CReceiver : public CWidget {
public:
  using CWidget::CWidget;
  LONG SetValueById(LONG valueId, const void* data, LONG length) override {
    if (valueId == -52 || valueId == -68) {
      auto* object = static_cast<XDataUnknown*>(const_cast<void*>(data));
      log.push_back(std::to_string(valueId) + " " + std::to_string(object ? object->GetKey() : -1) + " " +
                    std::to_string(length));
      return 0;
    }
    return CWidget::SetValueById(valueId, data, length);
  }
  void WriteProp(XProperty* property) override {
    auto* style = dynamic_cast<CConstantStyle*>(property);
    log.push_back("prop " + std::to_string(style ? style->valueType : -1));
  }
};

XPtr<CStdListIterator> ListOf(std::initializer_list<vlx::XObj*> objects) {
  XPtr<CStdListIterator> list(new CStdListIterator);
  for (vlx::XObj* object : objects) list->emplace_back(object);
  return list;
}

vlx::XObj* AsObj(vlx::CDataUnknown* object) { return static_cast<XDataUnknown*>(object); }

XCommand Undo(LONG count) {
  XCommand command(kUndoRedoCode, nullptr, nullptr);
  command.value.SetTag5(count);
  return command;
}

class ProjectEditCommandsTest : public ::testing::Test {
protected:
  void SetUp() override {
    static bool registered = false;
    if (!registered) {
      static CWidgetCreator<kWidgetClass> widgets;
      registered = true;
    }
  }

  CHost host;
  XPtr<vlx::CProject> project = NewProject(host);

  CReceiver* Receiver(LONG id) {
    CAutoUpdate update(static_cast<XProject*>(project.get()));
    XPtr<CReceiver> made(new CReceiver(project, id, 600));
    project->Create(project, 600, id, static_cast<XDataUnknown*>(static_cast<CWidget*>(made.get())));
    return made.get();
  }

  std::vector<LONG> FieldDefOrder() {
    std::vector<LONG> ids;
    XPtr<XIterator> all;
    project->EnumFieldDefs(&all);
    XPtr<vlx::XObj> item;
    for (all->Restart(); all->GetNext(&item);) ids.push_back(dynamic_cast<XChFieldDef*>(item.get())->GetId());
    return ids;
  }

  vlx::CDataUnknown* FieldDef(LONG id) {
    project->CreateFieldDef(nullptr, id);
    return FindData(project, vlx::kFieldDefClass, id);
  }
};

}  // namespace

TEST_F(ProjectEditCommandsTest, AClosedProjectRefusesCommandsAndAFailureBlocksThemUntilClear) {
  CWidget* widget = Make(project, kWidgetClass, 1);
  project->BeginUpdate(0, 0, true);
  widget->Set(1);
  XUpdator* description = project->CommitUpdate();
  ASSERT_NE(description, nullptr);
  project->ExecuteCommand(XCommand(u"refused", AsObj(widget)));
  EXPECT_EQ(project->GetResult(), -4);
  EXPECT_NE(widget->GetName(), CString(u"refused"));
  description->Clear();
  project->ExecuteCommand(XCommand(u"runs", AsObj(widget)));
  EXPECT_EQ(widget->GetName(), CString(u"runs"));

  project->BeginUpdate(0, 0, true);
  project->SetResult(50, true);
  project->ExecuteCommand(XCommand(u"ignored", AsObj(widget)));
  EXPECT_EQ(project->GetResult(), 50);
  project->CommitUpdate()->Clear();
  EXPECT_EQ(widget->GetName(), CString(u"runs"));
  project->ExecuteCommand(XCommand(u"after clear", AsObj(widget)));
  EXPECT_EQ(widget->GetName(), CString(u"after clear"));
}

TEST_F(ProjectEditCommandsTest, UnknownCodesRunTheEmptyCommand) {
  for (LONG code : {0, 17, -3}) {
    project->ExecuteCommand(XCommand(code, nullptr, static_cast<XProject*>(project.get())));
    EXPECT_EQ(project->GetResult(), 0) << code;
    EXPECT_FALSE(project->EnumUndoSteps(nullptr)) << code;
  }
}

TEST_F(ProjectEditCommandsTest, CreateMakesAParameterUnderEachOwnerAndReportsBadCalls) {
  XCommand create(kCreateCode, nullptr, static_cast<XProject*>(project.get()));
  create.value.SetTwoLongs(4, kParameterClass);
  project->ExecuteCommand(create);
  EXPECT_EQ(project->GetResult(), 0);
  XPtr<XObject> parameter;
  ASSERT_TRUE(project->GetParameter(kParameterClass, 4, &parameter));
  EXPECT_EQ(parameter->GetName(), CString(u"--PID--"));

  struct Case {
    const char* name;
    LONG result;
    bool update;
    std::function<XCommand()> command;
  };
  const Case cases[] = {
      {"no target", 1, false, [] { return XCommand(kCreateCode, nullptr, nullptr); }},
      {"argument of type 5", -4, true, [&] {
         XCommand command(kCreateCode, nullptr, static_cast<XProject*>(project.get()));
         command.value.SetTag5(kParameterClass);
         return command;
       }},
  };
  for (const Case& c : cases) {
    XPtr<vlx::CProject> fresh = NewProject(host);
    XCommand command = c.command();
    if (command.target) command.target = static_cast<XProject*>(fresh.get());
    fresh->BeginUpdate(0, 0, true);
    const int level = fresh->GetUpdateLevel();
    fresh->ExecuteCommand(command);
    EXPECT_EQ(fresh->GetResult(), c.result) << c.name;
    EXPECT_EQ(fresh->GetUpdateLevel(), level) << c.name;
    fresh->EndUpdate(0, false);
  }
}

TEST_F(ProjectEditCommandsTest, DeleteKeepsTheFixedObjectsAndTakesWhatStandsForATarget) {
  const LONG groupId = project->CreateRefGroup(nullptr);
  ASSERT_NE(groupId, -1);
  XPtr<XChIndex> directory;
  ASSERT_TRUE(project->GetSecondBuiltInIndex(&directory, true));
  FieldDef(5);
  {
    CAutoUpdate update(static_cast<XProject*>(project.get()));
    directory->AddItem(nullptr, 5, nullptr);
  }
  ASSERT_EQ(Count([&] { XPtr<XIterator> i; FindData(project, vlx::kIndexClass, -2)->GetSubObjects(-54, &i); return i; }().get()), 1);

  XPtr<vlx::CDataUnknown> constant100 = FindData(project, vlx::kConstantClass, 100);
  XPtr<vlx::CDataUnknown> criteria0 = FindData(project, vlx::kCriteriaClass, 0);
  XPtr<vlx::CDataUnknown> group = FindData(project, vlx::kRefGroupClass, groupId);
  XPtr<vlx::CDataUnknown> index = FindData(project, vlx::kIndexClass, -2);
  XPtr<XChIndex> made;
  {
    CAutoUpdate update(static_cast<XProject*>(project.get()));
    project->CreateIndex(&made);
  }
  XPtr<vlx::CDataUnknown> ordinary(dynamic_cast<vlx::CDataUnknown*>(made.get()));
  ASSERT_TRUE(ordinary);
  CWidget* widget = Make(project, kWidgetClass, 3);
  auto targets = ListOf({AsObj(constant100), AsObj(criteria0), AsObj(group), AsObj(index), AsObj(ordinary), AsObj(widget),
                         AsObj(widget)});
  project->ExecuteCommand(XCommand(static_cast<XIterator*>(targets.get())));

  EXPECT_EQ(project->GetResult(), 0);  // the widget given twice goes once
  EXPECT_FALSE(constant100->IsDeleted());
  EXPECT_FALSE(criteria0->IsDeleted());
  EXPECT_TRUE(group->IsDeleted());
  EXPECT_FALSE(FindData(project, vlx::kCriteriaClass, groupId));
  EXPECT_FALSE(index->IsDeleted());
  XPtr<XIterator> items;
  index->GetSubObjects(-54, &items);
  EXPECT_EQ(Count(items), 0);
  EXPECT_TRUE(ordinary->IsDeleted());  // an ordinary directory goes as it is
  EXPECT_TRUE(widget->IsDeleted());

  // Undo brings every deleted object back; redo deletes them again.
  project->ExecuteCommand(Undo(-1));
  EXPECT_FALSE(group->IsDeleted());
  EXPECT_FALSE(ordinary->IsDeleted());
  EXPECT_FALSE(widget->IsDeleted());
  project->ExecuteCommand(Undo(1));
  EXPECT_TRUE(group->IsDeleted());
  EXPECT_TRUE(ordinary->IsDeleted());
  EXPECT_TRUE(widget->IsDeleted());
}

TEST_F(ProjectEditCommandsTest, CreatedParametersAreUndoneAndRedone) {
  project->SetParameterValue(kParameterClass, -5, [] { XVariant v; v.SetTag5(9); return v; }());
  XVariant value;
  ASSERT_TRUE(project->GetParameterValue(kParameterClass, 0, value));
  EXPECT_EQ(value.GetLong(), 9);
  project->ExecuteCommand(Undo(-1));
  EXPECT_FALSE(project->GetParameterValue(kParameterClass, 0, value));
  project->ExecuteCommand(Undo(1));
  ASSERT_TRUE(project->GetParameterValue(kParameterClass, 0, value));
  EXPECT_EQ(value.GetLong(), 9);
  project->RemoveParameter(kParameterClass, 0);
  EXPECT_FALSE(project->GetParameterValue(kParameterClass, 0, value));
}

TEST_F(ProjectEditCommandsTest, PropertiesMembersAndLinksReachEachTargetInOrder) {
  CReceiver* first = Receiver(1);
  CReceiver* second = Receiver(2);
  XPtr<XProperty> props[3];
  for (LONG i = 0; i < 3; ++i) {
    XCreateProp(&props[i], XP_CONSTANT);
    dynamic_cast<CConstantStyle*>(props[i].get())->valueType = i;
  }
  auto properties = ListOf({props[0].get(), props[1].get(), props[2].get()});
  auto both = ListOf({AsObj(first), AsObj(second)});
  project->ExecuteCommand(
      XCommand(kSetPropertyCode, static_cast<XIterator*>(properties.get()), static_cast<XIterator*>(both.get())));
  project->ExecuteCommand(XCommand(kAddFlaggedMembersCode, static_cast<XIterator*>(both.get()), AsObj(first)));
  project->ExecuteCommand(XCommand(kLinkCode, AsObj(second), AsObj(first)));
  EXPECT_EQ(first->log, (std::vector<std::string>{"prop 0", "prop 1", "prop 2", "-52 1 1", "-52 2 1", "-68 2 600"}));
  EXPECT_EQ(second->log, (std::vector<std::string>{"prop 0", "prop 1", "prop 2"}));
}

TEST_F(ProjectEditCommandsTest, LinkAndMemberCommandsRefuseBadArguments) {
  CReceiver* receiver = Receiver(1);
  XPtr<vlx::CProject> other = NewProject(host);
  CWidget* foreign = Make(other, kWidgetClass, 1);
  struct Case {
    const char* name;
    LONG code;
    std::function<void(XVariant&)> argument;
    vlx::XObj* target;
    LONG result;
  };
  const Case cases[] = {
      {"link with a number", 16, [](XVariant& v) { v.SetDouble(1); }, AsObj(receiver), -2},
      {"link without an object", 16, [](XVariant& v) { v.SetObject(nullptr); }, AsObj(receiver), -5},
      {"link with a class id only", 16, [](XVariant& v) { v.SetTag5(-41); }, AsObj(receiver), 0},
      {"link to a foreign first target", 16, [&](XVariant& v) { v.SetObject(AsObj(receiver)); }, AsObj(foreign), 0},
      {"members without an object", 14, [](XVariant& v) { v.SetTag5(1); }, AsObj(receiver), 0},
  };
  for (const Case& c : cases) {
    project->SetResult(0, true);
    XCommand command(c.code, nullptr, c.target);
    c.argument(command.value);
    project->ExecuteCommand(command);
    EXPECT_EQ(project->GetResult(), c.result) << c.name;
  }
  EXPECT_TRUE(receiver->log.empty());
}

TEST_F(ProjectEditCommandsTest, FieldDefinitionListMoves) {
  struct Case {
    LONG id;
    LONG object;
    LONG anchor;  // 0: none, 9: not in the list
    std::vector<LONG> order;
  };
  const Case cases[] = {
      {-36, 1, 2, {2, 1, 3}},
      {-20, 3, 1, {3, 1, 2}},
      {-20, 1, 0, {2, 3, 1}},
      {-36, 3, 0, {3, 1, 2}},
      {-36, 1, 9, {2, 3, 1}},
  };
  for (const Case& c : cases) {
    project = NewProject(host);
    for (LONG id : {1, 2, 3}) FieldDef(id);
    XPtr<CWidget> outsider(new CWidget(project, 9, kWidgetClass));
    XDataUnknown* anchor = c.anchor == 0 ? nullptr : c.anchor == 9 ? outsider.get() : FindData(project, vlx::kFieldDefClass, c.anchor).get();
    const vlx::XPlacePair pair{FindData(project, vlx::kFieldDefClass, c.object).get(), anchor};
    {
      CAutoUpdate update(static_cast<XProject*>(project.get()));
      project->SetValueById(c.id, &pair, vlx::kFieldDefClass);
    }
    EXPECT_EQ(FieldDefOrder(), c.order) << c.id << " " << c.object << " " << c.anchor;
    project->ExecuteCommand(Undo(-1));
    EXPECT_EQ(FieldDefOrder(), (std::vector<LONG>{1, 2, 3})) << "undone";
  }
}

// Both moves keep the targets in their listed order, next to the anchor or, without one, at the
// start (after) or the end (before) of the list.
TEST_F(ProjectEditCommandsTest, MoveAfterAndBeforeAnAnchorAreUndoneAndRedone) {
  for (LONG id : {1, 2, 3, 4}) FieldDef(id);  // T1 T2 A Z
  auto targets = ListOf({AsObj(FieldDef(1)), AsObj(FieldDef(2)), AsObj(FieldDef(3))});
  vlx::XObj* anchor = AsObj(FieldDef(3));
  project->ExecuteCommand(XCommand(kMoveAfterCode, anchor, static_cast<XIterator*>(targets.get())));
  EXPECT_EQ(FieldDefOrder(), (std::vector<LONG>{3, 1, 2, 4}));
  auto reversed = ListOf({AsObj(FieldDef(2)), AsObj(FieldDef(1))});
  project->ExecuteCommand(XCommand(kMoveBeforeCode, AsObj(FieldDef(4)), static_cast<XIterator*>(reversed.get())));
  EXPECT_EQ(FieldDefOrder(), (std::vector<LONG>{3, 2, 1, 4}));
  project->ExecuteCommand(Undo(-1));
  EXPECT_EQ(FieldDefOrder(), (std::vector<LONG>{3, 1, 2, 4}));
  project->ExecuteCommand(Undo(-1));
  EXPECT_EQ(FieldDefOrder(), (std::vector<LONG>{1, 2, 3, 4}));
  project->ExecuteCommand(Undo(2));
  EXPECT_EQ(FieldDefOrder(), (std::vector<LONG>{3, 2, 1, 4}));

  const struct {
    LONG code;
    std::vector<LONG> order;
  } unanchored[] = {{kMoveBeforeCode, {3, 4, 2, 1}}, {kMoveAfterCode, {2, 1, 3, 4}}};
  project->ExecuteCommand(Undo(-2));
  for (const auto& c : unanchored) {
    ASSERT_EQ(FieldDefOrder(), (std::vector<LONG>{1, 2, 3, 4}));
    project->ExecuteCommand(XCommand(c.code, nullptr, static_cast<XIterator*>(reversed.get())));
    EXPECT_EQ(FieldDefOrder(), c.order) << c.code;
    project->ExecuteCommand(Undo(-1));
  }
}

TEST_F(ProjectEditCommandsTest, AClassThatCannotMoveIsRefused) {
  XPtr<CWidget> summary(new CWidget(project, 1, vlx::kReportSummaryClass));
  project->BeginUpdate(0, 0, true);
  project->ExecuteCommand(XCommand(kMoveAfterCode, nullptr, AsObj(summary)));
  EXPECT_EQ(project->GetResult(), -2);
  project->EndUpdate(0, false);
}
