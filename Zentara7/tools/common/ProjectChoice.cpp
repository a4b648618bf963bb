#include "tools/common/ProjectChoice.h"

#include <algorithm>
#include <iterator>
#include <string>

#include "VLZtxx/files/ProjectFiles.h"
#include "ZTViewCtrl/CommonFunctions.h"
#include "ZTViewCtrl/FilePreviews.h"
#include "ZTViewCtrl/XChartApp.h"
#include "ZTViewCtrl/ZTFileDialog.h"
#include "document/ModelStrings.h"
#include "platform/ResModule.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Messages.h"
#include "platform/ui/Wnd.h"

namespace {
constexpr UINT kOpenTitleString = 104, kChartFilterString = 530;

CString MainText(UINT id) {
  CString text;
  AfxLoadString(id, text);
  return text;
}
}  // namespace

CString ChooseProjectFile(CWnd* owner, const CString& current, XChartApp* app) {
  WCHAR file[1024] = {};
  const std::u16string initial = current.str().substr(0, std::size(file) - 1);
  std::copy(initial.begin(), initial.end(), file);
  const CString title = MainText(kOpenTitleString), filter = MainText(kChartFilterString);
  CChartPreview preview(app);
  tagXOFN request{};
  request.hwndOwner = owner;
  request.nKind = ZTFD_CHARTS | ZTFD_PREVIEW;
  request.lpstrTitle = title.GetString();
  request.lpstrFilter = filter.GetString();
  request.lpstrFile = file;
  request.nMaxFile = DWORD(std::size(file));
  request.pPreview = &preview;
  request.nHelpID = DWORD(-1);
  if (!CommonGetOpenFileName(&request)) return CString();
  return CString(file);
}

XPtr<XProject> OpenProjectAt(XChartApp* app, const CString& path, bool report) {
  XPtr<XProject> project;
  if (XOpenProjectFile(&project, app, path.GetString(), EFileType(-1), ETemplateType(-1)) != 0 || !project) {
    if (report) {
      std::u16string text = ModelString(IDS_CANT_OPEN_FILE).str();
      if (const size_t at = text.find(u"%s"); at != std::u16string::npos) text.replace(at, 2, path.str());
      AfxMessageBox(text.c_str(), MB_ICONEXCLAMATION);
    }
    return {};
  }
  return project;
}

void DiscardInput(CWnd* dialog) {
  MSG message;
  const HWND window = dialog->GetSafeHwnd();
  while (PeekMessage(&message, window, WM_MOUSEMOVE, WM_MBUTTONDBLCLK, PM_REMOVE)) {
  }
  while (PeekMessage(&message, window, WM_KEYFIRST, WM_KEYLAST, PM_REMOVE)) {
  }
}
