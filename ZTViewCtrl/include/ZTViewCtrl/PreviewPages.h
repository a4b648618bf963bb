#pragma once
// What a print preview shows: a view that lays out its pages for a printer and draws each of them.
class CDC;
class CWnd;
class CMFC6PreviewView;
struct CPrintInfo;

class IPreviewPages {
public:
  // Sets the page range and the printer context of the print information; false when it cannot.
  virtual bool PreparePreviewPages(CPrintInfo* info) = 0;
  virtual int GetPreviewPageCount() = 0;
  // Puts the sheet of the print information's current page into the printer.
  virtual void PreparePreviewPage(CDC* dc, CPrintInfo* info) = 0;
  // Draws the current page on a device of the whole sheet.
  virtual void DrawPreviewPage(CDC* dc, CPrintInfo* info) = 0;
  // The preview closes: the view restores what the preview changed and destroys the window.
  virtual void EndPreview(CMFC6PreviewView* preview) = 0;
  virtual CWnd* GetPreviewMainWnd() = 0;

protected:
  ~IPreviewPages() = default;
};
