#include "sheets/CAutoCondProps.h"

#include <algorithm>
#include <functional>
#include <iterator>

#include "VLZtxx/properties/CPropT.h"
#include "VLZtxx/properties/XPropAuto.h"
#include "VLZtxx/records/CDrawingLegendItemStyle.h"
#include "ZTChart/elements/chart/CZTChart.h"
#include "platform/ui/CheckListBox.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DialogTemplate.h"
#include "sheets/CCondProps.h"
#include "sheets/CXLegendProp.h"
#include "vlx/XChDesign.h"
#include "vlx/XChDrawing.h"
#include "vlx/XChart.h"
#include "vlx/XData.h"
#include "vlx/XIterator.h"
#include "vlx/XProject.h"

namespace {

using A = CAutoCondProps;
constexpr DWORD kAutoPush = BS_PUSHBUTTON | WS_TABSTOP;
constexpr DLGITEMTEMPLATE kAutoItems[] = {
    {EDlgItemKind::Text, -1, u"Select the conditional formats to add to the legend.", 7, 7, 250, 10, 0},
    {EDlgItemKind::ListBox, A::IDC_LIST, u"", 7, 20, 180, 140, WS_TABSTOP},
    {EDlgItemKind::Button, A::IDC_CHECK_ALL, u"Check &All", 195, 20, 66, 14, kAutoPush},
    {EDlgItemKind::Button, A::IDC_FORMAT_KEY, u"&Format Key...", 195, 40, 66, 14, kAutoPush},
    {EDlgItemKind::Button, A::IDC_FORMAT_ENTRY, u"Format &Entry...", 195, 60, 66, 14, kAutoPush},
};
constexpr DLGTEMPLATE kAutoTemplate = {A::IDD, u"Conditional Formats", WS_CHILD | DS_CONTROL, 270, 184,
                                       u"MS Shell Dlg", 8, kAutoItems, std::size(kAutoItems)};

void ForEachFormat(XChart* chart, const std::function<void(XChClampingItem*)>& visit) {
  XPtr<XChClamping> formats;
  XPtr<XIterator> items;
  if (chart && chart->GetClamping(&formats) && formats) formats->EnumItems(&items);
  for (XPtr<vlx::XObj> next; items && items->GetNext(&next) && next;)
    if (XPtr<XChClampingItem> format(next.get()); format) visit(format.get());
}

CString FormatName(XChClampingItem* format) {
  auto* named = dynamic_cast<XObject*>(format);
  return named ? named->GetName() : CString();
}

LONG UsesOf(XChDrawingLegendItem* item) {
  CDrawingLegendItemStyle style(CDrawingLegendItemStyle::kAllMembers);
  return item && item->GetLegendItemStyle(style) ? style.entryParts : 0;
}

}  // namespace

void CCondCheckListBox::addRow(LPCWSTR text, LONG formatId, int check) {
  CCheckListBox box(m_widget);
  const int row = box.AddString(text);
  box.SetItemData(row, DWORD_PTR(formatId));
  box.SetCheck(row, check);
  m_known.push_back(check);
}

int CCondCheckListBox::getCheck(int row) const { return CCheckListBox(m_widget).GetCheck(row); }

void CCondCheckListBox::setCheck(int row, int check) {
  CCheckListBox(m_widget).SetCheck(row, check);
  if (row >= 0 && row < int(m_known.size())) m_known[size_t(row)] = check;
}

LONG CCondCheckListBox::formatIdAt(int row) const { return LONG(CCheckListBox(m_widget).GetItemData(row)); }
int CCondCheckListBox::rowCount() const { return CCheckListBox(m_widget).GetCount(); }
int CCondCheckListBox::selectedRow() const { return CCheckListBox(m_widget).GetCurSel(); }
void CCondCheckListBox::select(int row) { CCheckListBox(m_widget).SetCurSel(row); }

void CCondCheckListBox::onCheckNotified() {
  for (int row = 0; row < int(m_known.size()); ++row) {
    const int before = m_known[size_t(row)];
    if (getCheck(row) == before) continue;
    m_known[size_t(row)] = getCheck(row);
    if (m_owner) m_owner->onCheckChanged(row, before == 2);
  }
}

void CCondCheckListBox::onSelChange() {
  if (!m_owner || !m_owner->GetSafeHwnd()) return;
  m_owner->updateButtons();
  if (CXNewPropSheet* sheet = m_owner->getOwner()) sheet->invalidatePreview();
}

BEGIN_MESSAGE_MAP(CAutoCondProps, CXBasePropPage)
ON_CONTROL(CLBN_CHKCHANGE, CAutoCondProps::IDC_LIST, OnListCheckChange)
ON_LBN_SELCHANGE(CAutoCondProps::IDC_LIST, OnListSelChange)
ON_BN_CLICKED(CAutoCondProps::IDC_CHECK_ALL, OnBnClickedCheckAll)
ON_BN_CLICKED(CAutoCondProps::IDC_FORMAT_KEY, OnBnClickedFormatKey)
ON_BN_CLICKED(CAutoCondProps::IDC_FORMAT_ENTRY, OnBnClickedFormatEntry)
END_MESSAGE_MAP()

CAutoCondProps::CAutoCondProps(XChart* chart) : CXBasePropPage(kAutoTemplate), m_chart(chart), m_list(this) {}

CAutoCondProps::~CAutoCondProps() = default;

BOOL CAutoCondProps::OnInitDialog() {
  CXBasePropPage::OnInitDialog();
  m_list.attach(GetDlgItem(IDC_LIST)->GetSafeHwnd());
  if (m_owner)
    for (int page = 0; page < m_owner->GetPageCount() && !m_legendPage; ++page)
      m_legendPage = dynamic_cast<CXLegendProp*>(m_owner->GetPage(page));
  ForEachFormat(m_chart.get(), [&](XChClampingItem* format) {
    XPtr<XChDrawingLegendItem> entry = m_legendPage ? m_legendPage->findItemByCondFormat(format) : nullptr;
    int check = 0;
    if (entry) {
      const LONG missing = CCondFormatLook(format).definedUses() & ~UsesOf(entry.get()) & ~CCondProps::useName;
      check = missing ? 2 : 1;
      m_linked.push_back(entry);
    }
    m_list.addRow(FormatName(format).GetString(), format->GetId(), check);
  });
  m_list.select(0);
  updateButtons();
  return TRUE;
}

void CAutoCondProps::updateButtons() {
  const int row = m_list.selectedRow();
  if (row < 0) return;
  const bool entry = m_list.getCheck(row) != 0;
  for (int id : {int(IDC_FORMAT_KEY), int(IDC_FORMAT_ENTRY)})
    if (CWnd* button = GetDlgItem(id)) button->EnableWindow(entry);
}

void CAutoCondProps::onCheckChanged(int row, bool fromThirdState) {
  if (!GetSafeHwnd() || !m_list.widget()) return;
  // A click on an indeterminate row checks it; clicks never leave a row indeterminate.
  if (fromThirdState) m_list.setCheck(row, 1);
  else if (m_list.getCheck(row) == 2) m_list.setCheck(row, 0);
  XPtr<XChClampingItem> format = formatOfRow(row);
  if (!format) return;
  if (m_list.getCheck(row) == 1) addEntryForFormat(format.get());
  else removeEntryForFormat(format.get());
  if (!m_legendPage) return;
  m_legendPage->rebuildKeyStyles();
  if (m_legendPage->getItemCount() > 0) enableSheetButtons(true);
  m_legendPage->setDirty(true);
}

void CAutoCondProps::addEntryForFormat(XChClampingItem* format) {
  if (!m_legendPage) return;
  XPtr<XChDrawingLegendItem> entry = m_legendPage->findItemByCondFormat(format);
  if (!entry) entry = m_legendPage->addEntry();
  if (!entry) return;
  XPropAuto<CPropT<CDrawingLegendItemStyle, XP_DRAWING_LEGEND_ITEM>> link(CDrawingLegendItemStyle::kAllMembers);
  link.entrySource = XPtr<vlx::XObj>(static_cast<vlx::XObj*>(format));
  link.entryParts = UsesOf(entry.get()) | CCondProps::useName | CCondFormatLook(format).definedUses();
  m_legendPage->runCommand(XCommand(&link, entry.get()));
  m_linked.push_back(entry);
  updateButtons();
}

void CAutoCondProps::removeEntryForFormat(XChClampingItem* format) {
  if (!m_legendPage) return;
  XPtr<XChDrawingLegendItem> entry = m_legendPage->findItemByCondFormat(format);
  if (entry) {
    m_legendPage->removeEntry(entry.get());
    if (auto held = std::find(m_linked.begin(), m_linked.end(), entry); held != m_linked.end()) m_linked.erase(held);
  }
  if (m_legendPage->getItemCount() == 0) enableSheetButtons(false);
  updateButtons();
}

void CAutoCondProps::OnBnClickedCheckAll() {
  for (int row = 0; row < m_list.rowCount(); ++row) {
    m_list.setCheck(row, 1);
    onCheckChanged(row, false);
  }
  if (m_owner)
    if (CWnd* apply = m_owner->GetDlgItem(CXNewPropSheet::IDC_APPLY)) apply->EnableWindow(true);
}

void CAutoCondProps::setRowsOfFormat(LONG formatId, bool partial) {
  for (int row = 0; row < m_list.rowCount(); ++row)
    if (m_list.formatIdAt(row) == formatId) m_list.setCheck(row, partial ? 2 : 1);
}

void CAutoCondProps::uncheckFormat(LONG formatId, bool process) {
  if (!m_list.widget()) return;
  for (int row = 0; row < m_list.rowCount(); ++row) {
    if (m_list.formatIdAt(row) != formatId) continue;
    m_list.setCheck(row, 0);
    if (process) onCheckChanged(row, false);
  }
  updateButtons();
}

CAutoCondProps* CAutoCondProps::ofSheet(CPropertySheet* sheet) {
  for (int page = 0; sheet && page < sheet->GetPageCount(); ++page)
    if (auto* formats = dynamic_cast<CAutoCondProps*>(sheet->GetPage(page))) return formats;
  return nullptr;
}

bool CAutoCondProps::holdsEntry(XChDrawingLegendItem* item) const {
  return std::find(m_linked.begin(), m_linked.end(), XPtr<XChDrawingLegendItem>(item)) != m_linked.end();
}

XPtr<XChClampingItem> CAutoCondProps::formatOfRow(int row) const {
  const LONG id = row >= 0 && row < m_list.rowCount() ? m_list.formatIdAt(row) : -1;
  XPtr<XChClampingItem> found;
  ForEachFormat(m_chart.get(), [&](XChClampingItem* format) {
    if (!found && format->GetId() == id) found = XPtr<XChClampingItem>(format);
  });
  return found;
}

void CAutoCondProps::showSelected(int mode) {
  XPtr<XChClampingItem> format = formatOfRow(m_list.selectedRow());
  XPtr<XChDrawingLegendItem> entry = m_legendPage && format ? m_legendPage->findItemByCondFormat(format.get()) : nullptr;
  if (entry) m_legendPage->showItemProperties(entry.get(), CXLegendProp::EItemMode(mode));
}

void CAutoCondProps::OnBnClickedFormatKey() { showSelected(CXLegendProp::eimKey); }
void CAutoCondProps::OnBnClickedFormatEntry() { showSelected(CXLegendProp::eimText); }

void CAutoCondProps::enableSheetButtons(bool on) {
  if (!m_owner) return;
  for (int id : {int(IDOK), int(CXNewPropSheet::IDC_APPLY)})
    if (CWnd* button = m_owner->GetDlgItem(id)) button->EnableWindow(on);
}

void CAutoCondProps::drawSample(CDC* dc, const CRect& rect) {
  XPtr<XChClampingItem> format = m_list.widget() ? formatOfRow(m_list.selectedRow()) : nullptr;
  XPtr<XChBoxDesign> design;
  if (!dc || !format || !format->GetBoxDesign(&design) || !design) return;
  CRect inner = rect;
  inner.DeflateRect(2, 2);
  CZTChart::DrawBoxDesign(dc, inner, design.get());
}
