#pragma once
// Document templates with their document strings, and the document manager that keeps them in the
// order they were added, opens files through them and registers their file types with the desktop.
#include <memory>
#include <vector>

#include "platform/CString.h"
#include "platform/ui/Frame.h"

class CMultiDocTemplate : public CDocTemplate {
public:
  enum DocStringIndex {
    windowTitle = 0, docName = 1, fileNewName = 2, filterName = 3, filterExt = 4, regFileTypeId = 5,
    regFileTypeName = 6,
  };
  // The strings separated by "\n", in the order of the indexes.
  explicit CMultiDocTemplate(const CString& docStrings);
  // FALSE, with the text empty, when the template has no such string.
  BOOL GetDocString(CString& text, DocStringIndex index) const;
  // Whether the file's extension is one of the filter's (";"-separated, letter case not counting).
  bool MatchesExtension(const CString& path) const;

private:
  std::vector<CString> m_strings;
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
  virtual void RegisterShellFileTypes(BOOL compatibility) { (void)compatibility; }
  virtual void UnregisterShellFileTypes() {}

protected:
  std::vector<std::unique_ptr<CMultiDocTemplate>> m_templateList;
};
