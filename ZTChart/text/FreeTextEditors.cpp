#include "ZTChart/text/FreeTextEditors.h"

#include "ZTChart/elements/chart/CZTElement.h"
#include "platform/ui/Keyboard.h"
#include "vlx/XData.h"

namespace {

bool ModifierHeld() { return (GetKeyState(VK_CONTROL) & 0x8000) || (GetKeyState(VK_SHIFT) & 0x8000); }

}  // namespace

CZTObjectTextEditor::CZTObjectTextEditor(CZTElement* element, CZTView* view, bool rich, int keys, int anchor)
    : CZTRichEditor(element, view) {
  m_bRich = rich;
  m_textMode = rich ? etmRich : etmPlain;
  m_specialKeys = keys;
  m_growthAnchor = anchor;
  auto* data = element ? dynamic_cast<XObject*>(element->GetXObj()) : nullptr;
  XVariant value;
  if (data && data->GetValue(&value) && value.Tag() == XVariant::kText) m_text = CString(value.GetText());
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
    : CZTObjectTextEditor(element, view, false, eskEnter | eskDown | eskUp | eskEscape | eskTab, 2) {}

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
