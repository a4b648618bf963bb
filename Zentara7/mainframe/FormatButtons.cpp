#include "mainframe/FormatButtons.h"

#include <string>

#include "Widgetry/BorderPopups.h"
#include "ZTViewCtrl/FontFaceNameHelper.h"
#include "mainframe/MainFrame.h"
#include "platform/ui/WinApp.h"

namespace {

constexpr const WCHAR* kFontOptions = u"Options";
constexpr const WCHAR* kTextColor = u"TextColor";
constexpr COLORREF kDisabledBar = RGB(73, 73, 73);
constexpr UINT kFontColorCommand = 32810;
constexpr UINT IDS_MORE_FONT_COLORS = 33390;

CWnd* OwnerWindow() { return AfxGetApp() ? AfxGetApp()->m_pMainWnd : nullptr; }

CXPropInfo* Panel() { return GetGlobalPropInfo(); }

// Gives the pop-up the button's place and shows it; one whose window failed is dropped.
template <class Button>
void ShowAt(Button& button, CWnd* popup) {
  if (!popup || !popup->GetSafeHwnd()) {
    delete popup;
    return;
  }
  CRect place;
  button.GetButtonScreenRect(&place);
  if (auto* base = dynamic_cast<CPopupBase*>(popup)) base->SetAuxRect(place);
  button.PositionPopup(popup);
  popup->ShowWindow(SW_SHOW);
}

// The text after the first newline of a command's string: its tip.
CString TipOf(UINT id) {
  CString text;
  AfxLoadString(id, text);
  const int newline = text.Find(u'\n');
  return newline >= 0 ? text.Mid(newline + 1) : text;
}

}  // namespace

// --- colour pop-ups over the model's sinks ---

CColorPopup* CSinkColorBtn::CreatePopup() {
  IXColorSink* sink = Sink();
  if (!sink) return nullptr;
  CString byDefault, more, effects;
  sink->getDefaultText(byDefault);
  sink->getMoreColorsText(more);
  if (HasFillEffects()) sink->getFillEffectsText(effects);
  CPoint at;
  GetPopupPoint(&at);
  const COLORREF current = sink->isDefaultColor() ? kDefaultColor : sink->getColor();
  return new CColorPopup(this, at, current, OwnerWindow(), byDefault.IsEmpty() ? nullptr : byDefault.GetString(),
                         more.GetString(), effects.IsEmpty() ? nullptr : effects.GetString(), 0);
}

void CSinkColorBtn::ApplyColor(COLORREF colour) {
  if (IXColorSink* sink = Sink()) sink->setColor(colour);
}

IXColorSink* CLineColorBtn::Sink() const { return Panel() ? Panel()->getLnColor() : nullptr; }

IXColorSink* CBorderColorBtn::Sink() const { return Panel() ? Panel()->getBorderColor() : nullptr; }

IXColorSink* CBackgroundBtn::Sink() const { return Panel() ? Panel()->getBoxBackground() : nullptr; }

void CBackgroundBtn::onEvDefaultColorSelected() {
  if (IXColorSink* sink = Sink()) sink->setDefaultColor();
}

void CBackgroundBtn::onEvFillEffectsSelected() {
  if (IXColorSink* sink = Sink()) sink->doFillEffects(1, nullptr);
}

bool CBackgroundBtn::isFillEffectsChoosen() {
  IXColorSink* sink = Sink();
  return sink && sink->isFillEffects();
}

// --- line, arrow, shape and border pop-ups ---

void CLineWidthBtn::ShowPopup() {
  IXLnWdSink* sink = Panel() ? Panel()->getLnWidth() : nullptr;
  if (!sink) return;
  CPoint at;
  GetPopupPoint(&at);
  ShowAt(*this, new CLnWdPopup(this, at, sink->getLineWidth(), OwnerWindow(), true, false));
}

void CLineWidthBtn::onEvLnWdSelected(int, double inches) {
  if (IXLnWdSink* sink = Panel() ? Panel()->getLnWidth() : nullptr) sink->setLineWidth(inches);
}

void CLineWidthBtn::onEvLnWdCustomSelected(double inches) {
  if (IXLnWdSink* sink = Panel() ? Panel()->getLnWidth() : nullptr) sink->setCustomLineWidth(inches);
}

IXLnStSink* CLineStyleBtn::Sink() const { return Panel() ? Panel()->getLnStyle() : nullptr; }

IXLnStSink* CBorderLineStyleBtn::Sink() const { return Panel() ? Panel()->getBorderLine() : nullptr; }

void CLineStyleBtn::ShowPopup() {
  IXLnStSink* sink = Sink();
  if (!sink) return;
  CPoint at;
  GetPopupPoint(&at);
  ShowAt(*this, new CLnStPopup(this, at, sink->getLineStyle(), OwnerWindow(), true, sink->isSupportNoLine(), false));
}

void CLineStyleBtn::onEvLnStSelected(int style) {
  if (IXLnStSink* sink = Sink()) sink->setLineStyle(style);
}

void CLineArrowBtn::ShowPopup() {
  IXArrowSink* sink = Panel() ? Panel()->getLnArrow() : nullptr;
  if (!sink) return;
  CPoint at;
  GetPopupPoint(&at);
  ShowAt(*this, new CArrowPopup(this, at, sink->getArrow(), OwnerWindow(), true, false));
}

void CLineArrowBtn::onEvArrowSelected(int code) {
  if (IXArrowSink* sink = Panel() ? Panel()->getLnArrow() : nullptr) sink->setArrow(code);
}

void CBoxShapeBtn::ShowPopup() {
  IXBoxShapeSink* sink = Panel() ? Panel()->getBoxShape() : nullptr;
  if (!sink) return;
  CPoint at;
  GetPopupPoint(&at);
  ShowAt(*this, new CBoxShapePopup(this, at, sink->getBoxShape(), OwnerWindow(), true, false));
}

void CBoxShapeBtn::onEvBoxShapeSelected(int shape) {
  if (IXBoxShapeSink* sink = Panel() ? Panel()->getBoxShape() : nullptr) sink->setBoxShape(shape);
}

void CBorderStyleBtn::ShowPopup() {
  IXBrdStSink* sink = Panel() ? Panel()->getBorderStyle() : nullptr;
  if (!sink) return;
  CPoint at;
  GetPopupPoint(&at);
  ShowAt(*this, new CBrdStPopup(this, at, sink->getBorderStyle(), OwnerWindow(), true, false, true));
}

void CBorderStyleBtn::onEvBrdStSelected(int style) {
  if (IXBrdStSink* sink = Panel() ? Panel()->getBorderStyle() : nullptr) sink->setBorderStyle(style);
}

// --- chart styles ---

void CGroupStyleBtn::ShowPopup() {
  auto* frame = dynamic_cast<CMainFrame*>(OwnerWindow());
  if (!frame) return;
  CPoint at;
  GetPopupPoint(&at);
  frame->TrackChartStylesMenu(at.x, at.y);
}

// --- font colour ---

CFontColorBtn::CFontColorBtn() {
  m_nExStyle = kDropDownStyle;
  if (CWinApp* app = AfxGetApp()) m_lastColor = COLORREF(app->GetProfileInt(kFontOptions, kTextColor, 0));
}

CFontColorBtn::~CFontColorBtn() {
  if (CWinApp* app = AfxGetApp()) app->WriteProfileInt(kFontOptions, kTextColor, int(m_lastColor));
}

void CFontColorBtn::Apply() {
  CWnd* owner = m_pToolBar ? m_pToolBar->GetOwner() : nullptr;
  if (owner && owner->GetSafeHwnd()) owner->SendMessage(UM_SET_FONT_COLOR, WPARAM(m_lastColor), 0);
}

void CFontColorBtn::onEvColorSelected(COLORREF colour) {
  if (colour != m_lastColor) {
    m_lastColor = colour;
    Repaint();
  }
  Apply();
}

bool CFontColorBtn::ApplyCurrent() {
  Apply();
  return false;
}

void CFontColorBtn::OnDropDown() {
  const CString tip = TipOf(kFontColorCommand);
  CString more;
  AfxLoadString(IDS_MORE_FONT_COLORS, more);
  CPoint at;
  GetPopupPoint(&at);
  ShowAt(*this, new CColorPopup(this, at, m_lastColor, OwnerWindow(), tip.GetString(), more.GetString(), nullptr, 0));
}

void CFontColorBtn::DrawValue(CDC* dc, int x, int y) {
  dc->FillSolidRect(x + 1, y + 12, 14, 3, (m_nStyle & TBBS_DISABLED) ? kDisabledBar : m_lastColor);
}

// --- font size ---

CFontSizeBtn::CFontSizeBtn() { SetComboStyle(0x08200002, 50, 150); }

CFontSizeBtn::~CFontSizeBtn() { FocusCtrl::RegisterFocusCtrl(&m_focus, false); }

void CFontSizeBtn::PostNcDestroy() {
  FocusCtrl::RegisterFocusCtrl(&m_focus, false);
  m_focus.SetEditWnd(nullptr);
  m_focus.m_box = nullptr;
  CXComboBtn::PostNcDestroy();
}

void CFontSizeBtn::OnBoxCreated() {
  FillComboBox(*this);
  SetCurSel(-1);
  m_focus.SetEditWnd(GetEditWnd());
  m_focus.m_box = GetSafeHwnd();
  FocusCtrl::RegisterFocusCtrl(&m_focus, true);
  ShowSize();
}

void CFontSizeBtn::ShowSize() {
  if (!GetSafeHwnd()) return;
  SetWindowText(m_iSize != -1 ? FromUtf8(std::to_string(m_iSize)) : CString());
}

void CFontSizeBtn::SetSize(int size) {
  if (size == m_iSize) return;
  m_iSize = size;
  ShowSize();
}

void CFontSizeBtn::ClearSize() {
  if (m_iSize == -1) return;
  m_iSize = -1;
  ShowSize();
}

void CFontSizeBtn::OnEnter() {
  m_inEnter = true;
  int size = 0;
  if (GetSafeHwnd() && StrToSize(GetWindowText(), size, false)) m_iSize = size;
  m_inEnter = false;
  ShowSize();
  // Nothing valid was ever shown: there is no size to apply.
  if (m_iSize != -1) ForwardMessageToMainWnd(UM_SET_FONT_SIZE, WPARAM(m_iSize), 0, true);
}

void CFontSizeBtn::OnDisable() {
  m_iSize = -1;
  CXComboBtn::OnDisable();
}

void CFontSizeBtn::OnBoxNotify(UINT code) {
  CXComboBtn::OnBoxNotify(code);
  if (code == CBN_SELENDOK && GetCurSel() >= 0) {
    m_iSize = int(INT_PTR(GetItemData(GetCurSel())));
    ForwardMessageToMainWnd(UM_SET_FONT_SIZE, WPARAM(m_iSize), 0, true);
  } else if (code == CBN_KILLFOCUS && !m_inEnter) {
    ShowSize();
  }
}

// --- font face ---

CFontFaceNameBtn::CFontFaceNameBtn() { SetComboStyle(0x08200313, 135, 200); }

void CFontFaceNameBtn::OnBoxCreated() {
  CFontFaceNameHelper::FillComboBox(*this);
  SetDroppedWidth(155);
}

void CFontFaceNameBtn::SetFaceName(const CString& face) {
  if (face == m_faceName) return;
  m_faceName = face;
  if (!GetSafeHwnd()) return;
  // The first entry that starts with the face, as the list box's own search takes it.
  for (int index = 0; index < GetCount(); ++index) {
    CString entry;
    GetLBText(index, entry);
    if (entry.GetLength() >= face.GetLength() && entry.Left(face.GetLength()).CompareNoCase(face) == 0) {
      SetCurSel(index);
      return;
    }
  }
  SetCurSel(-1);
}

void CFontFaceNameBtn::ClearFaceName() {
  if (m_faceName.IsEmpty()) return;
  m_faceName.Empty();
  if (GetSafeHwnd()) SetCurSel(-1);
}

void CFontFaceNameBtn::OnDisable() {
  m_faceName.Empty();
  CXComboBtn::OnDisable();
}

void CFontFaceNameBtn::OnBoxNotify(UINT code) {
  CXComboBtn::OnBoxNotify(code);
  if (code != CBN_SELENDOK || GetCurSel() < 0) return;
  const int index = int(INT_PTR(GetItemData(GetCurSel())));
  GetLBText(GetCurSel(), m_faceName);
  ForwardMessageToMainWnd(UM_SET_FONT_FACE, WPARAM(index), 0, true);
}
