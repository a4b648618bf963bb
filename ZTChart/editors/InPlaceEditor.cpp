#include "ZTChart/editors/InPlaceEditor.h"

#include <QTextEdit>

#include <cmath>
#include <string_view>

#include "VLZtxx/records/CBackground.h"
#include "ZTChart/elements/chart/CZTElement.h"
#include "ZTChart/elements/chart/IElementView.h"
#include "platform/ui/Keyboard.h"
#include "vlx/XData.h"
#include "vlx/XProperty.h"

namespace {

constexpr DWORD kEditorEventMask = ENM_CHANGE | ENM_REQUESTRESIZE | ENM_SELCHANGE | ENM_PROTECTED;
constexpr LONG kWordWrapBit = CTextStyle::M_WORD_WRAP;

// The odd pixel of a centred growth goes to the left and the right edge in turn.
bool NextOddPixelGoesLeft() {
  static bool left = false;
  left = !left;
  return left;
}

bool Same(const CRect& a, const CRect& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

}  // namespace

// ---- the editor base

CZTEditor::CZTEditor(CZTElement* element, IElementView* view) : m_pElement(element), m_pView(view) {
  if (m_pElement && m_pElement->GetEditRect(m_elementRect)) m_editRect = ToDevice(m_elementRect);
}

CZTEditor::~CZTEditor() {
  if (m_pView) m_pView->SetEditElem(nullptr, false);
  Destroy();
}

void CZTEditor::TakeBackground(const CBackground& fill) {
  m_bHasBackground = fill.style == CBackground::STYLE_SIMPLE;
  if (m_bHasBackground) m_backColour = fill.color;
  if (m_pView) m_pView->SetEditElem(m_pElement, !m_bHasBackground && fill.style != CBackground::STYLE_NONE);
}

CRect CZTEditor::ToDevice(const CDRect& rect) const {
  CDRect device = rect;
  if (m_pView) m_pView->ABStoDP(device);
  return CRect(int(std::lround(device.left)), int(std::lround(device.top)), int(std::lround(device.right)),
               int(std::lround(device.bottom)));
}

CXRichEdit* CZTEditor::Create(CWnd*, bool) { return nullptr; }

void CZTEditor::Hide() {
  if (m_pControl) m_pControl->ShowWindow(SW_HIDE);
}

void CZTEditor::Show() {
  if (m_pControl) m_pControl->ShowWindow(SW_SHOW);
}

void CZTEditor::Destroy() {
  if (m_pControl) m_pControl->DestroyWindow();
  delete m_pControl;
  m_pControl = nullptr;
  delete m_pValidator;
  m_pValidator = nullptr;
}

bool CZTEditor::Update() {
  if (!m_bBoxStyleChanged || !m_boxStyle.members || !m_pElement || !m_pSite) return false;
  XPtr<XProperty> property;
  if (!XCreateProp(&property, XP_BOX) || !property) return false;
  if (auto* record = dynamic_cast<CBoxStyle*>(property.get())) {
    *record = m_boxStyle;
    property->SetMembers(m_boxStyle.members);
  }
  m_pSite->SetObjectProperty(property.get(), m_pElement->GetXObj());
  return true;
}

void CZTEditor::SetStartPoint(int mode, int x, int y) {
  m_selectionMode = mode;
  m_startPoint = CPoint(x, y);
}

void CZTEditor::SetBoxStyle(CBoxStyle& style) {
  m_boxStyle.CopyMasked(style, style.members & 0x3F);
  m_bBoxStyleChanged = true;
  if (m_pControl) m_pControl->SetFocus();
}

void CZTEditor::SetStartKey(UINT first, UINT second) {
  m_startKey[0] = first;
  m_startKey[1] = second;
}

// ---- the rich editor

CZTRichEditor::CZTRichEditor(CZTElement* element, IElementView* view) : CZTEditor(element, view) {
  m_lastElementRect = m_elementRect;
  m_lastTopLeft = CDPoint(m_elementRect.left, m_elementRect.top);
}

CZTRichEditor::~CZTRichEditor() = default;

CXRichEdit* CZTRichEditor::Create(CWnd* parent, bool activate) {
  PreCreateControlWindow();
  auto* control = new CXRichEdit(this, m_pView, m_bRich);
  if (!m_bRecreating) m_bWordWrap = (m_textStyle.members & kWordWrapBit) && m_textStyle.wordWrap;
  DWORD style = m_bWordWrap && !m_bSizeFollowsText ? GetWrapControlStyle() : GetControlStyle();
  if (m_bReadOnly) {
    style |= ES_READONLY;
    m_selectionMode = 3;
  }
  control->SetEventMaskQuiet(ENM_NONE);
  if (!control->Create(style, RECT{0, 0, 0, 0}, parent, UINT(-1))) {
    delete control;
    return nullptr;
  }
  m_pControl = control;
  control->SetWordWrap(m_bWordWrap ? 1 : 0);
  control->SetUndoLimit(0);
  control->SetSpecialKeys(m_specialKeys);
  control->SetDefaultStyle(m_textStyle);
  FillControl(m_bRecreating);
  if (m_bHasBackground) control->SetBackgroundColor(FALSE, m_backColour);
  control->SetZoom(m_zoom);
  control->SetUndoLimit(100);
  control->SetModify(FALSE);
  control->MoveWindow(m_editRect, FALSE);
  if (activate) {
    control->SetMargins(0, 0);
    SetSelection(control);
    control->SetEventMask(kEditorEventMask);
    if (m_pValidator) control->SetFilter(m_pValidator);
    if (m_startKey[0] && m_selectionMode != 4) {
      control->WindowProc(WM_CHAR, m_startKey[0], m_startKey[1]);
      m_bStartKeyReplayed = true;
    }
    control->RequestResize();
    if (m_pElement) m_pElement->SetEditMode(true);
    control->PostMessage(WM_RICHEDIT_DEFERRED, 0, 0);
    if (m_bShowOnCreate) control->ShowWindow(SW_SHOW);
  }
  PostCreateControlWindow();
  return control;
}

void CZTRichEditor::FillControl(bool recreating) {
  CTextStyle style = m_textStyle;
  if (recreating) style.members &= ~kWordWrapBit;
  const bool rich = m_textMode == etmRich;
  if (rich && !m_text.IsEmpty() && (style.members & CTextStyle::M_ALIGN)) {
    // Set first: paragraphs whose text names no alignment of their own keep the style's.
    CTextStyle alignment(CTextStyle::M_ALIGN);
    alignment.align = style.align;
    m_pControl->SetTextStyle(alignment, true);
  }
  if (!m_text.IsEmpty()) {
    if (rich)
      m_pControl->SetRTFText(m_text);
    else
      m_pControl->SetPlainText(m_text);
  }
  if ((rich && m_text.IsEmpty()) || m_textMode == etmPlain) m_pControl->SetTextStyle(style, true);
}

CXRichEdit* CZTRichEditor::Recreate() {
  if (!m_pControl) return nullptr;
  CWnd* parent = m_pControl->GetParent();
  if (m_bRich) {
    m_pControl->GetRTFText(m_text);
    m_textMode = etmRich;
  } else {
    m_pControl->GetPlainText(m_text, false);
  }
  long start, end;
  m_pControl->GetSel(start, end);
  const bool visible = m_pControl->IsWindowVisible();
  CTextStyle kept(m_bRich ? CTextStyle::M_ALIGN : 0x3FF);
  m_pControl->GetTextStyle(kept, true);
  m_textStyle.CopyMasked(kept, kept.members & ~kWordWrapBit);
  Destroy();
  m_bRecreating = true;
  const bool show = m_bShowOnCreate;
  m_bShowOnCreate = visible;
  CXRichEdit* made = Create(parent, true);
  m_bShowOnCreate = show;
  m_bRecreating = false;
  if (made) {
    made->SetSel(start, end);
    made->SetFocus();
  }
  return made;
}

void CZTRichEditor::SetSelection(CWnd*) {
  if (!m_pControl) return;
  switch (m_selectionMode) {
    case 0:
      if (m_startPoint.x >= 0) {
        m_pControl->SetNoDoubleClick(true);
        const LPARAM at = MAKEPOINTLPARAM(m_startPoint.x - m_editRect.left, m_startPoint.y - m_editRect.top);
        m_pControl->WindowProc(WM_LBUTTONDOWN, MK_LBUTTON, at);
        m_pControl->WindowProc(WM_LBUTTONUP, 0, at);
        m_pControl->SetNoDoubleClick(false);
        return;
      }
      [[fallthrough]];
    case 1:
      m_pControl->SetSel(1, 1);
      m_pControl->SetSel(0, 0);
      return;
    case 2:
      m_pControl->SetSel(1, 1);
      m_pControl->SetSel(m_pControl->GetTextLength(), m_pControl->GetTextLength());
      return;
    case 3:
      if (m_pControl->GetTextLength() == 0) {
        m_pControl->SetSel(0, 0);
      } else {
        m_pControl->SetSel(0, -1);
      }
      return;
    case 4:
      m_pControl->SetSel(long(m_startKey[0]), long(m_startKey[0] + m_startKey[1]));
      return;
    default:
      m_pControl->SetSel(1, 1);
      m_pControl->SetSel(0, 0);
  }
}

bool CZTRichEditor::OnSpecialKey(ESpecialKey key) {
  if (key != eskEscape) return false;
  if (m_pSite) m_pSite->CancelEditor(this);
  return true;
}

void CZTRichEditor::OnEditorOutOfView(CPoint) {}

void CZTRichEditor::OnContextMenuRequest() {
  if (m_pSite) m_pSite->OnEditorContextMenu();
}

void CZTRichEditor::OnFormatChanged(int) {
  if (m_pSite) m_pSite->OnEditorSelChange();
}

void CZTRichEditor::OnRequestResize(CRect& requested, CWnd*) {
  if (!m_pControl) return;
  const DWORD mask = m_pControl->SetEventMask(ENM_NONE);
  const QRect place = m_pControl->Widget()->geometry();
  const CRect current(place.left(), place.top(), place.left() + place.width(), place.top() + place.height());
  CRect next = current;
  const CRect home = ToDevice(m_elementRect);
  const int width = requested.Width(), height = requested.Height();
  if (width != current.Width()) {
    if (m_editRect.Width() < width) {
      const int grow = width - current.Width();
      if (m_growthAnchor == 0) {
        next.left = current.right - width;
      } else if (m_growthAnchor == 2) {
        next.right = current.left + width;
      } else {
        int left = grow / 2, right = grow / 2;
        if (grow % 2) (NextOddPixelGoesLeft() ? left : right) += grow > 0 ? 1 : -1;
        next.left = current.left - left;
        next.right = current.right + right;
      }
    } else if (next.left != home.left || next.right != home.right) {
      next.left = home.left;
      next.right = home.right;
    }
  }
  if (height != current.Height()) {
    if (m_editRect.Height() < height) {
      next.bottom = next.top + height;
    } else if (next.top != home.top || next.bottom != home.bottom) {
      next.top = home.top;
      next.bottom = home.bottom;
    }
  }
  if (!Same(next, current)) {
    m_bResizedNow = true;
    m_pControl->MoveWindow(next, !(next.Width() < current.Width() || next.Height() < current.Height()));
    if ((next.Width() < current.Width() || next.Height() < current.Height()) && m_pView) m_pView->InvalidateRect(current, true);
    m_bResizedNow = false;
  }
  if (m_pElement && m_pView &&
      (std::abs(next.Width() - current.Width()) >= 3 || std::abs(next.Height() - current.Height()) >= 3)) {
    if (m_bNotResizedYet) m_lastElementRect = m_elementRect;
    m_bNotResizedYet = false;
    const CDSize size = m_pView->DPtoABS(next.Width(), next.Height());
    const CDSize offset = m_pView->DPtoABS(next.left - home.left, next.top - home.top);
    CDRect rect = m_lastElementRect;
    if (next.left != current.left) rect.left = m_elementRect.left + offset.cx;
    if (next.top != current.top) rect.top = m_elementRect.top + offset.cy;
    if (next.right != current.right) rect.right = rect.left + size.cx;
    if (next.bottom != current.bottom) rect.bottom = rect.top + size.cy;
    m_lastElementRect = rect;
    m_lastTopLeft = CDPoint(rect.left, rect.top);
    m_pElement->SetEditRect(rect);
  }
  m_pControl->SetEventMask(mask ? mask : kEditorEventMask);
}

bool CZTRichEditor::GetEditedText(CString& text, bool& rich) {
  if (!m_pControl) return false;
  rich = m_bRich;
  if (m_bRich)
    m_pControl->GetRTFText(text);
  else
    m_pControl->GetPlainText(text, true);
  return text != m_text;
}

bool CZTRichEditor::Update() {
  CZTEditor::Update();
  return false;
}

bool CZTRichEditor::IsSameLook(const CTextStyle& a, const CTextStyle& b, LONG members) {
  const LOGFONT &x = a.font, &y = b.font;
  struct Member {
    LONG bit;
    bool same;
  };
  const Member compared[] = {
      {CTextStyle::M_FACE_NAME, std::u16string_view(x.lfFaceName) == std::u16string_view(y.lfFaceName)},
      {CTextStyle::M_HEIGHT, std::abs(x.lfHeight) == std::abs(y.lfHeight)},
      {CTextStyle::M_WEIGHT, x.lfWeight == y.lfWeight},
      {CTextStyle::M_ITALIC, x.lfItalic == y.lfItalic},
      {CTextStyle::M_UNDERLINE, x.lfUnderline == y.lfUnderline},
      {CTextStyle::M_STRIKE_OUT, x.lfStrikeOut == y.lfStrikeOut},
      {CTextStyle::M_CHAR_SET, x.lfCharSet == y.lfCharSet},
      {CTextStyle::M_COLOR, a.color == b.color},
      {CTextStyle::M_ALIGN, a.align == b.align},
      {CTextStyle::M_WORD_WRAP, a.wordWrap == b.wordWrap},
  };
  for (const Member& m : compared)
    if ((members & m.bit) && !m.same) return false;
  return true;
}

CTextStyle CZTRichEditor::ShownTextStyle(LONG members) {
  CTextStyle shown(members);
  if (m_pControl) m_pControl->GetTextStyle(shown, true);
  return shown;
}

void CZTRichEditor::HandTextStyle(const CTextStyle& style, vlx::XObj* target) {
  XPtr<XProperty> property;
  if (!m_pSite || !target || !XCreateProp(&property, XP_TEXT) || !property) return;
  auto* record = dynamic_cast<CTextStyle*>(property.get());
  if (!record) return;
  record->CopyMasked(style, style.members);
  property->SetMembers(style.members);
  m_pSite->SetObjectProperty(property.get(), target);
}

void CZTRichEditor::HandText(const CString& text, vlx::XObj* target) {
  if (!m_pSite || !target) return;
  XVariant value;
  value.SetString(text.GetString());
  m_pSite->SetObjectValue(value, target);
}

void CZTRichEditor::SetTextStyle(CTextStyle& style, bool whole) {
  if (!m_pControl) return;
  CTextStyle applied = style;
  applied.members &= ~kWordWrapBit;
  m_pControl->SetTextStyle(applied, whole || !m_bRich);
  const bool wrap = (style.members & kWordWrapBit) && style.wordWrap;
  if ((style.members & kWordWrapBit) && wrap != (m_pControl->GetWordWrapValue() > 0)) {
    m_bWordWrap = wrap;
    if (!m_bSizeFollowsText)
      Recreate();
    else
      m_pControl->SetWordWrap(wrap ? 1 : 0);
    if (m_pControl) m_pControl->SetModify(TRUE);
  } else {
    m_pControl->RequestResize();
    m_pControl->SetFocus();
  }
}

void CZTRichEditor::GetTextStyle(CTextStyle& style, bool whole) {
  if (m_pControl) m_pControl->GetTextStyle(style, whole);
}

void CZTRichEditor::InsertTag(int kind) {
  if (IsTagsEnabled() && m_pView && m_pControl) m_pControl->InsertTag(static_cast<EAutoTextTag>(kind));
}

void CZTRichEditor::SetEditMode(bool editing) {
  if (m_pElement) m_pElement->SetEditMode(editing);
}

// Each command goes to the validator when there is one, else to the control.
void CZTRichEditor::DoCut() {
  if (m_pValidator) return m_pValidator->DoCut();
  if (m_pControl) m_pControl->Cut();
}
void CZTRichEditor::DoCopy() {
  if (m_pControl) m_pControl->Copy();
}
void CZTRichEditor::DoPaste() {
  if (m_pValidator) return m_pValidator->DoPaste();
  if (m_pControl && m_pControl->CanPaste(0)) m_pControl->Paste();
}
void CZTRichEditor::DoClear() {
  if (m_pValidator) return m_pValidator->DoClear();
  if (m_pControl) m_pControl->Clear();
}
bool CZTRichEditor::CanPaste() {
  if (m_pValidator) return m_pValidator->CanPaste();
  return !m_bReadOnly && m_pControl && m_pControl->CanPaste(0);
}
bool CZTRichEditor::CanCopy() {
  if (m_pValidator) return m_pValidator->CanCopy();
  return m_pControl && m_pControl->GetSelectionType() != SEL_EMPTY && m_pControl->GetTextLength() > 0;
}
bool CZTRichEditor::CanCut() {
  if (m_pValidator) return m_pValidator->CanCut();
  return !m_bReadOnly && CanCopy();
}
bool CZTRichEditor::CanUndo() {
  if (m_pValidator) return m_pValidator->CanUndo();
  return !m_bReadOnly && m_pControl && m_pControl->CanUndo();
}
bool CZTRichEditor::CanRedo() {
  if (m_pValidator) return m_pValidator->CanRedo();
  return !m_bReadOnly && m_pControl && m_pControl->CanRedo();
}
void CZTRichEditor::DoUndo() {
  if (m_pValidator) {
    if (m_pValidator->CanUndo()) m_pValidator->DoUndo();
  } else if (CanUndo()) {
    m_pControl->Undo();
  }
}
void CZTRichEditor::DoRedo() {
  if (m_pValidator) {
    if (m_pValidator->CanRedo()) m_pValidator->DoRedo();
  } else if (CanRedo()) {
    m_pControl->Redo();
  }
}
void CZTRichEditor::SelectAll() {
  if (m_pControl) m_pControl->SetSel(0, -1);
}

void CZTRichEditor::AdjustEditor() {
  if (!m_pControl || !m_pView) return;
  const CRect now = ToDevice(m_lastElementRect);
  const QRect place = m_pControl->Widget()->geometry();
  const DWORD mask = m_pControl->SetEventMask(ENM_NONE);
  m_pControl->MoveWindow(now.left, now.top, place.width(), place.height(), TRUE);
  m_pControl->SetEventMask(mask);
}
