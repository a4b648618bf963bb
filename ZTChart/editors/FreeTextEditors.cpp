#include "editors/FreeTextEditors.h"

#include "VLZtxx/records/CBackground.h"
#include "ZTChart/elements/chart/CZTElement.h"
#include "ZTChart/elements/chart/IElementView.h"
#include "platform/ui/Keyboard.h"
#include "vlx/XChDrawing.h"
#include "vlx/XChart.h"
#include "vlx/XData.h"
#include "vlx/XIterator.h"
#include "vlx/XProject.h"
#include "vlx/XProperty.h"
#include "VLZtxx/records/CDrawingStyle.h"
#include "ZTChart/elements/free/CZTFreeObj.h"

namespace {

constexpr int32_t kTextDrawing = 3;

bool ModifierHeld() { return (GetKeyState(VK_CONTROL) & 0x8000) || (GetKeyState(VK_SHIFT) & 0x8000); }

// The chart's solid fill, or white on a chart without fill.
CBackground ChartFill(IElementView* view) {
  CBoxStyle chart(CBoxStyle::M_BACKGROUND);
  XChSubChart* subChart = view ? view->GetXSubChart() : nullptr;
  if (subChart && subChart->GetBoxStyle(chart) && chart.background.style != CBackground::STYLE_NONE)
    return chart.background;
  CBackground white;
  white.style = CBackground::STYLE_SIMPLE;
  white.color = CBackground::kWhite;
  return white;
}

// The last author in the project's version history.
CString LastAuthor(IElementView* view) {
  XProject* project = view ? view->GetXProject() : nullptr;
  XVersion* version = project ? project->GetVersion() : nullptr;
  XPtr<XIterator> authors;
  if (version) version->EnumAuthors(&authors);
  CString name;
  for (XPtr<vlx::XObj> each; authors && authors->GetNext(&each);)
    if (auto* author = dynamic_cast<XAuthor*>(each.get())) name = author->GetAuthorName();
  return name;
}

}  // namespace

CZTObjectTextEditor::CZTObjectTextEditor(CZTElement* element, IElementView* view, bool rich, int keys, int anchor)
    : CZTRichEditor(element, view) {
  m_bRich = rich;
  m_textMode = rich ? etmRich : etmPlain;
  m_specialKeys = keys;
  m_growthAnchor = anchor;
  vlx::XObj* object = element ? element->GetXObj() : nullptr;
  auto* data = dynamic_cast<XObject*>(object);
  XVariant value;
  if (data && data->GetValue(&value) && value.Tag() == XVariant::kText) m_text = CString(value.GetText());
  // A drawing has its own look and may have its own fill; a title takes the chart's.
  CBackground fill;
  if (auto* drawing = dynamic_cast<XChDrawing*>(object)) {
    drawing->GetTextStyle(m_textStyle);
    drawing->GetBoxStyle(m_boxStyle);
    fill = m_boxStyle.background;
  } else if (auto* title = dynamic_cast<XChSubTitle*>(object)) {
    title->GetTextStyle(m_textStyle);
  }
  TakeBackground(fill.style == CBackground::STYLE_NONE ? ChartFill(view) : fill);
}

void CZTObjectTextEditor::FollowTextSize() {
  auto* drawing = m_pElement ? dynamic_cast<XChDrawing*>(m_pElement->GetXObj()) : nullptr;
  CDrawingStyle style(CDrawingStyle::kAllMembers);
  // A text drawn without word wrap is as wide as its lines.
  m_bSizeFollowsText = drawing && drawing->GetDrawingStyle(style) && style.IsNoWrap();
}

bool CZTObjectTextEditor::IsModified() const { return m_pSite && m_pControl && m_pElement && m_pControl->GetModify(); }

// A drawing's text: a change of its alignment or word wrap goes first, then the rich text.
bool CZTObjectTextEditor::CommitDrawingText(XChDrawing* drawing) {
  constexpr LONG kLayout = CTextStyle::M_ALIGN | CTextStyle::M_WORD_WRAP;
  CTextStyle current(CTextStyle::kAllMembers);
  drawing->GetTextStyle(current);
  const CTextStyle shown = ShownTextStyle(kLayout);
  if (!IsSameLook(shown, current, shown.members & current.members)) HandTextStyle(shown, drawing);
  CString text;
  m_pControl->GetRTFText(text);
  HandText(text, drawing);
  return true;
}

// Free texts and titles move on with Tab (a comment's keys hold no Tab).
bool CZTObjectTextEditor::OnSpecialKey(ESpecialKey key) {
  if (key != eskTab) return CZTRichEditor::OnSpecialKey(key);
  if (m_pSite) m_pSite->MoveToNext(true);
  return true;
}

CZTLegendItemEditor::CZTLegendItemEditor(CZTElement* element, IElementView* view)
    : CZTObjectTextEditor(element, view, false, eskEnter | eskDown | eskUp | eskEscape | eskTab, 2) {
  if (view && element && dynamic_cast<XChDrawingLegendItem*>(element->GetXObj())) view->RedrawElement(element);
}

bool CZTLegendItemEditor::OnSpecialKey(ESpecialKey key) {
  if (!m_pSite) return false;
  switch (key) {
    case eskEnter:
    case eskDown:
      m_pSite->MoveToNext(false);
      return true;
    case eskUp:
      m_pSite->MoveToPrevious();
      return true;
    case eskTab:
      if (ModifierHeld())
        m_pSite->MoveToPrevious();
      else
        m_pSite->MoveToNext(true);
      return true;
    default:
      return CZTRichEditor::OnSpecialKey(key);
  }
}

bool CZTLegendItemEditor::Update() {
  CZTRichEditor::Update();
  auto* item = dynamic_cast<CZTLegendItem*>(m_pElement);
  if (!IsModified() || !item) {
    // A window resized while editing leaves the legend to be laid out again.
    if (item && !m_bNotResizedYet && item->GetZTLegend()) {
      m_pElement = item->GetZTLegend();
      item->GetZTLegend()->PostEditLayout(m_pView);
    }
    return false;
  }
  vlx::XObj* entry = item->GetXObj();
  CString text;
  m_pControl->GetPlainText(text, true);
  if (auto* drawing = dynamic_cast<XChDrawing*>(entry)) {
    XPtr<XProperty> property;
    if (XCreateProp(&property, XP_DRAWING) && property) {
      dynamic_cast<CDrawingStyle&>(*property).drawingType = kTextDrawing;
      property->SetMembers(CDrawingStyle::M_DRAWING_TYPE);
      m_pSite->SetObjectProperty(property.get(), entry);
    }
    CTextStyle current(CTextStyle::kAllMembers);
    drawing->GetTextStyle(current);
    const CTextStyle shown = ShownTextStyle(CTextStyle::kAllMembers);
    if (!IsSameLook(shown, current, shown.members & current.members)) HandTextStyle(shown, entry);
  }
  HandText(text, entry);
  return true;
}

CZTFreeTextEditor::CZTFreeTextEditor(CZTElement* element, IElementView* view)
    : CZTObjectTextEditor(element, view, true, eskEscape | eskTab, 2) {
  FollowTextSize();
}

bool CZTFreeTextEditor::Update() {
  CZTRichEditor::Update();
  auto* object = dynamic_cast<CZTFreeObjBox*>(m_pElement);
  XChDrawing* drawing = object ? object->GetXDrawing() : nullptr;
  if (IsModified() && drawing) return CommitDrawingText(drawing);
  if (object && !m_bNotResizedYet) object->PostEditLayout(m_pView);
  return false;
}

CZTCommentEditor::CZTCommentEditor(CZTElement* element, IElementView* view)
    : CZTObjectTextEditor(element, view, true, eskEscape, 0) {
  FollowTextSize();
}

bool CZTCommentEditor::Update() {
  CZTRichEditor::Update();
  auto* comment = dynamic_cast<CZTComment*>(m_pElement);
  XChDrawing* drawing = comment ? comment->GetXDrawing() : nullptr;
  if (!IsModified() || !drawing) {
    if (comment && !m_bNotResizedYet) comment->PostEditLayout(m_pView);
    return false;
  }
  CommitDrawingText(drawing);
  // The comment is the last author's now.
  const CString author = LastAuthor(m_pView);
  if (!author.IsEmpty()) drawing->SetAuthorName(author.GetString());
  return true;
}

CZTTitleEditor::CZTTitleEditor(CZTElement* element, IElementView* view)
    : CZTObjectTextEditor(element, view, true, eskEscape | eskTab, 6) {}

bool CZTTitleEditor::Update() {
  CZTRichEditor::Update();
  auto* title = m_pElement ? dynamic_cast<XChSubTitle*>(m_pElement->GetXObj()) : nullptr;
  if (!IsModified() || !title) return false;
  constexpr LONG kLayout = CTextStyle::M_ALIGN | CTextStyle::M_WORD_WRAP;
  const CTextStyle shown = ShownTextStyle(kLayout);
  if (!IsSameLook(shown, m_textStyle, kLayout)) HandTextStyle(shown, title);
  CString text;
  m_pControl->GetRTFText(text);
  if (text != m_text) HandText(text, title);
  return true;
}
