#include "dialogs/controls/SmallControls.h"

#include <QAbstractItemDelegate>
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QScreen>
#include <QStyle>
#include <QTreeWidget>
#include <algorithm>
#include <string>

#include "ImgKit/CXImgConverter.h"
#include "VLZtxx/records/CTextStyle.h"
#include "ZTChart/elements/styles/CZTBoxStyle.h"
#include "dialogs/WidgetryStrings.h"
#include "platform/SysColors.h"
#include "platform/gdi/PainterDevice.h"
#include "platform/ui/Cursor.h"
#include "platform/ui/PaintDC.h"
#include "platform/ui/QtFont.h"
#include "platform/ui/Tracker.h"

namespace {

QString ToQString(const CString& text) { return QString::fromUtf16(text.GetString(), text.GetLength()); }

CString ToCString(const QString& text) {
  return CString(reinterpret_cast<const WCHAR*>(text.utf16()), int(text.size()));
}

QLineEdit* LineEditOf(CWnd& edit) { return qobject_cast<QLineEdit*>(edit.GetSafeHwnd()); }

QListWidget* ListOf(const CWnd& list) { return qobject_cast<QListWidget*>(list.GetSafeHwnd()); }

LRESULT OfferText(CWnd& edit, WPARAM what) {
  CWnd* parent = edit.GetParent();
  return parent ? parent->SendMessage(WM_AUTOEDIT, what, LPARAM(edit.GetSafeHwnd())) : 0;
}

void SelectAllAndFocus(CWnd& edit) {
  edit.SetFocus();
  if (QLineEdit* line = LineEditOf(edit)) line->selectAll();
}

QColor ToQColor(COLORREF color) { return QColor(GetRValue(color), GetGValue(color), GetBValue(color)); }

// A push-button frame, pressed or raised.
void DrawButtonFrame(QPainter& painter, const QRect& rect, bool pressed) {
  const QColor light = ToQColor(GetSysColor(COLOR_BTNHIGHLIGHT)), dark = ToQColor(GetSysColor(COLOR_BTNSHADOW));
  painter.fillRect(rect, ToQColor(GetSysColor(COLOR_BTNFACE)));
  painter.setPen(pressed ? dark : light);
  painter.drawLine(rect.topLeft(), rect.topRight());
  painter.drawLine(rect.topLeft(), rect.bottomLeft());
  painter.setPen(pressed ? light : dark);
  painter.drawLine(rect.bottomLeft(), rect.bottomRight());
  painter.drawLine(rect.topRight(), rect.bottomRight());
}

}  // namespace

// ---- CAutoEdit

class CAutoEdit::CEvents : public QObject {
public:
  explicit CEvents(CAutoEdit& edit) : m_edit(edit) {}

protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::FocusOut) {
      m_edit.update();
    } else if (event->type() == QEvent::KeyPress) {
      auto* key = static_cast<QKeyEvent*>(event);
      const bool plain = !(key->modifiers() & (Qt::ControlModifier | Qt::ShiftModifier));
      if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && plain) {
        if (CWnd* parent = m_edit.GetParent()) parent->SendMessage(WM_NEXTDLGCTL, 0, 0);
        return true;
      }
    }
    return false;
  }

private:
  CAutoEdit& m_edit;
};

CAutoEdit::CAutoEdit() = default;
CAutoEdit::~CAutoEdit() = default;

BOOL CAutoEdit::SubclassDlgItem(int id, CWnd* dialog) {
  if (!CDblEd::SubclassDlgItem(id, dialog)) return FALSE;
  QLineEdit* line = LineEditOf(*this);
  m_events = std::make_unique<CEvents>(*this);
  line->installEventFilter(m_events.get());
  QObject::connect(line, &QLineEdit::textChanged, m_events.get(), [this] { m_changed = true; });
  return TRUE;
}

void CAutoEdit::SetText(const CString& text) {
  CDblEd::SetText(text);
  m_changed = false;
}

bool CAutoEdit::update() {
  if (!m_changed) return true;
  if (GetParent() && OfferText(*this, 1) < 0) {
    SelectAllAndFocus(*this);
    return false;
  }
  m_changed = false;
  return true;
}

// ---- CAutoRemoveEdit

class CAutoRemoveEdit::CEvents : public QObject {
public:
  explicit CEvents(CAutoRemoveEdit& edit) : m_edit(edit) {}

protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::FocusOut) {
      m_edit.update();
    } else if (event->type() == QEvent::ShortcutOverride || event->type() == QEvent::KeyPress) {
      // The editor takes Return, Escape and Tab before the dialog does.
      auto* key = static_cast<QKeyEvent*>(event);
      const int code = key->key();
      if (code != Qt::Key_Return && code != Qt::Key_Enter && code != Qt::Key_Escape) return false;
      if (event->type() == QEvent::ShortcutOverride) {
        event->accept();
        return true;
      }
      if (code == Qt::Key_Escape) m_edit.OnEscape();
      else m_edit.OnReturn();
      return true;
    }
    return false;
  }

private:
  CAutoRemoveEdit& m_edit;
};

CAutoRemoveEdit::CAutoRemoveEdit() { setUseSimpleEdit(true); }

CAutoRemoveEdit::~CAutoRemoveEdit() {
  // The edit gets back the font it had before its first text style.
  if (QLineEdit* line = LineEditOf(*this); line && m_oldFont) {
    LOGFONT logfont{};
    m_oldFont->GetLogFont(&logfont);
    line->setFont(QFontFromLogFont(logfont));
  }
}

BOOL CAutoRemoveEdit::SubclassDlgItem(int id, CWnd* dialog) {
  if (!CDblEd::SubclassDlgItem(id, dialog)) return FALSE;
  QLineEdit* line = LineEditOf(*this);
  m_events = std::make_unique<CEvents>(*this);
  line->installEventFilter(m_events.get());
  QObject::connect(line, &QLineEdit::textChanged, m_events.get(), [this] { m_committed = false; });
  return TRUE;
}

void CAutoRemoveEdit::update() {
  if (!m_committed && GetParent()) {
    m_committed = true;
    if (OfferText(*this, 1) < 0) {
      SelectAllAndFocus(*this);
      return;
    }
  }
  ShowWindow(SW_HIDE);
}

void CAutoRemoveEdit::OnReturn() {
  update();
  ShowWindow(SW_HIDE);
}

void CAutoRemoveEdit::OnEscape() {
  m_committed = true;
  ShowWindow(SW_HIDE);
  OfferText(*this, 0);
}

void CAutoRemoveEdit::SetTextStyle(CTextStyle& style, int redraw) {
  QLineEdit* line = LineEditOf(*this);
  if (!line) return;
  const Qt::Alignment wanted = style.align == 0   ? Qt::AlignLeft
                               : style.align == 2 ? Qt::AlignRight
                                                  : Qt::AlignHCenter;
  if ((line->alignment() & Qt::AlignHorizontal_Mask) != wanted) {
    line->setAlignment(wanted | Qt::AlignVCenter);
    m_committed = true;
  }
  if (!m_oldFont) {
    m_oldFont = std::make_unique<CFont>();
    LOGFONT before{};
    const QFont font = line->font();
    before.lfHeight = -font.pixelSize();
    if (before.lfHeight == 1) before.lfHeight = -int(font.pointSizeF() * 96 / 72 + 0.5);
    before.lfWeight = font.weight() >= QFont::Bold ? 700 : 400;
    before.lfItalic = font.italic();
    SetFixedText(before.lfFaceName, std::u16string_view(reinterpret_cast<const char16_t*>(font.family().utf16()),
                                                        size_t(font.family().size())));
    m_oldFont->CreateFontIndirect(&before);
  }
  LOGFONT logfont = style.font;
  const QScreen* screen = QGuiApplication::primaryScreen();
  const double dpi = screen ? screen->logicalDotsPerInchY() : 96.0;
  const int points = logfont.lfHeight < 0 ? -logfont.lfHeight : logfont.lfHeight;
  logfont.lfHeight = -int(points * dpi / 72.0);
  m_font = std::make_unique<CFont>();
  m_font->CreateFontIndirect(&logfont);
  line->setFont(QFontFromLogFont(logfont));
  if (redraw) line->update();
}

// ---- CImageListBox

class CImageListBox::CDelegate : public QAbstractItemDelegate {
public:
  explicit CDelegate(CImageListBox& list, QObject* parent) : QAbstractItemDelegate(parent), m_list(list) {}
  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    const bool selected = option.state & QStyle::State_Selected;
    const QRect rect = option.rect;
    DrawButtonFrame(*painter, rect.adjusted(0, 0, -1, -1), selected);
    const QRect inner = rect.adjusted(2, 2, -2, -2);
    if (const QImage* picture = m_list.GetEntryImage(index.row()))
      painter->drawImage(inner.topLeft() + (selected ? QPoint(1, 1) : QPoint()), *picture);
    if (option.state & QStyle::State_HasFocus) {
      painter->setPen(QPen(Qt::black, 1, Qt::DotLine));
      painter->drawRect(inner.adjusted(-1, -1, 0, 0));
      painter->drawRect(inner.adjusted(-2, -2, 1, 1));
    }
  }
  QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const override {
    return QSize(m_list.m_cx + 4, m_list.m_cy + 4);
  }

private:
  CImageListBox& m_list;
};

CImageListBox::CImageListBox() = default;
CImageListBox::~CImageListBox() = default;

BOOL CImageListBox::SubclassDlgItem(int id, CWnd* dialog) {
  CWnd* item = dialog ? dialog->GetDlgItem(id) : nullptr;
  QListWidget* list = item ? qobject_cast<QListWidget*>(item->GetSafeHwnd()) : nullptr;
  if (!list) return FALSE;
  Attach(list);
  SetDlgCtrlID(id);
  list->setItemDelegate(new CDelegate(*this, list));
  list->setFlow(QListView::LeftToRight);
  list->setWrapping(true);
  list->setResizeMode(QListView::Adjust);
  QObject::connect(list, &QListWidget::currentRowChanged, list, [this] {
    if (m_handler) m_handler->OnSelChange(this);
  });
  UpdateItemSize();
  return TRUE;
}

void CImageListBox::UpdateItemSize() {
  if (QListWidget* list = ListOf(*this)) {
    list->setGridSize(QSize(m_cx + 4, m_cy + 4));
    list->doItemsLayout();
  }
}

const QImage* CImageListBox::GetEntryImage(int index) const {
  QListWidget* list = ListOf(*this);
  if (!list || index < 0 || index >= list->count()) return nullptr;
  return m_images.GetImage(int(GetItemData(index)));
}

bool CImageListBox::LoadFolder(const CString& pattern, int width, int height) {
  CWaitCursor wait;
  m_cx = width;
  m_cy = height;
  UpdateItemSize();
  m_images.Create(width, height, ILC_COLOR32, 0, 10);
  const QFileInfo where(ToQString(pattern));
  QDir folder = where.dir();
  // Only the folder's own files: hidden ones and folders are left out.
  const QFileInfoList found =
      folder.entryInfoList(QStringList{where.fileName()}, QDir::Files | QDir::NoDotAndDotDot, QDir::Name);
  for (const QFileInfo& file : found) AddFile(ToCString(file.filePath()));
  return !found.isEmpty();
}

bool CImageListBox::AddFile(const CString& path) {
  QListWidget* list = ListOf(*this);
  if (!list) return false;
  for (int i = 0; i < list->count(); ++i)
    if (ToCString(list->item(i)->text()) == path) return false;
  if (!m_images.IsCreated()) m_images.Create(m_cx, m_cy, ILC_COLOR32, 0, 10);
  std::unique_ptr<CBitmap> thumbnail(CXImgConverter::makeThumbnail(path, m_cx, m_cy));
  if (!thumbnail) return false;
  const int picture = m_images.Add(thumbnail.get(), m_mask);
  if (picture < 0) return false;
  const int entry = AddString(path.GetString());
  SetItemData(entry, DWORD_PTR(picture));
  return true;
}

void CImageListBox::RemoveAt(int index) {
  QListWidget* list = ListOf(*this);
  if (!list || index < 0 || index >= list->count()) return;
  const int picture = int(GetItemData(index));
  DeleteString(index);
  m_images.Remove(picture);
  // The entries after it keep their own pictures, which moved down one place.
  for (int i = 0; i < list->count(); ++i)
    if (const int at = int(GetItemData(i)); at > picture) SetItemData(i, DWORD_PTR(at - 1));
}

int CImageListBox::SelectFile(const CString& path) {
  QListWidget* list = ListOf(*this);
  if (!list) return -1;
  for (int i = 0; i < list->count(); ++i)
    if (ToCString(list->item(i)->text()) == path) {
      SetCurSel(i);
      return i;
    }
  return -1;
}

// ---- CVariantListBox

class CVariantListBox::CDelegate : public QAbstractItemDelegate {
public:
  explicit CDelegate(CVariantListBox& list, QObject* parent) : QAbstractItemDelegate(parent), m_list(list) {}
  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    if (!m_list.m_drawing) return;
    const bool selected = option.state & QStyle::State_Selected;
    DrawButtonFrame(*painter, option.rect.adjusted(0, 0, -1, -1), selected);
    CBackground background = m_list.m_background;
    background.gradVar = uint8_t(index.row());
    QRect inner = option.rect.adjusted(2, 2, -3, -3);
    if (selected) inner.adjust(1, 1, 0, 0);
    QImage canvas(inner.size(), QImage::Format_ARGB32_Premultiplied);
    canvas.fill(Qt::transparent);
    {
      CPainterDevice device(&canvas);
      CDC dc(&device);
      const CRect area(0, 0, inner.width(), inner.height());
      CZTBoxStyle::DrawBackground(&dc, background, area, area, nullptr);
    }
    painter->drawImage(inner.topLeft(), canvas);
    if (option.state & QStyle::State_HasFocus) {
      painter->setPen(QPen(Qt::black, 1, Qt::DotLine));
      painter->drawRect(inner.adjusted(-1, -1, 0, 0));
    }
  }
  QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const override {
    QListWidget* list = ListOf(m_list);
    const QSize client = list ? list->viewport()->size() : QSize(8, 8);
    return QSize(client.width() / 2 - 4, client.height() / 2 - 4);
  }

private:
  CVariantListBox& m_list;
};

CVariantListBox::CVariantListBox() { m_background.SetStyle(CBackground::STYLE_NONE); }
CVariantListBox::~CVariantListBox() = default;

BOOL CVariantListBox::SubclassDlgItem(int id, CWnd* dialog) {
  CWnd* item = dialog ? dialog->GetDlgItem(id) : nullptr;
  QListWidget* list = item ? qobject_cast<QListWidget*>(item->GetSafeHwnd()) : nullptr;
  if (!list) return FALSE;
  Attach(list);
  SetDlgCtrlID(id);
  list->setItemDelegate(new CDelegate(*this, list));
  list->setFlow(QListView::LeftToRight);
  list->setWrapping(true);
  UpdateItemSize();
  return TRUE;
}

void CVariantListBox::UpdateItemSize() {
  if (QListWidget* list = ListOf(*this)) {
    const QSize client = list->viewport()->size();
    list->setGridSize(QSize(client.width() / 2, client.height() / 2));
    list->doItemsLayout();
  }
}

bool CVariantListBox::SetMode(int mode) {
  if (mode == -1) {
    m_background.style = CBackground::STYLE_GRADIENT;
    UpdateItemSize();
    SetVariantCount(3, false);
    m_drawing = false;
  } else if (mode == 2) {
    m_drawing = true;
    m_background.style = CBackground::STYLE_GRADIENT;
  } else {
    m_background.style = mode;
  }
  return true;
}

void CVariantListBox::SetVariantCount(int last, bool redraw) {
  m_variants = std::clamp(last, 0, 3);
  const int selected = GetCurSel();
  ResetContent();
  CString variant;
  AfxLoadString(IDS_VARIANT, variant);
  for (int i = 0; i <= last; ++i) {
    const std::string number = std::to_string(i);
    CString name = variant;
    for (char digit : number) name += WCHAR(digit);
    AddString(name.GetString());
  }
  SetCurSel(selected < 0 ? 0 : std::min(selected, GetCount() - 1));
  if (redraw) Invalidate();
}

void CVariantListBox::SetGradient(COLORREF color, int style, int shading, int extra, bool redraw) {
  m_background.color = color;
  m_background.gradStyle = (style & 0xFF) | ((shading & 0xFFFF) << 8);
  m_background.gradType = extra;
  if (redraw) Invalidate();
}

void CVariantListBox::SetColors(COLORREF first, COLORREF second, int gradStyle, int gradType, bool redraw) {
  m_background.color = first;
  m_background.gradColor2 = second;
  m_background.gradStyle = gradStyle;
  m_background.gradType = gradType;
  if (redraw) Invalidate();
}

// ---- CNoTrackListCtrl

BOOL CNoTrackListCtrl::SubclassDlgItem(int id, CWnd* dialog) {
  CWnd* item = dialog ? dialog->GetDlgItem(id) : nullptr;
  auto* tree = item ? qobject_cast<QTreeWidget*>(item->GetSafeHwnd()) : nullptr;
  if (!tree) return FALSE;
  Attach(tree);
  SetDlgCtrlID(id);
  // No column divider can be dragged.
  tree->header()->setSectionResizeMode(QHeaderView::Fixed);
  return TRUE;
}
