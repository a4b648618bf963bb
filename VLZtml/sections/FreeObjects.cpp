#include "sections/FreeObjects.h"

#include <memory>
#include <optional>

#include "VLZtxx/properties/XPropAuto.h"
#include "VLZtxx/records/CBoxStyle.h"
#include "VLZtxx/records/CLineStyle.h"
#include "VLZtxx/records/CShadowStyle.h"
#include "VLZtxx/records/CTextStyle.h"
#include "VLZtxx/records/CZtImageStyle.h"
#include "document/CModeScope.h"
#include "sections/CReadContext.h"
#include "document/MarkupRichText.h"
#include "sections/MarkupWriteContext.h"
#include "platform/CodePage.h"
#include "values/MarkupCharsets.h"
#include "vlx/IPUPicture.h"
#include "vlx/XChPosition.h"
#include "vlx/XChart.h"
#include "vlx/XIFHolder.h"
#include "vlx/XIterator.h"
#include "vlx/XLocaleInfo.h"
#include "vlx/XProject.h"
#include "vlx/XVariant.h"

namespace {

constexpr int32_t kLine = 1, kRect = 2, kRichText = 4, kPicture = 6;
constexpr LONG kRectMembers =
    CDrawingStyle::M_TOP | CDrawingStyle::M_LEFT | CDrawingStyle::M_RIGHT | CDrawingStyle::M_BOTTOM;

}  // namespace

namespace ZT4_WRITE {

namespace {

const char* lineType(int32_t direction) {
  if (direction == 3 || direction == 4) return "horizLine";
  if (direction == 5 || direction == 6) return "vertLine";
  return "diagLine";
}

// The writer of a drawing by its type; none for a drawing the format does not hold.
std::unique_ptr<ChCopFreeObjInfo> recordFor(XChDrawing* drawing, XChSubChart* subChart) {
  if (drawing->GetTable() || drawing->GetLegend()) return nullptr;
  CDrawingStyle style(CDrawingStyle::M_DRAWING_TYPE);
  if (!drawing->GetDrawingStyle(style)) return nullptr;
  switch (style.drawingType) {
    case 0: return nullptr;
    case kLine: return std::make_unique<ChCopFreeObjLineInfo>(drawing);
    case kPicture: return std::make_unique<ChCopFreeObjPictureInfo>(drawing);
    case 3:
    case 4:
    case 5: return std::make_unique<ChCopFreeObjTextInfo>(drawing, subChart);
    default: return std::make_unique<ChCopFreeObjBoxInfo>(drawing);
  }
}

bool writeFreeObject(StyleWriteContext& context, xmlNodePtr section, XChDrawing* drawing, XChSubChart* subChart,
                     LONG number) {
  std::unique_ptr<ChCopFreeObjInfo> record = recordFor(drawing, subChart);
  if (!record) return true;
  record->SetNumber(number);
  return record->Write(context, section, ZT4::kIndent);
}

// The document places a drawing on the chart or at a box; one bound to another sub-chart has no place.
bool boundElsewhere(XChDrawing* drawing, XChSubChart* subChart) {
  CDrawingStyle style(CDrawingStyle::M_BINDING);
  drawing->GetDrawingStyle(style);
  return style.binding == BIND_SUBCHART && style.anchor.get() != static_cast<vlx::XObj*>(subChart);
}

bool writeList(StyleWriteContext& context, xmlNodePtr section, XIterator* drawings, XChSubChart* subChart, LONG& number,
               bool bound) {
  if (!drawings) return false;
  for (XPtr<vlx::XObj> item; drawings->GetNext(&item) && item; ++number) {
    auto* drawing = dynamic_cast<XChDrawing*>(item.get());
    if (!drawing || (bound && boundElsewhere(drawing, subChart))) continue;
    if (!writeFreeObject(context, section, drawing, subChart, number)) return false;
  }
  return true;
}

}  // namespace

bool ChCopFreeObjInfo::IsEqual(const ChCop& other) const {
  const auto* o = dynamic_cast<const ChCopFreeObjInfo*>(&other);
  return o && o->m_drawing == m_drawing;
}

bool ChCopFreeObjInfo::Write(StyleWriteContext& context, xmlNodePtr section, std::string_view indent) const {
  xmlNodePtr element = context.AddChild(section, "freeObject", indent);
  context.SetAttribute(element, "id", GetId());
  CDrawingStyle style(kRectMembers | CDrawingStyle::M_BINDING);
  m_drawing->GetDrawingStyle(style);
  xmlNodePtr rect = context.CreateElement("rect");
  context.SetRealAttribute(rect, "left", style.rect.left);
  context.SetRealAttribute(rect, "top", style.rect.top);
  context.SetRealAttribute(rect, "right", style.rect.right);
  context.SetRealAttribute(rect, "bottom", style.rect.bottom);
  xmlAddChild(element, rect);
  if (!WriteTypePart(context, element)) return false;
  writeAnchor(context, element, style);
  return true;
}

void ChCopFreeObjInfo::writeAnchor(StyleWriteContext& context, xmlNodePtr element, const CDrawingStyle& style) const {
  auto* position = dynamic_cast<XChPosition*>(style.anchor.get());
  if (style.binding != BIND_BOX || !position) return;
  const auto found = context.PositionRecords().find(position->GetId());
  if (found == context.PositionRecords().end()) return;
  xmlNodePtr anchor = context.CreateElement("anchor");
  context.SetAttribute(anchor, "positionRef", "Record_" + std::to_string(found->second));
  xmlNodePtr displacement = context.CreateElement("displacement");
  context.SetRealAttribute(displacement, "x", 0);
  context.SetRealAttribute(displacement, "y", 0);
  xmlAddChild(anchor, displacement);
  xmlNodePtr size = context.CreateElement("positionDim");
  context.SetRealAttribute(size, "cx", 0);
  context.SetRealAttribute(size, "cy", 0);
  xmlAddChild(anchor, size);
  xmlAddChild(element, anchor);
}

bool ChCopFreeObjLineInfo::WriteTypePart(StyleWriteContext& context, xmlNodePtr element) const {
  CLineStyle line;
  CShadowStyle shadow;
  Drawing()->GetLineStyle(line);
  context.SetAttribute(element, "type", lineType(line.direction));
  if (!Drawing()->GetLineShadow(shadow)) return true;
  xmlNodePtr part = context.CreateElement("freeLine");
  context.SetAttribute(part, "valueInfoRef", context.LineRecord(line, shadow).GetId());
  xmlAddChild(element, part);
  return true;
}

bool ChCopFreeObjBoxStyleInfo::WriteTypePart(StyleWriteContext& context, xmlNodePtr element) const {
  CBoxStyle box;
  CShadowStyle shadow;
  if (Drawing()->GetBoxStyle(box) && Drawing()->GetBoxShadow(shadow))
    context.SetAttribute(element, "boxInfoRef", context.BoxRecord(box, shadow).GetId());
  return WriteBoxedTypePart(context, element);
}

bool ChCopFreeObjBoxInfo::WriteBoxedTypePart(StyleWriteContext& context, xmlNodePtr element) const {
  context.SetAttribute(element, "type", "rect");
  return true;
}

bool ChCopFreeObjTextInfo::WriteBoxedTypePart(StyleWriteContext& context, xmlNodePtr element) const {
  context.SetAttribute(element, "type", "text");
  CTextStyle style;
  CShadowStyle shadow;
  if (!Drawing()->GetTextStyle(style) || !Drawing()->GetTextShadow(shadow)) return true;
  xmlNodePtr part = context.CreateElement("freeText");
  xmlAddChild(element, part);
  XVariant value;
  Drawing()->GetPlainText(value, m_subChart);
  const std::u16string text = value.Tag() == XVariant::kText ? value.GetText() : u"";
  if (value.Tag() == XVariant::kText) {
    style.font.lfCharSet = ZT4::TextCharset(text);
    style.members |= CTextStyle::M_CHAR_SET;
  }
  const ChCopTextInfo& record = context.TextRecord(style, shadow, false);
  context.SetAttribute(part, "valueInfoRef", record.GetId());
  context.SetValueText(part, text, ZT4::CharsetCodePage(static_cast<BYTE>(record.GetCharset())));
  return true;
}

bool ChCopFreeObjPictureInfo::WriteBoxedTypePart(StyleWriteContext& context, xmlNodePtr element) const {
  context.SetAttribute(element, "type", "picture");
  xmlNodePtr part = context.CreateElement("freePhoto");
  xmlAddChild(element, part);
  CZtImageStyle image(CZtImageStyle::M_KEEP_ASPECT_RATIO);
  XPtr<vlxpu::IPUPicture> picture;
  if (!Drawing()->GetImageStyle(image) || !Drawing()->GetPicture(&picture) || !picture) return true;
  CDrawingStyle placed(kRectMembers);
  Drawing()->GetDrawingStyle(placed);
  const std::pair<double, double> size{placed.rect.right - placed.rect.left, placed.rect.bottom - placed.rect.top};
  context.SetAttribute(part, "valueInfoRef", context.Records().photos.FindOrAdd(ChCopPhotoInfo(image, size)).GetId());
  const ChCopFileInfo file(picture.get(), ChCopFileInfo::kPhoto);
  if (file.HasSource()) context.SetAttribute(part, "fileInfoRef", context.Records().files.FindOrAdd(file).GetId());
  return true;
}

bool WriteFreeObjects(MarkupWriteContext& context) {
  XPtr<XChSubChart> subChart;
  XPtr<XChart> chart;
  if (!context.Project()->GetFirstSubChart(&subChart) || !subChart || subChart->GetChart(&chart) < 0 || !chart) return false;
  xmlNodePtr section = context.AddChild(context.Section().hierarchy, "freeObjects", "");
  context.AppendBreak(context.Section().hierarchy, "");
  XPtr<XIterator> free, bound;
  chart->EnumDrawings(&free);
  subChart->EnumDrawings(&bound);
  LONG number = 1;
  if (!writeList(context, section, free.get(), subChart.get(), number, false) ||
      !writeList(context, section, bound.get(), subChart.get(), number, true))
    return false;
  context.AppendBreak(section, "");
  return true;
}

}  // namespace ZT4_WRITE

namespace ZT4 {

namespace {

using CLineProp = XPropAuto<CPropT<CLineStyle, XP_LINE>>;
using CTextProp = XPropAuto<CPropT<CTextStyle, XP_TEXT>>;

// The line's course: the type tells horizontal, vertical or slanted, the line record which way.
int32_t lineDirection(const std::string& type, int32_t recorded) {
  const bool secondWay = recorded > 0 && recorded % 2 == 0;
  if (type == "horizLine") return secondWay ? 4 : 3;
  if (type == "vertLine") return secondWay ? 6 : 5;
  return recorded;
}

}  // namespace

void ReadFreeObjects(CReadContext& context) {
  if (!context.SubChart()) return;
  for (xmlNodePtr node : context.Select(nullptr, "/ztml:chart/ztml:hierarchy/ztml:freeObjects/ztml:freeObject")) {
    XPtr<CDrw> reader(new CDrw(node));
    reader->Read(context);
  }
}

// The anchor box, the type and the rectangle; true when the drawing is anchored to a box.
bool CDrw::readPlacement(CReadContext& context) {
  std::string id;
  if (context.ReadKeyword(Node(), "ztml:anchor/@positionRef", id) && !id.empty() && id.find('"') == std::string::npos) {
    const std::string path = "/ztml:chart/ztml:hierarchy/ztml:company//ztml:position[@id=\"" + id + "\"]";
    if (context.SelectFirst(nullptr, path.c_str())) m_anchorId = id;
  }
  std::string type;
  context.ReadKeyword(Node(), "@type", type);
  drawingType = type == "text" ? kRichText
                : type == "horizLine" || type == "vertLine" || type == "diagLine" ? kLine
                : type == "picture" ? kPicture
                                    : kRect;
  members |= M_DRAWING_TYPE;
  context.ReadRealAttribute(Node(), "ztml:rect/@top", rect.top);
  context.ReadRealAttribute(Node(), "ztml:rect/@left", rect.left);
  context.ReadRealAttribute(Node(), "ztml:rect/@right", rect.right);
  context.ReadRealAttribute(Node(), "ztml:rect/@bottom", rect.bottom);
  if (rect.right < rect.left) std::swap(rect.left, rect.right);
  if (rect.bottom < rect.top) std::swap(rect.top, rect.bottom);
  members |= kRectMembers;
  horBinding = vertBinding = BIND_LEFT;
  members |= M_HOR_BINDING | M_VERT_BINDING;
  if (m_anchorId.empty()) return false;
  CPos* position = context.positions.Get(m_anchorId, false);
  if (!position || !position->Built()) return false;
  binding = BIND_BOX;
  anchor = XPtr<vlx::XObj>(position->Built());
  members |= M_BINDING;
  return true;
}

void CDrw::Read(CReadContext& context) {
  const bool anchored = readPlacement(context);
  std::optional<CModeScope> chartMode;
  // A drawing without a box is the chart's own, made while the project shows the chart's design.
  if (!anchored && m_anchorId.empty()) chartMode.emplace(context.Project(), kDesignMode);
  XPtr<XChDrawing> drawing;
  context.SubChart()->CreateDrawing(&drawing, 0);
  if (!drawing) return;
  context.Apply(this, drawing.get());
  applyStyles(context, drawing.get());
}

void CDrw::applyStyles(CReadContext& context, XChDrawing* drawing) {
  if (drawingType == kLine) return applyLine(context, drawing);
  if (CBox* box = context.Ref(context.boxes, Node(), "@boxInfoRef", true)) {
    context.Apply(box, drawing);
    if (CShd* shadow = box->Shadow()) {
      shadow->SetKind(XP_BOX_SHADOW);
      context.Apply(shadow, drawing);
    }
  }
  if (drawingType == kPicture) applyPicture(context, drawing);
  if (drawingType == kRichText) applyText(context, drawing);
}

void CDrw::applyLine(CReadContext& context, XChDrawing* drawing) {
  CLin* line = context.Ref(context.lines, Node(), "ztml:freeLine/@valueInfoRef", true);
  if (!line) return;
  context.Apply(line, drawing);
  if (CShd* shadow = line->Shadow()) {
    shadow->SetKind(XP_LINE_SHADOW);
    context.Apply(shadow, drawing);
  }
  std::string type;
  context.ReadKeyword(Node(), "@type", type);
  CLineProp course(CLineStyle::M_DIRECTION);
  course.direction = lineDirection(type, line->direction);
  context.Apply(&course, drawing);
}

void CDrw::applyPicture(CReadContext& context, XChDrawing* drawing) {
  if (CPht* photo = context.Ref(context.photos, Node(), "ztml:freePhoto/@valueInfoRef", true)) photo->ApplyTo(context, drawing);
  CUrl* file = context.Ref(context.files, Node(), "ztml:freePhoto/@fileInfoRef", false);
  if (vlxpu::IPUPicture* picture = file ? file->Picture(context) : nullptr) context.AssignObject(picture, drawing);
}

void CDrw::applyText(CReadContext& context, XChDrawing* drawing) {
  CTxt* record = context.Ref(context.texts, Node(), "ztml:freeText/@valueInfoRef", true);
  if (record) {
    context.Apply(record, drawing);
    if (CShd* shadow = record->Shadow()) {
      shadow->SetKind(XP_TEXT_SHADOW);
      context.Apply(shadow, drawing);
    }
  }
  CString read;
  if (xmlNodePtr text = context.SelectFirst(Node(), "ztml:freeText"))
    context.ReadFilteredText(text, read, record ? CharsetCodePage(record->font.lfCharSet) : 0);
  const std::u16string plain = WithLineFeeds(read.str());
  XRichText* service = RichTextOf(context.Project());
  if (!service) return context.Assign(plain.c_str(), drawing);
  CTextProp style(0);
  drawing->GetTextStyle(style);
  service->SetTextW(plain.c_str(), style);
  std::u16string rich;
  service->GetRichTextAndRelease(style, rich);
  context.Apply(&style, drawing);
  context.Assign(rich.c_str(), drawing);
}

}  // namespace ZT4
