#pragma once
// The application's recent-file list and its upkeep: its size follows "RecentListCount", and a
// file that no longer opens leaves the list and the store. The application object forwards its
// opening, adding and the recent-file commands (ID_FILE_MRU_FILE1 and on) here.
//
// A failed open removes the entry whose path is the same file's: the paths are compared made
// absolute and exactly, as the file system compares names.
#include "platform/CString.h"
#include "platform/Types.h"

class CDocument;
class CMenu;
class CZentaraBaseApp;

class CRecentFileKeeper {
public:
  static constexpr const WCHAR* kSection = u"Recent File List";
  static constexpr const WCHAR* kEntryFormat = u"File%d";
  static constexpr const WCHAR* kSettings = u"Settings";
  static constexpr const WCHAR* kPreviewPages = u"PreviewPages";
  static constexpr int kDisplayLength = 30;
  // The machine-wide key whose "NoRecentDocsHistory" forbids the list.
  static constexpr const WCHAR* kPolicyKey = u"Software\\Microsoft\\Windows\\CurrentVersion\\Policies\\Explorer";

  explicit CRecentFileKeeper(CZentaraBaseApp& app) : m_app(app) {}

  // Takes the old list's items but the first out of `menu` (when there is one) and makes a new
  // list of `count` entries from the store; no list for a count of 0 or less.
  void Rebuild(int count, CMenu* menu);
  // The recent-file command of entry `index`: an entry that does not open is removed and the list saved.
  CDocument* OpenEntry(int index);
  // After the application opened `path` into `document`: a failure that did not come from the
  // list removes the path's entry and saves the list.
  void AfterOpen(LPCWSTR path, const CDocument* document);
  void Add(LPCWSTR path);
  // The list and the preview pages, except while the stored workspace is being restored.
  void Save();
  // Reads the entries from the store again (another instance changed them).
  void Reread();
  // The print preview's number of pages from the store.
  void LoadPreviewPages();
  // While an entry of the list is being opened.
  bool IsOpeningFromList() const { return m_bOpeningFromList; }

private:
  CZentaraBaseApp& m_app;
  bool m_bOpeningFromList = false;
};
