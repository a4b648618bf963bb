#include <gtest/gtest.h>

#include "ChartFixture.h"
#include "ContextFixture.h"
#include "HtmlOut/HtmlText.h"
#include "VLZtxx/records/CProfileItemStyle.h"
#include "VLZtxx/records/CProfileStyle.h"
#include "profiles/CHSProfileManager.h"
#include "vlx/XChFieldDef.h"
#include "vlx/XChReports.h"

using htmltest::Count;

namespace {

struct CProfilePanelTest : ::testing::Test {
  htmltest::CChartProject project;
  CHSProfileManager& manager = GetManager();

  void SetUp() override { manager.Clear(); }
  void TearDown() override { manager.Clear(); }

  XPtr<XChProfile> NewProfile() {
    XPtr<XChProfile> made;
    project.project->CreateProfile(&made);
    EXPECT_TRUE(made);
    return made;
  }
  LONG NewField() {
    XPtr<XChFieldDef> made;
    project.project->CreateFieldDef(&made, -1);
    return made ? made->GetId() : -1;
  }
  template <class Record>
  void Set(vlx::XObj* target, EXProperty kind, const Record& value) {
    XPtr<XProperty> property;
    ASSERT_TRUE(XCreateProp(&property, kind));
    dynamic_cast<Record&>(*property) = value;
    property->SetMembers(value.members);
    project.project->ExecuteCommand(XCommand(static_cast<vlx::XObj*>(property.get()), target));
  }
  XPtr<XChProfileItem> Item(XChProfile* profile, LONG fieldId) {
    XPtr<XChProfileItem> item;
    EXPECT_TRUE(profile->CreateProfileItem(&item, fieldId, nullptr) && item);
    return item;
  }
  void FixedText(XChProfileItem* item, const WCHAR* text, bool merged = false) {
    CProfileItemStyle look(CProfileItemStyle::M_VALUE | CProfileItemStyle::M_MERGE_COLUMNS);
    look.value.SetString(text);
    look.mergeColumns = merged ? 1 : 0;
    Set(item, XP_PROFILE_ITEM, look);
  }
  void Fills(XChProfileItem* item, COLORREF caption, COLORREF value) {
    CProfileItemStyle look(CProfileItemStyle::M_LABEL_FILL | CProfileItemStyle::M_VALUE_FILL);
    look.labelFill.SetStyle(CBackground::STYLE_SIMPLE);
    look.labelFill.color = caption;
    look.valueFill.SetStyle(CBackground::STYLE_SIMPLE);
    look.valueFill.color = value;
    Set(item, XP_PROFILE_ITEM, look);
  }
  void ShowGrid(XChProfile* profile) {
    CProfileStyle style(CProfileStyle::M_SHOW_GRID);
    style.flags = 1;
    Set(profile, XP_PROFILE, style);
  }
  CString Panels(CHSProfileManager::SubChartKey key) {
    CString out;
    EXPECT_TRUE(manager.GetProfilesHtml(key, out));
    return out;
  }
  XChPosition* Box() { return project.Add(project.root); }
};

}  // namespace

TEST_F(CProfilePanelTest, AWebPageProfileIsAnEmptyPanelWithItsAddress) {
  XPtr<XChProfile> profile = NewProfile();
  CProfileStyle style(CProfileStyle::M_PROFILE_TYPE | CProfileStyle::M_HTML_PROFILE);
  style.profileType = CProfileStyle::PROFILE_HTML;
  style.htmlProfile.SetString(u"pages/it's.html");
  Set(profile.get(), XP_PROFILE, style);
  manager.AddProfile(Box(), 1, profile.get(), nullptr);
  // The apostrophe would end the attribute.
  EXPECT_EQ(Panels(1), FormatText("<div id='prof%d' profileType='html' profileURL='pages/it&#39;s.html' "
                                  "style='BORDER: black thin solid; position:absolute; z-index:1; left: 100px; "
                                  "top: 100px; visibility: hidden;'>\n</div>\n",
                                  int(profile->GetId())));
}

TEST_F(CProfilePanelTest, RowsShowCaptionsFixedTextsAndValueCellsForTheScript) {
  XPtr<XChProfile> profile = NewProfile();
  const LONG field = NewField();
  XPtr<XChProfileItem> named = Item(profile.get(), field);
  XPtr<XChProfileItem> fixed = Item(profile.get(), -1);
  XPtr<XChProfileItem> merged = Item(profile.get(), -1);
  FixedText(fixed.get(), u"<script>alert('x')</script> & more");
  FixedText(merged.get(), u"all across", true);
  ShowGrid(profile.get());
  manager.AddProfile(Box(), 1, profile.get(), nullptr);
  const CString out = Panels(1);

  EXPECT_EQ(out.Find(u"<div id='" + FormatText("prof%d", int(profile->GetId())) + u"'"), 0) << ToUtf8(out.str());
  EXPECT_EQ(Count(out, u"<tr>"), 3);
  // The field's cell has the field's id and starts blank.
  EXPECT_GE(out.Find(FormatText("<td id='%d' class='fnt", int(field))), 0) << ToUtf8(out.str());
  EXPECT_GE(out.Find(u"prof_bottom_brd'>&nbsp;</td>"), 0) << ToUtf8(out.str());
  // Fixed texts are escaped.
  EXPECT_EQ(Count(out, u"<script>"), 0);
  EXPECT_GE(out.Find(u"&lt;script&gt;alert(&#39;x&#39;)&lt;/script&gt; &amp; more"), 0) << ToUtf8(out.str());
  // A merged row is one cell; the grid gives every caption a right border and the rows but the
  // last a bottom border on both cells.
  EXPECT_GE(out.Find(u"<td id='-1' colspan=2 class='"), 0) << ToUtf8(out.str());
  EXPECT_EQ(Count(out, u"colspan"), 1);
  EXPECT_EQ(Count(out, u"prof_right_brd"), 2);
  EXPECT_EQ(Count(out, u"prof_bottom_brd"), 4);
  EXPECT_EQ(Count(out, u"<td class='fnt"), 2);
}

TEST_F(CProfilePanelTest, EachProfileIsOnePanelPerSubChartAndClassesAreNumberedAcrossTheSite) {
  EXPECT_FALSE(manager.HasProfiles(0));
  XPtr<XChProfile> first = NewProfile(), second = NewProfile();
  XPtr<XChProfileItem> a = Item(first.get(), -1), b = Item(second.get(), -1), c = Item(second.get(), -1);
  Fills(a.get(), 0x111111, 0x222222);
  Fills(b.get(), 0x111111, 0x222222);
  Fills(c.get(), 0x333333, 0x222222);
  XChPosition* box = Box();
  for (int i = 0; i < 10; ++i) manager.AddProfile(box, 1, first.get(), nullptr);
  manager.AddProfile(box, 2, first.get(), nullptr);
  manager.AddProfile(box, 2, second.get(), nullptr);
  EXPECT_TRUE(manager.HasProfiles(0));
  EXPECT_TRUE(manager.HasProfiles(2));
  EXPECT_FALSE(manager.HasProfiles(3));
  CString out(u"kept");
  EXPECT_FALSE(manager.GetProfilesHtml(3, out));
  EXPECT_EQ(Count(Panels(1), u"<div "), 1);
  EXPECT_EQ(Count(Panels(2), u"<div "), 2);
  // The third colour anywhere on the site is class 2; equal fonts share a class.
  EXPECT_GE(Panels(2).Find(u"clr2"), 0);
  CString css;
  ASSERT_TRUE(manager.GetProfilesCss(css));
  EXPECT_EQ(Count(css, u".clr"), 3) << ToUtf8(css.str());
  for (const WCHAR* rule : {u".fnt0 {", u".clr0 {", u".clr1 {", u".clr2 {"}) EXPECT_EQ(Count(css, rule), 1) << ToUtf8(css.str());
  EXPECT_EQ(Count(css, u"#333333"), 1);
  EXPECT_GE(css.Find(u".prof_right_brd {"), 0);
  manager.Clear();
  EXPECT_FALSE(manager.HasProfiles(0));
  EXPECT_FALSE(manager.GetProfilesHtml(1, out));
}

TEST_F(CProfilePanelTest, TheProfilesFrameBecomesTheBorderDeclaration) {
  struct Case {
    EBorderStyle style;
    const WCHAR* css;
  };
  for (const Case& c : {Case{BORDER_HAIR, u"border-style: solid; border-color: #ff0000; border-width : 1px;"},
                        Case{EBorderStyle(6), u"border-style: double; border-color: #ff0000; border-width : 3pt;"}}) {
    manager.Clear();
    XPtr<XChProfile> profile = NewProfile();
    Item(profile.get(), -1);
    CBoxStyle frame(CBoxStyle::M_STYLE | CBoxStyle::M_LINE_COLOR);
    frame.style = c.style;
    frame.lineColor = 0x0000FF;
    Set(profile.get(), XP_BOX, frame);
    manager.AddProfile(Box(), 1, profile.get(), nullptr);
    EXPECT_GE(Panels(1).Find(c.css), 0) << int(c.style) << " " << ToUtf8(Panels(1).str());
  }
}
