#include "platform/ui/grid/GridControl.h"

#include <QFont>
#include <algorithm>
#include <cstdlib>
#include <QLineEdit>

#include "platform/ui/QtFont.h"

namespace {

QString ToQString(const CString& text) { return QString::fromUtf16(text.GetString(), text.GetLength()); }

Qt::Alignment AlignmentOf(const CGXStyle& style) {
  const UINT horz = style.GetHorizontalAlignment();
  return horz & DT_RIGHT ? Qt::AlignRight : horz & DT_CENTER ? Qt::AlignHCenter : Qt::AlignLeft;
}

}  // namespace

HWND CGXControl::CreateEditWindow(HWND, const CGXStyle&) { return nullptr; }
void CGXControl::SetEditText(HWND, const CString&) {}
CString CGXControl::GetEditText(HWND) const { return CString(); }

HWND CGXEditControl::CreateEditWindow(HWND parent, const CGXStyle& style) {
  auto* edit = new QLineEdit(parent);
  edit->setFrame(false);
  edit->setFont(QFontFromLogFont(style.GetPixelFont()));
  edit->setAlignment(AlignmentOf(style) | Qt::AlignVCenter);
  return edit;
}

void CGXEditControl::SetEditText(HWND editor, const CString& text) {
  if (auto* edit = qobject_cast<QLineEdit*>(editor)) edit->setText(ToQString(text));
}

CString CGXEditControl::GetEditText(HWND editor) const {
  auto* edit = qobject_cast<QLineEdit*>(editor);
  if (!edit) return CString();
  const QString text = edit->text();
  return CString(std::u16string_view(reinterpret_cast<const char16_t*>(text.utf16()), size_t(text.size())));
}
