#pragma once
// The comment column's cell: edits a comment's rich text in place, keeping the paragraph settings
// of its text style (alignment and word wrap). Pasted text keeps only what box text keeps; the
// context menu offers Cut, Copy, Paste and Font. The format dialog's changes are remembered here
// until the grid stores the cell.
#include <memory>

#include "VLZtxx/records/CTextStyle.h"
#include "platform/ui/grid/GridRichEdit.h"

class CCommentControl;
class QMimeData;

class CGXCommentEditCtrl : public CGXRichEditCtrl {
public:
  static constexpr WORD kId = 12451;
  enum ECommand : UINT { ID_FONT = 13069, ID_CUT = 13070, ID_COPY = 13071, ID_PASTE = 13072 };
  static constexpr UINT IDR_MENU = 13077;
  static constexpr DWORD kAlignBit = CTextStyle::M_ALIGN, kWrapBit = CTextStyle::M_WORD_WRAP;

  explicit CGXCommentEditCtrl(CCommentControl* grid);
  const char* GetControlClass() const override { return "CGXCommentEditCtrl"; }

  void OnEditorCreated(HWND editor, ROWCOL row, ROWCOL col) override;
  void SetEditText(HWND editor, const CString& text) override;
  bool CalcSize(ROWCOL row, ROWCOL col, const CGXStyle& style, int width, CSize& size) override;

  // The style fields that the comment's own style sets, and those the format dialog changed.
  DWORD GetCarriedMask() const { return m_carried; }
  DWORD GetChangedMask() const { return m_changed; }
  bool GetWordWrap() const { return m_wordWrap; }
  BYTE GetVerticalBits() const { return m_vertical; }
  // The editor's selection as a text style: its character format, its paragraph alignment with the
  // comment's vertical bits, and the comment's wrap when its style sets one.
  void GetSelectionStyle(CTextStyle& style) const;
  // What the format dialog gave: the characters to the selection, the alignment to every paragraph.
  void ApplyStyle(const CTextStyle& style);
  // The alignment byte of the editor's first paragraph: its horizontal bits and the vertical bits.
  BYTE GetAlignment() const;
  // The format dialog over the selection's style.
  void OnEditFont();
  bool IsCommandEnabled(UINT id) const;
  void RunCommand(UINT id);
  // Inserts the clipboard's text at the selection, simplified as box text is.
  bool PasteData(const QMimeData& data);

protected:
  std::unique_ptr<CRichEditCtrl> MakeEditor() override;
  // As box text is drawn: glyphs on the device, so that paper and files keep the text.
  void DrawRichText(CDC* dc, const CRect& text, const CGXStyle& style) override;

private:
  CCommentControl* m_pComments;
  DWORD m_carried = 0;
  DWORD m_changed = 0;
  bool m_wordWrap = false;
  BYTE m_vertical = 0;
  WORD m_paraAlign = 0;  // the comment's paragraph alignment while it carries one
};

// Text styles and the rich edit's formats.
QTextCharFormat CharFormatOfStyle(const CTextStyle& style);
// PFA_LEFT, PFA_RIGHT or PFA_CENTER from the style's horizontal bits.
WORD ParaAlignOfStyle(const CTextStyle& style);
// The fields the style asks for (all ten when it asks for none) that the formats carry.
void StyleOfFormats(CTextStyle& style, const QTextCharFormat& format, const WORD* paraAlign);
