#include "controls/DirComboDlg.h"

#include <QAbstractButton>
#include <QCursor>
#include <QGuiApplication>
#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QResizeEvent>
#include <QScreen>
#include <algorithm>
#include <iterator>

#include "platform/ResModule.h"
#include "platform/gdi/ResourceImages.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Cursor.h"

namespace {

constexpr DLGITEMTEMPLATE kItems[] = {
    {EDlgItemKind::ComboBox, CDirComboDlg::IDC_COMBO, u"", 0, 1, 130, 120, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP},
    {EDlgItemKind::Button, CDirComboDlg::IDC_MODE, u"", 132, 0, 16, 14, WS_TABSTOP},
};
constexpr DLGTEMPLATE kTemplate{CDirComboDlg::IDD, nullptr, WS_CHILD, 150, 15, u"MS Shell Dlg", 8, kItems, std::size(kItems)};

constexpr int kTipLimit = 80;

// A child dialog's widget tells no one of its size; the bar lays its row out again on each change.
class CResizeWatch : public QObject {
public:
  CResizeWatch(QWidget* widget, CWnd* bar) : QObject(widget), m_bar(bar) { widget->installEventFilter(this); }

protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Resize) {
      const QSize size = static_cast<QResizeEvent*>(event)->size();
      m_bar->SendMessage(WM_SIZE, SIZE_RESTORED, MAKELPARAM(WORD(size.width()), WORD(size.height())));
    }
    return false;
  }

private:
  CWnd* m_bar;
};

}  // namespace

BEGIN_MESSAGE_MAP(CDirComboDlg, CDialog)
ON_WM_SIZE()
ON_CBN_SELCHANGE(CDirComboDlg::IDC_COMBO, OnSelChangeCombo)
ON_BN_CLICKED(CDirComboDlg::IDC_MODE, OnClickedMode)
END_MESSAGE_MAP()

CDirComboDlg::CDirComboDlg(IDirComboOwner* owner) : CDirComboDlg(owner, kTemplate, IDC_COMBO) {}

CDirComboDlg::CDirComboDlg(IDirComboOwner* owner, const DLGTEMPLATE& dialog, UINT comboId)
    : CDialog(dialog), m_owner(owner), m_comboId(comboId) {}

BOOL CDirComboDlg::Create(CWnd* panel) {
  m_pParentWnd = panel;
  if (!panel || !CreateDialogWindow(panel->GetSafeHwnd(), true)) return FALSE;
  QWidget* widget = GetSafeHwnd();
  // The panel sizes its bar.
  widget->setMinimumSize(0, 0);
  widget->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
  new CResizeWatch(widget, this);
  OnInitDialog();
  widget->show();
  return TRUE;
}

BOOL CDirComboDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  if (CWnd* mode = GetDlgItem(IDC_MODE)) {
    const LPCWSTR name = MAKEINTRESOURCEW(IDB_MODE);
    QImage picture;
    HINSTANCE module = AfxFindResourceHandle(name, RT_BITMAP);
    if (auto* button = qobject_cast<QAbstractButton*>(mode->GetSafeHwnd())) {
      if (module && LoadResourceImage(module, name, RT_BITMAP, picture) && !picture.isNull()) {
        button->setIcon(QIcon(QPixmap::fromImage(picture)));
        button->setIconSize(picture.size());
      }
      button->setToolTip(QString::fromUtf16(GetToolTipText(IDC_MODE).GetString()));
      if (const HCURSOR hand = LoadCursor(nullptr, MAKEINTRESOURCEW(IDC_MODE_CURSOR))) {
        button->setCursor(QCursor(QPixmap::fromImage(hand->Picture()), int(hand->HotSpot().x), int(hand->HotSpot().y)));
        DestroyCursor(hand);
      }
    }
    mode->ShowWindow(SW_SHOW);
  }
  // The panel fills and enables the box.
  if (CWnd* combo = GetDlgItem(m_comboId)) combo->EnableWindow(FALSE);
  m_ready = true;
  LayOut();
  return TRUE;
}

void CDirComboDlg::OnSize(UINT, int, int) { LayOut(); }

// One row: the button keeps its size at the right, the combo box takes the rest.
void CDirComboDlg::LayOut() {
  if (!m_ready) return;
  CWnd* combo = GetDlgItem(m_comboId);
  CWnd* mode = GetDlgItem(IDC_MODE);
  if (!combo || !mode) return;
  CRect client, button, box;
  GetClientRect(&client);
  mode->GetWindowRect(&button);
  combo->GetWindowRect(&box);
  const int gap = 2;
  const int buttonLeft = std::max(int(client.left), int(client.right) - button.Width());
  mode->MoveWindow(buttonLeft, 0, button.Width(), button.Height());
  combo->MoveWindow(0, 1, std::max(0, buttonLeft - gap), box.Height());
}

void CDirComboDlg::OnSelChangeCombo() {
  if (m_owner) m_owner->doSelChangeCombo();
}

void CDirComboDlg::OnClickedMode() {
  if (!m_owner) return;
  if (CWnd* grid = m_owner->GetGridWnd(); grid && grid->GetSafeHwnd()) grid->SetFocus();
  m_owner->handleDisplayModeMenu();
}

CPoint CDirComboDlg::GetMenuPoint() const {
  CWnd* mode = GetDlgItem(IDC_MODE);
  if (!mode || !mode->GetSafeHwnd()) return CPoint(0, 0);
  CRect button;
  mode->GetWindowRect(&button);
  const CPoint left(button.left, button.bottom);
  const QScreen* screen = QGuiApplication::screenAt(QPoint(int(left.x), int(left.y)));
  if (!screen) screen = QGuiApplication::primaryScreen();
  const QRect area = screen ? screen->geometry() : QRect();
  if (screen && left.x >= area.left() + area.width() / 2) return CPoint(button.right, button.bottom);
  return left;
}

CString CDirComboDlg::GetToolTipText(UINT controlId) {
  if (controlId != IDC_MODE) return CString();
  CString text;
  if (!AfxLoadString(IDS_MODE_TIP, text)) return CString();
  const int lineBreak = text.ReverseFind(u'\n');
  if (lineBreak >= 0) text = text.Mid(lineBreak + 1);
  if (text.GetLength() > kTipLimit) text = text.Left(kTipLimit);
  return text;
}
