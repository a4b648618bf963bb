#include "dialogs/reports/ReportFormatPage.h"

#include <iterator>

#include "VLZtxx/records/CTextStyle.h"
#include "Widgetry/XPropInfo.h"
#include "ZTChart/text/ReportWrap.h"
#include "ZTViewCtrl/XBasePicker.h"
#include "dialogs/reports/ReportFields.h"
#include "platform/ui/Controls.h"
#include "platform/ui/MsgMap.h"
#include "platform/ui/WindowStyles.h"
#include "sheets/PropSheetCallBack.h"

namespace {

// Items show their fonts at 8 points on the screen.
constexpr LONG kItemFontHeight = -11;

using P = CRepFontTreePg;
constexpr DLGITEMTEMPLATE kFormatItems[] = {
    {EDlgItemKind::Text, P::IDC_INTRO, u"Select report fonts and alignment.", 7, 7, 280, 8, 0},
    {EDlgItemKind::TreeView, P::IDC_TREE, u"", 7, 20, 200, 161,
     TVS_HASBUTTONS | TVS_HASLINES | TVS_LINESATROOT | TVS_SHOWSELALWAYS | WS_BORDER | WS_TABSTOP},
    {EDlgItemKind::Button, P::IDC_FORMAT, u"&Format...", 214, 20, 83, 14, BS_PUSHBUTTON | WS_TABSTOP},
    {EDlgItemKind::Button, P::IDC_SHOW_GRID, u"Show &Grid", 214, 44, 83, 10, BS_CHECKBOX | WS_TABSTOP},
    {EDlgItemKind::Text, P::IDC_ODD_LABEL, u"&Odd row fill color:", 214, 62, 83, 8, 0},
    {EDlgItemKind::Button, P::IDC_ODD_COLOR, u"", 214, 72, 60, 14, WS_TABSTOP},
    {EDlgItemKind::Text, P::IDC_EVEN_LABEL, u"&Even row fill color:", 214, 92, 83, 8, 0},
    {EDlgItemKind::Button, P::IDC_EVEN_COLOR, u"", 214, 102, 60, 14, WS_TABSTOP},
};
constexpr DLGTEMPLATE kFormatTemplate{P::IDD, u"Format", kReportPageStyle, 304, 188, u"MS Shell Dlg", 8, kFormatItems,
                                      std::size(kFormatItems)};

// The summary types as the tree lists them.
constexpr ESummaryType kListedSummaries[] = {estMaximum, estMinimum, estAverage, estTotals};

}  // namespace

// ---- the tree

void CGroupFntTree::TakePictures() {
  if (m_pictures.Create(IDB_PARTS, kPictureWidth, 0, kWhiteGround)) SetImageList(&m_pictures, TVSIL_NORMAL);
}

HTREEITEM CGroupFntTree::InsertStyled(const CString& text, CTextStyle* style, EPicture picture, HTREEITEM parent) {
  const HTREEITEM item = InsertItem(text.GetString(), picture, picture, parent);
  m_styles[item] = style;
  ShowStyle(item);
  return item;
}

CTextStyle* CGroupFntTree::StyleOf(HTREEITEM item) const {
  const auto found = m_styles.find(item);
  return found == m_styles.end() ? nullptr : found->second;
}

void CGroupFntTree::ShowStyle(HTREEITEM item) {
  const CTextStyle* style = StyleOf(item);
  if (!style) return;
  LOGFONT font = style->font;
  font.lfHeight = kItemFontHeight;
  font.lfWidth = 0;
  SetItemFont(item, font);
  SetItemTextColor(item, style->color);
}

void CGroupFntTree::Clear() {
  m_styles.clear();
  DeleteAllItems();
}

// ---- the page

BEGIN_MESSAGE_MAP(CRepFontTreePg, CReportPage)
ON_MESSAGE(UM_SELENDOK, OnColourChosen)
END_MESSAGE_MAP()

CRepFontTreePg::CRepFontTreePg(CReportWrap& report, XProject* project) : CReportPage(kFormatTemplate, report, project) {}

bool CRepFontTreePg::InitPage() {
  m_tree.SubclassDlgItem(IDC_TREE, this);
  m_tree.TakePictures();
  m_odd.SubclassDlgItem(IDC_ODD_COLOR, this);
  m_even.SubclassDlgItem(IDC_EVEN_COLOR, this);
  const std::pair<CColorPicker*, COLORREF> pickers[] = {{&m_odd, m_report.getClrOdd()}, {&m_even, m_report.getClrEven()}};
  for (const auto& [picker, colour] : pickers) {
    picker->SetDefaultText(u"No background");
    picker->SetNoTransparent(true);
    picker->SetColor(colour);
  }
  CButton(GetDlgItem(IDC_SHOW_GRID)->GetSafeHwnd()).SetCheck(m_report.style.showGrid ? 1 : 0);
  Layout().AddItem(IDC_TREE, 0, 0, 1, 1);
  for (int id : {IDC_FORMAT, IDC_SHOW_GRID, IDC_ODD_LABEL, IDC_EVEN_LABEL}) Layout().AddItem(id, 1, 0, 1, 0);
  for (CColorPicker* picker : {&m_odd, &m_even}) Layout().AddItem(picker->GetSafeHwnd(), 1, 0, 1, 0);
  return true;
}

BOOL CRepFontTreePg::OnSetActive() {
  Refill();
  // OK stays as it was.
  return ETSLayoutPropertyPage::OnSetActive();
}

void CRepFontTreePg::CompleteStyles() {
  // The defaults fill only what is unset: the styles the user chose stay.
  CReportWrap defaults(m_report);
  defaults.FillDefaultFonts();
  const auto complete = [](CTextStyle& style, const CTextStyle& from) { style.CompleteFrom(from); };
  complete(m_report.headerFont, defaults.headerFont);
  complete(m_report.printHeaderFont, defaults.printHeaderFont);
  complete(m_report.printFooterFont, defaults.printFooterFont);
  complete(m_report.columnsFont, defaults.columnsFont);
  complete(m_report.countColumnFont, defaults.countColumnFont);
  complete(m_report.totalCountRowFont, defaults.totalCountRowFont);
  for (size_t i = 0; i < m_report.columns.size() && i < defaults.columns.size(); ++i)
    complete(m_report.columns[i].font, defaults.columns[i].font);
  std::vector<std::pair<CRepGroupWrap*, CRepGroupWrap*>> levels{{m_report.detail.get(), defaults.detail.get()}};
  for (size_t i = 0; i < m_report.groups.size() && i < defaults.groups.size(); ++i)
    levels.emplace_back(m_report.groups[i].get(), defaults.groups[i].get());
  for (const auto& [level, from] : levels) {
    if (!level || !from) continue;
    complete(level->headerFont, from->headerFont);
    for (int type = 0; type < kSummaryTypeCount; ++type) complete(level->summaries[type].font, from->summaries[type].font);
  }
}

void CRepFontTreePg::AddSummaries(CRepGroupWrap& group, HTREEITEM parent) {
  for (ESummaryType type : kListedSummaries)
    if (!group.summaries[type].fields.empty())
      m_tree.InsertStyled(CReportWrap::GetSumNameStr(type), &group.summaries[type].font, CGroupFntTree::epSummary, parent);
}

void CRepFontTreePg::Refill() {
  CompleteStyles();
  m_tree.Clear();
  using T = CGroupFntTree;
  m_tree.InsertStyled(u"Header", &m_report.headerFont, T::epPage, TVI_ROOT);
  const HTREEITEM grouping = m_tree.InsertStyled(u"Grouping and Summary", nullptr, T::epFolder, TVI_ROOT);
  if (m_report.detail) AddSummaries(*m_report.detail, grouping);
  HTREEITEM innermost = grouping;
  bool countAfter = false;
  for (const XPtr<CRepGroupWrap>& group : m_report.groups) {
    innermost = m_tree.InsertStyled(FieldLabel(group->field.get()), &group->headerFont, T::epGroup, innermost);
    AddSummaries(*group, innermost);
    countAfter |= group->style.includeCount == 2;
  }
  if (countAfter) m_tree.InsertStyled(u"Count column", &m_report.countColumnFont, T::epSummary, grouping);
  if (m_report.detail && m_report.detail->style.includeCount == 2)
    m_tree.InsertStyled(u"Total count row", &m_report.totalCountRowFont, T::epSummary, grouping);
  const HTREEITEM columns = m_tree.InsertStyled(u"Columns", &m_report.columnsFont, T::epFolder, TVI_ROOT);
  for (CRepSelWrap& column : m_report.columns)
    m_tree.InsertStyled(FieldLabel(column.field.get()), &column.font, T::epColumn, columns);
  m_tree.InsertStyled(u"Print header", &m_report.printHeaderFont, T::epPage, TVI_ROOT);
  m_tree.InsertStyled(u"Print footer", &m_report.printFooterFont, T::epPage, TVI_ROOT);
  for (HTREEITEM item = innermost; item; item = m_tree.GetParentItem(item)) m_tree.Expand(item, TVE_EXPAND);
  m_tree.Expand(columns, TVE_EXPAND);
  m_tree.SelectItem(m_tree.GetRootItem());
  UpdateFormatButton();
}

void CRepFontTreePg::UpdateFormatButton() {
  if (CWnd* format = GetDlgItem(IDC_FORMAT)) format->EnableWindow(m_tree.StyleOf(m_tree.GetSelectedItem()) != nullptr);
}

void CRepFontTreePg::OnFormat() {
  IXPropSheetCallBack* sheets = CXPropInfo::getGlobalPropSheetCallBack();
  if (!sheets || !m_tree.StyleOf(m_tree.GetSelectedItem())) return;
  CXPropInfo info;
  info.setPropAgent(this);
  sheets->runFullPropSheet(&info, this, 0, nullptr);
  info.releasePropAgent(this);
}

LONG CRepFontTreePg::GetPropIds(const EXProperty** ids) {
  if (ids) *ids = nullptr;
  return 0;
}

void CRepFontTreePg::GetProps(LONG, IXPropAnalyzer* analyzer, IXPropSelector* selector) {
  const CTextStyle* style = m_tree.StyleOf(m_tree.GetSelectedItem());
  XPtr<XProperty> offered;
  if (!analyzer || !style || !XCreateProp(&offered, EXProperty(4))) return;
  auto* text = dynamic_cast<CTextStyle*>(offered.get());
  if (!text) return;
  *text = *style;
  if (selector && (!selector->hasPropId(EXProperty(4)) || !selector->preAnalyze(offered.get()))) return;
  analyzer->analyze(offered.get());
}

bool CRepFontTreePg::TakeStyle(XProperty* property, LONG mask) {
  const HTREEITEM item = m_tree.GetSelectedItem();
  CTextStyle* style = m_tree.StyleOf(item);
  const auto* text = dynamic_cast<const CTextStyle*>(property);
  if (!style || !text) return false;
  style->CopyMasked(*text, mask & text->members);
  m_tree.ShowStyle(item);
  UpdateFormatButton();
  return true;
}

bool CRepFontTreePg::setXProp(XProperty* property, LONG mask) { return TakeStyle(property, mask); }

bool CRepFontTreePg::setStdPropList(CStdPropList* list, EApplyMode) {
  XProperty* text = list ? list->Find(EXProperty(4)) : nullptr;
  return text && TakeStyle(text, text->GetMembers());
}

LRESULT CRepFontTreePg::OnColourChosen(WPARAM, LPARAM id) {
  // The picker's "No background" is the report's absent colour.
  if (id == IDC_ODD_COLOR) m_report.setClrOdd(m_odd.GetColor());
  else if (id == IDC_EVEN_COLOR) m_report.setClrEven(m_even.GetColor());
  else return -1;
  return 0;
}

BOOL CRepFontTreePg::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (HIWORD(wParam) == BN_CLICKED) {
    switch (LOWORD(wParam)) {
      case IDC_FORMAT: return (OnFormat(), TRUE);
      case IDC_SHOW_GRID:
        m_report.style.showGrid = m_report.style.showGrid ? 0 : 1;
        CButton(GetDlgItem(IDC_SHOW_GRID)->GetSafeHwnd()).SetCheck(m_report.style.showGrid ? 1 : 0);
        return TRUE;
      default: break;
    }
  }
  return CReportPage::OnCommand(wParam, lParam);
}

BOOL CRepFontTreePg::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) {
  const auto* notice = reinterpret_cast<const NMHDR*>(lParam);
  if (notice->idFrom == IDC_TREE && notice->code == TVN_SELCHANGED) UpdateFormatButton();
  return CReportPage::OnNotify(wParam, lParam, result);
}
