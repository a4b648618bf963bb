#pragma once
// The recent-file list of the File menu: the newest file first, each file once, kept in the
// application's profile under one section, one entry a file ("File1", "File2" ... by the entry
// format). The menu shows each file shortened to the display length, numbered from "&1".
#include <vector>

#include "platform/CString.h"

class CCmdUI;

// The command of the first recent file; the others follow it.
constexpr UINT ID_FILE_MRU_FILE1 = 0xE110;

class CRecentFileList {
public:
  // `start` is the number of the first entry's mnemonic less one.
  CRecentFileList(UINT start, LPCWSTR section, LPCWSTR entryFormat, int size, int maxDisplayLength = 30);
  virtual ~CRecentFileList() = default;

  int GetSize() const { return int(m_arrNames.size()); }
  // An empty text past the last file.
  const CString& operator[](int index) const { return m_arrNames[size_t(index)]; }

  // Puts the file first, as an absolute path, and drops its older place or the oldest file.
  virtual void Add(LPCWSTR path);
  virtual void Remove(int index);
  virtual void ReadList();
  // Replaces the whole section, so that a removed file does not come back.
  virtual void WriteList();
  // The file as the menu shows it: without the folder when it lies in `currentDir` (which ends in
  // "/"), else shortened to the display length, "/.../" standing for the folders left out; with
  // `atLeastName` never shorter than the file's name. FALSE for an empty entry.
  virtual BOOL GetDisplayName(CString& name, int index, LPCWSTR currentDir, int currentDirLength,
                              BOOL atLeastName = TRUE) const;
  // Replaces the menu's recent-file items, from the command's item on, by the files; an empty
  // list leaves one disabled item with its first text.
  virtual void UpdateMenu(CCmdUI* cmdUI);

  UINT m_nStart;
  CString m_strSectionName;
  CString m_strEntryFormat;
  int m_nMaxDisplayLength;
  CString m_strOriginal;

private:
  CString EntryName(int index) const;

  std::vector<CString> m_arrNames;
};

// The path shortened to `maxLength` characters as the recent-file list shows it.
CString AfxAbbreviateName(const CString& path, int maxLength, BOOL atLeastName);
