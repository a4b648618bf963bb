#include "platform/ui/MessageBox.h"

#include "platform/ui/WinApp.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

#include <cstdio>
#include <vector>

#include "ModalLoop.h"
#include "platform/ResModule.h"
#include "platform/ui/UiMode.h"
#include "platform/ui/Wnd.h"

namespace {

CMessageBoxScript* g_script = nullptr;

std::vector<int> Buttons(UINT type) {
  switch (type & MB_TYPEMASK) {
    case MB_OKCANCEL:
      return {IDOK, IDCANCEL};
    case MB_ABORTRETRYIGNORE:
      return {IDABORT, IDRETRY, IDIGNORE};
    case MB_YESNOCANCEL:
      return {IDYES, IDNO, IDCANCEL};
    case MB_YESNO:
      return {IDYES, IDNO};
    case MB_RETRYCANCEL:
      return {IDRETRY, IDCANCEL};
    default:
      return {IDOK};
  }
}

QString ButtonText(int id) {
  switch (id) {
    case IDCANCEL:
      return QStringLiteral("Cancel");
    case IDABORT:
      return QStringLiteral("&Abort");
    case IDRETRY:
      return QStringLiteral("&Retry");
    case IDIGNORE:
      return QStringLiteral("&Ignore");
    case IDYES:
      return QStringLiteral("&Yes");
    case IDNO:
      return QStringLiteral("&No");
    default:
      return QStringLiteral("OK");
  }
}

std::string Utf8(const CString& text) { return ToUtf8(std::u16string_view(text.GetString(), size_t(text.GetLength()))); }

QString ToQString(const CString& text) { return QString::fromUtf16(text.GetString(), text.GetLength()); }

int Show(CWnd* owner, const MessageBoxRequest& request) {
  QMessageBox box(owner ? owner->GetSafeHwnd() : QApplication::activeWindow());
  box.setWindowTitle(ToQString(request.caption));
  box.setText(ToQString(request.text));
  switch (request.type & MB_ICONMASK) {
    case MB_ICONHAND:
      box.setIcon(QMessageBox::Critical);
      break;
    case MB_ICONQUESTION:
      box.setIcon(QMessageBox::Question);
      break;
    case MB_ICONEXCLAMATION:
      box.setIcon(QMessageBox::Warning);
      break;
    case MB_ICONASTERISK:
      box.setIcon(QMessageBox::Information);
      break;
  }
  const int answer = MessageBoxDefaultAnswer(request.type);
  for (int id : Buttons(request.type)) {
    QPushButton* button = box.addButton(ButtonText(id), QMessageBox::ActionRole);
    button->setProperty("zt-id", id);
    if (id == answer) box.setDefaultButton(button);
    if (id == IDCANCEL || (id == IDOK && Buttons(request.type).size() == 1)) box.setEscapeButton(button);
  }
  box.exec();
  const QVariant chosen = box.clickedButton() ? box.clickedButton()->property("zt-id") : QVariant();
  return chosen.isValid() ? chosen.toInt() : IDCANCEL;
}

}  // namespace

int MessageBoxDefaultAnswer(UINT type) {
  const std::vector<int> buttons = Buttons(type);
  const size_t index = (type & MB_DEFMASK) >> 8;
  return index < buttons.size() ? buttons[index] : buttons.front();
}

int AfxAnswerInBatch(const MessageBoxRequest& request) {
  std::fprintf(stderr, "%s: %s\n", Utf8(request.caption).c_str(), Utf8(request.text).c_str());
  return MessageBoxDefaultAnswer(request.type);
}

CMessageBoxScript::CMessageBoxScript(Answer answer) : m_answer(std::move(answer)), m_outer(g_script) {
  g_script = this;
}

CMessageBoxScript::~CMessageBoxScript() { g_script = m_outer; }

int AfxShowMessageBox(CWnd* owner, LPCWSTR text, LPCWSTR caption, UINT type) {
  MessageBoxRequest request{CString(text ? text : u""), CString(caption ? caption : u""), type};
  // Without a caption of its own a box is captioned with the application's name, as its windows
  // name it, not with the program's file name.
  if (const CWinApp* app = AfxGetApp(); request.caption.IsEmpty() && app) request.caption = app->m_pszAppName;
  if (request.caption.IsEmpty()) {
    const QString name = QCoreApplication::applicationName();
    request.caption = CString(reinterpret_cast<const WCHAR*>(name.utf16()), int(name.size()));
  }
  if (g_script) return g_script->m_answer(request);
  if (AfxGetUiMode() == EUiMode::Batch || !qobject_cast<QApplication*>(QCoreApplication::instance()))
    return AfxAnswerInBatch(request);
  // A worker's box is shown by the user-interface thread; the worker waits for the answer.
  return CWnd::SendToWindow([&] { return Show(owner, request); });
}

int AfxMessageBox(LPCWSTR text, UINT type, UINT) { return AfxShowMessageBox(nullptr, text, nullptr, type); }

int AfxMessageBox(UINT promptId, UINT type, UINT helpId) {
  CString text;
  AfxLoadString(promptId, text);
  return AfxMessageBox(text.GetString(), type, helpId);
}
