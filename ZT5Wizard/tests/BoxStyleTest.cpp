// The box style of a template's box design 0: the box's own formats reach boxes and box
// designs, its branch style never, and of its position layout boxes get the sizing only.
#include "TemplateFixture.h"
#include "VLZtxx/records/CBoxStyle.h"
#include "VLZtxx/records/CLineStyle.h"
#include "VLZtxx/records/CFieldDefStyle.h"
#include "VLZtxx/records/CL6PosStyle.h"
#include "VLZtxx/records/CPosLayout.h"
#include "VLZtxx/records/CTextStyle.h"
#include "vlx/ILSBoxLayout.h"
#include "vlx/XChPosition.h"
#include "vlx/XChDesign.h"

namespace {

constexpr COLORREF kTemplateFrame = 0x00123456;
constexpr COLORREF kTemplateLine = 0x00654321;
constexpr std::pair<double, double> kMinSize{1.5, 0.75};
constexpr std::pair<double, double> kDisplacement{0.25, 0.5};

struct BoxStyleTest : TemplateFixture {
  static void Give(XProject* project, vlx::XObj* to, XProperty* property) {
    project->ExecuteCommand(XCommand(kSetPropertyCode, property, to));
  }
  static XPtr<XProperty> Frame(COLORREF color) {
    XPtr<XProperty> box;
    XCreateProp(&box, XP_BOX);
    dynamic_cast<CBoxStyle&>(*box).lineColor = color;
    box->SetMembers(CBoxStyle::M_LINE_COLOR);
    return box;
  }
  static XPtr<XProperty> Line(COLORREF color) {
    XPtr<XProperty> line;
    XCreateProp(&line, XP_LINE);
    dynamic_cast<CLineStyle&>(*line).color = color;
    line->SetMembers(CLineStyle::M_COLOR);
    return line;
  }
  static XPtr<XProperty> Layout() {
    XPtr<XProperty> layout;
    XCreateProp(&layout, XP_POS_LAYOUT);
    auto& record = dynamic_cast<CPosLayout&>(*layout);
    record.minSize = kMinSize;
    record.boxDisplacement = kDisplacement;
    layout->SetMembers(CPosLayout::M_MIN_SIZE | CPosLayout::M_BOX_DISPLACEMENT);
    return layout;
  }
  // Box design 0 of the loaded template with a frame colour, a connector line and a position
  // layout of a minimum size and a displacement.
  static void DesignTemplateBox(XProject* look) {
    XPtr<XChBoxDesign> design;
    if (!look->GetBoxDesign(0, &design)) look->CreateBoxDesign(&design, 0);
    ASSERT_TRUE(design);
    XPtr<XChDesignList> own;
    ASSERT_TRUE(design->GetDesignList(-1, &own) && own);
    for (const XPtr<XProperty>& property : {Frame(kTemplateFrame), Line(kTemplateLine), Layout()}) {
      XPtr<XChDesignItem> item;
      ASSERT_TRUE(own->GetOrCreateItem(&item, property->GetPropId(), property->GetMembers()));
      Give(look, item.get(), property.get());
    }
  }
  static XPtr<XProperty> Read(vlx::XObj* of, EXProperty kind) {
    XPtr<XProperty> property;
    XCreateProp(&property, kind);
    property->SetMembers(property->GetAllMembers());
    GetObjectProp(of, property.get());
    return property;
  }
  static XPtr<XChart> ChartOf(XProject* project) {
    XPtr<XChSubChart> subChart;
    project->GetFirstSubChart(&subChart);
    XPtr<XChart> chart;
    subChart->GetChart(&chart);
    return chart;
  }
};

TEST_F(BoxStyleTest, BoxesTakeTheBoxFormatsAndOnlyTheSizingOfThePositionLayout) {
  CApplyTemplateFile applier(target.get());
  ASSERT_TRUE(applier.LoadTemplate(source.get()));
  DesignTemplateBox(applier.GetTemplate());
  XPtr<XChPosition> box;
  ASSERT_TRUE(TopBox(target.get())->Insert(2, &box));
  Give(target.get(), box.get(), Line(0x000000FF).get());
  for (const std::string scope : {"selection", "chart"}) {
    SCOPED_TRACE(scope);
    Give(target.get(), box.get(), Frame(0).get());
    CXObjList selection;
    selection.AddTail(box.get());
    EXPECT_TRUE(scope == "selection" ? applier.ApplyBoxStyleToSelection(selection)
                                                     : applier.ApplyBoxStyleToChart(ChartOf(target.get()).get()));
    EXPECT_EQ(dynamic_cast<CBoxStyle&>(*Read(box.get(), XP_BOX)).lineColor, kTemplateFrame);
    EXPECT_EQ(dynamic_cast<CLineStyle&>(*Read(box.get(), XP_LINE)).color, 0x000000FFu);
    const XPtr<XProperty> layout = Read(box.get(), XP_POS_LAYOUT);
    EXPECT_EQ(dynamic_cast<CPosLayout&>(*layout).minSize, kMinSize);
    EXPECT_NE(dynamic_cast<CPosLayout&>(*layout).boxDisplacement, kDisplacement);
  }
}

TEST_F(BoxStyleTest, BoxDesignsTakeTheLayoutAsCutForTheBoxesBeforeThem) {
  CApplyTemplateFile applier(target.get());
  ASSERT_TRUE(applier.LoadTemplate(source.get()));
  DesignTemplateBox(applier.GetTemplate());
  XPtr<XChart> chart = ChartOf(target.get());
  XPtr<XChBoxDesign> design;
  ASSERT_TRUE(chart->GetBoxDesign(2, &design) && design);
  EXPECT_TRUE(applier.ApplyBoxStyleToChart(chart.get()));
  XPtr<XChDesignList> own;
  ASSERT_TRUE(design->GetDesignList(-1, &own) && own);
  XPtr<XChDesignItem> frame, line, layout;
  ASSERT_TRUE(own->GetItem(XP_BOX, &frame) && frame);
  EXPECT_EQ(dynamic_cast<CBoxStyle&>(*Read(frame.get(), XP_BOX)).lineColor, kTemplateFrame);
  EXPECT_FALSE(own->GetItem(XP_LINE, &line) && line && dynamic_cast<CLineStyle&>(*Read(line.get(), XP_LINE)).color == kTemplateLine);
  ASSERT_TRUE(own->GetItem(XP_POS_LAYOUT, &layout) && layout);
  const XPtr<XProperty> kept = Read(layout.get(), XP_POS_LAYOUT);
  EXPECT_EQ(dynamic_cast<CPosLayout&>(*kept).minSize, kMinSize);
  EXPECT_NE(dynamic_cast<CPosLayout&>(*kept).boxDisplacement, kDisplacement);
}

void SetLayout(XProject* project, vlx::XObj* holder, vlxl6::ILSBoxLayout* layout) {
  XPtr<XProperty> reference;
  XCreateProp(&reference, XP_L6_POS);
  dynamic_cast<CL6PosStyle&>(*reference).layout = XPtr<vlx::XObj>(static_cast<vlx::XObj*>(layout));
  reference->SetMembers(CL6PosStyle::M_LAYOUT);
  project->ExecuteCommand(XCommand(kSetPropertyCode, reference.get(), holder));
}

XPtr<vlxl6::ILSBoxLayout> LayoutOf(vlx::XObj* holder) {
  XPtr<XProperty> reference;
  XCreateProp(&reference, XP_L6_POS);
  reference->SetMembers(CL6PosStyle::M_LAYOUT);
  GetObjectProp(holder, reference.get());
  return XPtr<vlxl6::ILSBoxLayout>(dynamic_cast<vlxl6::ILSBoxLayout*>(dynamic_cast<CL6PosStyle&>(*reference).layout.get()));
}

// A content layout showing the fields, each on a row of its own.
XPtr<vlxl6::ILSBoxLayout> NewLayout(XProject* project, std::initializer_list<LONG> fields) {
  XPtr<vlxl6::ILSBoxLayout> layout;
  project->CreateL6Layout(&layout);
  for (LONG id : fields) {
    XPtr<XChFieldDef> field;
    if (layout && project->GetFieldDef(id, &field) && field) layout->PlaceFieldDef(field.get(), nullptr);
  }
  return layout;
}

// A content layout showing the fields given to the holder (a box or a design item).
void GiveLayout(XProject* project, vlx::XObj* holder, std::initializer_list<LONG> fields) {
  XPtr<vlxl6::ILSBoxLayout> layout = NewLayout(project, fields);
  ASSERT_TRUE(layout);
  XPtr<XProperty> reference;
  XCreateProp(&reference, XP_L6_POS);
  dynamic_cast<CL6PosStyle&>(*reference).layout = XPtr<vlx::XObj>(static_cast<vlx::XObj*>(layout.get()));
  reference->SetMembers(CL6PosStyle::M_LAYOUT);
  project->ExecuteCommand(XCommand(kSetPropertyCode, reference.get(), holder));
}

// The template's field sits in its layout where the target's box shows its own field of another
// name: that field takes the template field's text format, italic, underline and colour by the
// text-flag rule.
TEST_F(BoxStyleTest, ShownFieldsTakeTheFormatOfTheTemplateFieldInTheirPlace) {
  constexpr COLORREF kOwnColor = 0x00FF0000;
  const struct {
    const char* name;
    bool hyperlink;
    bool ownColorKept;
  } cases[] = {{"plain field", false, true}, {"hyperlink field", true, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    XPtr<XProject> from = NewProject(), to = NewProject();
    const LONG templateField = NewField(from.get(), u"Department");
    CApplyTemplateFile applier(to.get());
    ASSERT_TRUE(applier.LoadTemplate(from.get()));
    XProject* look = applier.GetTemplate();
    XPtr<XChBoxDesign> design;
    if (!look->GetBoxDesign(0, &design)) look->CreateBoxDesign(&design, 0);
    ASSERT_TRUE(design);
    XPtr<XChDesignList> own, fieldList;
    XPtr<XChDesignItem> layoutItem, textItem;
    ASSERT_TRUE(design->GetDesignList(-1, &own) && own->GetOrCreateItem(&layoutItem, XP_L6_POS, CL6PosStyle::M_LAYOUT));
    GiveLayout(look, layoutItem.get(), {templateField});
    ASSERT_TRUE(design->GetDesignList(templateField, &fieldList) && fieldList);
    ASSERT_TRUE(fieldList->GetOrCreateItem(&textItem, XP_TEXT, CTextStyle::M_WEIGHT));
    XPtr<XProperty> bold;
    XCreateProp(&bold, XP_TEXT);
    dynamic_cast<CTextStyle&>(*bold).font.lfWeight = 700;
    bold->SetMembers(CTextStyle::M_WEIGHT);
    Give(look, textItem.get(), bold.get());

    const LONG targetField = NewField(to.get(), u"Division");
    if (c.hyperlink) {
      XPtr<XChFieldDef> def;
      to->GetFieldDef(targetField, &def);
      XPtr<XProperty> flag;
      XCreateProp(&flag, XP_FIELD_DEF);
      dynamic_cast<CFieldDefStyle&>(*flag).flags = 0x8;
      flag->SetMembers(CFieldDefStyle::M_HYPERLINKED);
      Give(to.get(), def.get(), flag.get());
    }
    XPtr<XChPosition> box;
    ASSERT_TRUE(TopBox(to.get())->Insert(2, &box));
    GiveLayout(to.get(), box.get(), {targetField});
    XPtr<XChField> shown;
    ASSERT_TRUE(box->GetField(targetField, &shown) && shown);
    XPtr<XProperty> blue;
    XCreateProp(&blue, XP_TEXT);
    dynamic_cast<CTextStyle&>(*blue).color = kOwnColor;
    blue->SetMembers(CTextStyle::M_COLOR);
    Give(to.get(), static_cast<vlx::XObj*>(shown.get()), blue.get());

    CXObjList selection;
    selection.AddTail(box.get());
    applier.ApplyBoxStyleToSelection(selection);
    const XPtr<XProperty> read = Read(static_cast<vlx::XObj*>(shown.get()), XP_TEXT);
    const auto& text = dynamic_cast<CTextStyle&>(*read);
    EXPECT_EQ(text.font.lfWeight, 700);
    EXPECT_EQ(text.color == kOwnColor, c.ownColorKept);
    box.Release();
    shown.Release();
  }
}

// The template's row line reaches boxes on copies of their layouts; the layout they shared stays
// as it was. (Equal copies are one record of the project's format cache.)
TEST_F(BoxStyleTest, BoxesSharingALayoutGetCopiesWithTheTemplatesLines) {
  constexpr COLORREF kRowLine = 0x0000AA00;
  const LONG first = NewField(source.get(), u"Department"), second = NewField(source.get(), u"Phone");
  CApplyTemplateFile applier(target.get());
  ASSERT_TRUE(applier.LoadTemplate(source.get()));
  XProject* look = applier.GetTemplate();
  XPtr<XChBoxDesign> design;
  if (!look->GetBoxDesign(0, &design)) look->CreateBoxDesign(&design, 0);
  XPtr<XChDesignList> own;
  XPtr<XChDesignItem> layoutItem;
  ASSERT_TRUE(design && design->GetDesignList(-1, &own) && own->GetOrCreateItem(&layoutItem, XP_L6_POS, CL6PosStyle::M_LAYOUT));
  XPtr<vlxl6::ILSBoxLayout> model = NewLayout(look, {first, second});
  ASSERT_TRUE(model);
  CLineStyle line(CLineStyle::M_STYLE | CLineStyle::M_COLOR);
  line.style = LINE_SOLID;
  line.color = kRowLine;
  ASSERT_TRUE(model->SetRowSeparator(0, line));
  SetLayout(look, layoutItem.get(), model.get());

  XPtr<vlxl6::ILSBoxLayout> shared =
      NewLayout(target.get(), {NewField(target.get(), u"Department"), NewField(target.get(), u"Phone")});
  ASSERT_TRUE(shared);
  std::vector<XPtr<XChPosition>> boxes(2);
  CXObjList selection;
  for (XPtr<XChPosition>& box : boxes) {
    ASSERT_TRUE(TopBox(target.get())->Insert(2, &box));
    SetLayout(target.get(), box.get(), shared.get());
    selection.AddTail(box.get());
  }
  applier.ApplyBoxStyleToSelection(selection);
  const XPtr<vlxl6::ILSBoxLayout> a = LayoutOf(boxes[0].get()), b = LayoutOf(boxes[1].get());
  ASSERT_TRUE(a && b);
  EXPECT_NE(a.get(), shared.get());
  EXPECT_NE(b.get(), shared.get());
  for (const XPtr<vlxl6::ILSBoxLayout>& copy : {a, b}) {
    CLineStyle copied(CLineStyle::M_COLOR);
    ASSERT_TRUE(copy->GetRowSeparator(0, copied));
    EXPECT_EQ(copied.color, kRowLine);
  }
  CLineStyle kept(CLineStyle::M_COLOR);
  ASSERT_TRUE(shared->GetRowSeparator(0, kept));
  EXPECT_NE(kept.color, kRowLine);
}

}  // namespace
