#include "MarkupDump.h"

#include "VLZtxx/XChartTree.h"
#include "document/CWholeTreeScope.h"
#include "sections/BoxLayouts.h"
#include "VLZtxx/records/CL6ItemStyle.h"
#include "VLZtxx/records/CAuxLineStyle.h"
#include "VLZtxx/properties/XPropAuto.h"
#include "VLZtxx/records/CBoxStyle.h"
#include "VLZtxx/records/CDrawingStyle.h"
#include "VLZtxx/records/CFieldValStyle.h"
#include "VLZtxx/records/CZtImageStyle.h"
#include "vlx/IPUPicture.h"
#include "VLZtxx/records/CPictureImage.h"
#include "VLZtxx/records/CLineStyle.h"
#include "VLZtxx/records/CPosLayout.h"
#include "VLZtxx/records/CShadowStyle.h"
#include "VLZtxx/records/CSubChartStyle.h"
#include "VLZtxx/records/CSubTitleStyle.h"
#include "VLZtxx/records/CTextStyle.h"
#include "platform/FixedText.h"
#include "platform/CString.h"
#include "vlx/XChFieldDef.h"
#include "vlx/XChDrawing.h"
#include "vlx/XChPosition.h"
#include "vlx/XChart.h"
#include "vlx/XData.h"
#include "vlx/XIFHolder.h"
#include "vlx/XIterator.h"
#include "vlx/XLocaleInfo.h"
#include "vlx/XProject.h"
#include "vlx/XVariant.h"

namespace markupfixture {

namespace {

constexpr DWORD kShownFlags = CPosLayout::F_COLLAPSED | CPosLayout::F_HIDDEN | CPosLayout::F_PICTURE_HIDDEN |
                              CPosLayout::F_AUTO_WIDTH | CPosLayout::F_AUTO_HEIGHT;

// A picture by its source: its location, or its format and bytes.
std::string picture(vlx::XObj* value) {
  auto* object = dynamic_cast<XObject*>(value);
  if (!object) return "(none)";
  XPropAuto<CPropT<CPictureImage, XP_PICTURE_IMAGE>> image(CPictureImage::M_PICTURE);
  XVariant request;
  request.SetObject(&image);
  if (!object->GetValue(&request)) return "(unread)";
  return "picture " + std::to_string(image.storage) + " " + ToUtf8(image.name.GetText()) + " format " +
         std::to_string(image.format) + " bytes " + std::to_string(image.data.GetLength());
}

// How the box shows a value: its picture's fit, or its text's size and colour and the field's label.
std::string valueStyle(XChPosition* box, XChField* field, XChFieldDef* fieldDef) {
  char text[96];
  if (fieldDef->GetType() == eftPicture) {
    CZtImageStyle image(CZtImageStyle::M_KEEP_ASPECT_RATIO);
    field->GetPictureStyle(image, 1);
    std::snprintf(text, sizeof text, " aspect %d", image.keepAspectRatio);
    return text;
  }
  CTextStyle style;
  field->GetTextStyle(style, 1);
  XPtr<vlxl6::ILSBoxLayout> layout;
  const bool label = box->GetL6BoxLayout(&layout, 1) && layout && ZT4::ShowsLabel(layout.get(), fieldDef);
  std::snprintf(text, sizeof text, " (%d %X%s)", static_cast<int>(style.font.lfHeight), static_cast<unsigned>(style.color),
                label ? " label" : "");
  return text;
}

std::string values(XChPosition* box) {
  std::string out;
  XPtr<XIterator> fields;
  box->EnumFields(&fields);
  for (XPtr<vlx::XObj> item; fields && fields->GetNext(&item) && item;) {
    auto* field = dynamic_cast<XChField*>(item.get());
    XPtr<XChFieldVal> value;
    XPtr<XChFieldDef> fieldDef;
    if (!field || !field->GetFieldVal(&value) || !field->GetFieldDef(&fieldDef)) continue;
    XVariant shown;
    if (auto* object = dynamic_cast<XObject*>(value.get())) object->GetValue(&shown);
    if (fieldDef->GetType() == eftPicture) {
      out += " " + std::to_string(field->GetId()) + "=" + picture(shown.GetObject()) + valueStyle(box, field, fieldDef.get());
      continue;
    }
    fieldDef->FormatValue(shown);
    CFieldValStyle target(CFieldValStyle::M_VALUE);
    const bool linked = value->GetFieldValStyle(target) && target.value.Tag() == XVariant::kText && target.value.GetText()[0];
    out += " " + std::to_string(field->GetId()) + "=" + ToUtf8(shown.GetText()) +
           (linked ? " -> " + ToUtf8(target.value.GetText()) : std::string()) + valueStyle(box, field, fieldDef.get());
  }
  return out;
}

std::string styles(XChPosition* box) {
  CBoxStyle style;
  CShadowStyle shadow;
  if (!box->GetBoxStyle(style, 1) || !box->GetShadowStyle(shadow, 1)) return "";
  char text[128];
  std::snprintf(text, sizeof text, " shape %d border %d line %X/%X fill %d/%X/%X shadow %d", style.shape, style.style,
                static_cast<unsigned>(style.lineColor), static_cast<unsigned>(style.lineStyle), style.background.style,
                static_cast<unsigned>(style.background.color), static_cast<unsigned>(style.background.imageFlags), shadow.style);
  return text + (style.background.picture ? " " + picture(style.background.picture.get()) : std::string());
}

std::string endOf(vlx::XObj* end) {
  auto* box = dynamic_cast<XChAuxBox*>(end);
  return box ? std::to_string(box->GetId()) : "none";
}

std::string auxLine(XChAuxLine* line) {
  CAuxLineStyle style(0xF81);
  CLineStyle pen;
  if (!line->GetAuxLineStyle(style)) return "aux line without style\n";
  line->GetLineStyle(pen);
  const double* course = style.displacement.GetArray();
  char text[160];
  std::snprintf(text, sizeof text, "aux %d:%s to %d:%s course %g %g pen %X width %g\n", style.edgeOne,
                endOf(style.positionOne.get()).c_str(), style.edgeTwo, endOf(style.positionTwo.get()).c_str(),
                course ? course[0] : -1, course && style.displacement.GetLength() > 1 ? course[1] : -1,
                static_cast<unsigned>(pen.style), pen.width);
  return text;
}

// A rich text as its plain text with the engine's tags; other texts as they stand.
std::u16string plainText(XRichText* service, const CTextStyle& style, std::u16string text) {
  if (!service || text.rfind(u"{\\rtf", 0) != 0) return text;
  service->SetRichText(style, text.c_str(), nullptr);
  service->GetTextAndRelease(text);
  return text;
}

// The headers and footers that have text: width, text style and plain text.
std::string titles(XChSubChart* subChart, XRichText* service) {
  std::string out;
  for (LONG number = 1; number <= 6; ++number) {
    XPtr<XChSubTitle> subTitle;
    if (!subChart->GetSubTitle(number, &subTitle) || !subTitle) continue;
    CSubTitleStyle size(CSubTitleStyle::M_WIDTH);
    CTextStyle style;
    XVariant text;
    subTitle->GetSubTitleStyle(size);
    subTitle->GetTextStyle(style);
    subTitle->GetRichText(text, false);
    if (text.Tag() != XVariant::kText || std::u16string(text.GetText()).empty()) continue;
    char head[160];
    std::snprintf(head, sizeof head, "title %d width %g font %s %d charset %d color %X align %d: ", static_cast<int>(number),
                  size.width, ToUtf8(FixedTextView(style.font.lfFaceName)).c_str(), static_cast<int>(style.font.lfHeight),
                  style.font.lfCharSet, static_cast<unsigned>(style.color), static_cast<int>(style.align));
    out += head + ToUtf8(plainText(service, style, text.GetText())) + "\n";
  }
  return out;
}

// A box by the text of its first field.
std::string nameOf(XChPosition* box) {
  XPtr<XChField> field;
  XPtr<XChFieldVal> value;
  XVariant shown;
  if (!box) return "none";
  if (!box->GetField(0, &field) || !field || !field->GetFieldVal(&value)) return "unnamed";
  if (auto* object = dynamic_cast<XObject*>(value.get())) object->GetValue(&shown);
  return shown.Tag() == XVariant::kText ? ToUtf8(shown.GetText()) : "unnamed";
}

// A drawing: its type, rectangle and anchor, its line or box and shadow, its text and its picture.
std::string drawing(XChDrawing* item, XRichText* service) {
  CDrawingStyle style(0xFF);
  CLineStyle pen;
  CShadowStyle shadow;
  CTextStyle text;
  CZtImageStyle image(CZtImageStyle::M_KEEP_ASPECT_RATIO);
  XVariant value;
  XPtr<vlxpu::IPUPicture> shown;
  item->GetDrawingStyle(style);
  const bool line = style.drawingType == 1;
  line ? item->GetLineShadow(shadow) : item->GetBoxShadow(shadow);
  item->GetLineStyle(pen);
  item->GetTextStyle(text);
  item->GetImageStyle(image);
  item->GetRichText(value, nullptr);
  item->GetPicture(&shown);
  auto* anchor = dynamic_cast<XChPosition*>(style.anchor.get());
  char head[256];
  std::snprintf(head, sizeof head, 
                "drawing %d at %g %g %g %g bound %d/%d/%d to %s pen %X/%d width %g shadow %d font %d charset %d aspect %d",
                style.drawingType, style.rect.left, style.rect.top, style.rect.right, style.rect.bottom, style.horBinding,
                style.vertBinding, style.binding, nameOf(anchor).c_str(),
                static_cast<unsigned>(pen.style), line ? pen.direction : -1, pen.width, shadow.style,
                static_cast<int>(text.font.lfHeight), text.font.lfCharSet, image.keepAspectRatio);
  CBoxStyle box;
  const std::string fill = !line && item->GetBoxStyle(box) ? " fill " + std::to_string(box.background.style) + "/" +
                                                                 std::to_string(box.background.color)
                                                           : std::string();
  const std::string shownText =
      value.Tag() == XVariant::kText ? " text " + ToUtf8(plainText(service, text, value.GetText())) : std::string();
  return head + fill + shownText + (shown ? " " + picture(shown.get()) : std::string()) + "\n";
}

std::string drawings(XChart* chart, XRichText* service) {
  std::string out;
  XPtr<XIterator> free, bound;
  chart->EnumDrawings(&free);
  chart->EnumBoundDrawings(&bound);
  for (XIterator* list : {free.get(), bound.get()})
    for (XPtr<vlx::XObj> item; list && list->GetNext(&item) && item;)
      if (auto* one = dynamic_cast<XChDrawing*>(item.get())) out += drawing(one, service);
  return out;
}

void dump(XChPosition* box, const std::string& path, std::string& out) {
  XPtr<XIterator> children;
  box->EnumChildrenAll(&children);
  int index = 0;
  for (XPtr<vlx::XObj> item; children && children->GetNext(&item) && item;) {
    auto* child = dynamic_cast<XChPosition*>(item.get());
    if (!child) continue;
    const std::string place = path + "/" + std::to_string(index++);
    char head[64];
    std::snprintf(head, sizeof head, "%s kind %d flags %X", place.c_str(), static_cast<int>(child->GetKind()),
                  static_cast<unsigned>(child->GetFlags(1) & kShownFlags));
    out += head + styles(child) + values(child) + (child->FindOpenedSubChart(nullptr, nullptr) ? " break" : "") + "\n";
    dump(child, place, out);
    XPtr<XChSubChart> subChart;
    XPtr<XChPosition> top;
    if (child->FindOpenedSubChart(&subChart, &top) && top) dump(top.get(), place + "/sub", out);
  }
}

}  // namespace

std::string DumpChart(XProject* project) {
  XPtr<XChSubChart> subChart;
  XPtr<XChart> chart;
  if (!project || !project->GetFirstSubChart(&subChart) || !subChart || subChart->GetChart(&chart) < 0 || !chart)
    return "(no chart)";
  auto* tree = dynamic_cast<vlx::XChartTree*>(chart.get());
  const ZT4::CWholeTreeScope whole(tree);
  std::string out;
  if (tree && tree->GetRootPosition()) dump(tree->GetRootPosition(), "", out);
  XPtr<XIterator> lines;
  chart->EnumAuxLines(&lines);
  for (XPtr<vlx::XObj> item; lines && lines->GetNext(&item) && item;)
    if (auto* line = dynamic_cast<XChAuxLine*>(item.get())) out += auxLine(line);
  return out + drawings(chart.get(), project->GetIFHolder() ? project->GetIFHolder()->getRichText() : nullptr);
}

// The centring and page order a chart record carries.
constexpr DWORD kCarriedPageFlags = CSubChartStyle::F_CENTER_HORIZONTALLY | CSubChartStyle::F_CENTER_VERTICALLY |
                                    CSubChartStyle::F_PRINT_CENTER_HORIZONTALLY | CSubChartStyle::F_PRINT_CENTER_VERTICALLY |
                                    CSubChartStyle::F_DOWN_THEN_OVER;

// Each sub-chart: its name, centring and page settings, and its own title.
std::string subCharts(XChart* chart, XRichText* service) {
  std::string out;
  XPtr<XIterator> all;
  chart->EnumSubCharts(&all);
  for (XPtr<vlx::XObj> item; all && all->GetNext(&item) && item;) {
    auto* subChart = dynamic_cast<XChSubChart*>(item.get());
    if (!subChart) continue;
    XVariant name, title;
    if (auto* object = dynamic_cast<XObject*>(subChart)) object->GetValue(&name);
    CSubChartStyle page(-1);
    subChart->GetSubChartStyle(page);
    XPtr<XChSubTitle> main;
    CTextStyle style;
    if (subChart->GetSubTitle(0, &main) && main) {
      main->GetTextStyle(style);
      main->GetRichText(title, false);
    }
    char text[256];
    std::snprintf(text, sizeof text, "sub-chart flags %X margins %g %g %g %g overlap %g pages %d x %d paper %d/%d font %d charset %d: ",
                  static_cast<unsigned>(page.pageFlags & kCarriedPageFlags), page.margins.left, page.margins.top, page.margins.right,
                  page.margins.bottom, page.pageOverlap, page.pageAcross, page.pageDown, page.paperSize, page.orientation,
                  static_cast<int>(style.font.lfHeight), style.font.lfCharSet);
    out += text + (name.Tag() == XVariant::kText ? ToUtf8(name.GetText()) : std::string()) + " / " +
           (title.Tag() == XVariant::kText ? ToUtf8(plainText(service, style, title.GetText())) : std::string()) + "\n";
  }
  return out;
}

std::string DumpSubCharts(XProject* project) {
  XPtr<XChSubChart> subChart;
  if (!project || !project->GetFirstSubChart(&subChart) || !subChart) return "(no chart)";
  XRichText* service = project->GetIFHolder() ? project->GetIFHolder()->getRichText() : nullptr;
  XPtr<XChart> chart;
  const bool charted = subChart->GetChart(&chart) >= 0 && chart;
  return titles(subChart.get(), service) + (charted ? subCharts(chart.get(), service) : std::string());
}

}  // namespace markupfixture
