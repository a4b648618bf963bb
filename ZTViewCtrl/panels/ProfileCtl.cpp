#include "panels/ProfileCtl.h"

#include <QImage>

#include <algorithm>

#include "ZTViewCtrl/IDefaultEventHandler.h"
#include "ZTViewCtrl/IPersonEdit.h"
#include "ZTViewCtrl/IProfile.h"
#include "ZTViewCtrl/XChartApp.h"
#include "platform/FixedText.h"
#include "platform/ResModule.h"
#include "platform/SysColors.h"
#include "platform/gdi/CDC.h"
#include "platform/gdi/CFont.h"
#include "platform/gdi/PainterDevice.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/Messages.h"
#include "vlx/XBacking.h"
#include "vlx/XIterator.h"
#include "vlx/XLocaleInfo.h"

namespace {

constexpr int kLabelWidth = 120, kValueWidth = 200;
constexpr UINT IDS_CREATE_PROFILE = 12221, IDS_NO_PROFILES = 12396;

bool ShiftDown() { return (GetKeyState(VK_SHIFT) & 0x8000) != 0; }

}  // namespace

CProfileCtl::CProfileCtl() = default;

CProfileCtl::~CProfileCtl() {
  // The rows go before the window that asks them for their texts.
  DestroyWindow();
  m_items.clear();
}

BOOL CProfileCtl::Create(CWnd* parent, const RECT& rect, UINT id) {
  if (!CGXGridWnd::Create(WS_CHILD | WS_VISIBLE, rect, parent, id)) return FALSE;
  Initialize();
  SetColCount(2);
  SetRowCount(0);
  HideRows(0, 0);
  HideCols(0, 0);
  GetParam()->m_bAllowSelection = false;
  SetColWidth(kLabelColumn, kLabelColumn, kLabelWidth);
  SetColWidth(kValueColumn, kValueColumn, kValueWidth);
  CGXStyle look;
  look.SetInterior(GetSysColor(COLOR_WINDOW));
  ChangeStandardStyle(look, gxOverride);
  return TRUE;
}

void CProfileCtl::SetProfile(XChProfile* profile) {
  CommitEdit();
  m_items.clear();
  m_profile = XPtr<XChProfile>(profile);
  XPtr<XIterator> items;
  if (profile) profile->EnumProfileItems(&items);
  for (XPtr<vlx::XObj> next; items && items->GetNext(&next);)
    if (auto* item = dynamic_cast<XChProfileItem*>(next.get())) m_items.push_back(std::make_unique<CPrfItem>(this, item));
  SetRowCount(ROWCOL(m_items.size()));
  ReloadValues();
  Redraw();
}

void CProfileCtl::SetPosition(XChPosition* position) {
  CommitEdit();
  m_position = XPtr<XChPosition>(position);
  ReloadValues();
  for (const auto& item : m_items) item->Reload();
  Redraw();
}

void CProfileCtl::SetProject(XProject* project) {
  CommitEdit();
  m_project = XPtr<XProject>(project);
}

void CProfileCtl::SetApp(XChartApp* app) {
  m_app = app;
  m_pProfile = app ? app->getIProfile() : nullptr;
  m_pPersonEdit = app ? app->getIPersonEditor() : nullptr;
}

void CProfileCtl::CommitEdit() {
  // The host's notices of a change being stored come back here.
  if (!m_storing && IsEditing()) TransferCurrentCell();
}

void CProfileCtl::ResetCurrentCell() {
  CancelEditing();
  SetCurrentCell(0, 0);
}

bool CProfileCtl::IsCommandEnabled(int command) {
  ROWCOL row = 0, col = 0;
  switch (command) {
    case kEditCell: {
      if (!m_profile || !m_pProfile || !GetCurrentCell(&row, &col) || !IsValueCell(row, col)) return false;
      CPrfItem* item = GetItem(row);
      return item && (item->GetFieldDef() || m_position);
    }
    case kCopy: return m_profile != nullptr;
    default: return false;
  }
}

bool CProfileCtl::DoCommand(int command) {
  if (!IsCommandEnabled(command)) return false;
  if (command == kEditCell) return StartEditing() != FALSE;
  // Copy: the whole table.
  const CGXRange before = GetSelection();
  SetSelection(CGXRange(1, kLabelColumn, GetRowCount(), kValueColumn));
  const bool copied = Copy() != FALSE;
  SetSelection(before);
  return copied;
}

void CProfileCtl::Redraw() { CGXGridCore::Redraw(); }

CXFieldVal* CProfileCtl::FindValue(XChFieldDef* fieldDef) const {
  for (int i = 0; m_values && i < m_values->getCount(); ++i)
    if (m_values->getAt(i)->getFieldDef() == fieldDef) return m_values->getAt(i);
  return nullptr;
}

CPrfItem* CProfileCtl::GetItem(ROWCOL row) const {
  return row >= 1 && row <= m_items.size() ? m_items[row - 1].get() : nullptr;
}

BOOL CProfileCtl::GetStyleRowCol(ROWCOL row, ROWCOL col, CGXStyle& style, GXModifyType how, int type) {
  const BOOL stored = CGXGridWnd::GetStyleRowCol(row, col, style, how, type);
  CPrfItem* item = GetItem(row);
  if (!item || col < kLabelColumn || col > kValueColumn) return stored;
  // A row that shows its value alone shows it in its first cell.
  style.SetValue(item->IsFullWidth() && col == kValueColumn ? CString() : item->GetText(col == kLabelColumn));
  return TRUE;
}

BOOL CProfileCtl::StoreStyleRowCol(ROWCOL row, ROWCOL col, const CGXStyle* style, GXModifyType how, int type) {
  if (!style) return FALSE;
  CPrfItem* item = GetItem(row);
  if (!m_profile || !item) return CGXGridWnd::StoreStyleRowCol(row, col, style, how, type);
  const bool label = col == kLabelColumn && !item->IsFullWidth();
  XChFieldDef* fieldDef = item->GetFieldDef();
  // The host's notice of the change may build the rows again: no item is used after its call.
  const bool stored = label || !fieldDef ? StoreText(item->GetItem(), label, style->GetValueRef())
                                         : StoreValue(fieldDef->GetId(), style->GetValueRef());
  if (CPrfItem* shown = GetItem(row)) shown->Reload();
  ReloadValues();
  Redraw();
  return stored;
}

bool CProfileCtl::StoreText(XChProfileItem* item, bool label, CString text) {
  if (!m_pProfile || !m_project) return false;
  if (text.Left(4).CompareNoCase(u"www.") == 0) text = u"http://" + text;
  const CStoring storing(m_storing);
  m_pProfile->setProfileText(m_project.get(), item, text.GetString(), label);
  return true;
}

bool CProfileCtl::StoreValue(LONG fieldId, const CString& text) {
  // A value the field refuses leaves the person as it was; the cell shows the stored value.
  if (!m_position || !m_pPersonEdit) return false;
  XVariant typed;
  typed.SetString(text.GetString());
  const CStoring storing(m_storing);
  return m_pPersonEdit->changePersonField(m_position.get(), fieldId, typed);
}

int CProfileCtl::GetRowHeight(ROWCOL row) {
  CPrfItem* item = GetItem(row);
  return item && item->IsHidden() ? 0 : CGXGridWnd::GetRowHeight(row);
}

BOOL CProfileCtl::OnStartEditing(ROWCOL row, ROWCOL col) {
  CPrfItem* item = GetItem(row);
  if (!item || !m_pProfile || !m_pPersonEdit) return FALSE;
  if (IsValueCell(row, col) && item->GetFieldDef()) return m_position && !item->IsComputed();
  return TRUE;
}

BOOL CProfileCtl::OnGridKeyDown(UINT key, UINT repeat, UINT flags) {
  if (key == VK_TAB) {
    ROWCOL row = 0, col = 0;
    GetCurrentCell(&row, &col);
    if (const ROWCOL next = NextFieldRow(row, !ShiftDown())) SetCurrentCell(next, kValueColumn);
    return TRUE;
  }
  if (key == VK_ESCAPE || key == VK_DELETE) {
    IDefaultEventHandler* handler = m_app ? m_app->getIDefaultEventHandler() : nullptr;
    return handler && handler->onDefaultKeyDown(key, repeat, flags);
  }
  return CGXGridWnd::OnGridKeyDown(key, repeat, flags);
}

bool CProfileCtl::IsValueCell(ROWCOL row, ROWCOL col) const {
  const CPrfItem* item = GetItem(row);
  return item && (col == kValueColumn || (col == kLabelColumn && item->IsFullWidth()));
}

ROWCOL CProfileCtl::NextFieldRow(ROWCOL from, bool down) const {
  const ROWCOL rows = ROWCOL(m_items.size());
  ROWCOL row = from;
  for (ROWCOL tried = 0; tried < rows; ++tried) {
    row = down ? (row >= rows ? 1 : row + 1) : (row <= 1 ? rows : row - 1);
    if (row == from) break;
    if (m_items[row - 1]->GetFieldDef()) return row;
  }
  return 0;
}

void CProfileCtl::ReloadValues() {
  m_values = m_position ? XPtr<CXFieldValVector>(new CXFieldValVector(m_position.get())) : XPtr<CXFieldValVector>();
}

int CProfileCtl::HostKind() const {
  XBacking* backing = m_app ? m_app->getBacking() : nullptr;
  return backing ? backing->GetAppKind() : 2;
}

bool CProfileCtl::ShowsEmptyState() const { return m_project && !m_profile && HostKind() != 2; }

CString CProfileCtl::EmptyStateText() const {
  CString text;
  AfxLoadString(HostKind() != 0 ? IDS_NO_PROFILES : IDS_CREATE_PROFILE, text);
  return text;
}

LOGFONT CProfileCtl::LinkFont() const {
  LOGFONT font{};
  font.lfHeight = -8;
  font.lfWeight = 400;
  font.lfUnderline = 1;
  SetFixedText(font.lfFaceName, u"MS Shell Dlg 2");
  return font;
}

CRect CProfileCtl::EmptyStateRect() {
  CRect client;
  GetClientRect(&client);
  const CString text = EmptyStateText();
  // Measured at screen resolution, as the grid draws.
  QImage scratch(1, 1, QImage::Format_ARGB32);
  CPainterDevice device(&scratch, 96, 96);
  CDC dc(&device);
  CFont font;
  const LOGFONT link = LinkFont();
  font.CreateFontIndirect(&link);
  dc.SelectObject(&font);
  const CSize size = dc.GetTextExtent(text.GetString(), text.GetLength());
  const int top = client.top + std::max(0, (client.Height() - size.cy) / 2);
  const int left = client.left + std::max(0, (client.Width() - size.cx) / 2);
  return CRect(left, top, left + size.cx, top + size.cy);
}

void CProfileCtl::OnDrawTopDC(CDC* dc) {
  if (!ShowsEmptyState()) return;
  const CString text = EmptyStateText();
  const CRect place = EmptyStateRect();
  XLocaleInfo* locale = m_app ? m_app->getLocaleInfo() : nullptr;
  CFont font;
  const LOGFONT link = LinkFont();
  font.CreateFontIndirect(&link);
  CFont* old = dc->SelectObject(&font);
  dc->SetTextColor(HostKind() != 0 || !locale ? COLORREF(0) : locale->GetURLLinkColor());
  dc->TextOut(place.left, place.top, text.GetString(), text.GetLength());
  dc->SelectObject(old);
}

void CProfileCtl::OnLButtonClickedOutside(UINT, CPoint point) {
  if (!ShowsEmptyState() || HostKind() != 0 || !m_pProfile) return;
  if (!EmptyStateRect().PtInRect(point) || !g_fnForceCloseActiveEditor()) return;
  g_fnForceCloseActiveTableEditor();
  m_pProfile->newProfile(m_project.get());
}
