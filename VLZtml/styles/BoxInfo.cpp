#include "styles/BoxInfo.h"

#include "styles/CStyleReadContext.h"
#include "styles/StyleWriteContext.h"
#include "styles/FileInfo.h"
#include "styles/LineInfo.h"
#include "values/MarkupColor.h"
#include "values/MarkupKeywords.h"

namespace {

constexpr ZT4::Keyword kShapes[] = {
    {"rect", 1},     {"roundrect", 2}, {"octagon", 3}, {"triangle", 4}, {"circle", 5}, {"triangleinrectangle", 6},
    {"circleinsquare", 7}, {"circleintriangle", 8}, {"invtriangleinrectangle", 9}, {"rhombus", 10},
};

constexpr ZT4::Keyword kBorders[] = {
    {"none", 0},           {"hair", 1},           {"single", 2},         {"double", 3},        {"triple", 4},
    {"quad", 5},           {"single-single", 6},  {"double-single", 7},  {"triple-single", 8}, {"quad-single", 9},
    {"single-double", 10}, {"single-triple", 11}, {"single-quad", 12},
};

constexpr ZT4::Keyword kFills[] = {{"simple", 1}, {"gradient", 2}, {"texture", 3}, {"picture", 4}};

constexpr ZT4::Keyword kGradients[] = {
    {"horizontal", 0},      {"vertical", 256},     {"diagonal_up", 512},
    {"diagonal_down", 768}, {"from_corner", 1024}, {"from_center", 1280},
};

constexpr LONG kDoubleGradient = 0x8000;

}  // namespace

namespace ZT4_WRITE {

ChCopBackgroundInfo::ChCopBackgroundInfo(const CBackground& fill, const std::string& fileId)
    : m_style(fill.style & 0x3F),
      m_boxAligned(fill.fillFlags == CBackground::kAlignToBox),
      m_color(fill.color),
      m_gradStyle(fill.gradStyle & 0x7F00),
      m_gradType(fill.gradType & kDoubleGradient),
      m_gradVar(fill.gradVar),
      m_gradColor2(fill.gradColor2),
      m_stretch((fill.imageFlags & 0x100) != 0),
      m_fileId(fileId) {}

bool ChCopBackgroundInfo::IsEqual(const ChCop& other) const {
  const auto* o = dynamic_cast<const ChCopBackgroundInfo*>(&other);
  return o && o->m_style == m_style && o->m_boxAligned == m_boxAligned && o->m_color == m_color &&
         o->m_gradStyle == m_gradStyle && o->m_gradType == m_gradType && o->m_gradVar == m_gradVar &&
         o->m_gradColor2 == m_gradColor2 && o->m_stretch == m_stretch && o->m_fileId == m_fileId;
}

bool ChCopBackgroundInfo::Write(StyleWriteContext& context, xmlNodePtr section, std::string_view indent) const {
  xmlNodePtr element = AppendRecord(context, section, "backgroundInfo", indent);
  context.SetAttribute(element, "style", ZT4::WordOf(kFills, m_style, "transparent"));
  if (m_boxAligned) context.SetAttribute(element, "boxAligned", "true");
  if (m_stretch) context.SetAttribute(element, "retainAspectRatio", "false");
  switch (m_style) {
    case CBackground::STYLE_NONE:
    case CBackground::STYLE_SIMPLE: xmlAddChild(element, context.WriteColor("simpleColor", m_color)); break;
    case CBackground::STYLE_GRADIENT:
      context.SetAttribute(element, "gradStyle", ZT4::WordOf(kGradients, m_gradStyle, "horizontal"));
      if (m_gradType == kDoubleGradient) context.SetAttribute(element, "gradType", "double");
      if (m_gradVar != 0) context.SetIntAttribute(element, "gradVar", m_gradVar);
      xmlAddChild(element, context.WriteColor("gradColor1", m_color));
      xmlAddChild(element, context.WriteColor("gradColor2", m_gradColor2));
      break;
    case CBackground::STYLE_TEXTURE:
      if (!m_fileId.empty()) context.SetAttribute(element, "textureFileInfoRef", m_fileId);
      break;
    case CBackground::STYLE_PICTURE:
      if (!m_fileId.empty()) context.SetAttribute(element, "pictureFileInfoRef", m_fileId);
      xmlAddChild(element, context.WriteColor("pictureColor", m_color));
      break;
    default: break;
  }
  return true;
}

ChCopBoxInfo::ChCopBoxInfo(const CBoxStyle& style, const std::string& backgroundId, const std::string& shadowId)
    : m_shape(style.shape),
      m_border(style.style),
      m_pen(style.lineStyle),
      m_lineColor(style.lineColor),
      m_backgroundId(backgroundId),
      m_shadowId(shadowId) {}

bool ChCopBoxInfo::IsEqual(const ChCop& other) const {
  const auto* o = dynamic_cast<const ChCopBoxInfo*>(&other);
  return o && o->m_shape == m_shape && o->m_border == m_border && o->m_pen == m_pen && o->m_lineColor == m_lineColor &&
         o->m_backgroundId == m_backgroundId && o->m_shadowId == m_shadowId;
}

bool ChCopBoxInfo::Write(StyleWriteContext& context, xmlNodePtr section, std::string_view indent) const {
  xmlNodePtr element = AppendRecord(context, section, "boxInfo", indent);
  context.SetAttribute(element, "shape", m_shape >= 2 && m_shape <= 10 ? ZT4::WordOf(kShapes, m_shape, "rect") : "rect");
  context.SetAttribute(element, "style", ZT4::WordOf(kBorders, m_border, "none"));
  context.SetAttribute(element, "lineStyle", ZT4::PenWord(m_pen));
  xmlAddChild(element, context.WriteColor("lineColor", m_lineColor));
  if (!m_backgroundId.empty()) context.SetAttribute(element, "backgroundInfoRef", m_backgroundId);
  if (!m_shadowId.empty()) context.SetAttribute(element, "shadowInfoRef", m_shadowId);
  return true;
}

}  // namespace ZT4_WRITE

namespace ZT4 {

void CBck::readGradient(CStyleReadContext& context) {
  background.color = 0;
  background.gradColor2 = 0xFFFFFF;
  background.gradStyle = 0;
  background.gradType = kDoubleGradient;
  background.gradVar = 0;
  std::string word;
  LONG value = 0;
  if (context.ReadKeyword(Node(), "@gradStyle", word) && ValueOf(kGradients, word, value)) background.gradStyle = value;
  if (context.ReadKeyword(Node(), "@gradType", word))
    background.gradType = word == "double" ? kDoubleGradient : word == "single" ? 0 : background.gradType;
  if (context.ReadIntAttribute(Node(), "@gradVar", value) && value >= 0 && value <= 255)
    background.gradVar = static_cast<uint8_t>(value);
  context.ReadColor(Node(), "gradColor1", background.color);
  context.ReadColor(Node(), "gradColor2", background.gradColor2);
}

// A texture or picture fill; one whose file gives no picture degrades to transparent or to its colour.
void CBck::readPictureFill(CStyleReadContext& context) {
  const bool texture = background.style == CBackground::STYLE_TEXTURE;
  background.color = kNoColor;
  if (!texture) context.ReadColor(Node(), "pictureColor", background.color);
  CUrl* file = context.Ref(context.files, Node(), texture ? "@textureFileInfoRef" : "@pictureFileInfoRef", false);
  vlxpu::IPUPicture* picture = file ? file->Picture(context) : nullptr;
  if (!picture) {
    background.fillFlags = texture ? background.fillFlags : 0;
    background.style = texture || background.color == kNoColor ? CBackground::STYLE_NONE : CBackground::STYLE_SIMPLE;
    return;
  }
  std::string word;
  const bool stretch = context.ReadKeyword(Node(), "@retainAspectRatio", word) && word == "false";
  background.picture = picture;
  background.imageFlags = 0x1E | (stretch ? 0x100 : 0) | (texture ? 0x200 : 0);
  background.imageSize = texture ? std::pair<double, double>{0, 0} : std::pair<double, double>{20.0 / 72, 25.0 / 72};
}

void CBck::Read(CStyleReadContext& context) {
  background.style = CBackground::STYLE_SIMPLE;
  background.color = CBackground::kWhite;
  background.fillFlags = 0;
  members = M_BACKGROUND;
  if (!Node()) return;
  std::string word;
  LONG fill = background.style;
  if (context.ReadKeyword(Node(), "@style", word) && ValueOf(kFills, word, fill)) background.style = fill;
  if (context.ReadKeyword(Node(), "@boxAligned", word)) background.fillFlags = word == "true" ? CBackground::kAlignToBox : 0;
  switch (background.style) {
    case CBackground::STYLE_NONE:
    case CBackground::STYLE_SIMPLE:
      if (context.ReadColor(Node(), "simpleColor", background.color) && background.color == kNoColor) {
        background.style = CBackground::STYLE_NONE;
        background.fillFlags = 0;
      }
      break;
    case CBackground::STYLE_GRADIENT: readGradient(context); break;
    case CBackground::STYLE_TEXTURE:
    case CBackground::STYLE_PICTURE: readPictureFill(context); break;
    default: break;
  }
}

void CBox::Read(CStyleReadContext& context) {
  if (!Node()) {
    m_shadow = context.shadows.Default();
    shape = SHAPE_RECTANGLE;
    style = BORDER_SINGLE;
    lineColor = 0;
    lineStyle = LINE_SOLID;
    members = 0x1D;
    if (CBck* fill = context.backgrounds.Default()) CompleteFrom(*fill, 0);
    return;
  }
  m_shadow = context.Ref(context.shadows, Node(), "@shadowInfoRef", true);
  std::string word;
  LONG value = 0;
  if (context.ReadKeyword(Node(), "@shape", word)) {
    shape = ValueOf(kShapes, word, value) ? static_cast<EBoxShape>(value) : SHAPE_RECTANGLE;
    members |= M_SHAPE;
  }
  if (context.ReadKeyword(Node(), "@style", word)) {
    if (ValueOf(kBorders, word, value)) style = static_cast<EBorderStyle>(value);
    members |= M_STYLE;
  }
  COLORREF color = 0;
  if (context.ReadColor(Node(), "lineColor", color) && color != kNoColor) {
    lineColor = color;
    members |= M_LINE_COLOR;
  }
  if (context.ReadKeyword(Node(), "@lineStyle", word)) {
    PenOf(word, lineStyle);
    members |= M_LINE_STYLE;
  }
  if (context.SelectFirst(Node(), "@backgroundInfoRef")) {
    if (CBck* fill = context.Ref(context.backgrounds, Node(), "@backgroundInfoRef", true)) CompleteFrom(*fill, 0);
  } else if (context.ReadColor(Node(), "color", color)) {
    background.style = color == kNoColor ? CBackground::STYLE_NONE : CBackground::STYLE_SIMPLE;
    background.color = color;
    background.fillFlags = 0;
    members |= M_BACKGROUND;
  } else if (CBck* fill = context.backgrounds.Default()) {
    CompleteFrom(*fill, 0);
  }
  if (CBox* fallback = context.boxes.Default(); fallback && fallback != this) CompleteFrom(*fallback, 0);
}

}  // namespace ZT4
