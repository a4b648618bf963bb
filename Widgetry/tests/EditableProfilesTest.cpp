// Editable profiles over a real project: what a save writes for each kind and what reading it
// back gives, what a change of kind drops, the composite's lists and widths, the conditional
// formats' effect on the modified state, the Advanced Profile Setting switches and the Composite
// Profile Layout's widths.
#include <gtest/gtest.h>

#include <QTimer>

#include "DialogProbes.h"
#include "ItemsFixture.h"
#include "VLZtxx/records/CBoxStyle.h"
#include "VLZtxx/records/CProfileStyle.h"
#include "Widgetry/AdvProfileOptions.h"
#include "Widgetry/ProfileLayoutDlg.h"
#include "Widgetry/XProfile.h"
#include "sheets/CallCondFormat.h"
#include "vlx/XPropAgent.h"

namespace {

class EditableProfilesTest : public ::testing::Test {
protected:
  EditableProfilesTest() : project(ProjectWithFields(host, {{u"Name"}, {u"Title"}, {u"Phone"}})) {}

  // The profile saved, then read back from its stored profile.
  XPtr<XProfile> SavedAndReread(XProfile& profile) {
    EXPECT_TRUE(profile.Save(project.get()));
    XPtr<XProfile> reread;
    XProfile::NewProfile(&reread, profile.GetOriginalProfile(), project.get(), nullptr);
    return reread;
  }
  XPtr<XProfile> StoredStandard(const char16_t* name) {
    XPtr<XProfile> profile(new XProfile(name, project.get(), nullptr, true));
    profile->Save(project.get());
    return profile;
  }
  static std::vector<std::u16string> LineNames(const XProfile& profile) {
    std::vector<std::u16string> names;
    for (const XPtr<XProfDirItem>& line : profile.lines) names.push_back(line->fieldName.str());
    return names;
  }
  static size_t StoredLines(XChProfile* profile) {
    XPtr<XIterator> items;
    profile->EnumProfileItems(&items);
    return items ? size_t(items->GetSize()) : 0;
  }
  static std::vector<LONG> List(const XProfile& profile, bool selected) {
    std::vector<LONG> ids;
    profile.GetCompositeProfiles(ids, selected);
    return ids;
  }

  CNullHost host;
  XPtr<XProject> project;
};

TEST_F(EditableProfilesTest, AStandardProfileIsReadBackWithItsLinesSwitchesAndBox) {
  XProfile profile(u"Staff", project.get(), nullptr, true);
  ASSERT_EQ(LineNames(profile), (std::vector<std::u16string>{u"Name", u"Title", u"Phone"}));
  std::swap(profile.lines[0], profile.lines[2]);
  profile.showGrid = false;
  profile.excludeFromSelector = true;
  auto& box = dynamic_cast<CBoxStyle&>(*profile.standardBox);
  box.lineColor = 0x123456;
  box.members = CBoxStyle::M_LINE_COLOR;

  XPtr<XProfile> reread = SavedAndReread(profile);
  ASSERT_TRUE(reread);
  EXPECT_EQ(NameOf(static_cast<vlx::XObj*>(profile.GetOriginalProfile())), u"Staff");
  EXPECT_EQ(LineNames(*reread), (std::vector<std::u16string>{u"Phone", u"Title", u"Name"}));
  EXPECT_EQ(reread->kind, XProfile::kStandard);
  EXPECT_FALSE(reread->showGrid);
  EXPECT_TRUE(reread->excludeFromSelector);
  EXPECT_TRUE(reread->displayForTopBox);
  EXPECT_EQ(dynamic_cast<CBoxStyle&>(*reread->standardBox).lineColor, COLORREF(0x123456));
  EXPECT_FALSE(reread->modified);
  EXPECT_FALSE(reread->Save(project.get())) << "an unchanged copy writes nothing";

  // Saved again with a line fewer, the stored profile keeps only the lines listed.
  reread->lines.pop_back();
  reread->SetModified();
  EXPECT_EQ(LineNames(*SavedAndReread(*reread)), (std::vector<std::u16string>{u"Phone", u"Title"}));
}

TEST_F(EditableProfilesTest, AChangeOfKindDropsWhatTheNewKindDoesNotShow) {
  XPtr<XProfile> part = StoredStandard(u"Part");
  XPtr<XProfile> html = StoredStandard(u"Page");
  ASSERT_EQ(StoredLines(html->GetOriginalProfile()), 3u);
  html->kind = XProfile::kHtml;
  html->htmlText = u"<b>%Name%</b>";
  html->SetModified();
  XPtr<XProfile> page = SavedAndReread(*html);
  EXPECT_EQ(page->kind, XProfile::kHtml);
  EXPECT_EQ(page->htmlText, CString(u"<b>%Name%</b>"));
  EXPECT_EQ(StoredLines(html->GetOriginalProfile()), 0u) << "an HTML page keeps no lines";

  XProfile composite(u"Both", project.get(), nullptr, false);
  composite.kind = XProfile::kComposite;
  const LONG partId = part->GetOriginalProfile()->GetId();
  composite.AddCompositeProfile(partId, true);
  XPtr<XProfile> shown = SavedAndReread(composite);
  EXPECT_EQ(List(*shown, true), std::vector<LONG>{partId});
  shown->kind = XProfile::kStandard;
  shown->lines.push_back(XPtr<XProfDirItem>(new XProfDirItem(nullptr, project.get(), false, {})));
  shown->SetModified();
  XPtr<XProfile> standard = SavedAndReread(*shown);
  EXPECT_EQ(standard->kind, XProfile::kStandard);
  EXPECT_TRUE(List(*standard, true).empty());
  XPtr<XIterator> parts;
  composite.GetOriginalProfile()->EnumCompositeParts(false, &parts, nullptr);
  EXPECT_EQ(parts->GetSize(), 0) << "a standard profile links no parts";
}

TEST_F(EditableProfilesTest, ACompositeKeepsItsListsInOrderAndAWidthForEverySelectedProfile) {
  XPtr<XProfile> a = StoredStandard(u"A"), b = StoredStandard(u"B"), c = StoredStandard(u"C");
  const LONG idA = a->GetOriginalProfile()->GetId(), idB = b->GetOriginalProfile()->GetId(),
             idC = c->GetOriginalProfile()->GetId();
  XProfile composite(u"Composite", project.get(), nullptr, false);
  composite.kind = XProfile::kComposite;
  EXPECT_TRUE(composite.AddCompositeProfile(idB, true));
  EXPECT_TRUE(composite.AddCompositeProfile(idA, true));
  EXPECT_FALSE(composite.AddCompositeProfile(idA, true)) << "each profile once";
  EXPECT_TRUE(composite.AddCompositeProfile(idC, false));
  EXPECT_EQ(List(composite, true), (std::vector<LONG>{idB, idA}));
  EXPECT_EQ(composite.GetCompViewWidth(idB), -1);
  composite.SetCompViewWidth(idB, 60);
  composite.SetCompViewType(XProfile::kViewFixedWidth);

  XPtr<XProfile> reread = SavedAndReread(composite);
  EXPECT_EQ(composite.GetCompViewWidth(idA), 0) << "recorded by the save";
  EXPECT_EQ(reread->kind, XProfile::kComposite);
  EXPECT_EQ(List(*reread, true), (std::vector<LONG>{idB, idA}));
  EXPECT_EQ(List(*reread, false), std::vector<LONG>{idC});
  EXPECT_EQ(reread->GetCompViewWidth(idB), 60);
  EXPECT_EQ(reread->GetCompViewWidth(idA), 0);
  EXPECT_EQ(reread->GetCompViewType(), XProfile::kViewFixedWidth) << "columns, not rows";
  CProfileStyle style(CProfileStyle::kAllMembers);
  composite.GetOriginalProfile()->GetProfileStyle(style);
  EXPECT_EQ(style.flags & 0x18, 0x10u);

  // Reordered and with one profile fewer, the stored parts follow.
  reread->RemoveCompositeProfile(idB, true);
  reread->AddCompositeProfile(idB, true);
  reread->RemoveCompositeProfile(idC, false);
  reread->SetModified();
  XPtr<XProfile> again = SavedAndReread(*reread);
  EXPECT_EQ(List(*again, true), (std::vector<LONG>{idA, idB}));
  EXPECT_TRUE(List(*again, false).empty());
}

// A copy of a profile that was never saved still has its lines and looks.
TEST_F(EditableProfilesTest, ACopyDuplicatesTheLinesOfANewProfile) {
  XProfile profile(u"New", project.get(), nullptr, true);
  XProfile copy(profile);
  ASSERT_EQ(copy.lines.size(), 3u);
  EXPECT_NE(copy.lines[0].get(), profile.lines[0].get());
  EXPECT_NE(copy.standardBox.get(), profile.standardBox.get());
  XProfile shared(u"Other", nullptr, nullptr, false);
  shared = profile;
  EXPECT_EQ(shared.lines[0].get(), profile.lines[0].get()) << "assignment shares them";
}

class ScriptedConditions : public ICallCondFormat {
public:
  bool Prepare(XChProfile*, const std::vector<LONG>& ids) override {
    prepared = ids;
    return true;
  }
  int Run(CWnd*) override { return answer; }
  void Apply() override { ++applied; }
  int answer = 2;
  int applied = 0;
  std::vector<LONG> prepared;
};

TEST_F(EditableProfilesTest, OnlyConfirmedConditionsChangeTheProfileAndAreAppliedBySave) {
  ScriptedConditions conditions;
  XPtr<XProfile> stored = StoredStandard(u"Conditional");
  XPtr<XProfile> profile;
  XProfile::NewProfile(&profile, stored->GetOriginalProfile(), project.get(), &conditions);
  profile->DoCallCondFormat(nullptr);
  EXPECT_FALSE(profile->modified) << "cancelled";
  conditions.answer = 1;
  profile->DoCallCondFormat(nullptr);
  EXPECT_TRUE(profile->modified);
  EXPECT_TRUE(profile->Save(project.get()));
  EXPECT_EQ(conditions.applied, 1);
}

// The stored style goes into the list with the composite option as the copy has it.
TEST_F(EditableProfilesTest, TheProfilesStyleJoinsAPropertyList) {
  XPtr<XProfile> stored = StoredStandard(u"Listed");
  CStdPropList list;
  XProfile fresh(u"Fresh", project.get(), nullptr, false);
  EXPECT_FALSE(fresh.AddProfilePropeties(&list)) << "no stored profile";
  stored->AddCompViewType(XProfile::kViewOption);
  ASSERT_TRUE(stored->AddProfilePropeties(&list));
  auto* style = dynamic_cast<CProfileStyle*>(list.Find(XP_PROFILE));
  ASSERT_NE(style, nullptr);
  EXPECT_EQ(style->flags & 0x20, 0x20u);
}

TEST_F(EditableProfilesTest, AdvancedSwitchesMarkTheProfileOnlyWhenOneChanged) {
  const struct {
    const char* what;
    std::vector<int> clicks;
    bool modified, showGrid;
  } cases[] = {
      {"no change", {}, false, true},
      {"grid toggled twice", {CAdvProfileOptions::IDC_SHOW_GRID, CAdvProfileOptions::IDC_SHOW_GRID}, false, true},
      {"grid toggled once", {CAdvProfileOptions::IDC_SHOW_GRID}, true, false},
  };
  XPtr<XProfile> stored = StoredStandard(u"Switches");
  for (const auto& c : cases) {
    XPtr<XProfile> profile;
    XProfile::NewProfile(&profile, stored->GetOriginalProfile(), project.get(), nullptr);
    CAdvProfileOptions dialog(nullptr, profile.get());
    QTimer::singleShot(0, [&] {
      for (int id : c.clicks) Button(&dialog, id)->click();
      Button(&dialog, IDOK)->click();
    });
    EXPECT_EQ(dialog.DoModal(), IDOK) << c.what;
    EXPECT_EQ(profile->modified, c.modified) << c.what;
    EXPECT_EQ(profile->showGrid, c.showGrid) << c.what;
    EXPECT_TRUE(profile->displayForTopBox) << c.what;
  }
}

// Missing widths become an equal share at once, even when the dialog is cancelled; typed widths
// below 1 or without a number are 0; a profile the project no longer has gets no row and keeps
// its width; rows lock the list.
TEST_F(EditableProfilesTest, TheLayoutDialogSharesMissingWidthsAndTakesTypedNumbers) {
  XPtr<XProfile> a = StoredStandard(u"A"), b = StoredStandard(u"B"), c = StoredStandard(u"C");
  XPtr<XProfile> held(new XProfile(u"Composite", project.get(), nullptr, false));  // the dialogs hold it too
  XProfile& composite = *held;
  composite.kind = XProfile::kComposite;
  constexpr LONG kGone = 999;
  for (const XPtr<XProfile>& part : {a, b, c}) composite.AddCompositeProfile(part->GetOriginalProfile()->GetId(), true);
  composite.AddCompositeProfile(kGone, true);
  composite.SetCompViewWidth(kGone, 7);
  composite.SetCompViewType(0);
  const auto widths = [&] {
    std::vector<LONG> all;
    for (LONG id : List(composite, true)) all.push_back(composite.GetCompViewWidth(id));
    return all;
  };
  {
    CProfileLayoutDlg dialog(&composite, project.get(), nullptr);
    QTimer::singleShot(0, [&] {
      ASSERT_EQ(dialog.Widths().GetItemCount(), 3);
      EXPECT_EQ(dialog.Widths().GetItemText(0, 0), CString(u"25 %")) << "a quarter: four profiles are listed";
      EXPECT_EQ(dialog.Widths().GetItemText(2, 1), CString(u"C"));
      Button(&dialog, IDCANCEL)->click();
    });
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
  }
  EXPECT_EQ(widths(), (std::vector<LONG>{25, 25, 25, 7}));

  CProfileLayoutDlg dialog(&composite, project.get(), nullptr);
  QTimer::singleShot(0, [&] {
    EXPECT_FALSE(dialog.Widths().IsWindowEnabled()) << "columns of free widths";
    Button(&dialog, CProfileLayoutDlg::IDC_FIXED_WIDTH)->click();
    EXPECT_TRUE(dialog.Widths().IsWindowEnabled());
    const auto type = [&](int row, const WCHAR* text) {
      NMLVDISPINFO notice{{dialog.Widths().GetSafeHwnd(), CProfileLayoutDlg::IDC_WIDTHS, LVN_ENDLABELEDIT}, {}};
      notice.item.iItem = row;
      notice.item.pszText = const_cast<LPWSTR>(text);
      dialog.SendMessage(WM_NOTIFY, CProfileLayoutDlg::IDC_WIDTHS, LPARAM(&notice));
      return dialog.Widths().GetItemText(row, 0);
    };
    EXPECT_EQ(type(0, u"-5"), CString(u"0 %"));
    EXPECT_EQ(type(1, u"many"), CString(u"0 %"));
    EXPECT_EQ(type(2, u"60"), CString(u"60 %"));
    EXPECT_EQ(type(0, u"70"), CString(u"70 %")) << "no need to add up to 100";
    Button(&dialog, CProfileLayoutDlg::IDC_ROWS)->click();
    EXPECT_FALSE(dialog.Widths().IsWindowEnabled()) << "rows have no widths";
    Button(&dialog, IDOK)->click();
  });
  EXPECT_EQ(dialog.DoModal(), IDOK);
  EXPECT_EQ(widths(), (std::vector<LONG>{70, 0, 60, 7}));
  EXPECT_EQ(composite.GetCompViewType(), XProfile::kViewRows | XProfile::kViewFixedWidth);
}

}  // namespace
