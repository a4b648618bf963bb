// Style texts: how a text splits into items, and what the words of an item's value set in the
// style records; then the items applied to boxes and to the chart.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "ChartBoxesFixture.h"
#include "VLZtxx/records/CL6PosStyle.h"
#include "FieldFormatText.h"
#include "NullHost.h"
#include "ZTChart/richtext/RichTextImpl.h"
#include "ZTChart/text/HeaderFooterFields.h"
#include "ZTViewCtrl/CommonFunctions.h"
#include "ZT5Wizard/styletext/StyleTextApply.h"
#include "publish/CProjectModeScope.h"
#include "vlx/ILSBoxLayout.h"
#include "vlx/XChFieldDef.h"
#include "vlx/XData.h"

namespace {

using namespace styletext;

std::string Items(const CString& text) {
  std::vector<StyleItem> items;
  EXPECT_TRUE(ParseStyleItems(text, items));
  std::string shown;
  for (const StyleItem& item : items)
    shown += "{" + ToUtf8(item.name.str()) + "|" + ToUtf8(item.value.str()) + "|" + ToUtf8(item.option.str()) + "}";
  return shown;
}

TEST(StyleTextItemsTest, ItemsAreNameQuotedValueAndBracketedOption) {
  const struct {
    const WCHAR* text;
    const char* items;
  } cases[] = {
      {u"box=\"roundrect, double, red\"", "{box|roundrect, double, red|}"},
      {u"box_fill=\"gradient, vertical [red, blue]\",font=\"Arial, 12, bold [name][, title]\"",
       "{box_fill|gradient, vertical|red, blue}{font|Arial, 12, bold|name, title}"},
      {u" box = \u201Ccircle\u201D , font=\"bold\"", "{box|circle|}{font|bold|}"},
      {u"box=\"circle\", font=\"bold", "{box|circle|}"},
      {u"box=\"circle\"font=\"bold\"", "{box|circle|}"},
      {u"lonely, box=\"rect\"", "{lonely||}{box|rect|}"},
      // A name-less value reads as a name; an empty value stores nothing.
      {u"=\"rect\", box=\"\", font=\"bold\"", "{rect||}{font|bold|}"},
      // A bracket left open drops its item, and nothing of it reaches the next one.
      {u"font=\"bold [name\", box=\"rect\"", "{box|rect|}"},
      {u"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(Items(c.text), c.items) << ToUtf8(c.text);
}

TEST(StyleTextItemsTest, TrimmingTakesEveryCharacterOfTheSetFromBothEnds) {
  EXPECT_EQ(TrimChars(u" ,\"bold\", ", u" ,\"").str(), u"bold");
  EXPECT_EQ(TrimChars(u" , ", u" ,").str(), u"");
  EXPECT_EQ(SplitWords(u",bold, italic", u" ").size(), 3u);
}

const BoxStyleSection* Section(const WCHAR* name) { return FindStyleSection(name); }

TEST(StyleTextWordsTest, SectionsAreFoundWithoutRegardToCaseAndSpaces) {
  EXPECT_EQ(Section(u"Box Shadow"), nullptr);
  EXPECT_STREQ(reinterpret_cast<const char*>(Section(u"BOX_SHA DOW")->name),
               reinterpret_cast<const char*>(u"box_shadow"));
  EXPECT_EQ(Section(u"Connector"), Section(u"connector"));
  EXPECT_EQ(Section(u"frame"), nullptr);
  EXPECT_TRUE(FindChartStyleSection(u"Center_ Header"));
  EXPECT_FALSE(FindChartStyleSection(u"Center Header"));
}

TEST(StyleTextWordsTest, BoxWordsSetShapeBorderAndItsLine) {
  CBoxStyle box;
  ASSERT_TRUE(ParseBoxWords(box, Section(u"box"), u"Circle, dashed, triple, blue, nonsense"));
  EXPECT_EQ(box.shape, SHAPE_CIRCLE);
  EXPECT_EQ(box.lineStyle, LINE_DASHED);
  EXPECT_EQ(box.style, BORDER_TRIPLE);
  EXPECT_EQ(box.lineColor, 0xFF0000u);
  EXPECT_EQ(box.members, CBoxStyle::M_SHAPE | CBoxStyle::M_LINE_STYLE | CBoxStyle::M_STYLE | CBoxStyle::M_LINE_COLOR);
  EXPECT_FALSE(ParseBoxWords(box, nullptr, u"rect"));
}

TEST(StyleTextWordsTest, FontWordsStartFromPlainCentredText) {
  const struct {
    const WCHAR* value;
    LONG height;
    LONG weight;
    uint8_t align;
    const WCHAR* face;
    LONG members;
  } cases[] = {
      {u"12", -12, 400, 6, u"", 0x11E},
      {u"300", -72, 400, 6, u"", 0x11E},
      {u"3", -8, 400, 6, u"", 0x11E},
      {u"99999999999999999999", -72, 400, 6, u"", 0x11E},
      {u"Liberation Sans, bold, center, vcenter", 0, 700, 30, u"Liberation Sans", 0x11D},
      {u"italic, underline, right, wordwrap, strikeout", 0, 400, 2, u"", 0x33C},
      {u"A Face Whose Name Is Far Too Long To Keep", 0, 400, 6, u"", 0x11C},
  };
  for (const auto& c : cases) {
    CTextStyle text;
    ASSERT_TRUE(ParseFontWords(text, Section(u"font"), c.value));
    EXPECT_EQ(text.font.lfHeight, c.height) << ToUtf8(c.value);
    EXPECT_EQ(text.font.lfWeight, c.weight) << ToUtf8(c.value);
    EXPECT_EQ(text.align, c.align) << ToUtf8(c.value);
    EXPECT_EQ(std::u16string(text.font.lfFaceName), c.face) << ToUtf8(c.value);
    EXPECT_EQ(text.members, c.members) << ToUtf8(c.value);
  }
  CTextStyle text;
  ParseFontWords(text, Section(u"font"), u"italic, underline, red");
  EXPECT_TRUE(text.font.lfItalic && text.font.lfUnderline);
  EXPECT_EQ(text.color, 0x0000FFu);
}

TEST(StyleTextWordsTest, ShadowNumbersArePointsAndTheSecondOfEachFillsTheSecondField) {
  CShadowStyle shadow;
  ASSERT_TRUE(ParseShadowWords(shadow, Section(u"box_shadow"), u"drop, 5, 10, red, up_left"));
  EXPECT_EQ(shadow.style, SHADOW_DROP);
  EXPECT_DOUBLE_EQ(shadow.offsetHorizontal, 5.0 / 72);
  EXPECT_DOUBLE_EQ(shadow.offsetVertical, 10.0 / 72);
  EXPECT_EQ(shadow.shadowColor, 0x0000FFu);
  EXPECT_EQ(shadow.direction, SHADOW_LEFT_UP);
  EXPECT_EQ(shadow.members, 0x1F);
  CShadowStyle two;
  ParseShadowWords(two, Section(u"font_shadow"), u"raised, red, blue, 1.5.7");
  EXPECT_EQ(two.hiliteColor, 0xFF0000u);
  EXPECT_DOUBLE_EQ(two.offsetHorizontal, 1.5 / 72);
  EXPECT_EQ(two.members, 0x33);
}

TEST(StyleTextWordsTest, ConnectorWordsSetPatternColourWidthAndEndMarks) {
  CLineStyle line;
  ASSERT_TRUE(ParseConnectorWords(line, Section(u"connector"), u"dashed, green, 2, in"));
  EXPECT_EQ(line.style, LINE_DASHED);
  EXPECT_DOUBLE_EQ(line.width, 2.0 / 72);
  EXPECT_EQ(line.endArrow.arrowKind, 1);
  EXPECT_EQ(line.startArrow.arrowKind, 0);
  EXPECT_EQ(line.members, 0x3D);
  CLineStyle wide;
  ParseConnectorWords(wide, Section(u"connector"), u"40");
  EXPECT_DOUBLE_EQ(wide.width, 6.0 / 72);
}

struct StyleTextApplyTest : ChartBoxesFixture {
  LONG name = -1, title = -1;
  StyleFieldNames names;
  void SetUp() override {
    ChartBoxesFixture::SetUp();
    name = NewField(u"Name");
    title = NewField(u"Title");
    names = {{u"name", name}, {u"title", title}};
  }
  template <class Style>
  Style Read(vlx::XObj* object, EXProperty kind) {
    XPtr<XProperty> property;
    auto* proped = dynamic_cast<XProped*>(object);
    EXPECT_TRUE(proped && XCreateProp(&property, kind));
    property->SetMembers(Style::kMaskLimit);
    EXPECT_TRUE(proped->GetProp(0, property.get()));
    return *dynamic_cast<Style*>(property.get());
  }
  std::vector<XPtr<vlx::XObj>> Fields(XChPosition* box) {
    std::vector<XPtr<vlx::XObj>> fields;
    XPtr<XIterator> list;
    box->EnumFields(&list);
    for (XPtr<vlx::XObj> item; list && list->GetNext(&item);) fields.push_back(item);
    return fields;
  }
  LONG FieldId(vlx::XObj* field) {
    XPtr<XChFieldDef> def;
    auto* shown = dynamic_cast<XChField*>(field);
    return shown && shown->GetFieldDef(&def) && def ? def->GetId() : -1;
  }
};

TEST_F(StyleTextApplyTest, TheBoxShowsTheNamedFieldsAndAFontChangesOnlyTheBracketedOne) {
  const XPtr<XChPosition> box = Below(top.get());
  EXPECT_FALSE(ApplyPositionSection(&names, box.get(), {u"fields_show", u"", u"unknown, nothing"}));
  ASSERT_TRUE(ApplyPositionSection(&names, box.get(), {u"Fields_Show", u"", u"title, unknown, Name"}));
  const CL6PosStyle content = Read<CL6PosStyle>(box.get(), XP_L6_POS);
  XPtr<vlxl6::ILSBoxLayout> layout(content.layout.get());
  ASSERT_TRUE(layout);
  XPtr<XIterator> list;
  layout->EnumShownFieldDefs(&list);
  std::vector<LONG> shown;
  for (XPtr<vlx::XObj> item; list && list->GetNext(&item);) shown.push_back(item->QueryFieldDef()->GetId());
  std::sort(shown.begin(), shown.end());
  EXPECT_EQ(shown, (std::vector<LONG>{name, title}));

  const std::vector<XPtr<vlx::XObj>> fields = Fields(box.get());
  ASSERT_GE(fields.size(), 2u);
  const LONG bold = FieldId(fields[1].get());
  names[u"bold one"] = bold;
  ASSERT_TRUE(ApplyFormatText(box.get(), u"font=\"bold [Bold One]\"", &names));
  for (const XPtr<vlx::XObj>& field : fields)
    EXPECT_EQ(Read<CTextStyle>(field.get(), XP_TEXT).font.lfWeight, FieldId(field.get()) == bold ? 700 : 400);
  ASSERT_TRUE(ApplyFormatText(box.get(), u"font=\"italic\"", &names));
  for (const XPtr<vlx::XObj>& field : Fields(box.get())) EXPECT_TRUE(Read<CTextStyle>(field.get(), XP_TEXT).font.lfItalic);
}

TEST_F(StyleTextApplyTest, LaterItemsOverrideEarlierOnesAndAnUnknownSectionLeavesTheRest) {
  const XPtr<XChPosition> box = Below(top.get());
  ASSERT_TRUE(ApplyPositionStyleText(&names, box.get(),
                                     u"box=\"rect\", frame=\"x\", BOX=\"circle, dashed\", box_shadow=\"drop, 4\""));
  const CBoxStyle look = Read<CBoxStyle>(box.get(), XP_BOX);
  EXPECT_EQ(look.shape, SHAPE_CIRCLE);
  EXPECT_EQ(look.lineStyle, LINE_DASHED);
  EXPECT_EQ(Read<CShadowStyle>(box.get(), XP_BOX_SHADOW).style, SHADOW_DROP);
  EXPECT_FALSE(ApplyPositionSection(&names, box.get(), {u"frame", u"", u"x"}));
  EXPECT_FALSE(ApplyPositionStyleText(&names, box.get(), u""));
  EXPECT_FALSE(ApplyPositionStyleText(&names, nullptr, u"box=\"rect\""));
}

// Applied in turn to one box, each text reports whether the box or one of its fields looks
// different afterwards.
TEST_F(StyleTextApplyTest, AFormatTextReportsAChangeOnlyWhenTheBoxLooksDifferent) {
  const XPtr<XChPosition> box = Below(top.get());
  const struct {
    const char16_t* text;
    bool changed;
  } steps[] = {
      {u"box=\"circle\"", true},      {u"box=\"circle\"", false},         {u"box=\"rect\"", true},
      {u"font=\"bold\"", true},       {u"font=\"bold\"", false},          {u"fields_show=\"title, Name\"", true},
      {u"fields_show=\"title, Name\"", false}, {u"frame=\"x\"", false},    {u"", false},
  };
  for (const auto& step : steps)
    EXPECT_EQ(ApplyFormatTextChanged(box.get(), step.text, &names), step.changed) << ToUtf8(step.text);
}

TEST_F(StyleTextApplyTest, AConnectorStylesTheBoxsLineAndWithoutEndMarksItsParents) {
  const XPtr<XChPosition> middle = Below(top.get());
  const XPtr<XChPosition> box = Below(middle.get());
  ASSERT_TRUE(ApplyPositionStyleText(&names, box.get(), u"connector=\"dashed, red, 2, in\""));
  const CLineStyle own = Read<CLineStyle>(box.get(), XP_LINE);
  EXPECT_EQ(own.style, LINE_DASHED);
  EXPECT_EQ(own.color, 0x0000FFu);
  EXPECT_DOUBLE_EQ(own.width, 2.0 / 72);
  EXPECT_EQ(own.endArrow.arrowKind, 1);
  const CLineStyle parents = Read<CLineStyle>(middle.get(), XP_LINE);
  EXPECT_EQ(parents.style, LINE_DASHED);
  EXPECT_EQ(parents.endArrow.arrowKind, 0);
}

TEST_F(StyleTextApplyTest, FillsTakeGradientColoursFromTheOptionAndPicturesKeepCommasInTheirPath) {
  const XPtr<XChPosition> box = Below(top.get());
  ASSERT_TRUE(ApplyPositionStyleText(&names, box.get(), u"box_fill=\"gradient, vertical, 2 [red, nocolour, blue]\""));
  CBackground fill = Read<CBoxStyle>(box.get(), XP_BOX).background;
  EXPECT_EQ(fill.style, CBackground::STYLE_GRADIENT);
  EXPECT_EQ(fill.gradStyle, 0x100);
  EXPECT_EQ(fill.gradVar, 2);
  EXPECT_EQ(fill.color, 0x0000FFu);
  EXPECT_EQ(fill.gradColor2, 0xFF0000u);
  EXPECT_EQ(fill.gradType, 0x8000);
  EXPECT_EQ(fill.fillFlags, CBackground::kAlignToBox);

  CBoxStyle picture;
  picture.background.fillFlags = CBackground::kAlignToBox;
  ASSERT_TRUE(ParseFillWords(project.get(), picture, Section(u"box_fill"), u"picture, </pictures/a,b.png>, fittochart", u""));
  EXPECT_EQ(picture.background.style, CBackground::STYLE_PICTURE);
  EXPECT_EQ(picture.background.fillFlags, 0u);
  ASSERT_TRUE(picture.background.picture);
  EXPECT_EQ(picture.background.imageFlags & 0x3FF, 0x11Eu);
  EXPECT_EQ(picture.background.color, CBackground::kWhite);

  StyleWord work;
  EXPECT_EQ(MatchStyleWord(work, u"<https://example.org/a.png>", *Section(u"box_fill")), 0);
  EXPECT_EQ(work.member, 64u);
  EXPECT_EQ(MatchStyleWord(work, u"</pictures/a.png>", *Section(u"box_fill")), 0);
  EXPECT_EQ(work.member, 32u);
  EXPECT_EQ(MatchStyleWord(work, u"<>", *Section(u"box_fill")), -1);
}

TEST_F(StyleTextApplyTest, TheChartItemNamesTheChartAndStylesItsBackground) {
  EXPECT_FALSE(ApplyChartStyleText(project.get(), u"", u""));
  ASSERT_TRUE(ApplyChartStyleText(project.get(), u"Chart=\"Staff\", chart=\"Other\"",
                                  u"chart=\"roundrect\", chart_fill=\"solidfill, green\", Chart=\"circle\""));
  EXPECT_EQ(ToUtf8(dynamic_cast<XObject*>(chart.get())->GetName().str()), "Staff");
  XPtr<XChSubChart> subChart;
  ASSERT_TRUE(chart->GetMainSubChart2(&subChart) && subChart);
  CProjectModeScope masterPage(project.get(), 2);
  // A sub-chart's background has no shape of its own.
  const CBoxStyle look = Read<CBoxStyle>(subChart.get(), XP_BOX);
  COLORREF green = 0;
  ASSERT_TRUE(StringToColor(u"green", green, true));
  EXPECT_EQ(look.background.style, CBackground::STYLE_SIMPLE);
  EXPECT_EQ(look.background.color, green);
  EXPECT_EQ(look.background.fillFlags, 0u);
}

// A project whose host turns texts into rich text, as the program's does.
struct StyleTextSubTitleTest : ::testing::Test {
  struct CRichHost : CNullHost {
    XRichText* getRichText() const override { return const_cast<CRichTextImpl*>(&service); }
    CRichTextImpl service{GetHFTargetList()};
  } host;
  XPtr<XProject> project;
  XPtr<XChSubChart> subChart;
  void SetUp() override {
    ASSERT_EQ(XCreateProject(&project, &host, true, nullptr), 0);
    XPtr<XIterator> items;
    XPtr<vlx::XObj> item;
    project->EnumScenarios(&items);
    ASSERT_TRUE(items && items->GetNext(&item));
    XPtr<XChScenario>(item.get())->EnumCharts(&items);
    ASSERT_TRUE(items && items->GetNext(&item));
    ASSERT_TRUE(XPtr<XChart>(item.get())->GetMainSubChart2(&subChart) && subChart);
  }
  XPtr<XChSubTitle> SubTitle(LONG id) {
    XPtr<XChSubTitle> subTitle;
    subChart->GetSubTitle(id, &subTitle);
    return subTitle;
  }
};

TEST_F(StyleTextSubTitleTest, TitlesAndFootersTakeTheTextInTheirFormatsFont) {
  ASSERT_TRUE(SubTitle(0) && SubTitle(5));
  ASSERT_TRUE(ApplyChartStyleText(project.get(), u"Title=\"Staff 2026\"",
                                  u"font=\"Liberation Serif, 20, italic\", Font=\"bold\", font_shadow=\"drop\""));
  ASSERT_TRUE(ApplyChartSection(project.get(), u"center_FOOTER", u"Page", u""));
  XVariant plain;
  SubTitle(0)->GetPlainText(plain, false);
  EXPECT_EQ(ToUtf8(plain.GetText()), "Staff 2026");
  CTextStyle text(CTextStyle::kMaskLimit);
  ASSERT_TRUE(SubTitle(0)->GetTextStyle(text));
  EXPECT_EQ(std::u16string(text.font.lfFaceName), u"Liberation Serif");
  EXPECT_EQ(text.font.lfHeight, -20);
  EXPECT_TRUE(text.font.lfItalic);
  EXPECT_EQ(text.font.lfWeight, 400);
  CShadowStyle shadow(CShadowStyle::kMaskLimit);
  ASSERT_TRUE(SubTitle(0)->GetShadowStyle(shadow));
  EXPECT_EQ(shadow.style, SHADOW_DROP);
  SubTitle(5)->GetPlainText(plain, false);
  EXPECT_EQ(ToUtf8(plain.GetText()), "Page");
  EXPECT_FALSE(ApplyChartSection(project.get(), u"legend", u"x", u""));
}

// A chart format reports a change when the chart's name, background or a title looks different.
TEST_F(StyleTextSubTitleTest, AChartFormatReportsAChangeOnlyWhenTheChartLooksDifferent) {
  const struct {
    const char16_t *text, *formats;
    bool changed;
  } steps[] = {
      {u"Title=\"Staff 2026\"", u"font=\"bold\"", true},  {u"Title=\"Staff 2026\"", u"font=\"bold\"", false},
      {u"Title=\"Staff 2027\"", u"font=\"bold\"", true},  {u"Chart=\"Staff\"", u"", true},
      {u"Chart=\"Staff\"", u"", false},                     {u"Chart=\"Staff\"", u"chart_fill=\"solidfill, green\"", true},
      {u"legend=\"x\"", u"", false},
  };
  for (const auto& step : steps)
    EXPECT_EQ(ApplyChartFormatTextChanged(project.get(), step.text, step.formats), step.changed) << ToUtf8(step.text);
}

// The caller's one step takes every command of a text, so one Undo gives the boxes back.
TEST_F(StyleTextSubTitleTest, OneUndoOfTheCallersStepRestoresTheBoxes) {
  XPtr<XChPosition> top;
  subChart->ForEachBox([](XChPosition* box, void* first) {
    if (!*static_cast<XPtr<XChPosition>*>(first)) *static_cast<XPtr<XChPosition>*>(first) = box;
  }, &top, false, false);
  XPtr<XChPosition> middle, box;
  ASSERT_TRUE(top && top->Insert(2, &middle) && middle->Insert(2, &box));
  const auto read = [](vlx::XObj* object, EXProperty kind) {
    XPtr<XProperty> property;
    XCreateProp(&property, kind);
    property->SetMembers(0x7F);
    dynamic_cast<XProped*>(object)->GetProp(0, property.get());
    return property;
  };
  const auto shape = [&] { return dynamic_cast<CBoxStyle&>(*read(box.get(), XP_BOX)).shape; };
  const auto line = [&](XChPosition* of) { return dynamic_cast<CLineStyle&>(*read(of, XP_LINE)); };
  const EBoxShape shapeBefore = shape();
  const CLineStyle lineBefore = line(box.get()), parentsBefore = line(middle.get());
  const StyleFieldNames names;
  project->BeginUpdate(0, 0, true);
  ApplyPositionStyleText(&names, box.get(), u"box=\"circle\", connector=\"dotted, red, 3, in, out\"");
  project->EndUpdate(0, false);
  ASSERT_EQ(shape(), SHAPE_CIRCLE);
  ASSERT_EQ(line(box.get()).endArrow.arrowKind, 1);
  XCommand undo(kUndoRedoCode, nullptr, nullptr);
  undo.value.SetTag5(-1);
  project->ExecuteCommand(undo);
  EXPECT_EQ(shape(), shapeBefore);
  const CLineStyle lineAfter = line(box.get());
  EXPECT_EQ(lineAfter.style, lineBefore.style);
  EXPECT_EQ(lineAfter.endArrow.arrowKind, lineBefore.endArrow.arrowKind);
  EXPECT_EQ(lineAfter.startArrow.arrowKind, lineBefore.startArrow.arrowKind);
  EXPECT_EQ(line(middle.get()).color, parentsBefore.color);
}

}  // namespace
