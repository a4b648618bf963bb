#include "wizard/photos/CPhotoMgrSheet.h"

#include <QApplication>
#include <QLabel>
#include <QStyle>
#include <iterator>

#include "ImgKit/IZtImgMgr.h"
#include "ZT5Wizard/PhotoManager.h"
#include "ZTChart/view/CZTView.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Cursor.h"
#include "platform/ui/DialogTemplate.h"
#include "platform/ui/WindowStyles.h"
#include "platform/ui/WinApp.h"
#include "wizard/photos/CPhotoMgr.h"
#include "wizard/photos/CPhotoSizePg.h"

namespace PhotoManager {

namespace {

using AddField = CPhotoMgrAddField;
constexpr DLGITEMTEMPLATE kAddFieldItems[] = {
    {EDlgItemKind::Text, AddField::IDC_ICON, u"", 7, 7, 20, 20, 0},
    {EDlgItemKind::Text, -1,
     u"There is not a defined field in your project where the data type is picture. Would you like to add a "
     u"picture field? ",
     34, 7, 180, 26, 0},
    {EDlgItemKind::Button, AddField::IDC_TO_ALL_BOXES, u"Add new field to all the boxes in your chart?", 34, 38, 180, 10,
     BS_AUTOCHECKBOX | WS_TABSTOP},
    {EDlgItemKind::Button, IDOK, u"&Yes", 60, 56, 50, 14, BS_DEFPUSHBUTTON | WS_TABSTOP},
    {EDlgItemKind::Button, IDCANCEL, u"&No", 116, 56, 50, 14, BS_PUSHBUTTON | WS_TABSTOP},
};
constexpr DLGTEMPLATE kAddFieldTemplate = {AddField::IDD, u"Photo Manager", WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME,
                                           221, 77, u"MS Shell Dlg", 8, kAddFieldItems, std::size(kAddFieldItems)};

}  // namespace

CPhotoMgrSheet::CPhotoMgrSheet(XChart* chart, CWnd* parent)
    : CHelpPropertySheet(IDS_CAPTION, parent, 0, kHelpId), m_chart(chart), m_manager(std::make_unique<CPhotoMgr>(chart)) {
  m_psh.dwFlags |= PSH_NOAPPLYNOW;
  m_page.SetChart(chart);
  // An empty or partly read rule set shows as such.
  m_manager->LoadInfo();
  m_sizePage = std::make_unique<CPhotoSizePg>(m_manager->GetXProperty());
  if (IZtImgMgr* images = m_manager->GetZtImgMgr()) images->setNotify(&m_page);
  AddPage(&m_page);
  AddPage(m_sizePage.get());
  m_page.SetPHGen(this);
}

CPhotoMgrSheet::~CPhotoMgrSheet() {
  if (IZtImgMgr* images = m_manager->GetZtImgMgr()) images->setNotify(nullptr);
  m_manager->SetPhotoList(nullptr);
}

BOOL CPhotoMgrSheet::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (LOWORD(wParam) != IDOK) return CHelpPropertySheet::OnCommand(wParam, lParam);
  CPropertyPage* active = GetActivePage();
  if (active && !active->OnKillActive()) return TRUE;
  if (m_sizePage->GetSafeHwnd()) m_sizePage->doApply();
  m_page.OnOK();
  EndDialog(IDOK);
  return TRUE;
}

bool CPhotoMgrSheet::DoPhotoGeneration() {
  if (!m_manager->DoPhotoGeneration()) return false;
  m_manager->SaveInfo();
  return true;
}

CPhotoMgrAddField::CPhotoMgrAddField(CWnd* parent) : CDialog(kAddFieldTemplate, parent) {}

BOOL CPhotoMgrAddField::OnInitDialog() {
  CDialog::OnInitDialog();
  CButton(GetDlgItem(IDC_TO_ALL_BOXES)->GetSafeHwnd()).SetCheck(m_toAllBoxes ? BST_CHECKED : BST_UNCHECKED);
  if (auto* icon = qobject_cast<QLabel*>(GetDlgItem(IDC_ICON)->GetSafeHwnd()))
    icon->setPixmap(QApplication::style()->standardIcon(QStyle::SP_MessageBoxQuestion).pixmap(32, 32));
  return TRUE;
}

BOOL CPhotoMgrAddField::OnCommand(WPARAM wParam, LPARAM lParam) {
  switch (LOWORD(wParam)) {
    case IDOK:
      m_toAllBoxes = CButton(GetDlgItem(IDC_TO_ALL_BOXES)->GetSafeHwnd()).GetCheck() == BST_CHECKED;
      EndDialog(IDOK);
      return TRUE;
    case IDCANCEL:
      EndDialog(IDCANCEL);
      return TRUE;
    default:
      return CDialog::OnCommand(wParam, lParam);
  }
}

}  // namespace PhotoManager

bool DoRunPhotoManager(XChart* chart, CZTView* view) {
  PhotoManager::CPhotoMgrSheet sheet(chart, view);
  if (sheet.DoModal() != IDOK || sheet.IsUserCancel()) return false;
  if (CWnd* main = AfxGetMainWnd()) main->UpdateWindow();
  CWaitCursor wait;
  return sheet.DoPhotoGeneration();
}

bool DoShowAddFieldMessageBox(bool& addToAllBoxes) {
  PhotoManager::CPhotoMgrAddField dialog(AfxGetMainWnd());
  if (dialog.DoModal() != IDOK) return false;
  addToAllBoxes = dialog.m_toAllBoxes;
  return true;
}
