#pragma once
// A rich edit control over QTextEdit. Its keys, characters and clicks are window messages first;
// what no handler takes, the control's default procedure does (typing, deleting, moving the caret,
// selecting). Character formats are QTextCharFormat, with the protected effect, kerning, spacing
// and character set as the user properties below, which travel with the runs.
//
// Before a user edit touches protected text (typing, delete, backspace, cut, paste, setting the
// text) the control sends the protected notice; a nonzero answer refuses the edit. After the
// answer the edit acts on the selection as the handler left it. With the event mask the control
// reports changes, selection changes and the size its content asks for; the reports go to the
// control's own handlers, which pass them to the parent unless a derived control takes them.
//
// An embedded object is one object-replacement character whose format holds the object. A derived
// control decides what a copy, cut or drag offers and what a paste or drop takes in.
//
// RTF is read and written by a codec that a higher layer registers (AfxSetRichTextCodec); an RTF
// text is held one byte per character.
#include <QRectF>
#include <QSizeF>
#include <QTextCharFormat>

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/Wnd.h"

class QMimeData;
class QPainter;
class QTextCursor;
class QTextDocument;
class QTextEdit;

// Character properties beyond what Qt draws.
enum ERichCharProperty : int {
  kRichProtected = QTextFormat::UserProperty + 1,  // bool
  kRichKerning = QTextFormat::UserProperty + 2,    // int
  kRichSpacing = QTextFormat::UserProperty + 3,    // int
  kRichCharSet = QTextFormat::UserProperty + 4,    // int, the GDI character set of the font
};

constexpr DWORD ES_AUTOVSCROLL = 0x40, ES_NOHIDESEL = 0x100;
constexpr DWORD WS_EX_TRANSPARENT = 0x20;
constexpr UINT WM_CUT = 0x0300, WM_COPY = 0x0301, WM_PASTE = 0x0302, WM_CLEAR = 0x0303, WM_UNDO = 0x0304;
constexpr UINT WM_INPUTLANGCHANGEREQUEST = 0x0050, WM_INPUTLANGCHANGE = 0x0051, WM_DROPFILES = 0x0233;
constexpr UINT EN_REQUESTRESIZE = 0x0701, EN_SELCHANGE = 0x0702, EN_PROTECTED = 0x0704;
constexpr DWORD ENM_NONE = 0, ENM_CHANGE = 0x1, ENM_REQUESTRESIZE = 0x40000, ENM_SELCHANGE = 0x80000,
                ENM_PROTECTED = 0x200000;
constexpr UINT SF_TEXT = 0x1, SF_RTF = 0x2, SF_UNICODE = 0x10, SFF_SELECTION = 0x8000;
constexpr WORD SEL_EMPTY = 0, SEL_TEXT = 1;
constexpr int UID_UNKNOWN = 0, UID_TYPING = 1;
// Paragraph alignments.
constexpr WORD PFA_LEFT = 1, PFA_RIGHT = 2, PFA_CENTER = 3;

struct CHARRANGE {
  long cpMin = 0;
  long cpMax = 0;
};
struct ENPROTECTED {
  NMHDR nmhdr;
  UINT msg = 0;
  WPARAM wParam = 0;
  LPARAM lParam = 0;
  CHARRANGE chrg;
};
struct REQRESIZE {
  NMHDR nmhdr;
  RECT rc{};
};
struct SELCHANGE {
  NMHDR nmhdr;
  CHARRANGE chrg;
  WORD seltyp = SEL_EMPTY;
};

// Reads RTF into a document at a cursor and writes a range of a document as RTF.
// The properties that every character of [from, to) shares.
QTextCharFormat AfxSharedCharFormat(const QTextDocument& document, int from, int to);

class IRichTextCodec {
public:
  virtual ~IRichTextCodec() = default;
  virtual bool Read(std::string_view rtf, QTextCursor& at) = 0;
  virtual std::string Write(const QTextDocument& document, int from, int to) = 0;
};
// The process's codec; the caller keeps it alive.
void AfxSetRichTextCodec(IRichTextCodec* codec);
// The registered codec; null without one.
IRichTextCodec* AfxGetRichTextCodec();

// An object the text holds as one character: it has a size of its own and draws itself.
class IRichEditObject {
public:
  virtual ~IRichEditObject() = default;
  virtual QSizeF GetExtent() const = 0;  // pixels
  virtual void Draw(QPainter& painter, const QRectF& place) = 0;
};
struct CRichEditObjectAt {
  long position = 0;
  std::shared_ptr<IRichEditObject> object;
};

class CRichEditCtrl : public CWnd {
public:
  CRichEditCtrl();
  ~CRichEditCtrl() override;

  using CWnd::Create;
  BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);
  BOOL CreateEx(DWORD exStyle, DWORD style, const RECT& rect, CWnd* parent, UINT id);
  BOOL DestroyWindow() override;
  // Takes the place of a dialog's control: a new window with its place, id and visibility; the
  // control it replaces stays hidden, and the dialog's GetDlgItem still names that one.
  BOOL SubclassDlgItem(UINT id, CWnd* parent);
  DWORD GetStyle() const { return m_style; }
  DWORD GetExStyle() const { return m_exStyle; }

  // Text. Lengths and positions count UTF-16 units; a paragraph mark is one.
  void SetWindowText(const CString& text);
  CString GetWindowText() const;
  long GetTextLength() const;
  void GetSel(long& start, long& end) const;
  void SetSel(long start, long end);
  WORD GetSelectionType() const;
  CString GetSelText() const;
  void ReplaceSel(const WCHAR* text, BOOL canUndo = FALSE);
  // RTF (one byte a character) or Unicode text, over the selection with SFF_SELECTION.
  long StreamIn(UINT format, const CString& text);
  CString StreamOut(UINT format) const;
  // Replaces the selection by the object, which the text keeps while a character holds it.
  void InsertObject(std::shared_ptr<IRichEditObject> object);
  std::vector<CRichEditObjectAt> GetObjects() const;  // in the text's order
  int GetLineCount() const;
  int LineFromChar(long position) const;  // -1: the selection's start
  // The top-left of the character, in client coordinates.
  CPoint PosFromChar(long position) const;

  // Formats.
  QTextCharFormat GetSelectionCharFormat() const;  // what every selected character shares
  void SetSelectionCharFormat(const QTextCharFormat& format);  // merged; the insertion point when empty
  // Every selected run's format rewritten by the function (properties can be removed so).
  void ChangeSelectionCharFormat(const std::function<void(QTextCharFormat&)>& change);
  QTextCharFormat GetDefaultCharFormat() const { return m_defaultFormat; }
  void SetDefaultCharFormat(const QTextCharFormat& format);
  // The alignment of the selected paragraphs; `uniform` false when they differ.
  WORD GetParaAlignment(bool* uniform = nullptr) const;
  void SetParaAlignment(WORD alignment);  // the selected paragraphs
  void SetBackgroundColor(BOOL system, COLORREF colour);
  void SetMargins(int left, int right);
  void SetWordWrap(bool wrap);
  bool GetWordWrap() const;
  void SetReadOnly(BOOL readOnly = TRUE);

  // Editing.
  BOOL CanUndo() const;
  BOOL CanRedo() const;
  // The edit commands are virtual: the messages reach a derived control's own.
  virtual BOOL Undo();
  virtual BOOL Redo();
  int GetUndoName() const;
  int GetRedoName() const;
  void SetUndoLimit(int limit);
  // While suspended, edits join the last undo step.
  void SuspendUndo(bool suspend);
  virtual void Cut();
  virtual void Copy();
  virtual void Paste();
  virtual void Clear();
  virtual BOOL CanPaste(UINT format = 0) const;
  BOOL GetModify() const;
  void SetModify(BOOL modified = TRUE);

  // Display.
  void Freeze(bool frozen);  // counted
  void SetZoom(int numerator, int denominator);
  void GetZoom(int& numerator, int& denominator) const;
  DWORD SetEventMask(DWORD mask);
  DWORD GetEventMask() const { return m_eventMask; }
  // Reports the size the content needs (EN_REQUESTRESIZE), when the mask asks for it.
  void RequestResize();

  QTextDocument& Document();
  const QTextDocument& Document() const;
  QTextEdit* Widget() const;

protected:
  LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  // The notices, reflected to the control; by default passed to the parent.
  virtual void OnChangeNotify();
  virtual void OnSelChangeNotify(const SELCHANGE& change);
  virtual void OnRequestResizeNotify(const REQRESIZE& request);
  // Nonzero refuses the edit.
  virtual LRESULT OnProtectedNotify(const ENPROTECTED& notice);
  // Copy, cut and drag: the data offered for the selection; null offers the text edit's own
  // forms. False when the data could not be made: the clipboard keeps what it holds, a cut
  // removes nothing and a drag carries nothing.
  virtual bool GetClipboardData(std::unique_ptr<QMimeData>& data);
  // Tells the user that a copy or cut put nothing on the clipboard; by default a beep.
  virtual void OnCopyFailed();
  // Paste and drop: true when the control takes the data (inserted when `really`).
  virtual bool QueryAcceptData(const QMimeData&, bool /*really*/) { return false; }

private:
  friend class CRichEditWidget;
  // The zoom the text is drawn at; 1 when none was set.
  double DisplayZoom() const;
  // The selection onto the clipboard; false when it has none or its data could not be made.
  bool CopySelection();
  // A wrapping text keeps the lines it has at the window's width at this zoom.
  void ApplyZoomedWrap();
  void OnContentsChange(int added, int removed);
  // After the document's layout took the change: the size the changed text asks for.
  void OnContentsLaidOut();
  void OnSelectionChange();
  // The notice for an edit of the message over the range when that touches protected text; true
  // when the edit may go on.
  bool AllowEdit(UINT message, WPARAM wParam, LPARAM lParam, CHARRANGE range);
  bool TouchesProtected(CHARRANGE range) const;
  QTextCursor EditCursor();
  void EndEdit(QTextCursor& cursor);
  void InsertCharacter(WCHAR ch);
  LRESULT DefaultKey(UINT message, WPARAM wParam, LPARAM lParam);
  LRESULT DefaultMouse(UINT message, WPARAM wParam, LPARAM lParam);

  DWORD m_style = 0;
  DWORD m_exStyle = 0;
  DWORD m_eventMask = 0;
  QTextCharFormat m_defaultFormat;
  int m_frozen = 0;
  int m_undoSuspended = 0;
  int m_zoomNumerator = 0;
  int m_zoomDenominator = 0;
  CHARRANGE m_lastSel{-1, -1};
  bool m_resizeRequested = false;
  bool m_wordWrap = true;
};
