#pragma once
// Frames, views, documents and templates, as far as commands are routed through them: a frame
// offers a command to its active view, then itself, then the application; a view to itself, then
// its document; a document to itself, then its template. Each step is virtual, so a class can
// route differently.
//
// A template lists its open documents. A document saves itself by serialising into a file from
// GetFile (a new file replaces the old one only when it is whole, platform/File.h): a failure
// aborts the file, tells the user, and leaves the previous file as it was.
#include <vector>

#include "platform/ui/Wnd.h"

class CArchive;
class CDocument;
class CFile;
class CFileException;

class CDocTemplate : public CCmdTarget {
public:
  // Its documents forget it.
  ~CDocTemplate() override;
  // The template does not own its documents; a document leaves the list when it is destroyed.
  virtual void AddDocument(CDocument* document);
  virtual void RemoveDocument(CDocument* document);
  const std::vector<CDocument*>& GetDocuments() const { return m_documents; }
  // The template's document of the file (a new one for null), or null when it cannot be opened.
  // A plain template makes no documents; the program's templates do.
  virtual CDocument* OpenDocumentFile(LPCWSTR path) {
    (void)path;
    return nullptr;
  }

private:
  std::vector<CDocument*> m_documents;
};

class CDocument : public CCmdTarget {
public:
  ~CDocument() override;
  BOOL OnCmdMsg(UINT id, int code, void* extra, AFX_CMDHANDLERINFO* info) override;

  const CString& GetPathName() const { return m_strPathName; }
  virtual void SetPathName(LPCWSTR path) { m_strPathName = path; }
  const CString& GetTitle() const { return m_strTitle; }
  virtual void SetTitle(LPCWSTR title) { m_strTitle = title; }
  virtual BOOL IsModified() { return m_bModified; }
  virtual void SetModifiedFlag(BOOL modified = TRUE) { m_bModified = modified; }
  BOOL IsEmbedded() const { return m_bEmbedded; }
  CDocTemplate* GetDocTemplate() const { return m_pDocTemplate; }

  virtual void Serialize(CArchive& archive);
  // TRUE when the document was written whole; the modified flag is then cleared.
  virtual BOOL OnSaveDocument(LPCWSTR path);
  // A new file for writing, or an existing one for reading; null with the cause in error.
  virtual CFile* GetFile(LPCWSTR path, UINT flags, CFileException* error);
  virtual void ReleaseFile(CFile* file, BOOL abort);

  CDocTemplate* m_pDocTemplate = nullptr;
  CString m_strPathName;
  CString m_strTitle;
  BOOL m_bModified = FALSE;
  BOOL m_bEmbedded = FALSE;
};

class CView : public CWnd {
public:
  BOOL OnCmdMsg(UINT id, int code, void* extra, AFX_CMDHANDLERINFO* info) override;
  CDocument* GetDocument() const { return m_pDocument; }
  CDocument* m_pDocument = nullptr;
};

class CFrameWnd : public CWnd {
public:
  BOOL OnCmdMsg(UINT id, int code, void* extra, AFX_CMDHANDLERINFO* info) override;
  CView* GetActiveView() const { return m_pViewActive; }
  void SetActiveView(CView* view) { m_pViewActive = view; }

protected:
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
  CView* m_pViewActive = nullptr;
};
