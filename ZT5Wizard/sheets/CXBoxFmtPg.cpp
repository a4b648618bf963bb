#include "sheets/CXBoxFmtPg.h"

#include <algorithm>
#include <iterator>
#include <utility>

#include "Widgetry/BackgroundSheet.h"
#include "Widgetry/BkgndPicker.h"
#include "Widgetry/ColorPicker.h"
#include "Widgetry/FormatPickers.h"
#include "ZTChart/elements/styles/CZTBoxStyle.h"
#include "platform/SysColors.h"
#include "platform/gdi/CDC.h"
#include "platform/ui/DialogTemplate.h"

namespace {

constexpr UINT IDS_LINKED = 4448;
constexpr DWORD kBoxPicker = BS_OWNERDRAW | WS_TABSTOP;

using P = CXBoxFmtPg;
constexpr DLGITEMTEMPLATE kBoxItems[] = {
    {EDlgItemKind::Text, P::IDC_FILL_HEADER, u"Fill", 7, 7, 30, 8, 0},
    {EDlgItemKind::Text, P::IDC_FILL_LINE, u"", 40, 11, 220, 1, 0},
    {EDlgItemKind::Text, P::IDC_SHAPE_LABEL, u"&Box Shape:", 17, 27, 60, 8, 0},
    {EDlgItemKind::Button, P::IDC_SHAPE, u"Shape", 79, 24, 162, 14, kBoxPicker},
    {EDlgItemKind::Text, P::IDC_FILL_LABEL, u"&Color:", 17, 60, 60, 8, 0},
    {EDlgItemKind::Button, P::IDC_FILL, u"Fill", 79, 57, 162, 14, kBoxPicker},
    {EDlgItemKind::Text, P::IDC_BORDER_HEADER, u"Border", 7, 78, 30, 8, 0},
    {EDlgItemKind::Text, P::IDC_BORDER_LINE, u"", 40, 82, 220, 1, 0},
    {EDlgItemKind::Text, P::IDC_BORDER_STYLE_LABEL, u"B&order Style:", 17, 95, 60, 8, 0},
    {EDlgItemKind::Button, P::IDC_BORDER_STYLE, u"Border Style", 79, 92, 162, 14, kBoxPicker},
    {EDlgItemKind::Text, P::IDC_DASHED_LABEL, u"&Dashed:", 17, 130, 60, 8, 0},
    {EDlgItemKind::Button, P::IDC_LINE_STYLE, u"Line Style", 79, 127, 162, 14, kBoxPicker},
    {EDlgItemKind::Text, P::IDC_BORDER_COLOR_LABEL, u"Colo&r:", 17, 165, 60, 8, 0},
    {EDlgItemKind::Button, P::IDC_BORDER_COLOR, u"Border Color", 79, 162, 162, 14, kBoxPicker},
    {EDlgItemKind::Button, P::IDC_WIDTH_MARK, u"Add me to control page width", 260, 0, 1, 1, BS_GROUPBOX},
    {EDlgItemKind::Button, P::IDC_FONT, u"&Font...", 79, 190, 60, 14, BS_PUSHBUTTON},
    {EDlgItemKind::Button, P::IDC_SHOW_PROFILE_NAME, u"&Show profile name", 150, 192, 90, 10, BS_AUTOCHECKBOX},
};
constexpr DLGTEMPLATE kBoxFmtTemplate = {P::IDD, u"Color and Lines", WS_CHILD | DS_CONTROL, 267, 213, u"MS Shell Dlg", 8,
                                   kBoxItems, std::size(kBoxItems)};

// Per control, in enableControl's order: its id, its box bit and its picture bit.
struct CControlBits {
  int id;
  LONG box;
  LONG picture;
};
constexpr CControlBits kControls[] = {
    {P::IDC_SHAPE, CBoxStyle::M_SHAPE, 0},
    {P::IDC_FILL, CBoxStyle::M_BACKGROUND, CZtImageStyle::M_BACKGROUND},
    {P::IDC_BORDER_COLOR, CBoxStyle::M_LINE_COLOR, CZtImageStyle::M_LINE_COLOR},
    {P::IDC_BORDER_STYLE, CBoxStyle::M_STYLE, CZtImageStyle::M_STYLE},
    {P::IDC_LINE_STYLE, CBoxStyle::M_LINE_STYLE, CZtImageStyle::M_LINE_STYLE},
};

}  // namespace

void DrawLinkedText(CDC* dc, const CRect& content) {
  CString text;
  AfxLoadString(IDS_LINKED, text);
  dc->SelectStockObject(DEFAULT_GUI_FONT);
  dc->SetBkMode(TRANSPARENT);
  const CSize extent = dc->GetTextExtent(text.GetString(), text.GetLength());
  const int x = content.left + 2, y = content.top + (content.Height() - extent.cy) / 2;
  dc->SetTextColor(GetSysColor(COLOR_BTNHIGHLIGHT));
  dc->TextOut(x + 1, y + 1, text.GetString(), text.GetLength());
  dc->SetTextColor(GetSysColor(COLOR_BTNSHADOW));
  dc->TextOut(x, y, text.GetString(), text.GetLength());
}

BEGIN_MESSAGE_MAP(CXBoxFmtPg, CXBasePropPage)
ON_MESSAGE(UM_SELENDOK, OnPickerChanged)
END_MESSAGE_MAP()

CXBoxFmtPg::CXBoxFmtPg(XProperty* property, UINT captionId)
    : CXBasePropPage(kBoxFmtTemplate, captionId),
      m_box(property),
      m_picture(property),
      m_shape(std::make_unique<CXBoxShapePicker>()),
      m_fill(std::make_unique<CMyBkgndPicker>()),
      m_borderStyle(std::make_unique<CXBorderStylePicker>(true)),
      m_borderColor(std::make_unique<CColorPicker>()),
      m_lineStyle(std::make_unique<CXLineStylePicker>()) {
  if (m_box) m_work = *m_box;
  else if (m_picture) m_work = m_picture->GetFrame();
}

CXBoxFmtPg::~CXBoxFmtPg() = default;

XProperty* CXBoxFmtPg::getXProperty() {
  if (m_box) return m_box.get();
  return m_picture.get();
}

CZtImageStyle CXBoxFmtPg::pictureWithWorkingFrame() const {
  CZtImageStyle picture = m_picture ? CZtImageStyle(*m_picture) : CZtImageStyle();
  picture.SetFrame(m_work);
  return picture;
}

void CXBoxFmtPg::showUndefined() {
  if (m_shape->GetSafeHwnd()) m_shape->SetUndefinedState(!(m_work.members & CBoxStyle::M_SHAPE));
  if (m_fill->GetSafeHwnd()) m_fill->SetUndefinedState(!(m_work.members & CBoxStyle::M_BACKGROUND));
  CBoxStyle* sample = m_owner ? &m_owner->getSampleBox() : nullptr;
  auto undefine = [&](LONG bit, auto member, auto value) {
    if (m_work.members & bit) return;
    m_work.*member = value;
    if (sample) sample->*member = value;
  };
  undefine(CBoxStyle::M_SHAPE, &CBoxStyle::shape, EBoxShape(0));
  if (!(m_work.members & CBoxStyle::M_BACKGROUND)) {
    m_work.background.style = -1;
    if (sample) sample->background.style = -1;
  }
  undefine(CBoxStyle::M_STYLE, &CBoxStyle::style, EBorderStyle(-1));
  undefine(CBoxStyle::M_LINE_COLOR, &CBoxStyle::lineColor, GetSysColor(COLOR_BTNFACE));
  undefine(CBoxStyle::M_LINE_STYLE, &CBoxStyle::lineStyle, ELineStyle(-1));
}

BOOL CXBoxFmtPg::OnInitDialog() {
  IXPropEvent* sink = m_owner ? m_owner->getSink() : nullptr;
  const bool chartSheet = m_owner && m_owner->isChartSheet();
  setFillOptions(sink, chartSheet);
  m_standardProfile = dynamic_cast<IXStandardProfileSink*>(sink) != nullptr;
  m_shape->SubclassDlgItem(IDC_SHAPE, this);
  m_fill->SubclassDlgItem(IDC_FILL, this);
  m_borderStyle->SubclassDlgItem(IDC_BORDER_STYLE, this);
  m_borderColor->SubclassDlgItem(IDC_BORDER_COLOR, this);
  m_lineStyle->SubclassDlgItem(IDC_LINE_STYLE, this);
  for (int id : {int(IDC_WIDTH_MARK), int(IDC_FONT), int(IDC_SHOW_PROFILE_NAME)}) GetDlgItem(id)->ShowWindow(SW_HIDE);
  if (m_standardProfile) showBorderOnly();
  showUndefined();
  CXBasePropPage::OnInitDialog();
  m_fill->SetWindowText(u"AAA");
  if (m_owner && m_owner->isLegendKeyVariant()) m_fill->setAlignToBox();
  if (chartSheet) layOutForChart();
  m_shape->SetWindowText(u"");
  applyEnabling();
  m_borderColor->SetDefaultText(u"");
  UpdateData(FALSE);
  for (CXBasePicker* picker : std::initializer_list<CXBasePicker*>{m_shape.get(), m_fill.get(), m_borderStyle.get(),
                                                                   m_borderColor.get(), m_lineStyle.get()})
    picker->setDrawExtendedText(this);
  return TRUE;
}

void CXBoxFmtPg::applyEnabling() {
  const LONG offered = m_box ? m_box->AllMembers : m_picture ? m_picture->AllMembers : 0;
  for (int control = 0; control < int(std::size(kControls)); ++control) {
    const CControlBits& bits = kControls[control];
    const LONG bit = m_box ? bits.box : bits.picture;
    const bool enabled = bit != 0 && (offered & bit) && m_enabled[size_t(control)];
    if (CXBasePicker* picker = CXBasePicker::FromDlgItem(this, bits.id)) picker->EnableWindow(enabled);
  }
}

void CXBoxFmtPg::enableControl(int control, bool disable) {
  if (control < 0 || control >= int(std::size(kControls))) return;
  m_enabled[size_t(control)] = !disable;
  if (!GetSafeHwnd()) return;
  const CControlBits& bits = kControls[size_t(control)];
  if (CXBasePicker* picker = CXBasePicker::FromDlgItem(this, bits.id)) picker->EnableWindow(!disable);
  m_work.members |= bits.box;
  Invalidate();
}

int CXBoxFmtPg::controlOf(CXBasePicker* picker) const {
  for (int control = 0; control < int(std::size(kControls)); ++control)
    if (picker && picker->GetDlgCtrlID() == kControls[size_t(control)].id) return control;
  return -1;
}

bool CXBoxFmtPg::drawExtendedText(CXBasePicker* picker, CDC* dc, const CRect& content) {
  const int control = controlOf(picker);
  if (control < 0 || m_enabled[size_t(control)]) return false;
  DrawLinkedText(dc, content);
  return true;
}

void CXBoxFmtPg::DoDataExchange(CDataExchange* dx) {
  int shape = m_work.shape, style = m_work.style, lineStyle = m_work.lineStyle;
  DDX_BoxShape(dx, IDC_SHAPE, shape);
  DDX_BkgndPicker(dx, IDC_FILL, m_work.background);
  DDX_BorderStyle(dx, IDC_BORDER_STYLE, style);
  DDX_ColorPicker(dx, IDC_BORDER_COLOR, m_work.lineColor);
  DDX_LineStyle(dx, IDC_LINE_STYLE, lineStyle);
  m_work.shape = EBoxShape(shape);
  m_work.style = EBorderStyle(style);
  m_work.lineStyle = ELineStyle(lineStyle);
  if (m_owner) m_owner->invalidatePreview();
}

LRESULT CXBoxFmtPg::OnPickerChanged(WPARAM, LPARAM id) {
  constexpr std::pair<int, LONG> kBits[] = {{IDC_FILL, CBoxStyle::M_BACKGROUND},
                                            {IDC_BORDER_STYLE, CBoxStyle::M_STYLE},
                                            {IDC_BORDER_COLOR, CBoxStyle::M_LINE_COLOR},
                                            {IDC_LINE_STYLE, CBoxStyle::M_LINE_STYLE},
                                            {IDC_SHAPE, CBoxStyle::M_SHAPE}};
  const auto changed = std::find_if(std::begin(kBits), std::end(kBits), [&](auto& entry) { return entry.first == id; });
  if (changed == std::end(kBits)) {
    updateSamples();
    return 0;
  }
  UpdateData(TRUE);
  m_work.members |= changed->second;
  if (CXBasePicker* picker = CXBasePicker::FromDlgItem(this, changed->first)) {
    picker->SetUndefinedState(false);
    picker->SetFocus();
  }
  updateSamples();
  setDirty(true);
  return 0;
}

void CXBoxFmtPg::updateSamples() {
  if (!m_owner) return;
  if (m_box) m_owner->getSampleBox() = m_work;
  else if (m_picture) m_owner->getSamplePicture() = pictureWithWorkingFrame();
  m_owner->invalidatePreview();
}

void CXBoxFmtPg::drawSample(CDC* dc, const CRect& rect) {
  if (!dc) return;
  CRect inner = rect;
  inner.DeflateRect(2, 2);
  if (m_box) {
    CBoxStyle work = m_work;
    CZTBoxStyle::DrawPreview(dc, inner, work, nullptr);
    return;
  }
  if (!m_picture) return;
  inner.DeflateRect(10, 10);
  CZtImageStyle picture = pictureWithWorkingFrame();
  CZTBoxStyle::DrawPreview(dc, inner, picture, m_owner ? m_owner->getPreviewPicture() : nullptr, nullptr);
}

void CXBoxFmtPg::clearFormat() {
  setDirty(true);
  m_work.members = 0;
  if (m_box) m_box->SetMembers(0);
  else if (m_picture) m_picture->SetMembers(CZtImageStyle::kFrameMembers);
  showUndefined();
  if (!GetSafeHwnd()) return;
  UpdateData(FALSE);
  Invalidate();
}

void CXBoxFmtPg::useSelection(XProperty* property) {
  setDirty(true);
  if (auto* box = dynamic_cast<CBoxStyle*>(property)) m_work = *box;
  if (!GetSafeHwnd()) return;
  showUndefined();
  UpdateData(FALSE);
  Invalidate();
}

bool CXBoxFmtPg::doApply() {
  if (!isDirty()) return false;
  if (m_box) static_cast<CBoxStyle&>(*m_box) = m_work;
  else if (m_picture) m_picture->SetFrame(m_work);
  return true;
}
