#include <dlfcn.h>
#include <sys/stat.h>

#include <QStandardPaths>
#include <algorithm>

#include "ZTViewCtrl/CommonFunctions.h"
#include "core/ViewCtrlModule.h"

namespace {

constexpr UINT IDS_MY_CHARTS = 12216, IDS_TEMPLATES = 12217;

std::string Utf8(const CString& text) {
  return ToUtf8(std::u16string_view(text.GetString(), size_t(text.GetLength())));
}
CString FromQ(const QString& text) { return CString(text.toStdU16String().c_str()); }

bool IsFolder(const CString& path) {
  struct stat info {};
  return ::stat(Utf8(path).c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

bool MakeFolder(const CString& path) {
  return IsFolder(path) || (::mkdir(Utf8(path).c_str(), 0700) == 0 && IsFolder(path));
}

// The base without trailing separators, the part without any around it, and one "/" after.
CString JoinFolder(CString base, CString part) {
  while (!base.IsEmpty() && (base[base.GetLength() - 1] == u'/' || base[base.GetLength() - 1] == u'\\'))
    base = base.Left(base.GetLength() - 1);
  while (!part.IsEmpty() && (part[0] == u'/' || part[0] == u'\\')) part = part.Mid(1);
  while (!part.IsEmpty() && (part[part.GetLength() - 1] == u'/' || part[part.GetLength() - 1] == u'\\'))
    part = part.Left(part.GetLength() - 1);
  base += u"/";
  base += part;
  base += u"/";
  return base;
}

CString LoadText(UINT id) {
  CString text;
  AfxLoadString(id, text);
  return text;
}

CString Documents() { return FromQ(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation)); }

}  // namespace

int CommonGetAppPath(WCHAR* buffer, int capacity) {
  CString program;
  g_fnGetZt5EXEPath(program);
  const int slash = program.ReverseFind(u'/');
  if (slash <= 0) return 0;
  const CString folder = program.Left(slash);
  if (!buffer) return folder.GetLength();
  if (capacity <= 0) return 0;
  const int count = std::min(folder.GetLength(), capacity - 1);
  std::copy_n(folder.GetString(), count, buffer);
  buffer[count] = 0;
  return count;
}

bool GetApplicationDataPath(CString& path, int version, bool create) {
  const CString data = FromQ(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation));
  if (data.IsEmpty() || !MakeFolder(data)) return false;
  const WCHAR* name = version == 4 ? u"Zentara" : version == 5 ? u"Zentara5" : version == 6 ? u"Zentara6" : u"Zentara7";
  path = JoinFolder(data, name);
  if (create) MakeFolder(path);
  return true;
}

bool GetMyChartsFolder(CString& path) {
  const CString documents = Documents();
  if (documents.IsEmpty() || !MakeFolder(documents)) return false;
  const CString charts = JoinFolder(documents, LoadText(IDS_MY_CHARTS));
  if (!MakeFolder(charts)) return false;
  path = charts;
  return true;
}

CString GetMyChartsPath() { return JoinFolder(Documents(), LoadText(IDS_MY_CHARTS)); }

bool GetMyTemplatesFolder(CString& path, bool create) {
  CString charts;
  if (!GetMyChartsFolder(charts)) {
    path.Empty();
    return false;
  }
  path = JoinFolder(charts, LoadText(IDS_TEMPLATES));
  return IsFolder(path) || (create && MakeFolder(path));
}

bool GetMyPicturesFolder(CString& path) {
  const CString pictures = FromQ(QStandardPaths::writableLocation(QStandardPaths::PicturesLocation));
  if (!pictures.IsEmpty()) {
    path = JoinFolder(pictures, u"");
    path = path.Left(path.GetLength() - 1);
    return true;
  }
  WCHAR folder[260];
  if (!CommonGetAppPath(folder, 260)) return false;
  path = folder;
  return true;
}
