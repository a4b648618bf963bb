#include "files/earliest/CFreeObjects.h"

#include <algorithm>
#include <utility>

#include "VLZtxx/properties/XPropAuto.h"
#include "VLZtxx/records/CBoxStyle.h"
#include "VLZtxx/records/CDrawingStyle.h"
#include "VLZtxx/records/CLineStyle.h"
#include "files/earliest/CCompare.h"
#include "files/earliest/CPositionTree.h"
#include "files/earliest/CRecordConversions.h"
#include "files/earliest/CRecordShapes.h"
#include "files/earliest/ReaderTables.h"
#include "platform/CodePage.h"
#include "vlx/XCommand.h"

namespace ZTX {
namespace {

constexpr LONG kMasterMode = 2, kSortCode = 10;
constexpr int kLine = 1, kShape = 2, kPicture = 6;
// Of the engine's drawing kinds only the text kinds hold a text: a text frame becomes a drawing
// of rich text, which also keeps the runs of its text.
constexpr int kRichText = 4;
constexpr double kHeader = 14.0 / 72;

}  // namespace

int CFreeObjects::LineDirection(int code, int32_t top, int32_t left, int32_t right, int32_t bottom, bool flag) {
  if (code == 3) {
    if (flag) std::swap(left, right);
    return left <= right ? 3 : 4;
  }
  if (flag) std::swap(top, bottom);
  if (code == 4) return top <= bottom ? 5 : 6;
  if (left <= right) return top <= bottom ? 1 : 2;
  return top <= bottom ? 8 : 7;
}

void CFreeObjects::Handle(const CRecord& record) {
  if (m_state.walk != 1) return;
  switch (record.tag) {
    case 0x400E:
      m_state.project->SetMode(kMasterMode);
      m_drawing = nullptr, m_takesText = false;
      m_textFrames.clear();
      break;
    case 0x600E: close(); break;
    case 0x83: frame(record); break;
    case 0x4010:
      if (m_takesText) m_attributes.Clear();
      break;
    case 0x61:
      if (m_takesText && m_drawing) m_attributes.Take(m_state, record);
      break;
    case 0x6010:
      if (m_takesText && m_drawing) applyText();
      break;
    case 0x60:
      if (m_takesText && m_drawing) m_text += Text(record);
      break;
    default:
      if (m_drawing) shape(record);
      break;
  }
}

template <class Style, EXProperty Kind>
void CFreeObjects::apply(const Style& style) {
  XPropAuto<CPropT<Style, Kind>> property(0);
  static_cast<Style&>(property) = style;
  m_state.Apply(&property, m_drawing.get());
}

// The file's text frames wrap their text: the field is set, but not to the no-wrap value.
void CFreeObjects::setTextField() {
  CDrawingStyle style(CDrawingStyle::M_NO_WRAP);
  style.noWrap = 0;
  apply<CDrawingStyle, XP_DRAWING>(style);
}

void CFreeObjects::finish() {
  if (!m_takesText) return;
  m_takesText = false;
  if (!m_drawing) return;
  setTextField();
  CTextStyle style(CTextStyle::kAllMembers);
  m_drawing->GetTextStyle(style);
  std::u16string text;
  if (!m_attributes.MergeRuns(m_state, m_text, style, text)) {
    CString wide;
    MultiByteToWide(m_text, CRecordConversions::CodePageOf(m_attributes.text.font.lfCharSet), wide);
    text = wide.str();
  }
  m_state.Assign(text.c_str(), m_drawing.get());
  m_text.clear();
  m_attributes.Clear();
}

void CFreeObjects::frame(const CRecord& record) {
  finish();
  m_drawing = nullptr;
  NeedsFixedSize(record);
  NeedsLength(record, 22);
  if (!m_state.subChart) return;
  m_state.subChart->CreateDrawing(&m_drawing, 0);
  if (!m_drawing) return;
  const int code = Word(record, 2);
  m_type = KindWithFlag(code, m_takesText);
  if (m_takesText) m_textFrames.emplace_back(m_drawing.get());
  const int32_t top = Long(record, 4), left = Long(record, 8), right = Long(record, 12), bottom = Long(record, 16);
  CDrawingStyle style(CDrawingStyle::M_DRAWING_TYPE | CDrawingStyle::M_HOR_BINDING | CDrawingStyle::M_VERT_BINDING |
                      CDrawingStyle::M_TOP | CDrawingStyle::M_LEFT | CDrawingStyle::M_RIGHT | CDrawingStyle::M_BOTTOM);
  style.drawingType = m_takesText ? kRichText : m_type;
  CDoubleRect& rect = style.rect;
  const double t = m_state.Length(top), l = m_state.Length(left), r = m_state.Length(right), b = m_state.Length(bottom);
  if (code == 3) rect = {std::min(l, r), (t + b) / 2, std::max(l, r), (t + b) / 2};
  else if (code == 4) rect = {(l + r) / 2, std::min(t, b), (l + r) / 2, std::max(t, b)};
  else rect = {std::min(l, r), std::min(t, b), std::max(l, r), std::max(t, b)};
  Offset(rect, -std::min(rect.left, m_state.page.left), -std::min(rect.top, m_state.page.top));
  if (rect.top >= kHeader) Offset(rect, 0, kHeader);
  apply<CDrawingStyle, XP_DRAWING>(style);
  if (m_type == kLine) {
    CLineStyle line(CLineStyle::M_DIRECTION);
    line.direction = LineDirection(code, top, left, right, bottom, Word(record, 20) != 0);
    apply<CLineStyle, XP_LINE>(line);
  } else if (m_type == kPicture) {
    CBoxStyle box(CBoxStyle::M_BACKGROUND);
    box.background.SetStyle(CBackground::STYLE_NONE);
    apply<CBoxStyle, XP_BOX>(box);
  }
  m_rect = rect;
}

void CFreeObjects::shape(const CRecord& record) {
  switch (record.tag) {
    case 0x53: {
      const CBoxStyle box = FrameOf(record);
      apply<CBoxStyle, XP_BOX>(box);
      if (m_type != kShape) break;
      CDrawingStyle style(CDrawingStyle::M_TOP | CDrawingStyle::M_LEFT | CDrawingStyle::M_RIGHT | CDrawingStyle::M_BOTTOM);
      style.rect = m_rect;
      InnerRect(box, style.rect);
      apply<CDrawingStyle, XP_DRAWING>(style);
      break;
    }
    case 0x56: {
      CLineStyle line = LineOf(record, m_state.unit);
      if (line.style == LINE_NONE) line.style = LINE_SOLID;
      apply<CLineStyle, XP_LINE>(line);
      break;
    }
    case 0x84: {
      NeedsFixedSize(record);
      CBoxStyle box(CBoxStyle::M_BACKGROUND);
      box.background = FillOf(record, 4, 8);
      apply<CBoxStyle, XP_BOX>(box);
      break;
    }
    case 0x92: NeedsFixedSize(record), apply<CShadowStyle, XP_BOX_SHADOW>(ShadowOf(record, m_state.unit)); break;
    case 0x93: NeedsFixedSize(record), apply<CShadowStyle, XP_LINE_SHADOW>(ShadowOf(record, m_state.unit)); break;
    case 0x94: {
      CLineStyle line(0);
      if (ArrowOf(record, m_state.unit, line)) apply<CLineStyle, XP_LINE>(line);
      break;
    }
    case 0x80: apply<CZtImageStyle, XP_IMAGE>(PictureFormatOf(record, m_state.unit)); break;
    case 0x85: m_state.pictures.Start(m_drawing.get(), record), m_state.OfferPreview(record); break;
    case 0xA1:
      NeedsLength(record, 4);
      if (const CBackground* fill = m_state.Background(Dword(record, 0))) {
        CBoxStyle box(CBoxStyle::M_BACKGROUND);
        box.background = *fill;
        apply<CBoxStyle, XP_BOX>(box);
      }
      break;
    case 0x97: anchor(record); break;
    default: break;
  }
}

// A drawing anchored to a box keeps its size, centred on the stored point.
void CFreeObjects::anchor(const CRecord& record) {
  NeedsLength(record, 14);
  XChPosition* position = m_tree.Object(Word(record, 4));
  if (!position || position->GetKind() == 5 || position->GetKind() == 6) return;
  CDrawingStyle style(CDrawingStyle::kMaskLimit & 0xFE);
  style.horBinding = BIND_CENTER, style.vertBinding = BIND_MIDDLE, style.binding = BIND_BOX;
  style.anchor = XPtr<vlx::XObj>(position);
  const double width = m_rect.right - m_rect.left, height = m_rect.bottom - m_rect.top;
  const double x = m_state.Length(Long(record, 6)), y = m_state.Length(Long(record, 10));
  style.rect = {x - width / 2, y - height / 2, x + width / 2, y + height / 2};
  style.members = 0xFE;
  apply<CDrawingStyle, XP_DRAWING>(style);
}

void CFreeObjects::applyText() {
  if (m_attributes.shadow.members) {
    setTextField();
    CShadowStyle shadow = m_attributes.shadow;
    CTextAttributes::Direct(shadow);
    apply<CShadowStyle, XP_TEXT_SHADOW>(shadow);
  }
  if (m_attributes.text.members) {
    setTextField();
    apply<CTextStyle, XP_TEXT>(m_attributes.text);
  }
}

void CFreeObjects::close() {
  finish();
  m_drawing = nullptr;
  m_state.project->SetMode(m_state.savedMode);
  if (!m_state.chart) return;
  XPtr<CCompare> compare(new CCompare(std::move(m_textFrames)));
  m_textFrames.clear();
  m_state.project->ExecuteCommand(XCommand(kSortCode, compare.get(), m_state.chart.get()));
}

}  // namespace ZTX
