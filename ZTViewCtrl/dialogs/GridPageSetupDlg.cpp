#include "dialogs/GridPageSetupDlg.h"

#include <iterator>
#include <memory>

#include "ZTChart/elements/chart/CPrintHelper.h"
#include "ZTChart/elements/chart/IPrintDataHolder.h"
#include "core/ViewCtrlModule.h"
#include "platform/gdi/ResourceImages.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DialogTemplate.h"
#include "platform/ui/Printer.h"

namespace {

using D = CGridPageSetupDlg;

constexpr DLGITEMTEMPLATE kGridPageSetupDlgItems[] = {
    {EDlgItemKind::Button, -1, u"Orientation", 7, 7, 178, 44, BS_GROUPBOX},
    {EDlgItemKind::Text, D::IDC_PORTRAIT_ICON, u"", 14, 20, 20, 20, 0},
    {EDlgItemKind::Button, D::IDC_PORTRAIT, u"Por&trait", 38, 26, 50, 10, BS_AUTORADIOBUTTON | WS_GROUP | WS_TABSTOP},
    {EDlgItemKind::Text, D::IDC_LANDSCAPE_ICON, u"", 96, 20, 20, 20, 0},
    {EDlgItemKind::Button, D::IDC_LANDSCAPE, u"&Landscape", 120, 26, 56, 10, BS_AUTORADIOBUTTON},
    {EDlgItemKind::Text, -1, u"Paper si&ze:", 7, 60, 44, 8, 0},
    {EDlgItemKind::ComboBox, D::IDC_PAPER, u"", 54, 58, 131, 80, CBS_DROPDOWNLIST | WS_TABSTOP},
    {EDlgItemKind::Button, IDOK, u"OK", 81, 80, 50, 14, BS_DEFPUSHBUTTON | WS_TABSTOP},
    {EDlgItemKind::Button, IDCANCEL, u"Cancel", 135, 80, 50, 14, WS_TABSTOP},
};
constexpr DLGTEMPLATE kGridPageSetupDlgTemplate{D::IDD, u"Page Setup", DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU, 192, 101,
                                u"MS Shell Dlg", 8, kGridPageSetupDlgItems, std::size(kGridPageSetupDlgItems)};

}  // namespace

BEGIN_MESSAGE_MAP(CGridPageSetupDlg, CHelpDlg)
ON_BN_CLICKED(CGridPageSetupDlg::IDC_PORTRAIT, OnPortrait)
ON_BN_CLICKED(CGridPageSetupDlg::IDC_LANDSCAPE, OnLandscape)
ON_CBN_SELCHANGE(CGridPageSetupDlg::IDC_PAPER, OnPaperChange)
END_MESSAGE_MAP()

CGridPageSetupDlg::CGridPageSetupDlg(IPrintDataHolder* holder, UINT helpTopic, CWnd* parent)
    : CHelpDlg(kGridPageSetupDlgTemplate, parent), m_pHolder(holder), m_nHelpTopic(helpTopic) {}

CGridPageSetupDlg::~CGridPageSetupDlg() {
  for (CIcon* icon : m_icons) DestroyIcon(icon);
}

BOOL CGridPageSetupDlg::OnInitDialog() {
  CHelpDlg::OnInitDialog();
  const std::pair<int, UINT> icons[] = {{IDC_PORTRAIT_ICON, IDI_PORTRAIT}, {IDC_LANDSCAPE_ICON, IDI_LANDSCAPE}};
  for (int i = 0; i < 2; ++i) {
    if (!m_icons[i]) m_icons[i] = LoadIcon(getZTViewCtrlResHinstance(), MAKEINTRESOURCEW(icons[i].second));
    if (auto* place = dynamic_cast<CStatic*>(GetDlgItem(icons[i].first))) place->SetIcon(m_icons[i]);
  }
  if (!fillPapers()) GetDlgItem(IDC_PAPER)->EnableWindow(FALSE);
  if (auto* button = dynamic_cast<CButton*>(GetDlgItem(m_bLandscape ? IDC_LANDSCAPE : IDC_PORTRAIT)))
    button->SetCheck(BST_CHECKED);
  return TRUE;
}

bool CGridPageSetupDlg::fillPapers() {
  HGLOBAL devMode = nullptr, devNames = nullptr;
  if (m_pHolder) m_pHolder->GetPrintData(&devMode, &devNames);
  if (!devNames) return false;
  CPrintHelper printer(devMode, devNames);
  WCHAR* names = nullptr;
  WORD* papers = nullptr;
  int nameCount = 0, paperCount = 0;
  const bool listed = printer.GetPrinterPaperNames(names, nameCount) && printer.GetPrinterPapers(papers, paperCount) &&
                      nameCount == paperCount;
  const std::unique_ptr<WCHAR[]> ownNames(names);
  const std::unique_ptr<WORD[]> ownPapers(papers);
  if (!listed) return false;
  auto* box = dynamic_cast<CComboBox*>(GetDlgItem(IDC_PAPER));
  for (int i = 0; i < nameCount; ++i) {
    const int index = box->AddString(CString(names + size_t(i) * kPaperNameChars).GetString());
    box->SetItemData(index, papers[i]);
    if (papers[i] == m_nPaperSize) box->SetCurSel(index);
  }
  if (box->GetCurSel() < 0) box->SetCurSel(0);
  return true;
}

void CGridPageSetupDlg::OnPortrait() { m_bLandscape = false; }

void CGridPageSetupDlg::OnLandscape() { m_bLandscape = true; }

void CGridPageSetupDlg::OnPaperChange() {
  auto* box = dynamic_cast<CComboBox*>(GetDlgItem(IDC_PAPER));
  if (box && box->GetCurSel() >= 0) m_nPaperSize = int(box->GetItemData(box->GetCurSel()));
}
