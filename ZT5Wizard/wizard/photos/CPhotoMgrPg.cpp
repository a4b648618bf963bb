#include "wizard/photos/CPhotoMgrPg.h"

#include <algorithm>

#include <QLabel>
#include <QPixmap>
#include <iterator>
#include <string>

#include "ImgKit/IZtImage.h"
#include "ImgKit/IZtImgMgr.h"
#include "Widgetry/FtpConnect.h"
#include "platform/gdi/CBitmap.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DialogTemplate.h"
#include "platform/ui/FolderDialog.h"
#include "platform/ui/MsgMap.h"
#include "platform/ui/WindowStyles.h"
#include "vlx/XChFieldDef.h"
#include "vlx/XChPosition.h"
#include "vlx/XData.h"
#include "vlx/XIterator.h"
#include "VLZtxx/utils/DefaultStyles.h"
#include "wizard/photos/CPhotoList.h"
#include "wizard/photos/CPhotoMgr.h"
#include "wizard/photos/Listed.h"
#include "wizard/photos/CZTImageDnldProgressDlg.h"
#include "wizard/photos/FtpPhotoFetcher.h"

namespace PhotoManager {

namespace {

using Page = CPhotoMgrPg;
constexpr UINT IDS_SELECT_LOCATION = 4302, IDS_EMBEDDED = 4349, IDS_LINK = 4350, IDS_FIRST_TEMPLATE = 4939;
constexpr int kTemplates = 5, kFtpHelpId = 103;
constexpr DWORD kPageCombo = CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP;
constexpr DWORD kPageRadio = BS_AUTORADIOBUTTON | WS_TABSTOP;
constexpr DLGITEMTEMPLATE kPageItems[] = {
    {EDlgItemKind::Text, -1, u"Choose &photo column:", 7, 9, 80, 8, 0},
    {EDlgItemKind::ComboBox, Page::IDC_PHOTO_COLUMN, u"", 90, 7, 120, 100, kPageCombo},
    {EDlgItemKind::Text, -1, u"T&arget location:", 7, 27, 80, 8, 0},
    {EDlgItemKind::Edit, Page::IDC_LOCATION, u"", 90, 25, 150, 13, ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP},
    {EDlgItemKind::Button, Page::IDC_BROWSE, u"&Browse...", 244, 24, 50, 14, BS_PUSHBUTTON | WS_TABSTOP},
    {EDlgItemKind::Button, Page::IDC_DISK, u"&Disk/Network", 90, 42, 60, 10, kPageRadio | WS_GROUP},
    {EDlgItemKind::Button, Page::IDC_FTP, u"F&TP", 152, 42, 30, 10, kPageRadio},
    {EDlgItemKind::Button, Page::IDC_HTTP, u"&HTTP", 186, 42, 34, 10, kPageRadio},
    {EDlgItemKind::ComboBox, Page::IDC_STORE_TYPE, u"", 244, 41, 50, 60, kPageCombo | WS_GROUP},
    {EDlgItemKind::Button, -1, u"Photo Generator:", 7, 58, 200, 64, BS_GROUPBOX},
    {EDlgItemKind::Text, -1, u"Photo &Field:", 14, 72, 60, 8, 0},
    {EDlgItemKind::ComboBox, Page::IDC_GEN_FIELD, u"", 76, 70, 124, 100, kPageCombo},
    {EDlgItemKind::Text, -1, u"&Name template:", 14, 88, 60, 8, 0},
    {EDlgItemKind::ComboBox, Page::IDC_NAME_TEMPLATE, u"", 76, 86, 124, 100, kPageCombo},
    {EDlgItemKind::Text, -1, u"File t&ype:", 14, 104, 60, 8, 0},
    {EDlgItemKind::ComboBox, Page::IDC_FILE_TYPE, u"", 76, 102, 60, 100, kPageCombo},
    {EDlgItemKind::Button, Page::IDC_GENERATE, u"&Generate", 150, 102, 50, 14, BS_PUSHBUTTON | WS_TABSTOP},
    {EDlgItemKind::Button, -1, u"Preview:", 212, 58, 82, 64, BS_GROUPBOX},
    {EDlgItemKind::Text, Page::IDC_PREVIEW, u"", 218, 68, 70, 50, 0},
    {EDlgItemKind::Text, -1, u"  Import photos &up to level:", 7, 130, 100, 8, 0},
    {EDlgItemKind::ComboBox, Page::IDC_LEVEL, u"", 110, 128, 40, 100, kPageCombo},
    {EDlgItemKind::Text, Page::IDC_LIST, u"", 7, 146, 287, 100, 0},
};
constexpr DLGTEMPLATE kPageTemplate = {Page::IDD, u"Photo Manager", WS_CHILD | DS_CONTROL, 301, 253, u"MS Shell Dlg", 8,
                                   kPageItems, std::size(kPageItems)};

CString PageText(UINT id) {
  CString text;
  AfxLoadString(id, text);
  return text;
}

// The depth of the deepest record of the hierarchy, 1 directly below it.
unsigned LevelCount(XChHierarchy* hierarchy) {
  XPtr<XIterator> records;
  if (hierarchy) hierarchy->EnumRecords(&records);
  unsigned deepest = 0;
  for (const XPtr<XChRecord>& record : Listed<XChRecord>(records.get()))
    deepest = std::max(deepest, unsigned(std::max(LONG(0), record->GetDepth())));
  return deepest;
}

}  // namespace

int GetImageStateIcon(IZtImage* image) {
  switch (image ? image->getState() : IMG_STATE_FAILED) {
    case IMG_STATE_READY:
    case IMG_STATE_DOWNLOADED: return CPhotoList::eReady;
    case IMG_STATE_PENDING:
    case IMG_STATE_DOWNLOADING: return CPhotoList::ePending;
    default: return CPhotoList::eFailed;
  }
}

BEGIN_MESSAGE_MAP(CPhotoPreviewWnd, CWnd)
ON_WM_PAINT()
END_MESSAGE_MAP()

void CPhotoPreviewWnd::SetImage(IZtImage* image) {
  if (image == m_image) return;
  m_image = image;
  Refresh();
}

void CPhotoPreviewWnd::OnPaint() {
  auto* label = qobject_cast<QLabel*>(GetSafeHwnd());
  if (!label) return;
  label->setAutoFillBackground(true);
  std::unique_ptr<CBitmap> thumbnail(m_image ? m_image->getThumbnail(label->width(), label->height(), true,
                                                                      RGB(240, 240, 240))
                                             : nullptr);
  if (thumbnail) label->setPixmap(QPixmap::fromImage(thumbnail->Pixels()));
  else label->clear();
}

BEGIN_MESSAGE_MAP(CPhotoMgrPg, CPropertyPage)
ON_CBN_SELCHANGE(CPhotoMgrPg::IDC_PHOTO_COLUMN, OnPhotoClmnSelEndOk)
ON_CBN_SELCHANGE(CPhotoMgrPg::IDC_GEN_FIELD, OnGenFieldSelEndOk)
ON_CBN_SELCHANGE(CPhotoMgrPg::IDC_NAME_TEMPLATE, OnNameTmplSelEndOk)
ON_CBN_SELCHANGE(CPhotoMgrPg::IDC_FILE_TYPE, OnFileTypeSelEndOk)
ON_CBN_SELCHANGE(CPhotoMgrPg::IDC_LEVEL, OnLevelSelEndOk)
ON_BN_CLICKED(CPhotoMgrPg::IDC_GENERATE, OnGenerateClicked)
ON_BN_CLICKED(CPhotoMgrPg::IDC_BROWSE, OnBrowseClicked)
ON_BN_CLICKED(CPhotoMgrPg::IDC_DISK, OnDiskClicked)
ON_BN_CLICKED(CPhotoMgrPg::IDC_FTP, OnFtpClicked)
ON_BN_CLICKED(CPhotoMgrPg::IDC_HTTP, OnHttpClicked)
ON_NOTIFY(TVN_SELCHANGED, CPhotoMgrPg::IDC_LIST, OnLstSelChanged)
ON_MESSAGE(CPhotoMgrPg::UM_SETFOCUS, OnUmSetFocus)
ON_EN_CHANGE(CPhotoMgrPg::IDC_LOCATION, OnTargetLocChange)
END_MESSAGE_MAP()

CPhotoMgrPg::CPhotoMgrPg() : CPropertyPage(kPageTemplate) {}
CPhotoMgrPg::~CPhotoMgrPg() = default;

void CPhotoMgrPg::SetChart(XChart* chart) {
  m_chart = chart;
  m_project = chart ? XGetProject(static_cast<vlx::XObj*>(chart)) : nullptr;
}

void CPhotoMgrPg::SetPHGen(IPHGenerator* generator) {
  m_generator = generator;
  m_manager = generator ? generator->GetPhotoMgr() : nullptr;
}

BOOL CPhotoMgrPg::OnInitDialog() {
  CPropertyPage::OnInitDialog();
  initControls();
  CWnd* place = GetDlgItem(IDC_LIST);
  const QRect area = place->GetSafeHwnd()->geometry();
  // The list takes the place and the id of the placeholder.
  place->DestroyWindow();
  m_list = std::make_unique<CPhotoList>();
  m_list->Create(WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP, CRect(area.left(), area.top(), area.right() + 1, area.bottom() + 1),
                 this, IDC_LIST);
  m_list->Fill(m_chart.get(), m_manager ? m_manager->GetLevel() : 0, true);
  m_preview.Take(GetDlgItem(IDC_PREVIEW)->GetSafeHwnd());
  CComboBox columns(GetDlgItem(IDC_PHOTO_COLUMN)->GetSafeHwnd());
  if (columns.GetCount() > 0) m_list->EnsureFieldColumnVisible(LONG(columns.GetItemData(0)));
  if (m_manager) m_manager->SetPhotoList(m_list.get());
  PostMessage(UM_SETFOCUS);
  return TRUE;
}

LRESULT CPhotoMgrPg::OnUmSetFocus(WPARAM, LPARAM) {
  if (m_manager) m_manager->UpdateGeneration();
  UpdateItemImages();
  UpdateEnableOK();
  return 0;
}

LONG CPhotoMgrPg::GetPhotoField() const {
  CComboBox columns(GetDlgItem(IDC_PHOTO_COLUMN)->GetSafeHwnd());
  const int index = columns.GetCurSel();
  return index < 0 ? -1 : LONG(columns.GetItemData(index));
}

CPhotoGenInfo7* CPhotoMgrPg::CurrentRule() const {
  const LONG field = GetPhotoField();
  return m_manager && field != -1 && m_manager->IsGenInfoExist(field) ? m_manager->GetGenInfo(field) : nullptr;
}

void CPhotoMgrPg::SelectTarget(int target) {
  for (auto [id, kind] : {std::pair{IDC_DISK, int(ePHGDisk)}, std::pair{IDC_FTP, int(ePHGFtp)}, std::pair{IDC_HTTP, int(ePHGHttp)}})
    CButton(GetDlgItem(id)->GetSafeHwnd()).SetCheck(kind == target ? BST_CHECKED : BST_UNCHECKED);
  GetDlgItem(IDC_BROWSE)->EnableWindow(target != ePHGHttp);
}

int CPhotoMgrPg::CheckedTarget() const {
  if (CButton(GetDlgItem(IDC_DISK)->GetSafeHwnd()).GetCheck() == BST_CHECKED) return ePHGDisk;
  return CButton(GetDlgItem(IDC_FTP)->GetSafeHwnd()).GetCheck() == BST_CHECKED ? ePHGFtp : ePHGHttp;
}

void CPhotoMgrPg::FillNameTemplates(int fileType, int selection) {
  CComboBox templates(GetDlgItem(IDC_NAME_TEMPLATE)->GetSafeHwnd());
  templates.ResetContent();
  for (int index = 0; index < kTemplates; ++index)
    templates.AddString((PageText(IDS_FIRST_TEMPLATE + UINT(index)) + PhotoFileExtension(fileType)).GetString());
  templates.SetCurSel(selection);
}

bool CPhotoMgrPg::initControls() {
  CComboBox columns(GetDlgItem(IDC_PHOTO_COLUMN)->GetSafeHwnd());
  std::vector<XPtr<XChFieldDef>> others;
  XPtr<XIterator> fields;
  if (m_project) m_project->EnumFieldDefs(&fields);
  constexpr LONG kFormula = 3;
  for (const XPtr<XChFieldDef>& field : Listed<XChFieldDef>(fields.get())) {
    auto* named = dynamic_cast<XObject*>(field.get());
    const CString name = named ? named->GetName() : CString();
    if (field->GetType() != eftPicture) {
      others.push_back(field);
    } else if (field->GetKind() != kFormula) {
      columns.SetItemData(columns.AddString(name.GetString()), DWORD_PTR(field->GetId()));
    }
  }
  int selected = 0;
  if (m_manager && !m_manager->IsEmpty())
    for (int index = columns.GetCount() - 1; index >= 0; --index)
      if (m_manager->IsGenInfoExist(LONG(columns.GetItemData(index)))) selected = index;
  if (columns.GetCount() == 0) return false;
  columns.SetCurSel(selected);
  const CPhotoGenInfo7* rule = CurrentRule();
  SelectTarget(rule ? rule->targetType : ePHGDisk);
  CComboBox types(GetDlgItem(IDC_FILE_TYPE)->GetSafeHwnd());
  for (int type = 0; type < kPhotoFileTypeCount; ++type) types.AddString(PhotoFileExtension(type));
  const int fileType = rule && rule->fileType >= 0 && rule->fileType < kPhotoFileTypeCount ? rule->fileType : 0;
  types.SetCurSel(fileType);
  FillNameTemplates(fileType, rule ? rule->nameTemplate : 0);
  CComboBox generation(GetDlgItem(IDC_GEN_FIELD)->GetSafeHwnd());
  int generationIndex = 0;
  for (const XPtr<XChFieldDef>& field : others) {
    auto* named = dynamic_cast<XObject*>(field.get());
    const int index = generation.AddString(named ? named->GetName().GetString() : u"");
    generation.SetItemData(index, DWORD_PTR(field->GetId()));
    if (rule && rule->generationFieldId == field->GetId()) generationIndex = index;
  }
  generation.SetCurSel(generationIndex);
  if (generation.GetCount() > 0) {
    GenFieldChanged(generationIndex);
  } else {
    for (int id : {IDC_GEN_FIELD, IDC_NAME_TEMPLATE, IDC_FILE_TYPE, IDC_GENERATE}) GetDlgItem(id)->EnableWindow(FALSE);
  }
  XPtr<XChHierarchy> hierarchy;
  if (m_chart) m_chart->GetHierarchy(&hierarchy);
  const unsigned levels = std::max(1u, LevelCount(hierarchy.get()));
  if (m_manager && (m_manager->GetLevel() == 0 || m_manager->GetLevel() > levels)) m_manager->SetLevel(levels);
  CComboBox level(GetDlgItem(IDC_LEVEL)->GetSafeHwnd());
  for (unsigned each = 1; each <= levels; ++each) level.AddString(FromUtf8(std::to_string(each)).GetString());
  level.SetCurSel(m_manager ? int(m_manager->GetLevel()) - 1 : int(levels) - 1);
  if (rule) GetDlgItem(IDC_LOCATION)->SetWindowText(rule->location);
  CComboBox store(GetDlgItem(IDC_STORE_TYPE)->GetSafeHwnd());
  store.AddString(PageText(IDS_EMBEDDED).GetString());
  store.AddString(PageText(IDS_LINK).GetString());
  store.SetCurSel(rule && rule->storeType != ePHGEmbedded ? 1 : 0);
  OnTargetLocChange();
  return true;
}

void CPhotoMgrPg::OnTargetLocChange() {
  GetDlgItem(IDC_GENERATE)->EnableWindow(!GetDlgItem(IDC_LOCATION)->GetWindowText().IsEmpty());
}

void CPhotoMgrPg::OnDiskClicked() {
  SelectTarget(ePHGDisk);
  GetDlgItem(IDC_LOCATION)->SetWindowText(u"");
  CComboBox(GetDlgItem(IDC_STORE_TYPE)->GetSafeHwnd()).SetCurSel(ePHGEmbedded);
}

void CPhotoMgrPg::OnFtpClicked() {
  SelectTarget(ePHGFtp);
  GetDlgItem(IDC_LOCATION)->SetWindowText(u"ftp://");
  CComboBox(GetDlgItem(IDC_STORE_TYPE)->GetSafeHwnd()).SetCurSel(ePHGLink);
}

void CPhotoMgrPg::OnHttpClicked() {
  SelectTarget(ePHGHttp);
  CWnd* location = GetDlgItem(IDC_LOCATION);
  if (location->GetWindowText().Left(7).CompareNoCase(u"http://") != 0) location->SetWindowText(u"http://");
  CComboBox(GetDlgItem(IDC_STORE_TYPE)->GetSafeHwnd()).SetCurSel(ePHGLink);
}

void CPhotoMgrPg::OnBrowseClicked() {
  const int target = CheckedTarget();
  if (target == ePHGDisk) {
    CFolderDialog dialog(PageText(IDS_SELECT_LOCATION).GetString(), GetDlgItem(IDC_LOCATION)->GetWindowText().GetString(), this);
    if (dialog.DoModal() == IDOK) GetDlgItem(IDC_LOCATION)->SetWindowText(dialog.GetFolder());
  } else if (target == ePHGFtp) {
    IFtpConnect* connect = g_fnCreateFtpConnection(false, true, this, kFtpHelpId);
    if (!connect) return;
    if (connect->DoModalForUrl(CString()) == IDOK) {
      // The rules kept in the chart name the server without the login; this run's downloads use it.
      const CString location = connect->GetLocation();
      RememberFtpLogin(location, connect->GetUserId(), connect->GetPassword(), connect->GetPort(),
                       connect->GetConnectionType());
      GetDlgItem(IDC_LOCATION)->SetWindowText(location);
    }
    connect->Destroy();
  }
}

void CPhotoMgrPg::GenFieldChanged(int index) {
  CComboBox generation(GetDlgItem(IDC_GEN_FIELD)->GetSafeHwnd());
  XPtr<XChFieldDef> field;
  if (index < 0 || !m_project || !m_project->GetFieldDef(LONG(generation.GetItemData(index)), &field) || !field) return;
  GetDlgItem(IDC_NAME_TEMPLATE)->EnableWindow(field->GetType() == eftName);
}

void CPhotoMgrPg::OnGenFieldSelEndOk() {
  GenFieldChanged(CComboBox(GetDlgItem(IDC_GEN_FIELD)->GetSafeHwnd()).GetCurSel());
}

void CPhotoMgrPg::OnFileTypeSelEndOk() {
  const int selection = CComboBox(GetDlgItem(IDC_NAME_TEMPLATE)->GetSafeHwnd()).GetCurSel();
  FillNameTemplates(CComboBox(GetDlgItem(IDC_FILE_TYPE)->GetSafeHwnd()).GetCurSel(), selection);
}

void CPhotoMgrPg::OnPhotoClmnSelEndOk() {
  if (m_list) m_list->EnsureFieldColumnVisible(GetPhotoField());
  ShowSelectedPreview();
  UpdateItemImages();
  UpdateGenInfoControls();
}

void CPhotoMgrPg::UpdateGenInfoControls() {
  const CPhotoGenInfo7* rule = CurrentRule();
  CComboBox generation(GetDlgItem(IDC_GEN_FIELD)->GetSafeHwnd());
  GetDlgItem(IDC_LOCATION)->SetWindowText(rule ? rule->location : CString());
  SelectTarget(rule ? rule->targetType : ePHGDisk);
  const int fileType = rule && rule->fileType >= 0 && rule->fileType < kPhotoFileTypeCount ? rule->fileType : 0;
  CComboBox(GetDlgItem(IDC_FILE_TYPE)->GetSafeHwnd()).SetCurSel(fileType);
  FillNameTemplates(fileType, rule ? rule->nameTemplate : 0);
  int generationIndex = 0;
  if (rule)
    for (int index = 0; index < generation.GetCount(); ++index)
      if (LONG(generation.GetItemData(index)) == rule->generationFieldId) generationIndex = index;
  generation.SetCurSel(generationIndex);
  GenFieldChanged(generationIndex);
  CComboBox(GetDlgItem(IDC_STORE_TYPE)->GetSafeHwnd()).SetCurSel(rule && rule->storeType != ePHGEmbedded ? 1 : 0);
}

void CPhotoMgrPg::OnGenerateClicked() {
  const LONG field = GetPhotoField();
  if (field == -1 || !m_manager) return;
  CPhotoGenInfo7* rule = m_manager->GetGenInfo(field);
  CComboBox generation(GetDlgItem(IDC_GEN_FIELD)->GetSafeHwnd());
  const int generationIndex = generation.GetCurSel();
  rule->generationFieldId = generationIndex < 0 ? -1 : LONG(generation.GetItemData(generationIndex));
  rule->nameTemplate = BYTE(std::max(0, CComboBox(GetDlgItem(IDC_NAME_TEMPLATE)->GetSafeHwnd()).GetCurSel()));
  rule->targetType = BYTE(CheckedTarget());
  rule->storeType = CComboBox(GetDlgItem(IDC_STORE_TYPE)->GetSafeHwnd()).GetCurSel() != 0 ? ePHGLink : ePHGEmbedded;
  rule->fileType = std::max(0, CComboBox(GetDlgItem(IDC_FILE_TYPE)->GetSafeHwnd()).GetCurSel());
  CString location = GetDlgItem(IDC_LOCATION)->GetWindowText().Trim();
  // Folders and addresses both end in "/" here.
  if (!location.IsEmpty() && location.Right(1) != u"/") location += u'/';
  rule->location = location;
  m_manager->FillPhotoField(field, rule);
  UpdateEnableOK();
  UpdateItemImages();
}

void CPhotoMgrPg::OnLevelSelEndOk() {
  if (!m_manager || !m_list) return;
  m_manager->SetLevel(unsigned(CComboBox(GetDlgItem(IDC_LEVEL)->GetSafeHwnd()).GetCurSel() + 1));
  m_list->Fill(m_chart.get(), m_manager->GetLevel(), false);
  m_manager->UpdateGeneration();
  UpdateItemImages();
}

void CPhotoMgrPg::UpdateEnableOK() {
  if (CWnd* ok = GetSheet() ? GetSheet()->GetDlgItem(IDOK) : nullptr)
    ok->EnableWindow(m_manager && m_manager->IsGenAvailable());
}

IZtImage* CPhotoMgrPg::ImageOf(HTREEITEM row) const {
  const LONG field = GetPhotoField();
  if (!m_list || !m_manager || field == -1 || !m_manager->IsGenInfoExist(field)) return nullptr;
  XPtr<XChPosition> box = m_list->GetBox(row);
  XPtr<XChField> photo;
  if (!box || !box->GetField(field, &photo) || !photo) return nullptr;
  return m_manager->FindImage(photo.get());
}

void CPhotoMgrPg::UpdateItemImages() {
  if (!m_list) return;
  for (HTREEITEM row : m_list->Rows()) {
    IZtImage* image = ImageOf(row);
    const int icon = image ? GetImageStateIcon(image) : CPhotoList::eNone;
    m_list->SetItemImage(row, icon, icon);
  }
}

void CPhotoMgrPg::UpdateItemImage(IZtImage* image) {
  if (!m_list || !image || m_list->GetFieldColumn(GetPhotoField()) < 0) return;
  for (HTREEITEM row : m_list->Rows())
    if (ImageOf(row) == image) m_list->SetItemImage(row, GetImageStateIcon(image), GetImageStateIcon(image));
}

void CPhotoMgrPg::ShowSelectedPreview() {
  m_preview.SetImage(m_list ? ImageOf(m_list->GetSelectedItem()) : nullptr);
}

void CPhotoMgrPg::OnLstSelChanged(NMHDR*, LRESULT* result) {
  ShowSelectedPreview();
  if (result) *result = 0;
}

void CPhotoMgrPg::ImageEnded(IZtImage* image) {
  if (!image) return;
  image->commitState();
  if (m_preview.GetImage() == image) m_preview.Refresh();
  UpdateItemImage(image);
}

void CPhotoMgrPg::notifyDownloaded(IZtImage* image, bool) { ImageEnded(image); }
void CPhotoMgrPg::failedStopBinding(IZtImage* image, HRESULT, const CString&, const CString&) { ImageEnded(image); }

void CPhotoMgrPg::OnOK() {
  if (!m_manager) return;
  m_manager->ReleaseUnusedImages();
  m_manager->CancelDownloadingUrlImages();
  IZtImgMgr* images = m_manager->GetZtImgMgr();
  if (images && !images->isDownloadIdle() && !WaitForImageDownloads(images, GetSheet(), nullptr) && m_generator)
    m_generator->UserCancel();
}

}  // namespace PhotoManager
