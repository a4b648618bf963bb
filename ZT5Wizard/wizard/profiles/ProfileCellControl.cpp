#include "wizard/profiles/ProfileCellControl.h"

#include <QFrame>
#include <QKeyEvent>
#include <QPalette>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>

#include <algorithm>
#include <string_view>

#include "ZTChart/elements/chart/ChartDrawing.h"
#include "platform/ui/QtFont.h"
#include "platform/ui/grid/GridCore.h"
#include "wizard/profiles/ProfileGrid.h"

namespace {

QString ProfileCellQText(const CString& text) {
  return QString::fromUtf16(text.GetString(), text.GetLength()).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

Qt::Alignment ProfileCellHorizontal(const CGXStyle& style) {
  const UINT horz = style.GetHorizontalAlignment();
  return horz & DT_RIGHT ? Qt::AlignRight : horz & DT_CENTER ? Qt::AlignHCenter : Qt::AlignLeft;
}

// Return ends the edit; Alt+Return breaks the line at the caret. The text takes the cell's font,
// colour, ground, wrapping and alignment, and sits where the cell's vertical alignment puts it.
class CProfileCellEdit : public QTextEdit {
public:
  CProfileCellEdit(CGXGridCore* grid, const CGXStyle& style, QWidget* parent)
      : QTextEdit(parent), m_grid(grid), m_horizontal(ProfileCellHorizontal(style)), m_vertical(style.GetVerticalAlignment()) {
    setAcceptRichText(false);
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setFont(QFontFromLogFont(style.GetPixelFont()));
    setLineWrapMode(style.GetWrapText() ? QTextEdit::WidgetWidth : QTextEdit::NoWrap);
    document()->setDocumentMargin(1);
    QPalette colours = palette();
    const COLORREF text = style.GetTextColor(), ground = style.GetInterior();
    colours.setColor(QPalette::Text, QColor(GetRValue(text), GetGValue(text), GetBValue(text)));
    colours.setColor(QPalette::Base, QColor(GetRValue(ground), GetGValue(ground), GetBValue(ground)));
    setPalette(colours);
  }
  void Show(const QString& text) {
    setPlainText(text);
    selectAll();
    setAlignment(m_horizontal);
    moveCursor(QTextCursor::End);
    document()->setModified(false);
    PlaceText();
  }

protected:
  void keyPressEvent(QKeyEvent* event) override {
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (enter && (event->modifiers() & Qt::AltModifier)) {
      textCursor().insertText(QStringLiteral("\n"));
      document()->setModified(true);
      event->accept();
      return;
    }
    if (enter) {
      event->accept();
      if (m_grid) m_grid->EndEditing();
      return;
    }
    QTextEdit::keyPressEvent(event);
  }
  // The rows follow the text, so a deleted line shrinks its row at once.
  void keyReleaseEvent(QKeyEvent* event) override {
    QTextEdit::keyReleaseEvent(event);
    if (event->key() == Qt::Key_Backspace && m_grid) m_grid->Redraw();
  }
  void resizeEvent(QResizeEvent* event) override {
    QTextEdit::resizeEvent(event);
    PlaceText();
  }

private:
  void PlaceText() {
    if (m_vertical != DT_VCENTER && m_vertical != DT_BOTTOM) return;
    const int room = std::max(height() - int(document()->size().height()), 0);
    setViewportMargins(0, m_vertical == DT_BOTTOM ? room : room / 2, 0, 0);
  }
  CGXGridCore* m_grid;
  Qt::Alignment m_horizontal;
  UINT m_vertical;
};

}  // namespace

CProfileCellControl::CProfileCellControl(CProfileGrid* grid) : CGXEditControl(grid, kId), m_grid(grid) {}

void CProfileCellControl::Draw(CDC* dc, const CRect& rect, ROWCOL row, ROWCOL col, const CGXStyle& style) {
  COLORREF fill = 0xFFFFFF;
  IProfileDialog* owner = m_grid->Owner();
  const bool merged = col == 1 && m_grid->IsRowMerged(int(row) - 1);
  const CTextStyle* text = owner && row >= 1 ? owner->GetCellStyle(int(row) - 1, int(col) - 1, &fill, merged) : nullptr;
  if (!dc || !text) return CGXEditControl::Draw(dc, rect, row, col, style);
  CGXStyle ground = style;
  ground.SetValue(CString());
  CGXEditControl::Draw(dc, rect, row, col, ground);
  const CRect inner(rect.left + 3, rect.top + 1, rect.right, rect.bottom);
  if (!style.GetValueRef().IsEmpty() && !inner.IsRectEmpty())
    CChartDrawing::DrawTextGdiplus(dc, nullptr, style.GetValueRef(), inner, *text, nullptr, text->wordWrap != 0, -1, false, false);
}

HWND CProfileCellControl::CreateEditWindow(HWND parent, const CGXStyle& style) { return new CProfileCellEdit(Grid(), style, parent); }

void CProfileCellControl::SetEditText(HWND editor, const CString& text) {
  if (auto* edit = dynamic_cast<CProfileCellEdit*>(editor)) edit->Show(ProfileCellQText(text));
}

CString CProfileCellControl::GetEditText(HWND editor) const {
  auto* edit = qobject_cast<QTextEdit*>(editor);
  if (!edit) return CString();
  const QString text = edit->toPlainText().replace(QStringLiteral("\n"), QStringLiteral("\r\n"));
  return CString(std::u16string_view(reinterpret_cast<const char16_t*>(text.utf16()), size_t(text.size())));
}
