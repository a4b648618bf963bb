#include "platform/ui/grid/GridCellTip.h"

#include <QFont>
#include <QFontMetrics>
#include <QLabel>


namespace {

QFont CellTipFont() {
  QFont font(u"Arial"_qs);
  font.setPointSize(8);
  return font;
}

}  // namespace

CGXCellTip::~CGXCellTip() { delete m_window.data(); }

void CGXCellTip::Show(const CRect& screenCell, const CString& text) {
  if (!m_window) {
    m_window = new QLabel(nullptr, Qt::ToolTip | Qt::FramelessWindowHint);
    m_window->setFont(CellTipFont());
    m_window->setTextFormat(Qt::PlainText);
    m_window->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_window->setStyleSheet(u"QLabel { background: white; color: black; border: 1px solid black; }"_qs);
  }
  m_window->setText(QString::fromUtf16(text.GetString(), text.GetLength()));
  m_window->setGeometry(screenCell.left, screenCell.top, TextWidth(text) + 1 + 2, screenCell.Height());
  m_window->show();
}

void CGXCellTip::Hide() {
  if (m_window) m_window->hide();
}

bool CGXCellTip::IsShown() const { return m_window && m_window->isVisible(); }

CString CGXCellTip::Text() const {
  return m_window ? CString(reinterpret_cast<const WCHAR*>(m_window->text().utf16())) : CString();
}

int CGXCellTip::TextWidth(const CString& text) {
  return QFontMetrics(CellTipFont()).horizontalAdvance(QString::fromUtf16(text.GetString(), text.GetLength()));
}
