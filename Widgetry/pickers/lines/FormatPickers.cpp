#include "Widgetry/FormatPickers.h"

#include "VLZtxx/records/CLineStyle.h"
#include "platform/SysColors.h"
#include "platform/gdi/CDC.h"

CRect CXValuePicker::SampleRect(const CRect& item, int down) {
  CRect r(item);
  r.DeflateRect(1, 1);
  r.right = r.left + 16;
  r.OffsetRect(2, down);
  return r;
}

void CXValuePicker::getWndTxt(CString& text, CRect& textRect, const CRect& content, UINT, COLORREF& colour) {
  text = valueName();
  textRect = content;
  textRect.left = SampleRect(content, 2).right + 2;
  colour = GetSysColor(COLOR_BTNTEXT);
}

// ---- box shape ------------------------------------------------------------------------------

void CXBoxShapePicker::drawSample(CDC* dc, const CRect& content, UINT) {
  // An undefined state (several shapes) shows no sample.
  if (isUndefinedState()) return;
  CBoxShapePopup::drawBoxShape(dc, m_value, SampleRect(content, sampleDown()), true);
}

CString CXBoxShapePicker::valueName() const {
  CString name;
  CBoxShapePopup::getBoxShapeName(m_value, name);
  return name;
}

void CXBoxShapePicker::doPopup(const CRect& windowRect) {
  placed(CBoxShapePopup::doBoxShapePopup(this, CPoint(windowRect.left, windowRect.bottom), m_value, this, true),
         windowRect);
}

void CXBoxShapePicker::onEvBoxShapeSelected(int shape) {
  m_value = shape;
  handleSelEndOK(WPARAM(shape), 0);
}

void CXBoxShapePicker::onEvBoxShapeHitCancel(int shape) {
  m_value = shape;
  handleSelEndCancel(WPARAM(shape), 0);
}

// ---- border style ---------------------------------------------------------------------------

void CXBorderStylePicker::drawSample(CDC* dc, const CRect& content, UINT) {
  CBrdStPopup::drawBrdStyle(dc, m_value, SampleRect(content, sampleDown()), true);
}

CString CXBorderStylePicker::valueName() const {
  CString name;
  CBrdStPopup::getBrdStName(m_value, name);
  return name;
}

void CXBorderStylePicker::doPopup(const CRect& windowRect) {
  placed(CBrdStPopup::doBrdStPopup(this, CPoint(windowRect.left, windowRect.bottom), m_value, this, true,
                                   m_showNoBorder),
         windowRect);
}

void CXBorderStylePicker::onEvBrdStSelected(int style) {
  m_value = style;
  handleSelEndOK(WPARAM(style), 0);
}

void CXBorderStylePicker::onEvBrdStHitCancel(int style) {
  m_value = style;
  handleSelEndCancel(WPARAM(style), 0);
}

// ---- line style -----------------------------------------------------------------------------

void CXLineStylePicker::drawSample(CDC* dc, const CRect& content, UINT) {
  CLnStPopup::drawLnStyle(dc, m_value, SampleRect(content, sampleDown()), true);
}

CString CXLineStylePicker::valueName() const {
  CString name;
  CLnStPopup::getLnStName(m_value, name);
  return name;
}

void CXLineStylePicker::doPopup(const CRect& windowRect) {
  placed(CLnStPopup::doLnStPopup(this, CPoint(windowRect.left, windowRect.bottom), m_value, this, true, m_noLine),
         windowRect);
}

void CXLineStylePicker::onEvLnStSelected(int style) {
  m_value = style;
  handleSelEndOK(WPARAM(style), 0);
}

void CXLineStylePicker::onEvLnStHitCancel(int style) {
  m_value = style;
  handleSelEndCancel(WPARAM(style), 0);
}

// ---- line width -----------------------------------------------------------------------------

void CXLineWidthPicker::drawSample(CDC* dc, const CRect& content, UINT) {
  CLnWdPopup::drawLnWd(dc, m_value, SampleRect(content, sampleDown()), true);
}

CString CXLineWidthPicker::valueName() const {
  CString name;
  CLnWdPopup::getLnWdName(m_value, name);
  return name;
}

void CXLineWidthPicker::doPopup(const CRect& windowRect) {
  placed(CLnWdPopup::doLnWdPopup(this, CPoint(windowRect.left, windowRect.bottom), m_value, this, true), windowRect);
}

void CXLineWidthPicker::onEvLnWdSelected(int type, double inches) {
  m_value = inches;
  handleSelEndOK(WPARAM(type), 0);
}

void CXLineWidthPicker::onEvLnWdCustomSelected(double inches) {
  m_value = inches;
  handleSelEndOK(WPARAM(kCustomWidthType), 0);
}

void CXLineWidthPicker::onEvLnWdHitCancel(double inches) {
  m_value = inches;
  handleSelEndCancel(WPARAM(CLnWdPopup::findWdType(inches)), 0);
}

// ---- arrows ---------------------------------------------------------------------------------

void CXLineArrowPicker::drawSample(CDC* dc, const CRect& content, UINT) {
  CArrowPopup::drawArrow(dc, m_value, SampleRect(content, sampleDown()), true);
}

CString CXLineArrowPicker::valueName() const {
  CString name;
  CArrowPopup::getArrowName(m_value, name);
  return name;
}

void CXLineArrowPicker::doPopup(const CRect& windowRect) {
  placed(CArrowPopup::doArrowPopup(this, CPoint(windowRect.left, windowRect.bottom), m_value, this, true),
         windowRect);
}

void CXLineArrowPicker::onEvArrowSelected(int code) {
  m_value = code;
  handleSelEndOK(WPARAM(code), 0);
}

void CXLineArrowPicker::onEvArrowCancel(int code) {
  m_value = code;
  handleSelEndCancel(WPARAM(code), 0);
}

// ---- box shadow -----------------------------------------------------------------------------

void CXBoxShadowPicker::SetShadowType(int propertyKind) {
  switch (propertyKind) {
    case 1: m_kind = kBoxShadows; break;
    case 3: m_kind = kLineShadows; break;
    case 5: m_kind = kTextShadows; break;
    default: break;
  }
}

void CXBoxShadowPicker::setBoxShadow(int style) {
  m_value = style;
  if (GetSafeHwnd()) {
    Invalidate(TRUE);
    UpdateWindow();
  }
}

void CXBoxShadowPicker::drawSample(CDC* dc, const CRect& content, UINT) {
  CShdwPopup::drawShdwStyle(dc, m_value, SampleRect(content, sampleDown()), m_kind);
}

CString CXBoxShadowPicker::valueName() const {
  CString name;
  CShdwPopup::getShdwName(m_value, name);
  return name;
}

void CXBoxShadowPicker::doPopup(const CRect& windowRect) {
  // The popup belongs to the dialog, not to the picker.
  CWnd* owner = GetParent() ? GetParent() : this;
  placed(CShdwPopup::doShdwPopup(this, CPoint(windowRect.left, windowRect.bottom), m_value, owner, m_kind),
         windowRect);
}

void CXBoxShadowPicker::onEvShdwSelected(int style) {
  m_value = style;
  handleSelEndOK(WPARAM(style), 0);
}

void CXBoxShadowPicker::onEvShdwHitCancel(int style) {
  m_value = style;
  handleSelEndCancel(WPARAM(style), 0);
}

// ---- shadow direction ---------------------------------------------------------------------

void CXShdwDirPicker::setShdwDir(int direction) {
  m_value = direction;
  if (GetSafeHwnd()) {
    Invalidate(TRUE);
    UpdateWindow();
  }
}

void CXShdwDirPicker::drawBkgnd(CDC* dc, const CRect& content, UINT state) {
  dc->FillSolidRect(&content, GetSysColor((state & 0x4) ? COLOR_BTNFACE : COLOR_WINDOW));
}

void CXShdwDirPicker::drawSample(CDC* dc, const CRect& content, UINT) {
  CShdwDirPopup::drawShdwDir(dc, m_value, SampleRect(content, sampleDown()), true);
}

CString CXShdwDirPicker::valueName() const {
  CString name;
  CShdwDirPopup::getShdwDirName(m_value, name);
  return name;
}

void CXShdwDirPicker::doPopup(const CRect& windowRect) {
  placed(CShdwDirPopup::doShdwDirPopup(this, CPoint(windowRect.left, windowRect.bottom), m_value, this, true),
         windowRect);
}

void CXShdwDirPicker::onEvShdwDirSelected(int direction) {
  m_value = direction;
  handleSelEndOK(WPARAM(direction), 0);
}

void CXShdwDirPicker::onEvShdwDirHitCancel(int direction) {
  m_value = direction;
  handleSelEndCancel(WPARAM(direction), 0);
}

// ---- data exchange --------------------------------------------------------------------------

namespace {
template <class Picker>
Picker* FindPicker(CDataExchange* dx, int id) {
  return dynamic_cast<Picker*>(CXBasePicker::FromDlgItem(dx->m_pDlgWnd, id));
}
}  // namespace

void DDX_BorderStyle(CDataExchange* dx, int id, int& value) {
  auto* picker = FindPicker<CXBorderStylePicker>(dx, id);
  if (!picker) return;
  if (dx->m_bSaveAndValidate) value = picker->getBorderStyle();
  else picker->setBorderStyle(value);
}

void DDX_LineStyle(CDataExchange* dx, int id, int& value) {
  auto* picker = FindPicker<CXLineStylePicker>(dx, id);
  if (!picker) return;
  if (dx->m_bSaveAndValidate) value = picker->getLineStyle();
  else picker->setLineStyle(value);
}

void DDX_LineWidth(CDataExchange* dx, int id, double& inches) {
  auto* picker = FindPicker<CXLineWidthPicker>(dx, id);
  if (!picker) return;
  if (dx->m_bSaveAndValidate) inches = picker->getLineWidth();
  else picker->setLineWidth(inches);
}

void DDX_LineArrow(CDataExchange* dx, int id, CLineStyle& style) {
  auto* picker = FindPicker<CXLineArrowPicker>(dx, id);
  if (!picker) return;
  int& start = style.startArrow.arrowKind;
  int& end = style.endArrow.arrowKind;
  if (!dx->m_bSaveAndValidate) {
    const int code = start == 1 && end == 1 ? 3 : start == 1 && end == 0 ? 1 : start == 0 && end == 1 ? 2 : 0;
    picker->setLineArrow(code);
    return;
  }
  if (!(style.members & (CLineStyle::M_START_ARROW | CLineStyle::M_END_ARROW))) return;
  const int code = picker->getLineArrow();
  start = code == 1 || code == 3 ? 1 : 0;
  end = code == 2 || code == 3 ? 1 : 0;
}

void DDX_ShdwDir(CDataExchange* dx, int id, int& value) {
  auto* picker = FindPicker<CXShdwDirPicker>(dx, id);
  if (!picker) return;
  if (dx->m_bSaveAndValidate) value = picker->getShdwDir();
  else picker->setShdwDir(value);
}

void DDX_BoxShape(CDataExchange* dx, int id, int& value) {
  auto* picker = FindPicker<CXBoxShapePicker>(dx, id);
  if (!picker) return;
  if (dx->m_bSaveAndValidate) value = picker->getBoxShape();
  else picker->setBoxShape(value);
}

void DDX_BoxShadow(CDataExchange* dx, int id, int& value) {
  auto* picker = FindPicker<CXBoxShadowPicker>(dx, id);
  if (!picker) return;
  if (dx->m_bSaveAndValidate) value = picker->getBoxShadow();
  else picker->setBoxShadow(value);
}
