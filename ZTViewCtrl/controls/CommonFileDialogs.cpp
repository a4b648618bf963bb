#include <algorithm>
#include <memory>

#include "ZTViewCtrl/CommonFunctions.h"
#include "ZTViewCtrl/SaveTypeDialog.h"
#include "dialogs/OpenPictureDialog.h"
#include "platform/ui/WinApp.h"

namespace {

std::unique_ptr<CZTFileDialog> MakeDialog(bool open, const tagXOFN& request) {
  const WCHAR* file = request.lpstrFile && request.nMaxFile ? request.lpstrFile : nullptr;
  if (open && (request.nKind & 0x6))
    return std::make_unique<COpenPictureDialog>(request.lpstrDefExt, file, request.Flags, request.lpstrFilter,
                                                request.hwndOwner, request.nKind);
  if (!open && (request.nKind & ZTFD_SAVE_TYPES)) {
    auto dialog = std::make_unique<CSaveTypeDialog>(request.lpstrDefExt, file, request.Flags, request.lpstrFilter,
                                                    request.hwndOwner, request.nKind);
    dialog->SetSaveTypeMgr(request.pSaveTypeMgr);
    return dialog;
  }
  return std::make_unique<CZTFileDialog>(open, request.lpstrDefExt, file, request.Flags, request.lpstrFilter,
                                         request.hwndOwner, request.nKind);
}

void CopyOut(const CString& text, tagXOFN& request) {
  if (!request.lpstrFile || request.nMaxFile == 0) return;
  const int count = std::min(text.GetLength(), int(request.nMaxFile) - 1);
  std::copy_n(text.GetString(), count, request.lpstrFile);
  request.lpstrFile[count] = 0;
}

// One dialog run; -1 when the dialog could not start for its initial name.
int RunDialog(bool open, tagXOFN& request) {
  std::unique_ptr<CZTFileDialog> dialog = MakeDialog(open, request);
  CString initial;
  const DWORD kind = request.nKind & ZTFD_KIND_MASK;
  if (request.lpstrInitialDir && *request.lpstrInitialDir)
    initial = request.lpstrInitialDir;
  else if (kind != 0)
    FileDialog::GetRecentPath(kind, initial);
  dialog->m_ofn.lpstrInitialDir = initial.IsEmpty() ? nullptr : initial.GetString();
  dialog->m_ofn.nFilterIndex = request.nFilterIndex ? request.nFilterIndex : 1;
  dialog->m_ofn.lpstrTitle = request.lpstrTitle;
  if (request.pPreview) dialog->SetPreview(request.pPreview);
  if (request.lpstrSubmitTitle) dialog->SetSubmitTitle(request.lpstrSubmitTitle);
  if (request.nHelpID != DWORD(-1)) dialog->SetHelpID(request.nHelpID);
  const INT_PTR answer = dialog->DoModal();
  if (answer != IDOK) return CommDlgExtendedError() == FNERR_INVALIDFILENAME ? -1 : 0;
  CString chosen;
  if (!(dialog->IsUrl() && dialog->GetUrl(chosen))) chosen = dialog->GetPathName();
  CopyOut(chosen, request);
  request.nFileType = DWORD(dialog->GetFileType());
  request.nSaveType = DWORD(dialog->GetSaveType());
  if (dialog->IsSaveRecentPathEnabled() && kind != 0) {
    const int slash = chosen.ReverseFind(u'/');
    if (slash >= 0) FileDialog::SaveRecentPath(kind, chosen.Left(slash + 1).GetString());
  }
  return 1;
}

BOOL CommonFileDialog(bool open, tagXOFN* request) {
  if (!request) return FALSE;
  int result = RunDialog(open, *request);
  if (result < 0) {
    // An initial name no file can have: once more with no name.
    if (request->lpstrFile && request->nMaxFile) request->lpstrFile[0] = 0;
    result = RunDialog(open, *request);
  }
  if (CWnd* main = AfxGetMainWnd()) main->UpdateWindow();
  return result > 0;
}

}  // namespace

BOOL CommonGetOpenFileName(tagXOFN* request) { return CommonFileDialog(true, request); }
BOOL CommonGetSaveFileName(tagXOFN* request) { return CommonFileDialog(false, request); }
