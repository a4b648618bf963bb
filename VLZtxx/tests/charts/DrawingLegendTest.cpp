// Legends: entries kept in order and numbered by place, edited through a working copy that can be
// cancelled without a trace or committed as one undo step.
#include "DrawingFakes.h"
#include "VLZtxx/properties/CPropT.h"
#include "VLZtxx/properties/XPropAuto.h"
#include "VLZtxx/records/CBoxStyle.h"
#include "VLZtxx/records/CDrawingStyle.h"
#include "charts/drawings/CDrawingLegend.h"
#include "charts/drawings/CDrawingLegendItem.h"
#include "VLZtxx/records/CDrawingLegendItemStyle.h"

using drawfakes::DrawingTest;
using vlx::CDrawing;
using vlx::CDrawingLegend;
using vlx::CDrawingLegendItem;

namespace {

class LegendTest : public DrawingTest {
protected:
  void SetUp() override {
    DrawingTest::SetUp();
    drawing = MakeDrawing(1);
    const int16_t legendCode = 1;
    Step([&] { drawing->SetValueById(CDrawing::kContentValue, &legendCode, 0); });
    legend = dynamic_cast<CDrawingLegend*>(drawing->GetLegend());
  }
  LONG UndoSteps() {
    XPtr<XIterator> steps;
    project->EnumUndoSteps(&steps);
    return steps ? steps->GetSize() : 0;
  }
  static std::vector<std::u16string> Names(XChDrawingLegend* of) {
    XPtr<XIterator> items;
    of->EnumItems(&items);
    std::vector<std::u16string> names;
    for (XPtr<vlx::XObj> item; items->GetNext(&item);) {
      XVariant text;
      XPtr<XChDrawingLegendItem>(item.get())->GetDisplayText(text);
      names.emplace_back(text.GetText());
    }
    return names;
  }
  static XPtr<XChDrawingLegendItem> Add(XChDrawingLegend* to, const char16_t* name) {
    XPtr<XChDrawingLegendItem> item;
    to->AddItem(&item);
    XVariant text;
    text.SetString(name);
    dynamic_cast<CDrawingLegendItem*>(item.get())->SetValue(text);
    return item;
  }
  static std::vector<std::vector<unsigned char>> Written(vlx::CDataUnknown* object) {
    CRecordingWriter writer;
    object->Enumerate(&writer);
    std::vector<std::vector<unsigned char>> out;
    for (const auto& value : writer.values) out.push_back(value.bytes);
    for (vlx::XObj* child : writer.children)
      for (auto& bytes : Written(dynamic_cast<vlx::CDataUnknown*>(child))) out.push_back(bytes);
    return out;
  }

  XPtr<CDrawing> drawing;
  CDrawingLegend* legend = nullptr;
};

}  // namespace

TEST_F(LegendTest, CommittingAWorkingCopyIsOneUndoStep) {
  ASSERT_TRUE(legend);
  const LONG steps = UndoSteps();
  XPtr<XChDrawingLegend> copy;
  ASSERT_TRUE(legend->BeginEdit(&copy));
  Add(copy.get(), u"First");
  Add(copy.get(), u"Second");
  EXPECT_EQ(UndoSteps(), steps);  // the copy leaves no record
  EXPECT_TRUE(Names(legend).empty());

  ASSERT_TRUE(legend->CommitEdit(copy.get()));
  EXPECT_EQ(Names(legend), (std::vector<std::u16string>{u"First", u"Second"}));
  EXPECT_EQ(UndoSteps(), steps + 1);
  Undo();
  EXPECT_TRUE(Names(legend).empty());
}

TEST_F(LegendTest, CancellingAWorkingCopyLeavesTheLegendAsItWas) {
  Add(legend, u"Kept");
  const auto before = Written(legend);
  const LONG steps = UndoSteps();
  XPtr<XChDrawingLegend> copy;
  ASSERT_TRUE(legend->BeginEdit(&copy));
  XPtr<XChDrawingLegendItem> first;
  copy->GetItem(0, &first);
  XVariant renamed;
  renamed.SetString(u"Changed");
  dynamic_cast<CDrawingLegendItem*>(first.get())->SetValue(renamed);
  Add(copy.get(), u"Added");
  XPtr<XChDrawingLegend> nested;
  EXPECT_FALSE(copy->BeginEdit(&nested));
  EXPECT_FALSE(legend->CancelEdit(legend));

  ASSERT_TRUE(legend->CancelEdit(copy.get()));
  EXPECT_EQ(Written(legend), before);
  EXPECT_EQ(UndoSteps(), steps);
  EXPECT_FALSE(legend->CommitEdit(copy.get()));
}

TEST_F(LegendTest, EntriesRecacheOnlyTheirTextRecords) {
  XPtr<XChDrawingLegendItem> item;
  Step([&] { item = Add(legend, u"a"); });
  drawfakes::CMapper mapper;
  dynamic_cast<CDrawingLegendItem*>(item.get())->Recache(&mapper);
  EXPECT_EQ(mapper.offered, (std::vector<LONG>{vlx::kFontFmtClass, vlx::kTextFmtClass}));
}

TEST_F(LegendTest, EntriesAreNumberedByTheirPlace) {
  Add(legend, u"A");
  auto b = Add(legend, u"B");
  auto c = Add(legend, u"C");
  EXPECT_EQ(c->GetId(), 2);
  EXPECT_TRUE(legend->RemoveItem(b.get()));
  EXPECT_EQ(c->GetId(), 1);
  EXPECT_FALSE(legend->RemoveItem(b.get()));

  const LONG steps = UndoSteps();
  const vlx::XPlacePair last{static_cast<XDataUnknown*>(dynamic_cast<CDrawingLegendItem*>(c.get())), nullptr};
  Step([&] { legend->SetValueById(-20, &last, vlx::kLegendItemClass); });  // already last
  EXPECT_EQ(UndoSteps(), steps);
  Step([&] { legend->SetValueById(-36, &last, vlx::kLegendItemClass); });  // to the front
  EXPECT_EQ(Names(legend), (std::vector<std::u16string>{u"C", u"A"}));
  Undo();
  EXPECT_EQ(Names(legend), (std::vector<std::u16string>{u"A", u"C"}));
}

TEST_F(LegendTest, AnEmptyLegendWritesItsCount) {
  CRecordingWriter writer;
  legend->Enumerate(&writer);
  EXPECT_EQ(writer.Ids(), (std::vector<LONG>{CDrawingLegend::kCountValue, -1}));
  EXPECT_EQ(writer.As<LONG>(CDrawingLegend::kCountValue), 0);
  EXPECT_TRUE(writer.children.empty());
}

TEST_F(LegendTest, ANewEntryStandsOutAgainstTheDrawing) {
  XPropAuto<CPropT<CBoxStyle, XP_BOX>> white(CBoxStyle::M_BACKGROUND);
  white.background.SetStyle(CBackground::STYLE_SIMPLE);
  white.background.color = 0xFFFFFF;
  Step([&] { drawing->WriteProp(&white); });
  auto item = Add(legend, u"Entry");
  CBoxStyle swatch;
  ASSERT_TRUE(item->GetBoxStyle(swatch));
  EXPECT_EQ(swatch.background.style, CBackground::STYLE_SIMPLE);
  EXPECT_EQ(swatch.background.color, 0u);
  EXPECT_EQ(swatch.lineColor, 0u);

  CDrawingStyle style;
  EXPECT_TRUE(item->GetDrawingStyle(style));
  EXPECT_EQ(style.drawingType, 3);
  EXPECT_EQ(style.members, CDrawingStyle::M_DRAWING_TYPE);
}

namespace {

// A legend whose chart has one conditional format (rule 5) that gives boxes a red border.
class RuleLegendTest : public LegendTest {
protected:
  static constexpr LONG kRuleId = 5;
  void SetUp() override {
    LegendTest::SetUp();
    XPtr<XProperty> border;
    XCreateProp(&border, XP_BOX);
    dynamic_cast<CBoxStyle&>(*border).lineColor = 0x0000FF;
    border->SetMembers(CBoxStyle::M_LINE_COLOR);
    design.held = border;
    chart->clamping = XPtr<drawfakes::CClamping>(new drawfakes::CClamping(chart.get(), 0));
    auto rule = XPtr<drawfakes::CRule>(new drawfakes::CRule(chart->clamping.get(), kRuleId, &design));
    XVariant name;
    name.SetString(u"Red rule");
    rule->SetValue(name);
    chart->clamping->rules[kRuleId] = rule;
  }
  XPtr<XChDrawingLegendItem> Bound(const char16_t* name, LONG inherit) {
    auto item = Add(legend, name);
    XPropAuto<CPropT<CDrawingLegendItemStyle, XP_DRAWING_LEGEND_ITEM>> style(CDrawingLegendItemStyle::kAllMembers);
    style.entrySource = XPtr<vlx::XObj>(static_cast<XChClampingItem*>(chart->clamping->rules[kRuleId].get()));
    style.entryParts = inherit;
    Step([&] { dynamic_cast<CDrawingLegendItem*>(item.get())->WriteProp(&style); });
    return item;
  }
  std::u16string Text(XChDrawingLegendItem* item) {
    XVariant text;
    item->GetDisplayText(text);
    return text.GetText();
  }

  drawfakes::CRuleDesign design;
};

}  // namespace

TEST_F(RuleLegendTest, EntriesTakeTheInheritedPartsOfTheirRule) {
  auto item = Bound(u"Own", 0x8 | CDrawingLegendItem::kInheritText);
  CBoxStyle box;
  ASSERT_TRUE(item->GetBoxStyle(box));
  EXPECT_EQ(box.lineColor, 0x0000FFu);
  XPropAuto<CPropT<CBoxStyle, XP_BOX>> read(0);
  dynamic_cast<CDrawingLegendItem*>(item.get())->ReadProp(&read, 0);
  EXPECT_EQ(read.AllMembers, 0x1F & ~CBoxStyle::M_LINE_COLOR);
  EXPECT_EQ(Text(item.get()), u"Red rule");

  XPropAuto<CPropT<CDrawingLegendItemStyle, XP_DRAWING_LEGEND_ITEM>> own(CDrawingLegendItemStyle::M_ENTRY_PARTS);
  Step([&] { dynamic_cast<CDrawingLegendItem*>(item.get())->WriteProp(&own); });
  CBoxStyle mine;
  item->GetBoxStyle(mine);
  EXPECT_NE(mine.lineColor, 0x0000FFu);
  EXPECT_EQ(Text(item.get()), u"Own");
}

TEST_F(RuleLegendTest, AnEntryWithoutARuleInheritsNothing) {
  auto item = Add(legend, u"Alone");
  const LONG flags = 0x8;
  Step([&] { dynamic_cast<CDrawingLegendItem*>(item.get())->SetValueById(CDrawingLegendItem::kInheritValue, &flags, 0); });
  CDrawingLegendItemStyle style;
  ASSERT_TRUE(item->GetLegendItemStyle(style));
  EXPECT_EQ(style.entryParts, 0);
}

TEST_F(RuleLegendTest, DeletingACriterionDeletesItsEntriesInTheCopyToo) {
  Bound(u"Bound", 0);
  Add(legend, u"Free");
  XPtr<XChDrawingLegend> copy;
  ASSERT_TRUE(legend->BeginEdit(&copy));
  XPtr<projectfakes::CWidget> criterion(new projectfakes::CWidget(project.get(), kRuleId, vlx::kCriteriaClass));
  Step([&] { drawing->OnWatchedDeleted(static_cast<XDataUnknown*>(criterion.get())); });
  EXPECT_EQ(Names(legend), std::vector<std::u16string>{u"Free"});
  EXPECT_EQ(Names(copy.get()), std::vector<std::u16string>{u"Free"});
}

TEST_F(LegendTest, AStoredCountMakesThatManyEntriesWithinBounds) {
  for (LONG refused : {-1, CDrawingLegend::kMaxItems + 1}) {
    CAutoUpdate update(static_cast<XProject*>(project.get()));
    legend->SetValueById(CDrawingLegend::kCountValue, &refused, 0);
    EXPECT_EQ(project->GetResult(), -4);
  }
  const LONG two = 2;
  Step([&] { legend->SetValueById(CDrawingLegend::kCountValue, &two, 0); });
  XPtr<XChDrawingLegendItem> second;
  ASSERT_TRUE(legend->GetItem(1, &second));
  EXPECT_EQ(second->GetId(), 1);
  EXPECT_EQ(Names(legend).size(), 2u);
}
