#include <QFontMetrics>
#include <QWidget>

#include "ZT5Wizard/FormatFieldsSheet.h"
#include "platform/ResModule.h"

CStringSize::CStringSize(UINT stringId, HWND window) : m_window(window) {
  AfxLoadString(stringId, m_text);
  doSize();
}

CStringSize::CStringSize(const CString& text, HWND window) : m_text(text), m_window(window) { doSize(); }

// Measured in the window's font, line by line.
void CStringSize::doSize() {
  m_width = m_height = 0;
  if (!m_window) return;
  const QFontMetrics metrics(m_window->font());
  int start = 0;
  while (start <= m_text.GetLength()) {
    int end = start;
    while (end < m_text.GetLength() && m_text[end] != u'\r' && m_text[end] != u'\n') ++end;
    if (end > start) {
      const CString line = m_text.Mid(start, end - start);
      const QString shown = QString::fromUtf16(line.GetString(), line.GetLength());
      m_width = std::max(m_width, metrics.horizontalAdvance(shown));
      m_height += metrics.height();
    }
    start = end + 1;
  }
}
