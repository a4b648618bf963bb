#pragma once
// The template of the program's one kind of document: chart documents in chart windows with a tab
// per chart. Project files keep their path when opened; files that are converted on opening keep
// only their name as the title, so that the first save asks where to. A chart window that ends up
// without charts closes again.
#include "document/ChartFrame.h"
#include "platform/ui/DocManager.h"

class CZTDocTemplate : public CMultiDocTemplate, public IChartFrameTemplate {
public:
  static constexpr UINT kChartWindowMenu = 129;
  // The hint the views of a newly opened document hear once their window is up.
  static constexpr LPARAM kHintDocumentOpened = 2423;

  // Chart documents with chart views, in the frames the maker makes.
  explicit CZTDocTemplate(FrameMaker frame);

  BOOL GetDocString(CString& text, DocStringIndex index) const override;
  CFrameWnd* CreateNewFrame(CDocument* document, CFrameWnd* other) override {
    return CMultiDocTemplate::CreateNewFrame(document, other);
  }
  void InitialUpdateFrame(CFrameWnd* frame, CDocument* document, BOOL makeVisible) override;

protected:
  // The file under the real path of its file.
  BOOL ReadDocumentFile(CDocument& document, LPCWSTR path) override;
  // A window without charts closes again; the views of one with charts hear that it opened.
  CDocument* OnDocumentShown(CFrameWnd* frame, CDocument* document) override;

private:
  // The file the path names, as the path of a document that holds it: absolute and canonical.
  static CString LongPath(LPCWSTR path);
  // Takes the file: its path and a place in the recent-file list for a project file, only its
  // name as the title for a file that was converted.
  static void TakeFile(CDocument& document, const CString& path);
};
