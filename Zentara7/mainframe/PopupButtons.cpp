#include "mainframe/PopupButtons.h"

#include "Widgetry/BackgroundSheet.h"
#include "ZTChart/view/CZTView.h"
#include "platform/SysColors.h"
#include "platform/ui/WinApp.h"
#include "vlx/XProject.h"

namespace {

constexpr const WCHAR* kOptions = u"Options";
constexpr const WCHAR* kFieldFillColor = u"FieldFillColor";
constexpr COLORREF kDisabledValue = RGB(73, 73, 73);

// The project whose field is being filled: its pictures make the textures and pictures chosen.
XProject* g_sheetProject = nullptr;

bool SheetPictureStore(vlxpu::IPUPicture** store) { return g_sheetProject && g_sheetProject->GetPictureStore(store); }

bool RunFillEffects(CBackground& fill, CWnd* parent) {
  return CBackgroundSheet::doStaticModal(fill, parent, 0, false);
}

CFieldFillBtn::FillEffectsEditor g_fillEffects = &RunFillEffects;

CWnd* MainWindow() { return AfxGetApp() ? AfxGetApp()->m_pMainWnd : nullptr; }

CRect ScreenRectOf(const SECStdBtn& button) {
  CRect rect = button.GetRect();
  if (button.m_pToolBar && button.m_pToolBar->GetSafeHwnd()) {
    CPoint origin(0, 0);
    button.m_pToolBar->ClientToScreen(&origin);
    rect.OffsetRect(origin.x, origin.y);
  }
  return rect;
}

CPoint PopupPointOf(const CRect& button, bool vertical) {
  return vertical ? CPoint(button.right + 1, button.top) : CPoint(button.left, button.bottom + 1);
}

}  // namespace

void PlaceToolbarPopup(CWnd* popup, const CRect& button, CPoint at, bool vertical) {
  if (!popup || !popup->GetSafeHwnd()) return;
  CRect window;
  popup->GetWindowRect(&window);
  CRect place(at.x, at.y, at.x + window.Width(), at.y + window.Height());
  const CRect work = CPopupBase::GetMonitorWorkRect(at);
  if (!work.IsRectEmpty()) {
    if (place.right > work.right) {
      if (vertical) place.OffsetRect(button.left - 1 - place.right, 0);
      else place.OffsetRect(work.right - place.right, 0);
    }
    if (place.left < work.left) place.OffsetRect(work.left - place.left, 0);
    if (place.bottom > work.bottom) {
      if (vertical) place.OffsetRect(0, work.bottom - place.bottom);
      else place.OffsetRect(0, button.top - 1 - place.bottom);
    }
  }
  popup->MoveWindow(place, FALSE);
}

void CXTwoPartBtn::GetButtonScreenRect(RECT* rect) const { *rect = ScreenRectOf(*this); }

void CXTwoPartBtn::GetPopupPoint(POINT* point) const { *point = PopupPointOf(ScreenRectOf(*this), m_bVertical); }

void CXTwoPartBtn::PositionPopup(CWnd* popup) {
  CPoint at;
  GetPopupPoint(&at);
  PlaceToolbarPopup(popup, ScreenRectOf(*this), at, m_bVertical);
}

void CCustomTwoPartBtn::DrawFace(SECBtnDrawData& data) {
  m_drawingFace = true;
  if (!DrawCustomFace(data.dc)) CZTStdBtnImpT<CXTwoPartBtn>::DrawFace(data);
  m_drawingFace = false;
}

void CCustomTwoPartBtn::OnDrawFaceBlt(int x, int y, int cx, int cy, SECBtnDrawData& data, int srcX, int srcY) {
  if (m_drawingFace) DrawValue(data.dc, x, y);
  CZTStdBtnImpT<CXTwoPartBtn>::OnDrawFaceBlt(x, y, cx, cy, data, srcX, srcY);
}

void CCustomTwoPartBtn::DrawDisabled(SECBtnDrawData& data, int x, int y, int cx, int cy) {
  // The disabled face fills its background first; the value goes over it.
  CZTStdBtnImpT<CXTwoPartBtn>::DrawDisabled(data, x, y, cx, cy);
  if (m_drawingFace) DrawValue(data.dc, x + 2, y + 2);
}

void CPopupBtn::GetButtonScreenRect(RECT* rect) const { *rect = ScreenRectOf(*this); }

void CPopupBtn::GetPopupPoint(POINT* point) const { *point = PopupPointOf(ScreenRectOf(*this), m_bVertical); }

void CPopupBtn::PositionPopup(CWnd* popup) {
  CPoint at;
  GetPopupPoint(&at);
  PlaceToolbarPopup(popup, ScreenRectOf(*this), at, m_bVertical);
}

BOOL CPopupBtn::BtnPressDown(CPoint) {
  if (m_nStyle & TBBS_DISABLED) return FALSE;
  ShowPopup();
  return FALSE;
}

void CColorBtn::ShowPopup() {
  CColorPopup* popup = CreatePopup();
  if (!popup || !popup->GetSafeHwnd()) {
    delete popup;
    return;
  }
  CRect button;
  GetButtonScreenRect(&button);
  popup->SetAuxRect(button);
  PositionPopup(popup);
  popup->ShowWindow(SW_SHOW);
}

void CFieldFillBtn::SetFillEffectsEditor(FillEffectsEditor editor) { g_fillEffects = editor; }

CFieldFillBtn::CFieldFillBtn() {
  m_nExStyle = kDropDownStyle;
  const COLORREF colour =
      AfxGetApp() ? COLORREF(AfxGetApp()->GetProfileInt(kOptions, kFieldFillColor, int(CBackground::kNoColor)))
                  : CBackground::kNoColor;
  m_fill.color = colour;
  m_fill.style = colour != CBackground::kNoColor ? CBackground::STYLE_SIMPLE : CBackground::STYLE_NONE;
  if (XChartApp* hub = AfxGetChartApp()) {
    RegisterIn(hub);
    if (CZTView* view = hub->getActiveView(); view && view->GetXProject()) OnDocumentOpened(view->GetXProject());
  }
}

CFieldFillBtn::~CFieldFillBtn() {
  if (CWinApp* app = AfxGetApp()) app->WriteProfileInt(kOptions, kFieldFillColor, int(m_fill.color));
  if (XChartApp* hub = AfxGetChartApp()) UnregisterFrom(hub);
}

CBackground CFieldFillBtn::FreshFill(XProject* project) const {
  CBackground fill;
  fill.color = m_fill.color;
  // The last colour goes on as a plain colour; no colour stays no fill.
  fill.style = fill.color != CBackground::kNoColor ? CBackground::STYLE_SIMPLE : CBackground::STYLE_NONE;
  if (project) project->GetPictureStore(&fill.picture);
  return fill;
}

void CFieldFillBtn::OnDocumentOpened(XProject* project) {
  if (!project) return;
  m_fill = FreshFill(project);
  m_fillByProject[project] = m_fill;
  m_currentProject = project;
  Repaint();
}

void CFieldFillBtn::OnDocumentClosed(XProject* project) {
  if (project && project == m_currentProject) {
    m_currentProject = nullptr;
    m_fill = FreshFill(nullptr);
  }
  m_fillByProject.erase(project);
  Repaint();
}

void CFieldFillBtn::OnSelectionChanged(ISelectionChange*, CZTView* view) {
  XProject* project = view ? view->GetXProject() : nullptr;
  if (!project || project == m_currentProject) return;
  m_currentProject = project;
  const auto found = m_fillByProject.find(project);
  m_fill = found != m_fillByProject.end() ? found->second : FreshFill(project);
  Repaint();
}

void CFieldFillBtn::Choose(const CBackground& fill) {
  if (!m_currentProject) return;
  m_fill = fill;
  m_fillByProject[m_currentProject] = m_fill;
  Apply();
  Repaint();
}

void CFieldFillBtn::SetFillColor(COLORREF colour) {
  CBackground fill = m_fill;
  fill.style = CBackground::STYLE_SIMPLE;
  fill.color = colour;
  Choose(fill);
}

void CFieldFillBtn::onEvDefaultColorSelected() {
  CBackground fill = m_fill;
  fill.style = CBackground::STYLE_NONE;
  fill.color = CBackground::kNoColor;
  Choose(fill);
}

void CFieldFillBtn::onEvFillEffectsSelected() {
  if (!m_currentProject || !g_fillEffects) return;
  CBackground fill = m_fill;
  g_sheetProject = m_currentProject;
  if (!CBackgroundSheet::GetPictureStore()) CBackgroundSheet::SetPictureStore(&SheetPictureStore);
  const bool confirmed = g_fillEffects(fill, MainWindow());
  g_sheetProject = nullptr;
  if (confirmed) Choose(fill);
}

bool CFieldFillBtn::isFillEffectsChoosen() {
  return m_fill.style != CBackground::STYLE_NONE && m_fill.style != CBackground::STYLE_SIMPLE;
}

void CFieldFillBtn::Apply() {
  CWnd* owner = m_pToolBar ? m_pToolBar->GetOwner() : nullptr;
  if (owner && owner->GetSafeHwnd()) owner->SendMessage(UM_APPLY_FIELD_FILL, 0, LPARAM(&m_fill));
}

bool CFieldFillBtn::ApplyCurrent() {
  Apply();
  return false;
}

CColorPopup* CFieldFillBtn::CreatePopup() {
  CString none, more, effects;
  CColorPopup::GetStrForColorPopup(&none, kTransparentDescr);
  CColorPopup::GetStrForColorPopup(&more, kMoreFillColorsDescr);
  CColorPopup::GetStrForColorPopup(&effects, kFillEffectsDescr);
  CPoint at;
  GetPopupPoint(&at);
  const COLORREF initial = m_fill.style == CBackground::STYLE_NONE ? kDefaultColor : m_fill.color;
  return new CColorPopup(this, at, initial, MainWindow(), none.GetString(), more.GetString(),
                         g_fillEffects ? effects.GetString() : nullptr, 0);
}

void CFieldFillBtn::OnDropDown() {
  CColorPopup* popup = CreatePopup();
  if (!popup || !popup->GetSafeHwnd()) {
    delete popup;
    return;
  }
  CRect button;
  GetButtonScreenRect(&button);
  popup->SetAuxRect(button);
  PositionPopup(popup);
  popup->ShowWindow(SW_SHOW);
}

void CFieldFillBtn::DrawValue(CDC* dc, int x, int y) {
  COLORREF colour = m_fill.color;
  if (m_nStyle & TBBS_DISABLED) colour = kDisabledValue;
  else if (isFillEffectsChoosen()) colour = RGB(0, 0, 0);
  // No fill shows no bar.
  else if (m_fill.style == CBackground::STYLE_NONE || colour == CBackground::kNoColor) return;
  dc->FillSolidRect(x + 1, y + 12, 14, 3, colour);
}

void CFieldBorderBtn::Apply() {
  CWnd* owner = m_pToolBar ? m_pToolBar->GetOwner() : nullptr;
  if (owner && owner->GetSafeHwnd()) owner->SendMessage(UM_APPLY_FIELD_BORDER, WPARAM(m_borderType), 0);
}

void CFieldBorderBtn::onFieldBorderSelected(EFieldBorderType type) {
  m_borderType = type;
  Apply();
  Repaint();
}

bool CFieldBorderBtn::ApplyCurrent() {
  Apply();
  return false;
}

void CFieldBorderBtn::OnDropDown() {
  CPoint at;
  GetPopupPoint(&at);
  // The popup deletes itself once its window is gone.
  auto* popup = new CFieldBorderPopup(this, at, MainWindow(), EFieldBorderType(m_borderType));
  if (!popup->Create()) {
    delete popup;
    return;
  }
  CRect button;
  GetButtonScreenRect(&button);
  popup->SetAuxRect(button);
  PositionPopup(popup);
}

void CFieldBorderBtn::DrawValue(CDC* dc, int x, int y) {
  dc->FillSolidRect(x, y, 16, 16, RGB(192, 192, 192));
  DrawFldBorderButton(dc, m_borderType, CRect(x, y, x + 16, y + 16), (m_nStyle & TBBS_DISABLED) ? 0x100 : 0, false);
}

UINT CRectangleBtn::CommandOf(int shape) { return shape == 2 ? 253 : shape == 3 ? 254 : 252; }

bool CRectangleBtn::ApplyCurrent() {
  CWnd* owner = m_pToolBar ? m_pToolBar->GetOwner() : nullptr;
  if (owner && owner->GetSafeHwnd()) owner->PostMessage(WM_COMMAND, CommandOf(m_shape), 0);
  return false;
}

void CRectangleBtn::onEvBoxShapeSelected(int shape) {
  m_shape = shape;
  // The face shows the picture of the command it inserts.
  if (SECBmpMgr* bitmaps = m_pToolBar ? m_pToolBar->GetBmpMgr() : nullptr) {
    if (const int image = bitmaps->GetImageIndex(CommandOf(shape)); image >= 0) m_nImage = image;
  }
  Repaint();
  ApplyCurrent();
}

void CRectangleBtn::OnDropDown() {
  CPoint at;
  GetPopupPoint(&at);
  auto* popup = new CBoxShapePopup(this, at, m_shape, MainWindow(), true, false);
  if (!popup->GetSafeHwnd()) {
    delete popup;
    return;
  }
  CRect button;
  GetButtonScreenRect(&button);
  popup->SetAuxRect(button);
  PositionPopup(popup);
  popup->ShowWindow(SW_SHOW);
}
