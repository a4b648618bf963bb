#include "sheets/CCondProps.h"

#include <algorithm>
#include <iterator>

#include "VLZtxx/properties/CPropT.h"
#include "VLZtxx/properties/XPropAuto.h"
#include "VLZtxx/records/CDrawingLegendItemStyle.h"
#include "VLZtxx/records/CLineStyle.h"
#include "ZTChart/elements/chart/ChartDrawing.h"
#include "ZTChart/elements/styles/CZTBoxStyle.h"
#include "platform/ResModule.h"
#include "platform/gdi/CFont.h"
#include "platform/ui/PaintDC.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DialogTemplate.h"
#include "sheets/CAutoCondProps.h"
#include "sheets/CLegendItemPropEvent.h"
#include "sheets/CXBaseShdwPage.h"
#include "sheets/CXBoxFmtPg.h"
#include "sheets/CXLegendProp.h"
#include "sheets/IXPropLegenEvent.h"
#include "vlx/XChDesign.h"
#include "vlx/XChDrawing.h"
#include "vlx/XChart.h"
#include "vlx/XData.h"
#include "vlx/XIterator.h"
#include "vlx/XProject.h"

namespace {

using C = CCondProps;
constexpr DWORD kCheck = BS_AUTOCHECKBOX | WS_TABSTOP;
constexpr DLGITEMTEMPLATE kCondItems[] = {
    {EDlgItemKind::Button, C::IDC_CHK_LINK, u"&Link to Conditional Format:", 7, 7, 120, 10, kCheck},
    {EDlgItemKind::ComboBox, C::IDC_CMB_COND_FMT, u"", 130, 6, 130, 80, CBS_DROPDOWNLIST | WS_TABSTOP},
    {EDlgItemKind::Button, C::IDC_CHK_BOX_SHAPE, u"Use Box &Shape", 17, 28, 130, 10, kCheck},
    {EDlgItemKind::Button, C::IDC_USE_FILL_COLOR, u"Use Box &Fill Color", 17, 44, 130, 10, kCheck},
    {EDlgItemKind::Button, C::IDC_USE_BORDER_COLOR, u"Use Box &Border Color", 17, 60, 130, 10, kCheck},
    {EDlgItemKind::Button, C::IDC_CHK_BORDER_DASHED, u"Use Box Border &Dashed", 17, 76, 130, 10, kCheck},
    {EDlgItemKind::Button, C::IDC_CHK_BORDER_STYLE, u"Use Box Border S&tyle", 17, 92, 130, 10, kCheck},
    {EDlgItemKind::Button, C::IDC_CHK_SHADOW_PROP, u"Use Box Shadow &Properties", 17, 108, 130, 10, kCheck},
    {EDlgItemKind::Button, C::IDC_USE_COND_NAME, u"Use Conditional Format &Name", 17, 124, 130, 10, kCheck},
    {EDlgItemKind::Text, C::IDC_SAMPLE_SHAPE, u"", 155, 25, 105, 15, 0},
    {EDlgItemKind::Text, C::IDC_SAMPLE_FILL, u"", 155, 41, 105, 15, 0},
    {EDlgItemKind::Text, C::IDC_SAMPLE_BORDER_COLOR, u"", 155, 57, 105, 15, 0},
    {EDlgItemKind::Text, C::IDC_SAMPLE_BORDER_DASH, u"", 155, 73, 105, 15, 0},
    {EDlgItemKind::Text, C::IDC_SAMPLE_BORDER_STYLE, u"", 155, 89, 105, 15, 0},
    {EDlgItemKind::Text, C::IDC_SAMPLE_SHADOW, u"", 155, 105, 105, 15, 0},
};
constexpr DLGTEMPLATE kCondTemplate = {C::IDD, u"Conditional Formats ", WS_CHILD | DS_CONTROL, 270, 184,
                                       u"MS Shell Dlg", 8, kCondItems, std::size(kCondItems)};

// A use check, its flag and the box page's control that a taken-over property locks.
struct CondUseCheck {
  int id;
  LONG bit;
  int control;
};
// In the order the checks are cleared and released.
constexpr CondUseCheck kCondUseChecks[] = {
    {C::IDC_CHK_BOX_SHAPE, C::useShape, CXBoxFmtPg::ctlShape},
    {C::IDC_USE_FILL_COLOR, C::useFill, CXBoxFmtPg::ctlFill},
    {C::IDC_USE_BORDER_COLOR, C::useBorderColor, CXBoxFmtPg::ctlBorderColor},
    {C::IDC_CHK_BORDER_DASHED, C::useBorderDash, CXBoxFmtPg::ctlLineStyle},
    {C::IDC_CHK_BORDER_STYLE, C::useBorderStyle, CXBoxFmtPg::ctlBorderStyle},
    {C::IDC_CHK_SHADOW_PROP, C::useShadow, -1},
};
constexpr LONG kAllLevels = -1;
constexpr UINT IDS_NOT_DEFINED = 4439;
// How far a box sample keeps from its place's sides, in pixels.
constexpr int kSampleInsetX = 28, kSampleInsetY = 4;
constexpr double kDashSampleWidth = 0.015;  // inches

using LegendItemProp = XPropAuto<CPropT<CDrawingLegendItemStyle, XP_DRAWING_LEGEND_ITEM>>;

template <class Style, EXProperty Kind>
void ReadFormatStyle(XChDesignList* list, Style& style) {
  XPtr<XChDesignItem> item;
  XPropAuto<CPropT<Style, Kind>> property(Style::kAllMembers);
  style.members = 0;
  if (list && list->GetItem(Kind, &item) && item && GetObjectProp(item.get(), &property)) style = property;
}

// A sample of the link page, over its place: it paints what the page draws there in the page's
// font.
class CCondSampleWnd : public CWnd {
public:
  CCondSampleWnd(CCondProps& page, int id) : m_page(page), m_id(id) {}

protected:
  void OnPaint() {
    CPaintDC dc(this);
    CFont font;
    font.CreatePointFont(kCondTemplate.pointSize * 10, kCondTemplate.fontName);
    CFont* old = dc.SelectObject(&font);
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextColor(RGB(0, 0, 0));
    CRect client;
    GetClientRect(&client);
    m_page.drawPropertySample(dc, m_id, client);
    dc.SelectObject(old);
  }
  DECLARE_MESSAGE_MAP()

private:
  CCondProps& m_page;
  int m_id;
};

BEGIN_MESSAGE_MAP(CCondSampleWnd, CWnd)
ON_WM_PAINT()
END_MESSAGE_MAP()

}  // namespace

CCondFormatLook::CCondFormatLook(XChClampingItem* format) {
  box.members = 0;
  shadow.members = 0;
  XPtr<XChBoxDesign> design;
  XPtr<XChDesignList> list;
  // A format holds either a design for all its levels or that design's one list.
  if (!format) return;
  if (format->GetBoxDesign(&design) && design) design->GetDesignList(kAllLevels, &list);
  else format->GetDesignList(&list);
  if (!list) return;
  ReadFormatStyle<CBoxStyle, XP_BOX>(list.get(), box);
  ReadFormatStyle<CShadowStyle, XP_BOX_SHADOW>(list.get(), shadow);
}

LONG CCondFormatLook::definedUses() const {
  // The box members and the box-taking use flags share their bits.
  return (box.members & CCondProps::kBoxUses) | ((shadow.members & CShadowStyle::M_STYLE) ? CCondProps::useShadow : 0);
}

BEGIN_MESSAGE_MAP(CCondProps, CXBasePropPage)
ON_BN_CLICKED(CCondProps::IDC_CHK_LINK, OnBnClickedChkLink)
ON_CBN_SELCHANGE(CCondProps::IDC_CMB_COND_FMT, OnCbnSelchangeCmbCondFmt)
ON_BN_CLICKED(CCondProps::IDC_CHK_BOX_SHAPE, OnBnClickedChkBoxShape)
ON_BN_CLICKED(CCondProps::IDC_USE_FILL_COLOR, OnBnClickedUseFillColor)
ON_BN_CLICKED(CCondProps::IDC_USE_BORDER_COLOR, OnBnClickedUseBorderColor)
ON_BN_CLICKED(CCondProps::IDC_CHK_BORDER_DASHED, OnBnClickedChkBorderDashed)
ON_BN_CLICKED(CCondProps::IDC_CHK_BORDER_STYLE, OnBnClickedChkBorderStyle)
ON_BN_CLICKED(CCondProps::IDC_CHK_SHADOW_PROP, OnBnClickedChkShadowProp)
ON_BN_CLICKED(CCondProps::IDC_USE_COND_NAME, OnBnClickedUseCondName)
END_MESSAGE_MAP()

CCondProps::CCondProps(XProject* project, XChart* chart, XChDrawingLegendItem* item)
    : CXBasePropPage(kCondTemplate), m_project(project), m_chart(chart), m_item(item) {}

CCondProps::~CCondProps() = default;

BOOL CCondProps::OnInitDialog() {
  CXBasePropPage::OnInitDialog();
  if (m_owner)
    for (int index = 0, count = m_owner->GetPageCount(); index < count && !(m_boxPage && m_shadowPage); ++index) {
      CPropertyPage* page = m_owner->GetPage(index);
      if (!m_boxPage) m_boxPage = dynamic_cast<CXBoxFmtPg*>(page);
      if (!m_shadowPage) m_shadowPage = dynamic_cast<CXBaseShdwPage*>(page);
    }
  m_usesAtOpening = currentUses();
  setCheck(IDC_USE_COND_NAME, m_usesAtOpening & useName);
  for (const CondUseCheck& check : kCondUseChecks) {
    setCheck(check.id, m_usesAtOpening & check.bit);
    OnRefreshProp(m_usesAtOpening & check.bit, check.bit);
  }
  for (int id = IDC_SAMPLE_SHAPE; id <= IDC_SAMPLE_SHADOW; ++id)
    if (CWnd* place = GetDlgItem(id)) {
      CRect area;
      place->GetClientRect(&area);
      auto sample = std::make_unique<CCondSampleWnd>(*this, id);
      sample->Create(nullptr, u"", WS_CHILD | WS_VISIBLE, area, place, UINT(-1));
      m_samples.push_back(std::move(sample));
    }
  FillCondFmtCmb();
  setDirty(true);
  if (m_owner)
    if (CWnd* apply = m_owner->GetDlgItem(CXNewPropSheet::IDC_APPLY)) apply->EnableWindow(false);
  return TRUE;
}

void CCondProps::FillCondFmtCmb() {
  CComboBox box(GetDlgItem(IDC_CMB_COND_FMT)->GetSafeHwnd());
  box.ResetContent();
  const XPtr<XChClampingItem> link = currentLink();
  int current = -1;
  XPtr<XChClamping> formats;
  XPtr<XIterator> items;
  if (m_chart && m_chart->GetClamping(&formats) && formats) formats->EnumItems(&items);
  for (XPtr<vlx::XObj> next; items && items->GetNext(&next) && next;) {
    XPtr<XChClampingItem> format(next.get());
    if (!format || (format != link && isClampingInUse(format.get()))) continue;
    auto* named = dynamic_cast<XObject*>(format.get());
    const int row = box.AddString(named ? named->GetName().GetString() : u"");
    box.SetItemData(row, DWORD_PTR(format.get()));
    if (format == link) current = row;
  }
  m_linkAtOpening = link;
  EnableControls(link != nullptr);
  setCheck(IDC_CHK_LINK, link != nullptr);
  box.SetCurSel(current >= 0 ? current : 0);
  if (link) doCheckAllDefinedProps(link.get());
  if (box.GetCount() == 0) {
    setCheck(IDC_CHK_LINK, false);
    enable(IDC_CHK_LINK, false);
  }
}

XChDrawingLegend* CCondProps::legend() const {
  if (auto* event = dynamic_cast<IXPropLegenEvent*>(m_owner ? m_owner->getSink() : nullptr))
    if (XChDrawingLegend* copy = event->GetLegendEditState()) return copy;
  CXLegendProp* page = legendPage();
  return page ? page->getLegend() : nullptr;
}

CXLegendProp* CCondProps::legendPage() const {
  if (auto* event = dynamic_cast<CLegendItemPropEvent*>(m_owner ? m_owner->getSink() : nullptr)) return event->page();
  return dynamic_cast<CXLegendProp*>(m_owner ? m_owner->GetParent() : nullptr);
}

bool CCondProps::isClampingInUse(XChClampingItem* format) {
  XChDrawingLegend* owner = legend();
  XPtr<XIterator> items;
  if (!format || !owner) return false;
  owner->EnumItems(&items);
  for (XPtr<vlx::XObj> next; items && items->GetNext(&next) && next;) {
    XPtr<XChDrawingLegendItem> other(next.get());
    if (!other || other == m_item) continue;
    CDrawingLegendItemStyle style(CDrawingLegendItemStyle::kAllMembers);
    auto* linked = other->GetLegendItemStyle(style) ? dynamic_cast<XChClampingItem*>(style.entrySource.get()) : nullptr;
    if (linked && linked->GetId() == format->GetId()) return true;
  }
  return false;
}

void CCondProps::EnableControls(bool on) {
  const XPtr<XChClampingItem> link = currentLink();
  const LONG defined = link ? CCondFormatLook(link.get()).definedUses() : ~LONG{0};
  enable(IDC_CMB_COND_FMT, on);
  for (const CondUseCheck& check : kCondUseChecks) enable(check.id, on && (defined & check.bit));
  enable(IDC_USE_COND_NAME, on);
}

void CCondProps::doCheckAllDefinedProps(XChClampingItem* format) {
  if (!format) return;
  const LONG defined = CCondFormatLook(format).definedUses();
  for (const CondUseCheck& check : kCondUseChecks) {
    const bool has = defined & check.bit;
    if (!has && isChecked(check.id)) {
      setCheck(check.id, false);
      onUseClicked(check.id, check.bit);
    }
    enable(check.id, has);
  }
}

void CCondProps::onUseClicked(int id, LONG bit) { doUpdateProp(bit, isChecked(id)); }

void CCondProps::doUpdateProp(LONG bit, bool on) {
  const LONG uses = currentUses();
  runCommand(CDrawingLegendItemStyle::M_ENTRY_PARTS, on ? uses | bit : uses & ~bit, nullptr);
  if (m_owner) m_owner->invalidatePreview();
  setDirty(true);
  if (bit != useName) OnRefreshProp(on, bit);
}

void CCondProps::OnRefreshProp(bool on, LONG bit) {
  if (bit == useShadow) {
    if (m_shadowPage) m_shadowPage->enableShadowControls(on, true);
    return;
  }
  if (!m_boxPage) return;
  for (const CondUseCheck& check : kCondUseChecks)
    if (check.bit == bit && check.control >= 0) return m_boxPage->enableControl(check.control, on);
  m_boxPage->enableControl(CXBoxFmtPg::ctlShape, on);
}

void CCondProps::OnBnClickedChkLink() {
  const bool linked = isChecked(IDC_CHK_LINK);
  EnableControls(linked);
  XChClampingItem* link = linked ? selectedFormat() : nullptr;
  if (!linked) {
    for (const CondUseCheck& check : kCondUseChecks) setCheck(check.id, false);
    setCheck(IDC_USE_COND_NAME, false);
    for (const CondUseCheck& check : kCondUseChecks) OnRefreshProp(false, check.bit);
    for (LONG bit : {useShape, useFill, useBorderColor, useBorderDash, useBorderStyle, useShadow, useName})
      doUpdateProp(bit, false);
  }
  setDirty(true);
  runCommand(CDrawingLegendItemStyle::M_ENTRY_SOURCE, 0, link);
  EnableControls(linked);
  Invalidate();
}

void CCondProps::OnCbnSelchangeCmbCondFmt() {
  OnBnClickedChkLink();
  doCheckAllDefinedProps(selectedFormat());
  if (m_owner) m_owner->invalidatePreview();
  Invalidate();
}

void CCondProps::getMixedBoxProp(CBoxStyle& box, CShadowStyle& shadow) {
  const CBoxStyle pageBox = m_boxPage ? m_boxPage->getWorking() : CBoxStyle();
  if (currentLink()) {
    const LONG uses = currentUses();
    CBoxStyle own(CBoxStyle::kAllMembers);
    m_item->GetBoxStyle(own);
    box = own;
    const LONG fromPage = pageBox.members & ~uses & kBoxUses;
    box.CopyFields(pageBox, fromPage);
    box.members |= fromPage;
    if (uses & useShadow) {
      CShadowStyle keyShadow(CShadowStyle::kAllMembers);
      m_item->GetBoxShadow(keyShadow);
      shadow = keyShadow;
      return;
    }
  } else {
    box = pageBox;
  }
  if (m_shadowPage) shadow = m_shadowPage->getWorking();
}

void CCondProps::drawSample(CDC* dc, const CRect& rect) {
  if (!dc || !m_item || !m_boxPage || !m_shadowPage) return;
  CBoxStyle box;
  CShadowStyle shadow;
  getMixedBoxProp(box, shadow);
  CRect inner = rect;
  inner.DeflateRect(2, 2);
  CZTBoxStyle::DrawPreview(dc, inner, box, &shadow);
}

void CCondProps::drawNotDefined(CDC& dc, const CRect& rect) {
  CString text;
  AfxLoadString(IDS_NOT_DEFINED, text);
  const CSize extent = dc.GetTextExtent(text.GetString(), text.GetLength());
  dc.TextOut(rect.left + (rect.Width() - extent.cx) / 2, rect.top + (rect.Height() - extent.cy) / 2, text.GetString(),
             text.GetLength());
}

void CCondProps::drawPropertySample(CDC& dc, int id, const CRect& rect) {
  const XPtr<XChClampingItem> link = currentLink();
  if (!link || !isChecked(IDC_CHK_LINK)) return;
  const CCondFormatLook look(link.get());
  const LONG defined = look.definedUses();
  // A plain black frame, in the format's shape when it has one.
  CBoxStyle sample(CBoxStyle::M_SHAPE | CBoxStyle::M_STYLE | CBoxStyle::M_LINE_COLOR | CBoxStyle::M_LINE_STYLE);
  sample.shape = defined & useShape ? look.box.shape : SHAPE_RECTANGLE;
  sample.style = BORDER_SINGLE;
  sample.lineColor = RGB(0, 0, 0);
  sample.lineStyle = LINE_SOLID;
  const auto boxSample = [&](CRect place) {
    place.DeflateRect(kSampleInsetX, kSampleInsetY);
    CZTBoxStyle::DrawPreview(&dc, place, sample, nullptr);
  };
  const struct {
    int id;
    LONG use;
  } kinds[] = {{IDC_SAMPLE_SHAPE, useShape},           {IDC_SAMPLE_FILL, useFill},
               {IDC_SAMPLE_BORDER_COLOR, useBorderColor}, {IDC_SAMPLE_BORDER_DASH, useBorderDash},
               {IDC_SAMPLE_BORDER_STYLE, useBorderStyle}, {IDC_SAMPLE_SHADOW, useShadow}};
  const auto kind = std::find_if(std::begin(kinds), std::end(kinds), [id](const auto& k) { return k.id == id; });
  if (kind == std::end(kinds)) return;
  const bool whiteUnder = id != IDC_SAMPLE_FILL && id != IDC_SAMPLE_BORDER_COLOR && id != IDC_SAMPLE_SHADOW;
  if (!(defined & kind->use)) {
    dc.FillSolidRect(&rect, RGB(255, 255, 255));
    drawNotDefined(dc, rect);
    return;
  }
  if (whiteUnder) dc.FillSolidRect(&rect, RGB(255, 255, 255));
  switch (id) {
    case IDC_SAMPLE_SHAPE:
      boxSample(rect);
      break;
    case IDC_SAMPLE_FILL:
      CZTBoxStyle::DrawBackground(&dc, look.box.background, rect, rect, nullptr);
      break;
    case IDC_SAMPLE_BORDER_COLOR:
      dc.FillSolidRect(&rect, look.box.lineColor);
      break;
    case IDC_SAMPLE_SHADOW: {
      CShadowStyle shadow = look.shadow;
      CRect place = rect;
      CZTBoxStyle::DrawPreview(&dc, place, sample, &shadow);
      break;
    }
    case IDC_SAMPLE_BORDER_DASH: {
      CRect inner = rect;
      inner.DeflateRect(2, 2);
      const double middle = (inner.top + inner.bottom) / 2.0;
      CDPoint start(inner.left + 4, middle), end(inner.right - 4, middle);
      CLineStyle line(CLineStyle::M_STYLE | CLineStyle::M_DIRECTION | CLineStyle::M_COLOR | CLineStyle::M_WIDTH);
      line.style = look.box.lineStyle;
      line.direction = 3;
      line.color = RGB(0, 0, 0);
      line.width = kDashSampleWidth;
      CChartDrawing::DrawLineGdiplus(&dc, nullptr, start, end, line, nullptr, true);
      break;
    }
    default:  // the border style
      sample.style = look.box.style;
      boxSample(rect);
  }
}

// Keeps the legend sheet's Conditional Formats page in step with the entry's link.
bool CCondProps::doApply() {
  CXLegendProp* from = legendPage();
  CAutoCondProps* formats = from ? CAutoCondProps::ofSheet(from->getOwner()) : nullptr;
  if (!formats) return true;
  const XPtr<XChClampingItem> link = currentLink();
  if (!link) {
    if (formats->GetSafeHwnd() && m_linkAtOpening && formats->holdsEntry(m_item.get()))
      formats->uncheckFormat(m_linkAtOpening->GetId(), true);
    return true;
  }
  bool partial = false;
  for (const CondUseCheck& check : kCondUseChecks) {
    CWnd* control = GetDlgItem(check.id);
    partial = partial || (control && control->IsWindowEnabled() && !isChecked(check.id));
  }
  formats->setRowsOfFormat(link->GetId(), partial);
  return true;
}

void CCondProps::onCancelled() {
  runCommand(CDrawingLegendItemStyle::kAllMembers, m_usesAtOpening, m_linkAtOpening.get());
}

void CCondProps::runCommand(LONG members, LONG uses, XChClampingItem* link) {
  if (!m_item || !m_project) return;
  LegendItemProp property(CDrawingLegendItemStyle::kAllMembers);
  GetObjectProp(m_item.get(), &property);
  property.entryParts = uses;
  property.entrySource = XPtr<vlx::XObj>(static_cast<vlx::XObj*>(link));
  property.SetMembers(members);
  // The entry belongs to the legend's working copy, which its sheet commits in one step.
  CXLegendProp::runQuiet(m_project.get(), XCommand(&property, m_item.get()));
}

XPtr<XChClampingItem> CCondProps::currentLink() const {
  CDrawingLegendItemStyle style(CDrawingLegendItemStyle::kAllMembers);
  if (!m_item || !m_item->GetLegendItemStyle(style)) return {};
  return XPtr<XChClampingItem>(style.entrySource.get());
}

LONG CCondProps::currentUses() const {
  CDrawingLegendItemStyle style(CDrawingLegendItemStyle::kAllMembers);
  return m_item && m_item->GetLegendItemStyle(style) ? style.entryParts : 0;
}

XChClampingItem* CCondProps::selectedFormat() {
  CComboBox box(GetDlgItem(IDC_CMB_COND_FMT)->GetSafeHwnd());
  const int row = box.GetCurSel();
  return row >= 0 ? reinterpret_cast<XChClampingItem*>(box.GetItemData(row)) : nullptr;
}

bool CCondProps::isChecked(int id) {
  CWnd* control = GetDlgItem(id);
  return control && CButton(control->GetSafeHwnd()).GetCheck() == BST_CHECKED;
}

void CCondProps::setCheck(int id, bool on) {
  if (CWnd* control = GetDlgItem(id)) CButton(control->GetSafeHwnd()).SetCheck(on ? BST_CHECKED : BST_UNCHECKED);
}

void CCondProps::enable(int id, bool on) {
  if (CWnd* control = GetDlgItem(id)) control->EnableWindow(on);
}
