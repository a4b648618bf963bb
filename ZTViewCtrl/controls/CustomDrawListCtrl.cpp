#include "ZTViewCtrl/CustomDrawListCtrl.h"

#include <QStyledItemDelegate>
#include <QTreeWidget>

#include "ZTChart/text/FontEnumerator.h"
#include "controls/CustomDrawSupport.h"
#include "platform/ui/QtFont.h"

using namespace CustomDraw;

namespace {

// The list view draws pure blue as its default colour; the nearest other blue shows as meant.
constexpr COLORREF kBlue = RGB(0, 0, 255), kNearBlue = RGB(0, 0, 254);
// Only TrueType faces.
constexpr BYTE OUT_TT_ONLY_PRECIS = 7;

}  // namespace

// Paints each cell through the list's questions.
class CCustomDrawDelegate : public QStyledItemDelegate {
public:
  CCustomDrawDelegate(CCustomDrawListCtrl& list, QObject* parent) : QStyledItemDelegate(parent), m_list(list) {}

  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    const int item = index.row(), subItem = index.column();
    const UINT state = option.state & QStyle::State_Selected ? LVIS_SELECTED : 0;
    const LPARAM data = LPARAM(m_list.GetItemData(item));
    CPlaceDrawing drawing(ToCRect(option.rect));
    const CCustomDrawListCtrl::CellStage stage = m_list.PrepareCell(item, subItem, state, data, drawing.DC());
    QStyleOptionViewItem look = option;
    if (stage.look.text != CLR_DEFAULT) {
      look.palette.setColor(QPalette::Text, ToQColor(stage.look.text));
      look.palette.setColor(QPalette::HighlightedText, ToQColor(stage.look.text));
    }
    if (stage.look.background != CLR_DEFAULT) look.backgroundBrush = ToQColor(stage.look.background);
    if (stage.look.font) look.font = QFontFromLogFont(stage.look.font->LogFont());
    if (!stage.skipDefault) QStyledItemDelegate::paint(painter, look, index);
    m_list.FinishCell(stage, item, subItem, state, data, drawing.DC());
    drawing.LayOver(*painter);
  }

  void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
    const QBrush background = option->backgroundBrush;
    const QPalette palette = option->palette;
    const QFont font = option->font;
    QStyledItemDelegate::initStyleOption(option, index);
    // The look set before painting wins over the model's.
    if (background.style() != Qt::NoBrush) option->backgroundBrush = background;
    option->palette = palette;
    option->font = font;
  }

private:
  CCustomDrawListCtrl& m_list;
};

CCustomDrawListCtrl::CCustomDrawListCtrl() = default;

CCustomDrawListCtrl::~CCustomDrawListCtrl() {
  if (auto* tree = qobject_cast<QTreeWidget*>(GetSafeHwnd())) {
    tree->setItemDelegate(nullptr);
    tree->viewport()->removeEventFilter(m_filter.get());
  }
}

BOOL CCustomDrawListCtrl::SubclassDlgItem(int id, CWnd* dialog) {
  CWnd* item = dialog ? dialog->GetDlgItem(id) : nullptr;
  auto* tree = item ? qobject_cast<QTreeWidget*>(item->GetSafeHwnd()) : nullptr;
  if (!tree) return FALSE;
  Attach(tree);
  SetDlgCtrlID(id);
  m_delegate = std::make_unique<CCustomDrawDelegate>(*this, nullptr);
  tree->setItemDelegate(m_delegate.get());
  m_filter = std::make_unique<CControlDrawFilter>([this] { return IsDraw(); },
                                                  [this](CDC* dc, const CRect& place) { return OnDraw(dc, place); });
  tree->viewport()->installEventFilter(m_filter.get());
  return TRUE;
}

CCustomDrawListCtrl::CellStage CCustomDrawListCtrl::PrepareCell(int item, int subItem, UINT state, LPARAM data, CDC* dc) {
  CellStage stage;
  if (!IsNotifyItemDraw()) return stage;
  stage.look = {FgColorForItem(item, state, data), BkColorForItem(item, state, data), FontForItem(item, state, data)};
  stage.itemPost = subItem == 0 && IsNotifyItemPostPaint(item, state, data);
  if (subItem == 0 && IsItemDraw(item, state, data)) stage.skipDefault = OnItemDraw(dc, item, state, data);
  if (!IsNotifySubItemDraw(item, state, data)) return stage;
  stage.subItemPost = IsNotifySubItemPostPaint(item, subItem, state, data);
  const COLORREF text = FgColorForSubItem(item, subItem, state, data);
  stage.look.text = text == kBlue ? kNearBlue : text;
  stage.look.background = BkColorForSubItem(item, subItem, state, data);
  if (CFont* font = FontForSubItem(item, subItem, state, data)) stage.look.font = font;
  if (IsSubItemDraw(item, subItem, state, data)) stage.skipDefault = OnSubItemDraw(dc, item, subItem, state, data) || stage.skipDefault;
  return stage;
}

void CCustomDrawListCtrl::FinishCell(const CellStage& stage, int item, int subItem, UINT state, LPARAM data, CDC* dc) {
  if (stage.itemPost && IsItemPostDraw()) OnItemPostDraw(dc, item, state, data);
  if (stage.subItemPost && IsSubItemPostDraw()) OnSubItemPostDraw(dc, item, subItem, state, data);
}

CCustomDrawListCtrl::CellLook CCustomDrawListCtrl::GetCellLook(int item, int subItem) {
  const UINT state = GetItemState(item, LVIS_SELECTED);
  return PrepareCell(item, subItem, state, LPARAM(GetItemData(item)), nullptr).look;
}

void CListDecorModel::Put(Sets& sets, int index, const CListDecorSet& set) {
  if (index < 0) return;
  if (size_t(index) >= sets.size()) sets.resize(size_t(index) + 1);
  sets[size_t(index)] = std::make_shared<const CListDecorSet>(set);
}

void CListDecorModel::Drop(Sets& sets, int index) {
  if (index >= 0 && size_t(index) < sets.size()) sets[size_t(index)].reset();
}

const CListDecorSet* CListDecorModel::Find(const Sets& sets, int index) {
  return index >= 0 && size_t(index) < sets.size() ? sets[size_t(index)].get() : nullptr;
}

const CListDecorSet* CListDecorModel::ForCell(int row, int column) const {
  const CListDecorSet* byRow = Find(m_rows, row);
  const CListDecorSet* byColumn = Find(m_columns, column);
  return m_rowsFirst ? (byRow ? byRow : byColumn) : (byColumn ? byColumn : byRow);
}

CCustomDecoratedListCtrl::CCustomDecoratedListCtrl(CListDecorModel* model, bool ownsModel)
    : m_model(model), m_ownsModel(ownsModel) {}

CCustomDecoratedListCtrl::~CCustomDecoratedListCtrl() {
  if (m_ownsModel) delete m_model;
}

void CCustomDecoratedListCtrl::SetDecorModel(CListDecorModel* model, bool ownsModel) {
  if (m_ownsModel && model != m_model) delete m_model;
  m_model = model;
  m_ownsModel = ownsModel;
  Invalidate();
}

BOOL CCustomDecoratedListCtrl::SubclassDlgItem(int id, CWnd* dialog) {
  if (!CCustomDrawListCtrl::SubclassDlgItem(id, dialog)) return FALSE;
  GetCustomHeaderCtrl();
  return TRUE;
}

CCustomDecoratedListCtrlHeader* CCustomDecoratedListCtrl::GetCustomHeaderCtrl() {
  if (m_header.GetSafeHwnd() != GetHeaderHwnd()) m_header.SubclassWindow(GetHeaderHwnd());
  return &m_header;
}

int CCustomDecoratedListCtrl::InsertColumn(int column, LPCWSTR heading, int format, int width) {
  const int at = CCustomDrawListCtrl::InsertColumn(column, heading, format, width);
  if (at >= 0) GetCustomHeaderCtrl()->OnColumnInserted(at, CString(heading ? heading : u""));
  return at;
}

BOOL CCustomDecoratedListCtrl::DeleteColumn(int column) {
  if (!CCustomDrawListCtrl::DeleteColumn(column)) return FALSE;
  GetCustomHeaderCtrl()->OnColumnDeleted(column);
  return TRUE;
}

BOOL CCustomDecoratedListCtrl::SetColumnHeading(int column, LPCWSTR heading) {
  if (!CCustomDrawListCtrl::SetColumnHeading(column, heading)) return FALSE;
  GetCustomHeaderCtrl()->OnColumnTitled(column, CString(heading ? heading : u""));
  return TRUE;
}

void CCustomDrawHeaderCtrl::UpdateItemFonts() {
  if (!GetSafeHwnd()) return;
  const bool asks = IsNotifyItemDraw();
  for (int item = 0; item < GetItemCount(); ++item) {
    CFont* font = asks ? GetFontForItem(item, 0) : nullptr;
    SetItemFont(item, font ? &font->LogFont() : nullptr);
  }
}

CFont* CCustomDecoratedListCtrlHeader::GetFontForItem(int item, LPARAM) {
  const auto found = m_items.find(item);
  return found == m_items.end() || item < 0 || item >= GetItemCount() ? nullptr : m_fonts.FontOf(found->second);
}

int CCustomDecoratedListCtrlHeader::GetItemCodePage(int item) const {
  const auto found = m_items.find(item);
  return found == m_items.end() ? -1 : found->second;
}

void CCustomDecoratedListCtrlHeader::Bind(int item, const CString& title) {
  const int codePage = title.IsEmpty() ? -1 : m_fonts.CodePageOf(title);
  if (codePage >= 0) m_items[item] = codePage;
  else m_items.erase(item);
}

void CCustomDecoratedListCtrlHeader::OnColumnInserted(int item, const CString& title) {
  // The later columns move one place on, and their fonts with them.
  std::map<int, int> moved;
  for (const auto& [at, codePage] : m_items) moved[at >= item ? at + 1 : at] = codePage;
  m_items = std::move(moved);
  Bind(item, title);
  UpdateItemFonts();
}

void CCustomDecoratedListCtrlHeader::OnColumnTitled(int item, const CString& title) {
  Bind(item, title);
  UpdateItemFonts();
}

void CCustomDecoratedListCtrlHeader::OnColumnDeleted(int item) {
  std::map<int, int> moved;
  for (const auto& [at, codePage] : m_items)
    if (at != item) moved[at > item ? at - 1 : at] = codePage;
  m_items = std::move(moved);
  UpdateItemFonts();
}

bool CCustomDecoratedListCtrl::OnDraw(CDC* dc, const CRect& place) {
  dc->FillSolidRect(&place, m_model->GetBackground());
  return false;
}

CFont* CCustomDecoratedListCtrl::FontForSubItem(int item, int subItem, UINT, LPARAM) {
  const CListDecorSet* set = m_model ? m_model->ForCell(item, subItem) : nullptr;
  return set ? set->font : nullptr;
}

COLORREF CCustomDecoratedListCtrl::FgColorForSubItem(int item, int subItem, UINT, LPARAM) {
  const CListDecorSet* set = m_model ? m_model->ForCell(item, subItem) : nullptr;
  return set ? set->text : CLR_DEFAULT;
}

COLORREF CCustomDecoratedListCtrl::BkColorForSubItem(int item, int subItem, UINT, LPARAM) {
  const CListDecorSet* set = m_model ? m_model->ForCell(item, subItem) : nullptr;
  return set ? set->background : CLR_DEFAULT;
}

int CCodePageFonts::CodePageOf(const CString& text) {
  const DWORD codePages = nsAW::GetCodePages(text.GetString());
  std::u16string face;
  BYTE charSet = 0;
  UINT codePage = 0;
  if (!codePages || !nsFE::FindFontByCodePages(codePages, face, charSet, codePage) || charSet == 0) return -1;
  auto& font = m_fonts[int(codePage)];
  if (!font) {
    LOGFONT logfont{};
    logfont.lfHeight = 12;
    logfont.lfWeight = FW_NORMAL;
    logfont.lfCharSet = charSet;
    logfont.lfOutPrecision = OUT_TT_ONLY_PRECIS;
    nsFE::FaceSet(logfont, face);
    font = std::make_unique<CFont>();
    font->CreateFontIndirect(&logfont);
  }
  return int(codePage);
}

CFont* CCodePageFonts::FontOf(int codePage) const {
  const auto found = m_fonts.find(codePage);
  return found == m_fonts.end() ? nullptr : found->second.get();
}

CFont* CCodePageCustomDrawListCtrl::FontForSubItem(int item, int subItem, UINT state, LPARAM data) {
  if (CFont* decorated = CCustomDecoratedListCtrl::FontForSubItem(item, subItem, state, data)) return decorated;
  const auto cell = std::make_pair(item, subItem);
  auto found = m_cells.find(cell);
  if (found == m_cells.end()) found = m_cells.emplace(cell, m_fonts.CodePageOf(GetItemText(item, subItem))).first;
  return found->second < 0 ? nullptr : m_fonts.FontOf(found->second);
}

const int* CCodePageCustomDrawListCtrl::RememberedCodePage(int item, int subItem) const {
  const auto found = m_cells.find(std::make_pair(item, subItem));
  return found == m_cells.end() ? nullptr : &found->second;
}
