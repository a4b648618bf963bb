#include "ZTChart/text/LinkOpener.h"

#include <thread>

#include <sys/stat.h>

#include "platform/gdi/Graphics.h"
#include "platform/ui/MessageBox.h"

namespace {

bool StartsWith(const CString& text, const WCHAR* prefix) { return text.Find(prefix) == 0; }

bool EndsWith(const CString& text, const WCHAR* suffix) {
  const int n = CString(suffix).GetLength();
  return text.GetLength() >= n && text.Right(n) == suffix;
}

// "name:" of two or more letters, digits, "+", "-" or "." at the front: an address, not a file.
bool HasScheme(const CString& text) {
  const int colon = text.Find(u':');
  if (colon < 2) return false;
  for (int i = 0; i < colon; ++i) {
    const WCHAR c = text[i];
    const bool allowed = (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') ||
                         c == u'+' || c == u'-' || c == u'.';
    if (!allowed) return false;
  }
  return true;
}

// A file that is there and is neither a program nor a desktop launcher, which a link never starts.
bool IsOpenableFile(const std::string& path) {
  struct stat info {};
  if (stat(path.c_str(), &info) != 0) return false;
  if (S_ISREG(info.st_mode) && (info.st_mode & (S_IXUSR | S_IXGRP | S_IXOTH))) return false;
  return !(path.size() >= 8 && path.compare(path.size() - 8, 8, ".desktop") == 0);
}

}  // namespace

CLinkOpener::CLinkOpener(const CString&, IDesktopOpener& desktop) : m_desktop(&desktop) {}

CLinkOpener::EnProto CLinkOpener::GetProto(const WCHAR* target) {
  CString text(target);
  text.MakeLower();
  struct Rule {
    const WCHAR* text;
    EnProto kind;
  };
  static const Rule prefixes[] = {{u"http:", eWeb},       {u"https:", eSecureWeb}, {u"ftp:", eFtp},
                                  {u"mailto:", eMailLink}, {u"www.", eWeb},        {u"zentara:", eOwnScheme}};
  static const Rule endings[] = {{u".html", eHtmlPage},      {u".htm", eHtmlPage},   {u".gv", eViewerChartShort},
                                 {u".glx", eViewerChart},    {u".ztml", eMarkupChart}};
  for (const Rule& rule : prefixes)
    if (StartsWith(text, rule.text)) return rule.kind;
  for (const Rule& rule : endings)
    if (EndsWith(text, rule.text)) return rule.kind;
  const int at = text.Find(u'@');
  if (at > 0 && at < text.GetLength() - 1 && text.Find(u'@', at + 1) < 0) return eMailAddress;
  return eOther;
}

int CLinkOpener::OpenURL(const WCHAR* target, int browser, ILinkOpenerHelper* helper) {
  CString trimmed(target);
  trimmed.Trim();
  if (trimmed.IsEmpty()) return 0;
  const EnProto kind = GetProto(trimmed);
  int result = 0;
  switch (kind) {
    case eWeb:
    case eSecureWeb: result = OpenHttpURL(trimmed, browser); break;
    case eMailLink: return OpenMailtoURL(trimmed, browser);
    case eMailAddress: result = OpenEmail(trimmed, browser); break;
    case eHtmlPage: result = OpenHtmlFile(trimmed, browser); break;
    case eMarkupChart:
    case eViewerChartShort:
    case eViewerChart: result = OpenGvFile(trimmed, browser); break;
    case eOwnScheme: break;
    case eFtp:
    case eOther: result = OpenSimple(trimmed); break;
  }
  if (result == 0 && helper) result = helper->OpenLink(target, browser, kind);
  return result;
}

// Addresses go to the desktop as they are ("www." ones as web addresses); anything else is a file.
int CLinkOpener::OpenSimple(const WCHAR* target) {
  const CString text(target);
  switch (GetProto(text)) {
    case eWeb: return OpenAddress(StartsWith(CString(text).MakeLower(), u"www.") ? u"http://" + text : text);
    case eSecureWeb:
    case eFtp:
    case eMailLink: return OpenAddress(text);
    case eMailAddress: return OpenAddress(u"mailto:" + text);
    case eOwnScheme: return 0;
    default: return OpenFile(text);
  }
}

int CLinkOpener::OpenHttpURL(const WCHAR* url, int) { return OpenSimple(url); }
int CLinkOpener::OpenHtmlFile(const WCHAR* file, int) { return OpenSimple(file); }
int CLinkOpener::OpenGvFile(const WCHAR* file, int) { return OpenSimple(file); }
int CLinkOpener::OpenFtpURL(const WCHAR* url, int) { return OpenSimple(url); }
int CLinkOpener::OpenMailtoURL(const WCHAR* url, int) { return OpenSimple(url); }
int CLinkOpener::OpenEmail(const WCHAR* address, int) { return OpenAddress(CString(u"mailto:") + address); }

int CLinkOpener::OpenAddress(const CString& address) { return m_desktop->Open(ToUtf8(address.str())) ? 1 : 0; }

// A file ("file://" names one too) is taken from the default folder when relative; other
// addresses are not files and are not opened.
int CLinkOpener::OpenFile(const CString& file) {
  CString path = StartsWith(CString(file).MakeLower(), u"file://") ? file.Mid(7) : file;
  if (HasScheme(path) || path.IsEmpty()) return 0;
  if (path[0] != u'/' && !m_defaultDir.IsEmpty())
    path = EndsWith(m_defaultDir, u"/") ? m_defaultDir + path : m_defaultDir + u"/" + path;
  const std::string name = ToUtf8(path.str());
  if (path[0] != u'/' || !IsOpenableFile(name) || !m_confirmer || !m_confirmer->ConfirmOpen(path)) return 0;
  return m_desktop->Open(name) ? 1 : 0;
}

bool CAskingFileConfirmer::ConfirmOpen(const CString& file) {
  const CString question = u"Do you want to open the file \"" + file + u"\"?";
  m_declined = AfxMessageBox(question, MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) != IDYES;
  return !m_declined;
}

int ExShellExecute(const WCHAR* target, int browser, int async, const WCHAR* folder,
                   CLinkOpener::IFileConfirmer* confirmer) {
  auto open = [browser, confirmer](const CString& link, const CString& dir) {
    CLinkOpener opener(u"Zentara 7");
    opener.SetDefaultDir(dir);
    opener.SetFileConfirmer(confirmer);
    return opener.OpenURL(link, browser, nullptr);
  };
  const CString link(target), dir(folder);
  if (!async) return open(link, dir);
  std::thread([open, link, dir] { open(link, dir); }).detach();
  return 1;
}

void ExDrawImage(CDC* dc, Gdiplus::Image* image, const POINT& point) {
  if (!dc || !image) return;
  Gdiplus::Graphics graphics(dc);
  graphics.DrawImage(image, static_cast<Gdiplus::REAL>(point.x), static_cast<Gdiplus::REAL>(point.y));
}
