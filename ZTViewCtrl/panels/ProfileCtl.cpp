#include "panels/ProfileCtl.h"

#include <QImage>

#include <algorithm>
#include <cmath>
#include <optional>

#include "XlBridge/ExportExcel.h"
#include "VLZtsm/TSysData.h"
#include "ZTChart/elements/chart/CPrintHelper.h"
#include "ZTChart/elements/chart/IPrintDataHolder.h"
#include "ZTChart/text/LinkOpener.h"
#include "ZTChart/view/CZTView.h"
#include "ZTViewCtrl/IDefaultEventHandler.h"
#include "ZTViewCtrl/IPersonEdit.h"
#include "ZTViewCtrl/IProfile.h"
#include "ZTViewCtrl/XChartApp.h"
#include "ZTViewCtrl/ZTExtView.h"
#include "ZTViewCtrl/XCopyHelper.h"
#include "platform/FixedText.h"
#include "platform/ResModule.h"
#include "platform/SysColors.h"
#include "platform/gdi/CDC.h"
#include "platform/gdi/CFont.h"
#include "platform/gdi/PainterDevice.h"
#include "platform/ui/Clipboard.h"
#include "platform/ui/Cursor.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Messages.h"
#include "platform/ui/PrintInfo.h"
#include "platform/ui/Printer.h"
#include "platform/ui/PrinterRecords.h"
#include "panels/PrfCellCtl.h"
#include "panels/PrfPictureCell.h"
#include "view/PagesPreview.h"
#include "view/PrintPreview.h"
#include "ZTViewCtrl/PrintThroughDialog.h"
#include "vlx/XBacking.h"
#include "vlx/IPUPicture.h"
#include "vlx/XChFieldDef.h"
#include "vlx/XData.h"
#include "vlx/XIterator.h"
#include "vlx/XLocaleInfo.h"

namespace {

constexpr int kLabelWidth = 120, kValueWidth = 200, kScreenDpi = 96;
constexpr UINT IDS_CREATE_PROFILE = 12221, IDS_NO_PROFILES = 12396;

bool ShiftDown() { return (GetKeyState(VK_SHIFT) & 0x8000) != 0; }

// An address opens as it stands; any other link text names the field's stored value.
bool IsAddress(const CString& link) {
  return link.Left(7).CompareNoCase(u"http://") == 0 || link.Left(8).CompareNoCase(u"https://") == 0 ||
         link.Left(4).CompareNoCase(u"www.") == 0;
}

CString LoadText(UINT id) {
  CString text;
  AfxLoadString(id, text);
  return text;
}

}  // namespace

BEGIN_MESSAGE_MAP(CProfileCtl, CGXGridWnd)
ON_WM_CONTEXTMENU()
ON_MESSAGE(CProfileCtl::UM_OPENURL, OnOpenUrl)
ON_MESSAGE(CProfileCtl::UM_REFRESHSTATE, OnRefreshState)
END_MESSAGE_MAP()

CProfileCtl::CProfileCtl() = default;

CProfileCtl::~CProfileCtl() {
  if (m_app && m_app->getIPrintFromPreviewOwner() == this) m_app->setIPrintFromPreviewOwner(nullptr);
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
  RegisterControl(CPrfCellCtl::kId, new CPrfCellCtl(this), u"ZTW Profile Control");
  RegisterControl(CPrfPictureCell::kId, new CPrfPictureCell(this), u"Picture Control in profile");
  CGXStyle look;
  look.SetInterior(GetSysColor(COLOR_WINDOW)).SetControl(CPrfCellCtl::kId);
  ChangeStandardStyle(look, gxOverride);
  return TRUE;
}

void CProfileCtl::SetProfile(XChProfile* profile) {
  CommitEdit();
  CoverFullWidthRows(false);
  m_items.clear();
  m_profile = XPtr<XChProfile>(profile);
  // The items take their icons from the shown box's values.
  ReloadValues();
  XPtr<XIterator> items;
  if (profile) profile->EnumProfileItems(&items);
  for (XPtr<vlx::XObj> next; items && items->GetNext(&next);)
    if (auto* item = dynamic_cast<XChProfileItem*>(next.get())) m_items.push_back(std::make_unique<CPrfItem>(this, item));
  SetRowCount(ROWCOL(m_items.size()));
  CoverFullWidthRows(true);
  Redraw();
}

void CProfileCtl::CoverFullWidthRows(bool cover) {
  for (size_t i = 0; i < m_items.size(); ++i)
    if (m_items[i]->IsFullWidth())
      SetCoveredCellsRowCol(ROWCOL(i + 1), kLabelColumn, ROWCOL(i + 1), cover ? kValueColumn : kLabelColumn);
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
    case kEditLink: {
      CPrfItem* item = m_profile && m_position ? CurrentValueItem() : nullptr;
      return item && item->GetFieldDef() && item->IsLink();
    }
    case kGoToUrl: {
      CPrfItem* item = m_profile ? CurrentValueItem() : nullptr;
      return item && item->HasLink();
    }
    case kCopy:
    case kSendToExcel: return m_profile != nullptr;
    case kPrint:
    case kPreview: return IsPrintable();
    default: return false;
  }
}

bool CProfileCtl::DoCommand(int command) {
  if (!IsCommandEnabled(command)) return false;
  switch (command) {
    case kEditCell: return EditCurrentCell();
    case kEditLink: return EditLink();
    case kGoToUrl: return PostMessage(UM_OPENURL, 0, LPARAM(CurrentValueItem())) != FALSE;
    case kSendToExcel: return SendToExcel();
    case kPrint: return Print();
    case kPreview: return Preview();
    default: break;
  }
  // Copy: the whole table.
  return CopyRange(CGXRange(1, kLabelColumn, GetRowCount(), kValueColumn)) != FALSE;
}

void CProfileCtl::OnRButtonUp(UINT flags, CPoint point) {
  ROWCOL row = 0, col = 0;
  if (HitTest(point, &row, &col) == GX_CELLHIT) SetCurrentCell(row, col);
  CGXGridWnd::OnRButtonUp(flags, point);
}

void CProfileCtl::OnContextMenu(CWnd* window, CPoint point) {
  if (CWnd* parent = GetParent()) parent->SendMessage(WM_CONTEXTMENU, WPARAM(window ? window->GetSafeHwnd() : nullptr), MAKEPOINTLPARAM(point.x, point.y));
}

bool CProfileCtl::EditCurrentCell() {
  CPrfItem* item = CurrentValueItem();
  if (!item || !item->IsPicture()) return StartEditing() != FALSE;
  // A picture is edited through the host, which gives it its properties.
  XPtr<vlxpu::IPUPicture> picture;
  CXFieldVal* value = item->GetFieldVal();
  return value && value->getXPicture(&picture) && ReplacePicture(item, picture.get());
}

bool CProfileCtl::ReplacePicture(CPrfItem* item, vlxpu::IPUPicture* picture) {
  if (!item || !item->IsPicture() || item->IsComputed() || !m_position || !m_project || !m_pPersonEdit) return false;
  const LONG fieldId = item->GetFieldDef()->GetId();
  const CStoring storing(m_storing);
  return m_pPersonEdit->setPersonPicture(m_position.get(), picture, fieldId);
}

CPrfItem* CProfileCtl::CurrentValueItem() const {
  ROWCOL row = 0, col = 0;
  return GetCurrentCell(&row, &col) && IsValueCell(row, col) ? GetItem(row) : nullptr;
}

bool CProfileCtl::EditLink() {
  CPrfItem* item = CurrentValueItem();
  XPtr<XChField> field;
  if (!m_pPersonEdit || !item || !m_position->GetField(item->GetFieldDef()->GetId(), &field) || !field) return false;
  return m_pPersonEdit->editFieldHyperlink(field.get());
}

LRESULT CProfileCtl::OnOpenUrl(WPARAM, LPARAM lParam) {
  // The rows may have been built again since the message was posted.
  const auto posted = reinterpret_cast<CPrfItem*>(lParam);
  const auto found = std::find_if(m_items.begin(), m_items.end(), [posted](const auto& item) { return item.get() == posted; });
  if (found != m_items.end()) OpenLink(posted);
  return 0;
}

void CProfileCtl::OpenLink(CPrfItem* item) {
  SetSelection(CGXRange());
  SetCurrentCell(0, 0);
  CZTView* view = m_app ? m_app->getActiveView() : nullptr;
  if (view) view->SetFocus();
  CString link;
  if (!item || !item->GetLinkText(link)) return;
  CString folder;
  if (CDocument* document = view ? view->GetDocument() : nullptr) {
    folder = document->GetPathName();
    folder = folder.Left(std::max(0, folder.ReverseFind(u'/')));
  }
  CString target = link;
  if (!IsAddress(link)) {
    CXFieldVal* value = item->GetFieldVal();
    target = value && value->getValue().Tag() == XVariant::kText ? CString(value->getValue().GetText()) : CString();
  }
  // Local files are opened only after the user agreed.
  CAskingFileConfirmer confirmer;
  const bool worker = HostKind() == 2;
  if (!target.IsEmpty() &&
      ExShellExecute(target.GetString(), 1, worker ? 1 : 0, folder.GetString(), worker ? nullptr : &confirmer))
    return;
  if (!confirmer.Declined()) AfxMessageBox(LoadText(IDS_UNABLE_TO_OPEN_LINK), MB_OK | MB_ICONERROR);
}

// Printing ----------------------------------------------------------------------------------

// Without a printer the file printer takes the print.
bool CProfileCtl::IsPrintable() const { return m_project && m_profile; }

CRect CProfileCtl::PageOf(CPrinterDC& dc) {
  const int dpiX = dc.GetDeviceCaps(LOGPIXELSX), dpiY = dc.GetDeviceCaps(LOGPIXELSY);
  if (dpiX <= 0 || dpiY <= 0) return CRect();
  return CRect(0, 0, int(int64_t(dc.GetDeviceCaps(HORZRES)) * kScreenDpi / dpiX),
               int(int64_t(dc.GetDeviceCaps(VERTRES)) * kScreenDpi / dpiY));
}

bool CProfileCtl::PrintTo(CPrinterDC& dc, const CPrintSettings* settings, const CString& file) {
  CommitEdit();
  const CRect page = PageOf(dc);
  const std::vector<CGXRange> pages = page.IsRectEmpty() || GetRowCount() == 0 ? std::vector<CGXRange>() : CalcPrintPages(page);
  auto* named = dynamic_cast<XObject*>(m_profile.get());
  return PrintPages(dc, named ? named->GetName() : CString(), file, int(pages.size()), settings,
                    [&](int number) { PrintPage(&dc, page, pages[size_t(number - 1)]); });
}

bool CProfileCtl::Print() {
  return PrintThroughDialog(this, [this](CPrinterDC& dc, const CPrintSettings& settings, const CString& file) {
    return PrintTo(dc, &settings, file);
  });
}

void CProfileCtl::doPrintFromPreview() {
  if (IsPrintable()) Print();
}

// Previewing ----------------------------------------------------------------------------------

CWnd* CProfileCtl::GetPreviewMainWnd() {
  if (CWnd* main = m_app ? m_app->getMainWnd() : nullptr) return main;
  if (CWnd* main = AfxGetMainWnd()) return main;
  return GetTopLevelParent();
}

bool CProfileCtl::PreparePreviewPages(CPrintInfo* info) {
  CZTExtView::UseFilePrinterWithoutPrinter();
  if (!info->PrinterDC()) {
    IPrintDataHolder* holder = IPrintDataHolder::OfApp();
    if (!info->m_pd.hDevNames && holder) holder->GetPrintData(&info->m_pd.hDevMode, &info->m_pd.hDevNames);
    if (!info->CreatePrinterDC()) return false;
  }
  m_printPage = PageOf(*info->PrinterDC());
  m_printPages.clear();
  if (!m_printPage.IsRectEmpty() && GetRowCount() > 0) m_printPages = CalcPrintPages(m_printPage);
  info->SetMinPage(1);
  info->SetMaxPage(UINT(std::max<size_t>(1, m_printPages.size())));
  if (CWinApp* app = AfxGetApp()) {
    if (m_printPages.size() < 2) app->m_nNumPreviewPages = 1;
    info->m_nNumPreviewPages = app->m_nNumPreviewPages;
  }
  return true;
}

void CProfileCtl::DrawPreviewPage(CDC* dc, CPrintInfo* info) {
  CPrinterDC* printer = info ? info->PrinterDC() : nullptr;
  if (!dc || !printer || info->m_nCurPage < 1 || info->m_nCurPage > m_printPages.size()) return;
  // The preview's device is the whole sheet; the printer's starts at its printable corner.
  const int dpiX = std::max(1, printer->GetDeviceCaps(LOGPIXELSX)), dpiY = std::max(1, printer->GetDeviceCaps(LOGPIXELSY));
  const CPoint corner(int(int64_t(printer->GetDeviceCaps(PHYSICALOFFSETX)) * kScreenDpi / dpiX),
                      int(int64_t(printer->GetDeviceCaps(PHYSICALOFFSETY)) * kScreenDpi / dpiY));
  CRect page = m_printPage;
  page.OffsetRect(corner.x, corner.y);
  PrintPage(dc, page, m_printPages[info->m_nCurPage - 1]);
}

bool CProfileCtl::Preview() {
  CommitEdit();
  if (GetPreview()) return true;
  if (!m_preview) m_preview = std::make_unique<CPagesPreview>();
  if (!m_preview->Open(GetPreviewMainWnd(), this)) return false;
  if (m_app) m_app->setIPrintFromPreviewOwner(this);
  return true;
}

CZTPrintPreview* CProfileCtl::GetPreview() const { return m_preview ? m_preview->Get() : nullptr; }

void CProfileCtl::EndPreview(CMFC6PreviewView*) { OnEndPrintPreview(); }

void CProfileCtl::OnEndPrintPreview() {
  if (!GetPreview()) return;
  m_preview->Close();
  // A print from the preview still finds the grid as the owner.
  PostMessage(UM_REFRESHSTATE, 0, LPARAM(this));
}

LRESULT CProfileCtl::OnRefreshState(WPARAM, LPARAM grid) {
  if (grid == LPARAM(this) && m_app && m_app->getIPrintFromPreviewOwner() == this) m_app->setIPrintFromPreviewOwner(nullptr);
  return 0;
}

// The spreadsheet ------------------------------------------------------------------------------

bool CProfileCtl::SendToExcel() {
  CommitEdit();
  CExportExcel excel;
  if (!excel.Open()) {
    AfxMessageBox(LoadText(IDS_CANT_OPEN_EXCEL), MB_OK | MB_ICONERROR);
    return false;
  }
  // Pictures stay out: the rows they hide leave the copy.
  if (OpenClipboard(GetSafeHwnd())) {
    EmptyClipboard();
    CloseClipboard();
  }
  std::vector<ROWCOL> pictures;
  for (ROWCOL row = 1; row <= m_items.size(); ++row)
    if (m_items[row - 1]->IsPicture() && !IsRowHidden(row)) pictures.push_back(row);
  for (ROWCOL row : pictures) HideRows(row, row);
  CopyRange(CGXRange(1, kLabelColumn, GetRowCount(), kValueColumn));
  for (ROWCOL row : pictures) HideRows(row, row, FALSE);
  if (!IsClipboardFormatAvailable(CF_UNICODETEXT)) return false;
  CWaitCursor wait;
  CXCopyHelper::CorrectClipboardTextForExcel();
  std::list<CAdvExportExcelInfo> formats;
  PrepareAdvExportExcelInfo(formats);
  try {
    excel.Paste(&formats, true);
    return excel.Close(1);
  } catch (const CXlError& error) {
    AfxMessageBox(error.Description(), MB_OK | MB_ICONERROR);
    return false;
  }
}

void CProfileCtl::PrepareAdvExportExcelInfo(std::list<CAdvExportExcelInfo>& formats) const {
  formats.clear();
  int listed = 0;
  for (const auto& item : m_items) {
    if (item->IsPicture()) continue;
    if (listed == 0) formats.push_back({-1, 0, CAdvExportExcelInfo::kText});
    XChFieldDef* fieldDef = item->GetFieldDef();
    formats.push_back({listed++, 1, fieldDef ? int(fieldDef->GetType()) : int(CAdvExportExcelInfo::kText)});
  }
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

CRect CProfileCtl::GetCellTextRect(ROWCOL row, ROWCOL col, const CRect& text) {
  CRect rect = CGXGridWnd::GetCellTextRect(row, col, text);
  if (col == kLabelColumn && !IsPrinting()) rect.left += kLabelIndent;
  return rect;
}

BOOL CProfileCtl::GetStyleRowCol(ROWCOL row, ROWCOL col, CGXStyle& style, GXModifyType how, int type) {
  const BOOL stored = CGXGridWnd::GetStyleRowCol(row, col, style, how, type);
  CPrfItem* item = GetItem(row);
  if (!item || col < kLabelColumn || col > kValueColumn) return stored;
  // A row that shows its value alone shows it in its first cell.
  const bool label = col == kLabelColumn;
  item->GetCellStyle(label, style);
  style.SetValue(item->IsFullWidth() && !label ? CString() : item->GetText(label));
  // A picture across the row shows in its first cell only.
  if (item->IsPicture() && label == item->IsFullWidth()) style.SetControl(CPrfPictureCell::kId).SetValue(CString());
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
  ReloadValues();
  if (CPrfItem* shown = GetItem(row)) shown->Reload();
  if (m_bFitColumns) {
    FitColumnWidths(kLabelColumn);
    FitColumnWidths(kValueColumn);
  }
  Redraw();
  return stored;
}

void CProfileCtl::FitColumnWidths(ROWCOL col) {
  if (col < kLabelColumn || col > kValueColumn) return;
  const bool label = col == kLabelColumn;
  // Measured at screen resolution, as the grid draws.
  QImage scratch(1, 1, QImage::Format_ARGB32);
  CPainterDevice device(&scratch, kScreenDpi, kScreenDpi);
  CDC dc(&device);
  int widest = 0;
  for (const auto& item : m_items) {
    if (item->IsHidden()) continue;
    if (item->IsFullWidth()) {
      widest = std::max(widest, CGXGridWnd::GetColWidth(col));
      continue;
    }
    CGXStyle style;
    item->GetCellStyle(label, style);
    CFont font;
    const LOGFONT pixels = style.GetPixelFont();
    font.CreateFontIndirect(&pixels);
    dc.SelectObject(&font);
    const CString text = item->GetText(label);
    int width = dc.GetTextExtent(text.GetString(), text.GetLength()).cx;
    if (!label) width = std::max(width, item->IsPicture() ? int(item->GetPictureSize().cx) : 0) + item->IconsWidth();
    // On screen a label starts after its indent: the column makes room for it.
    else if (!IsPrinting()) width += kLabelIndent;
    widest = std::max(widest, width);
  }
  m_fitWidths[col] = widest + 4;
}

int CProfileCtl::GetColWidth(ROWCOL col) {
  if (!m_bFitColumns || col > kValueColumn || IsColHidden(col)) return CGXGridWnd::GetColWidth(col);
  return col == 0 ? 0 : m_fitWidths[col];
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
  if (!item) return CGXGridWnd::GetRowHeight(row);
  return item->IsHidden() ? 0 : item->GetRowHeight();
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
  // Delete on a picture takes the picture out of the person's field.
  if (key == VK_DELETE && ReplacePicture(CurrentValueItem(), nullptr)) return TRUE;
  if (key == VK_ESCAPE || key == VK_DELETE) {
    IDefaultEventHandler* handler = m_app ? m_app->getIDefaultEventHandler() : nullptr;
    return handler && handler->onDefaultKeyDown(key, repeat, flags);
  }
  return CGXGridWnd::OnGridKeyDown(key, repeat, flags);
}

BOOL CProfileCtl::OnTrackColWidthMove(ROWCOL col, int width) { return col == kLabelColumn && width > 2; }

void CProfileCtl::OnEndTracking(ROWCOL, int) { FitLastColumn(); }

int CProfileCtl::CellAreaWidth() {
  CRect client;
  GetClientRect(&client);
  return client.Width();
}

void CProfileCtl::FitLastColumn() {
  if (!GetSafeHwnd()) return;
  const int width = CellAreaWidth();
  const int label = GetColWidth(kLabelColumn);
  if (label < width && GetColWidth(kValueColumn) != width - label) {
    SetColWidth(kValueColumn, kValueColumn, width - label);
    Redraw();
  }
}

void CProfileCtl::DoSize() {
  FitLastColumn();
  UpdatePrintFit();
}

void CProfileCtl::UpdatePrintFit() {
  IPrintDataHolder* holder = IPrintDataHolder::OfApp();
  if (!GetSafeHwnd() || !IsPrintable() || !holder) return;
  HGLOBAL modeBlock = nullptr, namesBlock = nullptr;
  holder->GetPrintData(&modeBlock, &namesBlock);
  const std::optional<CDevMode> mode = CDevMode::FromBlock(modeBlock);
  const std::optional<CDevNames> names = CDevNames::FromBlock(namesBlock);
  CDSize inches;
  if (!mode || !names || !CPrintHelper::GetRealPageSize(&*mode, &*names, inches)) return;
  const int pageWidth = int(std::lround(inches.cx * TSysData::GetSigletonSysData().m_pixelsPerInchX));
  GetParam()->m_bPrintFitToPageWidth = GetColWidth(kLabelColumn) + GetColWidth(kValueColumn) <= pageWidth;
}

BOOL CProfileCtl::OnLButtonHitRowCol(ROWCOL row, ROWCOL col, UINT, CPoint) {
  CPrfItem* item = IsCurrentCell(row, col) && IsValueCell(row, col) ? GetItem(row) : nullptr;
  if (!item || !item->HasLink()) return TRUE;
  SetCurrentCell(0, 0);
  PostMessage(UM_OPENURL, 0, LPARAM(item));
  return FALSE;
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

bool CProfileCtl::IsOverLink(CPoint point) {
  if (ShowsEmptyState()) return HostKind() != 3 && EmptyStateRect().PtInRect(point);
  ROWCOL row = 0, col = 0;
  if (HitTest(point, &row, &col) != GX_CELLHIT || !IsCurrentCell(row, col) || !IsValueCell(row, col)) return false;
  CPrfItem* item = GetItem(row);
  return item && item->HasLink();
}

HCURSOR CProfileCtl::OnGridCursor(CPoint point, int) {
  if (!IsOverLink(point)) return nullptr;
  // Loaded once and kept for the process, as the system keeps its own cursors.
  static const std::unique_ptr<CIcon, bool (*)(HCURSOR)> link(LoadCursor(nullptr, MAKEINTRESOURCEW(IDC_LINK_CURSOR)), DestroyCursor);
  return link.get();
}

void CProfileCtl::OnLButtonClickedOutside(UINT, CPoint point) {
  if (!ShowsEmptyState() || HostKind() != 0 || !m_pProfile) return;
  if (!EmptyStateRect().PtInRect(point) || !g_fnForceCloseActiveEditor()) return;
  g_fnForceCloseActiveTableEditor();
  m_pProfile->newProfile(m_project.get());
}
