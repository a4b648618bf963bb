// The conditional formats of a chart and of profiles as the condition editor keeps them: loaded
// through their catchers, changed as records and written back as project commands.
#include <list>
#include <memory>
#include <vector>

#include "ChartWindowFixture.h"
#include "VLZtxx/records/CBoxStyle.h"
#include "controllers/conditions/CondCatchers.h"
#include "controllers/conditions/CondFormatHlper.h"
#include "controllers/conditions/CondItem.h"
#include "document/ZTTransaction.h"
#include "vlx/XChDesign.h"
#include "vlx/XChReports.h"
#include "vlx/XCommand.h"
#include "vlx/XIterator.h"
#include "vlx/XProject.h"

namespace chartwin {
namespace {

constexpr COLORREF kRed = 0x0000FF;

class ConditionRecordsTest : public ChartWindowTest {
protected:
  void SetUp() override {
    ChartWindowTest::SetUp();
    view = Open();
  }
  XProject* Project() { return document->GetXProject(); }
  std::unique_ptr<CCondGroupCatcher> ChartCatcher() {
    return std::make_unique<CCondGroupCatcher>(nullptr, Project(), view->GetXChart());
  }
  // Every command goes to the model and is counted; false for a refused one.
  CondCommandRunner Runner() {
    return [this](const XCommand& command) {
      ++commands;
      const LONG result = document->GetModel().DoCommand(CZTCommand(command, 0, 0));
      return result >= 0 && result < CZTModel::kNoTransaction;
    };
  }
  // The records applied in one step, then freed.
  void Apply(std::list<CCondItem*>& records) {
    CZTTransaction step(&document->GetModel(), u"Conditions");
    for (CCondItem* record : records) EXPECT_TRUE(record->ApplyItem(Runner()));
  }
  static void Free(std::list<CCondItem*>& records) {
    for (CCondItem* record : records) delete record;
    records.clear();
  }
  static void SetRedFill(CCondItem& record) {
    XPtr<XProperty> box;
    XCreateProp(&box, XP_BOX);
    auto& style = dynamic_cast<CBoxStyle&>(*box);
    style.background.style = CBackground::STYLE_SIMPLE;
    style.background.color = kRed;
    box->SetMembers(CBoxStyle::M_BACKGROUND);
    CStdPropList& list = CCondFormatSet::ListOf(record.formats->valueMap, -1);
    list.Remove(XP_BOX);
    list.Add(box.get());
  }
  static const CBoxStyle* BoxFormat(CCondItem& record) {
    const auto list = record.formats->valueMap.find(-1);
    if (list == record.formats->valueMap.end()) return nullptr;
    return dynamic_cast<const CBoxStyle*>(list->second->Find(XP_BOX));
  }

  CZentaraView* view = nullptr;
  int commands = 0;
};

TEST_F(ConditionRecordsTest, AChartCatcherHasOneCollectionAndNoTitle) {
  auto catcher = ChartCatcher();
  XPtr<XChClamping> clamping;
  EXPECT_TRUE(catcher->GetClamping(&clamping, 0));
  EXPECT_FALSE(catcher->GetClamping(&clamping, 1));
  EXPECT_FALSE(clamping);
  CString title = u"kept";
  EXPECT_FALSE(catcher->GetTitle(&title));
  EXPECT_EQ(catcher->GetKind(), 0);
  EXPECT_EQ(catcher->GetOwner(), static_cast<vlx::XObj*>(view->GetXChart()));

  CCondGroupCatcher ownerless(nullptr, Project(), nullptr);
  std::list<CCondItem*> records;
  EXPECT_EQ(ownerless.GetCount(), -1);
  EXPECT_FALSE(ownerless.LoadItems(&records));
  EXPECT_EQ(ownerless.CreateFormatSet(u"A"), nullptr);
  EXPECT_FALSE(catcher->LoadItems(nullptr));
}

TEST_F(ConditionRecordsTest, ANewConditionIsWrittenAndLoadsBackAsItWasMade) {
  auto catcher = ChartCatcher();
  const int before = catcher->GetCount();
  ASSERT_GE(before, 0);
  const int steps = UndoCount(Project());
  std::list<CCondItem*> records{catcher->CreateItem(u"Red boxes")};
  ASSERT_TRUE(records.front()->formats);
  EXPECT_TRUE(records.front()->active);
  EXPECT_EQ(records.front()->GetName(), CString(u"Red boxes"));
  records.front()->active = false;
  SetRedFill(*records.front());
  Apply(records);
  EXPECT_TRUE(records.front()->engineItem);
  EXPECT_FALSE(records.front()->twin);  // a chart's records never have one
  Free(records);
  EXPECT_EQ(UndoCount(Project()), steps + 1);

  ASSERT_TRUE(catcher->LoadItems(&records));
  ASSERT_EQ(int(records.size()), before + 1);
  CCondItem& loaded = *records.back();
  EXPECT_EQ(loaded.GetName(), CString(u"Red boxes"));
  EXPECT_FALSE(loaded.active);
  EXPECT_FALSE(loaded.twin);
  const CBoxStyle* fill = BoxFormat(loaded);
  ASSERT_NE(fill, nullptr);
  EXPECT_EQ(fill->members & CBoxStyle::M_BACKGROUND, CBoxStyle::M_BACKGROUND);
  EXPECT_EQ(fill->background.color, kRed);
  Free(records);

  ASSERT_TRUE(document->GetModel().Undo());
  EXPECT_EQ(catcher->GetCount(), before);
}

TEST_F(ConditionRecordsTest, DeletingIssuesACommandOnlyForAnAppliedCondition) {
  auto catcher = ChartCatcher();
  const int before = catcher->GetCount();
  std::list<CCondItem*> records{catcher->CreateItem(u"Gone")};
  Apply(records);
  Free(records);
  ASSERT_EQ(catcher->GetCount(), before + 1);

  ASSERT_TRUE(catcher->LoadItems(&records));
  records.back()->deleted = true;
  std::unique_ptr<CCondItem> neverApplied(catcher->CreateItem(u"New"));
  neverApplied->deleted = true;
  commands = 0;
  {
    CZTTransaction step(&document->GetModel(), u"Conditions");
    EXPECT_TRUE(neverApplied->ApplyItem(Runner()));
    EXPECT_EQ(commands, 0);
    EXPECT_TRUE(records.back()->ApplyItem(Runner()));
    EXPECT_EQ(commands, 1);
  }
  EXPECT_FALSE(records.back()->engineItem);
  Free(records);
  EXPECT_EQ(catcher->GetCount(), before);
}

TEST_F(ConditionRecordsTest, ARefusedCommandFailsTheApplyThatTheHelperThenRollsBack) {
  auto catcher = ChartCatcher();
  std::list<CCondItem*> records{catcher->CreateItem(u"Refused")};
  const std::vector<CCondItem*> rows(records.begin(), records.end());
  int sent = 0;
  const CondCommandRunner refuseOrder = [&sent, this](const XCommand& command) {
    ++sent;
    return command.kind != kMoveBeforeCode && Runner()(command);
  };
  {
    CZTTransaction step(&document->GetModel(), u"Conditions");
    EXPECT_FALSE(CCondFormatHlper::ApplyChanges(catcher.get(), records, rows, refuseOrder));
    step.Rollback();
  }
  EXPECT_GT(sent, 1);
  Free(records);
  ASSERT_TRUE(catcher->LoadItems(&records));
  for (CCondItem* record : records) EXPECT_NE(record->GetName(), CString(u"Refused"));
  Free(records);
}

class ProfileConditionsTest : public ConditionRecordsTest {
protected:
  XPtr<XChProfile> NewProfile() {
    CZTTransaction step(&document->GetModel(), u"Profile");
    XPtr<XChProfile> profile;
    Project()->CreateProfile(&profile);
    return profile;
  }
};

TEST_F(ProfileConditionsTest, ASimpleProfilesConditionPairsItsValueAndLabelFormats) {
  const XPtr<XChProfile> profile = NewProfile();
  ASSERT_TRUE(profile);
  CCondProfCatcher catcher(nullptr, Project(), nullptr);
  EXPECT_FALSE(catcher.GetOwner());
  catcher.SetProfile(profile.get(), false, {});
  EXPECT_EQ(catcher.GetKind(), 1);
  CString title;
  EXPECT_TRUE(catcher.GetTitle(&title));
  EXPECT_EQ(title, CString(u"Profile Conditional Formatting"));
  XPtr<XChClamping> values, labels;
  ASSERT_TRUE(catcher.GetClamping(&values, 0) && catcher.GetClamping(&labels, 1));
  ASSERT_TRUE(values && labels);
  EXPECT_NE(values.get(), labels.get());
  const int before = catcher.GetCount();

  std::list<CCondItem*> records{catcher.CreateItem(u"Values")};
  SetRedFill(*records.front());
  Apply(records);
  ASSERT_TRUE(records.front()->engineItem);
  XPtr<XChClampingItem> pair;
  const bool paired = labels->GetItem(records.front()->engineItem->GetId(), &pair) && pair;
  // The twin is found only where the label collection has the new item's id.
  EXPECT_EQ(records.front()->twin.get(), paired ? pair.get() : nullptr);
  Free(records);

  ASSERT_TRUE(catcher.LoadItems(&records));
  ASSERT_EQ(int(records.size()), before + 1);
  EXPECT_EQ(records.back()->twin.get(), paired ? pair.get() : nullptr);
  ASSERT_NE(BoxFormat(*records.back()), nullptr);
  EXPECT_EQ(BoxFormat(*records.back())->background.color, kRed);
  Free(records);
}

TEST_F(ProfileConditionsTest, ACompositeProfileUsesItsValueFormatsAloneAndListsItsMembers) {
  const XPtr<XChProfile> profile = NewProfile();
  ASSERT_TRUE(profile);
  CCondProfCatcher catcher(nullptr, Project(), nullptr);
  catcher.SetProfile(profile.get(), true, {7, 9});
  EXPECT_EQ(catcher.GetKind(), 2);
  XPtr<XChClamping> values, labels;
  ASSERT_TRUE(catcher.GetClamping(&values, 0) && catcher.GetClamping(&labels, 1));
  EXPECT_EQ(values.get(), labels.get());
  std::vector<DWORD> members{1};
  EXPECT_TRUE(catcher.GetMemberProfiles(&members));
  EXPECT_EQ(members, (std::vector<DWORD>{1, 7, 9}));

  std::list<CCondItem*> records{catcher.CreateItem(u"Composite")};
  commands = 0;
  Apply(records);
  // The new item is not its own twin: each command runs once.
  EXPECT_TRUE(records.front()->engineItem);
  EXPECT_FALSE(records.front()->twin);
  const int once = commands;
  Free(records);
  ASSERT_TRUE(catcher.LoadItems(&records));
  for (CCondItem* record : records) EXPECT_FALSE(record->twin);
  records.remove_if([](CCondItem* record) {
    const bool other = record->GetName() != CString(u"Composite");
    if (other) delete record;
    return other;
  });
  ASSERT_EQ(records.size(), 1u);
  records.front()->formats->condition->SetModified();
  commands = 0;
  Apply(records);
  EXPECT_EQ(commands, once);
  Free(records);

  catcher.SetProfile(profile.get(), false, {});
  EXPECT_FALSE(catcher.GetMemberProfiles(&members));
}

}  // namespace
}  // namespace chartwin
