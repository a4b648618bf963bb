#include "panels/profile/XProfileInfo.h"

#include "panels/profile/XProfileAttr.h"
#include "platform/gdi/CDC.h"
#include "vlx/XChFieldDef.h"

namespace {

std::unique_ptr<CXProfileAttr> AttrOfType(CXProfileInfo& model, int index, int type) {
  switch (type) {
    case eftName: return std::make_unique<CXNameAttr>(model, index);
    case eftMoney: return std::make_unique<CXMoneyAttr>(model, index);
    case eftAmount: return std::make_unique<CXAmountAttr>(model, index);
    case eftPicture: return std::make_unique<CXPictureAttr>(model, index);
    case eftDate: return std::make_unique<CXDateTimeAttr>(model, index);
    default: return std::make_unique<CXEditAttr>(model, index);
  }
}

}  // namespace

CXProfileInfo::CXProfileInfo(CXFieldValVector* values, IProfileCallback* callback)
    : m_values(values), m_callback(callback) {
  for (int i = 0; m_values && i < m_values->getCount(); ++i) addRows(i);
}

CXProfileInfo::~CXProfileInfo() = default;

void CXProfileInfo::addRows(int index) {
  XChFieldDef* def = m_values->getAt(index)->getFieldDef();
  auto attribute = AttrOfType(*this, index, def ? int(def->GetType()) : eftText);
  CXProfileAttr& row = *attribute;
  CString label;
  row.getLabelOfFldDef(label);
  row.setLabel(label);
  add(std::move(attribute));
  if (auto* name = dynamic_cast<CXNameAttr*>(&row))
    for (int part : {CXNameAttr::kFirst, CXNameAttr::kMiddle, CXNameAttr::kLast})
      row.addChild(static_cast<CXChldAttr*>(getAt(add(std::make_unique<CXSubNameAttr>(*this, *name, part)))));
  if (row.isLink()) row.addChild(static_cast<CXChldAttr*>(getAt(add(std::make_unique<CXUrlAttr>(*this, row)))));
}

int CXProfileInfo::add(std::unique_ptr<CXProfileAttr> attribute) {
  m_rows.push_back(std::move(attribute));
  m_rows.back()->setRow(getProfileCount());
  return getProfileCount();
}

int CXProfileInfo::getPMState(int row) const {
  const CXProfileAttr* attribute = getAt(row);
  return attribute ? attribute->getPMState() : 0;
}

CString CXProfileInfo::EscapeCellText(const CString& text) {
  CString escaped;
  for (int i = 0; i < text.GetLength(); ++i) {
    const char16_t c = text[i];
    if (c == u'\t') escaped += u"\\t";
    else if (c == u'\n') escaped += u"\\n";
    else if (c == u'\r') escaped += u"\\r";
    else escaped += c;
  }
  return escaped;
}

CString CXProfileInfo::UnescapeCellText(const CString& text) {
  CString plain;
  for (int i = 0; i < text.GetLength(); ++i) {
    const char16_t c = text[i];
    const char16_t next = i + 1 < text.GetLength() ? text[i + 1] : u'\0';
    const char16_t control = next == u'n' ? u'\n' : next == u'r' ? u'\r' : next == u't' ? u'\t' : u'\0';
    if (c == u'\\' && control) {
      plain += control;
      ++i;
    } else {
      plain += c;
    }
  }
  return plain;
}

void CXProfileInfo::getCellGridStyle(int row, CGXStyle& style, CGXGridCore* grid) {
  CXProfileAttr* attribute = getAt(row);
  if (!attribute) return;
  attribute->getCellGridStyle(style, grid);
  style.SetValue(EscapeCellText(attribute->getValue()));
}

int CXProfileInfo::storeStyle(CGXGridCore* grid, int row, const CGXStyle* style) {
  CXProfileAttr* attribute = getAt(row);
  if (!attribute || !style) return 0;
  attribute->setValue(UnescapeCellText(style->GetValueRef()).GetString(), grid);
  if (m_callback) m_callback->OnValueChanged(attribute, grid);
  return 1;
}

void CXProfileInfo::getCollapsedAttrs(std::vector<int>& rows) const {
  for (const auto& attribute : m_rows)
    if (attribute->getPMState() == CXKids::kCollapsed) rows.push_back(attribute->getRow());
}

void CXProfileInfo::setCollapsedAttrs(const std::vector<int>& rows) {
  for (int row : rows)
    if (CXProfileAttr* attribute = getAt(row); attribute && attribute->getPMState() == CXKids::kExpanded)
      attribute->onClickPMState(nullptr);
}

void CXProfileInfo::onClickPMState(CGXGridCore* grid, int row) {
  if (CXProfileAttr* attribute = getAt(row)) attribute->onClickPMState(grid);
}

int CXProfileInfo::getPhotoHeight() {
  if (m_photoHeight == 0) {
    CDC screen;
    screen.CreateCompatibleDC(nullptr);
    m_photoHeight = screen.GetDeviceCaps(LOGPIXELSY);
  }
  return m_photoHeight;
}
