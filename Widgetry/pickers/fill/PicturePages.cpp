#include <QWidget>
#include <algorithm>
#include <iterator>

#include "ImgKit/IZtImage.h"
#include "ImgKit/IZtImgMgr.h"
#include "Widgetry/ImagePreview.h"
#include "ZTChart/elements/styles/CZTBoxStyle.h"
#include "ZTViewCtrl/CommonFunctions.h"
#include "ZTViewCtrl/XChartApp.h"
#include "dialogs/WidgetryStrings.h"
#include "pickers/fill/BackgroundPages.h"
#include "platform/ui/Controls.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/WinApp.h"
#include "platform/ui/WindowStyles.h"
#include "vlx/IPUPicture.h"
#include "vlx/XData.h"

namespace {

constexpr UINT IDS_SELECT_PICTURE = 5054, IDS_TEXTURE_FILTER = 5162, IDS_SELECT_TEXTURE = 5163, IDS_EMBEDDED = 5167,
               IDS_PICTURE_FILTER = 5349;
constexpr DWORD kPictureRadio = BS_AUTORADIOBUTTON | WS_TABSTOP;
// Hide read-only, path and file must exist; a preview and the picture folder's kind.
constexpr DWORD kDialogFlags = 0x1804, kDialogKind = 0x12;
constexpr DWORD kNewPictureLayout = 0x1E;
constexpr DWORD kAspectFree = 0x100;

CBackgroundSheet::FileDialog g_fileDialog = nullptr;

constexpr DLGITEMTEMPLATE kTextureItems[] = {
    {EDlgItemKind::Button, CTexturePage::IDC_FRAME, u"", 7, 7, 202, 152, BS_GROUPBOX},
    {EDlgItemKind::ListBox, CTexturePage::IDC_LIST, u"", 7, 7, 202, 152, WS_TABSTOP | WS_BORDER},
    {EDlgItemKind::Edit, CTexturePage::IDC_NAME, u"", 7, 165, 136, 24, ES_READONLY | ES_MULTILINE},
    {EDlgItemKind::Button, CTexturePage::IDC_OTHER, u"Other &Texture...", 149, 165, 60, 14, BS_PUSHBUTTON | WS_TABSTOP},
    {EDlgItemKind::Button, 1031, u"Alignment", 7, 192, 202, 12, BS_GROUPBOX},
    {EDlgItemKind::Button, 1032, u"Align to chart", 14, 194, 60, 8, kPictureRadio | WS_GROUP},
    {EDlgItemKind::Button, 1033, u"Align to box", 80, 194, 60, 8, kPictureRadio},
    {EDlgItemKind::Button, 1034, u"Align to &field", 145, 194, 60, 8, kPictureRadio},
};
constexpr DLGTEMPLATE kTextureTemplate{CTexturePage::IDD, u"Texture", WS_CHILD, 216, 206, u"MS Shell Dlg", 8,
                                       kTextureItems, std::size(kTextureItems)};

constexpr DLGITEMTEMPLATE kPictureItems[] = {
    {EDlgItemKind::Button, CPicturePage::IDC_FRAME, u"", 7, 7, 130, 130, BS_GROUPBOX},
    {EDlgItemKind::Text, CPicturePage::IDC_PREVIEW, u"Preview", 7, 7, 130, 130, 0},
    {EDlgItemKind::Edit, CPicturePage::IDC_NAME, u"", 7, 142, 130, 12, ES_READONLY},
    {EDlgItemKind::Button, CPicturePage::IDC_SELECT, u"Select &Picture...", 143, 7, 66, 14, BS_PUSHBUTTON | WS_TABSTOP},
    {EDlgItemKind::Button, CPicturePage::IDC_LOCK, u"Lock &aspect ratio", 143, 28, 70, 10, BS_AUTOCHECKBOX | WS_TABSTOP},
    {EDlgItemKind::Text, CPicturePage::IDC_FILL_LABEL, u"&Fill Color:", 143, 44, 66, 8, 0},
    {EDlgItemKind::Button, CPicturePage::IDC_FILL, u"", 143, 54, 66, 14, WS_TABSTOP},
    {EDlgItemKind::Button, CPicturePage::IDC_ALIGN_GROUP, u"Alignment", 143, 76, 66, 52, BS_GROUPBOX},
    {EDlgItemKind::Button, CPicturePage::IDC_ALIGN_CHART, u"Align to &chart", 148, 88, 58, 10, kPictureRadio | WS_GROUP},
    {EDlgItemKind::Button, CPicturePage::IDC_ALIGN_BOX, u"Align to &box", 148, 100, 58, 10, kPictureRadio},
    {EDlgItemKind::Button, CPicturePage::IDC_ALIGN_FIELD, u"Align to &field", 148, 112, 58, 10, kPictureRadio},
};
constexpr DLGTEMPLATE kPictureTemplate{CPicturePage::IDD, u"Picture", WS_CHILD, 216, 206, u"MS Shell Dlg", 8,
                                       kPictureItems, std::size(kPictureItems)};

bool IsAddress(const CString& name) {
  const std::u16string& text = name.str();
  for (const char16_t* scheme : {u"http://", u"https://", u"ftp://"}) {
    const std::u16string prefix(scheme);
    if (text.size() > prefix.size() &&
        std::equal(prefix.begin(), prefix.end(), text.begin(), [](char16_t a, char16_t b) { return a == (b | 0x20); }))
      return true;
  }
  return false;
}

}  // namespace

void CBackgroundSheet::SetFileDialog(FileDialog dialog) { g_fileDialog = dialog; }

// ---- what both pages share

CBasePictThings::CBasePictThings(CBackgroundSheet* sheet) : m_pictSheet(sheet) {}

CString CBasePictThings::FileTitleFromPath(const CString& path) {
  const std::u16string& text = path.str();
  std::size_t start = text.rfind(u'\\');
  if (start == std::u16string::npos) start = text.rfind(u'/');
  std::u16string title = start == std::u16string::npos ? text : text.substr(start + 1);
  if (const std::size_t dot = title.rfind(u'.'); dot != std::u16string::npos) title.resize(dot);
  return CString(title.c_str());
}

void CBasePictThings::TakeInitialImage() {
  CBackground& bb = m_pictSheet->getBB();
  m_image = bb.picture;
  if (m_image && m_image->GetKind() == 3) {
    auto* named = dynamic_cast<XObject*>(m_image.get());
    m_name = named ? named->GetName() : CString(u"--invalid name--");
    if (m_name.IsEmpty()) m_name = WidgetryString(IDS_EMBEDDED);
    return;
  }
  m_linked = true;
  if (IZtImage* image = m_image ? m_image->GetImage() : nullptr) {
    m_name = image->getPath();
    m_address = m_image->GetKind() == 2;
  }
}

void CBasePictThings::setImageName() {
  CBackground& bb = m_pictSheet->getBB();
  m_image = bb.picture;
  m_name.Empty();
  if (m_image && m_image->GetKind() != 3)
    if (IZtImage* image = m_image->GetImage()) m_name = image->getPath();
}

void CBasePictThings::setImageName(const CString& name) {
  m_checking = nullptr;  // a later choice wins over an address still being opened
  m_pictSheet->getBB().style = getBkKind();
  m_name = name;
  if (vlxpu::IPUPicture* maker = m_pictSheet->getPictureMaker()) {
    XPtr<vlxpu::IPUPicture> linked;
    if (maker->FromText(&linked, name.GetString(), m_address ? 2 : 1) && linked) m_image = linked;
  }
}

XPtr<vlxpu::IPUPicture> CBasePictThings::MakePicture(const CString& name, bool embed, bool address) {
  vlxpu::IPUPicture* maker = m_pictSheet->getPictureMaker();
  IZtImgMgr* images = m_pictSheet->getZtImgMgr();
  XPtr<vlxpu::IPUPicture> made;
  if (!maker || !images || name.IsEmpty()) return made;
  if (!embed) {
    // A file that holds no picture is refused; an address was opened before (AddressCheckEnded),
    // and its picture fetches it again where it is drawn.
    if (!address) {
      IZtImage* opened = images->getLocalImage(name.GetString(), true);
      EImgType type = IMG_UNKNOWN;
      IStream* probe = opened ? opened->getStream(type, true) : nullptr;
      if (!probe) return made;
      probe->Release();
    }
    if (!maker->FromText(&made, name.GetString(), address ? 2 : 1)) made.Release();
    return made;
  }
  // An address is stored only once its download is in the sheet's image manager.
  IZtImage* opened = address ? images->getURLImage(name.GetString(), false) : images->getLocalImage(name.GetString(), true);
  EImgType type = IMG_UNKNOWN;
  IStream* data = opened ? opened->getStream(type, true) : nullptr;
  if (!data) return made;
  const CString title = FileTitleFromPath(name);
  if (!maker->FromStream(&made, LONG(opened->getImgType()), data, title.GetString())) made.Release();
  data->Release();
  return made;
}

bool CBasePictThings::applyImage() {
  CBackground& bb = m_pictSheet->getBB();
  if (m_name.IsEmpty()) {
    if (!m_image) return false;
    bb.picture = m_image;
    return false;
  }
  bb.style = getBkKind();
  // The stored picture the page opened with stays as it is.
  if (m_image && m_image == bb.picture && m_image->GetKind() == 3 && !m_linked) return true;
  if (XPtr<vlxpu::IPUPicture> made = MakePicture(m_name, !m_linked, m_address)) {
    bb.picture = made;
    m_image = made;
  }
  return true;
}

bool CBasePictThings::chooseImageFile() {
  m_address = false;
  WCHAR file[260] = {};
  CString folder;
  if (!m_name.IsEmpty()) m_name.str().copy(file, std::size(file) - 1);
  else if (getBkKind() == CBackground::STYLE_TEXTURE) folder = CBackgroundSheet::TextureFolder();
  const bool texture = getBkKind() == CBackground::STYLE_TEXTURE;
  const CString title = WidgetryString(texture ? IDS_SELECT_TEXTURE : IDS_SELECT_PICTURE);
  const CString filter = WidgetryString(texture ? IDS_TEXTURE_FILTER : IDS_PICTURE_FILTER);
  tagXOFN request{};
  request.hwndOwner = getOwnerWindow();
  request.Flags = kDialogFlags;
  request.nKind = kDialogKind;
  request.lpstrInitialDir = folder.IsEmpty() ? nullptr : folder.GetString();
  request.lpstrTitle = title.GetString();
  request.lpstrFilter = filter.GetString();
  request.lpstrFile = file;
  request.nMaxFile = std::size(file);
  request.nHelpID = 2;
  CImagePreview preview(AfxGetChartApp());
  request.pPreview = &preview;
  if (!(g_fileDialog ? g_fileDialog : CommonGetOpenFileName)(&request)) return false;
  m_checking = nullptr;
  m_linked = request.nSaveType == 1;
  const CString chosen(file);
  m_address = request.nFileType == 1 || IsAddress(chosen);
  IZtImgMgr* images = m_pictSheet->getZtImgMgr();
  if (chosen.IsEmpty() || !images) return false;
  if (CWnd* main = AfxGetMainWnd()) main->UpdateWindow();
  if (m_address) {
    // Opened without waiting: the background takes it when its download has ended well.
    IZtImage* opened = images->getURLImage(chosen.GetString(), true);
    if (!opened) return false;
    m_checking = opened;
    m_checkingName = chosen;
    m_checkingError.Empty();
    m_checkingLinked = m_linked;
    // One opened before has ended already (or cannot start): its end is handled as a new one's.
    if (!opened->startDownload()) m_pictSheet->PostMessage(CBackgroundSheet::UM_DOWNLOAD_ENDED, 0, LPARAM(opened));
    return false;
  }
  return TakeChosen(chosen);
}

bool CBasePictThings::TakeChosen(const CString& chosen) {
  XPtr<vlxpu::IPUPicture> made = MakePicture(chosen, !m_linked, m_address);
  if (!made) return false;
  CBackground& bb = m_pictSheet->getBB();
  bb.picture = made;
  bb.imageFlags = (bb.imageFlags & ~0xFFu) | kNewPictureLayout;
  onImageChosen();
  return true;
}

void CBasePictThings::NoteDownloadError(IZtImage* image, const CString& error) {
  if (image && image == m_checking) m_checkingError = error;
}

bool CBasePictThings::AddressCheckEnded(IZtImage* image) {
  if (!image || image != m_checking) return false;
  m_checking = nullptr;
  image->commitState();
  if (image->getState() == IMG_STATE_DOWNLOADED) {
    m_linked = m_checkingLinked;
    m_address = true;
    if (TakeChosen(m_checkingName)) return true;
  }
  CString text = u"The picture at " + m_checkingName + u" could not be opened";
  text += m_checkingError.IsEmpty() ? CString(u".") : u": " + m_checkingError;
  AfxMessageBox(text.GetString(), MB_OK | MB_ICONEXCLAMATION);
  return true;
}

// ---- the texture page

BEGIN_MESSAGE_MAP(CTexturePage, CXBaseBkPage)
ON_BN_CLICKED(CTexturePage::IDC_OTHER, OnOther)
ON_CONTROL(LBN_DBLCLK, CTexturePage::IDC_LIST, OnDoubleClick)
END_MESSAGE_MAP()

CTexturePage::CTexturePage(CBackgroundSheet* sheet) : CXBaseBkPage(kTextureTemplate, sheet), CBasePictThings(sheet) {
  if ((m_bb->style & 0x3F) == CBackground::STYLE_TEXTURE) {
    m_hasChoice = true;
    TakeInitialImage();
  }
}

BOOL CTexturePage::OnInitDialog() {
  CXBaseBkPage::OnInitDialog();
  m_list.SubclassDlgItem(IDC_LIST, this);
  m_list.SetSelChngHandler(this);
  m_list.LoadFolder(CBackgroundSheet::TextureFolder() + u"/*.*", 50, 50);
  m_folderTextures = m_list.GetCount();
  Layout().AddItem(IDC_LIST, 0, 0, 1, 1);
  Layout().AddItem(IDC_NAME, 0, 1, 1, 1);
  Layout().AddItem(IDC_OTHER, 1, 1, 1, 1);
  for (int id : {int(IDC_FRAME), 1031, 1032, 1033, 1034}) ShowItem(id, false);
  m_initialised = true;
  return TRUE;
}

void CTexturePage::initPageControls() {
  if (m_list.GetSafeHwnd()) m_list.SelectFile(m_name);
}

void CTexturePage::OnSelChange(CImageListBox* list) {
  const int selected = list ? list->GetCurSel() : -1;
  if (!m_initialised || selected < 0) return;
  m_hasChoice = true;
  m_bb->style = CBackground::STYLE_TEXTURE;
  CString path;
  list->GetText(selected, path);
  m_address = false;
  setImageName(path);
  applyToBackground(false);
  updatePageSample();
}

void CTexturePage::OnDoubleClick() {
  if (m_list.GetCurSel() >= 0) m_sheet->SendMessage(WM_COMMAND, IDOK, 0);
}

void CTexturePage::OnOther() { chooseImageFile(); }

void CTexturePage::onImageChosen() {
  m_hasChoice = true;
  setImageName();
  if (!m_name.IsEmpty()) {
    if (m_list.SelectFile(m_name) < 0) {
      // Only the last file from elsewhere stays listed.
      while (m_list.GetCount() > m_folderTextures) m_list.RemoveAt(m_list.GetCount() - 1);
      m_list.AddFile(m_name);
    }
    m_list.SelectFile(m_name);
  }
  applyToBackground(false);
  updatePageSample();
}

void CTexturePage::updatePageSample() {
  SetDlgItemTextOf(IDC_NAME, FileTitleFromPath(m_name));
  m_sheet->updateSample();
}

void CTexturePage::takeOverBackground() {
  m_bb->style = CBackground::STYLE_TEXTURE;
  if (m_image) m_bb->picture = m_image;
}

void CXBaseBkPage::SetDlgItemTextOf(int id, const CString& text) {
  if (CWnd* item = GetDlgItem(id)) item->SetWindowText(text);
}

// ---- the picture page

BEGIN_MESSAGE_MAP(CPicturePage, CXBaseBkPage)
ON_BN_CLICKED(CPicturePage::IDC_SELECT, OnSelect)
ON_BN_CLICKED(CPicturePage::IDC_LOCK, OnOptionChanged)
ON_BN_CLICKED(CPicturePage::IDC_ALIGN_CHART, OnOptionChanged)
ON_BN_CLICKED(CPicturePage::IDC_ALIGN_BOX, OnOptionChanged)
ON_BN_CLICKED(CPicturePage::IDC_ALIGN_FIELD, OnOptionChanged)
ON_MESSAGE(UM_SELENDOK, OnFillChosen)
END_MESSAGE_MAP()

CPicturePage::CPicturePage(CBackgroundSheet* sheet) : CXBaseBkPage(kPictureTemplate, sheet), CBasePictThings(sheet) {
  if ((m_bb->style & 0x3F) == CBackground::STYLE_PICTURE) {
    m_hasChoice = true;
    TakeInitialImage();
    m_fillColour = m_bb->color;
    m_lockAspect = (m_bb->imageFlags & kAspectFree) ? 0 : 1;
  } else if (m_bb->color != CBackground::kNoColor) {
    m_fillColour = m_bb->color;
  }
}

BOOL CPicturePage::OnInitDialog() {
  CXBaseBkPage::OnInitDialog();
  CRect place(0, 0, 1, 1);
  if (CWnd* spot = GetDlgItem(IDC_PREVIEW)) {
    const QRect at = spot->GetSafeHwnd()->geometry();
    place = CRect(at.x(), at.y(), at.x() + at.width(), at.y() + at.height());
    spot->ShowWindow(SW_HIDE);
  }
  m_preview.m_previewCB = this;
  m_preview.m_keepSquare = false;
  m_preview.Create(nullptr, u"", WS_CHILD | WS_VISIBLE, place, this, 0);
  m_fill.SubclassDlgItem(IDC_FILL, this);
  m_fill.SetDefaultText(u"");
  Layout().AddItem(m_preview.GetSafeHwnd(), 0, 0, 1, 1);
  Layout().AddItem(IDC_NAME, 0, 1, 1, 1);
  for (int id : {int(IDC_SELECT), int(IDC_LOCK), int(IDC_FILL_LABEL), int(IDC_FILL), int(IDC_ALIGN_GROUP),
                 int(IDC_ALIGN_CHART), int(IDC_ALIGN_BOX), int(IDC_ALIGN_FIELD)})
    Layout().AddItem(id, 1, 0, 1, 0);
  ShowItem(IDC_FRAME, false);
  ShowOptional();
  ShowAlignment(IDC_ALIGN_GROUP, IDC_ALIGN_CHART, IDC_ALIGN_BOX, IDC_ALIGN_FIELD);
  m_initialised = true;
  return TRUE;
}

void CPicturePage::ShowOptional() {
  ShowItem(IDC_LOCK, m_hasChoice);
  ShowItem(IDC_FILL_LABEL, m_lockAspect);
  ShowItem(IDC_FILL, m_lockAspect);
}

void CPicturePage::DoDataExchange(CDataExchange* dx) {
  if (dx->m_bSaveAndValidate) {
    if (Checked(IDC_ALIGN_FIELD)) *m_alignment = 2;
    else if (Checked(IDC_ALIGN_BOX)) *m_alignment = 1;
    else if (Checked(IDC_ALIGN_CHART)) *m_alignment = 0;
    m_lockAspect = Checked(IDC_LOCK) ? 1 : 0;
    m_fillColour = m_fill.GetColor();
    AlignmentToBackground();
    if (m_lockAspect) m_bb->imageFlags &= ~kAspectFree;
    else m_bb->imageFlags |= kAspectFree;
    m_sheet->updateSample();
    if (m_preview.GetSafeHwnd()) m_preview.Invalidate(TRUE);
    return;
  }
  SetDlgItemTextOf(IDC_NAME, FileTitleFromPath(m_name));
  Check(IDC_ALIGN_CHART, *m_alignment == 0);
  Check(IDC_ALIGN_BOX, *m_alignment == 1);
  Check(IDC_ALIGN_FIELD, *m_alignment == 2);
  m_fill.SetColor(m_fillColour);
  Check(IDC_LOCK, m_lockAspect);
}

void CPicturePage::OnOptionChanged() {
  if (!m_initialised) return;
  UpdateData(TRUE);
  m_hasChoice = true;
  ShowOptional();
}

LRESULT CPicturePage::OnFillChosen(WPARAM, LPARAM) {
  m_fill.SetFocus();
  OnOptionChanged();
  return 0;
}

void CPicturePage::OnSelect() { chooseImageFile(); }

void CPicturePage::onImageChosen() {
  m_hasChoice = true;
  setImageName();
  applyToBackground(false);
  m_sheet->updateSample();
  if (m_preview.GetSafeHwnd()) m_preview.Invalidate(TRUE);
  ShowOptional();
}

void CPicturePage::drawPageSample(CDC* dc, const CRect& rect) {
  CBackground shown = *m_bb;
  shown.color = m_fillColour;
  CZTBoxStyle::DrawBackground(dc, shown, rect, rect, nullptr);
}

void CPicturePage::drawPreview(CDC* dc, const CRect& rect) {
  if (m_image || !m_name.IsEmpty()) drawPageSample(dc, rect);
}

void CPicturePage::applyToBackground(bool closing) {
  if (m_initialised) UpdateData(TRUE);
  if (closing) m_bb->color = m_fillColour;
  applyImage();
}

void CPicturePage::updatePageSample() {
  SetDlgItemTextOf(IDC_NAME, FileTitleFromPath(m_name));
  m_sheet->updateSample();
  ShowOptional();
}

void CPicturePage::takeOverBackground() {
  m_bb->style = CBackground::STYLE_PICTURE;
  if (m_image) m_bb->picture = m_image;
}
