#pragma once
// Document templates with their document strings and makers, and the document manager that keeps
// them in the order they were added, opens files through them and registers their file types with
// the desktop.
#include <functional>
#include <memory>
#include <vector>

#include "platform/CString.h"
#include "platform/ui/Frame.h"

// A template makes its documents, their frames and the frames' views through three makers; a
// template without them only routes commands and lists documents made elsewhere.
class CMultiDocTemplate : public CDocTemplate {
public:
  enum DocStringIndex {
    windowTitle = 0, docName = 1, fileNewName = 2, filterName = 3, filterExt = 4, regFileTypeId = 5,
    regFileTypeName = 6,
  };
  using DocumentMaker = std::function<CDocument*()>;
  using FrameMaker = std::function<CFrameWnd*()>;
  using ViewMaker = std::function<CView*()>;

  // The strings separated by "\n", in the order of the indexes.
  explicit CMultiDocTemplate(const CString& docStrings);
  // The frames load from `resource`; the strings are that string resource's.
  CMultiDocTemplate(UINT resource, DocumentMaker document, FrameMaker frame, ViewMaker view);
  // FALSE, with the text empty, when the template has no such string.
  virtual BOOL GetDocString(CString& text, DocStringIndex index) const;
  // Whether the file's extension is one of the filter's (";"-separated, letter case not counting).
  bool MatchesExtension(const CString& path) const;

  // A new document in the template's list; null without a maker.
  virtual CDocument* CreateNewDocument();
  // A frame loaded from the template's resource with a view of the document; null when it cannot
  // be made. The frame goes with its window.
  virtual CFrameWnd* CreateNewFrame(CDocument* document, CFrameWnd* other);
  virtual void InitialUpdateFrame(CFrameWnd* frame, CDocument* document, BOOL makeVisible = TRUE);
  // The document's name string numbered after the untitled documents made so far ("Chart1").
  virtual void SetDefaultTitle(CDocument* document);
  CDocument* OpenDocumentFile(LPCWSTR path) override { return OpenDocumentFile(path, TRUE); }
  // A new document (for a null path) or the file's, in a new frame; null, with nothing left
  // open, when the document, its frame or its reading fails.
  virtual CDocument* OpenDocumentFile(LPCWSTR path, BOOL makeVisible);

  UINT m_nIDResource = 0;
  UINT m_nUntitledCount = 0;

protected:
  // Reads the file into the new document, which then carries its path; FALSE when it cannot.
  virtual BOOL ReadDocumentFile(CDocument& document, LPCWSTR path);
  // The last step of an opening, once the frame is up: the document opened, or null when the
  // template lets it go after all.
  virtual CDocument* OnDocumentShown(CFrameWnd* frame, CDocument* document);

private:
  // The document goes with a frame that could not take it.
  void Abandon(CFrameWnd* frame, CDocument* document);

  void SplitStrings(const CString& docStrings);

  std::vector<CString> m_strings;
  DocumentMaker m_makeDocument;
  FrameMaker m_makeFrame;
  ViewMaker m_makeView;
};

class CDocManager {
public:
  CDocManager() = default;
  virtual ~CDocManager() = default;
  CDocManager(const CDocManager&) = delete;
  CDocManager& operator=(const CDocManager&) = delete;

  // The manager owns the template.
  void AddDocTemplate(CMultiDocTemplate* docTemplate) { m_templateList.emplace_back(docTemplate); }
  const std::vector<std::unique_ptr<CMultiDocTemplate>>& GetTemplates() const { return m_templateList; }
  // The open document of that path, or the document that the template of the file's extension
  // (else the first template) opens; null when none does.
  virtual CDocument* OpenDocumentFile(LPCWSTR path);
  // A new document of the first template.
  virtual void OnFileNew();
  // Asks every document of every template to save its changes; FALSE as soon as one is cancelled.
  virtual BOOL SaveAllModified();
  // Closes every document of every template without asking.
  virtual void CloseAllDocuments(BOOL endSession);
  virtual void RegisterShellFileTypes(BOOL compatibility) { (void)compatibility; }
  virtual void UnregisterShellFileTypes() {}

protected:
  std::vector<std::unique_ptr<CMultiDocTemplate>> m_templateList;
};
