#include "ZTViewCtrl/PageSetupDlg.h"

#include <QTabBar>
#include <QWidget>
#include <algorithm>
#include <cmath>
#include <iterator>
#include <string>

#include "ZTChart/elements/chart/CPrintHelper.h"
#include "ZTViewCtrl/RegSettings.h"
#include "ZTViewCtrl/Unit.h"
#include "controls/NumberText.h"
#include "core/ViewCtrlModule.h"
#include "dialogs/GridPageSetupDlg.h"
#include "platform/ResModule.h"
#include "platform/gdi/ResourceImages.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DialogTemplate.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Printer.h"

int CPageSetupDlg::m_iLastPage = 0;

namespace {

constexpr UINT IDS_PAGE = 12631, IDS_MARGINS = 12146, IDS_MARGIN_RANGE = 12207, IDS_MASTER_SCALE_RANGE = 12337;
constexpr double kCmPerInch = 2.54;
constexpr int kPageWidth = 262, kPageHeight = 210;

using P = CPageSetupPage;
using M = CMarginsPage;
using D = CPageSetupDlg;

constexpr DWORD kRadio = BS_AUTORADIOBUTTON, kCheck = BS_AUTOCHECKBOX | WS_TABSTOP,
                kEdit = ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP;

constexpr DLGITEMTEMPLATE kPageItems[] = {
    {EDlgItemKind::Button, -1, u"Orientation", 6, 4, 250, 34, BS_GROUPBOX},
    {EDlgItemKind::Text, P::IDC_PORTRAIT_ICON, u"", 14, 13, 20, 20, 0},
    {EDlgItemKind::Button, P::IDC_PORTRAIT, u"Por&trait", 38, 20, 60, 10, kRadio | WS_GROUP | WS_TABSTOP},
    {EDlgItemKind::Text, P::IDC_LANDSCAPE_ICON, u"", 110, 13, 20, 20, 0},
    {EDlgItemKind::Button, P::IDC_LANDSCAPE, u"&Landscape", 134, 20, 60, 10, kRadio},
    {EDlgItemKind::Text, -1, u"Paper si&ze:", 6, 46, 50, 8, 0},
    {EDlgItemKind::ComboBox, P::IDC_PAPER, u"", 60, 44, 196, 80, CBS_DROPDOWNLIST | WS_TABSTOP},
    {EDlgItemKind::Button, -1, u"Scaling", 6, 60, 250, 80, BS_GROUPBOX},
    {EDlgItemKind::Button, P::IDC_ADJUST, u"&Adjust to:", 14, 72, 56, 10, kRadio | WS_GROUP | WS_TABSTOP},
    {EDlgItemKind::Edit, P::IDC_PERCENT, u"100", 74, 71, 30, 12, kEdit},
    {EDlgItemKind::UpDown, P::IDC_PERCENT_SPIN, u"", 104, 71, 10, 12, 0},
    {EDlgItemKind::Button, P::IDC_FIT, u"&Fit to:", 14, 88, 56, 10, kRadio},
    {EDlgItemKind::Edit, P::IDC_WIDE, u"1", 74, 87, 30, 12, kEdit},
    {EDlgItemKind::UpDown, P::IDC_WIDE_SPIN, u"", 104, 87, 10, 12, 0},
    {EDlgItemKind::Text, -1, u"Page(s) &wide by", 118, 89, 56, 8, 0},
    {EDlgItemKind::Edit, P::IDC_TALL, u"1", 176, 87, 30, 12, kEdit},
    {EDlgItemKind::UpDown, P::IDC_TALL_SPIN, u"", 206, 87, 10, 12, 0},
    {EDlgItemKind::Text, -1, u"tall", 220, 89, 20, 8, 0},
    {EDlgItemKind::Button, P::IDC_UNIFORM, u"&Uniform scaling for all sub-charts", 24, 104, 180, 10, kCheck},
    {EDlgItemKind::Button, P::IDC_UNIFORM_MASTER, u"U&niform scaling for all master page elements", 24, 116, 190,
     10, kCheck},
    {EDlgItemKind::Text, -1, u"&Scale to:", 150, 128, 36, 8, 0},
    {EDlgItemKind::Edit, P::IDC_MASTER_SCALE, u"100", 188, 126, 30, 12, kEdit},
    {EDlgItemKind::UpDown, P::IDC_MASTER_SPIN, u"", 218, 126, 10, 12, 0},
    {EDlgItemKind::Button, P::IDC_OVERLAP, u"&Include an overlap between chart pages", 6, 146, 200, 10, kCheck},
    {EDlgItemKind::Button, P::IDC_COMMENTS, u"Print co&mments as displayed on charts", 6, 158, 200, 10, kCheck},
    {EDlgItemKind::Button, P::IDC_ORDER_GROUP, u"Page order", 6, 170, 250, 36, BS_GROUPBOX},
    {EDlgItemKind::Button, P::IDC_DOWN_OVER, u"&Down, then Over", 14, 182, 80, 10, kRadio | WS_GROUP | WS_TABSTOP},
    {EDlgItemKind::Button, P::IDC_OVER_DOWN, u"&Over, then Down", 14, 194, 80, 10, kRadio},
    {EDlgItemKind::Text, P::IDC_ORDER_FRAME, u"", 120, 177, 44, 28, 0},
    {EDlgItemKind::Text, P::IDC_ORDER_PICTURE, u"", 122, 178, 40, 26, 0},
};
constexpr DLGTEMPLATE kPageTemplate{P::IDD, nullptr, WS_CHILD | DS_CONTROL, kPageWidth, kPageHeight, u"MS Shell Dlg",
                                    8, kPageItems, std::size(kPageItems)};

constexpr DLGITEMTEMPLATE kMarginItems[] = {
    {EDlgItemKind::Text, M::IDC_LEFT_LABEL, u"&Left [in]", 6, 8, 56, 8, 0},
    {EDlgItemKind::Edit, M::IDC_LEFT, u"", 6, 18, 50, 12, kEdit},
    {EDlgItemKind::UpDown, M::IDC_LEFT_SPIN, u"", 56, 18, 10, 12, 0},
    {EDlgItemKind::Text, M::IDC_TOP_LABEL, u"&Top [in]", 6, 36, 56, 8, 0},
    {EDlgItemKind::Edit, M::IDC_TOP, u"", 6, 46, 50, 12, kEdit},
    {EDlgItemKind::UpDown, M::IDC_TOP_SPIN, u"", 56, 46, 10, 12, 0},
    {EDlgItemKind::Text, M::IDC_RIGHT_LABEL, u"&Right [in]", 6, 64, 56, 8, 0},
    {EDlgItemKind::Edit, M::IDC_RIGHT, u"", 6, 74, 50, 12, kEdit},
    {EDlgItemKind::UpDown, M::IDC_RIGHT_SPIN, u"", 56, 74, 10, 12, 0},
    {EDlgItemKind::Text, M::IDC_BOTTOM_LABEL, u"&Bottom [in]", 6, 92, 56, 8, 0},
    {EDlgItemKind::Edit, M::IDC_BOTTOM, u"", 6, 102, 50, 12, kEdit},
    {EDlgItemKind::UpDown, M::IDC_BOTTOM_SPIN, u"", 56, 102, 10, 12, 0},
    {EDlgItemKind::Text, M::IDC_CONTROL, u"", 80, 8, 170, 120, 0},
    {EDlgItemKind::Button, 12810, u"Center on Page", 6, 136, 250, 26, BS_GROUPBOX},
    {EDlgItemKind::Button, M::IDC_HORIZONTALLY, u"Hori&zontally", 14, 147, 80, 10, kCheck},
    {EDlgItemKind::Button, M::IDC_VERTICALLY, u"&Vertically", 100, 147, 80, 10, kCheck},
    {EDlgItemKind::Button, M::IDC_MIN_MARGINS, u"&Use the Minimum Margins for this Printer", 6, 170, 200, 10, kCheck},
};
constexpr DLGTEMPLATE kMarginTemplate{M::IDD, nullptr, WS_CHILD | DS_CONTROL, kPageWidth, kPageHeight,
                                      u"MS Shell Dlg", 8, kMarginItems, std::size(kMarginItems)};

constexpr DLGITEMTEMPLATE kDialogItems[] = {
    {EDlgItemKind::Button, D::IDC_APPLY_GROUP, u"Apply to:", 7, 232, 140, 24, BS_GROUPBOX},
    {EDlgItemKind::Button, D::IDC_APPLY_PROJECT, u"&Entire Project", 14, 242, 60, 10, kRadio | WS_GROUP | WS_TABSTOP},
    {EDlgItemKind::Button, D::IDC_APPLY_CHART, u"&Current Chart", 80, 242, 60, 10, kRadio},
    {EDlgItemKind::Button, IDOK, u"OK", 7, 262, 50, 14, BS_DEFPUSHBUTTON | WS_TABSTOP},
    {EDlgItemKind::Button, IDCANCEL, u"Cancel", 61, 262, 50, 14, WS_TABSTOP},
    {EDlgItemKind::Button, D::IDC_PRINT, u"&Print...", 115, 262, 50, 14, WS_TABSTOP},
    {EDlgItemKind::Button, D::IDC_PREVIEW, u"Print Pre&view", 169, 262, 50, 14, WS_TABSTOP},
    {EDlgItemKind::Button, D::IDC_OPTIONS, u"&Options...", 223, 262, 50, 14, WS_TABSTOP},
};
constexpr DLGTEMPLATE kDialogTemplate{D::IDD, u"Page Setup", DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU, 280,
                                      282, u"MS Shell Dlg", 8, kDialogItems, std::size(kDialogItems)};

// The papers offered without the printer's list, with the strings of their names.
constexpr std::pair<int, UINT> kFixedPaperNames[] = {{1, 12338}, {9, 12344},  {5, 12441},
                                                     {8, 12442}, {12, 12443}, {13, 12444}};

double Rounded(double value, int precision) {
  const double m = std::pow(10.0, precision);
  return std::trunc(m * (value + 0.5 / m)) / m;
}

}  // namespace

// --- base page ---

CBasePageSetupPage::CBasePageSetupPage(const DLGTEMPLATE& page, IPageSetupPagesOwner* owner, UINT titleId)
    : CHelpDlg(page, nullptr), m_pOwner(owner) {
  AfxLoadString(titleId, m_title);
}

bool CBasePageSetupPage::CreatePage(CWnd* dialog) {
  if (!CreateDialogWindow(dialog ? dialog->GetSafeHwnd() : nullptr, true)) return false;
  OnInitDialog();
  return true;
}

bool CBasePageSetupPage::checked(int id) const {
  CWnd* item = GetDlgItem(id);
  return item && CButton(item->GetSafeHwnd()).GetCheck() == BST_CHECKED;
}

void CBasePageSetupPage::check(int id, bool on) {
  if (CWnd* item = GetDlgItem(id)) CButton(item->GetSafeHwnd()).SetCheck(on ? BST_CHECKED : BST_UNCHECKED);
}

void CBasePageSetupPage::enable(int id, bool on) {
  if (CWnd* item = GetDlgItem(id)) item->EnableWindow(on ? TRUE : FALSE);
}

void CBasePageSetupPage::show(int id, bool on) {
  if (CWnd* item = GetDlgItem(id)) item->GetSafeHwnd()->setVisible(on);
}

CString CBasePageSetupPage::text(int id) const {
  CWnd* item = GetDlgItem(id);
  return item ? item->GetWindowText() : CString();
}

void CBasePageSetupPage::setText(int id, const CString& value) {
  if (CWnd* item = GetDlgItem(id)) item->SetWindowText(value);
}

// --- "Page" tab ---

BEGIN_MESSAGE_MAP(CPageSetupPage, CBasePageSetupPage)
ON_BN_CLICKED(CPageSetupPage::IDC_PORTRAIT, OnOrientation)
ON_BN_CLICKED(CPageSetupPage::IDC_LANDSCAPE, OnOrientation)
ON_CBN_SELCHANGE(CPageSetupPage::IDC_PAPER, OnPaperChange)
ON_MESSAGE(CPageSetupPage::UM_PAPER_CHOSEN, OnPaperChosen)
ON_BN_CLICKED(CPageSetupPage::IDC_ADJUST, OnScaling)
ON_BN_CLICKED(CPageSetupPage::IDC_FIT, OnScaling)
ON_BN_CLICKED(CPageSetupPage::IDC_UNIFORM_MASTER, OnScaling)
ON_EN_CHANGE(CPageSetupPage::IDC_PERCENT, OnAdjustTyped)
ON_EN_CHANGE(CPageSetupPage::IDC_WIDE, OnFitTyped)
ON_EN_CHANGE(CPageSetupPage::IDC_TALL, OnFitTyped)
ON_NOTIFY_RANGE(UDN_DELTAPOS, CPageSetupPage::IDC_PERCENT_SPIN, CPageSetupPage::IDC_MASTER_SPIN, OnSpin)
ON_BN_CLICKED(CPageSetupPage::IDC_DOWN_OVER, OnPageOrder)
ON_BN_CLICKED(CPageSetupPage::IDC_OVER_DOWN, OnPageOrder)
END_MESSAGE_MAP()

CPageSetupPage::CPageSetupPage(IPageSetupPagesOwner* owner) : CBasePageSetupPage(kPageTemplate, owner, IDS_PAGE) {}

CPageSetupPage::~CPageSetupPage() {
  for (CIcon* icon : m_icons) DestroyIcon(icon);
}

BOOL CPageSetupPage::OnInitDialog() {
  CBasePageSetupPage::OnInitDialog();
  const HINSTANCE module = getZTViewCtrlResHinstance();
  const std::pair<int, UINT> icons[] = {{IDC_PORTRAIT_ICON, CGridPageSetupDlg::IDI_PORTRAIT},
                                        {IDC_LANDSCAPE_ICON, CGridPageSetupDlg::IDI_LANDSCAPE}};
  for (int i = 0; i < 2; ++i) {
    if (!m_icons[i]) m_icons[i] = LoadIcon(module, MAKEINTRESOURCEW(icons[i].second));
    if (auto* place = dynamic_cast<CStatic*>(GetDlgItem(icons[i].first))) place->SetIcon(m_icons[i]);
  }
  const UINT pictures[] = {IDB_DOWN_OVER, IDB_OVER_DOWN};
  for (int i = 0; i < 2; ++i) {
    QImage picture;
    if (LoadResourceImage(module, MAKEINTRESOURCEW(pictures[i]), RT_BITMAP, picture))
      m_orderBitmaps[i].CreateFromPixels(picture);
  }
  AfxLoadString(IDS_MASTER_SCALE_RANGE, m_masterRange);
  m_masterScale.SetOutOfRangeErrorFormat(m_masterRange.GetString());
  m_percent.SubclassDlgItem(IDC_PERCENT, this);
  m_wide.SubclassDlgItem(IDC_WIDE, this);
  m_tall.SubclassDlgItem(IDC_TALL, this);
  m_masterScale.SubclassDlgItem(IDC_MASTER_SCALE, this);
  fillPapers();
  UpdatePage(true);
  return TRUE;
}

void CPageSetupPage::fillPapers() {
  CComboBox papers(GetDlgItem(IDC_PAPER)->GetSafeHwnd());
  papers.ResetContent();
  const int code = m_pOwner->getPageSettings()->paperSize;
  CPrintHelper printer(m_pOwner->GetDevModeHandle(), m_pOwner->GetDevNamesHandle());
  WCHAR* names = nullptr;
  WORD* codes = nullptr;
  int nameCount = 0, codeCount = 0;
  const bool haveNames = m_pOwner->GetDevNamesHandle() && printer.GetPrinterPaperNames(names, nameCount);
  if (haveNames) {
    const bool haveCodes = printer.GetPrinterPapers(codes, codeCount) && codeCount == nameCount;
    for (int i = 0; haveCodes && i < nameCount; ++i) {
      const CString name(names + size_t(i) * kPaperNameChars);
      if (name.IsEmpty()) continue;
      const int index = papers.AddString(name.GetString());
      papers.SetItemData(index, codes[i]);
      if (codes[i] == code) papers.SetCurSel(index);
    }
    if (!haveCodes) enable(IDC_PAPER, false);
  } else {
    for (const auto& [paper, nameId] : kFixedPaperNames) {
      CString name;
      AfxLoadString(nameId, name);
      const int index = papers.AddString(name.GetString());
      papers.SetItemData(index, DWORD_PTR(paper));
      if (paper == code) papers.SetCurSel(index);
    }
  }
  if (papers.GetCurSel() < 0 && papers.GetCount() > 0) papers.SetCurSel(0);
  delete[] names;
  delete[] codes;
}

// The uniform boxes follow Fit; the scale also needs the master-page box.
void CPageSetupPage::enableUniform() {
  const bool fit = checked(IDC_FIT) && !m_pOwner->IsUniformDisabled() && !m_pOwner->IsBookMode();
  enable(IDC_UNIFORM, fit);
  enable(IDC_UNIFORM_MASTER, fit);
  enable(IDC_MASTER_SCALE, fit && checked(IDC_UNIFORM_MASTER));
  enable(IDC_MASTER_SPIN, fit && checked(IDC_UNIFORM_MASTER));
}

void CPageSetupPage::showOrderPicture() {
  if (auto* picture = dynamic_cast<CStatic*>(GetDlgItem(IDC_ORDER_PICTURE)))
    picture->SetBitmap(&m_orderBitmaps[checked(IDC_OVER_DOWN) ? 1 : 0]);
}

void CPageSetupPage::UpdatePage(bool all) {
  m_bLoading = true;
  const CPageSettings& s = *m_pOwner->getPageSettings();
  check(IDC_PORTRAIT, !s.landscape);
  check(IDC_LANDSCAPE, s.landscape);
  CComboBox papers(GetDlgItem(IDC_PAPER)->GetSafeHwnd());
  for (int i = 0; i < papers.GetCount(); ++i)
    if (papers.GetItemData(i) == s.paperSize) papers.SetCurSel(i);
  if (all) {
    const bool book = m_pOwner->IsBookMode();
    m_percent.SetValue(book ? 100 : s.percent);
    m_wide.SetValue(book ? 1 : s.pagesAcross);
    m_tall.SetValue(book ? 1 : s.pagesDown);
    check(IDC_ADJUST, book || !s.fitToPage);
    check(IDC_FIT, !book && s.fitToPage);
    check(IDC_OVERLAP, s.pageGap);
    check(IDC_COMMENTS, s.printComments);
    if (!m_pOwner->IsUniformDisabled()) {
      check(IDC_UNIFORM, s.uniformScaling);
      check(IDC_UNIFORM_MASTER, s.uniformMasterScaling);
      m_masterScale.SetValue(s.masterPercent);
    }
    check(IDC_DOWN_OVER, !s.acrossFirst);
    check(IDC_OVER_DOWN, s.acrossFirst);
    showOrderPicture();
    for (const int id : {IDC_ADJUST, IDC_FIT, IDC_PERCENT, IDC_PERCENT_SPIN, IDC_WIDE, IDC_WIDE_SPIN, IDC_TALL,
                         IDC_TALL_SPIN, IDC_OVERLAP, IDC_COMMENTS})
      enable(id, !book);
    for (const int id : {IDC_ORDER_GROUP, IDC_ORDER_FRAME, IDC_ORDER_PICTURE, IDC_DOWN_OVER, IDC_OVER_DOWN})
      show(id, !book);
    enableUniform();
  }
  m_bLoading = false;
}

void CPageSetupPage::OnScaling() {
  if (!m_bLoading) enableUniform();
}

void CPageSetupPage::OnAdjustTyped() {
  if (m_bLoading) return;
  check(IDC_ADJUST, true);
  check(IDC_FIT, false);
  enableUniform();
}

void CPageSetupPage::OnFitTyped() {
  if (m_bLoading) return;
  check(IDC_FIT, true);
  check(IDC_ADJUST, false);
  enableUniform();
}

// The up arrow asks for -1 and counts up.
void CPageSetupPage::OnSpin(UINT id, NMHDR* header, LRESULT* result) {
  *result = 0;
  CDigitalEdit* edit = id == IDC_PERCENT_SPIN ? &m_percent
                       : id == IDC_WIDE_SPIN  ? &m_wide
                       : id == IDC_TALL_SPIN  ? &m_tall
                       : id == IDC_MASTER_SPIN ? &m_masterScale
                                               : nullptr;
  const int delta = reinterpret_cast<NMUPDOWN*>(header)->iDelta;
  if (!edit || delta == 0) return;
  if (delta < 0) edit->Up(1);
  else edit->Down(1);
}

void CPageSetupPage::OnPageOrder() { showOrderPicture(); }

void CPageSetupPage::paperRoundTrip() {
  CPageSettings& s = *m_pOwner->getPageSettings();
  CPrintHelper printer(m_pOwner->GetDevModeHandle(), m_pOwner->GetDevNamesHandle());
  printer.UpdateDevMode(s);
  printer.UpdatePageSettings(s);
  m_pOwner->Update();
}

void CPageSetupPage::OnOrientation() {
  if (m_bLoading) return;
  m_pOwner->getPageSettings()->landscape = checked(IDC_LANDSCAPE);
  paperRoundTrip();
}

void CPageSetupPage::OnPaperChange() {
  if (!m_bLoading) PostMessage(UM_PAPER_CHOSEN);
}

LRESULT CPageSetupPage::OnPaperChosen(WPARAM, LPARAM) {
  CComboBox papers(GetDlgItem(IDC_PAPER)->GetSafeHwnd());
  const int index = papers.GetCurSel();
  if (index < 0) return 0;
  const auto code = uint16_t(papers.GetItemData(index));
  CPageSettings& s = *m_pOwner->getPageSettings();
  if (code == s.paperSize) return 0;
  s.paperSize = code;
  paperRoundTrip();
  return 0;
}

bool CPageSetupPage::Validate() {
  CPageSettings& s = *m_pOwner->getPageSettings();
  if (!m_pOwner->IsBookMode()) {
    if (!m_percent.Verify(true) || !m_wide.Verify(true) || !m_tall.Verify(true)) return false;
    if (m_masterScale.IsWindowEnabled() && !m_masterScale.Verify(true)) return false;
    int percent = s.percent, wide = s.pagesAcross, tall = s.pagesDown, master = s.masterPercent;
    m_percent.GetValue(percent);
    m_wide.GetValue(wide);
    m_tall.GetValue(tall);
    s.percent = uint16_t(percent);
    s.pagesAcross = wide;
    s.pagesDown = tall;
    s.fitToPage = checked(IDC_FIT);
    if (!m_pOwner->IsUniformDisabled()) {
      s.uniformScaling = checked(IDC_UNIFORM);
      s.uniformMasterScaling = checked(IDC_UNIFORM_MASTER);
    }
    if (checked(IDC_UNIFORM_MASTER) && m_masterScale.GetValue(master)) s.masterPercent = uint16_t(master);
    s.pageGap = checked(IDC_OVERLAP);
    s.acrossFirst = checked(IDC_OVER_DOWN);
    s.printComments = checked(IDC_COMMENTS);
  }
  s.landscape = checked(IDC_LANDSCAPE);
  CComboBox papers(GetDlgItem(IDC_PAPER)->GetSafeHwnd());
  if (papers.GetCurSel() >= 0) s.paperSize = uint16_t(papers.GetItemData(papers.GetCurSel()));
  return true;
}

// --- "Margins" tab ---

// Edits 12125 to 12134 and spins 12124 to 12133 (the labels between them send nothing).
BEGIN_MESSAGE_MAP(CMarginsPage, CBasePageSetupPage)
ON_BN_CLICKED(CMarginsPage::IDC_MIN_MARGINS, OnMinMargins)
ON_CONTROL_RANGE(EN_CHANGE, CMarginsPage::IDC_TOP, CMarginsPage::IDC_BOTTOM, OnMarginTyped)
ON_CONTROL_RANGE(EN_SETFOCUS, CMarginsPage::IDC_TOP, CMarginsPage::IDC_BOTTOM, OnMarginFocus)
ON_NOTIFY_RANGE(UDN_DELTAPOS, CMarginsPage::IDC_TOP_SPIN, CMarginsPage::IDC_BOTTOM_SPIN, OnMarginSpin)
END_MESSAGE_MAP()

namespace {

constexpr int kSideEdits[] = {M::IDC_LEFT, M::IDC_TOP, M::IDC_RIGHT, M::IDC_BOTTOM};
constexpr int kSideSpins[] = {M::IDC_LEFT_SPIN, M::IDC_TOP_SPIN, M::IDC_RIGHT_SPIN, M::IDC_BOTTOM_SPIN};
constexpr int kSideLabels[] = {M::IDC_LEFT_LABEL, M::IDC_TOP_LABEL, M::IDC_RIGHT_LABEL, M::IDC_BOTTOM_LABEL};
constexpr const char16_t* kSideNames[] = {u"&Left", u"&Top", u"&Right", u"&Bottom"};

double& Side(CDRect& rect, int side) {
  switch (side) {
    case 0: return rect.left;
    case 1: return rect.top;
    case 2: return rect.right;
    default: return rect.bottom;
  }
}

// The side (0 to 3) of a control of the table; -1 for another id.
int SideOf(const int (&ids)[4], UINT id) {
  const auto* found = std::find(std::begin(ids), std::end(ids), int(id));
  return found == std::end(ids) ? -1 : int(found - std::begin(ids));
}

// Sets a flag for as long as it lives.
struct CFlagScope {
  explicit CFlagScope(bool& flag) : m_flag(flag) { m_flag = true; }
  ~CFlagScope() { m_flag = false; }
  bool& m_flag;
};

}  // namespace

CMarginsPage::CMarginsPage(IPageSetupPagesOwner* owner)
    : CBasePageSetupPage(kMarginTemplate, owner, IDS_MARGINS), m_settings(owner->getPageSettings()) {}

BOOL CMarginsPage::OnInitDialog() {
  CBasePageSetupPage::OnInitDialog();
  m_bUS = InternationalOption(u"iMeasure") != CString(u"0");
  for (int side = 0; side < 4; ++side) {
    m_edits[side].SubclassDlgItem(kSideEdits[side], this);
    m_edits[side].SetUnit(CUnit(m_bUS ? 0 : 1));
    setText(kSideLabels[side], CString(kSideNames[side]) + (m_bUS ? u" [in]" : u" [cm]"));
  }
  CWnd* place = GetDlgItem(IDC_CONTROL);
  const QRect at = place->GetSafeHwnd()->geometry();
  m_control.Create(nullptr, u"", WS_CHILD | WS_VISIBLE, CRect(at.left(), at.top(), at.right() + 1, at.bottom() + 1),
                   this, IDC_CONTROL + 1);
  m_control.SetPgSettings(&m_settings);
  m_control.SetMarginsEvents(this);
  m_control.SetMarker(this);
  UpdatePage(true);
  return TRUE;
}

double CMarginsPage::unitFactor() const { return m_bUS ? 1.0 : kCmPerInch; }

void CMarginsPage::limits(int side, double& low, double& high) {
  CDRect least, most;
  m_settings.getMinMargins(least);
  m_settings.getMaxMargins(most);
  const int precision = CUnit(m_bUS ? 0 : 1).GetPrecision();
  low = Rounded(Side(least, side) * unitFactor(), precision);
  high = Rounded(Side(most, side) * unitFactor(), precision);
}

void CMarginsPage::storeMargin(int side, double shown) {
  CDRect margins;
  m_settings.getMargins(margins);
  Side(margins, side) = shown / unitFactor();
  m_settings.setMargins(margins);
}

// The page's own texts are not typing.
void CMarginsPage::showMargins() {
  const CFlagScope updating(m_bUpdating);
  CDRect margins;
  m_settings.getMargins(margins);
  for (int side = 0; side < 4; ++side) m_edits[side].SetValue(Side(margins, side) * unitFactor());
}

void CMarginsPage::applyMinMargins() {
  const bool minimum = m_settings.isUseMinMargins();
  if (minimum) showMargins();
  for (int side = 0; side < 4; ++side) {
    enable(kSideEdits[side], !minimum);
    enable(kSideSpins[side], !minimum);
  }
  m_control.EnableWindow(minimum ? FALSE : TRUE);
  m_control.Invalidate();
}

void CMarginsPage::UpdatePage(bool all) {
  m_control.SetupRects();
  showMargins();
  check(IDC_MIN_MARGINS, m_settings.isUseMinMargins());
  if (all) {
    const bool book = m_pOwner->IsBookMode();
    for (const int id : {12810, int(IDC_HORIZONTALLY), int(IDC_VERTICALLY)}) show(id, !book);
    check(IDC_HORIZONTALLY, m_pOwner->getPageSettings()->centerHorizontally);
    check(IDC_VERTICALLY, m_pOwner->getPageSettings()->centerVertically);
  }
  applyMinMargins();
}

void CMarginsPage::OnMinMargins() {
  m_settings.setUseMinMargins(checked(IDC_MIN_MARGINS));
  applyMinMargins();
}

// A typed value within the side's range is stored at once; one outside waits for Validate.
void CMarginsPage::OnMarginTyped(UINT id) {
  const int side = SideOf(kSideEdits, id);
  if (m_bUpdating || side < 0) return;
  double low = 0, high = 0;
  limits(side, low, high);
  const double value = m_edits[side].GetValue();
  if (value < low - 1e-6 || value > high + 1e-6) return;
  storeMargin(side, value);
  m_control.SetupRects();
  m_control.Invalidate();
}

void CMarginsPage::OnMarginFocus(UINT id) {
  const int side = SideOf(kSideEdits, id);
  if (side >= 0) SelectMargin(side + 1, false);
}

// The up arrow asks for -1: the margin grows by a step.
void CMarginsPage::OnMarginSpin(UINT id, NMHDR* header, LRESULT* result) {
  *result = 0;
  const int side = SideOf(kSideSpins, id);
  const double step = reinterpret_cast<NMUPDOWN*>(header)->iDelta * kSpinStep * unitFactor();
  if (side < 0 || step == 0) return;
  const CFlagScope updating(m_bUpdating);
  double low = 0, high = 0;
  limits(side, low, high);
  const double value = std::clamp(m_edits[side].GetValue() - step, low, high);
  m_edits[side].SetValue(value);
  storeMargin(side, value);
  m_control.SetupRects();
  m_control.Invalidate();
}

void CMarginsPage::takeDrag(int side) {
  const double value = m_control.GetDragMargin();
  if (value <= 0) return;
  const CFlagScope updating(m_bUpdating);
  double low = 0, high = 0;
  limits(side, low, high);
  const double shown = std::clamp(value * unitFactor(), low, high);
  storeMargin(side, shown);
  m_edits[side].SetValue(shown);
}

void CMarginsPage::SelectMargin(int kind, bool focus) {
  m_prevMarked = m_marked;
  m_marked = kind >= 1 && kind <= 4 ? kind : 0;
  m_control.UpdateMarker();
  if (focus && m_marked) GetDlgItem(kSideEdits[m_marked - 1])->SetFocus();
}

bool CMarginsPage::Validate() {
  CPageSettings& s = *m_pOwner->getPageSettings();
  if (!m_pOwner->IsBookMode()) {
    s.centerHorizontally = checked(IDC_HORIZONTALLY);
    s.centerVertically = checked(IDC_VERTICALLY);
  }
  CDRect margins;
  m_settings.getMargins(margins);
  for (int side = 0; side < 4; ++side) {
    double low = 0, high = 0;
    limits(side, low, high);
    const double value = m_edits[side].GetValue();
    if (value < low - 1e-6 || value > high + 1e-6) {
      CString format;
      AfxLoadString(IDS_MARGIN_RANGE, format);
      const std::string low8 = std::to_string(low), high8 = std::to_string(high);
      format.Replace(u"%g", FromUtf8(low8.substr(0, low8.find_last_not_of('0') + 1)).GetString());
      format.Replace(u"%g", FromUtf8(high8.substr(0, high8.find_last_not_of('0') + 1)).GetString());
      AfxMessageBox(format.GetString(), MB_OK | MB_ICONEXCLAMATION);
      m_edits[side].SetSel(0, -1);
      m_edits[side].SetFocus();
      return false;
    }
    Side(margins, side) = value / unitFactor();
  }
  if (!m_settings.isUseMinMargins()) m_settings.setMargins(margins);
  return true;
}

// --- the dialog ---

BEGIN_MESSAGE_MAP(CPageSetupDlg, CHelpDlg)
ON_BN_CLICKED(CPageSetupDlg::IDC_PRINT, OnPrint)
ON_BN_CLICKED(CPageSetupDlg::IDC_PREVIEW, OnPreview)
ON_BN_CLICKED(CPageSetupDlg::IDC_OPTIONS, OnOptions)
END_MESSAGE_MAP()

CPageSetupDlg::CPageSetupDlg(const CPageSettings* settings, CWnd* parent)
    : CHelpDlg(kDialogTemplate, parent),
      m_settings(settings ? *settings : CPageSettings()),
      m_page(this),
      m_margins(this),
      m_pages{&m_page, &m_margins} {
  CPrintHelper::GetAppPrintCopy(m_hDevMode, m_hDevNames);
}

CPageSetupDlg::~CPageSetupDlg() = default;

BOOL CPageSetupDlg::OnInitDialog() {
  CHelpDlg::OnInitDialog();
  QWidget* dialog = GetSafeHwnd();
  m_pTabs = new QTabBar(dialog);
  m_pTabs->setGeometry(8, 6, dialog->width() - 16, 24);
  for (CBasePageSetupPage* page : m_pages) {
    m_pTabs->addTab(QString::fromUtf16(page->GetTitle().GetString(), page->GetTitle().GetLength()));
    if (!page->CreatePage(this)) break;
    page->GetSafeHwnd()->move(10, 32);
    page->GetSafeHwnd()->hide();
  }
  const std::pair<int, int> buttons[] = {{IDC_PRINT, 4}, {IDC_PREVIEW, 2}, {IDC_OPTIONS, 1}};
  int slot = 0;
  QPoint places[3];
  for (int i = 0; i < 3; ++i) places[i] = GetDlgItem(buttons[i].first)->GetSafeHwnd()->pos();
  for (const auto& [id, bit] : buttons) {
    QWidget* button = GetDlgItem(id)->GetSafeHwnd();
    const bool shown = (m_buttons & bit) != 0;
    button->setVisible(shown);
    button->setEnabled(m_hDevMode != nullptr);
    if (shown) button->move(places[slot++]);
  }
  if (m_bHideApplyTo) {
    for (const int id : {IDC_APPLY_GROUP, IDC_APPLY_PROJECT, IDC_APPLY_CHART}) GetDlgItem(id)->GetSafeHwnd()->hide();
    shortenBelowTabs();
  } else {
    CButton(GetDlgItem(m_bApplyToProject ? IDC_APPLY_PROJECT : IDC_APPLY_CHART)->GetSafeHwnd()).SetCheck(BST_CHECKED);
  }
  QObject::connect(m_pTabs, &QTabBar::tabBarClicked, [this](int index) { SelectTab(index); });
  m_current = -1;
  const int last = m_iLastPage >= 0 && m_iLastPage < int(m_pages.size()) ? m_iLastPage : 0;
  SelectTab(last);
  return TRUE;
}

// Without the apply-to group the buttons sit 10 pixels below the pages and the dialog ends below them.
void CPageSetupDlg::shortenBelowTabs() {
  int pagesBottom = 0;
  for (CBasePageSetupPage* page : m_pages)
    if (page->GetSafeHwnd()) pagesBottom = std::max(pagesBottom, page->GetSafeHwnd()->y() + page->GetSafeHwnd()->height());
  QWidget* dialog = GetSafeHwnd();
  QWidget* ok = GetDlgItem(IDOK)->GetSafeHwnd();
  const int margin = dialog->height() - (ok->y() + ok->height());
  const int top = pagesBottom + 10;
  for (const int id : {IDOK, IDCANCEL, IDC_PRINT, IDC_PREVIEW, IDC_OPTIONS}) {
    QWidget* button = GetDlgItem(id)->GetSafeHwnd();
    button->move(button->x(), top);
  }
  dialog->setFixedHeight(top + ok->height() + margin);
}

bool CPageSetupDlg::SelectTab(int index) {
  if (index < 0 || index >= int(m_pages.size()) || !m_pages[size_t(index)]->GetSafeHwnd()) return false;
  if (m_current >= 0 && m_current != index && !m_pages[size_t(m_current)]->Validate()) {
    m_pTabs->setCurrentIndex(m_current);
    return false;
  }
  if (m_current >= 0) m_pages[size_t(m_current)]->GetSafeHwnd()->hide();
  m_current = index;
  m_iLastPage = index;
  m_pages[size_t(index)]->UpdatePage(true);
  m_pages[size_t(index)]->GetSafeHwnd()->show();
  m_pTabs->setCurrentIndex(index);
  return true;
}

void CPageSetupDlg::Update() {
  for (CBasePageSetupPage* page : m_pages)
    if (page->GetSafeHwnd()) page->UpdatePage(false);
}

void CPageSetupDlg::OnOK() {
  if (m_current >= 0 && !m_pages[size_t(m_current)]->Validate()) return;
  CWnd* project = GetDlgItem(IDC_APPLY_PROJECT);
  m_bApplyToProject = project && CButton(project->GetSafeHwnd()).GetCheck() == BST_CHECKED;
  CHelpDlg::OnOK();
}

void CPageSetupDlg::OnPrint() {
  if (m_current >= 0 && !m_pages[size_t(m_current)]->Validate()) return;
  EndDialog(kPrint);
}

void CPageSetupDlg::OnPreview() {
  if (m_current >= 0 && !m_pages[size_t(m_current)]->Validate()) return;
  EndDialog(kPrintPreview);
}

void CPageSetupDlg::OnOptions() {
  CPrintHelper printer(m_hDevMode, m_hDevNames);
  if (!printer.ShowPrintProperties(this)) return;
  printer.UpdatePageSettings(m_settings);
  for (CBasePageSetupPage* page : m_pages)
    if (page->GetSafeHwnd()) page->UpdatePage(true);
}
