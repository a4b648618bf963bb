#include "ZTViewCtrl/FormatCheck.h"

#include <sys/stat.h>

#include <QApplication>
#include <QFontInfo>
#include <QLabel>
#include <QStyle>

#include "VLZtxx/files/CFileReadBytes.h"
#include "VLZtxx/CProjectFileInfo.h"
#include "VLZtxx/files/ProjectFiles.h"
#include "ZTViewCtrl/XChartApp.h"
#include "core/AppData.h"
#include "core/ViewCtrlModule.h"
#include "platform/ui/Controls.h"
#include "platform/ui/UiMode.h"
#include "vlx/XBacking.h"
#include "vlx/XProject.h"

#ifndef ZT_SUPPORT_EMAIL
#define ZT_SUPPORT_EMAIL "support@velmora.com"
#endif
#ifndef ZT_MAKER_SITE
#define ZT_MAKER_SITE "https://www.velmora.com"
#endif
#ifndef ZT_MAKER_SITE_TEXT
#define ZT_MAKER_SITE_TEXT "www.velmora.com"
#endif

namespace {

constexpr int IDC_ICON = 13085, IDC_HTML = 13087;
constexpr UINT IDD_WARNING_FORMAT = 13056, IDD_LOST_FORMAT = 778, IDD_WARNING_READER = 13058, IDD_LOST_READER = 13057;
constexpr UINT IDS_NOT_ZENTARA = 12111, IDS_NOT_FOUND = 12628;

constexpr DLGITEMTEMPLATE kFormatCheckItems[] = {
    {EDlgItemKind::Text, IDC_ICON, u"", 7, 7, 21, 20, 0},
    {EDlgItemKind::Text, IDC_HTML, u"", 36, 7, 210, 64, 0},
    {EDlgItemKind::Button, IDOK, u"OK", 101, 78, 50, 14, BS_DEFPUSHBUTTON | WS_TABSTOP},
};
constexpr DWORD kStyle = DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU;
constexpr DLGTEMPLATE kTemplates[] = {
    {IDD_WARNING_FORMAT, u"Zentara 7", kStyle, 253, 99, u"MS Shell Dlg", 8, kFormatCheckItems, std::size(kFormatCheckItems)},
    {IDD_LOST_FORMAT, u"Zentara 7", kStyle, 253, 99, u"MS Shell Dlg", 8, kFormatCheckItems, std::size(kFormatCheckItems)},
    {IDD_WARNING_READER, u"Zentara 7", kStyle, 253, 99, u"MS Shell Dlg", 8, kFormatCheckItems, std::size(kFormatCheckItems)},
    {IDD_LOST_READER, u"Zentara 7", kStyle, 253, 99, u"MS Shell Dlg", 8, kFormatCheckItems, std::size(kFormatCheckItems)},
};

// A dialog id of this family names its frame; other ids are the caller's own templates.
const DLGTEMPLATE& TemplateOf(UINT id) {
  for (const DLGTEMPLATE& t : kTemplates)
    if (t.id == id) return t;
  return kTemplates[0];
}

CString Load(UINT id) {
  CString text;
  AfxLoadString(id, text);
  return text;
}

bool PageOf(UINT id, CString& page) {
  const LPCWSTR name = MAKEINTRESOURCEW(id), type = MAKEINTRESOURCEW(23);
  HINSTANCE module = AfxFindResourceHandle(name, type);
  return LoadHtmlResource(module ? module : getZTViewCtrlResHinstance(), id, page);
}

CString OrDefault(const CString& value, const char* fallback) { return value.IsEmpty() ? FromUtf8(fallback) : value; }

CString MailLink() {
  const CString address = OrDefault(ViewCtrlAppData::GetAppDataEntry(u"Default", 514), ZT_SUPPORT_EMAIL);
  CString link(u"<a href=\"mailto:");
  link += address;
  link += u"?subject=Need Zentara Upgrade\">\"";
  link += address;
  link += u"\"</a>";
  return link;
}

CString SiteLink() {
  CString link(u"<a href=\"");
  link += OrDefault(ViewCtrlAppData::GetAppDataString(24), ZT_MAKER_SITE);
  link += u"\" target = \"_blank\">";
  link += OrDefault(ViewCtrlAppData::GetAppDataString(27), ZT_MAKER_SITE_TEXT);
  link += u"</a>";
  return link;
}

bool IsReaderHost() {
  XChartApp* app = AfxGetChartApp();
  XBacking* backing = app ? app->getBacking() : nullptr;
  return backing && backing->GetAppKind() == 3;
}

bool Exists(const CString& path) {
  struct stat info {};
  return ::stat(ToUtf8(std::u16string_view(path.GetString(), size_t(path.GetLength()))).c_str(), &info) == 0;
}

CString NotFoundText(const CString& path) {
  CString text = path;
  text += u" ";
  text += Load(IDS_NOT_FOUND);
  return text;
}

void ShowVerdict(int verdict, const CProjectFileInfo& info, CWnd* parent) {
  const bool reader = IsReaderHost();
  if (verdict == 1) {
    if (reader)
      CWarningFormatReaderDlg(parent).DoModal();
    else
      CWarningFormatDlg(parent, IDD_WARNING_FORMAT).DoModal();
  } else if (verdict == 2) {
    if (reader)
      CLostFormatReaderDlg(info.productName, parent).DoModal();
    else
      CLostFormatDlg(info.productName, parent).DoModal();
  }
}

// The verdict on a file that is no project. A run without a window tells it on stderr among other
// lines: there it names the file.
CString NotZentaraText(const CString& path) {
  CString text = Load(IDS_NOT_ZENTARA);
  if (AfxGetUiMode() == EUiMode::Batch && !path.IsEmpty()) text = path + u": " + text;
  return text;
}

// Failure codes and negative ones say the bytes are no project file (or no file at all).
bool IsForeign(int result) { return !IsSuccessCode(result); }

}  // namespace

int ClassifyProjectVersion(const CProjectFileInfo& info) {
  const DWORD version = info.fileVersion;
  const bool readable = (info.flags & CProjectFileInfo::kReadable) && info.fileType >= 1 && (version & 0xFF) == 0xF2 &&
                        (version <= 0x700F2 || (version >> 16) == 7);
  if (!readable) return 2;
  return (version >> 16) == 7 && ((version >> 8) & 0xFF) > 0 ? 1 : 0;
}

CString ForeignFileText(const WCHAR* path) {
  CProjectFileInfo info;
  if (!IsForeign(XGetProjectFileInfo(&info, path, 1))) return CString();
  const CString file(path ? path : u"");
  return Exists(file) && !file.IsEmpty() ? NotZentaraText(file) : NotFoundText(file);
}

bool IsCompatible(const WCHAR* path, bool showMessages) {
  CProjectFileInfo info;
  const int result = XGetProjectFileInfo(&info, path, 1);
  if (IsForeign(result)) {
    if (showMessages) AfxMessageBox(ForeignFileText(path).GetString(), MB_OK | MB_ICONERROR);
    return false;
  }
  const int verdict = ClassifyProjectVersion(info);
  if (showMessages) ShowVerdict(verdict, info, nullptr);
  return verdict != 2;
}

bool IsCompatible(XReadBytes* bytes, CWnd* parent, bool showMessages) {
  CProjectFileInfo info;
  const int result = XGetProjectInfo(&info, bytes, 1);
  const bool foreign = IsForeign(result);
  const int verdict = foreign ? 2 : ClassifyProjectVersion(info);
  if (!showMessages) return verdict != 2;
  if (foreign) {
    auto* file = dynamic_cast<CFileReadBytes*>(bytes);
    const CString text = file && !Exists(file->GetPath()) ? NotFoundText(file->GetPath())
                                                          : NotZentaraText(file ? file->GetPath() : CString());
    if (parent)
      parent->MessageBox(text.GetString(), nullptr, MB_OK);
    else
      AfxMessageBox(text.GetString(), MB_OK);
    return false;
  }
  ShowVerdict(verdict, info, parent);
  return verdict != 2;
}

CFormatDlgBase::CFormatDlgBase(UINT dialogId, UINT pageId, CWnd* parent, const CString& versionText)
    : CDialog(TemplateOf(dialogId), parent),
      m_version(versionText),
      m_html(
          PageOf, pageId, [this](CString& page, void*) { return FillPage(page); }, nullptr) {}

BOOL CFormatDlgBase::OnInitDialog() {
  CDialog::OnInitDialog();
  if (auto* icon = qobject_cast<QLabel*>(GetDlgItem(IDC_ICON)->GetSafeHwnd()))
    icon->setPixmap(QApplication::style()->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(32, 32));
  m_html.SubclassDlgItem(IDC_HTML, this);
  return TRUE;
}

bool CFormatDlgBase::FillPage(CString& page) {
  const QFont font = QApplication::font("QLabel");
  const QString face = font.family();
  if (face.isEmpty()) return false;
  page.Replace(u"<MailTeam>", MailLink().GetString());
  page.Replace(u"<ZentaraSite>", SiteLink().GetString());
  // The version text comes from the file: it is shown as text, never as markup.
  const CString version = GetVersionText();
  const QString escaped = QString::fromUtf16(version.GetString(), version.GetLength()).toHtmlEscaped();
  page.Replace(u"<ZTVersion>", CString(escaped.toStdU16String().c_str()).GetString());
  page.Replace(u"<ZTFontSize>", FromUtf8(std::to_string(QFontInfo(font).pixelSize()) + " px").GetString());
  page.Replace(u"<ZTFontName>", CString(face.toStdU16String().c_str()).GetString());
  return true;
}

CWarningFormatDlg::CWarningFormatDlg(CWnd* parent, UINT dialogId) : CFormatDlgBase(dialogId, 13057, parent) {}

CLostFormatDlg::CLostFormatDlg(const CString& versionText, CWnd* parent)
    : CFormatDlgBase(IDD_LOST_FORMAT, 13056, parent, versionText) {}

CWarningFormatReaderDlg::CWarningFormatReaderDlg(CWnd* parent) : CFormatDlgBase(IDD_WARNING_READER, 13058, parent) {}

CLostFormatReaderDlg::CLostFormatReaderDlg(const CString& versionText, CWnd* parent)
    : CFormatDlgBase(IDD_LOST_READER, 13059, parent, versionText) {}
