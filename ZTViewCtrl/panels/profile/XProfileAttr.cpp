#include "panels/profile/XProfileAttr.h"

#include <cmath>
#include <cstdlib>
#include <string>

#include "ImgKit/IZtImage.h"
#include "ImgKit/XImgStyles.h"
#include "VLZtxx/records/CMoneyStyle.h"
#include "ZTViewCtrl/XFieldVal.h"
#include "panels/profile/IZtImgCallBack.h"
#include "panels/profile/XProfileInfo.h"
#include "platform/ResModule.h"
#include "platform/ui/grid/GridControl.h"
#include "platform/ui/grid/GridCore.h"
#include "platform/ui/grid/GridCurrencyEdit.h"
#include "platform/ui/grid/GridDateTimeCtrl.h"
#include "platform/ui/grid/GridMaskEdit.h"
#include "platform/ui/Wnd.h"
#include "vlx/XChFieldDef.h"
#include "vlx/XData.h"
#include "vlx/XVariant.h"

namespace {

// The registered ids the profile's value cells name.
enum : WORD { kEditControl = 52512, kStaticControl = 52513 };
constexpr UINT IDS_URL = 12086;

CGXStyle ControlStyle(WORD control) {
  CGXStyle style;
  style.SetControl(control);
  return style;
}

CString FirstChar(const WCHAR* text) { return *text ? CString(text, 1) : CString(); }

CString ChildLabel(UINT id) {
  CString text;
  AfxLoadString(id, text);
  return u"  " + text;
}

// A decimal number, blanks around it allowed; false for anything else.
bool ReadNumber(const WCHAR* text, double& number) {
  const std::string bytes = ToUtf8(std::u16string_view(text ? text : u""));
  const char* start = bytes.c_str();
  char* end = nullptr;
  number = std::strtod(start, &end);
  if (end == start) return false;
  while (*end == ' ') ++end;
  return *end == '\0' && std::isfinite(number);
}

}  // namespace

// CXKids

int CXKids::getFirstRow() const { return m_children.empty() ? -1 : m_children.front()->getRow(); }
int CXKids::getLastRow() const { return m_children.empty() ? -1 : m_children.back()->getRow(); }

void CXKids::onClickPMState(CGXGridCore* grid) {
  m_state = isExpanded() ? kCollapsed : kExpanded;
  if (!grid || m_children.empty()) return;
  grid->HideRows(ROWCOL(getFirstRow()), ROWCOL(getLastRow()), isCollapsed());
  grid->Redraw();
}

// CXProfileAttr

CXProfileAttr::~CXProfileAttr() = default;

void CXProfileAttr::getCellGridStyle(CGXStyle& style, CGXGridCore*) {
  if (m_style) style.ChangeStyle(*m_style, gxOverride);
  updateStyleAccess(style);
}

void CXProfileAttr::updateStyleAccess(CGXStyle& style) {
  CXFieldVal* value = getFldVal();
  style.SetReadOnly(value && value->getReadOnly());
}

bool CXProfileAttr::needRowHeight(int&) { return false; }
bool CXProfileAttr::userDraw(CDC*, const CRect&, const CGXStyle*, CGXGridCore*) { return false; }

CXProfileAttr& CXProfileAttr::setStyle(const CGXStyle& style) {
  m_style = std::make_unique<CGXStyle>(style);
  return *this;
}

CXFieldValVector* CXProfileAttr::getFldValVec() const { return m_owner.getFldValVec(); }

XChFieldDef* CXProfileAttr::getFieldDef() {
  CXFieldVal* value = getFldVal();
  return value ? value->getFieldDef() : nullptr;
}

bool CXProfileAttr::isLink() {
  CXFieldVal* value = getFldVal();
  return value && value->isLink();
}

void CXProfileAttr::getLabelOfFldDef(CString& label) {
  auto* named = dynamic_cast<XObject*>(getFieldDef());
  label = named && named->GetName() ? CString(named->GetName()) : CString();
}

void CXProfileAttr::addChild(CXChldAttr* child) {
  if (!m_kids) m_kids = std::make_unique<CXKids>(*this);
  m_kids->add(child);
}

// The value rows

CXFieldVal* CXIdxAttr::getFldVal() {
  CXFieldValVector* values = getFldValVec();
  return values && m_index >= 0 && m_index < values->getCount() ? values->getAt(m_index) : nullptr;
}

CString CXIdxAttr::getValue() {
  CXFieldVal* value = getFldVal();
  return value ? CString(value->getFormatedValue()) : CString();
}

CXEditAttr::CXEditAttr(CXProfileInfo& owner, int index) : CXIdxAttr(owner, index) { setStyle(ControlStyle(kEditControl)); }

int CXEditAttr::setValue(const WCHAR* text, CGXGridCore*) {
  if (CXFieldVal* value = getFldVal()) value->setStr(text);
  return 1;
}

CXPhoneAttr::CXPhoneAttr(CXProfileInfo& owner, int index) : CXIdxAttr(owner, index) {
  setStyle(ControlStyle(GX_IDS_CTRL_MASKEDIT));
}

int CXPhoneAttr::setValue(const WCHAR* text, CGXGridCore*) {
  if (CXFieldVal* value = getFldVal()) value->setStr(text);
  return 1;
}

CXDateTimeAttr::CXDateTimeAttr(CXProfileInfo& owner, int index) : CXIdxAttr(owner, index) {
  setStyle(ControlStyle(GX_IDS_CTRL_DATETIME));
}

int CXDateTimeAttr::setValue(const WCHAR* text, CGXGridCore*) {
  double date = 0;
  if (CXFieldVal* value = getFldVal(); value && CGXDateTimeCtrl::ParseDateTime(text ? text : u"", date))
    value->setDateTime(date);
  return 1;
}

CXMoneyAttr::CXMoneyAttr(CXProfileInfo& owner, int index) : CXIdxAttr(owner, index) {
  setStyle(ControlStyle(GX_IDS_CTRL_CURRENCY));
}

void CXMoneyAttr::getCellGridStyle(CGXStyle& style, CGXGridCore* grid) {
  CXIdxAttr::getCellGridStyle(style, grid);
  style.SetHorizontalAlignment(DT_RIGHT);
  CMoneyStyle money(CMoneyStyle::kAllMembers);
  XChFieldDef* def = getFieldDef();
  if (!def || !def->GetMoneyStyle(money)) return;
  const CString flags = CString(money.noLeadingZero == 0 ? u"1" : u"0") + (money.numDigits > 0 ? u"1" : u"0") + u" 1";
  style.SetUserAttribute(GX_IDS_UA_CURRENCYDEF, flags);
  style.SetUserAttribute(GX_IDS_UA_CURRENCYSEP, FirstChar(money.thousandSep) + FirstChar(money.decimalSep));
  style.SetUserAttribute(GX_IDS_UA_CURRENCYNUMFRACT, FromUtf8(std::to_string(money.numDigits)));
  style.SetUserAttribute(GX_IDS_UA_CURRENCYPOSFORMAT, FromUtf8(std::to_string(money.positiveOrder)));
  style.SetUserAttribute(GX_IDS_UA_CURRENCYNEGFORMAT, FromUtf8(std::to_string(money.negativeOrder)));
  style.SetUserAttribute(GX_IDS_UA_CURRENCYNUMDIGITS, u"20");
}

int CXMoneyAttr::setValue(const WCHAR* text, CGXGridCore*) {
  double number = 0;
  // Money is held in ten-thousandths.
  if (CXFieldVal* value = getFldVal(); value && ReadNumber(text, number) && std::fabs(number) < 9.2e14)
    value->setMoney(std::llround(number * 10000));
  return 1;
}

CXAmountAttr::CXAmountAttr(CXProfileInfo& owner, int index) : CXIdxAttr(owner, index) { setStyle(ControlStyle(kEditControl)); }

void CXAmountAttr::getCellGridStyle(CGXStyle& style, CGXGridCore* grid) {
  CXIdxAttr::getCellGridStyle(style, grid);
  style.SetHorizontalAlignment(DT_RIGHT);
}

int CXAmountAttr::setValue(const WCHAR* text, CGXGridCore*) {
  double number = 0;
  if (CXFieldVal* value = getFldVal(); value && ReadNumber(text, number)) value->setDouble(number);
  return 1;
}

CXPictureAttr::CXPictureAttr(CXProfileInfo& owner, int index) : CXIdxAttr(owner, index) {
  CGXStyle style = ControlStyle(kPhotoControl);
  setStyle(style.SetWrapText(false));
}

void CXPictureAttr::getCellGridStyle(CGXStyle& style, CGXGridCore* grid) {
  CXIdxAttr::getCellGridStyle(style, grid);
  style.SetControl(kPhotoControl);
}

bool CXPictureAttr::needRowHeight(int& height) {
  height = getProfileInfo()->getPhotoHeight();
  return true;
}

bool CXPictureAttr::userDraw(CDC* dc, const CRect& rect, const CGXStyle*, CGXGridCore*) {
  IZtImage* image = getZtImg(true);
  if (!image || !dc) return false;
  const CRect square(rect.left, rect.top, rect.left + rect.Height(), rect.bottom);
  XImgPictureStyle style;
  style.members = 0xF;
  style.flags = XImgPictureStyle::kPercent;
  image->draw(dc, square, &style, 0);
  return true;
}

bool CXPictureAttr::doEditPicture(CGXGridCore* grid) {
  IZtImgCallBack* editor = getProfileInfo()->getZtImgCallBack();
  CXFieldVal* value = getFldVal();
  CZtImgRequest request;
  if (!editor || !value || !value->getXPicture(&request.picture) || !request.picture) return false;
  XChFieldDef* def = getFieldDef();
  request.fieldId = def ? def->GetId() : -1;
  const bool taken = editor->EditPicture(request, grid ? grid->GridWnd() : nullptr) == 1;
  if (taken) {
    value->setXPicture(request.picture.get());
    getZtImg(false);
  }
  if (grid) {
    grid->Redraw();
    grid->GridWnd()->SetFocus();
  }
  return taken;
}

IZtImage* CXPictureAttr::getZtImg(bool cached) {
  if (cached && m_fetched) return m_image;
  CXFieldVal* value = getFldVal();
  m_image = value ? value->getZtImage() : nullptr;
  m_fetched = true;
  return m_image;
}

CXNameAttr::CXNameAttr(CXProfileInfo& owner, int index) : CXIdxAttr(owner, index) {
  setStyle(ControlStyle(kStaticControl));
  parse();
}

void CXNameAttr::parse() {
  for (CString& part : m_parts) part.Empty();
  CXFieldVal* value = getFldVal();
  if (!value || value->getValue().Tag() != XVariant::kText) return;
  const std::u16string text = value->getValue().GetText();
  const size_t first = text.find(u'\n');
  m_parts[kFirst] = CString(text.substr(0, first).c_str());
  if (first == std::u16string::npos) return;
  const size_t second = text.find(u'\n', first + 1);
  m_parts[kMiddle] = CString(text.substr(first + 1, second == std::u16string::npos ? std::u16string::npos : second - first - 1).c_str());
  if (second != std::u16string::npos) m_parts[kLast] = CString(text.substr(second + 1).c_str());
}

void CXNameAttr::setPart(int part, const WCHAR* text, CGXGridCore* grid) {
  if (part < kFirst || part > kLast) return;
  m_parts[part] = text ? text : u"";
  if (CXFieldVal* value = getFldVal())
    value->setStr((m_parts[kFirst] + u"\n" + m_parts[kMiddle] + u"\n" + m_parts[kLast]).GetString());
  if (grid) grid->Redraw();
}

UINT CXNameAttr::getResId(int part) { return part == kFirst ? 12087 : part == kMiddle ? 12088 : 12089; }

// The child rows

CXChldAttr::CXChldAttr(CXProfileInfo& owner, CXProfileAttr& parent) : CXProfileAttr(owner), m_parent(parent) {
  setStyle(ControlStyle(kEditControl));
}

CXFieldVal* CXChldAttr::getFldVal() { return m_parent.getFldVal(); }

CXUrlAttr::CXUrlAttr(CXProfileInfo& owner, CXProfileAttr& parent) : CXChldAttr(owner, parent) { setLabel(ChildLabel(IDS_URL)); }

CString CXUrlAttr::getValue() {
  CXFieldVal* value = getFldVal();
  return value ? CString(value->getLink()) : CString();
}

int CXUrlAttr::setValue(const WCHAR* text, CGXGridCore*) {
  if (CXFieldVal* value = getFldVal()) value->setLink(text && *text ? text : nullptr);
  return 1;
}

CXSubNameAttr::CXSubNameAttr(CXProfileInfo& owner, CXNameAttr& parent, int part) : CXChldAttr(owner, parent), m_part(part) {
  setLabel(ChildLabel(CXNameAttr::getResId(part)));
}

CString CXSubNameAttr::getValue() {
  CXNameAttr* name = getNameParent();
  return name && m_part >= CXNameAttr::kFirst && m_part <= CXNameAttr::kLast ? name->getPart(m_part) : CString();
}

int CXSubNameAttr::setValue(const WCHAR* text, CGXGridCore* grid) {
  if (CXNameAttr* name = getNameParent()) name->setPart(m_part, text, grid);
  return 1;
}
