#include "wizard/CXWizardPropSheet.h"

#include <QFontMetrics>
#include <QSizeGrip>
#include <QWidget>
#include <algorithm>

#include "ZT5Wizard/CWizardAction.h"
#include "ZT5Wizard/CWizardManager.h"
#include "platform/ui/Cursor.h"
#include "platform/ui/Messages.h"
#include "wizard/CStatisticDlg.h"
#include "sheets/SheetPlacement.h"

namespace {

constexpr UINT IDS_FINISH = 4068, IDS_PUBLISH = 4069, IDS_STATISTIC = 4587, IDS_LAST = 4588;
// The buttons of the row in their order.
constexpr UINT kButtonTable[] = {CXWizardPropSheet::IDC_VIEWS, CXWizardPropSheet::IDC_STATISTIC, ID_WIZBACK,
                                 ID_WIZNEXT, CXWizardPropSheet::IDC_LAST, ID_WIZFINISH, IDOK, IDCANCEL,
                                 ID_APPLY_NOW, IDHELP};
// The buttons PreventBtnClick remembers, in the order of their remembered states.
constexpr UINT kRememberedButtons[] = {CXWizardPropSheet::IDC_LAST, ID_WIZNEXT, ID_WIZBACK, ID_WIZFINISH};
// A button is at least its text's width and this much.
constexpr int kTextRoom = 5;
// Where the extra buttons start, before the row places them.
constexpr int kExtraLeft = 10, kExtraAboveBottom = 50;
// In dialog units: the sheet's margins, a button's size and the gap behind Cancel.
constexpr int kMargin = 7, kButtonWidth = 50, kButtonHeight = 14, kCancelGap = 11;

CString LoadText(UINT id) {
  CString text;
  AfxLoadString(id, text);
  return text;
}

DWORD WizardFlag(UINT id) {
  switch (id) {
    case ID_WIZBACK:
      return PSWIZB_BACK;
    case ID_WIZNEXT:
      return PSWIZB_NEXT;
    case ID_WIZFINISH:
      return PSWIZB_FINISH;
    default:
      return 0;
  }
}

// A button's text as it shows, mnemonic marks taken out.
QString ShownText(const CString& text) {
  QString shown = QString::fromUtf16(text.GetString(), text.GetLength());
  shown.replace("&&", "\x01").remove('&').replace("\x01", "&");
  return shown;
}

}  // namespace

CXWizardPage* CWizardPagesList::GetAt(int index) const {
  return index >= 0 && index < GetCount() ? m_pages[size_t(index)].get() : nullptr;
}

BEGIN_MESSAGE_MAP(CXWizardPropSheet, CHelpPropertySheet)
ON_MESSAGE(CXWizardPropSheet::UM_SHOWSTATISTIC, OnShowStatistic)
ON_WM_SIZE()
ON_WM_DESTROY()
END_MESSAGE_MAP()

CXWizardPropSheet::CXWizardPropSheet(CWizardManager* manager, const WCHAR* caption, const WCHAR* name, CWnd* parent,
                                     UINT selectPage)
    : CHelpPropertySheet(caption, parent, selectPage, -1), m_pManager(manager), m_strName(name ? name : u"") {
  SetWizardMode();
  m_psh.dwFlags |= PSH_WIZARDHASFINISH;
}

CXWizardPropSheet::CXWizardPropSheet(CWizardManager* manager, UINT captionId, const WCHAR* name, CWnd* parent,
                                     UINT selectPage)
    : CXWizardPropSheet(manager, LoadText(captionId).GetString(), name, parent, selectPage) {}

CXWizardPropSheet::~CXWizardPropSheet() {
  if (m_pManager && m_pManager->GetWizardPropSheet() == this) m_pManager->SetWizardPropSheet(nullptr);
}

void CXWizardPropSheet::initPages() {
  m_pManager->SetWizardPropSheet(this);
  m_bValidActions = AddPagesFrom(0);
}

bool CXWizardPropSheet::AddPagesFrom(int first) {
  CWizardActionList* actions = m_pManager->GetActionList();
  for (int i = first; i < actions->GetCount(); ++i) {
    CWizardAction* action = actions->GetAt(i);
    if (!action->CheckSource()) return false;
    // A step without a page would put every later page out of step with its step.
    CXWizardPage* page = action->CreatePage();
    if (!page) return false;
    if (!page->GetAction()) page->setAction(action);
    m_pages.AddTail(page);
    *this + page;
  }
  return true;
}

void CXWizardPropSheet::RebuildPropSheet() {
  if (m_pages.GetCount() != 1) return;
  if (m_pManager->GetRunMode() == kRunShortcut && !m_bIgnoreShortcutMode) return;
  m_bValidActions = AddPagesFrom(1) && m_bValidActions;
}

CXWizardPropSheet& CXWizardPropSheet::operator+(CXWizardPage* page) {
  AddPage(page);
  page->SetIWizardSheet(this);
  return *this;
}

void CXWizardPropSheet::RenameFinishButton(bool publish) {
  if (CWnd* finish = GetDlgItem(ID_WIZFINISH)) finish->SetWindowText(LoadText(publish ? IDS_PUBLISH : IDS_FINISH));
}

void CXWizardPropSheet::HideStatistics(bool hide) { PostMessage(UM_SHOWSTATISTIC, WPARAM(hide), 0); }

void CXWizardPropSheet::EnableStatistics(bool enable) {
  if (CWnd* statistic = GetDlgItem(IDC_STATISTIC)) statistic->EnableWindow(enable);
}

LRESULT CXWizardPropSheet::OnShowStatistic(WPARAM hide, LPARAM) {
  if (CWnd* statistic = GetDlgItem(IDC_STATISTIC)) {
    if (hide) statistic->EnableWindow(FALSE);
    statistic->ShowWindow(hide ? SW_HIDE : SW_SHOW);
  }
  if (CWnd* help = GetDlgItem(IDHELP)) help->ShowWindow(SW_HIDE);
  LayoutButtons();
  return 0;
}

void CXWizardPropSheet::showStatistic() {
  CStatisticDlg dialog(m_pManager, this);
  dialog.DoModal();
}

BOOL CXWizardPropSheet::OnCommand(WPARAM wParam, LPARAM lParam) {
  switch (LOWORD(wParam)) {
    case IDC_STATISTIC:
      showStatistic();
      return TRUE;
    case IDC_VIEWS:
      showViews();
      return TRUE;
    case IDC_LAST:
      GotoLast();
      return TRUE;
    case ID_WIZFINISH:
      GotoFinish();
      return TRUE;
    case IDHELP:
      doHelp();
      return CHelpPropertySheet::OnCommand(wParam, lParam);
    default:
      return CHelpPropertySheet::OnCommand(wParam, lParam);
  }
}

bool CXWizardPropSheet::RunActivePage() {
  auto* page = dynamic_cast<CXWizardPage*>(GetActivePage());
  if (page && !(page->SaveData(true) && page->IsValid())) return false;
  CWizardAction* current = m_pManager->GetCurrentAction();
  return current && current->OnNext() && current->Execute();
}

int CXWizardPropSheet::RunSteps(int first, int end) {
  CWizardActionList* actions = m_pManager->GetActionList();
  for (int i = first; i < end; ++i) {
    CWizardAction* action = actions->GetAt(i);
    if (!action->Load() || !action->Execute()) return i;
  }
  return -1;
}

bool CXWizardPropSheet::GotoFinish() {
  CWaitCursor wait;
  auto* page = dynamic_cast<CXWizardPage*>(GetActivePage());
  if (page && !(page->SaveData(true) && page->IsValid())) return false;
  SetFinishPressed(true);
  CWizardAction* current = m_pManager->GetCurrentAction();
  if (!current || !current->OnNext() || !current->Execute()) {
    SetFinishPressed(false);
    return false;
  }
  const int failed = RunSteps(m_pManager->GetPageNumber(current) + 1, m_pManager->GetActionList()->GetCount());
  SetFinishPressed(false);
  if (failed >= 0) {
    SetActivePage(failed);
    return false;
  }
  EndDialog(ID_WIZFINISH);
  return true;
}

bool CXWizardPropSheet::GotoLast() {
  PreventBtnClick(1, 0);
  CWaitCursor wait;
  const int last = m_pManager->GetActionList()->GetCount() - 1;
  if (!GetActivePage() || !RunActivePage() ||
      RunSteps(m_pManager->GetPageNumber(m_pManager->GetCurrentAction()) + 1, last) >= 0) {
    PreventBtnClick(0, 0);
    return false;
  }
  SetActivePage(last);
  PreventBtnClick(0, 0);
  return true;
}

bool CXWizardPropSheet::IsButtonEnabled(UINT id) const {
  CWnd* button = GetDlgItem(int(id));
  return button && button->IsWindowEnabled();
}

void CXWizardPropSheet::EnableButton(UINT id, bool enable) {
  if (const DWORD flag = WizardFlag(id)) {
    const DWORD flags = GetWizardButtons();
    SetWizardButtons(enable ? flags | flag : flags & ~flag);
  } else if (CWnd* button = GetDlgItem(int(id))) {
    button->EnableWindow(enable);
  }
}

void CXWizardPropSheet::PreventBtnClick(int disable, int) {
  if (disable) {
    for (size_t i = 0; i < std::size(kRememberedButtons); ++i) m_remembered[i] = IsButtonEnabled(kRememberedButtons[i]);
    for (const UINT id : {UINT(IDC_LAST), ID_WIZNEXT, UINT(IDCANCEL), ID_WIZBACK, ID_WIZFINISH}) EnableButton(id, false);
    return;
  }
  const bool first = GetActiveIndex() == 0, last = GetActiveIndex() == GetPageCount() - 1;
  EnableButton(IDC_LAST, first || (!last && m_remembered[0]));
  EnableButton(ID_WIZNEXT, first || (!last && m_remembered[1]));
  EnableButton(ID_WIZBACK, last || (!first && m_remembered[2]));
  EnableButton(IDCANCEL, true);
  EnableButton(ID_WIZFINISH, true);
}

void CXWizardPropSheet::CheckButtons() {
  const int active = GetActiveIndex();
  const bool last = active == GetPageCount() - 1;
  EnableButton(IDC_LAST, !last);
  EnableButton(ID_WIZNEXT, !last);
  EnableButton(ID_WIZBACK, active != 0);
  EnableButton(ID_WIZFINISH, active != 0);
}

void CXWizardPropSheet::DisableNextStep(bool enable, unsigned long mask) {
  if (mask & kStepNext) EnableButton(ID_WIZNEXT, enable);
  if (mask & kStepLast) EnableButton(IDC_LAST, enable);
  if (mask & kStepFinish) EnableButton(ID_WIZFINISH, enable);
}

void CXWizardPropSheet::DisablePrevStep(bool enable) { EnableButton(ID_WIZBACK, enable); }

BOOL CXWizardPropSheet::OnInitDialog() {
  const BOOL result = CHelpPropertySheet::OnInitDialog();
  SetWizardBtns();
  HideStatistics(true);
  MakeResizable();
  return result;
}

bool CXWizardPropSheet::SetWizardBtns() {
  const CSize size = DialogUnits(kButtonWidth, kButtonHeight);
  for (const UINT id : kButtonTable) {
    if (CWnd* button = GetDlgItem(int(id))) button->GetSafeHwnd()->resize(size.cx, size.cy);
  }
  RenameFinishButton(false);
  QWidget* sheet = GetSafeHwnd();
  for (const auto& [id, text] : {std::pair{UINT(IDC_STATISTIC), IDS_STATISTIC}, std::pair{UINT(IDC_LAST), IDS_LAST}}) {
    CWnd* button = AddButton(id, LoadText(text));
    if (!button) return false;
    button->GetSafeHwnd()->setGeometry(kExtraLeft, sheet->height() - kExtraAboveBottom, size.cx, size.cy);
  }
  CorrectSizeForLocalization();
  m_buttonsSized = true;
  return true;
}

void CXWizardPropSheet::CorrectSizeForLocalization() {
  const QFontMetrics metrics(GetSafeHwnd()->font());
  for (const UINT id : kButtonTable) {
    CWnd* button = GetDlgItem(int(id));
    if (!button) continue;
    QWidget* widget = button->GetSafeHwnd();
    const int text = metrics.horizontalAdvance(ShownText(button->GetWindowText()));
    if (widget->width() + kTextRoom < text) widget->resize(text + kTextRoom, widget->height());
  }
}

void CXWizardPropSheet::LayoutButtons() {
  if (!m_buttonsSized) return CHelpPropertySheet::LayoutButtons();
  QWidget* sheet = GetSafeHwnd();
  struct Placed {
    QWidget* button;
    bool stretchBefore;
    int gapAfter;
  };
  std::vector<Placed> row;
  for (const UINT id : kButtonTable) {
    CWnd* button = id == IDC_VIEWS ? nullptr : GetDlgItem(int(id));
    if (!button || !button->GetSafeHwnd()->isVisibleTo(sheet)) continue;
    const bool grouped = id == ID_WIZNEXT || id == IDC_LAST;
    row.push_back({button->GetSafeHwnd(), !row.empty() && !grouped, id == IDCANCEL ? DialogUnits(kCancelGap, 0).cx : 0});
  }
  const CSize margin = DialogUnits(kMargin, kMargin);
  int used = 0, stretches = 1;
  for (const Placed& placed : row) {
    used += placed.button->width() + placed.gapAfter;
    stretches += placed.stretchBefore ? 1 : 0;
  }
  const int stretch = std::max(0, sheet->width() - 2 * margin.cx - used) / stretches;
  int x = margin.cx + stretch;
  for (const Placed& placed : row) {
    if (placed.stretchBefore) x += stretch;
    placed.button->move(x, sheet->height() - margin.cy - placed.button->height());
    x += placed.button->width() + placed.gapAfter;
  }
}

void CXWizardPropSheet::MakeResizable() {
  QWidget* sheet = GetSafeHwnd();
  m_initialSize = CSize(sheet->width(), sheet->height());
  sheet->setMinimumSize(sheet->size());
  sheet->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
  sheet->setWindowFlag(Qt::MSWindowsFixedSizeDialogHint, false);
  m_grip = new QSizeGrip(sheet);
  m_grip->show();
  if (const std::optional<CRect> place = SheetPlacement::Load(m_strName)) {
    sheet->move(place->left, place->top);
    sheet->resize(std::max(place->Width(), m_initialSize.cx), std::max(place->Height(), m_initialSize.cy));
  }
  OnSize(0, sheet->width(), sheet->height());
}

void CXWizardPropSheet::OnSize(UINT, int cx, int cy) {
  if (!m_grip) return;
  // The pages take what the sheet grew by; the buttons stay along the bottom.
  const CSize grown(cx - m_initialSize.cx, cy - m_initialSize.cy);
  for (int i = 0; i < GetPageCount(); ++i) {
    CPropertyPage* page = GetPage(i);
    const DLGTEMPLATE* pageTemplate = page->GetTemplate();
    if (!page->GetSafeHwnd() || !pageTemplate) continue;
    const CSize size = DialogUnits(pageTemplate->cx, pageTemplate->cy);
    page->GetSafeHwnd()->setFixedSize(size.cx + grown.cx, size.cy + grown.cy);
  }
  LayoutButtons();
  const QSize grip = m_grip->sizeHint();
  m_grip->setGeometry(cx - grip.width(), cy - grip.height(), grip.width(), grip.height());
}

void CXWizardPropSheet::OnDestroy() {
  CRect place;
  GetWindowRect(&place);
  if (m_grip) SheetPlacement::Save(m_strName, place);
  m_grip = nullptr;
}
