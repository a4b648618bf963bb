#include "platform/ui/PropertySheet.h"

#include <QPushButton>
#include <QTabBar>
#include <algorithm>

#include "DialogUnits.h"
#include "DialogWidget.h"
#include "ModalLoop.h"
#include "platform/ui/Controls.h"
#include "platform/ui/WinApp.h"

namespace {

// The sheet's margins and buttons in dialog units of the dialog font.
constexpr int kMargin = 7, kButtonWidth = 50, kButtonHeight = 14, kButtonGap = 4;

QString ToQString(const CString& text) { return QString::fromUtf16(text.GetString(), text.GetLength()); }

}  // namespace

CPropertySheet::CPropertySheet(LPCWSTR caption, CWnd* parent, UINT selectPage)
    : m_caption(caption ? caption : u""), m_pParentWnd(parent), m_startPage(int(selectPage)),
      m_modal(std::make_unique<CModalLoop>()) {}

CPropertySheet::CPropertySheet(UINT captionId, CWnd* parent, UINT selectPage)
    : m_pParentWnd(parent), m_startPage(int(selectPage)), m_modal(std::make_unique<CModalLoop>()) {
  AfxLoadString(captionId, m_caption);
}

CPropertySheet::~CPropertySheet() {
  m_buttons.clear();
  DestroyWindow();
}

void CPropertySheet::AddPage(CPropertyPage* page) {
  if (!page) return;
  page->m_sheet = this;
  m_pages.push_back(page);
  if (m_tabs) {
    static_cast<QTabBar*>(m_tabs)->addTab(ToQString(page->GetTemplate() && page->GetTemplate()->caption
                                                        ? CString(page->GetTemplate()->caption)
                                                        : CString()));
  }
}

void CPropertySheet::RemovePage(CPropertyPage* page) {
  const int index = GetPageIndex(page);
  if (index < 0 || index == m_active) return;
  page->DestroyWindow();
  page->m_sheet = nullptr;
  m_disabledPages.erase(page);
  m_pages.erase(m_pages.begin() + index);
  if (m_active > index) --m_active;
  if (m_tabs) static_cast<QTabBar*>(m_tabs)->removeTab(index);
}

CPropertyPage* CPropertySheet::GetPage(int index) const {
  return index >= 0 && index < GetPageCount() ? m_pages[size_t(index)] : nullptr;
}

int CPropertySheet::GetPageIndex(const CPropertyPage* page) const {
  const auto found = std::find(m_pages.begin(), m_pages.end(), page);
  return found == m_pages.end() ? -1 : int(found - m_pages.begin());
}

CSize CPropertySheet::DialogUnits(int x, int y) const {
  const CDialogUnits units(u"MS Shell Dlg", 8);
  return CSize(units.X(x), units.Y(y));
}

CWnd* CPropertySheet::AddButton(UINT id, LPCWSTR text) {
  QWidget* widget = GetSafeHwnd();
  if (!widget || m_buttons.count(id)) return nullptr;
  auto* button = new QPushButton(text ? QString::fromUtf16(text) : QString(), widget);
  button->setAutoDefault(false);
  QObject::connect(button, &QPushButton::clicked, widget, [this, id] { SendMessage(WM_COMMAND, id, 0); });
  auto wrapper = std::make_unique<CButton>(button);
  wrapper->SetDlgCtrlID(int(id));
  CWnd* result = wrapper.get();
  m_buttons[id] = std::move(wrapper);
  // Help stays last.
  const auto help = std::find(m_buttonOrder.begin(), m_buttonOrder.end(), UINT(IDHELP));
  m_buttonOrder.insert(id == UINT(IDHELP) ? m_buttonOrder.end() : help, id);
  button->show();
  return result;
}

void CPropertySheet::CreateButtons() {
  if (IsWizard()) {
    AddButton(ID_WIZBACK, u"< &Back");
    AddButton(ID_WIZNEXT, u"&Next >");
    AddButton(ID_WIZFINISH, u"Finish");
    AddButton(IDCANCEL, u"Cancel");
  } else {
    AddButton(IDOK, u"OK");
    AddButton(IDCANCEL, u"Cancel");
    if (!(m_psh.dwFlags & PSH_NOAPPLYNOW)) {
      AddButton(ID_APPLY_NOW, u"&Apply");
      GetDlgItem(ID_APPLY_NOW)->EnableWindow(FALSE);
    }
  }
  AddButton(IDHELP, u"Help");
}

CWnd* CPropertySheet::GetDlgItem(int id) const {
  const auto found = m_buttons.find(UINT(id));
  return found == m_buttons.end() ? nullptr : found->second.get();
}

bool CPropertySheet::HelpWanted() const {
  if (m_psh.dwFlags & PSH_HASHELP) return true;
  return std::any_of(m_pages.begin(), m_pages.end(), [](const CPropertyPage* page) { return page->m_psp.dwFlags & PSP_HASHELP; });
}

void CPropertySheet::LayoutButtons() {
  const CSize button = DialogUnits(kButtonWidth, kButtonHeight);
  const CSize margin = DialogUnits(kMargin, kMargin);
  const int gap = DialogUnits(kButtonGap, 0).cx;
  int right = GetSafeHwnd()->width() - margin.cx;
  const int top = GetSafeHwnd()->height() - margin.cy - button.cy;
  for (auto id = m_buttonOrder.rbegin(); id != m_buttonOrder.rend(); ++id) {
    QWidget* widget = m_buttons[*id]->GetSafeHwnd();
    if (!widget->isVisibleTo(GetSafeHwnd())) continue;
    widget->setGeometry(right - button.cx, top, button.cx, button.cy);
    right -= button.cx + gap;
  }
}

void CPropertySheet::UpdateButtons() {
  if (CWnd* help = GetDlgItem(IDHELP)) help->ShowWindow(HelpWanted() ? SW_SHOW : SW_HIDE);
  if (!IsWizard()) return;
  const bool hasFinish = m_psh.dwFlags & PSH_WIZARDHASFINISH;
  const bool finish = m_wizardButtons & (PSWIZB_FINISH | PSWIZB_DISABLEDFINISH);
  GetDlgItem(ID_WIZBACK)->EnableWindow(m_wizardButtons & PSWIZB_BACK);
  GetDlgItem(ID_WIZNEXT)->EnableWindow(m_wizardButtons & PSWIZB_NEXT);
  GetDlgItem(ID_WIZNEXT)->ShowWindow(finish && !hasFinish ? SW_HIDE : SW_SHOW);
  GetDlgItem(ID_WIZFINISH)->ShowWindow(finish || hasFinish ? SW_SHOW : SW_HIDE);
  GetDlgItem(ID_WIZFINISH)->EnableWindow(m_wizardButtons & PSWIZB_FINISH);
}

void CPropertySheet::SetWizardButtons(DWORD flags) {
  m_wizardButtons = flags;
  if (GetSafeHwnd()) {
    UpdateButtons();
    LayoutButtons();
  }
}

BOOL CPropertySheet::SetActivePage(int index) {
  CPropertyPage* page = GetPage(index);
  if (!page || !GetSafeHwnd()) return FALSE;
  if (CPropertyPage* old = GetActivePage(); old && old != page) {
    if (!old->OnKillActive()) return FALSE;
    old->ShowWindow(SW_HIDE);
  }
  if (!page->GetSafeHwnd()) {
    if (!page->CreateDialogWindow(GetSafeHwnd(), true)) return FALSE;
    page->GetSafeHwnd()->move(m_pageArea.left, m_pageArea.top);
    page->OnInitDialog();
  }
  m_active = index;
  if (m_tabs) static_cast<QTabBar*>(m_tabs)->setCurrentIndex(index);
  if (m_tabControl && m_tabControl->GetSafeHwnd()) m_tabControl->SetCurSel(index);
  page->ShowWindow(SW_SHOW);
  page->OnSetActive();
  UpdateButtons();
  LayoutButtons();
  return TRUE;
}

void CPropertySheet::EnablePage(int index, bool enable) {
  const CPropertyPage* page = GetPage(index);
  if (!page) return;
  if (enable) m_disabledPages.erase(page);
  else m_disabledPages.insert(page);
  if (m_tabs) static_cast<QTabBar*>(m_tabs)->setTabEnabled(index, enable);
  if (enable || index != m_active) return;
  for (int step = 1; step < GetPageCount(); ++step) {
    const int next = (index + step) % GetPageCount();
    if (IsPageEnabled(next) && SetActivePage(next)) return;
  }
}

bool CPropertySheet::IsPageEnabled(int index) const {
  const CPropertyPage* page = GetPage(index);
  return page && !m_disabledPages.contains(page);
}

int CPropertySheet::PageOfTemplate(UINT templateId) const {
  for (int i = 0; i < GetPageCount(); ++i) {
    if (m_pages[size_t(i)]->GetTemplateId() == templateId) return i;
  }
  return -1;
}

void CPropertySheet::Go(LRESULT where, int step) {
  if (where == -1) return;
  const int target = where == 0 ? m_active + step : PageOfTemplate(UINT(where));
  SetActivePage(target);
}

BOOL CPropertySheet::OnCommand(WPARAM wParam, LPARAM lParam) {
  CPropertyPage* page = GetActivePage();
  switch (LOWORD(wParam)) {
    case ID_WIZNEXT:
      if (page && IsWizard() && (m_wizardButtons & PSWIZB_NEXT)) Go(page->OnWizardNext(), +1);
      return TRUE;
    case ID_WIZBACK:
      if (page && IsWizard() && (m_wizardButtons & PSWIZB_BACK)) Go(page->OnWizardBack(), -1);
      return TRUE;
    case ID_WIZFINISH:
      if (page && IsWizard() && (m_wizardButtons & PSWIZB_FINISH) && page->OnKillActive() && page->OnWizardFinish())
        EndDialog(ID_WIZFINISH);
      return TRUE;
    case IDOK:
      // The wizard's Enter is its Next or Finish.
      if (IsWizard()) return OnCommand(m_wizardButtons & PSWIZB_FINISH ? ID_WIZFINISH : ID_WIZNEXT, 0);
      if (!page || page->OnKillActive()) EndDialog(IDOK);
      return TRUE;
    case IDCANCEL:
      EndDialog(IDCANCEL);
      return TRUE;
    default:
      return CWnd::OnCommand(wParam, lParam);
  }
}

BOOL CPropertySheet::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) {
  const auto* header = reinterpret_cast<const NMHDR*>(lParam);
  if (!m_tabControl || !header || header->hwndFrom != m_tabControl->GetSafeHwnd() || header->code != TCN_SELCHANGE)
    return CWnd::OnNotify(wParam, lParam, result);
  const int chosen = m_tabControl->GetCurSel();
  if (!IsPageEnabled(chosen) || !SetActivePage(chosen)) m_tabControl->SetCurSel(m_active);
  *result = 0;
  return TRUE;
}

INT_PTR CPropertySheet::DoModal() {
  if (m_pages.empty() || GetSafeHwnd()) return -1;
  CWnd* owner = m_pParentWnd ? m_pParentWnd->GetTopLevelParent() : AfxGetMainWnd();
  auto* widget = new CDialogWidget(*this, owner ? owner->GetSafeHwnd() : nullptr);
  widget->setWindowFlags(DialogFlags(WS_CAPTION | WS_SYSMENU));
  widget->setWindowTitle(ToQString(m_caption));
  widget->setFont(CDialogUnits(u"MS Shell Dlg", 8).Font());
  widget->setWindowModality(Qt::ApplicationModal);
  AttachOwned(widget);
  const CSize pages = PageSize();
  const CSize margin = DialogUnits(kMargin, kMargin);
  int top = margin.cy;
  if (!IsWizard()) top += CreateTabs(widget, CPoint(margin.cx, top), pages.cx);
  m_pageArea = CRect(margin.cx, top, margin.cx + pages.cx, top + pages.cy);
  const CSize button = DialogUnits(kButtonWidth, kButtonHeight);
  widget->setFixedSize(pages.cx + 2 * margin.cx, m_pageArea.bottom + 2 * margin.cy + button.cy);
  CreateButtons();
  m_modal->Begin();
  SetActivePage(m_startPage < GetPageCount() ? m_startPage : 0);
  if (OnInitDialog() && !m_modal->Ended()) {
    UpdateButtons();
    LayoutButtons();
    m_modal->Show(widget, owner, m_caption.IsEmpty() ? CString(u"property sheet") : m_caption);
  }
  for (CPropertyPage* page : m_pages) page->DestroyWindow();
  m_active = -1;
  m_tabs = nullptr;
  m_buttons.clear();
  m_buttonOrder.clear();
  DestroyWindow();
  return m_modal->Result();
}

CSize CPropertySheet::PageSize() const {
  CSize pages(0, 0);
  for (CPropertyPage* page : m_pages) {
    const DLGTEMPLATE* pageTemplate = page->GetTemplate();
    if (!pageTemplate) continue;
    const CSize size = DialogUnits(pageTemplate->cx, pageTemplate->cy);
    pages = CSize(std::max(pages.cx, size.cx), std::max(pages.cy, size.cy));
  }
  return pages;
}

int CPropertySheet::CreateTabs(QWidget* sheet, CPoint at, int width) {
  if (m_tabControl) {
    // The sheet's tab control's usual id.
    constexpr UINT kTabControlId = 0x3020;
    const int height = DialogUnits(0, 14).cy;
    m_tabControl->Create(WS_VISIBLE, CRect(at.x, at.y, at.x + width, at.y + height), this, kTabControlId);
    for (CPropertyPage* page : m_pages) {
      const DLGTEMPLATE* pageTemplate = page->GetTemplate();
      m_tabControl->InsertItem(m_tabControl->GetItemCount(), pageTemplate && pageTemplate->caption ? pageTemplate->caption : u"");
    }
    return height;
  }
  auto* tabs = new QTabBar(sheet);
  m_tabs = tabs;
  for (CPropertyPage* page : m_pages) {
    const DLGTEMPLATE* pageTemplate = page->GetTemplate();
    tabs->addTab(pageTemplate && pageTemplate->caption ? QString::fromUtf16(pageTemplate->caption) : QString());
    tabs->setTabEnabled(tabs->count() - 1, !m_disabledPages.contains(page));
  }
  tabs->move(at.x, at.y);
  tabs->resize(width, tabs->sizeHint().height());
  QObject::connect(tabs, &QTabBar::tabBarClicked, sheet, [this](int index) {
    if (!IsPageEnabled(index) || !SetActivePage(index)) static_cast<QTabBar*>(m_tabs)->setCurrentIndex(m_active);
  });
  return tabs->height();
}

// With WS_POPUP the sheet is a modeless window of its own, owned by the parent's top-level
// window (or the main window), with its caption and no button row: its pages bring their own
// buttons. Its close box and Escape reach it as IDCANCEL, Enter as IDOK.
BOOL CPropertySheet::Create(CWnd* parent, DWORD style, DWORD) {
  const bool popup = style & WS_POPUP;
  if (m_pages.empty() || GetSafeHwnd() || (!popup && (!parent || !parent->GetSafeHwnd()))) return FALSE;
  QWidget* widget = nullptr;
  if (popup) {
    CWnd* owner = parent ? parent->GetTopLevelParent() : AfxGetMainWnd();
    widget = new CDialogWidget(*this, owner ? owner->GetSafeHwnd() : nullptr);
    widget->setWindowFlags(DialogFlags(WS_CAPTION | WS_SYSMENU));
    widget->setWindowTitle(ToQString(m_caption));
  } else {
    widget = new QWidget(parent->GetSafeHwnd());
  }
  widget->setFont(CDialogUnits(u"MS Shell Dlg", 8).Font());
  AttachOwned(widget);
  const CSize pages = PageSize();
  const CSize margin = popup ? DialogUnits(kMargin, kMargin) : CSize(0, 0);
  const int top = margin.cy + CreateTabs(widget, CPoint(margin.cx, margin.cy), pages.cx);
  m_pageArea = CRect(margin.cx, top, margin.cx + pages.cx, top + pages.cy);
  widget->resize(pages.cx + 2 * margin.cx, m_pageArea.bottom + margin.cy);
  SetActivePage(m_startPage < GetPageCount() ? m_startPage : 0);
  widget->setVisible(style & WS_VISIBLE);
  return TRUE;
}

void CPropertySheet::EndDialog(int result) { m_modal->End(result, GetSafeHwnd()); }
