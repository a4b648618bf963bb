#include "dialogs/SelectEmail.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QFontMetrics>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QWidget>

#include <algorithm>
#include <iterator>
#include <list>

#include "platform/ResModule.h"
#include "platform/ui/Controls.h"
#include "platform/ui/ListCtrl.h"

namespace MailAddress {

namespace {

constexpr DWORD kDialogStyle = DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME;
constexpr DWORD kEdit = ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP;

constexpr DLGITEMTEMPLATE kSelectItems[] = {
    {EDlgItemKind::Text, -1, u"Type &Name or Select from List:", 7, 7, 160, 8, 0},
    {EDlgItemKind::Edit, CSelectEmail::IDC_NAME, u"", 7, 17, 160, 12, kEdit},
    {EDlgItemKind::Text, CSelectEmail::IDC_SOURCE_LABEL, u"&Show names from:", 180, 7, 168, 8, 0},
    {EDlgItemKind::ComboBox, CSelectEmail::IDC_SOURCE, u"", 180, 17, 168, 100, CBS_DROPDOWNLIST | WS_TABSTOP},
    {EDlgItemKind::ListView, CSelectEmail::IDC_LIST, u"", 7, 34, 341, 150, LVS_REPORT | LVS_SHOWSELALWAYS | WS_BORDER | WS_TABSTOP},
    {EDlgItemKind::Button, CSelectEmail::IDC_BUTTON_TO, u"&To:", 7, 190, 40, 14, WS_TABSTOP},
    {EDlgItemKind::Edit, CSelectEmail::IDC_TO, u"", 51, 190, 297, 14, kEdit},
    {EDlgItemKind::Button, CSelectEmail::IDC_BUTTON_CC, u"&Cc:", 7, 208, 40, 14, WS_TABSTOP},
    {EDlgItemKind::Edit, CSelectEmail::IDC_CC, u"", 51, 208, 297, 14, kEdit},
    {EDlgItemKind::Button, CSelectEmail::IDC_BUTTON_BCC, u"&Bcc:", 7, 226, 40, 14, WS_TABSTOP},
    {EDlgItemKind::Edit, CSelectEmail::IDC_BCC, u"", 51, 226, 297, 14, kEdit},
    {EDlgItemKind::Button, CSelectEmail::IDC_FIELDS, u"Select &Fields...", 7, 262, 70, 14, WS_TABSTOP},
    {EDlgItemKind::Button, IDOK, u"OK", 244, 285, 50, 14, BS_DEFPUSHBUTTON | WS_TABSTOP},
    {EDlgItemKind::Button, IDCANCEL, u"Cancel", 298, 285, 50, 14, WS_TABSTOP},
};
constexpr DLGTEMPLATE kSelectTemplate{CSelectEmail::IDD, u"Select E-mail", kDialogStyle, 355, 306, u"MS Shell Dlg", 8,
                                      kSelectItems, std::size(kSelectItems)};

constexpr DWORD kFieldList = LBS_EXTENDEDSEL | LBS_NOTIFY | WS_BORDER | WS_VSCROLL | WS_TABSTOP;
constexpr DLGITEMTEMPLATE kFieldItems[] = {
    {EDlgItemKind::Text, -1, u"Available &fields:", 7, 7, 100, 8, 0},
    {EDlgItemKind::ListBox, CSelMailOptionsDlg::IDC_AVAILABLE, u"", 7, 17, 100, 120, kFieldList},
    {EDlgItemKind::Button, CSelMailOptionsDlg::IDC_ADD, u"&Add >", 114, 17, 60, 14, WS_TABSTOP},
    {EDlgItemKind::Button, CSelMailOptionsDlg::IDC_REMOVE, u"< &Remove", 114, 35, 60, 14, WS_TABSTOP},
    {EDlgItemKind::Button, CSelMailOptionsDlg::IDC_ADD_ALL, u"A&dd All >>", 114, 60, 60, 14, WS_TABSTOP},
    {EDlgItemKind::Button, CSelMailOptionsDlg::IDC_REMOVE_ALL, u"<< R&emove All", 114, 78, 60, 14, WS_TABSTOP},
    {EDlgItemKind::Text, -1, u"Fields to display:", 181, 7, 100, 8, 0},
    {EDlgItemKind::ListBox, CSelMailOptionsDlg::IDC_DISPLAYED, u"", 181, 17, 100, 120, kFieldList},
    {EDlgItemKind::Button, CSelMailOptionsDlg::IDC_UP, u"Move U&p", 288, 17, 50, 14, WS_TABSTOP},
    {EDlgItemKind::Button, CSelMailOptionsDlg::IDC_DOWN, u"Move Dow&n", 288, 35, 50, 14, WS_TABSTOP},
    {EDlgItemKind::Button, IDOK, u"OK", 234, 145, 50, 14, BS_DEFPUSHBUTTON | WS_TABSTOP},
    {EDlgItemKind::Button, IDCANCEL, u"Cancel", 288, 145, 50, 14, WS_TABSTOP},
};
constexpr DLGTEMPLATE kFieldTemplate{CSelMailOptionsDlg::IDD, u"Select E-mail Select Fields",
                                     DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU, 345, 166, u"MS Shell Dlg", 8,
                                     kFieldItems, std::size(kFieldItems)};

constexpr EAddAddr kKinds[] = {eaTo, eaCc, eaBcc};
constexpr int kButtons[] = {CSelectEmail::IDC_BUTTON_TO, CSelectEmail::IDC_BUTTON_CC, CSelectEmail::IDC_BUTTON_BCC};

QWidget* Widget(CWnd* dialog, int id) {
  CWnd* item = dialog->GetDlgItem(id);
  return item ? item->GetSafeHwnd() : nullptr;
}

QString ToQ(const CString& text) { return QString::fromUtf16(text.GetString(), text.GetLength()); }

// The source list of the combo: a chart on two lines, its own text above "Entire Chart", the
// chart's other sources indented below it.
class CFltrComboBox : public QStyledItemDelegate {
public:
  CFltrComboBox(QObject* parent, const bool& twoLines) : QStyledItemDelegate(parent), m_twoLines(twoLines) {}
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    QSize size = QStyledItemDelegate::sizeHint(option, index);
    if (m_twoLines) size.setHeight(2 * option.fontMetrics.height());
    return size;
  }
  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    const bool selected = option.state & QStyle::State_Selected;
    painter->fillRect(option.rect, option.palette.brush(selected ? QPalette::Highlight : QPalette::Base));
    painter->setPen(option.palette.color(selected ? QPalette::HighlightedText : QPalette::Text));
    const int kind = index.data(Qt::UserRole + 1).toInt();
    const QString text = index.data(Qt::DisplayRole).toString();
    QRect line = option.rect.adjusted(2, 0, 0, 0);
    if (kind == skChartBoxes && m_twoLines) {
      line.setHeight(option.rect.height() / 2);
      painter->drawText(line, Qt::AlignVCenter | Qt::AlignLeft, text);
      CString entire;
      AfxLoadString(CSelectEmail::IDS_ENTIRE_CHART, entire);
      painter->drawText(line.translated(10, line.height()), Qt::AlignVCenter | Qt::AlignLeft, ToQ(entire));
      return;
    }
    if (kind == skChartOrphans) line.adjust(10, 0, 0, 0);
    painter->drawText(line, Qt::AlignVCenter | Qt::AlignLeft, text);
  }

private:
  const bool& m_twoLines;
};

}  // namespace

BEGIN_MESSAGE_MAP(CSelectEmail, CSizeDialog)
ON_WM_SIZE()
ON_CBN_SELCHANGE(IDC_SOURCE, OnSourceChange)
ON_EN_CHANGE(IDC_NAME, OnNameChange)
ON_BN_CLICKED(IDC_FIELDS, OnFields)
ON_BN_CLICKED(IDC_BUTTON_TO, OnButtonTo)
ON_BN_CLICKED(IDC_BUTTON_CC, OnButtonCc)
ON_BN_CLICKED(IDC_BUTTON_BCC, OnButtonBcc)
ON_NOTIFY(NM_DBLCLK, IDC_LIST, OnListDoubleClick)
END_MESSAGE_MAP()

CSelectEmail::CSelectEmail(CWnd* parent, IMailAddress* mail, CSimpleAddrCreator* creator)
    : CSizeDialog(kSelectTemplate, parent, false),
      m_mail(mail),
      m_edits{{this, creator}, {this, creator}, {this, creator}} {}

CListCtrl CSelectEmail::List() { return CListCtrl(Widget(this, IDC_LIST)); }

BOOL CSelectEmail::OnInitDialog() {
  CSizeDialog::OnInitDialog();
  QWidget* dialog = GetSafeHwnd();
  dialog->setMinimumSize(dialog->minimumSize().expandedTo(QSize(kLeastWidth, kLeastHeight)));
  for (EAddAddr which : kKinds) Edit(which).SubclassDlgItem(UINT(IDC_TO + which), this);
  // Focusing a field makes it the target.
  QObject::connect(qApp, &QApplication::focusChanged, dialog, [this](QWidget*, QWidget* now) {
    for (EAddAddr which : kKinds)
      if (now && now == Edit(which).GetSafeHwnd()) m_target = which;
  });
  if (auto* combo = qobject_cast<QComboBox*>(Widget(this, IDC_SOURCE)))
    combo->view()->setItemDelegate(new CFltrComboBox(combo, m_twoLines));
  if (!m_mail) return TRUE;
  for (EAddAddr which : kKinds) {
    AddrBitList parts;
    m_mail->getAddrs(&parts, which);
    std::list<IAddrBit*> shown(parts.begin(), parts.end());
    Edit(which).SetAddresses(shown);
    for (IAddrBit* part : parts) part->Release();
  }
  m_mail->RefillSelector(this);
  CComboBox combo(Widget(this, IDC_SOURCE));
  IMailSelector* current = m_mail->GetCurSelected();
  for (size_t i = 0; i < m_selectors.size(); ++i)
    if (m_selectors[i].get() == current) combo.SetCurSel(int(i));
  m_mail->RefillData(this);
  SizeColumns();
  RecordAnchors();
  RecalcLayout();
  Edit(m_target).SetFocus();
  return TRUE;
}

void CSelectEmail::AddColumn(int column, const CString& name) {
  if (!name.IsEmpty() && Widget(this, IDC_LIST)) List().InsertColumn(column, name.GetString(), LVCFMT_LEFT);
}

void CSelectEmail::SetCell(int column, int row, const CString& text, vlx::XObj* object) {
  if (text.IsEmpty() || !Widget(this, IDC_LIST)) return;
  CListCtrl list = List();
  if (row >= list.GetItemCount()) {
    list.InsertItem(row, u"");
    list.SetItemData(row, DWORD_PTR(object));
  }
  list.SetItemText(row, column, text.GetString());
}

void CSelectEmail::AddSelector(const CString& title, IMailSelector* selector) {
  if (!selector) return;
  if (selector->GetSelectorKind() == skChartBoxes) m_twoLines = true;
  CComboBox combo(Widget(this, IDC_SOURCE));
  const int index = combo.AddString(title.GetString());
  if (index < 0) return;
  combo.SetItemData(index, DWORD_PTR(selector));
  if (auto* box = qobject_cast<QComboBox*>(Widget(this, IDC_SOURCE)))
    box->setItemData(index, selector->GetSelectorKind(), Qt::UserRole + 1);
  m_selectors.emplace_back(selector);
}

void CSelectEmail::SizeColumns() {
  CListCtrl list = List();
  const QFontMetrics metrics(list.GetSafeHwnd()->font());
  const int tail = metrics.horizontalAdvance(QStringLiteral("  ."));
  for (int column = 0; column < list.GetColumnCount(); ++column) {
    int width = 30;
    for (int row = 0; row < list.GetItemCount(); ++row)
      width = std::max(width, metrics.horizontalAdvance(ToQ(list.GetItemText(row, column))) + tail);
    list.SetColumnWidth(column, width);
  }
}

void CSelectEmail::Refill() {
  CListCtrl list = List();
  QWidget* shown = list.GetSafeHwnd();
  shown->setUpdatesEnabled(false);
  list.DeleteAllItems();
  while (list.GetColumnCount() > 0) list.DeleteColumn(0);
  if (m_mail) m_mail->RefillData(this);
  SizeColumns();
  shown->setUpdatesEnabled(true);
}

void CSelectEmail::OnSourceChange() {
  const int index = CComboBox(Widget(this, IDC_SOURCE)).GetCurSel();
  if (!m_mail || index < 0 || size_t(index) >= m_selectors.size()) return;
  m_mail->SetSelector(m_selectors[size_t(index)].get());
  Refill();
}

void CSelectEmail::OnNameChange() {
  CString typed;
  GetDlgItem(IDC_NAME)->GetWindowText(typed);
  if (typed.IsEmpty()) return;
  const QString prefix = ToQ(typed).toLower();
  CListCtrl list = List();
  int first = -1;
  for (int row = 0; row < list.GetItemCount(); ++row) {
    const bool match = ToQ(list.GetItemText(row, 0)).toLower().startsWith(prefix);
    list.SetItemState(row, match ? LVIS_SELECTED : 0, LVIS_SELECTED);
    if (match && first < 0) first = row;
  }
  if (first >= 0) list.EnsureVisible(first, FALSE);
}

void CSelectEmail::AddTo(EAddAddr which) {
  m_target = which;
  if (!m_mail) return;
  CListCtrl list = List();
  for (int row = list.GetNextItem(-1, LVNI_SELECTED); row >= 0; row = list.GetNextItem(row, LVNI_SELECTED)) {
    IAddrBit* part = nullptr;
    if (!m_mail->GetMailByData(&part, static_cast<unsigned long>(list.GetItemData(row))) || !part) break;
    Edit(which).InsertAddress(part);
    part->Release();
  }
}

void CSelectEmail::OnListDoubleClick(NMHDR*, LRESULT* result) {
  AddTo(m_target);
  *result = 0;
}

void CSelectEmail::OnFields() {
  CSelMailOptionsDlg fields(m_mail, this);
  if (fields.DoModal() == IDOK) Refill();
}

void CSelectEmail::OnOK() {
  UpdateData(TRUE);
  if (m_mail)
    for (EAddAddr which : kKinds) {
      std::list<IAddrBit*> parts;
      Edit(which).GetAddresses(parts);
      const AddrBitList list(parts.begin(), parts.end());
      m_mail->setAddr(&list, which);
      for (IAddrBit* part : parts) part->Release();
    }
  CSizeDialog::OnOK();
}

void CSelectEmail::RecordAnchors() {
  m_openedSize = GetSafeHwnd()->size();
  struct Rule {
    int id;
    bool right, bottom, widen;
  } const rules[] = {{IDC_SOURCE_LABEL, true, false, false}, {IDC_SOURCE, true, false, false},
                     {IDC_FIELDS, false, true, false},       {IDOK, true, true, false},
                     {IDCANCEL, true, true, false},          {IDC_LIST, false, false, true},
                     {IDC_TO, false, false, true},           {IDC_CC, false, false, true},
                     {IDC_BCC, false, false, true}};
  for (const Rule& rule : rules)
    if (QWidget* item = Widget(this, rule.id)) m_anchors[rule.id] = CAnchor{item->geometry(), rule.right, rule.bottom, rule.widen};
}

void CSelectEmail::ApplyAnchors() {
  const QSize grown = GetSafeHwnd()->size() - m_openedSize;
  for (const auto& [id, anchor] : m_anchors) {
    QWidget* item = Widget(this, id);
    if (!item) continue;
    QRect place = item->geometry();
    const QRect& was = anchor.place;
    if (anchor.right) place.moveLeft(was.left() + grown.width());
    if (anchor.bottom) place.moveTop(was.top() + grown.height());
    if (anchor.widen) place.setWidth(was.width() + grown.width());
    item->setGeometry(place);
  }
}

void CSelectEmail::OnSize(UINT type, int cx, int cy) {
  CSizeDialog::OnSize(type, cx, cy);
  if (!m_anchors.empty()) RecalcLayout();
}

void CSelectEmail::RecalcLayout() {
  if (!GetSafeHwnd() || m_anchors.empty()) return;
  ApplyAnchors();
  QWidget* fields = Widget(this, IDC_FIELDS);
  int bottom = fields->geometry().top() - 15;
  for (int i = 2; i >= 0; --i) {
    QWidget* button = Widget(this, kButtons[i]);
    QWidget* edit = Edit(kKinds[i]).GetSafeHwnd();
    if (!button || !edit) continue;
    const int wanted = Edit(kKinds[i]).GetRequestedRect().Height() + 3;
    const int height = std::max(button->height(), wanted);
    const int top = bottom - height;
    button->move(button->x(), top);
    edit->setGeometry(edit->x(), top, edit->width(), height);
    bottom = top - 8;
  }
  if (QWidget* list = Widget(this, IDC_LIST)) {
    // bottom is now 8 above the To row
    list->setGeometry(list->x(), list->y(), list->width(), std::max(0, bottom - list->y()));
  }
}

CSelMailOptionsDlg::CSelMailOptionsDlg(IMailAddress* mail, CWnd* parent) : CHelpDlg(kFieldTemplate, parent), m_mail(mail) {}

BEGIN_MESSAGE_MAP(CSelMailOptionsDlg, CHelpDlg)
ON_BN_CLICKED(IDC_ADD, OnAdd)
ON_BN_CLICKED(IDC_REMOVE, OnRemove)
ON_BN_CLICKED(IDC_ADD_ALL, OnAddAll)
ON_BN_CLICKED(IDC_REMOVE_ALL, OnRemoveAll)
ON_BN_CLICKED(IDC_UP, OnUp)
ON_BN_CLICKED(IDC_DOWN, OnDown)
ON_LBN_DBLCLK(IDC_AVAILABLE, OnAdd)
ON_LBN_DBLCLK(IDC_DISPLAYED, OnRemove)
ON_LBN_SELCHANGE(IDC_AVAILABLE, UpdateButtons)
ON_LBN_SELCHANGE(IDC_DISPLAYED, UpdateButtons)
END_MESSAGE_MAP()

BOOL CSelMailOptionsDlg::OnInitDialog() {
  CHelpDlg::OnInitDialog();
  if (m_mail) {
    std::vector<int> ids;
    m_mail->getColumnIds(&ids);
    // Hidden columns first, the last listed first, then the shown ones by place.
    std::vector<std::pair<int, int>> keyed;
    int hidden = 0;
    for (int id : ids) keyed.emplace_back(m_mail->isColumnVisible(id) ? m_mail->getColumnPlace(id) : --hidden, id);
    std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    CListBox available(Widget(this, IDC_AVAILABLE)), displayed(Widget(this, IDC_DISPLAYED));
    for (const auto& [key, id] : keyed) {
      CString name;
      if (!m_mail->getColumnNameById(id, &name)) continue;
      CListBox& list = m_mail->isColumnVisible(id) ? displayed : available;
      list.SetItemData(list.AddString(name.GetString()), DWORD_PTR(id));
    }
  }
  UpdateButtons();
  return TRUE;
}

bool CSelMailOptionsDlg::MoveString(CListBox& list, EMoveString direction, int index) {
  const int to = index + int(direction);
  if (index < 0 || index >= list.GetCount() || to < 0 || to >= list.GetCount()) return false;
  CString text;
  list.GetText(index, text);
  const DWORD_PTR data = list.GetItemData(index);
  const bool selected = list.GetSel(index) > 0;
  list.DeleteString(index);
  list.InsertString(to, text.GetString());
  list.SetItemData(to, data);
  list.SetSel(to, selected);
  return true;
}

void CSelMailOptionsDlg::MoveSelected(int from, int to, bool all) {
  CListBox source(Widget(this, from)), target(Widget(this, to));
  for (int index = 0; index < source.GetCount();) {
    if (!all && source.GetSel(index) <= 0) {
      ++index;
      continue;
    }
    CString text;
    source.GetText(index, text);
    const DWORD_PTR data = source.GetItemData(index);
    source.DeleteString(index);
    target.SetItemData(target.AddString(text.GetString()), data);
  }
  UpdateButtons();
}

void CSelMailOptionsDlg::MoveDisplayed(EMoveString direction) {
  CListBox displayed(Widget(this, IDC_DISPLAYED));
  std::vector<int> selected;
  for (int index = 0; index < displayed.GetCount(); ++index)
    if (displayed.GetSel(index) > 0) selected.push_back(index);
  if (direction == msDown) std::reverse(selected.begin(), selected.end());
  for (int index : selected)
    if (!MoveString(displayed, direction, index)) break;
  UpdateButtons();
}

void CSelMailOptionsDlg::UpdateButtons() {
  CListBox available(Widget(this, IDC_AVAILABLE)), displayed(Widget(this, IDC_DISPLAYED));
  const bool displayedSelection = displayed.GetSelCount() > 0;
  GetDlgItem(IDC_ADD_ALL)->EnableWindow(available.GetCount() > 0);
  GetDlgItem(IDC_REMOVE_ALL)->EnableWindow(displayed.GetCount() > 0);
  GetDlgItem(IDC_ADD)->EnableWindow(available.GetSelCount() > 0);
  for (int id : {IDC_REMOVE, IDC_UP, IDC_DOWN}) GetDlgItem(id)->EnableWindow(displayedSelection);
}

void CSelMailOptionsDlg::OnOK() {
  if (m_mail) {
    CListBox available(Widget(this, IDC_AVAILABLE)), displayed(Widget(this, IDC_DISPLAYED));
    for (int index = 0; index < available.GetCount(); ++index)
      m_mail->SetColumnVisible(int(available.GetItemData(index)), false);
    for (int index = 0; index < displayed.GetCount(); ++index) {
      const int id = int(displayed.GetItemData(index));
      m_mail->SetColumnVisible(id, true);
      m_mail->setColumnPlace(id, index);
    }
  }
  CHelpDlg::OnOK();
}

}  // namespace MailAddress
