#pragma once
// The system's open and save dialog: a preview beside the file list (open dialogs that ask for
// it), a view-mode menu on the view button with the mode remembered, a split submit button, one
// remembered folder per kind of dialog, help on F1, symbolic links followed to their targets.
// The settings live in the application's profile section "FileDialog".
#include "ZTViewCtrl/CoolBtn.h"
#include "platform/ui/FileDialog.h"

class IPreview;

// Kinds of dialog (the low four bits of the kind flags) and the other kind flags.
constexpr DWORD ZTFD_KIND_MASK = 0x0F, ZTFD_CHARTS = 1, ZTFD_PICTURES = 2, ZTFD_DELTA_REPORTS = 4, ZTFD_EXPORT = 5,
                ZTFD_PROFILE_ICONS = 6, ZTFD_PREVIEW = 0x10, ZTFD_SAVE_TYPES = 0x80;

class CZTFileDialog : public CFileDialog {
public:
  // Commands of the view-mode menu, and the preview's.
  static constexpr UINT ID_VIEW_LARGE_ICONS = 12572, ID_VIEW_SMALL_ICONS = 12573, ID_VIEW_LIST = 12574,
                        ID_VIEW_DETAILS = 12575, ID_VIEW_THUMBNAILS = 12576, ID_VIEW_PREVIEW = 12577,
                        ID_VIEW_TILES = 12579;

  CZTFileDialog(BOOL open, LPCWSTR defExt, LPCWSTR fileName, DWORD flags, LPCWSTR filter, CWnd* parent,
                DWORD kindFlags);
  ~CZTFileDialog() override;

  INT_PTR DoModal() override;

  // Not owned; the caller keeps it alive while the dialog runs.
  void SetPreview(IPreview* preview) { m_preview = preview; }
  // Empty: "&Open" or "&Save".
  void SetSubmitTitle(const WCHAR* title) { m_submitTitle = title ? title : u""; }
  // 2: the default topic of the dialog's mode; 0 counts as 2.
  void SetHelpID(UINT id) { m_helpId = id == 0 ? 2 : id; }
  UINT GetHelpTopic() const;
  // The zero-based index of the filter last chosen.
  int GetFileType() const { return m_fileType; }
  int GetSaveType() const { return m_saveType; }
  DWORD GetKindFlags() const { return m_kindFlags; }
  bool IsPreviewOffered() const { return m_previewOffered; }
  bool IsPreviewVisible() const { return m_previewVisible; }
  int GetViewMode() const { return m_viewMode; }

  virtual BOOL IsUrl() { return 0; }
  virtual BOOL GetUrl(CString&) { return 0; }
  virtual BOOL IsSaveRecentPathEnabled() { return 1; }

  // Shows the folder; nothing happens when it is none.
  void NavigatePath(const WCHAR* path);
  // Follows a symbolic link to its target, in place; false when it leads nowhere.
  static bool ResolveShortcut(CString& path);
  // The size of the control's text, its "&" marks left out, in the control's font.
  static SIZE GetControlTextSize(CWnd* control);

protected:
  BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;
  BOOL PreTranslateMessage(MSG* message) override;
  void LayoutControls(int width, int height) override;
  void OnInitDone() override;
  void OnFileNameChange() override;
  void OnFolderChange() override;

  virtual void ShowHelp();
  virtual void OnSelChange();
  // The filter index is one-based.
  virtual void OnFileTypeChange(DWORD filterIndex);
  // 0 refuses the file.
  virtual BOOL OnFileOK() { return 1; }
  virtual void SaveState();
  virtual void CustomResize(bool /*initial*/) {}
  virtual void ResizePreviewBox();

  void ShowPreview();
  void HidePreview();
  void TogglePreview();
  void SetViewMode(int mode);
  void ShowViewModeMenu();
  void OnViewCommand(UINT id);
  void OnSysCommand(UINT id, LPARAM lParam);
  DECLARE_MESSAGE_MAP()

  CXCoolBtn m_submit;
  int m_fileType = 0;
  int m_saveType = 0;
  DWORD m_kindFlags;
  bool m_previewOffered = false;
  bool m_previewVisible = false;
  CString m_submitTitle;
  CString m_lastPath;
  IPreview* m_preview = nullptr;
  int m_viewMode = 3;
  UINT m_helpId = 2;
  bool m_initialLayout = true;
};

namespace FileDialog {
// The folder remembered for the kind, or its default folder; false for kinds without one.
bool GetRecentPath(DWORD kind, CString& path);
// Kinds without a remembered folder are ignored.
void SaveRecentPath(DWORD kind, const WCHAR* folder);
// The view mode remembered ("ViewMode", 3 by default).
int GetInitialFolderViewMode();
}  // namespace FileDialog
