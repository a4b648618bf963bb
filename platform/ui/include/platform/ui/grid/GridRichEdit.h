#pragma once
// A rich text cell: its value is RTF (or plain text), drawn with its formatting, measured for the
// row heights and edited in place by a rich edit control. The RTF goes through the codec that the
// process registered (AfxSetRichTextCodec); without one the text is plain.
#include <memory>

#include <QTextCharFormat>

#include "platform/ui/RichEditCtrl.h"
#include "platform/ui/grid/GridControl.h"

class QTextDocument;

// The rich cell's editor window: Return ends the edit as in every other cell; Shift+Return starts
// a new paragraph.
class CGXRichEditWnd : public CRichEditCtrl {
public:
  explicit CGXRichEditWnd(CGXGridCore* grid) : m_pGrid(grid) {}
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  CGXGridCore* Grid() const { return m_pGrid; }

private:
  CGXGridCore* m_pGrid;
};

class CGXRichEditCtrl : public CGXControl {
public:
  CGXRichEditCtrl(CGXGridCore* grid, UINT id);
  ~CGXRichEditCtrl() override;
  const char* GetControlClass() const override { return "CGXRichEditCtrl"; }
  UINT GetID() const { return m_nID; }

  void Draw(CDC* dc, const CRect& rect, ROWCOL row, ROWCOL col, const CGXStyle& style) override;
  bool CanEdit() const override { return true; }
  HWND CreateEditWindow(HWND parent, const CGXStyle& style) override;
  void SetEditText(HWND editor, const CString& text) override;
  CString GetEditText(HWND editor) const override;
  bool CalcSize(ROWCOL row, ROWCOL col, const CGXStyle& style, int width, CSize& size) override;
  CString GetCopyText(ROWCOL row, ROWCOL col, const CGXStyle& style) override;

  // The open editor, or null while no cell is edited.
  CRichEditCtrl* GetEditor() const;
  // What text without a format of its own is shown in: the cell's font unless set.
  void SetDefaultCharFormat(const QTextCharFormat& format) { m_defaultFormat = format; }
  // Whether the value is rich text rather than plain text.
  static bool IsRichText(const CString& value);
  // The value laid out in the cell's font at the width (pixels; 0 or less: one line a paragraph).
  void LoadDocument(QTextDocument& document, const CString& value, const CGXStyle& style, int width) const;

protected:
  // The editor's control: a derived cell gives its own to handle its keys and menus.
  virtual std::unique_ptr<CRichEditCtrl> MakeEditor();
  // Draws the value into the text's place: laid out in screen pixels and drawn as a picture at the
  // device's resolution; a cell whose text has a drawing of its own draws it so.
  virtual void DrawRichText(CDC* dc, const CRect& text, const CGXStyle& style);

private:
  UINT m_nID;
  std::unique_ptr<CRichEditCtrl> m_edit;
  QTextCharFormat m_defaultFormat;
};
