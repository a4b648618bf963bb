#include "wizard/publish/CPbMarginsPg.h"

#include <QWidget>
#include <algorithm>
#include <cstdio>
#include <iterator>

#include "PubKit/CPubDocStructure.h"
#include "ZT5Wizard/CPublishManager.h"
#include "ZTViewCtrl/RegSettings.h"
#include "ZtCommon/TextMarks.h"
#include "platform/ResModule.h"
#include "platform/SysColors.h"
#include "platform/ui/DialogTemplate.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Messages.h"
#include "platform/ui/WindowStyles.h"
#include "publish/settings/CPublishMarginsWA.h"
#include "publish/settings/PdfPapers.h"

namespace {

constexpr UINT IDS_MARGINS_DESCRIPTION = 4215, IDS_OUT_OF_RANGE = 4171;
// The labels of the margins, which name the unit.
constexpr int IDC_TOP_LABEL = 4025, IDC_LEFT_LABEL = 4026, IDC_RIGHT_LABEL = 4027, IDC_BOTTOM_LABEL = 4028;
constexpr double kSpinStep = 0.025;

using P = CPbMarginsPg;
constexpr DWORD kEdit = ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP;

constexpr DLGITEMTEMPLATE kCPbMarginsPgItems[] = {
    {EDlgItemKind::Edit, P::IDC_DESCRIPTION, u"", 4, 4, 392, 22, ES_MULTILINE | ES_READONLY},
    {EDlgItemKind::Text, -1, u"&Paper Size", 4, 34, 60, 8, 0},
    {EDlgItemKind::ComboBox, P::IDC_PAPER, u"", 66, 32, 130, 120, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP},
    {EDlgItemKind::Text, -1, u"&Width [in]", 4, 52, 60, 8, 0},
    {EDlgItemKind::Edit, P::IDC_WIDTH, u"", 66, 50, 50, 12, kEdit},
    {EDlgItemKind::Text, -1, u"H&eight [in]", 124, 52, 44, 8, 0},
    {EDlgItemKind::Edit, P::IDC_HEIGHT, u"", 170, 50, 50, 12, kEdit},
    {EDlgItemKind::Text, IDC_TOP_LABEL, u"&Top", 4, 76, 60, 8, 0},
    {EDlgItemKind::Edit, P::IDC_TOP, u"", 66, 74, 50, 12, kEdit},
    {EDlgItemKind::UpDown, P::IDC_TOP_SPIN, u"", 116, 74, 10, 12, 0},
    {EDlgItemKind::Text, IDC_LEFT_LABEL, u"&Left", 4, 94, 60, 8, 0},
    {EDlgItemKind::Edit, P::IDC_LEFT, u"", 66, 92, 50, 12, kEdit},
    {EDlgItemKind::UpDown, P::IDC_LEFT_SPIN, u"", 116, 92, 10, 12, 0},
    {EDlgItemKind::Text, IDC_RIGHT_LABEL, u"&Right", 4, 112, 60, 8, 0},
    {EDlgItemKind::Edit, P::IDC_RIGHT, u"", 66, 110, 50, 12, kEdit},
    {EDlgItemKind::UpDown, P::IDC_RIGHT_SPIN, u"", 116, 110, 10, 12, 0},
    {EDlgItemKind::Text, IDC_BOTTOM_LABEL, u"&Bottom", 4, 130, 60, 8, 0},
    {EDlgItemKind::Edit, P::IDC_BOTTOM, u"", 66, 128, 50, 12, kEdit},
    {EDlgItemKind::UpDown, P::IDC_BOTTOM_SPIN, u"", 116, 128, 10, 12, 0},
    {EDlgItemKind::Button, P::IDC_SET_DEFAULT, u"Set As &Default", 4, 152, 100, 10, BS_AUTOCHECKBOX | WS_TABSTOP},
    {EDlgItemKind::Text, P::IDC_PAGE, u"", 236, 32, 160, 190, 0},
};
constexpr DLGTEMPLATE kCPbMarginsPgTemplate = {P::IDD, u"Publishing Options Wizard", WS_CHILD | DS_CONTROL, 400, 230,
                                   u"MS Shell Dlg", 8, kCPbMarginsPgItems, std::size(kCPbMarginsPgItems)};

// By side: left, top, right, bottom.
constexpr int kSideEdits[] = {P::IDC_LEFT, P::IDC_TOP, P::IDC_RIGHT, P::IDC_BOTTOM};
constexpr int kSideSpins[] = {P::IDC_LEFT_SPIN, P::IDC_TOP_SPIN, P::IDC_RIGHT_SPIN, P::IDC_BOTTOM_SPIN};
constexpr int kSideLabels[] = {IDC_LEFT_LABEL, IDC_TOP_LABEL, IDC_RIGHT_LABEL, IDC_BOTTOM_LABEL};

// The side of a control of the table; -1 for another id.
int SideOf(const int (&ids)[4], UINT id) {
  const auto* found = std::find(std::begin(ids), std::end(ids), int(id));
  return found == std::end(ids) ? -1 : int(found - std::begin(ids));
}

CString MarginsText(UINT id) {
  CString text;
  AfxLoadString(id, text);
  return text;
}

CString Number(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%g", value);
  return FromUtf8(text);
}

struct CFillScope {
  explicit CFillScope(bool& flag) : m_flag(flag), m_was(flag) { m_flag = true; }
  ~CFillScope() { m_flag = m_was; }
  bool& m_flag;
  bool m_was;
};

}  // namespace

BEGIN_MESSAGE_MAP(CPbMarginsPg, CXWizardPage)
ON_CBN_SELCHANGE(CPbMarginsPg::IDC_PAPER, OnPaperChange)
ON_EN_CHANGE(CPbMarginsPg::IDC_WIDTH, OnSizeTyped)
ON_EN_CHANGE(CPbMarginsPg::IDC_HEIGHT, OnSizeTyped)
ON_CONTROL_RANGE(EN_CHANGE, CPbMarginsPg::IDC_TOP, CPbMarginsPg::IDC_BOTTOM, OnMarginTyped)
ON_CONTROL_RANGE(EN_KILLFOCUS, CPbMarginsPg::IDC_TOP, CPbMarginsPg::IDC_BOTTOM, OnMarginLeft)
ON_NOTIFY_RANGE(UDN_DELTAPOS, CPbMarginsPg::IDC_TOP_SPIN, CPbMarginsPg::IDC_BOTTOM_SPIN, OnMarginSpin)
END_MESSAGE_MAP()

CPbMarginsPg::CPbMarginsPg(CPublishManager* manager, CPublishMarginsWA* action)
    : CXWizardPage(kCPbMarginsPgTemplate), m_publish(manager), m_margins(action), m_pids(manager),
      m_values(manager->GetXProject(), &m_pids) {}

BOOL CPbMarginsPg::OnInitDialog() {
  CXWizardPage::OnInitDialog();
  const CFillScope filling(m_filling);
  m_inches = InternationalOption(u"iMeasure") != CString(u"0");
  for (int side = 0; side < 4; ++side) {
    m_edits[side].SubclassDlgItem(kSideEdits[side], this);
    m_edits[side].SetUnit(CUnit(m_inches ? 0 : 1));
    CWnd* label = GetDlgItem(kSideLabels[side]);
    label->SetWindowText(label->GetWindowText() + (m_inches ? u" [in]" : u" [cm]"));
  }
  m_width.SubclassDlgItem(IDC_WIDTH, this);
  m_height.SubclassDlgItem(IDC_HEIGHT, this);
  CButton(GetDlgItem(IDC_SET_DEFAULT)->GetSafeHwnd()).SetCheck(BST_UNCHECKED);
  m_description.SubclassDlgItem(IDC_DESCRIPTION, this);
  m_description.SetReadOnly(TRUE);
  m_description.SetBackgroundColor(FALSE, GetSysColor(COLOR_BTNFACE));
  m_description.SetWindowText(MarginsText(IDS_MARGINS_DESCRIPTION));
  CWnd* place = GetDlgItem(IDC_PAGE);
  const QRect at = place->GetSafeHwnd()->geometry();
  place->ShowWindow(SW_HIDE);
  m_control.Create(nullptr, u"", WS_CHILD | WS_VISIBLE, CRect(at.left(), at.top(), at.right() + 1, at.bottom() + 1),
                   this, IDC_PAGE + 1);
  m_control.SetPgSettings(&m_values);
  m_control.SetMarginsEvents(this);
  FillPapers();
  return TRUE;
}

void CPbMarginsPg::FillPapers() {
  CComboBox papers = Papers();
  const LONG stored = m_pids.IsPidExists(CPublishMarginsWA::kPaperCode, -1) ? m_pids.GetParamLong(CPublishMarginsWA::kPaperCode, -1)
                                                                     : kCustomPaper;
  for (const PdfPaper& paper : PdfPapers()) {
    const int item = papers.AddString(paper.name);
    papers.SetItemData(item, DWORD_PTR(paper.code));
    if (paper.code == stored) papers.SetCurSel(item);
  }
  if (papers.GetCurSel() < 0) papers.SetCurSel(0);
}

int CPbMarginsPg::SelectedPaper() const {
  const CComboBox papers = Papers();
  const int item = papers.GetCurSel();
  return item >= 0 ? int(papers.GetItemData(item)) : kCustomPaper;
}

// The step has refreshed the job's paper for its orientation; the page shows it.
BOOL CPbMarginsPg::OnSetActive() {
  if (!CXWizardPage::OnSetActive()) return FALSE;
  if (IWizardSheet* sheet = getWizardPropSheet()) {
    sheet->DisablePrevStep(true);
    sheet->DisableNextStep(true, kStepNext | kStepLast | kStepFinish);
  }
  ApplyPaper();
  return TRUE;
}

void CPbMarginsPg::OnPaperChange() { ApplyPaper(); }

void CPbMarginsPg::ApplyPaper() {
  const int code = SelectedPaper();
  if (m_margins) m_margins->SetPaper(code);
  CDSize size;
  m_values.getPgSize(size);
  {
    const CFillScope filling(m_filling);
    m_width.SetValue(size.cx);
    m_height.SetValue(size.cy);
  }
  m_width.SetReadOnly(code != kCustomPaper);
  m_height.SetReadOnly(code != kCustomPaper);
  ShowMargins();
}

void CPbMarginsPg::OnSizeTyped() {
  if (m_filling) return;
  const double width = m_width.GetValue(), height = m_height.GetValue();
  if (width <= 0 || height <= 0) return;
  CPubDocStructure job(m_publish->GetXProject());
  job.SetPidManager(&m_pids);
  job.SetPDFPaperSize(CDSize(width, height));
  ShowMargins();
}

// Margins beyond a smaller paper's range come back within it.
void CPbMarginsPg::ShowMargins() {
  {
    const CFillScope filling(m_filling);
    for (int side = 0; side < 4; ++side) m_edits[side].SetValue(m_values.GetMargin(side) * UnitFactor());
  }
  Redraw();
}

void CPbMarginsPg::Redraw() {
  m_control.SetupRects();
  m_control.Invalidate();
}

void CPbMarginsPg::StoreMargin(int side, double inches) {
  m_values.SetMargin(side, inches);
  Redraw();
}

void CPbMarginsPg::TakeMargin(int side, bool report) {
  const double typed = m_edits[side].GetValue() / UnitFactor();
  const double high = m_values.GetMaxMargin(side);
  const double inRange = std::clamp(typed, 0.0, high);
  if (inRange != typed) {
    if (!report) return;
    if (!m_escape) {
      CString text = MarginsText(IDS_OUT_OF_RANGE);
      for (const double value : {0.0, high, inRange}) text = FillMark(text, u"%g", Number(value * UnitFactor()));
      AfxMessageBox(text, MB_OK | MB_ICONINFORMATION);
    }
    const CFillScope filling(m_filling);
    m_edits[side].SetValue(inRange * UnitFactor());
  }
  StoreMargin(side, inRange);
}

void CPbMarginsPg::OnMarginTyped(UINT id) {
  const int side = SideOf(kSideEdits, id);
  if (!m_filling && side >= 0) TakeMargin(side, false);
}

void CPbMarginsPg::OnMarginLeft(UINT id) {
  const int side = SideOf(kSideEdits, id);
  if (!m_filling && side >= 0) TakeMargin(side, true);
  m_escape = false;
}

// The up arrow asks for -1: the margin grows by a step of the page's unit.
void CPbMarginsPg::OnMarginSpin(UINT id, NMHDR* header, LRESULT* result) {
  *result = 0;
  const int side = SideOf(kSideSpins, id);
  const int delta = reinterpret_cast<NMUPDOWN*>(header)->iDelta;
  if (side < 0 || delta == 0) return;
  const double inches = std::clamp((m_edits[side].GetValue() - delta * kSpinStep) / UnitFactor(), 0.0,
                                   m_values.GetMaxMargin(side));
  {
    const CFillScope filling(m_filling);
    m_edits[side].SetValue(inches * UnitFactor());
  }
  StoreMargin(side, inches);
}

void CPbMarginsPg::OnDragged(int side) {
  const double inches = std::clamp(m_control.GetDragMargin(), 0.0, m_values.GetMaxMargin(side));
  m_values.SetMargin(side, inches);
  const CFillScope filling(m_filling);
  m_edits[side].SetValue(inches * UnitFactor());
}

// Escape ends a drag without leaving the wizard, and keeps a margin being left from asking.
BOOL CPbMarginsPg::PreTranslateMessage(MSG* message) {
  if (message->message == WM_KEYDOWN) {
    m_escape = message->wParam == VK_ESCAPE;
    if (m_escape && m_control.IsDrag()) {
      m_control.CancelDrag();
      return TRUE;
    }
  }
  return CXWizardPage::PreTranslateMessage(message);
}

bool CPbMarginsPg::SaveData(bool) {
  for (int side = 0; side < 4; ++side) TakeMargin(side, true);
  if (CButton(GetDlgItem(IDC_SET_DEFAULT)->GetSafeHwnd()).GetCheck() == BST_CHECKED && m_margins) m_margins->SetAsDefault();
  return true;
}
