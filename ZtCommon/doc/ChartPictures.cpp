// Pictures and HTML pages of the chart a view shows.
#include <sys/stat.h>

#include <string>

#include "ZTChart/elements/chart/CZTChart.h"
#include "ZTChart/view/CZTView.h"
#include "ZtCommon/ZentaraDocBase.h"
#include "app/ZtCommonStrings.h"
#include "platform/AtomicFile.h"
#include "platform/CodePage.h"
#include "platform/ui/Cursor.h"
#include "platform/ui/MessageBox.h"

namespace {

bool Exists(const CString& path) {
  struct stat info {};
  return ::stat(ToUtf8(path.str()).c_str(), &info) == 0;
}

// The page, with the picture's file name for its one placeholder.
std::vector<uint8_t> PageOf(const CString& picture) {
  static constexpr const WCHAR* kLines[] = {
      u"<html>", u"<head>", u"<meta http-equiv=\"Content-Type\" content=\"text/html\">",
      u"<meta name=\"GENERATOR\" content=\"Zentara 6\">", u"</head><body>", u"<p><img border=\"0\" src=\"%s\"></p>",
      u"</body></html>"};
  CString page;
  for (const WCHAR* line : kLines) {
    if (!page.IsEmpty()) page += u"\r\n";
    page += line;
  }
  const int at = page.Find(u"%s");
  page = page.Left(at) + picture + page.Mid(at + 2);
  CStringA bytes;
  WideToMultiByte(page.str(), CP_ACP, bytes);
  return std::vector<uint8_t>(bytes.str().begin(), bytes.str().end());
}

}  // namespace

bool CZentaraDocBase::SaveAsPicture(const WCHAR* path, CZTView* view, bool, EFileType kind) {
  CZTChart* chart = view ? view->GetZTChart() : nullptr;
  if (!chart) return false;
  if (kind == eflWmf) return chart->SaveAsWMF(path, true);
  if (kind == eflEmf) return chart->SaveAsMetafile(path, true, nullptr);
  return CZTChart::CreatePicture(path, view->GetXSubChart(), kind, true, nullptr, nullptr, nullptr);
}

bool CZentaraDocBase::SaveAsHTML(const WCHAR* path, CZTView* view, bool flag) {
  CZTChart* chart = view ? view->GetZTChart() : nullptr;
  if (!path || !*path || !chart || !view->GetXSubChart() || !view->GetXProject()) return false;
  CWaitCursor wait;
  const CString page(path);
  const int slash = page.ReverseFind(u'/');
  const int dot = page.ReverseFind(u'.');
  const CString stem = dot > slash ? page.Left(dot) : page;
  CString picture = stem + u".jpg";
  for (int counter = 1; Exists(picture); ++counter) picture = stem + FromUtf8(std::to_string(counter)) + u".jpg";
  const CString pictureName = picture.Mid(picture.ReverseFind(u'/') + 1);
  if (SaveAsPicture(picture, view, flag, eflJpeg) && CAtomicFile::Write(ToUtf8(page.str()), PageOf(pictureName)))
    return true;
  AfxMessageBox(IDS_UNABLE_TO_SAVE_FILES);
  return false;
}
