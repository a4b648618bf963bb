#include "ZTViewCtrl/XCopyHelper.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

namespace {

QString ToQString(const CString& text) { return QString::fromUtf16(text.GetString(), text.GetLength()); }

}  // namespace

CXCopyHelper::CXCopyHelper(const WCHAR* text, bool) {
  if (text) QGuiApplication::clipboard()->setText(QString::fromUtf16(text));
}

CString CXCopyHelper::CorrectTextForExcel(const CString& text) {
  std::u16string out = text.str();
  for (const std::u16string before : {u"\t", u"\r\n"}) {
    const std::u16string find = before + u"\"";
    for (size_t at = out.find(find); at != std::u16string::npos; at = out.find(find, at + find.size() + 3))
      out.insert(at + find.size(), u"\"\"\"");
  }
  return CString(out.c_str(), int(out.size()));
}

void CXCopyHelper::CorrectClipboardTextForExcel() {
  QClipboard* clipboard = QGuiApplication::clipboard();
  const QMimeData* data = clipboard->mimeData();
  if (!data || !data->hasText()) return;
  const QString text = data->text();
  const CString corrected =
      CorrectTextForExcel(CString(reinterpret_cast<const WCHAR*>(text.utf16()), int(text.size())));
  clipboard->clear();
  clipboard->setText(ToQString(corrected));
}
