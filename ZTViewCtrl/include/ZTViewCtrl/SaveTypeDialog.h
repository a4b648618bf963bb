#pragma once
// The save dialog with a choice of what to save ("Save &what:") and an optional settings button,
// both driven by the caller's save-type manager; the "Save As Settings" dialog; the shared texts of
// the save dialogs.
#include <vector>

#include "ZTViewCtrl/HelpDlg.h"
#include "ZTViewCtrl/ZTFileDialog.h"

// What the caller offers: file types are zero-based filter indexes, save types bit positions.
class ISaveTypeMgr {
public:
  virtual DWORD GetSaveTypes(int fileType) = 0;
  virtual bool HasSaveTypes(int fileType) = 0;
  virtual int GetCount() = 0;
  // The value handed back as the chosen save type.
  virtual DWORD_PTR GetItemData(int index) = 0;
  virtual void GetName(int index, CString& name) = 0;
  virtual void GetCaption(CString& caption) = 0;
  virtual bool HasSettings() = 0;
  virtual bool IsSettingsEnabled(int fileType) = 0;
  virtual void ShowSettings(int fileType, int unused) = 0;
  // The file types for which saving into a box or branch template folder offers only the
  // selection; true when filled.
  virtual bool GetTemplateFileTypes(std::vector<int>& fileTypes) = 0;

protected:
  ~ISaveTypeMgr() = default;
};

class CFDStrings {
public:
  static CString GetSaveProjectString() { return GetString(0); }
  static CString GetSaveChartString() { return GetString(1); }
  static CString GetSaveSubchartString() { return GetString(2); }
  static CString GetSaveSelectionString() { return GetString(3); }
  static CString GetSaveWhatCaption() { return GetString(4); }
  static CString GetSaveEncodingCaption() { return GetString(5); }
  static CString GetSaveAnsi() { return GetString(6); }
  static CString GetSaveUnicode() { return GetString(7); }

protected:
  static CString GetString(int index);
};

class CSaveTypeDialog : public CZTFileDialog {
public:
  static constexpr int IDC_SAVE_TYPE = IDC_FD_EXTRA, IDC_SAVE_TYPE_LABEL = IDC_FD_EXTRA_LABEL,
                       IDC_SETTINGS = IDC_FD_EXTRA_BUTTON;

  CSaveTypeDialog(const WCHAR* defExt, const WCHAR* fileName, DWORD flags, const WCHAR* filter, CWnd* parent,
                  DWORD kindFlags);
  // Required before DoModal; not owned.
  void SetSaveTypeMgr(ISaveTypeMgr* manager) { m_manager = manager; }

protected:
  void OnInitDone() override;
  void OnFileTypeChange(DWORD filterIndex) override;
  void OnFolderChange() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

  // Refills the choice with the save types of the mask; -1: the current file type's.
  void FillSaveTypes(DWORD mask);
  // 8 (the selection only) when the folder shown is a box or branch template folder for the
  // current file type; otherwise -1.
  DWORD GetTemplateFolderMask();
  void ShowSaveTypeRow(bool show);
  void PlaceSettings();

private:
  ISaveTypeMgr* m_manager = nullptr;
  DWORD m_shownMask = 0;
};

class CSaveChartSettingsDlg : public CHelpDlg {
public:
  static constexpr int IDD = 13055;
  static constexpr DWORD kEmbedPictures = 0x8, kFormulasToValues = 0x2, kExcludeUnusedFields = 0x4,
                         kRemoveDataSource = 0x1;

  CSaveChartSettingsDlg(int fileType, int flags, CWnd* parent);
  int GetFlags() const { return m_flags; }
  int GetFileType() const { return m_fileType; }
  int GetHelpID() override { return 353; }

protected:
  BOOL OnInitDialog() override;
  void OnOK() override;

private:
  int m_fileType;
  int m_flags;
};
