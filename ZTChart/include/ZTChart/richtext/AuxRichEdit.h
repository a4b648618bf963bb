#pragma once
// The hidden rich text of a thread: a QTextDocument with a selection, in place of a rich edit
// control without a window. Every conversion, tag replacement, measurement and drawing of rich
// text goes through the calling thread's one (CRichHelper::GetAuxiliaryRichWnd).
#include <QTextCursor>
#include <QTextDocument>

#include "VLZtxx/records/CTextStyle.h"
#include "ZTChart/ZTChartApi.h"
#include "platform/CString.h"

class ZTCHART_API CAuxRichEdit {
public:
  CAuxRichEdit();
  virtual ~CAuxRichEdit();
  CAuxRichEdit(const CAuxRichEdit&) = delete;
  CAuxRichEdit& operator=(const CAuxRichEdit&) = delete;

  // Wrapping at the width, or one line per paragraph.
  void Create(bool wordWrap);
  bool GetWordWrap() const { return m_bWordWrap; }
  void SetWidth(double width);  // in device units; 0 or less: no width

  // Plain text: "\r\n", "\r" and "\n" end paragraphs, "\v" is a line break.
  void SetText(const WCHAR* text);
  void SetText(const char* text);  // in the ANSI code page
  void ReplaceSel(const WCHAR* text, int undoable);
  // Rich text is read one byte per character, keeping the low byte (it is stored in 7-bit form);
  // text that is not RTF is plain text and keeps every character.
  void SetRTFText(const WCHAR* rtf);
  // The same, inserted at the cursor, which ends after it.
  void InsertRTFText(QTextCursor& at, const WCHAR* text);
  void GetText(CString& out) const;
  void GetRTFText(CString& out) const;
  // Without the final paragraph mark; here the same as GetRTFText, whose text ends without one.
  void GetRTFText2(CString& out) const;
  long GetTomTextLength() const;

  void SetTextStyle(const CTextStyle& style);
  void SetTextStyle(const CTextStyle& style, int from, int to);
  void SetFullTextColor(COLORREF colour);

  // The selection and the document, for the helpers that work on the content.
  void SetSel(int from, int to);
  // The properties that every character of the selection shares; the caret's format when empty.
  QTextCharFormat GetSelectionCharFormat() const;
  // Characters from `from` to the end take the format's properties.
  void MergeCharFormatFrom(int from, const QTextCharFormat& format);
  QTextCursor& Selection() { return m_selection; }
  QTextDocument& Document() { return m_document; }
  const QTextDocument& Document() const { return m_document; }
  int GetTextLength() const { return m_document.characterCount() - 1; }
  // The default character format: what a text set as plain text takes.
  void SetDefaultCharFormat(const QTextCharFormat& format);
  const QTextCharFormat& GetDefaultCharFormat() const { return m_defaultFormat; }

private:
  void InsertPlain(QTextCursor& cursor, const CString& text);

  QTextDocument m_document;
  QTextCursor m_selection;
  QTextCharFormat m_defaultFormat;
  bool m_bWordWrap = false;
};
