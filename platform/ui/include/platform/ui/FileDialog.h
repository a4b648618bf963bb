#pragma once
// The open and save dialog: a folder tree and a file list over the file system, the file name, the
// filter of file types, an optional extra row (a label, a choice and a button) and a place for a
// preview beside the list. It tells its owner what happens as WM_NOTIFY messages with an OFNOTIFY
// (CDN_* codes; CDN_FILEOK refused with a nonzero result), which OnNotify hands to the virtual
// handlers by default. Paths are POSIX paths and compare exactly.
#include <memory>
#include <vector>

#include "platform/ui/Controls.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/Messages.h"

constexpr DWORD OFN_READONLY = 0x1, OFN_OVERWRITEPROMPT = 0x2, OFN_HIDEREADONLY = 0x4, OFN_NOCHANGEDIR = 0x8,
                OFN_ENABLEHOOK = 0x20, OFN_ENABLETEMPLATE = 0x40, OFN_NOVALIDATE = 0x100, OFN_PATHMUSTEXIST = 0x800,
                OFN_FILEMUSTEXIST = 0x1000, OFN_EXPLORER = 0x80000, OFN_ENABLESIZING = 0x800000;

constexpr UINT CDN_FIRST = 0u - 601u;
constexpr UINT CDN_INITDONE = CDN_FIRST, CDN_SELCHANGE = CDN_FIRST - 1, CDN_FOLDERCHANGE = CDN_FIRST - 2,
               CDN_FILEOK = CDN_FIRST - 5, CDN_TYPECHANGE = CDN_FIRST - 6;

// The error of the last dialog that could not be shown: an initial name that no file can have.
constexpr DWORD FNERR_INVALIDFILENAME = 0x3002;
DWORD CommDlgExtendedError();

// The controls, by the ids the owner finds them with.
constexpr int IDC_FD_FOLDER_TREE = 1184, IDC_FD_FILE_LIST = 1121, IDC_FD_NAME_LABEL = 1090, IDC_FD_NAME = 1148,
              IDC_FD_TYPE_LABEL = 1089, IDC_FD_TYPE = 1136, IDC_FD_FOLDER = 1137, IDC_FD_VIEW = 1185,
              IDC_FD_PREVIEW = 12150, IDC_FD_EXTRA_LABEL = 12821, IDC_FD_EXTRA = 12817, IDC_FD_EXTRA_BUTTON = 13075;

// The list's looks, by the commands that choose them.
constexpr UINT FD_VIEW_LARGE_ICONS = 28713, FD_VIEW_SMALL_ICONS = 28714, FD_VIEW_LIST = 28715, FD_VIEW_DETAILS = 28716,
               FD_VIEW_THUMBNAILS = 28717, FD_VIEW_TILES = 28718;

struct OPENFILENAME {
  CWnd* hwndOwner = nullptr;
  DWORD Flags = 0;
  // 1-based, as shown first and as last chosen.
  DWORD nFilterIndex = 1;
  LPCWSTR lpstrInitialDir = nullptr;
  LPCWSTR lpstrTitle = nullptr;
};

struct OFNOTIFY {
  NMHDR hdr;
  OPENFILENAME* lpOFN;
};

class CFileDialog : public CDialog {
public:
  // The filter is pairs of description and patterns ("Charts (*.ztx)|*.ztx|...||"; patterns
  // separated by ";").
  CFileDialog(BOOL openFileDialog, LPCWSTR defExt = nullptr, LPCWSTR fileName = nullptr,
              DWORD flags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, LPCWSTR filter = nullptr, CWnd* parent = nullptr);
  ~CFileDialog() override;

  // IDOK or IDCANCEL; IDCANCEL at once, with CommDlgExtendedError set, for an invalid initial name.
  INT_PTR DoModal() override;

  // While the dialog runs: the item selected or named; after OK: the chosen file.
  CString GetPathName() const;
  CString GetFileName() const;
  CString GetFileExt() const;
  // The folder shown.
  CString GetFolderPath() const;
  BOOL IsOpenDialog() const { return m_open; }
  // Shows the folder; false when it is none.
  bool BrowseTo(const CString& folder);
  // The filter's entries as shown, and the patterns of each.
  int GetFilterCount() const { return int(m_filters.size()); }

  // Shows or hides the extra row below the file type; the list gives up the room it takes.
  void ShowExtraRow(bool show);
  bool IsExtraRowVisible() const { return m_extraRow; }
  // Shows the extra button above Cancel.
  void ShowExtraButton(bool show, bool enable);

  OPENFILENAME m_ofn;

protected:
  BOOL OnInitDialog() override;
  void OnOK() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  // Hands the notifications to the handlers below.
  BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;
  QWidget* CreateControl(const DLGITEMTEMPLATE& item, QWidget* parent) override;

  virtual void OnInitDone() {}
  virtual void OnFileNameChange() {}
  virtual void OnFolderChange() {}
  virtual void OnTypeChange() {}
  // TRUE refuses the file; the dialog stays.
  virtual BOOL OnFileNameOK() { return FALSE; }
  // Lays the controls out in the client size; called at each size change.
  virtual void LayoutControls(int width, int height);

  void OnSize(UINT type, int cx, int cy);
  DECLARE_MESSAGE_MAP()

private:
  struct CViews;
  LRESULT Notify(UINT code, int id = 0);
  void ApplyFilter(int index);
  void OnListActivated(const CString& path, bool folder);
  void OnListSelected(const CString& path, bool folder);
  void SetViewCommand(UINT command);
  // The typed name with the default extension when it has none, as a full path.
  CString ResolveTypedName(const CString& typed) const;
  bool Confirm(const CString& path);

  BOOL m_open;
  CString m_defExt;
  CString m_initialName;
  std::vector<std::pair<CString, std::vector<CString>>> m_filters;
  CString m_folder;
  CString m_selected;
  CString m_result;
  bool m_extraRow = false;
  bool m_extraButton = false;
  std::unique_ptr<CViews> m_views;
};
