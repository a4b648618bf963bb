#include "platform/ui/Dialog.h"

#include <QCloseEvent>
#include <QDialog>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

#include "platform/ui/Controls.h"

namespace {

QString ToQString(const WCHAR* text) { return text ? QString::fromUtf16(text) : QString(); }

// Dialog units of a font: a quarter of its mean character width across, an eighth of its height down.
class CDialogUnits {
public:
  explicit CDialogUnits(const QFont& font) {
    const QFontMetrics metrics(font);
    const QString alphabet = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
    m_baseX = (metrics.horizontalAdvance(alphabet) / 26 + 1) / 2;
    m_baseY = metrics.height();
  }
  QRect ToPixels(int x, int y, int cx, int cy) const { return QRect(X(x), Y(y), X(cx), Y(cy)); }
  int X(int units) const { return units * m_baseX / 4; }
  int Y(int units) const { return units * m_baseY / 8; }

private:
  int m_baseX;
  int m_baseY;
};

}  // namespace

// The Qt side of a dialog: every way of closing it goes through the dialog's commands.
class CDialogWidget : public QDialog {
public:
  explicit CDialogWidget(CDialog& owner) : m_owner(owner) {}
  void reject() override { m_owner.OnCommand(IDCANCEL, 0); }

protected:
  void keyPressEvent(QKeyEvent* event) override {
    switch (event->key()) {
      case Qt::Key_Return:
      case Qt::Key_Enter:
        m_owner.OnCommand(IDOK, 0);
        break;
      case Qt::Key_Escape:
        m_owner.OnCommand(IDCANCEL, 0);
        break;
      default:
        QDialog::keyPressEvent(event);
    }
  }
  void closeEvent(QCloseEvent* event) override {
    event->ignore();
    m_owner.OnCommand(IDCANCEL, 0);
  }

private:
  CDialog& m_owner;
};

CDialog::CDialog(const DLGTEMPLATE& dialogTemplate) : m_template(dialogTemplate) {}

CDialog::~CDialog() { delete GetSafeHwnd(); }

INT_PTR CDialog::DoModal() {
  auto* widget = new CDialogWidget(*this);
  Qt::WindowFlags flags = Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint;
  if (m_template.style & WS_CAPTION) flags |= Qt::WindowTitleHint;
  if (m_template.style & WS_SYSMENU) flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
  widget->setWindowFlags(flags);
  widget->setFont(QFont(ToQString(m_template.fontName), m_template.pointSize));
  widget->setWindowTitle(ToQString(m_template.caption));
  Attach(widget);
  CreateControls();
  m_ended = false;
  if (OnInitDialog() && !m_ended) widget->exec();
  m_items.clear();
  delete widget;
  return m_result;
}

void CDialog::CreateControls() {
  QWidget* widget = GetSafeHwnd();
  const CDialogUnits units(widget->font());
  widget->setFixedSize(units.X(m_template.cx), units.Y(m_template.cy));
  for (std::size_t i = 0; i < m_template.itemCount; ++i) {
    const DLGITEMTEMPLATE& item = m_template.items[i];
    std::unique_ptr<CWnd> control;
    QWidget* child = nullptr;
    switch (item.kind) {
      case EDlgItemKind::Text:
        child = new QLabel(ToQString(item.text), widget);
        control = std::make_unique<CStatic>(child);
        break;
      case EDlgItemKind::Button: {
        auto* button = new QPushButton(ToQString(item.text), widget);
        button->setAutoDefault(false);
        const int id = item.id;
        QObject::connect(button, &QPushButton::clicked, widget, [this, id] { OnCommand(id, 0); });
        child = button;
        control = std::make_unique<CButton>(child);
        break;
      }
      case EDlgItemKind::Progress: {
        auto* bar = new QProgressBar(widget);
        bar->setTextVisible(false);
        bar->setRange(0, 100);
        child = bar;
        control = std::make_unique<CProgressCtrl>(child);
        break;
      }
    }
    child->setGeometry(units.ToPixels(item.x, item.y, item.cx, item.cy));
    m_items[item.id] = std::move(control);
  }
}

void CDialog::EndDialog(int result) {
  m_result = result;
  m_ended = true;
  if (auto* widget = static_cast<QDialog*>(GetSafeHwnd())) widget->done(result);
}

CWnd* CDialog::GetDlgItem(int id) const {
  const auto found = m_items.find(id);
  return found == m_items.end() || !GetSafeHwnd() ? nullptr : found->second.get();
}

BOOL CDialog::OnCommand(WPARAM wParam, LPARAM) {
  switch (LOWORD(wParam)) {
    case IDOK:
      OnOK();
      return TRUE;
    case IDCANCEL:
      OnCancel();
      return TRUE;
    default:
      return FALSE;
  }
}
