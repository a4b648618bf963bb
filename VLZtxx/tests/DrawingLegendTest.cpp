// Legends: entries kept in order and numbered by place, edited through a working copy that can be
// cancelled without a trace or committed as one undo step.
#include "DrawingFakes.h"
#include "VLZtxx/properties/CPropT.h"
#include "VLZtxx/properties/XPropAuto.h"
#include "VLZtxx/records/CBoxStyle.h"
#include "VLZtxx/records/CDrawingStyle.h"
#include "charts/drawings/CDrawingLegend.h"
#include "charts/drawings/CDrawingLegendItem.h"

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
