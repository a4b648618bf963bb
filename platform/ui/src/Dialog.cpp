#include "platform/ui/Dialog.h"
#include "platform/ui/Keyboard.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDialog>
#include <QGroupBox>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <functional>

#include "DialogUnits.h"
#include "ListViewWidget.h"
#include "TreeViewWidget.h"
#include "DialogWidget.h"
#include "ModalLoop.h"
#include "MultiLineEdit.h"
#include "OwnerDrawButton.h"
#include "SortedCombo.h"
#include "platform/ui/Controls.h"
#include "platform/ui/ListCtrl.h"
#include "platform/ui/ToolBarKit.h"
#include "platform/ui/TreeCtrl.h"
#include "platform/ui/WinApp.h"
#include "platform/ui/WindowStyles.h"

namespace {

QString ToQString(const WCHAR* text) { return text ? QString::fromUtf16(text) : QString(); }

struct CUserException {};

// Tells the dialog when its edit gains or loses the focus, while the edit is shown (not while a
// closing dialog hands the focus around).
class CFocusNotifier : public QObject {
public:
  CFocusNotifier(std::function<void(UINT)> notify, QWidget* edit) : QObject(edit), m_notify(std::move(notify)) {}

protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (!static_cast<QWidget*>(watched)->isVisible()) return false;
    if (event->type() == QEvent::FocusIn) m_notify(EN_SETFOCUS);
    if (event->type() == QEvent::FocusOut) m_notify(EN_KILLFOCUS);
    return false;
  }

private:
  std::function<void(UINT)> m_notify;
};

}  // namespace

Qt::WindowFlags DialogFlags(DWORD style) {
  Qt::WindowFlags flags = Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint;
  if (style & WS_CAPTION) flags |= Qt::WindowTitleHint;
  if (style & WS_SYSMENU) flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
  return flags;
}

const DLGTEMPLATE* AfxFindDialogTemplate(UINT id) {
  HINSTANCE module = AfxFindResourceHandle(MAKEINTRESOURCE(id), RT_DIALOG);
  HRSRC resource = module ? FindResource(module, MAKEINTRESOURCE(id), RT_DIALOG) : nullptr;
  if (!resource || SizeofResource(module, resource) != sizeof(DLGTEMPLATE)) return nullptr;
  return static_cast<const DLGTEMPLATE*>(LockResource(LoadResource(module, resource)));
}

BEGIN_MESSAGE_MAP(CDialog, CWnd)
ON_COMMAND(IDOK, OnOK)
ON_COMMAND(IDCANCEL, OnCancel)
END_MESSAGE_MAP()

CDialog::CDialog(const DLGTEMPLATE& dialogTemplate, CWnd* parent)
    : m_pParentWnd(parent), m_templateId(dialogTemplate.id), m_template(&dialogTemplate),
      m_modal(std::make_unique<CModalLoop>()) {}

CDialog::CDialog(UINT templateId, CWnd* parent)
    : m_pParentWnd(parent), m_templateId(templateId), m_template(nullptr), m_modal(std::make_unique<CModalLoop>()) {}

CDialog::~CDialog() {
  m_items.clear();
  DestroyWindow();
}

const DLGTEMPLATE* CDialog::GetTemplate() const {
  if (!m_template) m_template = AfxFindDialogTemplate(m_templateId);
  return m_template;
}

bool CDialog::CreateDialogWindow(QWidget* owner, bool child) {
  if (!GetTemplate() || GetSafeHwnd()) return false;
  QWidget* widget = child ? new QWidget(owner) : new CDialogWidget(*this, owner);
  if (!child) widget->setWindowFlags(DialogFlags(m_template->style));
  const CDialogUnits units(m_template->fontName, m_template->pointSize);
  widget->setFont(units.Font());
  widget->setWindowTitle(ToQString(m_template->caption));
  widget->setFixedSize(units.X(m_template->cx), units.Y(m_template->cy));
  AttachOwned(widget);
  QLabel* previousLabel = nullptr;
  // Radio buttons exclude each other from an item with WS_GROUP up to the next one, as on Windows
  // (Qt would make every radio button of the dialog one group).
  QButtonGroup* radios = nullptr;
  for (std::size_t i = 0; i < m_template->itemCount; ++i) {
    const DLGITEMTEMPLATE& item = m_template->items[i];
    QWidget* child = CreateControl(item, widget);
    if (item.style & WS_GROUP) radios = nullptr;
    if (auto* radio = qobject_cast<QRadioButton*>(child)) {
      if (!radios) radios = new QButtonGroup(widget);
      radios->addButton(radio);
    }
    QRect place = units.ToPixels(item.x, item.y, item.cx, item.cy);
    // A combo box's height in the template includes its list; the box itself is one line.
    if (item.kind == EDlgItemKind::ComboBox) place.setHeight(child->sizeHint().height());
    child->setGeometry(place);
    child->setEnabled(!(item.style & WS_DISABLED));
    std::unique_ptr<CWnd> control;
    switch (item.kind) {
      case EDlgItemKind::Text:
        control = std::make_unique<CStatic>(child);
        break;
      case EDlgItemKind::Button:
        control = std::make_unique<CButton>(child);
        break;
      case EDlgItemKind::Progress:
        control = std::make_unique<CProgressCtrl>(child);
        break;
      case EDlgItemKind::Edit:
        control = std::make_unique<CEdit>(child);
        break;
      case EDlgItemKind::ComboBox:
        control = std::make_unique<CComboBox>(child);
        break;
      case EDlgItemKind::ListBox:
        control = std::make_unique<CListBox>(child);
        break;
      case EDlgItemKind::UpDown:
        control = std::make_unique<CSpinButtonCtrl>(child);
        break;
      case EDlgItemKind::ListView:
        control = std::make_unique<CListCtrl>(child);
        break;
      case EDlgItemKind::TreeView:
        control = std::make_unique<CTreeCtrl>(child);
        break;
      case EDlgItemKind::ScrollBar:
        control = std::make_unique<CScrollBar>(child);
        break;
    }
    control->SetDlgCtrlID(item.id);
    m_items[item.id] = std::move(control);
    // A label's mnemonic moves the focus to the control after it, as on Windows.
    if (previousLabel) previousLabel->setBuddy(child);
    previousLabel = qobject_cast<QLabel*>(child);
  }
  return true;
}

QWidget* CDialog::CreateControl(const DLGITEMTEMPLATE& item, QWidget* parent) {
  const int id = item.id;
  const auto notify = [this, id](UINT code, QWidget* from) {
    SendMessage(WM_COMMAND, MAKEWPARAM(WORD(id), WORD(code)), LPARAM(from));
  };
  const QString text = ToQString(item.text);
  switch (item.kind) {
    case EDlgItemKind::Text:
      return new QLabel(text, parent);
    case EDlgItemKind::Progress: {
      auto* bar = new QProgressBar(parent);
      bar->setTextVisible(false);
      bar->setRange(0, item.style & PBS_MARQUEE ? 0 : 100);
      return bar;
    }
    case EDlgItemKind::Edit: {
      if (item.style & ES_MULTILINE) {
        auto* lines = new CMultiLineEdit(item.style, parent);
        lines->setPlainText(CMultiLineEdit::FromWindowsText(text));
        QObject::connect(lines, &QPlainTextEdit::textChanged, parent, [notify, lines] { notify(EN_CHANGE, lines); });
        lines->installEventFilter(new CFocusNotifier([notify, lines](UINT code) { notify(code, lines); }, lines));
        return lines;
      }
      auto* edit = new QLineEdit(text, parent);
      if (item.style & ES_PASSWORD) edit->setEchoMode(QLineEdit::Password);
      edit->setReadOnly(item.style & ES_READONLY);
      QObject::connect(edit, &QLineEdit::textChanged, parent, [notify, edit] { notify(EN_CHANGE, edit); });
      edit->installEventFilter(new CFocusNotifier([notify, edit](UINT code) { notify(code, edit); }, edit));
      return edit;
    }
    case EDlgItemKind::ComboBox: {
      auto* combo = new QComboBox(parent);
      combo->setEditable((item.style & 0x3) != CBS_DROPDOWNLIST);
      combo->setProperty(kSortedProperty, bool(item.style & CBS_SORT));
      QObject::connect(combo, &QComboBox::currentIndexChanged, parent, [notify, combo] { notify(CBN_SELCHANGE, combo); });
      if (combo->isEditable()) {
        QObject::connect(combo, &QComboBox::editTextChanged, parent, [notify, combo] { notify(CBN_EDITCHANGE, combo); });
        // A combo box with an edit tells when the focus leaves it, as a bar's combo box does.
        combo->installEventFilter(new CFocusNotifier(
            [notify, combo](UINT code) {
              if (code == EN_KILLFOCUS) notify(CBN_KILLFOCUS, combo);
            },
            combo));
      }
      return combo;
    }
    case EDlgItemKind::ListBox: {
      auto* list = new QListWidget(parent);
      if (item.style & (LBS_EXTENDEDSEL | LBS_MULTIPLESEL)) {
        list->setSelectionMode(item.style & LBS_EXTENDEDSEL ? QAbstractItemView::ExtendedSelection
                                                             : QAbstractItemView::MultiSelection);
        QObject::connect(list, &QListWidget::itemSelectionChanged, parent, [notify, list] { notify(LBN_SELCHANGE, list); });
      } else {
        QObject::connect(list, &QListWidget::currentRowChanged, parent, [notify, list] { notify(LBN_SELCHANGE, list); });
      }
      QObject::connect(list, &QListWidget::itemDoubleClicked, parent, [notify, list] { notify(LBN_DBLCLK, list); });
      QObject::connect(list, &QListWidget::itemChanged, parent, [notify, list] { notify(CLBN_CHKCHANGE, list); });
      return list;
    }
    case EDlgItemKind::UpDown:
      return CreateUpDown(id, parent);
    case EDlgItemKind::ListView:
      return CreateListView(item, parent);
    case EDlgItemKind::TreeView:
      return CreateTreeView(item, parent);
    case EDlgItemKind::ScrollBar:
      return CreateScrollBar(item, parent);
    case EDlgItemKind::Button:
      break;
  }
  QAbstractButton* button = nullptr;
  switch (item.style & BS_TYPEMASK) {
    case BS_CHECKBOX:
    case BS_AUTOCHECKBOX:
    case BS_3STATE:
    case BS_AUTO3STATE: {
      auto* box = new QCheckBox(text, parent);
      box->setTristate((item.style & BS_TYPEMASK) == BS_3STATE || (item.style & BS_TYPEMASK) == BS_AUTO3STATE);
      button = box;
      break;
    }
    case BS_RADIOBUTTON:
    case BS_AUTORADIOBUTTON:
      button = new QRadioButton(text, parent);
      break;
    case BS_GROUPBOX:
      return new QGroupBox(text, parent);
    case BS_OWNERDRAW:
      button = new COwnerDrawButton(text, parent);
      break;
    default: {
      auto* push = new QPushButton(text, parent);
      push->setAutoDefault(false);
      push->setDefault((item.style & BS_TYPEMASK) == BS_DEFPUSHBUTTON);
      button = push;
    }
  }
  QObject::connect(button, &QAbstractButton::clicked, parent, [notify, button] { notify(BN_CLICKED, button); });
  return button;
}

QWidget* CDialog::CreateUpDown(int id, QWidget* parent) {
  auto* spin = new QWidget(parent);
  auto* arrows = new QVBoxLayout(spin);
  arrows->setContentsMargins(0, 0, 0, 0);
  arrows->setSpacing(0);
  for (const int delta : {-1, 1}) {
    auto* arrow = new QToolButton(spin);
    arrow->setArrowType(delta < 0 ? Qt::UpArrow : Qt::DownArrow);
    arrow->setAutoRepeat(true);
    arrow->setFocusPolicy(Qt::NoFocus);
    arrow->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    arrows->addWidget(arrow);
    QObject::connect(arrow, &QToolButton::clicked, parent, [this, id, spin, delta] {
      NMUPDOWN change{NMHDR{spin, UINT_PTR(id), UDN_DELTAPOS}, 0, delta};
      SendMessage(WM_NOTIFY, WPARAM(id), LPARAM(&change));
    });
  }
  return spin;
}

QWidget* CDialog::CreateListView(const DLGITEMTEMPLATE& item, QWidget* parent) {
  QTreeWidget* tree = NewListViewWidget(item.style, parent);
  const int id = item.id;
  const auto notify = [this, id, tree](UINT code, int row, int column) {
    NMLISTVIEW change{NMHDR{tree, UINT_PTR(id), code}, row, column, 0, 0, 0, POINT{}, 0};
    SendMessage(WM_NOTIFY, WPARAM(id), LPARAM(&change));
  };
  QObject::connect(tree, &QTreeWidget::currentItemChanged, parent, [notify, tree](QTreeWidgetItem* current) {
    notify(LVN_ITEMCHANGED, current ? tree->indexOfTopLevelItem(current) : -1, 0);
  });
  // A click makes its row current before it selects it, and a click on the current row selects it
  // without making it current: the owner hears of the selection too, with the current row's
  // selected state before and after.
  QObject::connect(tree->selectionModel(), &QItemSelectionModel::selectionChanged, parent,
                   [this, id, tree](const QItemSelection& selected, const QItemSelection& deselected) {
                     QTreeWidgetItem* current = tree->currentItem();
                     const int row = current ? tree->indexOfTopLevelItem(current) : -1;
                     const QModelIndex cell = tree->model()->index(row, 0);
                     const bool now = current && current->isSelected();
                     const bool was = cell.isValid() && (selected.contains(cell) || deselected.contains(cell)) ? !now : now;
                     NMLISTVIEW change{NMHDR{tree, UINT_PTR(id), LVN_ITEMCHANGED}, row, 0, now ? LVIS_SELECTED : 0u,
                                       was ? LVIS_SELECTED : 0u, LVIF_STATE, POINT{}, 0};
                     SendMessage(WM_NOTIFY, WPARAM(id), LPARAM(&change));
                   });
  WatchListChecks(tree, parent, [this, id, tree](int row, UINT oldState, UINT newState) {
    NMLISTVIEW change{NMHDR{tree, UINT_PTR(id), LVN_ITEMCHANGED}, row, 0, newState, oldState, LVIF_STATE, POINT{}, 0};
    SendMessage(WM_NOTIFY, WPARAM(id), LPARAM(&change));
  });
  QObject::connect(tree, &QTreeWidget::itemDoubleClicked, parent, [notify, tree](QTreeWidgetItem* row, int column) {
    notify(NM_DBLCLK, tree->indexOfTopLevelItem(row), column);
  });
  QObject::connect(tree->header(), &QHeaderView::sectionClicked, parent,
                   [notify](int column) { notify(LVN_COLUMNCLICK, -1, column); });
  return tree;
}

QWidget* CDialog::CreateScrollBar(const DLGITEMTEMPLATE& item, QWidget* parent) {
  auto* bar = new QScrollBar(item.style & SBS_VERT ? Qt::Vertical : Qt::Horizontal, parent);
  bar->setRange(0, 100);
  const UINT message = item.style & SBS_VERT ? WM_VSCROLL : WM_HSCROLL;
  QObject::connect(bar, &QAbstractSlider::actionTriggered, bar, [this, bar, message](int action) {
    // The scroll-bar codes: line, page, thumb position and tracking, top, bottom.
    UINT code = 5;
    switch (action) {
      case QAbstractSlider::SliderSingleStepSub: code = 0; break;
      case QAbstractSlider::SliderSingleStepAdd: code = 1; break;
      case QAbstractSlider::SliderPageStepSub: code = 2; break;
      case QAbstractSlider::SliderPageStepAdd: code = 3; break;
      case QAbstractSlider::SliderToMinimum: code = 6; break;
      case QAbstractSlider::SliderToMaximum: code = 7; break;
      default: break;
    }
    // Only a dragged thumb has a position of its own; the parent decides where the bar goes.
    const int tracked = code == 5 ? bar->sliderPosition() : bar->value();
    if (code != 5) bar->setSliderPosition(bar->value());
    SendMessage(message, MAKEWPARAM(WORD(code), WORD(tracked)), LPARAM(bar));
  });
  QObject::connect(bar, &QAbstractSlider::sliderReleased, bar, [this, bar, message] {
    SendMessage(message, MAKEWPARAM(WORD(4), WORD(bar->sliderPosition())), LPARAM(bar));
  });
  return bar;
}

QWidget* CDialog::CreateTreeView(const DLGITEMTEMPLATE& item, QWidget* parent) {
  return NewTreeViewWidget(item.style, item.id, parent, this);
}

INT_PTR CDialog::DoModal() {
  CWnd* owner = m_pParentWnd ? m_pParentWnd->GetTopLevelParent() : AfxGetMainWnd();
  if (!CreateDialogWindow(owner ? owner->GetSafeHwnd() : nullptr)) return -1;
  QWidget* widget = GetSafeHwnd();
  widget->setWindowModality(Qt::ApplicationModal);
  m_modal->Begin();
  if (OnInitDialog() && !m_modal->Ended())
    m_modal->Show(widget, owner, m_template->caption ? CString(m_template->caption) : CString(u"dialog"));
  m_items.clear();
  DestroyWindow();
  return m_modal->Result();
}

BOOL CDialog::Create(CWnd* parent) {
  if (parent) m_pParentWnd = parent;
  // A child template makes a window inside its parent, as a page of a dialog is.
  const bool child = GetTemplate() && (GetTemplate()->style & WS_CHILD);
  if (!CreateDialogWindow(m_pParentWnd ? m_pParentWnd->GetSafeHwnd() : nullptr, child)) return FALSE;
  m_modal->Begin();
  OnInitDialog();
  if (GetSafeHwnd() && (m_template->style & WS_VISIBLE)) GetSafeHwnd()->show();
  return TRUE;
}

void CDialog::EndDialog(int result) { m_modal->End(result, GetSafeHwnd()); }

CWnd* CDialog::GetDlgItem(int id) const {
  const auto found = m_items.find(id);
  return found == m_items.end() || !GetSafeHwnd() ? nullptr : found->second.get();
}

void CDialog::MapDialogRect(RECT* rect) const {
  const CDialogUnits units(m_template ? m_template->fontName : nullptr, m_template ? m_template->pointSize : 8);
  *rect = RECT{units.X(rect->left), units.Y(rect->top), units.X(rect->right), units.Y(rect->bottom)};
}

BOOL CDialog::UpdateData(BOOL saveAndValidate) {
  CDataExchange exchange(this, saveAndValidate);
  try {
    DoDataExchange(&exchange);
  } catch (const CUserException&) {
    return FALSE;
  }
  return TRUE;
}

LRESULT CDialog::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_KEYDOWN && wParam == VK_TAB) return CWnd::DefWindowProc(WM_NEXTDLGCTL, GetKeyState(VK_SHIFT) < 0 ? 1 : 0, 0);
  return CWnd::DefWindowProc(message, wParam, lParam);
}

BOOL CDialog::OnInitDialog() {
  UpdateData(FALSE);
  return TRUE;
}

void CDialog::OnOK() {
  if (UpdateData(TRUE)) EndDialog(IDOK);
}

void CDialog::OnCancel() { EndDialog(IDCANCEL); }

void CDataExchange::Fail() {
  if (m_last) m_last->SetFocus();
  throw CUserException();
}

CWnd* CDataExchange::PrepareCtrl(int id) {
  m_last = m_pDlgWnd ? m_pDlgWnd->GetDlgItem(id) : nullptr;
  return m_last;
}

namespace {

template <class Widget>
Widget* Control(CDataExchange* dx, int id) {
  CWnd* control = dx->PrepareCtrl(id);
  return control ? qobject_cast<Widget*>(control->GetSafeHwnd()) : nullptr;
}

CString ToCString(const QString& text) {
  return CString(reinterpret_cast<const WCHAR*>(text.utf16()), static_cast<int>(text.size()));
}

}  // namespace

void DDX_Text(CDataExchange* dx, int id, CString& value) {
  CWnd* control = dx->PrepareCtrl(id);
  if (!control) return;
  if (dx->m_bSaveAndValidate) {
    value = control->GetWindowText();
  } else {
    control->SetWindowText(value);
  }
}

void DDX_Text(CDataExchange* dx, int id, int& value) {
  CString text = FromUtf8(std::to_string(value));
  if (!dx->m_bSaveAndValidate) {
    DDX_Text(dx, id, text);
    return;
  }
  DDX_Text(dx, id, text);
  bool ok = false;
  const int number = QString::fromUtf16(text.GetString(), text.GetLength()).trimmed().toInt(&ok);
  if (!ok) {
    AfxMessageBox(u"Please enter an integer.", MB_ICONEXCLAMATION);
    dx->Fail();
  }
  value = number;
}

void DDX_Check(CDataExchange* dx, int id, int& value) {
  CWnd* control = dx->PrepareCtrl(id);
  auto* button = control ? dynamic_cast<CButton*>(control) : nullptr;
  if (!button) return;
  if (dx->m_bSaveAndValidate) {
    value = button->GetCheck();
  } else {
    button->SetCheck(value);
  }
}

void DDX_CBIndex(CDataExchange* dx, int id, int& index) {
  auto* combo = dynamic_cast<CComboBox*>(dx->PrepareCtrl(id));
  if (!combo) return;
  if (dx->m_bSaveAndValidate) {
    index = combo->GetCurSel();
  } else {
    combo->SetCurSel(index);
  }
}

void DDX_CBString(CDataExchange* dx, int id, CString& value) {
  auto* combo = Control<QComboBox>(dx, id);
  if (!combo) return;
  if (dx->m_bSaveAndValidate) {
    value = ToCString(combo->currentText());
    return;
  }
  // The first item that starts with the text, or the text itself in an edit field.
  const QString text = QString::fromUtf16(value.GetString(), value.GetLength());
  const int found = combo->findText(text, Qt::MatchStartsWith);
  if (found >= 0) {
    combo->setCurrentIndex(found);
  } else if (combo->isEditable()) {
    combo->setEditText(text);
  }
}

void DDX_LBIndex(CDataExchange* dx, int id, int& index) {
  auto* list = dynamic_cast<CListBox*>(dx->PrepareCtrl(id));
  if (!list) return;
  if (dx->m_bSaveAndValidate) {
    index = list->GetCurSel();
  } else {
    list->SetCurSel(index);
  }
}

void DDV_MinMaxInt(CDataExchange* dx, int value, int minimum, int maximum) {
  if (!dx->m_bSaveAndValidate || (value >= minimum && value <= maximum)) return;
  const std::string text = "Please enter an integer between " + std::to_string(minimum) + " and " +
                           std::to_string(maximum) + ".";
  AfxMessageBox(FromUtf8(text).GetString(), MB_ICONEXCLAMATION);
  dx->Fail();
}
