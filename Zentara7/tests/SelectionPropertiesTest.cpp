// The select tool as the property panel's agent: the panel's model holds the current tool, a
// colour chosen on the toolbar fills the selected boxes, a font reaches the boxes' fields and
// labels, nothing selected formats the shown sub-chart, and each apply is one undo step.
#include <algorithm>
#include <memory>
#include <optional>
#include <vector>

#include "SavedParts.h"
#include "ToolFixture.h"
#include "VLZtxx/L6DesignModes.h"
#include "VLZtxx/files/CStreamSaveBytes.h"
#include "VLZtxx/files/ProjectFiles.h"
#include "VLZtxx/records/CBoxStyle.h"
#include "VLZtxx/records/CL6PosStyle.h"
#include "VLZtxx/records/CLineStyle.h"
#include "VLZtxx/records/CZtImageStyle.h"
#include "VLZtxx/records/CTextStyle.h"
#include "ZTChart/elements/content/CCellWalk.h"
#include "app/FieldBorders.h"
#include "Widgetry/XPropInfo.h"
#include "ZTChart/elements/content/CZTBoxElement.h"
#include "ZTChart/elements/lines/CZTConnectorSegment.h"
#include "controllers/SelectController.h"
#include "document/ModelProperties.h"
#include "platform/Stream.h"
#include "vlx/ILSBoxLayout.h"
#include "vlx/XChDesign.h"
#include "vlx/XChFieldDef.h"
#include "vlx/XCast.h"
#include "vlx/XChDrawing.h"
#include "vlx/XChart.h"
#include "vlx/XChPosition.h"
#include "vlx/XDataIO.h"
#include "vlx/XProject.h"

namespace chartwin {
namespace {

// The process-wide panel model for one test.
struct CGlobalPanel {
  CXPropInfo* panel;
  explicit CGlobalPanel(XChartApp* hub) : panel(CXPropInfo::createGlobalPropInfo(hub)) {}
  ~CGlobalPanel() { CXPropInfo::releaseGlobalPropInfo(); }
  CGlobalPanel(const CGlobalPanel&) = delete;
  CGlobalPanel& operator=(const CGlobalPanel&) = delete;
};

class SelectionPropertiesTest : public ToolTest {
protected:
  CSelectController* Select() const { return dynamic_cast<CSelectController*>(Tool()); }
  // Two selectable boxes with fields, selected.
  std::vector<CZTBox*> SelectTwoBoxes() {
    std::vector<CZTBox*> two;
    for (CZTBox* box : Boxes(view))
      if (two.size() < 2 && box->IsSelectable() && !box->IsIntermediate() && box->GetFirstField()) two.push_back(box);
    EXPECT_EQ(two.size(), 2u);
    CZTElementList list(false);
    for (CZTBox* box : two) list.AddTail(box);
    view->SelectElements(list, true);
    Pump();
    return two;
  }
  void SelectNothing() {
    view->SelectElements(CZTElementList(false), true);
    Pump();
  }
  // The box's layout as its own copy with the first item of its first cell filled, as the field
  // editor hands it over.
  static XPtr<XProperty> FilledLayoutCopy(XChPosition* position) {
    CL6PosStyle shown(CL6PosStyle::M_LAYOUT);
    auto* layout = position->GetL6PosStyle(shown, 0) ? dynamic_cast<vlxl6::ILSBoxLayout*>(shown.layout.get()) : nullptr;
    XPtr<vlxl6::ILSBoxLayout> copy;
    if (!layout || !layout->CreateSingleCopy(&copy) || !copy) return XPtr<XProperty>();
    vlxutils::SetL6DesignMode(copy.get(), true);
    XPtr<vlxl6::ILSCell> cell;
    XPtr<vlxl6::ILSItem> item;
    if (copy->GetCell(0, 0, &cell) && cell && cell->GetItem(0, &item) && item) {
      CBoxStyle fill(CBoxStyle::M_BACKGROUND);
      fill.background.SetStyle(CBackground::STYLE_SIMPLE);
      fill.background.color = RGB(255, 255, 224);
      item->SetBackground(fill);
    }
    vlxutils::SetL6DesignMode(copy.get(), false);
    if (!item) return XPtr<XProperty>();
    XPtr<XProperty> property;
    XCreateProp(&property, XP_L6_POS);
    dynamic_cast<CL6PosStyle&>(*property).layout = XPtr<vlx::XObj>(static_cast<vlx::XObj*>(copy.get()));
    property->SetMembers(CL6PosStyle::M_LAYOUT);
    return property;
  }
  // The project as its file holds it.
  static std::string Saved(XProject* project) {
    IStream* stream = CMemoryStream::Create();
    {
      CStreamSaveBytes sink(stream);
      EXPECT_EQ(XSaveProject(project, &sink, true, eflProject7, 0, nullptr), 0);
    }
    ULONGLONG size = 0;
    stream->Seek(0, STREAM_SEEK_END, &size);
    std::string bytes(size, '\0');
    ULONG read = 0;
    stream->Seek(0, STREAM_SEEK_SET, nullptr);
    if (size) stream->Read(bytes.data(), static_cast<ULONG>(size), &read);
    stream->Release();
    return bytes;
  }
  // The shown pieces of the chart's connecting lines that are drawn, a hidden line's left out.
  static std::vector<CZTConnectorSegment*> DrawnLines(CZentaraView* shown) {
    CZTElementList segments(false);
    shown->GetZTChart()->GetConnectLineSegmentList(segments);
    std::vector<CZTConnectorSegment*> drawn;
    for (CZTElement* element : segments) {
      auto* segment = dynamic_cast<CZTConnectorSegment*>(element);
      CZTConnectorSegment::CLook look;
      if (segment && !segment->IsHidden()) segment->GetLook(look, nullptr, look);
      if (look.drawn) drawn.push_back(segment);
    }
    return drawn;
  }
  // How a chart window over the file draws the connector of the box (by id) and its number, with
  // its arrows; nothing when it draws no piece of it.
  std::optional<CLineStyle> DrawnOnceOpened(const CString& path, LONG boxId, int connectorId) {
    std::unique_ptr<CZentaraDoc> opened = Opened(path);
    XPtr<XChSubChart> first;
    if (!opened->GetXProject() || !opened->GetXProject()->GetFirstSubChart(&first)) return std::nullopt;
    CZentaraView* shown = Open(first.get(), opened.get());
    std::optional<CLineStyle> drawn;
    for (CZTConnectorSegment* segment : DrawnLines(shown)) {
      auto* connector = XCast<XChConnector>(segment->GetXObj());
      XPtr<XChPosition> box;
      if (drawn || !connector || connector->GetId() != connectorId || !connector->GetPosition(&box) || box->GetId() != boxId)
        continue;
      segment->GetLineStyle(drawn.emplace());
    }
    Close(shown);
    child.SetActiveView(view);
    return drawn;
  }
  static COLORREF Fill(XChPosition* position) {
    CBoxStyle style(CBoxStyle::M_BACKGROUND);
    EXPECT_TRUE(position->GetBoxStyle(style, 0));
    return style.background.color;
  }
  static CBoxStyle SubChartLook(XChSubChart* subChart) {
    CBoxStyle style(CBoxStyle::M_BACKGROUND);
    EXPECT_TRUE(subChart->GetBoxStyle(style));
    return style;
  }
  // The text styles of every field of the position's box, as the chart now shows it.
  std::vector<CTextStyle> FieldStyles(XChPosition* position) const {
    std::vector<CTextStyle> styles;
    auto* box = dynamic_cast<CZTBox*>(view->GetZTChart()->Find(position, true));
    EXPECT_TRUE(box);
    if (!box) return styles;
    for (CZTLabel* at = box->GetFirstField(); at; at = box->GetNextLabelOrField(at, true, nullptr, nullptr, 0, true)) {
      auto* field = dynamic_cast<CZTField*>(at);
      if (!field || field->IsPicture()) continue;
      CTextStyle style(CTextStyle::M_FACE_NAME | CTextStyle::M_HEIGHT | CTextStyle::M_COLOR | CTextStyle::M_WEIGHT);
      field->GetTextStyle(style);
      styles.push_back(style);
    }
    return styles;
  }
};

// Switching tools hands the panel's model each new tool; the tool it let go is never kept, and
// the box fill chosen on the toolbar fills both selected boxes in one step that Undo takes back.
TEST_F(SelectionPropertiesTest, TheToolbarFillChangesTheSelectedBoxesThroughTheSelectTool) {
  CGlobalPanel global(&app);
  CXPropInfo* panel = global.panel;
  Choose(186);  // the Subordinate tool
  EXPECT_EQ(panel->getPropAgent(), static_cast<IXPropAgent*>(Tool()));
  view->SetTool(CZentaraView::ektSelect);
  Pump();
  ASSERT_TRUE(Select());
  EXPECT_EQ(panel->getPropAgent(), static_cast<IXPropAgent*>(Tool()));

  const std::vector<CZTBox*> boxes = SelectTwoBoxes();
  ASSERT_EQ(boxes.size(), 2u);
  std::vector<XPtr<XChPosition>> positions;
  std::vector<COLORREF> before;
  for (CZTBox* box : boxes) {
    positions.emplace_back(box->GetXPosition());
    before.push_back(Fill(positions.back().get()));
  }
  panel->refreshAnalyzer();
  ASSERT_TRUE(panel->getBoxBackground());
  const int steps = Steps();
  panel->getBoxBackground()->setColor(RGB(12, 34, 56));
  Pump();
  for (const auto& position : positions) EXPECT_EQ(Fill(position.get()), RGB(12, 34, 56));
  EXPECT_EQ(Steps(), steps + 1);
  EXPECT_EQ(UndoText(), UndoOf("Change properties"));
  ASSERT_TRUE(document->GetModel().Undo());
  Pump();
  for (size_t i = 0; i < positions.size(); ++i) EXPECT_EQ(Fill(positions[i].get()), before[i]);
}

// The panel's copies of the selected boxes' formats keep no record of an undone edit: a save right
// after Ctrl+Z writes what the save before the edit wrote.
TEST_F(SelectionPropertiesTest, AfterAnUndoASaveWritesWhatItWroteBeforeTheEdit) {
  CGlobalPanel global(&app);
  ASSERT_TRUE(Select());
  XPtr<XChPosition> position(SelectTwoBoxes().front()->GetXPosition());
  const auto selectTheBox = [&] {
    CZTElementList one(false);
    one.AddTail(view->GetZTChart()->Find(position.get(), true));
    view->SelectElements(one, true);
    Pump();
  };
  selectTheBox();
  EXPECT_EQ(global.panel->getPropAgent(), static_cast<IXPropAgent*>(Tool()));
  XProject* project = document->GetXProject();
  const CSavedParts before = ReadSavedParts(Saved(project));
  {
    // Only the project and its steps keep the layout.
    XPtr<XProperty> layout = FilledLayoutCopy(position.get());
    ASSERT_TRUE(layout);
    ASSERT_TRUE(document->GetModel().ChangeProperties(position.get(), layout.get(), 6, 0));
  }
  Pump();
  // The edited box selected again: the panel takes what it shows now, its own layout among it.
  selectTheBox();
  ASSERT_TRUE(global.panel->getPropCtgr(XP_L6_POS) && !global.panel->getPropCtgr(XP_L6_POS)->isPassiveCategory());
  ASSERT_NE(ReadSavedParts(Saved(project)).copy.size(), before.copy.size());
  ASSERT_TRUE(document->GetModel().Undo());
  Pump();
  ExpectSameChart(ReadSavedParts(Saved(project)), before);
}

// The format toolbars' choices on what is selected: a connecting line takes a weight, the end arrow
// and red, a box a shape and a border, each one "Change properties" step, and as many Undos take
// them back.
TEST_F(SelectionPropertiesTest, TheToolbarChoicesFormatASelectedLineAndBoxOneStepEach) {
  CGlobalPanel global(&app);
  CXPropInfo* panel = global.panel;
  ASSERT_TRUE(Select());
  // A drawn piece of the connector, or of any when there is none yet; the chart makes its
  // elements anew after each change.
  XPtr<vlx::XObj> connector;
  const auto segmentOf = [&]() -> CZTElement* {
    for (CZTConnectorSegment* segment : DrawnLines(view))
      if (!connector || segment->GetXObj() == connector.get()) return segment;
    return nullptr;
  };
  ASSERT_TRUE(segmentOf());
  connector = XPtr<vlx::XObj>(segmentOf()->GetXObj());
  XPtr<vlx::XObj> box(SelectTwoBoxes().front()->GetXPosition());
  const auto lineNow = [&] { return dynamic_cast<CLineStyle&>(*ReadProperty(connector.get(), XP_LINE)); };
  const auto boxNow = [&] { return dynamic_cast<CBoxStyle&>(*ReadProperty(box.get(), XP_BOX)); };
  const CLineStyle lineBefore = lineNow();
  const CBoxStyle boxBefore = boxNow();
  const struct {
    const char* what;
    bool line;
    bool (*choose)(CXPropInfo*);
  } choices[] = {
      {"Line Weight 3 [pt]", true, [](CXPropInfo* p) { return p->getLnWidth() && (p->getLnWidth()->setLineWidth(3 / 72.0), true); }},
      {"Arrows End", true, [](CXPropInfo* p) { return p->getLnArrow() && (p->getLnArrow()->setArrow(2), true); }},
      {"Line Color red", true, [](CXPropInfo* p) { return p->getLnColor() && (p->getLnColor()->setColor(RGB(255, 0, 0)), true); }},
      {"Box Shape octagon", false, [](CXPropInfo* p) { return p->getBoxShape() && (p->getBoxShape()->setBoxShape(SHAPE_OCTAGON), true); }},
      {"Box Border double", false, [](CXPropInfo* p) { return p->getBorderStyle() && (p->getBorderStyle()->setBorderStyle(BORDER_DOUBLE), true); }},
  };
  const int steps = Steps();
  for (const auto& choice : choices) {
    SCOPED_TRACE(choice.what);
    CZTElementList one(false);
    one.AddTail(choice.line ? segmentOf() : view->GetZTChart()->Find(box.get(), true));
    view->SelectElements(one, true);
    Pump();
    ASSERT_TRUE(choice.choose(panel));
    Pump();
    EXPECT_EQ(UndoText(), UndoOf("Change properties"));
  }
  EXPECT_EQ(Steps(), steps + int(std::size(choices)));
  const CLineStyle lineAfter = lineNow();
  EXPECT_DOUBLE_EQ(lineAfter.width, 3 / 72.0);
  EXPECT_EQ(lineAfter.endArrow.arrowKind, 1);
  EXPECT_EQ(lineAfter.startArrow.arrowKind, lineBefore.startArrow.arrowKind == 1 ? 0 : lineBefore.startArrow.arrowKind);
  EXPECT_EQ(lineAfter.color, RGB(255, 0, 0));
  EXPECT_EQ(boxNow().shape, SHAPE_OCTAGON);
  EXPECT_EQ(boxNow().style, BORDER_DOUBLE);
  {
    SCOPED_TRACE("saved and opened again");
    const CString path = File("lines.ztx");
    ASSERT_EQ(XSaveProjectFile(document->GetXProject(), path, eflProject7, true), 0);
    XPtr<XChPosition> owner;
    auto* line = XCast<XChConnector>(connector.get());
    ASSERT_TRUE(line && line->GetPosition(&owner));
    const std::optional<CLineStyle> drawn = DrawnOnceOpened(path, owner->GetId(), line->GetId());
    ASSERT_TRUE(drawn);
    EXPECT_DOUBLE_EQ(drawn->width, 3 / 72.0);
    EXPECT_EQ(drawn->endArrow.arrowKind, 1);
    EXPECT_EQ(drawn->color, RGB(255, 0, 0));
  }
  for (size_t i = 0; i < std::size(choices); ++i) ASSERT_TRUE(document->GetModel().Undo());
  Pump();
  EXPECT_EQ(Steps(), steps);
  EXPECT_DOUBLE_EQ(lineNow().width, lineBefore.width);
  EXPECT_EQ(lineNow().endArrow.arrowKind, lineBefore.endArrow.arrowKind);
  EXPECT_EQ(lineNow().color, lineBefore.color);
  EXPECT_EQ(boxNow().shape, boxBefore.shape);
  EXPECT_EQ(boxNow().style, boxBefore.style);
}

// Bold over two boxes of which one is bold shows neither state, and Bold then makes both bold.
TEST_F(SelectionPropertiesTest, BoldOverBoxesOfWhichOneIsBoldIsIndeterminateAndMakesBothBold) {
  CGlobalPanel global(&app);
  CXPropInfo* panel = global.panel;
  ASSERT_TRUE(Select());
  const std::vector<CZTBox*> boxes = SelectTwoBoxes();
  ASSERT_EQ(boxes.size(), 2u);
  std::vector<XPtr<XChPosition>> positions;
  for (CZTBox* box : boxes) positions.emplace_back(box->GetXPosition());
  const auto weight = [&](CTextStyle style) {
    style.members = CTextStyle::M_WEIGHT;
    return panel->getText() && panel->getText()->getTextValue(style) ? style.font.lfWeight : -1;
  };
  ASSERT_NE(weight(CTextStyle()), -1) << "the sample's two boxes share their weight";
  CZTElementList first(false);
  first.AddTail(boxes.front());
  view->SelectElements(first, true);
  Pump();
  ASSERT_TRUE(panel->getText());
  panel->getText()->setBold(true);
  Pump();
  EXPECT_EQ(weight(CTextStyle()), 700);
  SelectTwoBoxes();
  EXPECT_EQ(weight(CTextStyle()), -1) << "the weights differ";
  panel->getText()->setBold(true);
  Pump();
  EXPECT_EQ(weight(CTextStyle()), 700);
  for (const auto& position : positions)
    for (const CTextStyle& style : FieldStyles(position.get())) EXPECT_EQ(style.font.lfWeight, 700);
}

// A font reaches the selection and every field of both boxes in one step; a colour-only mask
// leaves the fonts and the property's mask is its own again; with nothing selected the shown
// sub-chart takes a property and the sheet's title says so.
TEST_F(SelectionPropertiesTest, AFontGoesToTheBoxesAndTheirFieldsAndNothingSelectedToTheSubChart) {
  CSelectController* tool = Select();
  ASSERT_TRUE(tool);
  std::vector<XPtr<XChPosition>> boxes;
  for (CZTBox* box : SelectTwoBoxes()) boxes.emplace_back(box->GetXPosition());
  ASSERT_EQ(boxes.size(), 2u);
  CString title;
  tool->getPropsDescription(title);
  EXPECT_EQ(ToUtf8(title.str()), "Object Properties");

  CTextStyle font(CTextStyle::M_FACE_NAME | CTextStyle::M_HEIGHT | CTextStyle::M_COLOR);
  font.SetFaceName(u"Liberation Mono");
  font.font.lfHeight = -23;
  font.color = RGB(200, 0, 0);
  XPtr<XProperty> property = MakeProperty(XP_TEXT, font);
  const LONG ownMask = property->GetMembers();

  const int steps = Steps();
  EXPECT_TRUE(tool->setXProp(property.get(), CTextStyle::M_COLOR));
  EXPECT_EQ(property->GetMembers(), ownMask);
  for (const auto& box : boxes)
    for (const CTextStyle& style : FieldStyles(box.get())) {
      EXPECT_EQ(style.color, RGB(200, 0, 0));
      EXPECT_NE(style.font.lfHeight, -23);
    }
  EXPECT_EQ(Steps(), steps + 1);

  EXPECT_TRUE(tool->setXProp(property.get(), ownMask));
  EXPECT_EQ(property->GetMembers(), ownMask);
  size_t fields = 0;
  for (const auto& box : boxes)
    for (const CTextStyle& style : FieldStyles(box.get())) {
      EXPECT_EQ(std::u16string(style.font.lfFaceName), u"Liberation Mono");
      EXPECT_EQ(style.font.lfHeight, -23);
      ++fields;
    }
  EXPECT_GE(fields, 2u);
  EXPECT_EQ(Steps(), steps + 2);
  EXPECT_EQ(UndoText(), UndoOf("Change properties"));

  SelectNothing();
  tool->getPropsDescription(title);
  EXPECT_EQ(ToUtf8(title.str()), "Stationery Properties");
  CBoxStyle fill(CBoxStyle::M_BACKGROUND);
  fill.background.SetStyle(CBackground::STYLE_SIMPLE);
  fill.background.color = RGB(1, 2, 3);
  XPtr<XProperty> sheet = MakeProperty(XP_BOX, fill);
  EXPECT_TRUE(tool->setXProp(sheet.get(), CBoxStyle::M_BACKGROUND));
  EXPECT_EQ(SubChartLook(view->GetXSubChart()).background.color, RGB(1, 2, 3));
  EXPECT_EQ(Steps(), steps + 3);
}

// Which objects a list from the panel reaches, by apply mode: the selected boxes, the other
// boxes, the shown sub-chart itself and the boxes' default; one step each, taken back by one Undo,
// and none for a mode that applies nothing.
TEST_F(SelectionPropertiesTest, EachApplyModeReachesItsObjectsInOneStep) {
  struct Case {
    const char* what;
    int mode;
    bool select;
    bool selected, others, subChart, boxDefault, result;
  };
  const Case cases[] = {
      {"selection", eamSelection, true, true, false, false, false, true},
      {"selection, nothing selected", eamSelection, false, false, false, true, false, true},
      {"selection with records", eamSelectionWithInner, true, true, false, false, false, true},
      {"shown sub-chart", eamSubChart, false, true, true, false, false, true},
      {"whole chart", eamChart, false, true, true, false, false, true},
      {"sub-chart itself", eamSubChartOwn, true, false, false, true, false, true},
      {"every sub-chart", eamAllSubCharts, true, false, false, true, false, true},
      {"nothing", 2, true, false, false, false, false, false},
      {"defaults, then the selection", eamDefaults, true, true, false, false, true, true},
  };
  CSelectController* tool = Select();
  ASSERT_TRUE(tool);
  std::vector<XPtr<XChPosition>> selected, others;
  const std::vector<CZTBox*> two = SelectTwoBoxes();
  for (CZTBox* box : two) selected.emplace_back(box->GetXPosition());
  // The other boxes of the shown sub-chart's tree.
  const XPositionCallback other = [](XChPosition* box, void* out) {
    auto& [chosen, rest] = *static_cast<std::pair<std::vector<XPtr<XChPosition>>*, std::vector<XPtr<XChPosition>>*>*>(out);
    const bool isChosen = std::any_of(chosen->begin(), chosen->end(), [box](const auto& held) { return held.get() == box; });
    if (!isChosen) rest->emplace_back(box);
  };
  std::pair<std::vector<XPtr<XChPosition>>*, std::vector<XPtr<XChPosition>>*> walk{&selected, &others};
  view->GetXSubChart()->ForEachBox(other, &walk, true, false);
  ASSERT_EQ(selected.size(), 2u);
  ASSERT_FALSE(others.empty());
  struct CDefaultFill : IXPropAnalyzer {
    COLORREF colour = 0xFFFFFFFF;
    void prepareAnalyzer() override {}
    bool analyze(XProperty* property) override {
      auto* style = dynamic_cast<CBoxStyle*>(property);
      if (style && property->GetPropId() == XP_BOX && (property->GetMembers() & CBoxStyle::M_BACKGROUND))
        colour = style->background.color;
      return true;
    }
  };
  // The fill that the first box design gives a box.
  const auto boxDefault = [this] {
    CDefaultFill fill;
    XPtr<XChBoxDesign> design;
    XPtr<XChDesignList> list;
    XPtr<XChDesignItem> item;
    if (view->GetXChart()->GetBoxDesign(0, &design) && design && design->GetDesignList(-1, &list) && list &&
        list->GetItem(XP_BOX, &item) && item)
      fill.analyze(ReadProperty(item.get(), XP_BOX).get());
    return fill.colour;
  };
  COLORREF colour = RGB(10, 20, 30);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.select) SelectTwoBoxes();
    else SelectNothing();
    colour += 0x010101;
    CBoxStyle fill(CBoxStyle::M_BACKGROUND);
    fill.background.SetStyle(CBackground::STYLE_SIMPLE);
    fill.background.color = colour;
    CStdPropList list;
    list.Add(MakeProperty(XP_BOX, fill).get());
    const COLORREF subChartBefore = SubChartLook(view->GetXSubChart()).background.color;
    const COLORREF defaultBefore = boxDefault();
    const int steps = Steps();
    EXPECT_EQ(tool->setStdPropList(&list, EApplyMode(c.mode)), c.result);
    Pump();
    for (const auto& position : selected) EXPECT_EQ(Fill(position.get()) == colour, c.selected);
    for (const auto& position : others) EXPECT_EQ(Fill(position.get()) == colour, c.others);
    EXPECT_EQ(SubChartLook(view->GetXSubChart()).background.color == colour, c.subChart);
    EXPECT_EQ(boxDefault() == colour, c.boxDefault);
    const bool changed = c.selected || c.others || c.subChart || c.boxDefault;
    EXPECT_EQ(Steps(), steps + (changed ? 1 : 0));
    if (!changed) continue;
    ASSERT_TRUE(document->GetModel().Undo());
    Pump();
    for (const auto& position : selected) EXPECT_NE(Fill(position.get()), colour);
    EXPECT_EQ(SubChartLook(view->GetXSubChart()).background.color, subChartBefore);
    EXPECT_EQ(boxDefault(), defaultBefore);
  }
}

// A font for the shown sub-chart or the whole chart reaches the text items of every box's content
// layout, those of nested layouts too, in the one step that Undo takes back.
TEST_F(SelectionPropertiesTest, AFontForTheSubChartOrChartReachesTheTextsOfTheBoxLayouts) {
  CSelectController* tool = Select();
  ASSERT_TRUE(tool);
  SelectNothing();
  // The heights of the text items of each box's shown layout and its nested layouts.
  const auto textHeights = [this] {
    std::vector<LONG> heights;
    const XPositionCallback each = [](XChPosition* box, void* out) {
      XPtr<vlxl6::ILSBoxLayout> shown;
      if (GetBoxFieldLayout(box, &shown) <= 0) return;
      std::vector<vlxl6::ILSBoxLayout*> pending{shown.get()};
      while (!pending.empty()) {
        CCellWalk walk(pending.back());
        pending.pop_back();
        for (vlxl6::ILSItem* item = walk.Next(); item; item = walk.Next()) {
          if (auto* nested = item->GetItemType() == -2 ? dynamic_cast<vlxl6::ILSBoxLayout*>(item) : nullptr) pending.push_back(nested);
          if (item->GetItemType() != -1) continue;
          CTextStyle text(CTextStyle::M_HEIGHT);
          if (item->GetStyle(&text) && (text.members & CTextStyle::M_HEIGHT)) static_cast<std::vector<LONG>*>(out)->push_back(text.font.lfHeight);
        }
      }
    };
    view->GetXSubChart()->ForEachBox(each, &heights, false, false);
    return heights;
  };
  // The sample's layouts hold fields alone: a box takes a text in its first cell and a sub-box
  // with a text of its own below it.
  {
    XChPosition* position = Boxes(view).front()->GetXPosition();
    XPtr<vlxl6::ILSBoxLayout> shown, copy;
    const int kind = GetBoxFieldLayout(position, &shown);
    ASSERT_TRUE(kind > 0 && shown->CreateSingleCopy(&copy) && copy);
    vlxutils::SetL6DesignMode(copy.get(), true);
    const auto insertInto = [](vlxl6::ILSBoxLayout* layout, LONG templateKey) -> XPtr<vlxl6::ILSItem> {
      XPtr<vlxl6::ILSCell> cell;
      XPtr<vlxl6::ILSItem> made, inserted;
      if (!layout->GetCell(0, 0, &cell) || !cell || !layout->GetTemplate(templateKey, &made) || !made) return {};
      cell->InsertItem(0, made.get(), &inserted);
      return inserted;
    };
    ASSERT_TRUE(insertInto(copy.get(), -1));
    XPtr<vlxl6::ILSItem> subBox = insertInto(copy.get(), -2);
    auto* nested = dynamic_cast<vlxl6::ILSBoxLayout*>(subBox.get());
    ASSERT_TRUE(nested);
    if (XPtr<vlxl6::ILSCell> cell; !nested->GetCell(0, 0, &cell) || !cell) nested->InsertRow(0, 0), nested->InsertColumn(0);
    ASSERT_TRUE(insertInto(nested, -1));
    vlxutils::SetL6DesignMode(copy.get(), false);
    CL6PosStyle layouts(kind == 2 ? CL6PosStyle::M_LAYOUT2 : CL6PosStyle::M_LAYOUT);
    (kind == 2 ? layouts.layout2 : layouts.layout) = XPtr<vlx::XObj>(static_cast<vlx::XObj*>(copy.get()));
    ASSERT_TRUE(document->GetModel().ChangeProperties(position, MakeProperty(XP_L6_POS, layouts).get(), 6, 0));
    Pump();
  }
  const std::vector<LONG> before = textHeights();
  ASSERT_EQ(before.size(), 2u) << "a text and the sub-box's";
  ASSERT_EQ(std::count(before.begin(), before.end(), -23), 0);
  for (const int mode : {int(eamSubChart), int(eamChart)}) {
    SCOPED_TRACE(mode);
    CTextStyle font(CTextStyle::M_HEIGHT);
    font.font.lfHeight = -23;
    CStdPropList list;
    list.Add(MakeProperty(XP_TEXT, font).get());
    const int steps = Steps();
    EXPECT_TRUE(tool->setStdPropList(&list, EApplyMode(mode)));
    Pump();
    EXPECT_EQ(Steps(), steps + 1);
    const std::vector<LONG> after = textHeights();
    EXPECT_EQ(after.size(), before.size());
    EXPECT_EQ(std::count(after.begin(), after.end(), -23), std::ptrdiff_t(after.size()));
    ASSERT_TRUE(document->GetModel().Undo());
    Pump();
    EXPECT_EQ(textHeights(), before);
  }
}

// The chart's defaults by the targets of the mode: lines by what is selected or, in scope 1, the
// connector and auxiliary-line defaults; a picture property only for the picture fields; a text
// property for every field of every design, a line property for none.
TEST_F(SelectionPropertiesTest, DefaultsGoWhereTheModeAndThePropertySay) {
  CSelectController* tool = Select();
  ASSERT_TRUE(tool);
  XChart* chart = view->GetXChart();
  struct CFirstOfKind : IXPropAnalyzer {
    EXProperty kind;
    XPtr<XProperty> found;
    explicit CFirstOfKind(EXProperty wanted) : kind(wanted) {}
    void prepareAnalyzer() override {}
    bool analyze(XProperty* property) override {
      if (property && property->GetPropId() == kind && !found) property->Duplicate(&found);
      return true;
    }
  };
  const auto drawingLine = [chart](LONG drawingKind) {
    CFirstOfKind first(XP_LINE);
    chart->GetDrawingDefaults(drawingKind, &first, nullptr);
    auto* line = dynamic_cast<CLineStyle*>(first.found.get());
    return line ? line->color : COLORREF(0xFFFFFFFF);
  };
  // The design's stored property of the kind for the box (-1) or a field.
  const auto designed = [chart](XChBoxDesign* design, LONG list, EXProperty kind) {
    XPtr<XChDesignList> items;
    XPtr<XChDesignItem> item;
    if (!design || !design->GetDesignList(list, &items) || !items || !items->GetItem(kind, &item) || !item) return XPtr<XProperty>();
    return ReadProperty(item.get(), kind);
  };
  XPtr<XChBoxDesign> first;
  ASSERT_TRUE(chart->GetBoxDesign(0, &first) && first);
  const auto connectorColour = [&] {
    const XPtr<XProperty> lineHeld = designed(first.get(), -1, XP_LINE);
    auto* line = dynamic_cast<CLineStyle*>(lineHeld.get());
    return line ? line->color : COLORREF(0xFFFFFFFF);
  };

  CLineStyle lineStyle(CLineStyle::M_COLOR);
  lineStyle.color = RGB(7, 8, 9);
  CStdPropList lines;
  lines.Add(MakeProperty(XP_LINE, lineStyle).get());
  SelectTwoBoxes();
  const COLORREF freeLine = drawingLine(1), auxLine = drawingLine(-1), connector = connectorColour();
  // Boxes selected: no line of any kind is, so no line default changes.
  tool->setStdPropList(&lines, EApplyMode(eamDefaults | eamLineDefaults));
  EXPECT_EQ(drawingLine(1), freeLine);
  EXPECT_EQ(drawingLine(-1), auxLine);
  EXPECT_EQ(connectorColour(), connector);
  tool->setStdPropList(&lines, EApplyMode(eamDefaults | eamLineDefaults | eamSubChart));
  EXPECT_EQ(drawingLine(1), freeLine);
  // The sample's auxiliary-line defaults hold no line to change.
  if (auxLine != COLORREF(0xFFFFFFFF)) EXPECT_EQ(drawingLine(-1), RGB(7, 8, 9));
  EXPECT_EQ(connectorColour(), RGB(7, 8, 9));

  // Every field definition, the picture ones apart.
  std::vector<LONG> pictures, texts;
  XPtr<XIterator> defs;
  document->GetXProject()->EnumFieldDefs(&defs);
  for (XPtr<vlx::XObj> item; defs && defs->GetNext(&item);)
    if (XPtr<XChFieldDef> def(item.get()); def) (def->GetType() == eftPicture ? pictures : texts).push_back(def->GetId());
  ASSERT_FALSE(pictures.empty());
  ASSERT_FALSE(texts.empty());
  CZtImageStyle image(CZtImageStyle::M_ALIGN);
  image.align = 7;
  CStdPropList picture;
  picture.Add(MakeProperty(XP_IMAGE, image).get());
  SelectTwoBoxes();
  const int steps = Steps();
  tool->setStdPropList(&picture, EApplyMode(eamDefaults | eamBoxDefaults));
  EXPECT_EQ(Steps(), steps + 1);
  for (LONG id : pictures) {
    const XPtr<XProperty> storedHeld = designed(first.get(), id, XP_IMAGE);
    auto* stored = dynamic_cast<CZtImageStyle*>(storedHeld.get());
    ASSERT_TRUE(stored) << id;
    EXPECT_EQ(stored->align, 7) << id;
  }
  for (LONG id : texts) {
    const XPtr<XProperty> storedHeld = designed(first.get(), id, XP_IMAGE);
    auto* stored = dynamic_cast<CZtImageStyle*>(storedHeld.get());
    EXPECT_TRUE(!stored || stored->align != 7) << id;
  }
  ASSERT_TRUE(document->GetModel().Undo());
  for (LONG id : pictures) {
    const XPtr<XProperty> storedHeld = designed(first.get(), id, XP_IMAGE);
    auto* stored = dynamic_cast<CZtImageStyle*>(storedHeld.get());
    EXPECT_TRUE(!stored || stored->align != 7) << id;
  }

  CTextStyle font(CTextStyle::M_COLOR);
  font.color = RGB(3, 4, 5);
  CStdPropList text;
  text.Add(MakeProperty(XP_TEXT, font).get());
  text.Add(MakeProperty(XP_LINE, lineStyle).get());
  tool->setStdPropList(&text, EApplyMode(eamDefaults | eamTextDefaults));
  XPtr<XIterator> designs;
  chart->EnumBoxDesigns(&designs);
  int reached = 0;
  for (XPtr<vlx::XObj> item; designs && designs->GetNext(&item);) {
    XPtr<XChBoxDesign> design(item.get());
    for (LONG id : texts) {
      const XPtr<XProperty> storedHeld = designed(design.get(), id, XP_TEXT);
      auto* stored = dynamic_cast<CTextStyle*>(storedHeld.get());
      if (!stored) continue;
      EXPECT_EQ(stored->color, RGB(3, 4, 5)) << id;
      ++reached;
      const XPtr<XProperty> lineHeld = designed(design.get(), id, XP_LINE);
      auto* line = dynamic_cast<CLineStyle*>(lineHeld.get());
      EXPECT_TRUE(!line || line->color != RGB(7, 8, 9)) << id;
    }
  }
  EXPECT_GT(reached, 0);
}

// On a chart that may not be edited every apply is refused: nothing changes and no step is left.
TEST_F(SelectionPropertiesTest, ALockedChartRefusesEveryApply) {
  struct CLockedSelect : CSelectController {
    bool IsChartLocked() const override { return true; }
  };
  XPtr<CLockedSelect> tool(new CLockedSelect());
  tool->SetViewport(&view->GetViewport());
  tool->SetModel(&document->GetModel());
  std::vector<XPtr<XChPosition>> boxes;
  for (CZTBox* box : SelectTwoBoxes()) boxes.emplace_back(box->GetXPosition());
  CBoxStyle fill(CBoxStyle::M_BACKGROUND);
  fill.background.SetStyle(CBackground::STYLE_SIMPLE);
  fill.background.color = RGB(40, 50, 60);
  XPtr<XProperty> property = MakeProperty(XP_BOX, fill);
  CStdPropList list;
  list.Add(property.get());
  EXPECT_FALSE(tool->preAnalyze(property.get()));
  const int steps = Steps();
  EXPECT_FALSE(tool->setXProp(property.get(), CBoxStyle::M_BACKGROUND));
  for (int mode : {int(eamSelection), int(eamChart), int(eamDefaults)}) EXPECT_FALSE(tool->setStdPropList(&list, EApplyMode(mode)));
  for (const auto& box : boxes) EXPECT_NE(Fill(box.get()), RGB(40, 50, 60));
  EXPECT_EQ(Steps(), steps);
}

// A font in the whole chart's scope reaches every field of every box in one step; one field
// definition's list reads and writes the selected boxes' fields of it; outside a drag nothing is
// collected.
TEST_F(SelectionPropertiesTest, FieldsTakeTheChartsFontAndOneDefinitionsList) {
  CSelectController* tool = Select();
  ASSERT_TRUE(tool);
  std::vector<XPtr<XChPosition>> all;
  const XPositionCallback collect = [](XChPosition* box, void* out) {
    static_cast<std::vector<XPtr<XChPosition>>*>(out)->emplace_back(box);
  };
  view->GetXSubChart()->ForEachBox(collect, &all, true, false);
  ASSERT_FALSE(all.empty());
  const auto textColours = [](XChPosition* position) {
    std::vector<COLORREF> colours;
    XPtr<XIterator> fields;
    position->EnumFields(&fields);
    for (XPtr<vlx::XObj> item; fields && fields->GetNext(&item);) {
      XPtr<XChField> field(item.get());
      if (!field || field->GetType() == eftPicture) continue;
      XPtr<XProperty> text = ReadProperty(field.get(), XP_TEXT);
      if (auto* style = dynamic_cast<CTextStyle*>(text.get())) colours.push_back(style->color);
    }
    return colours;
  };
  SelectNothing();
  CTextStyle font(CTextStyle::M_COLOR);
  font.color = RGB(90, 80, 70);
  CStdPropList list;
  list.Add(MakeProperty(XP_TEXT, font).get());
  const int steps = Steps();
  EXPECT_TRUE(tool->setStdPropList(&list, eamChart));
  size_t fields = 0;
  for (const auto& position : all)
    for (COLORREF colour : textColours(position.get())) {
      EXPECT_EQ(colour, RGB(90, 80, 70));
      ++fields;
    }
  EXPECT_GT(fields, all.size());
  EXPECT_EQ(Steps(), steps + 1);
  ASSERT_TRUE(document->GetModel().Undo());
  for (COLORREF colour : textColours(all.front().get())) EXPECT_NE(colour, RGB(90, 80, 70));

  // One definition's fields of the two selected boxes.
  std::vector<XPtr<XChPosition>> two;
  for (CZTBox* box : SelectTwoBoxes()) two.emplace_back(box->GetXPosition());
  XPtr<XChFieldDef> def;
  {
    XPtr<XIterator> fieldsOfFirst;
    two.front()->EnumFields(&fieldsOfFirst);
    for (XPtr<vlx::XObj> item; !def && fieldsOfFirst && fieldsOfFirst->GetNext(&item);)
      if (XPtr<XChField> field(item.get()); field && field->GetType() != eftPicture) field->GetFieldDef(&def);
  }
  ASSERT_TRUE(def);
  const EXProperty kinds[] = {XP_TEXT, EXProperty(-1)};
  CStdPropList read;
  EXPECT_TRUE(tool->getFieldPropList(def.get(), &read, kinds));
  EXPECT_TRUE(read.Find(XP_TEXT));
  font.color = RGB(1, 99, 1);
  CStdPropList written;
  written.Add(MakeProperty(XP_TEXT, font).get());
  tool->setFieldPropList(def.get(), &written);
  EXPECT_EQ(UndoText(), UndoOf("Fields Properties"));
  for (const auto& position : two) {
    XPtr<XChField> field;
    ASSERT_TRUE(position->GetField(def->GetId(), &field) && field);
    XPtr<XProperty> text = ReadProperty(field.get(), XP_TEXT);
    auto* style = dynamic_cast<CTextStyle*>(text.get());
    ASSERT_TRUE(style);
    EXPECT_EQ(style->color, RGB(1, 99, 1));
  }

  std::map<LONG, std::unique_ptr<CStdPropList>> collected;
  EXPECT_FALSE(tool->CollectSelectionProps(collected));
  EXPECT_TRUE(collected.empty());
}

// The box-shape picker follows the panel's offer of a box shape over selected boxes; the arrows
// picker needs lines, which selected boxes are not.
TEST_F(SelectionPropertiesTest, TheShapeAndArrowPickersFollowThePanelsOffers) {
  constexpr UINT kArrows = 32906, kBoxShape = 32907;
  SelectTwoBoxes();
  EXPECT_FALSE(StateIn(view, kBoxShape).enabled);  // no panel model
  CGlobalPanel global(&app);
  global.panel->setPropAgent(Tool());
  ASSERT_TRUE(global.panel->getBoxShape());
  EXPECT_TRUE(StateIn(view, kBoxShape).enabled);
  EXPECT_FALSE(StateIn(view, kArrows).enabled);
  SelectNothing();
  global.panel->refreshAnalyzer();
  EXPECT_FALSE(StateIn(view, kBoxShape).enabled);
}

// A chart style for the selected boxes is one step; nothing selected leaves none.
TEST_F(SelectionPropertiesTest, AChartStyleForTheSelectedGroupsIsOneStep) {
  constexpr LONG kBandedRight = 524886;
  CSelectController* tool = Select();
  ASSERT_TRUE(tool);
  SelectNothing();
  const int steps = Steps();
  EXPECT_FALSE(tool->ApplyChartStyleToGroups(kBandedRight));
  EXPECT_EQ(Steps(), steps);
  SelectTwoBoxes();
  EXPECT_TRUE(tool->ApplyChartStyleToGroups(kBandedRight));
  EXPECT_EQ(Steps(), steps + 1);
  EXPECT_EQ(UndoText(), UndoOf("Change chart style"));
}

}  // namespace
}  // namespace chartwin
