#pragma once
// The base of the main program's project document: the file kinds by extension and by place in
// the save dialog's list, the save of each kind, pictures and HTML pages of a shown chart, the
// name check against the other open documents, the save dialog with its save choices, and the
// chart formats of the clipboard. It keeps the search panel's last state for its project.
//
// This is a plain document (no OLE server): it is never embedded, so saving without a path fails.
// Every save writes a temporary file beside the target and renames it over the target once it is
// whole and synced: the framework's own save (the project kind) through its file, the engine's
// kinds through the engine's file sink, the HTML page and its picture through the same rule. A
// failed save leaves the previous file byte for byte.
#include <cstdint>
#include <vector>

#include "VLZtxx/files/XBytes.h"
#include "ZTViewCtrl/DataSearchHolder.h"
#include "platform/Archive.h"
#include "platform/ui/Clipboard.h"
#include "platform/ui/Frame.h"
#include "vlx/XDataIO.h"
#include "vlx/XVariant.h"

struct CSaveChartRequest;
class CSrvItemSpecInfo;
class CZTView;
class XIFHolder;
class XProject;

class CZentaraDocBase : public CDocument, public ISearchDataHolder {
public:
  enum ESaveType { estProject = 0, estChart = 1, estSubChart = 2, estSelection = 3 };
  // Save-choice flags.
  static constexpr int kRemoveDataSource = 1, kFormulasToValues = 2, kExcludeUnusedFields = 4, kEmbedLinkedPictures = 8;

  // The engine's byte sink over the framework's archive. A failure of the archive's file answers
  // false; the archive keeps it, so the framework's save fails as well.
  class Gv5Writer : public XSaveBytes {
  public:
    explicit Gv5Writer(CArchive& archive) : m_archive(&archive) {}
    bool saveBytes(long count, const void* data) override;
    bool closeSave(long error) override;

  private:
    CArchive* m_archive;
  };

  // The engine's byte source over the framework's archive, which cannot be read again.
  class Gv5Reader : public XReadBytes {
  public:
    explicit Gv5Reader(CArchive& archive) : m_archive(&archive) {}
    long readBytes(long count, void* buffer) override;
    bool closeRead(long) override { return true; }
    bool renewRead() override { return false; }

  private:
    CArchive* m_archive;
  };

  CZentaraDocBase();
  ~CZentaraDocBase() override;

  static EFileType GetFileType(const WCHAR* path);
  // The kind of a place in the save dialog's type list.
  static EFileType GetFileType(int index);
  static bool IsDirectOpenFileType(EFileType type);
  // The kind of the list place; else the preset kind; else the extension's.
  EFileType GetFileType(const WCHAR* path, int index) const;

  ESaveType GetSaveType() const { return m_eSaveType; }
  int GetSaveChoiceFlags() const { return m_nSaveChoiceFlags; }
  void SetSaveChoiceFlags(int flags) { m_nSaveChoiceFlags = flags; }
  void SetCurrentView(CZTView* view) { m_pCurrentView = view; }
  CZTView* GetCurrentView() const { return m_pCurrentView; }
  void SetServerSerializeProcess(bool on) { m_bServerSerialize = on; }
  bool IsServerSerializeProcess() const { return m_bServerSerialize; }

  // False (after message 6726) when another open document has the path, in any letter case.
  bool IsSaveAsPossible(const WCHAR* path);
  // A picture of the chart the view shows, of the picture kind.
  virtual bool SaveAsPicture(const WCHAR* path, CZTView* view, bool flag, EFileType kind);
  // A page that shows a JPEG picture of the chart, written beside it under a free name.
  bool SaveAsHTML(const WCHAR* path, CZTView* view, bool flag);

  // The save dialog: proposes a name, offers the fifteen save types with their save choices and
  // keeps the save-choice flags chosen. True when the user chose a name, which is then in name;
  // the request (kept until the next call) holds the chosen type and save-what value.
  bool ShowSaveChartDialog(bool replace, bool selection, CString& name, CSaveChartRequest*& request);

  BOOL OnSaveDocument(LPCWSTR path) override;
  BOOL IsModified() override { return m_bModified; }
  void SetModifiedFlag(BOOL modified = TRUE) override { m_bModified = modified; }

  // The value of the project's only free object (its picture or its text), in the standard
  // formats; false unless the project holds exactly one.
  bool CopyFreeObjectValue(COleDataSource* source);

  // The chart contents' formats, registered by the first document.
  static CLIPFORMAT m_cfPersons, m_cfChart, m_cfSel, m_cfContent, m_cfSetup;
  // The largest chart contents taken from the clipboard.
  static constexpr size_t kMaxClipboardContents = size_t(256) << 20;
  // The chart contents of a chart format on the clipboard, read as a project by the engine's
  // project reader (with its description for the chart format); a missing, too large, foreign
  // or damaged payload gives false after a message.
  static bool ReadClipboardContents(CLIPFORMAT format, XIFHolder* holder, XProject** project,
                                    CSrvItemSpecInfo* info = nullptr);
  // The same of a drop's data.
  // Tells the user that the data holds no chart contents the program can paste.
  static void TellNoChartContents();
  static bool ReadDataContents(const COleDataObject& data, CLIPFORMAT format, XIFHolder* holder, XProject** project,
                               CSrvItemSpecInfo* info = nullptr);
  // The description of the chart contents on the clipboard, without a message; false when there
  // are none or the description is damaged.
  static bool GetClipboardChartDescription(CSrvItemSpecInfo& info);

  bool getSearchExpression(CDataSearchHolder* out) override;
  void storeSearchExpression(CDataSearchHolder* holder, bool openGrid, bool reRun) override;

  // What the derived document supplies: its project (none without one), and the flag it keeps
  // while the framework's own save serialises it (the switch answers the previous value).
  virtual XProject* GetXProject() = 0;
  virtual bool IsFrameworkSave() const = 0;
  virtual bool SetFrameworkSave(bool on) = 0;

protected:
  std::vector<int32_t> m_arrFirst;
  std::vector<int32_t> m_arrSecond;
  CZTView* m_pCurrentView = nullptr;
  EFileType m_ePresetFileType = eflByExtension;
  ESaveType m_eSaveType = estProject;
  int m_nSaveChoiceFlags = 0;
  bool m_bServerSerialize = false;
  // How a viewer file is protected, its password (0x30) and its stored record (0x10, 0x20).
  EFileProtectType m_nViewerProtect = efpNone;
  CString m_strViewerPassword;
  XVariant m_viewerProtectRecord;
  CDataSearchHolder m_searchHolder;

  // The protection the viewer file had, on the project again.
  void ApplyViewerProtection(XProject* project);

private:
  BOOL SaveProjectKind(LPCWSTR path, XProject* project);
  BOOL SaveViewerKind(LPCWSTR path, XProject* project, EFileType kind);
  BOOL SaveTemplateKind(LPCWSTR path, EFileType kind);
};
