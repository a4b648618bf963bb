#include "sheets/CXLegendProp.h"

#include <algorithm>
#include <iterator>

#include "VLZtxx/properties/CPropT.h"
#include "VLZtxx/properties/XPropAuto.h"
#include "VLZtxx/records/CShadowStyle.h"
#include "VLZtxx/utils/DefaultStyles.h"
#include "ZTChart/elements/styles/CZTBoxStyle.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DialogTemplate.h"
#include "platform/ui/MessageBox.h"
#include "sheets/CLegendItemPropEvent.h"
#include "sheets/CLegendTable.h"
#include "vlx/XChDrawing.h"
#include "vlx/XIterator.h"
#include "vlx/XProject.h"

namespace {

using LegendPg = CXLegendProp;
constexpr DWORD kPush = BS_PUSHBUTTON | WS_TABSTOP;
constexpr DLGITEMTEMPLATE kLegendItems[] = {
    {EDlgItemKind::Text, LegendPg::IDC_TABLE, u"", 7, 7, 230, 150, 0},
    {EDlgItemKind::Button, LegendPg::IDC_UP, u"\u25B2", 243, 60, 18, 16, kPush},
    {EDlgItemKind::Button, LegendPg::IDC_DOWN, u"\u25BC", 243, 80, 18, 16, kPush},
    {EDlgItemKind::Button, LegendPg::IDC_FORMAT_KEY, u"Format &Key...", 7, 163, 66, 14, kPush},
    {EDlgItemKind::Button, LegendPg::IDC_FORMAT_ENTRY, u"&Format Entry...", 78, 163, 66, 14, kPush},
    {EDlgItemKind::Button, LegendPg::IDC_ADD, u"&Add", 149, 163, 42, 14, kPush},
    {EDlgItemKind::Button, LegendPg::IDC_DELETE, u"&Delete", 195, 163, 42, 14, kPush},
};
constexpr DLGTEMPLATE kLegendTemplate = {LegendPg::IDD, u"Legend", WS_CHILD | DS_CONTROL, 270, 184, u"MS Shell Dlg", 8,
                                         kLegendItems, std::size(kLegendItems)};

constexpr LONG kLegendKeyBoxFields = 0x1F;
constexpr LONG kLegendKeyDefaults = 2;

XProject* LegendPageProjectOf(XChDrawingLegend* legend) { return legend ? XGetProject(legend) : nullptr; }

}  // namespace

BEGIN_MESSAGE_MAP(CXLegendProp, CXBasePropPage)
ON_BN_CLICKED(CXLegendProp::IDC_UP, OnBnClickedUp)
ON_BN_CLICKED(CXLegendProp::IDC_DOWN, OnBnClickedDown)
ON_BN_CLICKED(CXLegendProp::IDC_ADD, OnBnClickedAdd)
ON_BN_CLICKED(CXLegendProp::IDC_DELETE, OnBnClickedDelete)
ON_BN_CLICKED(CXLegendProp::IDC_FORMAT_KEY, OnBnClickedFormatKey)
ON_BN_CLICKED(CXLegendProp::IDC_FORMAT_ENTRY, OnBnClickedFormatEntry)
END_MESSAGE_MAP()

CXLegendProp::CXLegendProp(XChDrawingLegend* legend) : CXBasePropPage(kLegendTemplate), m_legend(legend) {
  setDirty(true);
}

CXLegendProp::~CXLegendProp() = default;

BOOL CXLegendProp::OnInitDialog() {
  CXBasePropPage::OnInitDialog();
  m_table = std::make_unique<CLegendTable>(this);
  m_table->CreateOver(GetDlgItem(IDC_TABLE));
  rebuildKeyStyles();
  if (getItemCount() > 0) m_table->SetCurrentCell(1, CLegendTable::kLinkCol);
  m_tips.Create(this);
  m_tips.AddTool(GetDlgItem(IDC_UP), u"Move selected legend item up");
  m_tips.AddTool(GetDlgItem(IDC_DOWN), u"Move selected legend item down");
  m_tips.Activate(TRUE);
  return TRUE;
}

BOOL CXLegendProp::OnSetActive() {
  const bool any = getItemCount() > 0;
  enableSheetButtons(any);
  enableItemButtons(any);
  if (any) {
    enable(IDC_UP, any);
    enable(IDC_DOWN, any);
    ROWCOL row = 0, col = 0;
    if (m_table && !m_table->GetCurrentCell(&row, &col)) m_table->SetCurrentCell(1, CLegendTable::kKeyCol);
    updateArrowButtons();
  } else {
    enable(IDC_UP, false);
    enable(IDC_DOWN, false);
  }
  return CXBasePropPage::OnSetActive();
}

void CXLegendProp::enable(int id, bool on) {
  if (CWnd* control = GetDlgItem(id)) control->EnableWindow(on);
}

void CXLegendProp::enableItemButtons(bool on) {
  for (int id : {IDC_FORMAT_ENTRY, IDC_FORMAT_KEY, IDC_DELETE}) enable(id, on);
}

void CXLegendProp::enableSheetButtons(bool on) {
  if (!m_owner) return;
  for (int id : {int(IDOK), int(CXNewPropSheet::IDC_APPLY)})
    if (CWnd* button = m_owner->GetDlgItem(id)) button->EnableWindow(on);
}

void CXLegendProp::updateArrowButtons() {
  ROWCOL row = 0;
  const bool one = m_table && m_table->getCurrentItem(&row);
  enable(IDC_UP, one && row > 1);
  enable(IDC_DOWN, one && int(row) < getItemCount());
}

int CXLegendProp::getItemCount() const {
  XPtr<XIterator> items;
  if (m_legend) m_legend->EnumItems(&items);
  return items ? int(items->GetSize()) : 0;
}

XPtr<XChDrawingLegendItem> CXLegendProp::getItemAt(int row) const {
  XPtr<XChDrawingLegendItem> item;
  if (m_legend && row >= 1) m_legend->GetItem(row - 1, &item);
  return item;
}

CBoxStyle* CXLegendProp::keyStyleAt(int row) const {
  return row >= 1 && row <= int(m_keyStyles.size()) ? m_keyStyles[row - 1].get() : nullptr;
}

void CXLegendProp::rebuildKeyStyles() {
  m_keyStyles.clear();
  for (int row = 1, count = getItemCount(); row <= count; ++row) {
    auto style = std::make_unique<CBoxStyle>();
    if (XPtr<XChDrawingLegendItem> item = getItemAt(row)) item->GetBoxStyle(*style);
    m_keyStyles.push_back(std::move(style));
  }
}

void CXLegendProp::runCommand(const XCommand& command) {
  XProject* project = LegendPageProjectOf(m_legend.get());
  if (!project) return;
  const bool wasQuiet = project->SetQuietFlag(true);
  project->ExecuteCommand(command);
  project->SetQuietFlag(wasQuiet);
}

void CXLegendProp::storeEntryText(int row, const CString& text) {
  XPtr<XChDrawingLegendItem> item = getItemAt(row);
  if (!item) return;
  CString plain = text;
  plain.Replace(u"\r\n", u" ");
  runCommand(XCommand(plain.GetString(), item.get()));
  setDirty(true);
}

void CXLegendProp::drawSample(CDC* dc, const CRect& rect) {
  XPtr<XChDrawingLegendItem> item = m_table ? m_table->getCurrentItem() : XPtr<XChDrawingLegendItem>();
  if (!item || !dc) return;
  CBoxStyle box;
  CShadowStyle shadow;
  item->GetBoxStyle(box);
  item->GetBoxShadow(shadow);
  CRect inner = rect;
  inner.DeflateRect(2, 2);
  CZTBoxStyle::DrawPreview(dc, inner, box, &shadow);
}

void CXLegendProp::OnBnClickedAdd() {
  // Past the last count the button is off; the guard covers a click sent anyway.
  if (!m_legend || getItemCount() >= kMaxItems || !m_table) return;
  m_table->GetParam()->SetLockUpdate(true);
  XPtr<XChDrawingLegendItem> item;
  if (m_legend->AddItem(&item) && item) {
    XPropAuto<CPropT<CBoxStyle, XP_BOX>> key(kLegendKeyBoxFields);
    if (XProject* project = LegendPageProjectOf(m_legend.get()); project && project->GetDrawingDefault(kLegendKeyDefaults, &key))
      runCommand(XCommand(&key, item.get()));
  }
  rebuildKeyStyles();
  m_table->GetParam()->SetLockUpdate(false);
  m_table->Redraw();
  m_table->SetFocus();
  m_table->SetCurrentCell(ROWCOL(getItemCount()), CLegendTable::kEntryCol);
  m_table->StartEditing();
  enableSheetButtons(true);
  enableItemButtons(true);
  enable(IDC_ADD, getItemCount() < kMaxItems);
  updateArrowButtons();
  setDirty(true);
}

void CXLegendProp::OnBnClickedDelete() {
  ROWCOL row = 0;
  XPtr<XChDrawingLegendItem> item = m_table ? m_table->getCurrentItem(&row) : XPtr<XChDrawingLegendItem>();
  if (!item || AfxMessageBox(u"Do you want to permanently delete this key?", MB_YESNO) != IDYES) return;
  m_legend->RemoveItem(item.get());
  const int count = getItemCount();
  m_table->Redraw();
  m_table->SetCurrentCell(count ? ROWCOL(std::min<int>(int(row), count)) : 0, count ? CLegendTable::kLinkCol : 0);
  if (!count) {
    enableSheetButtons(false);
    enableItemButtons(false);
  }
  enable(IDC_ADD, count < kMaxItems);
  updateArrowButtons();
  if (m_owner) m_owner->invalidatePreview();
  rebuildKeyStyles();
  m_table->Redraw();
  setDirty(true);
}

void CXLegendProp::moveCurrent(bool up) {
  ROWCOL row = 0;
  XPtr<XChDrawingLegendItem> item = m_table ? m_table->getCurrentItem(&row) : XPtr<XChDrawingLegendItem>();
  if (!item) return;
  ROWCOL next = row;
  do next = up ? next - 1 : next + 1;
  while (next >= 1 && int(next) <= getItemCount() && m_table->IsRowHidden(next));
  XPtr<XChDrawingLegendItem> neighbour = m_table->getItemAt(next);
  if (!neighbour) return;
  swapItems(item.get(), neighbour.get(), up);
  rebuildKeyStyles();
  m_table->Redraw();
  setDirty(true);
  m_table->SetCurrentCell(next, CLegendTable::kLinkCol);
  updateArrowButtons();
}

void CXLegendProp::swapItems(XChDrawingLegendItem* item, XChDrawingLegendItem* neighbour, bool up) {
  runCommand(XCommand(up ? kMoveBeforeCode : kMoveAfterCode, neighbour, item));
}

void CXLegendProp::showCurrentItem(EItemMode mode) {
  if (XPtr<XChDrawingLegendItem> item = m_table ? m_table->getCurrentItem() : XPtr<XChDrawingLegendItem>())
    showItemProperties(item.get(), mode);
}

void CXLegendProp::showItemProperties(XChDrawingLegendItem* item, EItemMode mode) {
  if (!item) return;
  ROWCOL row = 0, col = 0;
  if (m_table) m_table->GetCurrentCell(&row, &col);
  {
    CLegendItemPropEvent event(item, mode, this);
    constexpr UINT IDS_FORMAT_KEY = 4428, IDS_FORMAT_ENTRY = 4447;
    CXNewPropSheet sheet(event.Find(XP_TEXT) ? IDS_FORMAT_ENTRY : IDS_FORMAT_KEY, &event, this, 0, false);
    sheet.setLegendItemMode(true);
    sheet.buildPages(epgBase);
    sheet.setFullBox(false);
    sheet.setScopeRadiosDisabled(true);
    sheet.disableDefaultForNew(true);
    sheet.DoModal();
  }
  rebuildKeyStyles();
  if (m_table) {
    m_table->Redraw();
    if (mode == eimKey && row) m_table->SetCurrentCell(row, col);
  }
  if (m_owner) m_owner->invalidatePreview();
  setDirty(true);
}
