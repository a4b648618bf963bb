#pragma once
// Charts built through the engine's commands, the way a user builds them: boxes, groups, fields
// and their values and looks, pictures, titles, page settings and drawings.
#include <initializer_list>
#include <utility>

#include "VLZtxx/XChartTree.h"
#include "VLZtxx/properties/XPropAuto.h"
#include "VLZtxx/records/CAuxLineStyle.h"
#include "VLZtxx/records/CBoxStyle.h"
#include "VLZtxx/records/CBranchLayout.h"
#include "VLZtxx/records/CDrawingStyle.h"
#include "VLZtxx/records/CFieldDefStyle.h"
#include "VLZtxx/records/CFieldValStyle.h"
#include "VLZtxx/records/CL6ItemStyle.h"
#include "VLZtxx/records/CL6PosStyle.h"
#include "VLZtxx/records/CLineStyle.h"
#include "VLZtxx/records/CPosLayout.h"
#include "VLZtxx/records/CSubChartStyle.h"
#include "VLZtxx/records/CTextStyle.h"
#include "VLZtxx/records/CZtImageStyle.h"
#include "sections/BoxLayouts.h"
#include "vlx/ILSBoxLayout.h"
#include "vlx/IPUPicture.h"
#include "vlx/XChDrawing.h"
#include "vlx/XChFieldDef.h"
#include "vlx/XChPosition.h"
#include "vlx/XChart.h"
#include "vlx/XCommand.h"
#include "vlx/XIFHolder.h"
#include "vlx/XIterator.h"
#include "vlx/XLocaleInfo.h"
#include "vlx/XProject.h"
#include "vlx/XVariant.h"

namespace markupfixture {

class CChartBuilder {
public:
  explicit CChartBuilder(XProject* project) : m_project(project) {}

  XPtr<XChPosition> FirstBox() {
    XPtr<XChSubChart> subChart;
    XPtr<XChart> chart;
    m_project->GetFirstSubChart(&subChart);
    subChart->GetChart(&chart);
    XPtr<XIterator> children;
    dynamic_cast<vlx::XChartTree*>(chart.get())->GetRootPosition()->EnumChildren(&children);
    XPtr<vlx::XObj> first;
    children->GetNext(&first);
    return XPtr<XChPosition>(first.get());
  }
  XPtr<XChPosition> Box(XChPosition* parent, const char16_t* name, const char16_t* title) {
    XPtr<XChPosition> box;
    parent->InsertSubordinate(&box, -1, true);
    if (box) {
      SetField(box.get(), 0, name);
      SetField(box.get(), 1, title);
    }
    return box;
  }
  XPtr<XChPosition> Group(XChPosition* parent, bool assistants) {
    XPtr<XChPosition> group;
    parent->CreateGroup(&group, assistants);
    return group;
  }
  void SetField(XChPosition* box, LONG fieldDef, const char16_t* text) {
    XPtr<XChField> field;
    if (box->GetField(fieldDef, &field) && field) m_project->ExecuteCommand(XCommand(text, field.get()));
  }
  // A field definition of the schema, shown by the box through a copy of its layout.
  XPtr<XChFieldDef> ShownField(XChPosition* box, const char16_t* name, EFieldSchema schema) {
    XPtr<XChFieldDef> field;
    m_project->CreateFieldDef(&field, -1);
    m_project->ExecuteCommand(XCommand(name, field.get()));
    XPropAuto<CPropT<CFieldDefStyle, XP_FIELD_DEF>> style(CFieldDefStyle::M_SCHEMA);
    style.schema = schema;
    m_project->ExecuteCommand(XCommand(&style, field.get()));
    Show(box, field.get());
    return field;
  }
  void Show(XChPosition* box, XChFieldDef* field) {
    XPtr<vlxl6::ILSBoxLayout> layout, copy;
    if (box->GetL6BoxLayout(&layout, 1) && layout && layout->Clone(&copy) && copy) {
      copy->AddField(field, 0);
      copy->Update();
      XPropAuto<CPropT<CL6PosStyle, XP_L6_POS>> shown(CL6PosStyle::M_LAYOUT);
      shown.layout = static_cast<vlx::XObj*>(copy.get());
      m_project->ExecuteCommand(XCommand(&shown, box));
    }
  }
  // A text field whose values link to a target.
  void LinkField(XChPosition* box, const char16_t* name, const char16_t* text, const char16_t* target) {
    XPtr<XChFieldDef> field = ShownField(box, name, efsGeneral);
    XPropAuto<CPropT<CFieldDefStyle, XP_FIELD_DEF>> style(CFieldDefStyle::M_HYPERLINKED);
    style.flags = CFieldDefStyle::F_HYPERLINKED;
    m_project->ExecuteCommand(XCommand(&style, field.get()));
    XVariant value;
    value.SetString(text);
    SetValue(box, field.get(), value);
    XPtr<XChField> shown;
    XPtr<XChFieldVal> fieldValue;
    if (!box->GetField(field->GetId(), &shown) || !shown || !shown->GetFieldVal(&fieldValue) || !fieldValue) return;
    XPropAuto<CPropT<CFieldValStyle, XP_FIELD_VAL>> link(CFieldValStyle::M_VALUE);
    link.value.SetString(target);
    m_project->ExecuteCommand(XCommand(&link, fieldValue.get()));
  }
  // The box's layout shows the field's label.
  void ShowLabel(XChPosition* box, XChFieldDef* field) {
    XPtr<vlxl6::ILSBoxLayout> layout, copy;
    if (!box->GetL6BoxLayout(&layout, 1) || !layout || !layout->Clone(&copy) || !copy) return;
    ZT4::ForEachFieldItem(copy.get(), [&](vlxl6::ILSItem* item, XChFieldDef* shown) {
      if (shown->GetId() != field->GetId()) return;
      CL6ItemStyle style(CL6ItemStyle::M_LABEL_SHOWN);
      style.itemFlags = CL6ItemStyle::F_LABEL_SHOWN;
      item->SetStyle(&style);
    });
    copy->Update();
    XPropAuto<CPropT<CL6PosStyle, XP_L6_POS>> shown(CL6PosStyle::M_LAYOUT);
    shown.layout = static_cast<vlx::XObj*>(copy.get());
    m_project->ExecuteCommand(XCommand(&shown, box));
  }
  template <class Style, EXProperty Kind>
  void StyleField(XChPosition* box, LONG fieldDef, const Style& style) {
    XPtr<XChField> field;
    XPropAuto<CPropT<Style, Kind>> property(0);
    static_cast<Style&>(property) = style;
    if (box->GetField(fieldDef, &field) && field) m_project->ExecuteCommand(XCommand(&property, field.get()));
  }
  void SetValue(XChPosition* box, XChFieldDef* fieldDef, const XVariant& value) {
    XPtr<XChField> field;
    if (!box->GetField(fieldDef->GetId(), &field) || !field) return;
    XCommand command(kAssignCode, nullptr, field.get());
    command.value = value;
    m_project->ExecuteCommand(command);
  }
  // An auxiliary line from the right edge of one box to the left edge of another.
  void AuxLine(XChPosition* from, XChPosition* to) {
    XPtr<XChSubChart> subChart;
    XPtr<XChart> chart;
    XPtr<XChAuxLine> line;
    XPtr<XChRecord> one, two;
    m_project->GetFirstSubChart(&subChart);
    subChart->GetChart(&chart);
    from->GetRecord(&one);
    to->GetRecord(&two);
    m_project->BeginUpdate(0, 0, true);
    chart->CreateAuxLine(&line);
    XPropAuto<CPropT<CAuxLineStyle, XP_AUX_LINE>> style(0xF81);
    const double course[3] = {0.25, 0.5, 0};
    style.displacement.SetArray(3, course);
    style.edgeOne = EDGE_RIGHT;
    style.edgeTwo = EDGE_BOTTOM;
    style.positionOne = one.get();
    style.positionTwo = two.get();
    if (line) m_project->ExecuteCommand(XCommand(&style, line.get()));
    m_project->EndUpdate(0, false);
  }
  XVariant Picture(const BYTE* bytes, DWORD size) {
    XPtr<vlxpu::IPUPicture> picture;
    m_project->CreatePictureFromData(&picture, 4, size, bytes, 0);
    XVariant value;
    value.SetObject(picture.get());
    return value;
  }
  XVariant Picture(const char16_t* location, LONG kind) {
    XPtr<vlxpu::IPUPicture> picture;
    m_project->CreatePictureFromFile(&picture, location, kind);
    XVariant value;
    value.SetObject(picture.get());
    return value;
  }
  void SetShape(vlx::XObj* box, EBoxShape shape, COLORREF fill) {
    XPropAuto<CPropT<CBoxStyle, XP_BOX>> style(CBoxStyle::M_SHAPE | CBoxStyle::M_BACKGROUND);
    style.shape = shape;
    style.background.SetStyle(CBackground::STYLE_SIMPLE);
    style.background.color = fill;
    m_project->ExecuteCommand(XCommand(&style, box));
  }
  void SetTexture(XChPosition* box, const XVariant& picture) {
    XPropAuto<CPropT<CBoxStyle, XP_BOX>> style(CBoxStyle::M_BACKGROUND);
    style.background.SetStyle(CBackground::STYLE_TEXTURE);
    style.background.picture = dynamic_cast<vlxpu::IPUPicture*>(picture.GetObject());
    style.background.imageFlags = 0x21E;
    style.background.color = CBackground::kNoColor;  // a texture has no colour of its own
    m_project->ExecuteCommand(XCommand(&style, box));
  }
  // The box's children become its co-managers.
  void CoManagers(XChPosition* box) {
    XPropAuto<CPropT<CBranchLayout, XP_BRANCH_LAYOUT>> arrangement(CBranchLayout::M_STYLE);
    arrangement.style = 20;
    m_project->ExecuteCommand(XCommand(&arrangement, box));
  }
  // A header or footer built as the engine's rich text: the plain text with its fields at positions.
  XPtr<XChSubChart> MainSubChart() {
    XPtr<XChSubChart> subChart;
    m_project->GetFirstSubChart(&subChart);
    return subChart;
  }
  void Title(XChSubChart* subChart, LONG number, const char16_t* plain, std::initializer_list<std::pair<int, int>> fields,
             LONG height, BYTE charset = 0) {
    XPtr<XChSubTitle> subTitle;
    if (!subChart->GetSubTitle(number, &subTitle) || !subTitle) return;
    XPropAuto<CPropT<CTextStyle, XP_TEXT>> style(CTextStyle::M_FACE_NAME | CTextStyle::M_HEIGHT | CTextStyle::M_CHAR_SET |
                                                 CTextStyle::M_ALIGN);
    style.SetFaceName(u"Arial");
    style.font.lfHeight = height;
    style.font.lfCharSet = charset;
    style.align = 24;
    m_project->ExecuteCommand(XCommand(&style, subTitle.get()));
    subTitle->GetTextStyle(style);
    XRichText* service = m_project->GetIFHolder()->getRichText();
    service->SetTextW(plain, style);
    for (auto field = std::rbegin(fields); field != std::rend(fields); ++field)
      service->InsertTag(field->first, static_cast<EAutoTextTag>(field->second));
    std::u16string rich;
    service->GetRichTextAndRelease(style, rich);
    m_project->ExecuteCommand(XCommand(rich.c_str(), subTitle.get()));
  }
  // Margins, pages, paper and centring of every sub-chart, and the centring of this one.
  void PageSettings(XChSubChart* subChart) {
    XPropAuto<CPropT<CSubChartStyle, XP_SUBCHART>> page(
        CSubChartStyle::M_CENTER_HORIZONTALLY | CSubChartStyle::M_CENTER_VERTICALLY | CSubChartStyle::M_MARGINS |
        CSubChartStyle::M_PAPER_SIZE | CSubChartStyle::M_ORIENTATION | CSubChartStyle::M_PAGE_OVERLAP |
        CSubChartStyle::M_PAGE_ACROSS | CSubChartStyle::M_PAGE_DOWN);
    page.pageFlags = CSubChartStyle::F_CENTER_VERTICALLY;
    page.margins = {0.5, 0.75, 0.5, 1.25};
    page.paperSize = 9;
    page.orientation = 2;
    page.pageOverlap = 0.125;
    page.pageAcross = 3;
    page.pageDown = 2;
    m_project->ExecuteCommand(XCommand(&page, subChart));
  }
  // A drawing of the type on the chart, or anchored to a box; a line with its course, a picture
  // stretched to its rectangle.
  XPtr<XChDrawing> Drawing(int32_t type, CDoubleRect rect, XChPosition* anchor = nullptr, int32_t direction = 0) {
    XPtr<XChSubChart> subChart = MainSubChart();
    XPtr<XChart> chart;
    subChart->GetChart(&chart);
    XPtr<XChDrawing> drawing;
    chart->CreateDrawing(&drawing, nullptr, 0);
    XPropAuto<CPropT<CDrawingStyle, XP_DRAWING>> style(CDrawingStyle::M_DRAWING_TYPE | CDrawingStyle::M_BINDING | 0xF0);
    style.drawingType = type;
    style.binding = anchor ? BIND_BOX : BIND_NOTHING;
    style.anchor = static_cast<vlx::XObj*>(anchor);
    style.rect = rect;
    m_project->ExecuteCommand(XCommand(&style, drawing.get()));
    if (direction) {
      XPropAuto<CPropT<CLineStyle, XP_LINE>> line(CLineStyle::M_DIRECTION | CLineStyle::M_WIDTH);
      line.direction = direction;
      line.width = 2.0 / 72;
      m_project->ExecuteCommand(XCommand(&line, drawing.get()));
    }
    if (type == 6) {
      XPropAuto<CPropT<CZtImageStyle, XP_IMAGE>> image(CZtImageStyle::M_KEEP_ASPECT_RATIO);
      image.keepAspectRatio = 0;
      m_project->ExecuteCommand(XCommand(&image, drawing.get()));
    }
    return drawing;
  }
  void DrawingText(XChDrawing* drawing, const char16_t* plain, BYTE charset = 0) {
    XPropAuto<CPropT<CTextStyle, XP_TEXT>> style(0);
    drawing->GetTextStyle(style);
    style.font.lfCharSet = charset;
    XRichText* service = m_project->GetIFHolder()->getRichText();
    service->SetTextW(plain, style);
    std::u16string rich;
    service->GetRichTextAndRelease(style, rich);
    m_project->ExecuteCommand(XCommand(rich.c_str(), drawing));
  }
  void SetFlags(XChPosition* box, DWORD flags, LONG mask) {
    XPropAuto<CPropT<CPosLayout, XP_POS_LAYOUT>> layout(mask);
    layout.flags = flags;
    m_project->ExecuteCommand(XCommand(&layout, box));
  }

private:
  XProject* m_project;
};

}  // namespace markupfixture
