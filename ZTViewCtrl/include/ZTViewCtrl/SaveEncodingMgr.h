#pragma once
// The text encoding offered by the save dialog under the file-type box: "ANSI" (choice 0, shown
// first and preselected) or "Unicode" (choice 1), for the file types listed. The chosen one comes
// back as the request's save type.
#include <vector>

#include "ZTViewCtrl/SaveTypeDialog.h"

struct TSaveEncodingMgr : ISaveTypeMgr {
  enum EEncoding : DWORD { Ansi = 0, Unicode = 1 };

  std::vector<int> fileTypes;  // zero-based filter indexes of the text types
  bool allTypes = false;

  DWORD GetSaveTypes(int fileType) override;
  bool HasSaveTypes(int fileType) override;
  int GetCount() override { return 2; }
  DWORD_PTR GetItemData(int index) override { return DWORD_PTR(index); }
  void GetName(int index, CString& name) override;
  void GetCaption(CString& caption) override { caption = CFDStrings::GetSaveEncodingCaption(); }
  bool HasSettings() override { return false; }
  bool IsSettingsEnabled(int) override { return false; }
  void ShowSettings(int, int) override {}
  bool GetTemplateFileTypes(std::vector<int>&) override { return false; }
};
