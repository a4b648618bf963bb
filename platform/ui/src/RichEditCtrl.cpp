#include "platform/ui/RichEditCtrl.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QPaintEvent>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextDocumentFragment>
#include <QTextEdit>
#include <QTextLayout>
#include <QTextObjectInterface>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>

#include "EventTranslation.h"
#include "platform/ui/Beep.h"
#include "platform/ui/MessageBox.h"
#include "UiState.h"

namespace {

IRichTextCodec* g_codec = nullptr;

QString ToQString(const CString& text) { return QString::fromUtf16(text.GetString(), text.GetLength()); }
CString FromQString(const QString& text) {
  return CString(reinterpret_cast<const WCHAR*>(text.utf16()), static_cast<int>(text.size()));
}

// A document's text as the control counts it: "\r" ends a paragraph, "\v" breaks a line.
QString ControlText(QString text) {
  text.replace(QChar::ParagraphSeparator, QChar('\r')).replace(QChar::LineSeparator, QChar('\v'));
  return text;
}

void InsertPlain(QTextCursor& cursor, const QString& text) {
  QString piece;
  for (qsizetype i = 0; i < text.size(); ++i) {
    const QChar c = text[i];
    if (c == u'\r' || c == u'\n') {
      if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') ++i;
      cursor.insertText(piece);
      piece.clear();
      cursor.insertBlock();
    } else {
      piece += c == u'\v' ? QChar(QChar::LineSeparator) : c;
    }
  }
  cursor.insertText(piece);
}

struct CVirtualKey {
  UINT vk;
  Qt::Key key;
};
constexpr CVirtualKey kKeys[] = {
    {VK_BACK, Qt::Key_Backspace}, {VK_DELETE, Qt::Key_Delete}, {VK_RETURN, Qt::Key_Return},
    {VK_LEFT, Qt::Key_Left},      {VK_RIGHT, Qt::Key_Right},   {VK_UP, Qt::Key_Up},
    {VK_DOWN, Qt::Key_Down},      {VK_HOME, Qt::Key_Home},     {VK_END, Qt::Key_End},
    {VK_TAB, Qt::Key_Tab},        {VK_ESCAPE, Qt::Key_Escape},
};

Qt::KeyboardModifiers HeldModifiers() { return QApplication::queryKeyboardModifiers(); }

constexpr int kObjectType = QTextFormat::UserObject + 1;
constexpr int kObjectProperty = QTextFormat::UserProperty + 5;

std::shared_ptr<IRichEditObject> ObjectOf(const QTextFormat& format) {
  if (format.objectType() != kObjectType) return nullptr;
  return format.property(kObjectProperty).value<std::shared_ptr<IRichEditObject>>();
}

// Lays out and draws the embedded objects of one document.
class CObjectHandler : public QObject, public QTextObjectInterface {
public:
  explicit CObjectHandler(QObject* parent) : QObject(parent) {}
  // The layout finds the interface by its name; without moc it is answered here.
  void* qt_metacast(const char* name) override {
    if (name && !std::strcmp(name, qobject_interface_iid<QTextObjectInterface*>()))
      return static_cast<QTextObjectInterface*>(this);
    return QObject::qt_metacast(name);
  }
  QSizeF intrinsicSize(QTextDocument*, int, const QTextFormat& format) override {
    const auto object = ObjectOf(format);
    return object ? object->GetExtent() : QSizeF();
  }
  void drawObject(QPainter* painter, const QRectF& place, QTextDocument*, int, const QTextFormat& format) override {
    if (const auto object = ObjectOf(format)) object->Draw(*painter, place);
  }
};

}  // namespace

void AfxSetRichTextCodec(IRichTextCodec* codec) { g_codec = codec; }
IRichTextCodec* AfxGetRichTextCodec() { return g_codec; }

// The control's widget: its key and mouse events become the control's messages, and the control's
// default procedure hands the event that is being translated back to QTextEdit.
class CRichEditWidget : public QTextEdit {
public:
  CRichEditWidget(CRichEditCtrl& ctrl, QWidget* parent) : QTextEdit(parent), m_ctrl(ctrl) {
    setFrameShape(QFrame::NoFrame);
    setAcceptRichText(false);
    setTabChangesFocus(false);
    viewport()->setMouseTracking(true);
    document()->setDocumentMargin(1);
    for (QScrollBar* bar : {horizontalScrollBar(), verticalScrollBar()})
      connect(bar, &QScrollBar::rangeChanged, this, [this] { FitScrollRanges(); });
  }
  // Qt scrolls the text at its own size against the viewport's size; at a zoom other than 1 the
  // viewport shows the text scaled, so it scrolls only as far as the scaled text passes it.
  void FitScrollRanges() {
    const double zoom = m_ctrl.DisplayZoom();
    if (zoom == 1.0) return;
    const QSizeF text = document()->documentLayout()->documentSize();
    const QSizeF shown = QSizeF(viewport()->size()) / zoom;
    FitRange(*horizontalScrollBar(), text.width() - shown.width());
    FitRange(*verticalScrollBar(), text.height() - shown.height());
  }
  QEvent* Pending() const { return m_pending; }
  bool BaseEvent(QEvent* event) { return QTextEdit::event(event); }
  bool BaseViewportEvent(QEvent* event) { return QTextEdit::viewportEvent(event); }
  void BaseKeyPress(QKeyEvent* event) { QTextEdit::keyPressEvent(event); }
  void SetMargins(int left, int right) { setViewportMargins(left, 0, right, 0); }
  void RegisterObjects() { document()->documentLayout()->registerHandler(kObjectType, new CObjectHandler(this)); }
  QMargins Margins() const { return viewportMargins(); }
  QMimeData* BaseMimeData() const { return QTextEdit::createMimeDataFromSelection(); }

protected:
  QMimeData* createMimeDataFromSelection() const override {
    std::unique_ptr<QMimeData> data;
    if (!m_ctrl.GetClipboardData(data)) return new QMimeData;
    return data ? data.release() : QTextEdit::createMimeDataFromSelection();
  }
  bool canInsertFromMimeData(const QMimeData* source) const override {
    return m_ctrl.QueryAcceptData(*source, false) || QTextEdit::canInsertFromMimeData(source);
  }
  void insertFromMimeData(const QMimeData* source) override {
    if (!m_ctrl.QueryAcceptData(*source, true)) QTextEdit::insertFromMimeData(source);
  }
  bool event(QEvent* event) override {
    switch (event->type()) {
      case QEvent::KeyPress:
      case QEvent::KeyRelease:
        return Translate(event);
      case QEvent::FocusIn:
      case QEvent::FocusOut:
      case QEvent::Resize:
        TranslateEvent(m_ctrl, *this, event);
        return QTextEdit::event(event);
      default:
        return QTextEdit::event(event);
    }
  }
  // At a zoom other than 1 the text is laid out at its own size and drawn scaled.
  void paintEvent(QPaintEvent* event) override {
    const double zoom = m_ctrl.DisplayZoom();
    if (zoom == 1.0) {
      QTextEdit::paintEvent(event);
      return;
    }
    QPainter painter(viewport());
    const QPointF scrolled(horizontalScrollBar()->value(), verticalScrollBar()->value());
    painter.scale(zoom, zoom);
    painter.translate(-scrolled);
    QAbstractTextDocumentLayout::PaintContext context;
    context.palette = palette();
    const QRectF area = QRectF(event->rect());
    context.clip = QRectF(area.topLeft() / zoom + scrolled, area.size() / zoom);
    painter.setClipRect(context.clip);
    const QTextCursor cursor = textCursor();
    if (hasFocus() && !isReadOnly()) context.cursorPosition = cursor.position();
    if (cursor.hasSelection()) {
      QAbstractTextDocumentLayout::Selection selection;
      selection.cursor = cursor;
      selection.format.setBackground(palette().brush(QPalette::Highlight));
      selection.format.setForeground(palette().brush(QPalette::HighlightedText));
      context.selections.append(selection);
    }
    document()->documentLayout()->draw(&painter, context);
  }
  void resizeEvent(QResizeEvent* event) override {
    QTextEdit::resizeEvent(event);
    m_ctrl.ApplyZoomedWrap();
    FitScrollRanges();
  }
  bool viewportEvent(QEvent* event) override {
    switch (event->type()) {
      case QEvent::MouseButtonPress:
      case QEvent::MouseButtonRelease:
      case QEvent::MouseButtonDblClick:
      case QEvent::MouseMove:
      case QEvent::ContextMenu:
        return Translate(event);
      default:
        return QTextEdit::viewportEvent(event);
    }
  }

private:
  bool Translate(QEvent* event) {
    QEvent* outer = m_pending;
    m_pending = event;
    TranslateEvent(m_ctrl, *this, event);
    m_pending = outer;
    return true;
  }
  // Less than half a pixel beyond is the rounding of the wrap width, not text out of sight.
  static void FitRange(QScrollBar& bar, double beyond) {
    const int most = std::max(0, int(std::ceil(beyond - 0.5)));
    if (bar.maximum() != most) bar.setRange(0, most);
  }

public:
  // Inside one of its own events, where it must not be deleted.
  bool Busy() const { return m_pending != nullptr; }

private:

  CRichEditCtrl& m_ctrl;
  QEvent* m_pending = nullptr;
};

CRichEditCtrl::CRichEditCtrl() = default;
CRichEditCtrl::~CRichEditCtrl() = default;

QTextEdit* CRichEditCtrl::Widget() const { return static_cast<QTextEdit*>(GetSafeHwnd()); }
QTextDocument& CRichEditCtrl::Document() { return *Widget()->document(); }
const QTextDocument& CRichEditCtrl::Document() const { return *Widget()->document(); }

BOOL CRichEditCtrl::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
  return CreateEx(0, style, rect, parent, id);
}

BOOL CRichEditCtrl::CreateEx(DWORD exStyle, DWORD style, const RECT& rect, CWnd* parent, UINT id) {
  if (GetSafeHwnd() || !parent || !parent->GetSafeHwnd()) return FALSE;
  m_style = style;
  m_exStyle = exStyle;
  auto* widget = new CRichEditWidget(*this, parent->GetSafeHwnd());
  widget->RegisterObjects();
  SetDlgCtrlID(int(id));
  AttachOwned(widget);
  const CRect place(rect);
  widget->setGeometry(place.left, place.top, place.Width(), place.Height());
  widget->setReadOnly(style & ES_READONLY);
  widget->setTextInteractionFlags(Qt::TextEditorInteraction);
  SetWordWrap(!(style & ES_AUTOHSCROLL));
  widget->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  widget->setVerticalScrollBarPolicy((style & WS_VSCROLL) ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
  if (exStyle & WS_EX_TRANSPARENT) SetBackgroundColor(TRUE, 0);
  QObject::connect(widget->document(), &QTextDocument::contentsChange, widget,
                   [this](int, int removed, int added) { OnContentsChange(added, removed); });
  QObject::connect(widget->document(), &QTextDocument::contentsChanged, widget, [this] { OnContentsLaidOut(); });
  QObject::connect(widget, &QTextEdit::cursorPositionChanged, widget, [this] { OnSelectionChange(); });
  QObject::connect(widget, &QTextEdit::selectionChanged, widget, [this] { OnSelectionChange(); });
  if (WindowProc(WM_CREATE, 0, 0) == -1) {
    DestroyWindow();
    return FALSE;
  }
  if (style & WS_VISIBLE) widget->show();
  return TRUE;
}

// A handler may end the control while one of its events is being handled: the widget then goes
// once that event is over.
BOOL CRichEditCtrl::DestroyWindow() {
  auto* widget = static_cast<CRichEditWidget*>(Widget());
  if (!widget || !widget->Busy()) return CWnd::DestroyWindow();
  WindowProc(WM_DESTROY, 0, 0);
  Detach();
  widget->hide();
  widget->deleteLater();
  PostNcDestroy();
  return TRUE;
}

BOOL CRichEditCtrl::SubclassDlgItem(UINT id, CWnd* parent) {
  CWnd* item = parent ? parent->GetDlgItem(int(id)) : nullptr;
  if (!item || !item->GetSafeHwnd()) return FALSE;
  QWidget* old = item->GetSafeHwnd();
  const QRect place = old->geometry();
  const bool visible = !old->isHidden();
  DWORD style = WS_CHILD | ES_MULTILINE;
  if (visible) style |= WS_VISIBLE;
  if (!CreateEx(0, style, RECT{place.left(), place.top(), place.right() + 1, place.bottom() + 1}, parent, id)) return FALSE;
  Widget()->setParent(old->parentWidget());
  Widget()->setGeometry(place);
  if (visible) Widget()->show();
  old->hide();
  return TRUE;
}

void CRichEditCtrl::SetWindowText(const CString& text) {
  if (!GetSafeHwnd() || !AllowEdit(WM_SETTEXT, 0, 0, CHARRANGE{0, GetTextLength()})) return;
  QTextCursor cursor = EditCursor();
  cursor.select(QTextCursor::Document);
  cursor.removeSelectedText();
  cursor.setCharFormat(m_defaultFormat);
  cursor.setBlockCharFormat(m_defaultFormat);
  InsertPlain(cursor, ToQString(text));
  EndEdit(cursor);
  SetSel(0, 0);
}

CString CRichEditCtrl::GetWindowText() const {
  return GetSafeHwnd() ? FromQString(ControlText(Document().toRawText().left(GetTextLength()))) : CString();
}

long CRichEditCtrl::GetTextLength() const { return GetSafeHwnd() ? long(Document().characterCount() - 1) : 0; }

void CRichEditCtrl::GetSel(long& start, long& end) const {
  const QTextCursor cursor = Widget()->textCursor();
  start = cursor.selectionStart();
  end = cursor.selectionEnd();
}

void CRichEditCtrl::SetSel(long start, long end) {
  const long length = GetTextLength();
  if (end < 0 || end > length) end = length;
  start = std::clamp(start, 0L, length);
  QTextCursor cursor = Widget()->textCursor();
  cursor.setPosition(int(start));
  cursor.setPosition(int(end), QTextCursor::KeepAnchor);
  Widget()->setTextCursor(cursor);
}

WORD CRichEditCtrl::GetSelectionType() const {
  return Widget()->textCursor().hasSelection() ? SEL_TEXT : SEL_EMPTY;
}

CString CRichEditCtrl::GetSelText() const { return FromQString(ControlText(Widget()->textCursor().selectedText())); }

void CRichEditCtrl::ReplaceSel(const WCHAR* text, BOOL canUndo) {
  if (!canUndo) SuspendUndo(true);
  QTextCursor cursor = EditCursor();
  cursor.removeSelectedText();
  InsertPlain(cursor, QString::fromUtf16(text ? text : u""));
  EndEdit(cursor);
  if (!canUndo) SuspendUndo(false);
}

long CRichEditCtrl::StreamIn(UINT format, const CString& text) {
  const bool selection = format & SFF_SELECTION;
  long start = 0, end = GetTextLength();
  if (selection) GetSel(start, end);
  if (!AllowEdit(WM_SETTEXT, 0, 0, CHARRANGE{start, end})) return 0;
  QTextCursor cursor = EditCursor();
  if (!selection) cursor.select(QTextCursor::Document);
  cursor.removeSelectedText();
  const int from = cursor.position();
  if ((format & SF_RTF) && g_codec) {
    std::string bytes;
    for (int i = 0; i < text.GetLength(); ++i) bytes.push_back(static_cast<char>(text.GetString()[i] & 0xFF));
    if (!selection) {
      cursor.setCharFormat(m_defaultFormat);
      cursor.setBlockCharFormat(m_defaultFormat);
    }
    g_codec->Read(bytes, cursor);
  } else {
    InsertPlain(cursor, ToQString(text));
  }
  const int to = cursor.position();
  EndEdit(cursor);
  if (!selection) SetSel(0, 0);
  return to - from;
}

CString CRichEditCtrl::StreamOut(UINT format) const {
  long start = 0, end = GetTextLength();
  if (format & SFF_SELECTION) GetSel(start, end);
  if ((format & SF_RTF) && g_codec) {
    const std::string bytes = g_codec->Write(Document(), int(start), int(end));
    return CString(std::u16string(bytes.begin(), bytes.end()));
  }
  QString text = Document().toRawText().mid(start, end - start);
  text.replace(QChar::ParagraphSeparator, QStringLiteral("\r\n")).replace(QChar::LineSeparator, QChar('\v'));
  return FromQString(text);
}

void CRichEditCtrl::InsertObject(std::shared_ptr<IRichEditObject> object) {
  if (!GetSafeHwnd() || !object) return;
  QTextCursor cursor = EditCursor();
  const QTextCharFormat around = cursor.charFormat();
  QTextCharFormat format = around;
  format.setObjectType(kObjectType);
  format.setProperty(kObjectProperty, QVariant::fromValue(std::move(object)));
  cursor.insertText(QString(QChar::ObjectReplacementCharacter), format);
  cursor.setCharFormat(around);
  EndEdit(cursor);
}

std::vector<CRichEditObjectAt> CRichEditCtrl::GetObjects() const {
  std::vector<CRichEditObjectAt> objects;
  if (!GetSafeHwnd()) return objects;
  for (QTextBlock block = Document().begin(); block.isValid(); block = block.next())
    for (auto it = block.begin(); !it.atEnd(); ++it) {
      const QTextFragment fragment = it.fragment();
      const auto object = ObjectOf(fragment.charFormat());
      if (!object) continue;
      const QString text = fragment.text();
      for (qsizetype i = 0; i < text.size(); ++i)
        if (text[i] == QChar::ObjectReplacementCharacter) objects.push_back({long(fragment.position() + i), object});
    }
  return objects;
}

int CRichEditCtrl::GetLineCount() const {
  int lines = 0;
  for (QTextBlock block = Document().begin(); block.isValid(); block = block.next())
    lines += std::max(1, block.layout() ? block.layout()->lineCount() : 1);
  return lines;
}

int CRichEditCtrl::LineFromChar(long position) const {
  if (position < 0) position = Widget()->textCursor().selectionStart();
  int line = 0;
  for (QTextBlock block = Document().begin(); block.isValid(); block = block.next()) {
    const QTextLayout* layout = block.layout();
    const int count = std::max(1, layout ? layout->lineCount() : 1);
    if (position < block.position() + block.length() || !block.next().isValid()) {
      if (!layout || layout->lineCount() == 0) return line;
      return line + std::max(0, layout->lineForTextPosition(int(position) - block.position()).lineNumber());
    }
    line += count;
  }
  return line;
}

CPoint CRichEditCtrl::PosFromChar(long position) const {
  QTextCursor cursor(const_cast<QTextDocument*>(&Document()));
  cursor.setPosition(std::clamp(int(position), 0, int(GetTextLength())));
  const QRect rect = Widget()->cursorRect(cursor);
  const double zoom = DisplayZoom();
  return CPoint(LONG(std::lround(rect.left() * zoom)), LONG(std::lround(rect.top() * zoom)));
}

QTextCharFormat AfxSharedCharFormat(const QTextDocument& document, int from, int to) {
  std::optional<QMap<int, QVariant>> shared;
  for (QTextBlock block = document.findBlock(from); block.isValid() && block.position() < to; block = block.next())
    for (auto it = block.begin(); !it.atEnd(); ++it) {
      const QTextFragment fragment = it.fragment();
      if (fragment.position() + fragment.length() <= from || fragment.position() >= to) continue;
      const QMap<int, QVariant> properties = fragment.charFormat().properties();
      if (!shared) {
        shared = properties;
        continue;
      }
      for (auto p = shared->begin(); p != shared->end();)
        p = properties.value(p.key()) == p.value() ? std::next(p) : shared->erase(p);
    }
  QTextCharFormat format;
  if (shared)
    for (auto p = shared->cbegin(); p != shared->cend(); ++p) format.setProperty(p.key(), p.value());
  return format;
}

QTextCharFormat CRichEditCtrl::GetSelectionCharFormat() const {
  const QTextCursor selection = Widget()->textCursor();
  if (!selection.hasSelection()) return Widget()->currentCharFormat();
  return AfxSharedCharFormat(Document(), selection.selectionStart(), selection.selectionEnd());
}

void CRichEditCtrl::SetSelectionCharFormat(const QTextCharFormat& format) {
  QTextCursor cursor = EditCursor();
  cursor.mergeCharFormat(format);
  EndEdit(cursor);
}

void CRichEditCtrl::ChangeSelectionCharFormat(const std::function<void(QTextCharFormat&)>& change) {
  QTextCursor cursor = EditCursor();
  const int from = cursor.selectionStart(), to = cursor.selectionEnd();
  if (from == to) {
    QTextCharFormat format = cursor.charFormat();
    change(format);
    cursor.setCharFormat(format);
  }
  for (int at = from; at < to;) {
    QTextCursor piece(&Document());
    piece.setPosition(at + 1);
    QTextCharFormat format = piece.charFormat();
    const QTextBlock block = Document().findBlock(at);
    int end = to;
    for (auto it = block.begin(); !it.atEnd(); ++it) {
      const QTextFragment fragment = it.fragment();
      if (fragment.contains(at)) end = std::min(to, fragment.position() + fragment.length());
    }
    end = std::max(end, at + 1);
    change(format);
    piece.setPosition(at);
    piece.setPosition(end, QTextCursor::KeepAnchor);
    piece.setCharFormat(format);
    at = end;
  }
  EndEdit(cursor);
}

void CRichEditCtrl::SetDefaultCharFormat(const QTextCharFormat& format) {
  m_defaultFormat.merge(format);
  if (Document().isEmpty()) {
    QTextCursor all(&Document());
    all.setCharFormat(m_defaultFormat);
    all.setBlockCharFormat(m_defaultFormat);
    Widget()->setCurrentCharFormat(m_defaultFormat);
  }
}

WORD CRichEditCtrl::GetParaAlignment(bool* uniform) const {
  const QTextCursor selection = Widget()->textCursor();
  std::optional<WORD> found;
  bool same = true;
  QTextBlock last = Document().findBlock(selection.selectionEnd());
  for (QTextBlock block = Document().findBlock(selection.selectionStart()); block.isValid(); block = block.next()) {
    const Qt::Alignment align = block.blockFormat().alignment();
    const WORD value = (align & Qt::AlignHCenter) ? PFA_CENTER : (align & Qt::AlignRight) ? PFA_RIGHT : PFA_LEFT;
    if (found && *found != value) same = false;
    if (!found) found = value;
    if (block == last) break;
  }
  if (uniform) *uniform = same;
  return found.value_or(PFA_LEFT);
}

void CRichEditCtrl::SetParaAlignment(WORD alignment) {
  QTextBlockFormat block;
  block.setAlignment(alignment == PFA_CENTER ? Qt::AlignHCenter : alignment == PFA_RIGHT ? Qt::AlignRight : Qt::AlignLeft);
  QTextCursor cursor = EditCursor();
  cursor.mergeBlockFormat(block);
  EndEdit(cursor);
}

void CRichEditCtrl::SetBackgroundColor(BOOL system, COLORREF colour) {
  QPalette palette = Widget()->palette();
  const bool transparent = system && (m_exStyle & WS_EX_TRANSPARENT);
  palette.setColor(QPalette::Base, transparent ? QColor(Qt::transparent)
                                   : system    ? QApplication::palette().color(QPalette::Base)
                                               : QColor(GetRValue(colour), GetGValue(colour), GetBValue(colour)));
  Widget()->setPalette(palette);
  Widget()->viewport()->setAutoFillBackground(!transparent);
}

void CRichEditCtrl::SetMargins(int left, int right) {
  static_cast<CRichEditWidget*>(Widget())->SetMargins(left, right);
}

void CRichEditCtrl::SetWordWrap(bool wrap) {
  m_wordWrap = wrap;
  Widget()->setWordWrapMode(wrap ? QTextOption::WrapAtWordBoundaryOrAnywhere : QTextOption::NoWrap);
  Widget()->setLineWrapMode(wrap ? QTextEdit::WidgetWidth : QTextEdit::NoWrap);
  ApplyZoomedWrap();
}

bool CRichEditCtrl::GetWordWrap() const { return m_wordWrap; }

void CRichEditCtrl::SetReadOnly(BOOL readOnly) {
  m_style = readOnly ? (m_style | ES_READONLY) : (m_style & ~ES_READONLY);
  Widget()->setReadOnly(readOnly);
  Widget()->setTextInteractionFlags(Qt::TextEditorInteraction);
}

BOOL CRichEditCtrl::CanUndo() const { return Document().isUndoAvailable(); }
BOOL CRichEditCtrl::CanRedo() const { return Document().isRedoAvailable(); }
BOOL CRichEditCtrl::Undo() {
  if (!CanUndo()) return FALSE;
  Widget()->undo();
  return TRUE;
}
BOOL CRichEditCtrl::Redo() {
  if (!CanRedo()) return FALSE;
  Widget()->redo();
  return TRUE;
}
int CRichEditCtrl::GetUndoName() const { return CanUndo() ? UID_TYPING : UID_UNKNOWN; }
int CRichEditCtrl::GetRedoName() const { return CanRedo() ? UID_TYPING : UID_UNKNOWN; }
void CRichEditCtrl::SetUndoLimit(int limit) { Document().setUndoRedoEnabled(limit > 0); }
void CRichEditCtrl::SuspendUndo(bool suspend) { m_undoSuspended += suspend ? 1 : (m_undoSuspended > 0 ? -1 : 0); }

QTextCursor CRichEditCtrl::EditCursor() {
  QTextCursor cursor = Widget()->textCursor();
  if (m_undoSuspended)
    cursor.joinPreviousEditBlock();
  else
    cursor.beginEditBlock();
  return cursor;
}

void CRichEditCtrl::EndEdit(QTextCursor& cursor) {
  cursor.endEditBlock();
  Widget()->setTextCursor(cursor);
}

void CRichEditCtrl::Cut() {
  long start, end;
  GetSel(start, end);
  if (start == end || (m_style & ES_READONLY) || !AllowEdit(WM_CUT, 0, 0, CHARRANGE{start, end})) return;
  // What did not reach the clipboard stays in the text.
  if (!CopySelection()) return;
  QTextCursor cursor = Widget()->textCursor();
  cursor.removeSelectedText();
  Widget()->setTextCursor(cursor);
}

void CRichEditCtrl::Copy() { CopySelection(); }

bool CRichEditCtrl::CopySelection() {
  auto* widget = static_cast<CRichEditWidget*>(Widget());
  if (!widget->textCursor().hasSelection()) return false;
  std::unique_ptr<QMimeData> data;
  if (!GetClipboardData(data)) {
    OnCopyFailed();
    return false;
  }
  QGuiApplication::clipboard()->setMimeData(data ? data.release() : widget->BaseMimeData());
  return true;
}

bool CRichEditCtrl::GetClipboardData(std::unique_ptr<QMimeData>& data) {
  data.reset();
  return true;
}

void CRichEditCtrl::OnCopyFailed() { MessageBeep(MB_ICONEXCLAMATION); }

void CRichEditCtrl::Paste() {
  long start, end;
  GetSel(start, end);
  const QMimeData* data = QApplication::clipboard()->mimeData();
  const bool taken = data && QueryAcceptData(*data, false);
  if ((m_style & ES_READONLY) || !(taken || CRichEditCtrl::CanPaste()) ||
      !AllowEdit(WM_PASTE, 0, 0, CHARRANGE{start, end}))
    return;
  if (taken && QueryAcceptData(*data, true)) return;
  QTextCursor cursor = EditCursor();
  cursor.removeSelectedText();
  InsertPlain(cursor, QApplication::clipboard()->text());
  EndEdit(cursor);
}

void CRichEditCtrl::Clear() {
  long start, end;
  GetSel(start, end);
  if (start == end || (m_style & ES_READONLY) || !AllowEdit(WM_CLEAR, 0, 0, CHARRANGE{start, end})) return;
  QTextCursor cursor = EditCursor();
  cursor.removeSelectedText();
  EndEdit(cursor);
}

BOOL CRichEditCtrl::CanPaste(UINT) const {
  const QMimeData* data = QApplication::clipboard()->mimeData();
  return data && data->hasText();
}

BOOL CRichEditCtrl::GetModify() const { return Document().isModified(); }
void CRichEditCtrl::SetModify(BOOL modified) { Document().setModified(modified); }

void CRichEditCtrl::Freeze(bool frozen) {
  const int before = m_frozen;
  m_frozen = std::max(0, m_frozen + (frozen ? 1 : -1));
  if ((before == 0) != (m_frozen == 0)) Widget()->setUpdatesEnabled(m_frozen == 0);
}

void CRichEditCtrl::SetZoom(int numerator, int denominator) {
  m_zoomNumerator = numerator;
  m_zoomDenominator = denominator;
  if (!GetSafeHwnd()) return;
  ApplyZoomedWrap();
  static_cast<CRichEditWidget*>(Widget())->FitScrollRanges();
  Widget()->viewport()->update();
}

double CRichEditCtrl::DisplayZoom() const {
  return m_zoomNumerator > 0 && m_zoomDenominator > 0 ? double(m_zoomNumerator) / m_zoomDenominator : 1.0;
}

void CRichEditCtrl::ApplyZoomedWrap() {
  QTextEdit* widget = Widget();
  if (!widget) return;
  const double zoom = DisplayZoom();
  if (zoom == 1.0) {
    widget->setLineWrapMode(m_wordWrap ? QTextEdit::WidgetWidth : QTextEdit::NoWrap);
    return;
  }
  // The text is laid out at its own size on the window's width at that size: there a wrapping
  // text breaks its lines, and a line that does not wrap is aligned, as the zoomed window shows it.
  widget->setLineWrapMode(QTextEdit::FixedPixelWidth);
  widget->setLineWrapColumnOrWidth(std::max(1, int(std::lround(widget->viewport()->width() / zoom))));
}

void CRichEditCtrl::GetZoom(int& numerator, int& denominator) const {
  numerator = m_zoomNumerator;
  denominator = m_zoomDenominator;
}

DWORD CRichEditCtrl::SetEventMask(DWORD mask) {
  const DWORD old = m_eventMask;
  m_eventMask = mask;
  return old;
}

void CRichEditCtrl::RequestResize() {
  if (!(m_eventMask & ENM_REQUESTRESIZE) || !GetSafeHwnd()) return;
  const QTextDocument& document = Document();
  const double zoom = DisplayZoom();
  const QMargins margins = static_cast<CRichEditWidget*>(Widget())->Margins();
  const double width = GetWordWrap() ? Widget()->viewport()->width() : document.idealWidth() * zoom;
  const double height = document.documentLayout()->documentSize().height() * zoom;
  REQRESIZE request;
  request.nmhdr = NMHDR{GetSafeHwnd(), UINT_PTR(GetDlgCtrlID()), EN_REQUESTRESIZE};
  request.rc = RECT{0, 0, int(std::ceil(width)) + margins.left() + margins.right(), int(std::ceil(height))};
  OnRequestResizeNotify(request);
}

void CRichEditCtrl::OnContentsChange(int added, int removed) {
  if (added == 0 && removed == 0) return;
  // Qt repaints what changed at the text's own size, not where the zoom draws it.
  if (DisplayZoom() != 1.0) Widget()->viewport()->update();
  if (m_eventMask & ENM_CHANGE) OnChangeNotify();
  // The document tells of a change before its layout takes it: the text's size is asked for once
  // the layout has it, or the request would lag one edit behind.
  m_resizeRequested = true;
}

void CRichEditCtrl::OnContentsLaidOut() {
  if (!m_resizeRequested) return;
  m_resizeRequested = false;
  RequestResize();
}

void CRichEditCtrl::OnSelectionChange() {
  if (DisplayZoom() != 1.0) Widget()->viewport()->update();
  long start, end;
  GetSel(start, end);
  if (start == m_lastSel.cpMin && end == m_lastSel.cpMax) return;
  m_lastSel = CHARRANGE{start, end};
  if (!(m_eventMask & ENM_SELCHANGE)) return;
  SELCHANGE change;
  change.nmhdr = NMHDR{GetSafeHwnd(), UINT_PTR(GetDlgCtrlID()), EN_SELCHANGE};
  change.chrg = m_lastSel;
  change.seltyp = start == end ? SEL_EMPTY : SEL_TEXT;
  OnSelChangeNotify(change);
}

void CRichEditCtrl::OnChangeNotify() {
  if (CWnd* parent = GetParent()) parent->SendMessage(WM_COMMAND, MAKEWPARAM(WORD(GetDlgCtrlID()), 0x300), LPARAM(GetSafeHwnd()));
}

void CRichEditCtrl::OnSelChangeNotify(const SELCHANGE& change) {
  if (CWnd* parent = GetParent()) parent->SendMessage(WM_NOTIFY, WPARAM(GetDlgCtrlID()), LPARAM(&change.nmhdr));
}

void CRichEditCtrl::OnRequestResizeNotify(const REQRESIZE& request) {
  if (CWnd* parent = GetParent()) parent->SendMessage(WM_NOTIFY, WPARAM(GetDlgCtrlID()), LPARAM(&request.nmhdr));
}

LRESULT CRichEditCtrl::OnProtectedNotify(const ENPROTECTED& notice) {
  CWnd* parent = GetParent();
  return parent ? parent->SendMessage(WM_NOTIFY, WPARAM(GetDlgCtrlID()), LPARAM(&notice.nmhdr)) : 0;
}

bool CRichEditCtrl::TouchesProtected(CHARRANGE range) const {
  const auto protectedAt = [&](long at) {
    QTextCursor cursor(const_cast<QTextDocument*>(&Document()));
    cursor.setPosition(int(at) + 1);
    return cursor.charFormat().property(kRichProtected).toBool();
  };
  const long length = GetTextLength();
  if (range.cpMin == range.cpMax) {
    const long at = range.cpMin;
    if (Widget()->currentCharFormat().property(kRichProtected).toBool()) return true;
    return at > 0 && at < length && protectedAt(at - 1) && protectedAt(at);
  }
  for (long at = std::max(0L, range.cpMin); at < std::min(range.cpMax, length); ++at)
    if (protectedAt(at)) return true;
  return false;
}

bool CRichEditCtrl::AllowEdit(UINT message, WPARAM wParam, LPARAM lParam, CHARRANGE range) {
  if (!(m_eventMask & ENM_PROTECTED) || !TouchesProtected(range)) return true;
  ENPROTECTED notice;
  notice.nmhdr = NMHDR{GetSafeHwnd(), UINT_PTR(GetDlgCtrlID()), EN_PROTECTED};
  notice.msg = message;
  notice.wParam = wParam;
  notice.lParam = lParam;
  notice.chrg = range;
  return OnProtectedNotify(notice) == 0;
}

void CRichEditCtrl::InsertCharacter(WCHAR ch) {
  long start, end;
  GetSel(start, end);
  if (!AllowEdit(WM_CHAR, ch, 0, CHARRANGE{start, end})) return;
  QTextCursor cursor = EditCursor();
  const QTextCharFormat format = Widget()->currentCharFormat();
  cursor.removeSelectedText();
  cursor.insertText(QString(QChar(ch)), format);
  EndEdit(cursor);
}

LRESULT CRichEditCtrl::DefaultKey(UINT message, WPARAM wParam, LPARAM lParam) {
  auto* widget = static_cast<CRichEditWidget*>(Widget());
  QKeyEvent* pending = widget->Pending() && widget->Pending()->type() == QEvent::KeyPress
                           ? static_cast<QKeyEvent*>(widget->Pending())
                           : nullptr;
  std::optional<QKeyEvent> made;
  if (!pending || VirtualKeyOf(*pending) != wParam) {
    const auto found = std::find_if(std::begin(kKeys), std::end(kKeys), [&](const CVirtualKey& k) { return k.vk == wParam; });
    if (found == std::end(kKeys)) return 0;
    made.emplace(QEvent::KeyPress, found->key, HeldModifiers());
    pending = &*made;
  }
  if (message != WM_KEYDOWN) return 0;
  const QString text = pending->text();
  const bool control = pending->modifiers() & (Qt::ControlModifier | Qt::AltModifier);
  if (!control && !text.isEmpty() && text[0] >= QChar(0x20) && text[0] != QChar(0x7F)) return 0;  // WM_CHAR types it
  if (pending->key() == Qt::Key_Tab || pending->key() == Qt::Key_Backtab) return 0;
  if (pending->matches(QKeySequence::Paste)) return WindowProc(WM_PASTE, 0, 0);
  if (pending->matches(QKeySequence::Cut)) return WindowProc(WM_CUT, 0, 0);
  if (pending->matches(QKeySequence::Copy)) return WindowProc(WM_COPY, 0, 0);
  if (pending->matches(QKeySequence::Undo)) return WindowProc(WM_UNDO, 0, 0);
  if (pending->matches(QKeySequence::Redo)) return Redo();
  const int key = pending->key();
  if (key == Qt::Key_Backspace || key == Qt::Key_Delete || key == Qt::Key_Return || key == Qt::Key_Enter) {
    if (m_style & ES_READONLY) return 0;
    long start, end;
    GetSel(start, end);
    if (start == end && key == Qt::Key_Backspace) start = std::max(0L, start - 1);
    if (start == end && key == Qt::Key_Delete) end = std::min(GetTextLength(), end + 1);
    if (!AllowEdit(WM_KEYDOWN, wParam, lParam, CHARRANGE{start, end})) return 0;
  }
  widget->BaseKeyPress(pending);
  return 0;
}

LRESULT CRichEditCtrl::DefaultMouse(UINT message, WPARAM wParam, LPARAM lParam) {
  auto* widget = static_cast<CRichEditWidget*>(Widget());
  QEvent* pending = widget->Pending();
  const bool matches = pending && (pending->type() == QEvent::MouseButtonPress || pending->type() == QEvent::MouseButtonRelease ||
                                   pending->type() == QEvent::MouseButtonDblClick || pending->type() == QEvent::MouseMove);
  QEvent::Type type = QEvent::MouseMove;
  Qt::MouseButton button = Qt::NoButton;
  switch (message) {
    case WM_LBUTTONDOWN:
      type = QEvent::MouseButtonPress, button = Qt::LeftButton;
      break;
    case WM_LBUTTONUP:
      type = QEvent::MouseButtonRelease, button = Qt::LeftButton;
      break;
    case WM_LBUTTONDBLCLK:
      type = QEvent::MouseButtonDblClick, button = Qt::LeftButton;
      break;
    case WM_MOUSEMOVE:
      break;
    default:
      return 0;
  }
  const double zoom = DisplayZoom();
  if (matches && pending->type() == type && zoom == 1.0) {
    widget->BaseViewportEvent(pending);
    return 0;
  }
  // The text lies at its own size under the scaled drawing.
  const QPointF point = QPointF(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)) / zoom;
  const Qt::MouseButtons buttons = (wParam & MK_LBUTTON) || type != QEvent::MouseButtonRelease ? Qt::MouseButtons(button)
                                                                                                : Qt::NoButton;
  QMouseEvent made(type, point, widget->viewport()->mapToGlobal(point), button, buttons,
                   (wParam & MK_SHIFT) ? Qt::ShiftModifier : Qt::NoModifier);
  widget->BaseViewportEvent(&made);
  return 0;
}

LRESULT CRichEditCtrl::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (!GetSafeHwnd()) return 0;
  switch (message) {
    case WM_KEYDOWN:
    case WM_KEYUP:
      return DefaultKey(message, wParam, lParam);
    case WM_CHAR:
      if (m_style & ES_READONLY) return 0;
      if (wParam >= 0x20 || wParam == '\t') InsertCharacter(WCHAR(wParam));
      return 0;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_LBUTTONDBLCLK:
    case WM_MOUSEMOVE:
      return DefaultMouse(message, wParam, lParam);
    case WM_CUT:
      Cut();
      return 0;
    case WM_COPY:
      Copy();
      return 0;
    case WM_PASTE:
      Paste();
      return 0;
    case WM_CLEAR:
      Clear();
      return 0;
    case WM_UNDO:
      return Undo();
    default:
      return CWnd::DefWindowProc(message, wParam, lParam);
  }
}
