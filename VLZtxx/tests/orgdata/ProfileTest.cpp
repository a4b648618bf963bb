// Profiles: their kinds, items, composite parts and what they write for each file version.
#include <gtest/gtest.h>

#include <set>

#include "VLZtxx/properties/CPropT.h"
#include "VLZtxx/records/CShadowStyle.h"
#include "VLZtxx/records/CDesignItemStyle.h"
#include "VLZtxx/records/CProfileStyle.h"
#include "orgdata/fields/CFieldDef.h"
#include "orgdata/profiles/CProfile.h"
#include "project/CDoing.h"
#include "tests/fixtures/BoxFakes.h"
#include "tests/fixtures/ChartFixture.h"
#include "tests/fixtures/RecordingWriter.h"

using namespace projectfakes;
using vlx::CProfile;

namespace {

class ProfileTest : public ::testing::Test {
protected:
  XPtr<CProfile> NewProfile() {
    CAutoUpdate update(static_cast<XProject*>(project.get()));
    XPtr<XChProfile> made;
    project->CreateProfile(&made);
    return XPtr<CProfile>(dynamic_cast<CProfile*>(made.get()));
  }
  LONG NewField() {
    XPtr<XChFieldDef> made;
    project->CreateFieldDef(&made, -1);
    return made ? made->GetId() : -1;
  }
  template <class T>
  void Set(CProfile* profile, LONG id, T value) {
    CAutoUpdate update(static_cast<XProject*>(project.get()));
    profile->SetValueById(id, &value, 0);
  }
  void SetHtml(CProfile* profile, const char16_t* text) {
    CAutoUpdate update(static_cast<XProject*>(project.get()));
    profile->SetValueById(CProfile::kHtmlValue, text, 0);
  }
  void Item(CProfile* profile, LONG fieldId) { EXPECT_TRUE(profile->CreateProfileItem(nullptr, fieldId, nullptr)); }
  LONG Steps() {
    XPtr<XIterator> steps;
    project->EnumUndoSteps(&steps);
    return steps ? steps->GetSize() : 0;
  }
  void Undo() { project->GetUpdateCycle().UndoRedo(-1); }
  void Redo() { project->GetUpdateCycle().UndoRedo(1); }

  CHost host;
  XPtr<vlx::CProject> project = NewProject(host);
};

}  // namespace

TEST_F(ProfileTest, TheKindFollowsWhatTheProfileWasLastGiven) {
  auto profile = NewProfile();
  ASSERT_TRUE(profile);
  EXPECT_EQ(profile->Kind(), CProfile::kEmpty);
  const LONG a = NewField(), b = NewField();
  Item(profile.get(), a);
  Item(profile.get(), b);
  EXPECT_EQ(profile->Kind(), CProfile::kStandard);

  // Standard to HTML passes through empty; one undo brings the standard profile back whole.
  const char16_t* text = u"<p>[@Name@]</p><script>x</script>";
  SetHtml(profile.get(), text);
  EXPECT_EQ(profile->Kind(), CProfile::kHtml);
  EXPECT_EQ(profile->HtmlText(), CString(text));  // stored exactly as given
  EXPECT_TRUE(profile->ItemIds().empty());         // kept, but not shown
  Undo();
  EXPECT_EQ(profile->Kind(), CProfile::kStandard);
  EXPECT_TRUE(profile->HtmlText().IsEmpty());
  EXPECT_EQ(profile->ItemIds(), (std::vector<LONG>{a, b}));
  Redo();
  EXPECT_EQ(profile->Kind(), CProfile::kHtml);

  // An item filed into an HTML profile clears the text and makes it standard again.
  Item(profile.get(), NewField());
  EXPECT_EQ(profile->Kind(), CProfile::kStandard);
  EXPECT_TRUE(profile->HtmlText().IsEmpty());
  CProfileStyle style(CProfileStyle::M_PROFILE_TYPE);
  ASSERT_TRUE(profile->GetProfileStyle(style));
  EXPECT_EQ(style.profileType, static_cast<DWORD>(CProfile::kStandard));
}

TEST_F(ProfileTest, ItemMovesThatChangeNothingRecordNothing) {
  auto profile = NewProfile();
  const LONG a = NewField(), b = NewField();
  Item(profile.get(), a);
  Item(profile.get(), b);
  XPtr<XDataUnknown> first, second;
  profile->FindRelated(vlx::kProfileItemClass, a, &first);
  profile->FindRelated(vlx::kProfileItemClass, b, &second);
  const LONG steps = Steps();
  for (auto [anchor, id] : {std::pair{second.get(), CProfile::kBeforeValue}, {first.get(), CProfile::kBeforeValue},
                            {static_cast<XDataUnknown*>(nullptr), CProfile::kAfterValue}}) {
    CAutoUpdate update(static_cast<XProject*>(project.get()));
    const vlx::XPlacePair place{first.get(), anchor};
    profile->SetValueById(id, &place, vlx::kProfileItemClass);
  }
  EXPECT_EQ(Steps(), steps);
  {
    CAutoUpdate update(static_cast<XProject*>(project.get()));
    const vlx::XPlacePair place{first.get(), nullptr};
    profile->SetValueById(CProfile::kBeforeValue, &place, vlx::kProfileItemClass);
  }
  EXPECT_EQ(profile->ItemIds(), (std::vector<LONG>{b, a}));
  Undo();
  EXPECT_EQ(profile->ItemIds(), (std::vector<LONG>{a, b}));
}

TEST_F(ProfileTest, DeletingAFieldDeletesItsItemWithUndo) {
  auto profile = NewProfile();
  const LONG a = NewField(), b = NewField();
  Item(profile.get(), a);
  Item(profile.get(), b);
  XPtr<XChFieldDef> field;
  project->GetFieldDef(a, &field);
  {
    CAutoUpdate update(static_cast<XProject*>(project.get()));
    project->Delete(field->QueryData());
  }
  EXPECT_EQ(profile->ItemIds(), (std::vector<LONG>{b}));
  Undo();
  EXPECT_EQ(profile->ItemIds(), (std::vector<LONG>{a, b}));
}

TEST_F(ProfileTest, CompositePartsToggleWithWidthsAndUndo) {
  auto composite = NewProfile(), left = NewProfile(), right = NewProfile(), tab = NewProfile();
  composite->AddCompositePart(true, left.get());
  composite->AddCompositePart(false, left.get());  // a profile stands in one list only
  composite->AddCompositePart(false, right.get());
  composite->AddCompositePart(true, tab.get());
  EXPECT_EQ(composite->Kind(), CProfile::kComposite);
  EXPECT_EQ(composite->PartIds(false), (std::vector<LONG>{left->GetId(), right->GetId()}));
  EXPECT_EQ(composite->PartIds(true), (std::vector<LONG>{tab->GetId()}));
  EXPECT_EQ(composite->PartWidth(left->GetId()), 0);

  Set(composite.get(), CProfile::kWidthValue, std::pair<LONG, LONG>{left->GetId(), 40});
  EXPECT_EQ(composite->PartWidth(left->GetId()), 40);
  // Removing a middle part moves it to the end first; its width goes with it and comes back on undo.
  {
    CAutoUpdate update(static_cast<XProject*>(project.get()));
    composite->SetValueById(CProfile::kMemberValue, static_cast<XDataUnknown*>(left.get()), 1);
  }
  EXPECT_EQ(composite->PartIds(false), (std::vector<LONG>{right->GetId()}));
  EXPECT_EQ(composite->PartWidth(left->GetId()), -1);
  Undo();
  EXPECT_EQ(composite->PartIds(false), (std::vector<LONG>{left->GetId(), right->GetId()}));
  EXPECT_EQ(composite->PartWidth(left->GetId()), 40);

  // The part choice for a box: every part for a real box, none for a group node.
  XPtr<XIterator> parts;
  composite->EnumCompositeParts(false, &parts, nullptr);
  EXPECT_EQ(parts->GetSize(), 2);
}

// A -> B -> A would have the views show profiles inside themselves without end.
TEST_F(ProfileTest, CompositeCyclesAreRefusedByEditingAndFromAFile) {
  auto a = NewProfile(), b = NewProfile(), c = NewProfile();
  a->AddCompositePart(false, b.get());  // b is standard-empty: accepted
  Set(b.get(), CProfile::kPartValue, c->GetId());  // b turns composite later
  EXPECT_EQ(b->Kind(), CProfile::kComposite);
  Set(c.get(), CProfile::kTabValue, a->GetId());  // c -> a -> b -> c
  Set(b.get(), CProfile::kPartValue, b->GetId());  // itself
  EXPECT_TRUE(c->PartIds(true).empty());
  EXPECT_EQ(b->PartIds(false), (std::vector<LONG>{c->GetId()}));
  project->BeginBulkUpdate();  // as while a file is read
  const LONG id = a->GetId();
  c->SetValueById(CProfile::kPartValue, &id, 0);
  project->EndBulkUpdate();
  EXPECT_TRUE(c->PartIds(false).empty());
}

TEST_F(ProfileTest, OlderVersionsDropPartsAndReportIt) {
  auto composite = NewProfile(), part = NewProfile();
  composite->AddCompositePart(false, part.get());
  Set(composite.get(), CProfile::kHighFlagsValue, BYTE{0x08});
  struct Case {
    DWORD version;
    std::vector<LONG> ids;
    DWORD losses;
  } cases[] = {
      {0x700F2, {26, 48, 74, 90, 96, 138, 214, 170, 186, 202}, 0},
      {0x600F2, {26, 48, 74}, CProfile::kLosesComposite | CProfile::kLosesShadowFlags},
      {0x111F2, {26, 48}, CProfile::kLosesComposite | CProfile::kLosesShadowFlags | CProfile::kLosesFrame},  // the default frame
  };
  for (const Case& c : cases) {
    CRecordingWriter writer(c.version);
    composite->EnumValues(&writer);
    EXPECT_EQ(writer.Ids(), c.ids) << std::hex << c.version;
    EXPECT_EQ(composite->LossesFor(c.version), c.losses) << std::hex << c.version;
  }
  // Below 6.0 only the grid bit goes under 48.
  Set(composite.get(), CProfile::kLowFlagsValue, BYTE{0x3});
  CRecordingWriter old(0x111F2);
  composite->EnumValues(&old);
  EXPECT_EQ(old.As<BYTE>(48), 0x1);
  EXPECT_TRUE(composite->LossesFor(0x111F2) & CProfile::kLosesFrame);
}

namespace {

class ProfileExclusionTest : public chartfixture::ChartTest {
protected:
  XPtr<CProfile> NewProfile() {
    CAutoUpdate update(static_cast<XProject*>(project.get()));
    XPtr<XChProfile> made;
    project->CreateProfile(&made);
    return XPtr<CProfile>(dynamic_cast<CProfile*>(made.get()));
  }
  void Exclude(CProfile* profile, bool on) { Set(profile, CProfile::kLowFlagsValue, BYTE(on ? CProfile::kExcluded : 0)); }
  static LONG Current(vlx::CChart* chart) {
    XPtr<XChProfile> profile;
    return chart->GetProfile(&profile);
  }
};

}  // namespace

// The charts themselves follow the profile's exclusion flag, on real charts.
TEST_F(ProfileExclusionTest, ChartsLeaveAnExcludedProfileAndTakeAnIncludedOne) {
  XPtr<XIterator> existing;
  project->EnumProfiles(&existing);
  std::vector<XPtr<CProfile>> others;
  for (XPtr<vlx::XObj> item; existing && existing->GetNext(&item);) others.emplace_back(dynamic_cast<CProfile*>(item.get()));
  for (auto& other : others) Exclude(other.get(), true);  // only the two below stay selectable
  auto first = NewProfile(), second = NewProfile();
  auto showing = NewChart(), other = NewChart();
  ASSERT_TRUE(showing && other);
  Set(showing.get(), vlx::CChart::kProfileValue, first->GetId());
  Set(other.get(), vlx::CChart::kProfileValue, LONG{-1});
  Exclude(first.get(), true);
  EXPECT_EQ(Current(showing.get()), second->GetId());  // the first profile not excluded
  EXPECT_EQ(Current(other.get()), -1);
  Exclude(second.get(), true);
  EXPECT_EQ(Current(showing.get()), -1);  // none is left
  Exclude(first.get(), false);
  EXPECT_EQ(Current(showing.get()), first->GetId());
  EXPECT_EQ(Current(other.get()), first->GetId());
}

// A new profile takes the project's defaults; its box and heading shadows are read and applied by
// kind, each an undoable change of that format alone.
TEST_F(ProfileTest, FormatKindsFillAndApplyTheirOwnFormats) {
  auto profile = NewProfile();
  EXPECT_EQ(profile->Flags(), 0x5);  // the grid and the top-box profile
  const auto shadow = [&](EXProperty kind) {
    XPtr<XProperty> read;
    EXPECT_TRUE(XCreateProp(&read, kind));
    EXPECT_TRUE(profile->ReadProp(read.get(), 0)) << kind;
    EXPECT_EQ(read->GetMembers(), 0x3F) << kind;
    return dynamic_cast<CShadowStyle&>(*read).shadowColor;
  };
  const COLORREF before = shadow(XP_TEXT_SHADOW);
  XPtr<XProperty> box;
  ASSERT_TRUE(XCreateProp(&box, XP_BOX));
  ASSERT_TRUE(profile->ReadProp(box.get(), 0));
  EXPECT_EQ(box->GetMembers(), 0x1F);

  XPtr<XProperty> change;
  ASSERT_TRUE(XCreateProp(&change, XP_BOX_SHADOW));
  auto& dropped = dynamic_cast<CShadowStyle&>(*change);
  dropped.style = EShadowStyle(1);  // a shadow that is drawn keeps its colour
  dropped.shadowColor = 0x123456;
  change->SetMembers(CShadowStyle::M_STYLE | CShadowStyle::M_SHADOW_COLOR);
  {
    CAutoUpdate update(static_cast<XProject*>(project.get()));
    profile->WriteProp(change.get());
  }
  EXPECT_EQ(shadow(XP_BOX_SHADOW), 0x123456u);
  EXPECT_EQ(shadow(XP_TEXT_SHADOW), before);
  Undo();
  EXPECT_NE(shadow(XP_BOX_SHADOW), 0x123456u);
}

namespace {

// A real box as far as the rules ask: the condition of "All Boxes" holds for any box.
class CPlainBox : public NullPosition {
public:
  LONG GetKind() override { return 4; }
};

}  // namespace

// A profile keeps its two clampings, writes them from 7.0 on and works on without them.
TEST_F(ProfileTest, ClampingsAreMadeWrittenAndMayBeMissing) {
  auto composite = NewProfile(), a = NewProfile();
  composite->AddCompositePart(false, a.get());
  EXPECT_EQ(composite->GetLabelClamping(nullptr), 0);
  XPtr<XChClamping> main;
  ASSERT_EQ(composite->GetClamping(&main), 1);
  for (auto [version, children] : {std::pair{0x700F2u, 2u}, {0x600F2u, 0u}}) {
    CRecordingWriter writer(version);
    composite->EnumChildren(&writer);
    EXPECT_EQ(writer.children.size(), children) << std::hex << version;
  }
  CPlainBox box;
  const auto parts = [&] {
    XPtr<XIterator> shown;
    composite->EnumCompositeParts(false, &shown, &box);
    return XIterCount(shown);
  };
  EXPECT_EQ(parts(), 1);
  {
    CAutoUpdate update(static_cast<XProject*>(project.get()));
    project->Delete(static_cast<XDataUnknown*>(dynamic_cast<vlx::CDataUnknown*>(main.get())));
  }
  EXPECT_EQ(composite->GetClamping(nullptr), -1);
  EXPECT_EQ(parts(), 1);
  Set(composite.get(), CProfile::kPartValue, a->GetId());  // leaving cleans the remaining rules only
  EXPECT_EQ(parts(), 0);
}

// A rule lists the parts it leaves out: the id set alone sets it, and a part that leaves the
// profile leaves the rule with it, undoably.
TEST_F(ProfileTest, RulesLeaveOutTheirListedPartsAndForgetAPartThatLeaves) {
  using ProfileProp = CPropT<CProfileStyle, XP_PROFILE>;
  auto composite = NewProfile(), a = NewProfile(), b = NewProfile();
  composite->AddCompositePart(false, a.get());
  composite->AddCompositePart(false, b.get());
  LONG criterion = -1;
  {
    CAutoUpdate update(static_cast<XProject*>(project.get()));
    criterion = project->CreateCriteria(nullptr, -1);
  }
  XPtr<XChClamping> main;
  XPtr<XChClampingItem> rule;
  XPtr<XChBoxDesign> design;
  XPtr<XChDesignList> list;
  XPtr<XChDesignItem> item;
  ASSERT_EQ(composite->GetClamping(&main), 1);
  ASSERT_TRUE(main->GetItem(criterion, &rule) && rule->GetBoxDesign(&design) && design->GetDesignList(-1, &list));
  ASSERT_TRUE(list->GetItem(XP_PROFILE, &item) && item);
  XCommand enable(kAssignCode, nullptr, rule.get());
  enable.value.SetTag4(1);
  project->ExecuteCommand(enable);
  XPtr<XProperty> mask;
  ASSERT_TRUE(XCreateProp(&mask, XP_DESIGN_ITEM));
  dynamic_cast<CDesignItemStyle&>(*mask).designParam = CProfileStyle::M_PROFILE_IDS;
  mask->SetMembers(CDesignItemStyle::M_DESIGN_PARAM);
  project->ExecuteCommand(XCommand(mask.get(), item.get()));  // the rule's profile style lists ids

  XPtr<ProfileProp> leaveOut;
  ASSERT_TRUE(ProfileProp::Create(&leaveOut));
  leaveOut->members = CProfileStyle::M_PROFILE_IDS;
  leaveOut->profileIds = {a->GetId()};
  project->ExecuteCommand(XCommand(static_cast<XProperty*>(leaveOut.get()), item.get()));
  const auto ruleIds = [&] {
    XPtr<ProfileProp> read;
    ProfileProp::Create(&read);
    read->members = CProfileStyle::M_PROFILE_IDS;
    EXPECT_TRUE(GetObjectProp(item.get(), read.get()));
    return read->profileIds;
  };
  EXPECT_EQ(ruleIds(), (std::set<int32_t>{a->GetId()}));
  CPlainBox box;
  const auto shown = [&] {
    XPtr<XIterator> parts;
    composite->EnumCompositeParts(false, &parts, &box);
    std::vector<LONG> ids;
    for (XPtr<vlx::XObj> part; parts && parts->GetNext(&part) && part;) ids.push_back(XPtr<XChProfile>(part.get())->GetId());
    return ids;
  };
  EXPECT_EQ(shown(), (std::vector<LONG>{b->GetId()}));

  {
    CAutoUpdate update(static_cast<XProject*>(project.get()));
    composite->SetValueById(CProfile::kMemberValue, static_cast<XDataUnknown*>(a.get()), 1);
  }
  EXPECT_TRUE(ruleIds().empty());
  Undo();
  EXPECT_EQ(ruleIds(), (std::set<int32_t>{a->GetId()}));
  EXPECT_EQ(shown(), (std::vector<LONG>{b->GetId()}));
}
