// Drawings: kinds and their format records, anchors, properties, stored values and undo.
#include "DrawingFakes.h"
#include "VLZtxx/properties/CPropT.h"
#include "VLZtxx/properties/XPropAuto.h"
#include "VLZtxx/records/CBoxStyle.h"
#include "VLZtxx/records/CDrawingStyle.h"
#include "VLZtxx/records/CLineStyle.h"
#include "VLZtxx/records/CShadowStyle.h"

using drawfakes::CSubChart;
using drawfakes::DrawingTest;
using vlx::CDrawing;

namespace {

using DrawingProp = XPropAuto<CPropT<CDrawingStyle, XP_DRAWING>>;

CDrawingStyle Style(CDrawing* drawing) {
  CDrawingStyle style;
  drawing->GetDrawingStyle(style);
  return style;
}

}  // namespace

TEST_F(DrawingTest, AttachedDrawingIsABoxWithTheKindTwoDefaults) {
  auto drawing = MakeDrawing(1);
  ASSERT_TRUE(drawing);
  EXPECT_EQ(drawing->Kind(), CDrawing::kBox);
  EXPECT_EQ(Records(drawing.get()), (std::vector<LONG>{Default(2, XP_BOX_SHADOW, 0), Default(2, XP_BOX, 0),
                                                       Default(2, XP_BOX, 1), -1, -1, -1}));
  EXPECT_EQ(chart->free.size(), 1u);
}

TEST_F(DrawingTest, LineToPlainTextTakesTheTextDefaultsAndUndoRestoresTheLine) {
  auto drawing = MakeDrawing(1);
  SetKind(drawing.get(), CDrawing::kLine);
  const std::vector<LONG> line{Default(1, XP_LINE, 0), Default(1, XP_LINE, 1), Default(1, XP_LINE, 2),
                               Default(1, XP_LINE_SHADOW, 0), -1, -1};
  ASSERT_EQ(Records(drawing.get()), line);

  SetKind(drawing.get(), CDrawing::kText);
  EXPECT_EQ(Records(drawing.get()),
            (std::vector<LONG>{Default(3, XP_BOX_SHADOW, 0), Default(3, XP_BOX, 0), Default(3, XP_BOX, 1),
                               Default(3, XP_TEXT_SHADOW, 0), Default(3, XP_TEXT, 0), Default(3, XP_TEXT, 1)}));
  CLineStyle style;
  EXPECT_FALSE(drawing->GetLineStyle(style));

  Undo();
  EXPECT_EQ(drawing->Kind(), CDrawing::kLine);
  EXPECT_EQ(Records(drawing.get()), line);
}

TEST_F(DrawingTest, FromTheAttachedBoxToTextOnlyTheTextRecordsAreAdded) {
  auto drawing = MakeDrawing(1);
  const auto before = Records(drawing.get());
  SetKind(drawing.get(), CDrawing::kText);
  const auto after = Records(drawing.get());
  EXPECT_EQ(std::vector<LONG>(after.begin(), after.begin() + 3), std::vector<LONG>(before.begin(), before.begin() + 3));
  EXPECT_EQ(after[4], Default(3, XP_TEXT, 0));
}

TEST_F(DrawingTest, StoredFlagsTakeOnlyTheBindings) {
  struct Case {
    BYTE options;
    WORD read;
    WORD expected;
  };
  for (const Case& c : {Case{0, 0x0C21, 0x0021}, Case{1, 0x0021, 0x0C21}}) {
    auto drawing = MakeDrawing(1);
    DrawingProp options(CDrawingStyle::M_HIDDEN | CDrawingStyle::M_NO_WRAP);
    options.hidden = options.noWrap = c.options;
    drawing->WriteProp(&options);
    drawing->SetValueById(CDrawing::kFlagsValue, &c.read, 0);
    const CDrawingStyle style = Style(drawing.get());
    EXPECT_EQ(style.horBinding, 1);
    EXPECT_EQ(style.vertBinding, 0x20);
    EXPECT_EQ(style.hidden, c.options);
    CRecordingWriter writer;
    drawing->EnumValues(&writer);
    EXPECT_EQ(writer.As<WORD>(CDrawing::kFlagsValue), c.expected);
    project->NotifyDeleted(static_cast<XDataUnknown*>(drawing.get()));
  }
}

TEST_F(DrawingTest, CommentsWriteTheirAuthorOnlyForCurrentFiles) {
  auto drawing = MakeDrawing(1);
  SetKind(drawing.get(), CDrawing::kComment);
  for (auto [version, written] : {std::pair{std::optional<DWORD>{}, true}, std::pair{std::optional<DWORD>{0x700F2}, true},
                                  std::pair{std::optional<DWORD>{0x600F2}, false}}) {
    CRecordingWriter writer(version);
    drawing->EnumValues(&writer);
    const auto ids = writer.Ids();
    EXPECT_EQ(std::count(ids.begin(), ids.end(), CDrawing::kAuthorValue), written ? 1 : 0);
  }
}

TEST_F(DrawingTest, AnchorsThatNameNothingFallBackToTheChartDesign) {
  auto drawing = MakeDrawing(1);
  Step([&] { drawing->SetValueById(CDrawing::kNoAnchorValue, nullptr, 0); });
  ASSERT_EQ(drawing->AnchorCode(), CDrawing::kAnchorNone);
  Set(drawing.get(), CDrawing::kBoxValue, 77);  // a box id without a sub-chart anchor
  EXPECT_EQ(drawing->AnchorCode(), CDrawing::kAnchorDesign);
  EXPECT_EQ(Style(drawing.get()).anchor.get(), static_cast<vlx::XObj*>(static_cast<XChart*>(chart.get())));

  Set(drawing.get(), CDrawing::kSubChartValue, 999);  // no such sub-chart
  EXPECT_EQ(drawing->AnchorCode(), CDrawing::kAnchorDesign);
  Set(drawing.get(), CDrawing::kSubChartValue, -1);  // the sub-chart of the chart's own id
  EXPECT_EQ(drawing->Anchor(), static_cast<vlx::CDataUnknown*>(chart->subCharts[kChartId].get()));
  EXPECT_EQ(chart->bound.size(), 1u);
}

TEST_F(DrawingTest, BoxAnchorsMoveTheDrawingToTheBoundListAndUndoMovesItBack) {
  auto drawing = MakeDrawing(1);
  auto box = AddBox(chart->subCharts[kChartId].get(), 42);
  DrawingProp anchor(CDrawingStyle::M_BINDING);
  anchor.binding = BIND_BOX;
  anchor.anchor = XPtr<vlx::XObj>(static_cast<XChPosition*>(box.get()));
  Step([&] { drawing->WriteProp(&anchor); });
  ASSERT_EQ(drawing->AnchorCode(), CDrawing::kAnchorBox);
  EXPECT_EQ(chart->bound.size(), 1u);
  XPtr<XIterator> anchored;
  box->EnumAnchoredDrawings(&anchored);
  EXPECT_EQ(anchored->GetSize(), 1);
  CRecordingWriter writer;
  drawing->EnumValues(&writer);
  EXPECT_EQ(writer.As<LONG>(CDrawing::kSubChartValue), kChartId);
  EXPECT_EQ(writer.As<LONG>(CDrawing::kBoxValue), 42);

  auto other = AddBox(chart->subCharts[kChartId].get(), 43);
  other->kind = 6;  // only boxes of kinds 2 to 4 take drawings
  anchor.anchor = XPtr<vlx::XObj>(static_cast<XChPosition*>(other.get()));
  drawing->WriteProp(&anchor);
  EXPECT_EQ(drawing->Anchor(), static_cast<vlx::CDataUnknown*>(box.get()));

  Undo();
  EXPECT_EQ(drawing->AnchorCode(), CDrawing::kAnchorNone);
  EXPECT_EQ(chart->free.size(), 1u);
  box->EnumAnchoredDrawings(&anchored);
  EXPECT_EQ(anchored->GetSize(), 0);
}

TEST_F(DrawingTest, ADeletedAnchorLeavesNoDrawingBehind) {
  auto drawing = MakeDrawing(1);
  CSubChart* subChart = AddSubChart(20);
  Set(drawing.get(), CDrawing::kSubChartValue, 20);
  ASSERT_EQ(drawing->Anchor(), static_cast<vlx::CDataUnknown*>(subChart));
  Step([&] { subChart->ReleaseAnchoredDrawings(); });
  EXPECT_EQ(drawing->AnchorCode(), CDrawing::kAnchorDesign);
  EXPECT_EQ(chart->free.size(), 1u);
  Undo();
  EXPECT_EQ(drawing->Anchor(), static_cast<vlx::CDataUnknown*>(subChart));
}

TEST_F(DrawingTest, RemovingAnAnchoredDrawingMovesItToTheEndFirst) {
  auto drawing = MakeDrawing(3);
  Set(drawing.get(), CDrawing::kBoxValue, -1);
  Step([&] { project->NotifyDeleted(static_cast<XDataUnknown*>(drawing.get())); });
  EXPECT_EQ(chart->moves, std::vector<LONG>{3});
  EXPECT_EQ(drawing->AnchorCode(), CDrawing::kAnchorNone);
}

TEST_F(DrawingTest, SetRectIsUndoneToTheOldCorner) {
  auto drawing = MakeDrawing(1);
  Step([&] { drawing->SetRect({1, 2, 4, 6}); });
  Step([&] { drawing->SetRect({5, 7, 6, 8}); });
  EXPECT_DOUBLE_EQ(Style(drawing.get()).rect.right, 6);
  Undo();
  const CDrawingStyle style = Style(drawing.get());
  EXPECT_DOUBLE_EQ(style.rect.left, 1);
  EXPECT_DOUBLE_EQ(style.rect.top, 2);
  EXPECT_DOUBLE_EQ(style.rect.right, 4);
  EXPECT_DOUBLE_EQ(style.rect.bottom, 6);
}

TEST_F(DrawingTest, WrongValuesAreRefusedWithTheEmptyValueOfTheKind) {
  auto drawing = MakeDrawing(1);
  SetKind(drawing.get(), CDrawing::kText);
  Step([&] {
    XVariant text;
    text.SetString(u"Hello");
    drawing->SetValue(text);
  });
  XVariant number;
  number.SetTag5(5);
  CAutoUpdate update(static_cast<XProject*>(project.get()));
  drawing->SetValue(number);
  EXPECT_EQ(project->GetResult(), -2);
  XVariant value;
  drawing->GetValue(value);
  EXPECT_EQ(std::u16string(value.GetText()), u"");
}

TEST_F(DrawingTest, PropertiesFollowTheKind) {
  auto drawing = MakeDrawing(1);
  SetKind(drawing.get(), CDrawing::kLine);
  const EXProperty* kinds = nullptr;
  const LONG count = drawing->GetPropIds(&kinds);
  EXPECT_EQ(std::vector<EXProperty>(kinds, kinds + count),
            (std::vector<EXProperty>{XP_DRAWING, XP_LINE, XP_LINE_SHADOW}));
  CBoxStyle box;
  EXPECT_FALSE(drawing->GetBoxStyle(box));

  XPropAuto<CPropT<CLineStyle, XP_LINE>> line(0);
  ASSERT_TRUE(drawing->ReadProp(&line, 0));
  EXPECT_EQ(line.members, 0x7F);
  EXPECT_EQ(line.lineKind, 0);
  EXPECT_EQ(line.AllMembers, 0x3F);
  line.members = CLineStyle::M_COLOR;
  line.color = 0x123456;
  Step([&] { drawing->WriteProp(&line); });
  CLineStyle read(CLineStyle::M_COLOR);
  drawing->GetLineStyle(read);
  EXPECT_EQ(read.color, 0x123456u);
}

TEST_F(DrawingTest, PictureShadowAndBoxShadowShareOneRecord) {
  auto drawing = MakeDrawing(1);
  SetKind(drawing.get(), CDrawing::kPicture);
  XPropAuto<CPropT<CShadowStyle, XP_IMAGE_SHADOW>> shadow(CShadowStyle::kAllMembers);
  shadow.style = SHADOW_DROP;
  shadow.offsetHorizontal = shadow.offsetVertical = 0.1;
  shadow.shadowColor = 0x808080;
  Step([&] { drawing->WriteProp(&shadow); });
  CShadowStyle box;
  ASSERT_TRUE(drawing->GetBoxShadow(box));
  EXPECT_EQ(box.style, SHADOW_DROP);
  EXPECT_EQ(box.shadowColor, 0x808080u);
}

TEST_F(DrawingTest, ACommentKeepsItsShape) {
  auto drawing = MakeDrawing(1);
  SetKind(drawing.get(), CDrawing::kComment);
  CBoxStyle before;
  drawing->GetBoxStyle(before);
  XPropAuto<CPropT<CBoxStyle, XP_BOX>> shape(CBoxStyle::M_SHAPE);
  shape.shape = before.shape == SHAPE_CIRCLE ? SHAPE_RHOMBUS : SHAPE_CIRCLE;
  Step([&] { drawing->WriteProp(&shape); });
  CBoxStyle after;
  drawing->GetBoxStyle(after);
  EXPECT_EQ(after.shape, before.shape);
  XPropAuto<CPropT<CBoxStyle, XP_BOX>> read(0);
  drawing->ReadProp(&read, 0);
  EXPECT_FALSE(read.AllMembers & CBoxStyle::M_SHAPE);
}

TEST_F(DrawingTest, ARectangleGivenBackwardsIsStoredInOrder) {
  auto drawing = MakeDrawing(1);
  DrawingProp rect(0xF0);
  rect.rect = CDoubleRect{3, 4, 1, 2};
  Step([&] { drawing->WriteProp(&rect); });
  const CDrawingStyle style = Style(drawing.get());
  EXPECT_DOUBLE_EQ(style.rect.left, 1);
  EXPECT_DOUBLE_EQ(style.rect.right, 3);
  EXPECT_DOUBLE_EQ(style.rect.top, 2);
  EXPECT_DOUBLE_EQ(style.rect.bottom, 4);
}

TEST_F(DrawingTest, ADateTheProjectCannotGiveIsAnEmptyText) {
  auto drawing = MakeDrawing(1);
  SetKind(drawing.get(), CDrawing::kDate);
  Set(drawing.get(), CDrawing::kNumberValue, 1);  // the last printed date, never set here
  XVariant text;
  text.SetString(u"before");
  ASSERT_TRUE(drawing->GetRichText(text, nullptr));
  EXPECT_EQ(std::u16string(text.GetText()), u"");
  XVariant value;
  drawing->GetValue(value);
  EXPECT_EQ(value.GetLong(), 1);
}
