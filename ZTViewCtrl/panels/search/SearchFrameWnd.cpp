#include "ZTViewCtrl/SearchFrameWnd.h"

#include <QEvent>
#include <QImage>
#include <QLabel>
#include <QMouseEvent>
#include <QObject>
#include <QTextCharFormat>

#include "ZTChart/view/CZTView.h"
#include "ZTViewCtrl/ChartAppImpl.h"
#include "bars/StaticToolBar.h"
#include "ZTViewCtrl/ExpressionCtrl.h"
#include "ZTViewCtrl/SearchPanel.h"
#include "panels/search/SearchGrid.h"
#include "platform/SysColors.h"
#include "platform/gdi/GdiTypes.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DialogTemplate.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/ToolTipNotice.h"
#include "platform/ui/WinApp.h"

namespace {

constexpr int kEditorTop = 31, kMargin = 10;

// Each drag line: its start, the drag handle's picture, its end; then the legends of the two
// orphan pictures.
constexpr int kPicture = CDragInfo::IDC_FIRST_PICTURE, kLine = CDragInfo::IDC_FIRST_LINE;
constexpr DLGITEMTEMPLATE kDragInfoItems[] = {
    {EDlgItemKind::Text, 0xFFFF, u"Drag the ", 7, 7, 32, 10, 0},
    {EDlgItemKind::Text, kPicture, u"", 40, 6, 12, 11, 0},
    {EDlgItemKind::Text, kLine, u"icon over any box in your chart to create a \r\ncopy of the selection.", 54, 7, 232, 18, 0},
    {EDlgItemKind::Text, 0xFFFF, u"Ctrl-Drag the ", 7, 29, 46, 10, 0},
    {EDlgItemKind::Text, kPicture + 1, u"", 54, 28, 12, 11, 0},
    {EDlgItemKind::Text, kLine + 1, u"icon over any box in your chart to move the selected item to a new supervisor.", 68, 29, 218, 18, 0},
    {EDlgItemKind::Text, 0xFFFF, u"Drag the ", 7, 51, 32, 10, 0},
    {EDlgItemKind::Text, kPicture + 2, u"", 40, 50, 12, 11, 0},
    {EDlgItemKind::Text, kLine + 2,
     u"icon into the sub-chart panel to add a subordinate box to the top the position of the selected sub-chart.", 54, 51, 232,
     18, 0},
    {EDlgItemKind::Text, 0xFFFF, u"Ctrl-Drag the ", 7, 73, 46, 10, 0},
    {EDlgItemKind::Text, kPicture + 3, u"", 54, 72, 12, 11, 0},
    {EDlgItemKind::Text, kLine + 3,
     u"icon into the sub-chart panel to move the selected box to report to the top position of the selected sub-chart", 68,
     73, 218, 18, 0},
    {EDlgItemKind::Text, kPicture + 4, u"", 7, 96, 12, 11, 0},
    {EDlgItemKind::Text, 0xFFFF, u"Orphan records with managers.", 22, 97, 200, 10, 0},
    {EDlgItemKind::Text, kPicture + 5, u"", 7, 110, 12, 11, 0},
    {EDlgItemKind::Text, 0xFFFF, u"Orphan records without managers.", 22, 111, 200, 10, 0},
    {EDlgItemKind::Button, IDOK, u"OK", 122, 128, 50, 14, BS_DEFPUSHBUTTON | WS_TABSTOP},
};
constexpr DLGTEMPLATE kDragInfoTemplate{CDragInfo::IDD, u"Drag & Drop", WS_POPUP | WS_CAPTION | WS_SYSMENU, 294, 148,
                                        u"MS Shell Dlg", 8, kDragInfoItems, std::size(kDragInfoItems)};

// A picture of the library on the dialog's face: its magenta, which stands for transparent, in the
// button face's colour.
bool LoadDragInfoPicture(CBitmap& picture, UINT id) {
  if (!picture.LoadBitmap(id)) return false;
  QImage& pixels = picture.Pixels();
  const COLORREF face = GetSysColor(COLOR_BTNFACE);
  const QRgb ground = qRgb(GetRValue(face), GetGValue(face), GetBValue(face));
  for (int y = 0; y < pixels.height(); ++y)
    for (int x = 0; x < pixels.width(); ++x)
      if ((pixels.pixel(x, y) & 0xFFFFFF) == 0xFF00FF) pixels.setPixel(x, y, ground);
  return true;
}

CString FrameString(UINT id) {
  CString text;
  AfxLoadString(id, text);
  return text;
}

}  // namespace

// A left press on the link's window is its click.
class CSearchRichEdit::CPressFilter : public QObject {
public:
  explicit CPressFilter(CSearchRichEdit& link) : m_link(link) {}
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() != QEvent::MouseButtonPress || static_cast<QMouseEvent*>(event)->button() != Qt::LeftButton) return false;
    m_link.click();
    return true;
  }

private:
  CSearchRichEdit& m_link;
};

CSearchRichEdit::CSearchRichEdit() = default;
CSearchRichEdit::~CSearchRichEdit() = default;

BOOL CSearchRichEdit::Create(const CRect& rect, CWnd* parent, UINT id) {
  if (!CRichEditCtrl::Create(WS_CHILD | ES_READONLY, rect, parent, id)) return FALSE;
  SetReadOnly(TRUE);
  SetBackgroundColor(FALSE, GetSysColor(COLOR_BTNFACE));
  m_filter = std::make_unique<CPressFilter>(*this);
  if (QWidget* widget = GetSafeHwnd()) {
    widget->installEventFilter(m_filter.get());
    for (QWidget* child : widget->findChildren<QWidget*>()) child->installEventFilter(m_filter.get());
  }
  return TRUE;
}

void CSearchRichEdit::setLinkText(const CString& text, bool plain) {
  m_collapseSelection = false;
  SetWindowText(text);
  SetSel(0, -1);
  QTextCharFormat format;
  format.setFontUnderline(!plain);
  format.setForeground(plain ? QColor(0, 0, 0) : QColor(0, 0, 255));
  SetSelectionCharFormat(format);
  SetSel(0, 0);
  m_linkCursor = plain;
  m_collapseSelection = true;
}

void CSearchRichEdit::setTip(const CString& tip) {
  if (QWidget* widget = GetSafeHwnd()) widget->setToolTip(QString::fromUtf16(tip.GetString(), tip.GetLength()));
}

CString CSearchRichEdit::tip() const {
  QWidget* widget = GetSafeHwnd();
  return widget ? CString(reinterpret_cast<const WCHAR*>(widget->toolTip().utf16())) : CString();
}

void CSearchRichEdit::click() {
  if (!m_linkCursor && m_click) m_click();
}

// The drag information ------------------------------------------------------------------------------

CDragInfo::CDragInfo(const CRect& anchor, CWnd* parent) : CHelpDlg(kDragInfoTemplate, parent), m_anchor(anchor) {}

CRect CDragInfo::PlaceAgainst(const CRect& anchor, CSize size) {
  CRect place;
  place.top = anchor.top - size.cy > 0 ? anchor.top - size.cy : anchor.bottom;
  place.left = anchor.right - size.cx > 0 ? anchor.right - size.cx : anchor.left;
  place.right = place.left + size.cx;
  place.bottom = place.top + size.cy;
  return place;
}

BOOL CDragInfo::OnInitDialog() {
  CHelpDlg::OnInitDialog();
  constexpr UINT kShown[kPictures] = {IDB_DRAG_HANDLE, IDB_DRAG_HANDLE, IDB_DRAG_HANDLE, IDB_DRAG_HANDLE, IDB_ORPHAN_WITH_MANAGER, IDB_ORPHAN};
  for (int i = 0; i < kPictures; ++i)
    if (auto* place = dynamic_cast<CStatic*>(GetDlgItem(IDC_FIRST_PICTURE + i)); place && LoadDragInfoPicture(m_pictures[size_t(i)], kShown[i]))
      place->SetBitmap(&m_pictures[size_t(i)]);
  // The drag lines' ends wrap within their width.
  for (int i = 0; i < kLines; ++i)
    if (CWnd* text = GetDlgItem(IDC_FIRST_LINE + i))
      if (auto* label = qobject_cast<QLabel*>(text->GetSafeHwnd())) label->setWordWrap(true);
  CRect own;
  GetWindowRect(&own);
  MoveWindow(PlaceAgainst(m_anchor, own.Size()));
  return TRUE;
}

// The frame ------------------------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CSearchFrameWnd, CFrameWnd)
  ON_WM_SIZE()
  ON_WM_DESTROY()
  ON_COMMAND_RANGE(CSearchPanel::ID_PRINT, CSearchPanel::ID_MODIFY, OnCommandRange)
  ON_COMMAND_RANGE(CSearchPanel::IDC_SEARCH, CSearchPanel::IDC_SEARCH, OnCommandRange)
  ON_UPDATE_COMMAND_UI_RANGE(CSearchPanel::ID_PRINT, CSearchPanel::ID_MODIFY, OnUpdateCommand)
  ON_COMMAND(CSearchFrameWnd::ID_APP_HELP, OnHelp)
  ON_NOTIFY_RANGE(TTN_NEEDTEXTW, 0, 0xFFFF, OnToolTipText)
  ON_MESSAGE(WM_SYSCOLORCHANGE, OnSysColorChangeMessage)
END_MESSAGE_MAP()

CSearchFrameWnd::CSearchFrameWnd(IPaletteManager* manager) : CZTPalette(manager) { m_bAutoDelete = TRUE; }

CSearchFrameWnd::~CSearchFrameWnd() { delete m_panel; }

CString CSearchFrameWnd::GetCaption() { return FrameString(IDS_CAPTION); }

bool CSearchFrameWnd::createSearch(XChartApp* app, CWnd* parent) {
  m_app = app;
  if (!Create(nullptr, u"", WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS, CRect(0, 0, 350, 600), parent, kPaletteId)) return false;
  m_toolbarPlace = std::make_unique<CWnd>();
  m_toolbar = std::make_unique<CZTStaticToolBar>();
  if (!m_toolbarPlace->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 200, 26), this, IDW_TOOLBAR) ||
      !m_toolbar->LoadToolBar(IDR_TOOLBAR, IDB_TOOLBAR, IDR_TOOLBAR) ||
      !m_toolbar->Subclass(IDW_TOOLBAR, this, CZTToolBarBase::kFlatLook, CBRS_TOOLTIPS | CBRS_FLYBY))
    return false;
  m_toolbar->SetOwner(this);
  auto panel = std::make_unique<CSearchPanel>(app);
  if (!panel->Create(CRect(0, 0, 300, 300), this)) return true;  // the frame lives on without a panel
  m_panel = panel.release();
  m_panel->RegisterIn(app, false);
  if (auto* hub = dynamic_cast<CChartAppImpl*>(app)) hub->setSearchPanel(m_panel);
  // A panel made while a chart is open shows its project at once.
  if (CZTView* view = app ? app->getActiveView() : nullptr) m_panel->OnSelectionChanged(view, view);
  layout();
  return true;
}

CRect CSearchFrameWnd::EditorRect(const CRect& placeholder, int clientWidth) {
  CRect rect(kMargin, placeholder.top + kEditorTop, clientWidth - kMargin, placeholder.bottom + kEditorTop);
  if (rect.Width() < int(kMinEditorWidth)) rect.right = rect.left + int(kMinEditorWidth);
  return rect;
}

CZTToolBarBase* CSearchFrameWnd::toolBar() const { return m_toolbar.get(); }

void CSearchFrameWnd::hideButton(UINT id) {
  if (m_toolbar) m_toolbar->HideButton(m_toolbar->CommandToIndex(id), TRUE);
}

void CSearchFrameWnd::DisablePrint() {
  m_noPrint = true;
  hideButton(CSearchPanel::ID_PRINT);
  hideButton(CSearchPanel::ID_PREVIEW);
  layout();
}

void CSearchFrameWnd::DisableSendToExcel() {
  m_noExcel = true;
  hideButton(CSearchPanel::ID_SEND_TO_EXCEL);
  layout();
}

void CSearchFrameWnd::modeLayout() { layout(); }

void CSearchFrameWnd::layout() {
  CRect client;
  GetClientRect(&client);
  if (m_toolbar && m_toolbarPlace && m_toolbarPlace->GetSafeHwnd()) {
    const CSize size = m_toolbar->RecalcLayout();
    m_toolbarPlace->MoveWindow(CRect(client.left, client.top, client.right, client.top + size.cy));
    client.top += size.cy;
  }
  if (!m_panel || !m_panel->GetSafeHwnd()) return;
  m_panel->MoveFrame(client);
  client.OffsetRect(0, -client.top);
  if (!m_panel->isPanelCreated()) return;
  // Top band: the editor, then the mode link and the Search button under its right edge.
  CExpressionCtrl* editor = m_panel->visibleEditor();
  const CSize size = editor ? editor->TemplateSize() : CSize(0, 0);
  CRect place = EditorRect(CRect(0, 0, size.cx, size.cy), client.Width());
  place.OffsetRect(0, 5 - kEditorTop);
  if (editor) editor->MoveFrame(place);
  const int buttons = place.bottom + 5;
  if (CWnd* search = m_panel->control(CSearchPanel::IDC_SEARCH)) search->MoveWindow(CRect(place.right - 75, buttons, place.right, buttons + 23));
  if (CSearchRichEdit* mode = m_panel->link(CSearchPanel::IDC_MODE_LINK))
    mode->MoveWindow(CRect(kMargin, buttons + 4, kMargin + 80, buttons + 22));
  const int gridTop = buttons + 23 + 5;
  // Bottom band: the scope's label and box, and the two links beside them.
  const int comboHeight = 22, labelHeight = 16, linkLeft = kMargin + 130 + 15, bottom = client.bottom;
  m_bottomBand = comboHeight + labelHeight + 10;
  if (CWnd* label = m_panel->control(CSearchPanel::IDC_SCOPE_LABEL))
    label->MoveWindow(CRect(kMargin, bottom - comboHeight - 7 - labelHeight, kMargin + 80, bottom - comboHeight - 7));
  if (CWnd* scope = m_panel->control(CSearchPanel::IDC_SCOPE)) scope->MoveWindow(CRect(kMargin, bottom - 5 - comboHeight, kMargin + 130, bottom - 5));
  if (CSearchRichEdit* drag = m_panel->link(CSearchPanel::IDC_DRAG_LINK))
    drag->MoveWindow(CRect(linkLeft, bottom - comboHeight - 5 - 18, linkLeft + 100, bottom - comboHeight - 5));
  if (CSearchRichEdit* sub = m_panel->link(CSearchPanel::IDC_SUBCHARTS_LINK)) sub->MoveWindow(CRect(linkLeft, bottom - 5 - 18, linkLeft + 120, bottom - 5));
  // The grid between the bands.
  CGXGridCore* core = m_panel->getGridCore();
  CWnd* grid = core ? core->GridWnd() : nullptr;
  CWnd* holder = grid ? grid->GetParent() : nullptr;
  if (!holder) return;
  CRect band(kMargin, gridTop, std::max(client.right - kMargin, LONG(kMargin + 60)), std::max(gridTop + 60, bottom - m_bottomBand));
  // Without results the grid keeps only its titles, and the form says so below them.
  if (m_panel->isNoResultsShown()) band.bottom = std::min(band.bottom, LONG(gridTop + core->GetRowHeight(0) + 10));
  holder->MoveWindow(band);
  grid->MoveWindow(CRect(0, 0, band.Width(), band.Height()));
}

void CSearchFrameWnd::doVirtualShift() { layout(); }

void CSearchFrameWnd::OnSize(UINT, int, int) { layout(); }

void CSearchFrameWnd::OnDestroy() {
  if (m_panel) {
    if (auto* hub = dynamic_cast<CChartAppImpl*>(m_app); hub && hub->getSearchPanel() == m_panel) hub->setSearchPanel(nullptr);
    m_panel->UnregisterFrom(m_app);
  }
  DetachFromManager();
  m_toolbar.reset();
  m_toolbarPlace.reset();
}

bool CSearchFrameWnd::IsCommandEnabled(UINT id) const {
  if (!m_panel) return false;
  const bool rows = m_panel->rowCount() > 0;
  switch (id) {
    case CSearchPanel::ID_PRINT:
    case CSearchPanel::ID_PREVIEW: return rows && !m_noPrint;
    case CSearchPanel::ID_COPY: return rows && m_panel->isPanelCreated();
    case CSearchPanel::ID_SEND_TO_EXCEL: return rows && !m_noExcel;
    case CSearchPanel::ID_MODIFY: return m_panel->getSearchGrid() && !m_panel->isReadOnlyApp();
    default: return true;
  }
}

void CSearchFrameWnd::OnCommandRange(UINT id) {
  if (!m_panel || !IsCommandEnabled(id)) return;
  m_panel->SendMessage(WM_COMMAND, id, 0);
}

bool CSearchFrameWnd::tabAcross(bool back) {
  CExpressionCtrl* active = m_panel ? m_panel->visibleEditor() : nullptr;
  if (!active || !m_panel->standardEditor() || !m_panel->advancedEditor()) return false;
  CWnd* focus = CWnd::GetFocus();
  if (!focus || m_panel->standardEditor()->isFocusInExpression(focus) || m_panel->advancedEditor()->isFocusInExpression(focus))
    return false;
  CWnd* search = m_panel->control(CSearchPanel::IDC_SEARCH);
  CWnd* scope = m_panel->control(CSearchPanel::IDC_SCOPE);
  const auto is = [focus](CWnd* window) { return window && window->GetSafeHwnd() && window->GetSafeHwnd() == focus->GetSafeHwnd(); };
  if (is(search)) {
    if (!back) return active->focusRowControl(false);
    if (scope) scope->SetFocus();
    return true;
  }
  if (is(scope)) {
    if (back) return active->focusRowControl(true);
    if (search) search->SetFocus();
    return true;
  }
  return false;
}

BOOL CSearchFrameWnd::PreTranslateMessage(MSG* message) {
  if (message->message == WM_KEYDOWN && message->wParam == VK_TAB && tabAcross(GetKeyState(VK_SHIFT) < 0)) return TRUE;
  return CFrameWnd::PreTranslateMessage(message);
}

CString CSearchFrameWnd::ToolTipText(UINT command) {
  struct CTip {
    UINT command, text;
  };
  constexpr CTip kTips[] = {{CSearchPanel::ID_PRINT, 12387}, {CSearchPanel::ID_PREVIEW, 12388}, {CSearchPanel::ID_COPY, 12390},
                            {CSearchPanel::ID_SEND_TO_EXCEL, 12389}, {CSearchPanel::ID_MODIFY, 12393}};
  constexpr int kLongestTip = 80;
  for (const CTip& tip : kTips) {
    if (tip.command != command) continue;
    CString text = FrameString(tip.text);
    const int lineBreak = text.ReverseFind(u'\n');
    if (lineBreak >= 0) text = text.Mid(lineBreak + 1);
    return text.Left(kLongestTip);
  }
  return CString();
}

void CSearchFrameWnd::OnToolTipText(UINT id, NMHDR* header, LRESULT* result) {
  const CString text = ToolTipText(id);
  if (!text.IsEmpty() && header) reinterpret_cast<TOOLTIPTEXTW*>(header)->lpszText = text;
  if (result) *result = 0;
}

void CSearchFrameWnd::OnHelp() { DoCallHelp(kHelpTopic, eTopic); }

void CSearchFrameWnd::OnSysColorChange() {
  if (!m_panel) return;
  for (UINT id : {CSearchPanel::IDC_MODE_LINK, CSearchPanel::IDC_SUBCHARTS_LINK, CSearchPanel::IDC_DRAG_LINK, CSearchPanel::IDC_DEFINE_LINK})
    if (CSearchRichEdit* link = m_panel->link(id); link && link->GetSafeHwnd()) link->SetBackgroundColor(FALSE, GetSysColor(COLOR_BTNFACE));
}

LRESULT CSearchFrameWnd::OnSysColorChangeMessage(WPARAM, LPARAM) {
  OnSysColorChange();
  return 0;
}

void CSearchFrameWnd::OnUpdateCommand(CCmdUI* ui) { ui->Enable(IsCommandEnabled(ui->m_nID)); }

CSearchFrameWnd* DoShowSearchPalette(IPaletteManager* manager, XChartApp* app, CWnd* parent, bool show) {
  auto* hub = dynamic_cast<CChartAppImpl*>(app);
  if (hub)
    if (auto* panel = dynamic_cast<CSearchPanel*>(hub->getSearchPanel()))
      if (auto* frame = panel->frame()) {
        if (show) frame->ShowWindow(SW_SHOW);
        return frame;
      }
  auto* frame = new CSearchFrameWnd(manager);
  if (!frame->createSearch(app, parent)) {
    if (frame->GetSafeHwnd()) frame->DestroyWindow();
    else delete frame;
    return nullptr;
  }
  if (show) frame->ShowWindow(SW_SHOW);
  return frame;
}
