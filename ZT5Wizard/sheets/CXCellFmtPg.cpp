#include "sheets/CXCellFmtPg.h"

#include <iterator>

#include "Widgetry/BkgndPicker.h"
#include "Widgetry/ColorPicker.h"
#include "Widgetry/FormatPickers.h"
#include "ZTViewCtrl/XBasePicker.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DialogTemplate.h"
#include "sheets/PropHelpers.h"

namespace {

using CellPg = CXCellFmtPg;
constexpr DWORD kPicker = BS_OWNERDRAW | WS_TABSTOP;
constexpr DLGITEMTEMPLATE kCellItems[] = {
    {EDlgItemKind::Text, 4076, u"&Fill Color:", 7, 9, 60, 8, 0},
    {EDlgItemKind::Button, CellPg::IDC_FILL, u"Fill", 70, 7, 90, 14, kPicker},
    {EDlgItemKind::Text, 4080, u"&Border Color:", 7, 29, 60, 8, 0},
    {EDlgItemKind::Button, CellPg::IDC_BORDER_COLOR, u"Border Color", 70, 27, 90, 14, kPicker},
    {EDlgItemKind::Text, 4078, u"B&order Style:", 7, 49, 60, 8, 0},
    {EDlgItemKind::Button, CellPg::IDC_BORDER_STYLE, u"Border Style", 70, 47, 90, 14, kPicker},
    {EDlgItemKind::Text, 4082, u"&Dashed:", 7, 69, 60, 8, 0},
    {EDlgItemKind::Button, CellPg::IDC_LINE_STYLE, u"Line Style", 70, 67, 90, 14, kPicker},
    {EDlgItemKind::Button, CellPg::IDC_IGNORE_MARGINS, u"&Ignore Margins ", 170, 9, 98, 10, BS_AUTO3STATE | WS_TABSTOP},
    {EDlgItemKind::Text, CellPg::IDC_BORDERS, u"", 7, 88, 261, 74, 0},
    {EDlgItemKind::Text, -1,
     u"The selected border style can be applied by clicking the presets, preview diagram or the buttons above.", 7,
     166, 261, 18, 0},
};
constexpr DLGTEMPLATE kCellTemplate = {CellPg::IDD, u"Borders and Shading", WS_CHILD | DS_CONTROL, 275, 188,
                                       u"MS Shell Dlg", 8, kCellItems, std::size(kCellItems)};

// The label helper's option bits that keep the borders and the margin mode from being edited.
constexpr DWORD kNoBorders = 0x1, kNoMarginMode = 0x2;
// A colour that leaves the choice to the border colour.
constexpr COLORREF kNoColour = 0xFF000000;

}  // namespace

BEGIN_MESSAGE_MAP(CXCellFmtPg, CXBasePropPage)
ON_MESSAGE(UM_SELENDOK, OnControlChanged)
ON_BN_CLICKED(CXCellFmtPg::IDC_IGNORE_MARGINS, OnIgnoreMargins)
END_MESSAGE_MAP()

CXCellFmtPg::CXCellFmtPg(XProperty* property, CStdPropList* list, UINT captionId)
    : CXBasePropPage(kCellTemplate, captionId),
      m_fill(std::make_unique<CMyBkgndPicker>()),
      m_borderStyle(std::make_unique<CXBorderStylePicker>(true)),
      m_borderColor(std::make_unique<CColorPicker>()),
      m_lineStyle(std::make_unique<CXLineStylePicker>()) {
  if (!property || !list) return;
  m_box = XPtr<BoxProp>(property);
  if (m_box) m_cell = m_pen = *m_box;
  m_labels = dynamic_cast<IXLabelPropHelper*>(list->GetEvent());
  if (!m_labels) return;
  for (int edge = EDGE_LEFT; edge <= EDGE_BOTTOM; ++edge) {
    CBoxStyle border;
    m_labels->GetEdgeBorder(edge, &border);
    m_edges[EBoxEdge(edge)] = border;
  }
}

CXCellFmtPg::~CXCellFmtPg() = default;

bool CXCellFmtPg::GetBoxStyle(CBoxStyle* out) {
  if (!out) return false;
  *out = m_pen;
  return true;
}

bool CXCellFmtPg::GetFieldName(CString* out) { return m_labels && m_labels->GetLabelText(out); }

// The edges that carry a border agree on the pen's fields; the others take no part.
void CXCellFmtPg::penFromEdges() {
  bool first = true;
  for (const auto& [edge, border] : m_edges) {
    if (border.style == BORDER_NONE) continue;
    if (first) m_pen = border;
    else m_pen.Intersect(border);
    first = false;
  }
  if (m_pen.lineColor == kNoColour) m_pen.lineColor = 0;
  if (m_pen.style == BORDER_NONE) m_pen.style = BORDER_SINGLE;
}

BOOL CXCellFmtPg::OnSetActive() {
  if (m_owner) m_owner->showPreview(false);
  return CXBasePropPage::OnSetActive();
}

BOOL CXCellFmtPg::OnKillActive() {
  if (m_owner) m_owner->showPreview(true);
  return CXBasePropPage::OnKillActive();
}

BOOL CXCellFmtPg::OnInitDialog() {
  m_fill->SubclassDlgItem(IDC_FILL, this);
  m_borderStyle->SubclassDlgItem(IDC_BORDER_STYLE, this);
  m_borderColor->SubclassDlgItem(IDC_BORDER_COLOR, this);
  m_lineStyle->SubclassDlgItem(IDC_LINE_STYLE, this);
  m_borders.SubclassDlgItem(IDC_BORDERS, this);
  if (m_labels) {
    const DWORD mode = m_labels->GetBorderMode();
    m_marginState = mode == 1 ? BST_CHECKED : mode == 2 ? BST_UNCHECKED : BST_INDETERMINATE;
    m_fill->setShowFlags(2);
    penFromEdges();
    if (!(m_pen.members & CBoxStyle::M_SHAPE)) m_pen.shape = EBoxShape(0);
    if (!(m_pen.members & CBoxStyle::M_STYLE)) m_pen.style = BORDER_SINGLE;
    if (!(m_pen.members & CBoxStyle::M_LINE_COLOR)) m_pen.lineColor = 0;
    if (!(m_pen.members & CBoxStyle::M_LINE_STYLE)) m_pen.lineStyle = ELineStyle(-1);
  }
  CXBasePropPage::OnInitDialog();
  CButton(GetDlgItem(IDC_IGNORE_MARGINS)->GetSafeHwnd()).SetCheck(m_marginState);
  m_lineStyle->setSupportNoLine(false);
  enableControls();
  return TRUE;
}

void CXCellFmtPg::enableControls() {
  if (!GetSafeHwnd() || !m_borders.GetSafeHwnd()) return;
  const LONG offered = m_box ? m_box->AllMembers : 0;
  const struct {
    CWnd* control;
    CBoxStyle* style;
    LONG member;
  } governed[] = {{m_fill.get(), &m_cell, CBoxStyle::M_BACKGROUND},
                  {m_borderColor.get(), &m_pen, CBoxStyle::M_LINE_COLOR},
                  {m_borderStyle.get(), &m_pen, CBoxStyle::M_STYLE},
                  {m_lineStyle.get(), &m_pen, CBoxStyle::M_LINE_STYLE}};
  for (const auto& entry : governed) {
    const bool on = entry.member == CBoxStyle::M_BACKGROUND || (offered & entry.member);
    entry.control->EnableWindow(on);
    entry.style->members = on ? entry.style->members | entry.member : entry.style->members & ~entry.member;
  }
  const DWORD options = m_labels ? m_labels->GetOptionBits() : 0;
  m_borders.SetChildsWindowEnable(m_labels && !(options & kNoBorders));
  GetDlgItem(IDC_IGNORE_MARGINS)->EnableWindow(m_labels && !(options & kNoMarginMode));
  Invalidate();
}

void CXCellFmtPg::DoDataExchange(CDataExchange* dx) {
  int style = m_pen.style, lineStyle = m_pen.lineStyle;
  DDX_BkgndPicker(dx, IDC_FILL, m_cell.background);
  DDX_ColorPicker(dx, IDC_BORDER_COLOR, m_pen.lineColor);
  DDX_BorderStyle(dx, IDC_BORDER_STYLE, style);
  DDX_LineStyle(dx, IDC_LINE_STYLE, lineStyle);
  m_pen.style = EBorderStyle(style);
  m_pen.lineStyle = ELineStyle(lineStyle);
  CellBorderCtrl::DDX_CellBorderStyle(dx, IDC_BORDERS, m_edges);
}

LRESULT CXCellFmtPg::OnControlChanged(WPARAM, LPARAM id) {
  UpdateData(TRUE);
  const struct {
    int id;
    CBoxStyle* style;
    LONG member;
  } pickers[] = {{IDC_FILL, &m_cell, CBoxStyle::M_BACKGROUND},
                 {IDC_BORDER_STYLE, &m_pen, CBoxStyle::M_STYLE},
                 {IDC_BORDER_COLOR, &m_pen, CBoxStyle::M_LINE_COLOR},
                 {IDC_LINE_STYLE, &m_pen, CBoxStyle::M_LINE_STYLE}};
  for (const auto& picker : pickers) {
    if (picker.id != int(id)) continue;
    picker.style->members |= picker.member;
    if (CXBasePicker* control = CXBasePicker::FromDlgItem(this, picker.id)) control->SetFocus();
    // The pen matters only once the user puts it on an edge.
    if (picker.id == IDC_FILL) setDirty(true);
    return 0;
  }
  if (int(id) != IDC_BORDERS || !m_labels) return 0;
  for (const auto& [edge, border] : m_edges) {
    CBoxStyle stored;
    m_labels->GetEdgeBorder(edge, &stored);
    if (!border.IsEqual(stored)) {
      setDirty(true);
      break;
    }
  }
  return 0;
}

// Once clicked, the check alternates between checked and unchecked.
void CXCellFmtPg::OnIgnoreMargins() {
  setDirty(true);
  m_marginState = m_marginState == BST_UNCHECKED ? BST_CHECKED : BST_UNCHECKED;
  CButton(GetDlgItem(IDC_IGNORE_MARGINS)->GetSafeHwnd()).SetCheck(m_marginState);
}

int CXCellFmtPg::marginCheck() const { return m_marginState; }

bool CXCellFmtPg::doApply() {
  if (!isDirty()) return false;
  if (!m_box) return false;
  static_cast<CBoxStyle&>(*m_box) = m_cell;
  return true;
}

bool CXCellFmtPg::fillApplyList(CStdPropList* list) {
  if (!list || !m_box) return true;
  list->AddCopy(m_box.get());
  if (!m_labels) return true;
  for (const auto& [edge, border] : m_edges) m_labels->SetEdgeBorder(edge, &border, false);
  const int check = marginCheck();
  m_labels->SetBorderMode(check == BST_CHECKED ? 1 : check == BST_UNCHECKED ? 2 : 3, false);
  return true;
}
