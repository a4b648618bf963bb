#pragma once
// The one way the system asks the user: AfxMessageBox and CWnd::MessageBox come here. An
// interactive run shows a QMessageBox; a batch run answers the box's default button and writes
// the text to stderr; a test replaces the answering with its own script (CMessageBoxScript).
#include <functional>

#include "platform/CString.h"
#include "platform/Types.h"

class CWnd;

constexpr UINT MB_OK = 0x0, MB_OKCANCEL = 0x1, MB_ABORTRETRYIGNORE = 0x2, MB_YESNOCANCEL = 0x3, MB_YESNO = 0x4,
               MB_RETRYCANCEL = 0x5, MB_TYPEMASK = 0xF, MB_ICONHAND = 0x10, MB_ICONSTOP = 0x10,
               MB_ICONERROR = 0x10, MB_ICONQUESTION = 0x20, MB_ICONEXCLAMATION = 0x30, MB_ICONWARNING = 0x30,
               MB_ICONINFORMATION = 0x40, MB_ICONASTERISK = 0x40, MB_ICONMASK = 0xF0, MB_DEFBUTTON1 = 0x000,
               MB_DEFBUTTON2 = 0x100, MB_DEFBUTTON3 = 0x200, MB_DEFMASK = 0xF00;
constexpr int IDOK = 1, IDCANCEL = 2, IDABORT = 3, IDRETRY = 4, IDIGNORE = 5, IDYES = 6, IDNO = 7, IDHELP = 9;

struct MessageBoxRequest {
  CString text;
  CString caption;
  UINT type;
};

// The button that answers the box when nobody does: the MB_DEFBUTTON* one of its buttons.
int MessageBoxDefaultAnswer(UINT type);

// How a batch run answers: the default button, with caption and text written to stderr.
int AfxAnswerInBatch(const MessageBoxRequest& request);

// Answers every box with `answer` while it lives (the innermost script answers).
class CMessageBoxScript {
public:
  using Answer = std::function<int(const MessageBoxRequest&)>;
  explicit CMessageBoxScript(Answer answer);
  ~CMessageBoxScript();
  CMessageBoxScript(const CMessageBoxScript&) = delete;
  CMessageBoxScript& operator=(const CMessageBoxScript&) = delete;

private:
  Answer m_answer;
  CMessageBoxScript* m_outer;
  friend int AfxShowMessageBox(CWnd*, LPCWSTR, LPCWSTR, UINT);
};

// Shows (or answers) one box; the caption defaults to the application's name.
int AfxShowMessageBox(CWnd* owner, LPCWSTR text, LPCWSTR caption, UINT type);
int AfxMessageBox(LPCWSTR text, UINT type = MB_OK, UINT helpId = 0);
// The prompt is a string of the resource chain.
int AfxMessageBox(UINT promptId, UINT type = MB_OK, UINT helpId = UINT(-1));
