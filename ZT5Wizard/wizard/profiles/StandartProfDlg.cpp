#include "wizard/profiles/StandartProfDlg.h"

#include <algorithm>
#include <iterator>
#include <utility>

#include <QUrl>

#include "VLZtxx/records/CProfileItemStyle.h"
#include "Widgetry/AdvProfileOptions.h"
#include "Widgetry/XPropInfo.h"
#include "sheets/CXProfilePropSheet.h"
#include "sheets/PropSheetCallBack.h"
#include "vlx/XPropAgent.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DialogTemplate.h"
#include "platform/ui/MsgMap.h"
#include "vlx/XChFieldDef.h"
#include "vlx/XData.h"
#include "vlx/XIterator.h"
#include "vlx/XProject.h"

namespace {

constexpr SIZE kStandardPageMinSize{600, 600};
constexpr EXProperty kLineStyle = XP_PROFILE_ITEM;
constexpr COLORREF kLinkBlue = 0xFF0000, kPlainBlack = 0;
constexpr LONG kLastTextKey = -1073741823;
constexpr DWORD kStandardPush = BS_PUSHBUTTON | WS_TABSTOP;

constexpr DLGITEMTEMPLATE kStandardPageItems[] = {
    {EDlgItemKind::Button, CStandartProfDlg::IDC_GROUP, u"Edit Standard profile", 0, 0, 400, 300, BS_GROUPBOX},
    {EDlgItemKind::Text, -1, u"A&vailable Fields:", 8, 14, 110, 8, 0},
    {EDlgItemKind::ListView, CStandartProfDlg::IDC_FIELDS, u"", 8, 24, 110, 240,
     LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS | WS_BORDER | WS_TABSTOP},
    {EDlgItemKind::Button, CStandartProfDlg::IDC_ADD, u"&Add >>", 124, 40, 64, 14, kStandardPush},
    {EDlgItemKind::Button, CStandartProfDlg::IDC_REMOVE, u"<< &Remove", 124, 58, 64, 14, kStandardPush},
    {EDlgItemKind::Button, CStandartProfDlg::IDC_ADD_ALL, u"Add A&ll>>", 124, 82, 64, 14, kStandardPush},
    {EDlgItemKind::Button, CStandartProfDlg::IDC_REMOVE_ALL, u"<< R&emove All", 124, 100, 64, 14, kStandardPush},
    {EDlgItemKind::Text, CStandartProfDlg::IDC_SELECTED_LABEL, u"Selec&ted Fields:", 194, 14, 110, 8, 0},
    {EDlgItemKind::Text, CStandartProfDlg::IDC_GRID, u"", 194, 24, 198, 220, WS_BORDER},
    {EDlgItemKind::Button, CStandartProfDlg::IDC_MERGE, u"&Merge Columns", 194, 250, 80, 10, BS_AUTO3STATE | WS_TABSTOP},
    {EDlgItemKind::Text, CStandartProfDlg::IDC_FILL_LABEL, u"F&ill Color:", 280, 251, 40, 8, 0},
    {EDlgItemKind::Button, CStandartProfDlg::IDC_FILL, u"", 322, 248, 50, 14, WS_TABSTOP},
    {EDlgItemKind::Button, CStandartProfDlg::IDC_UP, u"Move &Up", 8, 270, 60, 14, kStandardPush},
    {EDlgItemKind::Button, CStandartProfDlg::IDC_DOWN, u"Move Do&wn", 72, 270, 60, 14, kStandardPush},
    {EDlgItemKind::Button, CStandartProfDlg::IDC_FORMAT, u"&Format ...", 136, 270, 60, 14, kStandardPush},
    {EDlgItemKind::Button, CStandartProfDlg::IDC_CONDITIONS, u"C&onditions...", 200, 270, 60, 14, kStandardPush},
    {EDlgItemKind::Button, CStandartProfDlg::IDC_HOTSPOTS, u"Hots&pots...", 264, 270, 60, 14, kStandardPush},
    {EDlgItemKind::Button, CStandartProfDlg::IDC_ADVANCED, u"A&dvanced...", 328, 270, 64, 14, kStandardPush},
};
constexpr DLGTEMPLATE kStandardPageTemplate = {CStandartProfDlg::IDD, u"", WS_CHILD | DS_CONTROL, 400, 300,
                                               u"MS Shell Dlg", 8, kStandardPageItems, std::size(kStandardPageItems)};

CString FieldNameOf(XProject* project, LONG id) {
  XPtr<XChFieldDef> field;
  if (!project || id < 0 || !project->GetFieldDef(id, &field) || !field) return CString();
  auto* named = dynamic_cast<XObject*>(static_cast<vlx::XObj*>(field.get()));
  return named ? named->GetName() : CString();
}

// A text the desktop would open as an address.
bool IsAddress(const CString& text) {
  const QUrl url(QString::fromUtf16(text.GetString(), text.GetLength()), QUrl::StrictMode);
  return url.isValid() && !url.scheme().isEmpty() && !url.host().isEmpty();
}

}  // namespace

void CProfColorPicker::onEvColorSelected(COLORREF colour) {
  CColorPicker::onEvColorSelected(colour);
  if (m_receiver) m_receiver->onEvColorSelected(colour);
}

BEGIN_MESSAGE_MAP(CStandartProfDlg, CProfilePage)
ON_BN_CLICKED(IDC_ADD, OnAdd)
ON_BN_CLICKED(IDC_ADD_ALL, OnAddAll)
ON_BN_CLICKED(IDC_REMOVE, OnRemove)
ON_BN_CLICKED(IDC_REMOVE_ALL, OnRemoveAll)
ON_BN_CLICKED(IDC_UP, OnUp)
ON_BN_CLICKED(IDC_DOWN, OnDown)
ON_BN_CLICKED(IDC_MERGE, OnMerge)
ON_BN_CLICKED(IDC_CONDITIONS, OnConditions)
ON_BN_CLICKED(IDC_ADVANCED, OnAdvanced)
ON_BN_CLICKED(IDC_HOTSPOTS, OnHotspots)
ON_BN_CLICKED(IDC_FORMAT, OnFormat)
END_MESSAGE_MAP()

CStandartProfDlg::CStandartProfDlg(XProfile* profile, XProject* project, CWnd* parent, CProfileDlg* dialog)
    : CProfilePage(kStandardPageTemplate, parent, kStandardPageMinSize), m_profile(profile), m_project(project), m_dialog(dialog) {}

CStandartProfDlg::~CStandartProfDlg() = default;

BOOL CStandartProfDlg::OnInitDialog() {
  CProfilePage::OnInitDialog();
  m_fill.SubclassDlgItem(IDC_FILL, this);
  m_fields.SubclassDlgItem(IDC_FIELDS, this);
  m_fields.SetExtendedStyle(m_fields.GetExtendedStyle() | LVS_EX_FULLROWSELECT);
  CRect list;
  m_fields.GetClientRect(&list);
  m_fields.InsertColumn(0, u"Fields", LVCFMT_LEFT, list.Width());
  CWnd* place = GetDlgItem(IDC_GRID);
  CRect rect;
  place->GetWindowRect(&rect);
  CPoint topLeft = rect.TopLeft(), bottomRight(rect.right, rect.bottom);
  ScreenToClient(&topLeft);
  ScreenToClient(&bottomRight);
  place->ShowWindow(SW_HIDE);
  m_grid.Create(WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_BORDER, CRect(topLeft.x, topLeft.y, bottomRight.x, bottomRight.y),
                this, IDC_GRID_WINDOW);
  m_grid.Initialize();
  m_grid.SetStyleRange(CGXRange(0, 1), CGXStyle().SetValue(u"Label").SetReadOnly(true));
  m_grid.SetStyleRange(CGXRange(0, 2), CGXStyle().SetValue(u"Field").SetReadOnly(true));
  if (m_profile)
    for (const XPtr<XProfDirItem>& line : m_profile->lines) m_cache[{line->fieldId, m_profile.get()}] = line;
  FillFields();
  Rebuild(0);
  Layout().AddItem(m_grid.GetSafeHwnd(), 0.3, 0, 1, 1);
  Grow({{IDC_FIELDS, 0, 0, 0.3, 1},
        {IDC_GROUP, 0, 0, 1, 1},
        {IDC_ADD, 0.3, 0, 0.3, 0},
        {IDC_REMOVE, 0.3, 0, 0.3, 0},
        {IDC_ADD_ALL, 0.3, 0, 0.3, 0},
        {IDC_REMOVE_ALL, 0.3, 0, 0.3, 0},
        {IDC_SELECTED_LABEL, 0.3, 0, 0.3, 0},
        {IDC_MERGE, 0.3, 1, 0.3, 1},
        {IDC_UP, 0.3, 1, 0.3, 1},
        {IDC_ADVANCED, 0.3, 1, 0.3, 1},
        {IDC_HOTSPOTS, 0.3, 1, 0.3, 1},
        {IDC_DOWN, 0.3, 1, 0.3, 1},
        {IDC_FORMAT, 0.3, 1, 0.3, 1},
        {IDC_CONDITIONS, 0.3, 1, 0.3, 1},
        {IDC_FILL_LABEL, 0.3, 1, 0.3, 1},
        {IDC_FILL, 0.3, 1, 0.3, 1}});
  return TRUE;
}

XProfDirItem* CStandartProfDlg::ItemAt(int row) const {
  return m_profile && row >= 0 && row < int(m_profile->lines.size()) ? m_profile->lines[size_t(row)].get() : nullptr;
}

CProfileItemStyle* CStandartProfDlg::ItemStyle(XProfDirItem* item) {
  return item ? dynamic_cast<CProfileItemStyle*>(item->properties.Find(kLineStyle)) : nullptr;
}

int CStandartProfDlg::GetRowCount() { return m_profile ? int(m_profile->lines.size()) : 0; }

void CStandartProfDlg::FillFields() {
  if (!m_profile || !m_project) return;
  const int selected = m_fields.GetNextItem(-1, LVNI_SELECTED);
  const DWORD_PTR remembered = selected >= 0 ? m_fields.GetItemData(selected) : 0;
  m_fields.DeleteAllItems();
  XPtr<XIterator> fields;
  m_project->EnumFieldDefs(&fields);
  for (XPtr<vlx::XObj> object; fields && fields->GetNext(&object);) {
    XPtr<XChFieldDef> field(object.get());
    if (!field) continue;
    const LONG id = field->GetId();
    if (std::any_of(m_profile->lines.begin(), m_profile->lines.end(), [&](const XPtr<XProfDirItem>& line) { return line->fieldId == id; }))
      continue;
    const int row = m_fields.InsertItem(m_fields.GetItemCount(), FieldNameOf(m_project.get(), id).GetString());
    m_fields.SetItemData(row, DWORD_PTR(id) + 1);  // 0 is the free text
  }
  // The free text is always offered, as often as it is wanted.
  m_fields.InsertItem(m_fields.GetItemCount(), u"Text");
  int select = std::min(std::max(selected, 0), m_fields.GetItemCount() - 1);
  for (int row = 0; remembered && row < m_fields.GetItemCount(); ++row)
    if (m_fields.GetItemData(row) == remembered) select = row;
  m_fields.SetItemState(select, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
}

void CStandartProfDlg::AddEntry(int row) {
  const DWORD_PTR data = m_fields.GetItemData(row);
  XPtr<XProfDirItem> item;
  if (data) {
    const LONG id = LONG(data - 1);
    XPtr<XProfDirItem>& cached = m_cache[{id, m_profile.get()}];
    if (!cached) {
      XPtr<XChFieldDef> field;
      m_project->GetFieldDef(id, &field);
      cached = XPtr<XProfDirItem>(new XProfDirItem(field.get(), m_project.get(), false, m_profile->lines));
    }
    item = cached;
    std::erase_if(m_profile->lines, [&](const XPtr<XProfDirItem>& line) { return line->fieldId == id; });
  } else {
    item = XPtr<XProfDirItem>(new XProfDirItem(nullptr, m_project.get(), false, m_profile->lines));
    m_textKey = m_textKey <= kLastTextKey ? 0 : m_textKey - 1;
    m_cache[{m_textKey, m_profile.get()}] = item;
  }
  m_profile->lines.push_back(item);
}

void CStandartProfDlg::OnAdd() {
  const int row = m_fields.GetNextItem(-1, LVNI_SELECTED);
  if (!m_profile || row < 0) return;
  AddEntry(row);
  FillFields();
  Rebuild(GetRowCount() - 1);
  Changed();
}

void CStandartProfDlg::OnAddAll() {
  if (!m_profile) return;
  for (int row = 0; row < m_fields.GetItemCount(); ++row)
    if (m_fields.GetItemData(row)) AddEntry(row);
  FillFields();
  Rebuild(GetRowCount() - 1);
  Changed();
}

void CStandartProfDlg::OnRemove() {
  if (!m_profile) return;
  std::vector<int> rows = m_grid.SelectedRows();
  for (auto row = rows.rbegin(); row != rows.rend(); ++row)
    if (*row < GetRowCount()) m_profile->lines.erase(m_profile->lines.begin() + *row);
  FillFields();
  Rebuild(rows.empty() ? 0 : std::min(rows.front(), GetRowCount() - 1));
  Changed();
}

void CStandartProfDlg::OnRemoveAll() {
  if (!m_profile) return;
  m_profile->lines.clear();
  FillFields();
  Rebuild(0);
  Changed();
}

void CStandartProfDlg::MoveRows(int by) {
  std::vector<int> rows = m_grid.SelectedRows();
  if (!m_profile || rows.empty()) return;
  ProfDirVector& lines = m_profile->lines;
  if (by < 0) {
    int target = std::max(rows.front() - 1, 0);
    for (int row : rows) {
      XPtr<XProfDirItem> item = lines[size_t(row)];
      lines.erase(lines.begin() + row);
      lines.insert(lines.begin() + target++, item);
    }
    Rebuild(std::max(rows.front() - 1, 0));
  } else {
    int target = std::min(rows.back() + 1, GetRowCount() - 1);
    for (auto row = rows.rbegin(); row != rows.rend(); ++row) {
      XPtr<XProfDirItem> item = lines[size_t(*row)];
      lines.erase(lines.begin() + *row);
      lines.insert(lines.begin() + target--, item);
    }
    Rebuild(std::min(rows.back() + 1, GetRowCount() - 1));
  }
  Changed();
}

void CStandartProfDlg::ShowItem(int row) {
  XProfDirItem* item = ItemAt(row);
  if (!item) return;
  const CString name = FieldNameOf(m_project.get(), item->fieldId);
  const bool text = name.IsEmpty();
  const CString shown = text ? item->fixedText : name;
  const CProfileItemStyle* style = ItemStyle(item);
  if (style && style->mergeColumns) {
    m_grid.SetRowMerged(row, true);
    m_grid.SetCellText(row, 0, shown, text);
    return;
  }
  m_grid.SetCellText(row, 0, item->caption.IsEmpty() ? item->fieldName : item->caption, true);
  m_grid.SetCellText(row, 1, shown, text);
}

void CStandartProfDlg::Rebuild(int current) {
  if (!m_profile || !m_grid.GetSafeHwnd()) return;
  m_grid.GetParam()->SetLockUpdate(true);
  m_grid.SetItemRows(GetRowCount());
  for (int row = 0; row < GetRowCount(); ++row) ShowItem(row);
  m_grid.GetParam()->SetLockUpdate(false);
  m_grid.ShowLines(m_profile->showGrid);
  m_grid.ResizeRowHeightsToFit(CGXRange(1, 1, ROWCOL(std::max(GetRowCount(), 1)), 2));
  if (current >= 0 && current < GetRowCount()) m_grid.SetCurrentCell(ROWCOL(current + 1), 1);
  m_grid.SetSelection(CGXRange());
  OnSelectionChanged();
}

bool CStandartProfDlg::OnCellTextChanged(int row, int col, const CString& text) {
  XProfDirItem* item = ItemAt(row);
  if (!item) return false;
  const bool value = col == 2 || m_grid.IsRowMerged(row);
  if (!value) {
    item->caption = text;
  } else if (FieldNameOf(m_project.get(), item->fieldId).IsEmpty()) {
    const CString typed = text.Left(4) == u"www." ? CString(u"http://") + text : text;
    const bool was = IsAddress(item->fixedText), is = IsAddress(typed);
    if (was != is)
      if (auto* look = dynamic_cast<CTextStyle*>(item->properties.Find(XProfDirItem::kValueText))) {
        look->color = is ? kLinkBlue : kPlainBlack;
        look->font.lfUnderline = is;
        look->members |= CTextStyle::M_COLOR | CTextStyle::M_UNDERLINE;
      }
    item->fixedText = typed;
    if (typed != text) QMetaObject::invokeMethod(m_grid.GetSafeHwnd(), [this, row] { ShowItem(row); }, Qt::QueuedConnection);
  }
  item->SetModified();
  Changed();
  return true;
}

const CTextStyle* CStandartProfDlg::GetCellStyle(int row, int col, COLORREF* background, bool merged) {
  XProfDirItem* item = ItemAt(row);
  if (!item) return nullptr;
  const bool value = col == 1 || merged;
  if (const CProfileItemStyle* style = ItemStyle(item); style && background) {
    if (value && (style->members & CProfileItemStyle::M_VALUE_FILL)) *background = style->valueFill.color;
    if (!value && (style->members & CProfileItemStyle::M_LABEL_FILL)) *background = style->labelFill.color;
  }
  return dynamic_cast<const CTextStyle*>(item->properties.Find(value ? XProfDirItem::kValueText : XProfDirItem::kLabelText));
}

bool CStandartProfDlg::CanShowCellMenu(int row, int col) {
  if (col != 0 || !ItemAt(row)) return false;
  m_menuRow = row;
  return true;
}

void CStandartProfDlg::UseOriginalLabel() {
  XProfDirItem* item = ItemAt(std::exchange(m_menuRow, -1));
  if (!item) return;
  const CString name = FieldNameOf(m_project.get(), item->fieldId);
  item->caption = name.IsEmpty() ? CString(u"Text") : name;
  item->SetModified();
  Rebuild(m_profile ? int(std::find_if(m_profile->lines.begin(), m_profile->lines.end(),
                                       [&](const XPtr<XProfDirItem>& line) { return line.get() == item; }) -
                          m_profile->lines.begin())
                    : 0);
  Changed();
}

void CStandartProfDlg::OnSelectionChanged() {
  if (!GetSafeHwnd()) return;
  COLORREF fill = 0xFFFFFF;
  int merged = 0, rows = 0;
  for (const auto& [row, col] : m_grid.SelectedCells()) {
    COLORREF cell = 0xFFFFFF + 1;
    GetCellStyle(row, col, &cell, m_grid.IsRowMerged(row));
    if (cell <= 0xFFFFFF) fill = cell;
  }
  for (int row : m_grid.SelectedRows()) {
    ++rows;
    if (m_grid.IsRowMerged(row)) ++merged;
  }
  m_fill.SetColor(fill);
  CButton(GetDlgItem(IDC_MERGE)->GetSafeHwnd())
      .SetCheck(merged == 0 ? BST_UNCHECKED : merged == rows ? BST_CHECKED : BST_INDETERMINATE);
  UpdateButtons();
}

void CStandartProfDlg::UpdateButtons() {
  if (!GetSafeHwnd() || !m_profile) return;
  const bool rows = !m_grid.SelectedRows().empty();
  for (int id : {int(IDC_REMOVE), int(IDC_UP), int(IDC_DOWN), int(IDC_CONDITIONS), int(IDC_MERGE)}) GetDlgItem(id)->EnableWindow(rows);
  GetDlgItem(IDC_FORMAT)->EnableWindow(rows && CXPropInfo::getGlobalPropSheetCallBack() != nullptr);
  GetDlgItem(IDC_REMOVE_ALL)->EnableWindow(GetRowCount() > 0);
  GetDlgItem(IDC_ADD)->EnableWindow(m_fields.GetNextItem(-1, LVNI_SELECTED) >= 0);
  GetDlgItem(IDC_ADD_ALL)->EnableWindow(m_fields.GetItemCount() > 1);
  GetDlgItem(IDC_HOTSPOTS)->EnableWindow(CXPropInfo::getGlobalPropSheetCallBack() != nullptr);
  if (m_dialog) m_dialog->EnableOK(GetRowCount() > 0, XProfile::kStandard);
}

void CStandartProfDlg::OnMerge() {
  std::vector<int> rows = m_grid.SelectedRows();
  if (rows.empty()) return;
  const bool none = std::none_of(rows.begin(), rows.end(), [&](int row) { return m_grid.IsRowMerged(row); });
  for (int row : rows)
    if (CProfileItemStyle* style = ItemStyle(ItemAt(row))) {
      style->mergeColumns = none ? 1 : 0;
      style->members |= CProfileItemStyle::M_MERGE_COLUMNS;
      ItemAt(row)->SetModified();
    }
  Rebuild(rows.front());
  Changed();
}

void CStandartProfDlg::onEvColorSelected(COLORREF colour) {
  for (const auto& [row, col] : m_grid.SelectedCells()) {
    CProfileItemStyle* style = ItemStyle(ItemAt(row));
    if (!style) continue;
    const bool value = col == 1 || m_grid.IsRowMerged(row);
    CBackground& fill = value ? style->valueFill : style->labelFill;
    fill.SetStyle(CBackground::STYLE_SIMPLE);
    fill.color = colour;
    style->members |= value ? CProfileItemStyle::M_VALUE_FILL : CProfileItemStyle::M_LABEL_FILL;
    ItemAt(row)->SetModified();
  }
  Changed();
  m_grid.Redraw();
}

void CStandartProfDlg::OnConditions() {
  if (m_profile) m_profile->DoCallCondFormat(this);
}

void CStandartProfDlg::OnAdvanced() {
  if (!m_profile) return;
  CAdvProfileOptions advanced(this, m_profile.get());
  if (advanced.DoModal() == IDOK) m_grid.ShowLines(m_profile->showGrid);
}

void CStandartProfDlg::OnHotspots() {
  IXPropSheetCallBack* sheet = CXPropInfo::getGlobalPropSheetCallBack();
  if (!m_profile || !sheet) return;
  CStdPropList list;
  list.SetEvent(this);
  for (const XPtr<XProperty>& look : {m_profile->standardBox, m_profile->standardShadow}) list.AddCopy(look.get());
  if (sheet->runPropSheet(&list, this, 0) == IDOK) m_profile->SetModified();
  list.ClearEvent();
}

IXPropEvent::EPropEventType CStandartProfDlg::GetType() { return CXProfilePropSheet::kProfileSink; }

// The selected value cells' item styles (a merged row's label cell counts as its value).
std::vector<XProfDirItem*> CStandartProfDlg::FormattedItems() {
  std::vector<XProfDirItem*> items;
  for (const auto& [row, col] : m_grid.SelectedCells())
    if (XProfDirItem* item = ItemAt(row); item && (col == 1 || m_grid.IsRowMerged(row)) &&
                                          std::find(items.begin(), items.end(), item) == items.end())
      items.push_back(item);
  return items;
}

void CStandartProfDlg::OnFormat() {
  IXPropSheetCallBack* sheet = CXPropInfo::getGlobalPropSheetCallBack();
  const std::vector<XProfDirItem*> items = FormattedItems();
  if (!m_profile || !sheet || items.empty()) return;
  CStdPropList list;
  for (XProfDirItem* item : items) list.AddCopy(item->properties.Find(kLineStyle));
  list.SetEvent(this);
  if (sheet->runPropSheet(&list, this, 0) == IDOK) Changed();
  list.ClearEvent();
  m_grid.Redraw();
}

// The hotspots sheet's box and shadow go into the profile; the format sheet's item style into
// each formatted cell's item, the fields it sets and no others.
bool CStandartProfDlg::onApply(CStdPropList* list, EApplyMode) {
  if (!m_profile || !list) return false;
  for (const auto& [kind, look] : {std::pair(XP_BOX, m_profile->standardBox), std::pair(XP_BOX_SHADOW, m_profile->standardShadow)})
    if (XProperty* changed = list->Find(kind); changed && look) look->CopyFrom(*changed);
  if (XProperty* changed = list->Find(kLineStyle))
    for (XProfDirItem* item : FormattedItems())
      if (XProperty* own = item->properties.Find(kLineStyle)) {
        own->CompleteFrom(*changed, changed->GetMembers());
        item->SetModified();
      }
  Changed();
  return true;
}

void CStandartProfDlg::Changed() {
  if (m_profile) m_profile->SetModified();
  UpdateButtons();
}

bool CStandartProfDlg::Refresh() {
  UpdateButtons();
  return true;
}

