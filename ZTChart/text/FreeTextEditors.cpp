#include "ZTChart/text/FreeTextEditors.h"

#include "VLZtxx/records/CBackground.h"
#include "ZTChart/elements/chart/CZTElement.h"
#include "ZTChart/view/CZTView.h"
#include "platform/ui/Keyboard.h"
#include "vlx/XChDrawing.h"
#include "vlx/XChart.h"
#include "vlx/XData.h"

namespace {

bool ModifierHeld() { return (GetKeyState(VK_CONTROL) & 0x8000) || (GetKeyState(VK_SHIFT) & 0x8000); }

// The chart's solid fill, or white on a chart without fill.
CBackground ChartFill(CZTView* view) {
  CBoxStyle chart(CBoxStyle::M_BACKGROUND);
  XChSubChart* subChart = view ? view->GetXSubChart() : nullptr;
  if (subChart && subChart->GetBoxStyle(chart) && chart.background.style != CBackground::STYLE_NONE)
    return chart.background;
  CBackground white;
  white.style = CBackground::STYLE_SIMPLE;
  white.color = CBackground::kWhite;
  return white;
}

}  // namespace

CZTObjectTextEditor::CZTObjectTextEditor(CZTElement* element, CZTView* view, bool rich, int keys, int anchor)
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

bool CZTObjectTextEditor::Update() {
  CZTRichEditor::Update();
  if (!m_pSite || !m_pControl || !m_pElement || !m_pControl->GetModify()) return false;
  CString text;
  bool rich = false;
  if (!GetEditedText(text, rich)) return false;
  XVariant value;
  value.SetString(text.GetString());
  m_pSite->SetObjectValue(value, m_pElement->GetXObj());
  return true;
}

// Free texts and titles move on with Tab (a comment's keys hold no Tab).
bool CZTObjectTextEditor::OnSpecialKey(ESpecialKey key) {
  if (key != eskTab) return CZTRichEditor::OnSpecialKey(key);
  if (m_pSite) m_pSite->MoveToNext(true);
  return true;
}

CZTLegendItemEditor::CZTLegendItemEditor(CZTElement* element, CZTView* view)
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

CZTFreeTextEditor::CZTFreeTextEditor(CZTElement* element, CZTView* view)
    : CZTObjectTextEditor(element, view, true, eskEscape | eskTab, 2) {}

CZTCommentEditor::CZTCommentEditor(CZTElement* element, CZTView* view)
    : CZTObjectTextEditor(element, view, true, eskEscape, 0) {}

CZTTitleEditor::CZTTitleEditor(CZTElement* element, CZTView* view)
    : CZTObjectTextEditor(element, view, true, eskEscape | eskTab, 6) {}
