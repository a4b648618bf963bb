#include "ZTChart/editors/FieldRichEditor.h"

#include "ZTChart/boxlayout/AdjacentEdges.h"
#include "ZTChart/elements/boxes/CZTBox.h"
#include "elements/chart/DeviceGeometry.h"
#include "ZTChart/elements/chart/IElementView.h"
#include "ZTChart/elements/chart/CZTViewUpdator.h"
#include "VLZtxx/L6DesignModes.h"
#include "VLZtxx/records/CFieldValStyle.h"
#include "VLZtxx/records/CL6PosStyle.h"
#include "vlx/XProperty.h"
#include "ZTChart/elements/content/CComparer.h"
#include "ZTChart/elements/content/CZTBoxElement.h"
#include "richtext/RichFormats.h"
#include "platform/ui/Clipboard.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/MessageBox.h"
#include <QTextEdit>
#include <string_view>
#include <vector>

#include "vlx/ILSBoxLayout.h"
#include "vlx/XData.h"
#include "VLZtxx/utils/DefaultStyles.h"
#include "vlx/XProject.h"

namespace {

XIFHolder* HostOf(XChField* field) {
  XProject* project = field ? XGetProject(field) : nullptr;
  return project ? project->GetIFHolder() : nullptr;
}

bool IsComputed(XChField* field) {
  XPtr<XChFieldDef> def;
  return field && field->GetFieldDef(&def) && def && def->GetKind() == efoComputed;
}

// The fill under a field: its cell's, or, in a cell without fill, the filled box's.
CBackground FieldFill(CZTLabel* label, CZTBox* box) {
  CBoxStyle fill(CBoxStyle::M_BACKGROUND);
  if (label->IsAboveOrBelow()) return {};
  vlxl6::ILSItem* item = label->GetLSItem();
  if (item && item->GetBackground(fill) && fill.background.style != CBackground::STYLE_NONE) return fill.background;
  CBoxStyle own(CBoxStyle::M_BACKGROUND);
  XChPosition* position = box ? box->GetXPosition() : nullptr;
  if (box && box->BoxIsFilled() && position && position->GetBoxStyle(own, true)) return own.background;
  return {};
}

// Where an item stands in its layout: its cell's row and column and its place in the cell.
struct CItemPlace {
  vlxl6::ILSBoxLayout* layout = nullptr;
  LONG row = 0, column = 0, index = 0;
};

bool PlaceOf(vlxl6::ILSItem* item, CItemPlace& place) {
  auto* cell = item ? dynamic_cast<vlxl6::ILSCell*>(item->GetParent()) : nullptr;
  place.layout = cell ? dynamic_cast<vlxl6::ILSBoxLayout*>(cell->GetParent()) : nullptr;
  if (!place.layout) return false;
  cell->GetPosition(&place.row, &place.column);
  place.index = item->GetIndex();
  return true;
}

vlxl6::ILSItem* ItemAt(vlxl6::ILSBoxLayout* layout, const CItemPlace& place) {
  XPtr<vlxl6::ILSCell> cell;
  XPtr<vlxl6::ILSItem> item;
  if (!layout || !layout->GetCell(place.row, place.column, &cell) || !cell || !cell->GetItem(place.index, &item)) return nullptr;
  return item.get();  // the layout holds it
}

constexpr COLORREF kTransparentLine = 0xFF000000;
constexpr LONG kEdgeMembers = CBoxStyle::M_STYLE | CBoxStyle::M_LINE_COLOR | CBoxStyle::M_LINE_STYLE;

}  // namespace

bool CZTFieldRichEditor::GetElementText(CZTElement* element, CString& text) {
  text.Empty();
  auto* label = dynamic_cast<CZTLabel*>(element);
  auto* data = label ? dynamic_cast<XObject*>(label->GetLSItem()) : nullptr;
  XVariant value;
  if (!data || !data->GetValue(&value) || value.Tag() != XVariant::kText) return false;
  text = CString(value.GetText());
  return true;
}

CZTFieldRichEditor::CZTFieldRichEditor(CZTElement* element, IElementView* view) : CZTRichEditor(element, view) {
  auto* label = dynamic_cast<CZTLabel*>(element);
  if (!label) return;
  m_bLabel = element->GetType() == eztLabel;
  m_pBox = label->GetZTBox();
  m_pCellItem = label->GetLSItem();
  if (!m_bLabel)
    if (auto* field = dynamic_cast<CZTField*>(element)) m_pField = field->GetXField();
  label->GetTextStyle(m_textStyle);
  m_textMode = m_pField && m_pField->GetType() == eftPicture ? etmPlainUnstyled : etmPlain;
  if (m_pField) {
    m_pValidator = CreateFieldValidator(m_pField, HostOf(m_pField));
    if (auto* validator = dynamic_cast<CZTEditFieldValidator*>(m_pValidator))
      validator->GetText(m_text);
    else
      m_text = GetFieldDisplayText(m_pField);
  } else {
    GetElementText(element, m_text);
  }
  TakeBackground(FieldFill(label, m_pBox));
  m_specialKeys = eskEnter | eskDown | eskUp | eskEscape | eskTab;
  m_bRich = false;
  m_bReadOnly = m_bLabel || IsComputed(m_pField);
  if (m_bReadOnly && m_pValidator) m_pValidator->SetReadOnly(true);
  if (m_pBox) m_pBox->SetEditMode(true);
  element->SetEditMode(true);
  SetEditItem(true);
}

CZTFieldRichEditor::~CZTFieldRichEditor() {
  if (m_bEditItem) SetEditItem(false);
  DropEmptyControl();
}

void CZTFieldRichEditor::DropEmptyControl() {
  if (m_pEmptyControl) m_pEmptyControl->DestroyWindow();
  delete m_pEmptyControl;
  m_pEmptyControl = nullptr;
  m_bEmptyMode = false;
}

void CZTFieldRichEditor::PostCreateControlWindow() {
  // A recreated control gets a name window of its own.
  DropEmptyControl();
  if (!m_pControl || m_bLabel) return;
  auto* empty = new CXEmptyFieldRichEdit(this);
  constexpr DWORD kStyle = WS_CHILD | ES_MULTILINE | ES_AUTOHSCROLL | ES_READONLY;
  if (!empty->Create(kStyle, m_editRect, m_pControl->GetParent(), UINT(-1))) {
    delete empty;
    return;
  }
  m_pEmptyControl = empty;
  empty->InitTextDocument();
  empty->SetWindowText(GetObjectName(m_pField));
  QTextCharFormat format = GetRichFormats(m_textStyle).character;
  if (format.hasProperty(QTextFormat::FontPointSize) && format.fontPointSize() <= 0) format.clearProperty(QTextFormat::FontPointSize);
  empty->SetSel(0, -1);
  empty->SetSelectionCharFormat(format);
  empty->SetMargins(0, 0);
  if (m_bHasBackground) empty->SetBackgroundColor(FALSE, m_backColour);
  empty->SetEventMask(ENM_REQUESTRESIZE);
  ShowEmptyMode(m_text.IsEmpty() && !m_bStartKeyReplayed);
}

void CZTFieldRichEditor::ShowEmptyMode(bool empty) {
  m_bEmptyMode = empty && m_pEmptyControl;
  if (!m_pEmptyControl) return;
  if (m_bEmptyMode) {
    const QRect place = m_pControl->Widget()->geometry();
    m_pEmptyControl->MoveWindow(place.left(), place.top(), place.width(), place.height(), FALSE);
    m_pEmptyControl->ShowWindow(SW_SHOW);
    m_pEmptyControl->Widget()->raise();
    m_pEmptyControl->RequestResize();
  } else {
    m_pEmptyControl->ShowWindow(SW_HIDE);
  }
}

void CZTFieldRichEditor::OnChangeText(bool empty) {
  if (empty != m_bEmptyMode) ShowEmptyMode(empty);
}

void CZTFieldRichEditor::OnRequestResize(CRect& requested, CWnd* control) {
  const bool fromShown = m_bEmptyMode ? control == m_pEmptyControl : control == m_pControl;
  if (!fromShown || !m_pControl) return;
  CZTRichEditor::OnRequestResize(requested, control);
  if (m_pEmptyControl) {
    const QRect place = m_pControl->Widget()->geometry();
    m_pEmptyControl->MoveWindow(place.left(), place.top(), place.width(), place.height(), FALSE);
  }
}

LRESULT CXEmptyFieldRichEdit::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CHAR:
    case WM_KEYDOWN:
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_CONTEXTMENU:
    case WM_DROPFILES:
      return 0;
    case WM_RBUTTONDOWN:
      if (m_pEditor) m_pEditor->OnContextMenuRequest();
      return 0;
    case WM_LBUTTONDBLCLK:
      if (m_pEditor && m_pEditor->GetValidator()) m_pEditor->GetValidator()->OnDoubleClick();
      return 0;
    default:
      return CXRichTextDocumentBase<CRichEditCtrl>::WindowProc(message, wParam, lParam);
  }
}

void CXEmptyFieldRichEdit::OnRequestResizeNotify(const REQRESIZE& request) {
  if (!m_pEditor || !m_pEditor->IsEmptyMode()) return;
  CRect requested(request.rc);
  m_pEditor->OnRequestResize(requested, this);
}

bool CZTFieldRichEditor::OnSpecialKey(ESpecialKey key) {
  if (key == eskEscape) return CZTRichEditor::OnSpecialKey(key);
  if (!m_pControl) return false;
  const int lines = m_pControl->GetLineCount();
  long start, end;
  m_pControl->GetSel(start, end);
  const int startLine = m_pControl->LineFromChar(start), endLine = m_pControl->LineFromChar(end);
  const bool modified = (GetKeyState(VK_CONTROL) & 0x8000) || (GetKeyState(VK_SHIFT) & 0x8000);
  if (key == eskEnter && m_bWordWrap) return false;
  if (key == eskUp && startLine > 0) return false;
  if ((key == eskEnter || key == eskDown) && endLine < lines - 1) return false;
  if (!m_pSite) return true;
  if ((key == eskEnter || key == eskDown || key == eskTab) && !modified)
    m_pSite->MoveToNext(key == eskTab);
  else
    m_pSite->MoveToPrevious();
  return true;
}

bool CZTFieldRichEditor::Update() {
  if (!m_bLabel) CZTRichEditor::Update();
  const bool modified = m_pControl && m_pControl->GetModify();
  const bool changes = modified || m_bBoxStyleChanged || m_bBackgroundChanged || m_bBorderChanged;
  if (!m_pSite || !m_pControl || !changes || (!m_bLabel && !m_pField)) {
    SetEditMode(false);
    return true;
  }
  const CTextStyle shown = ShownTextStyle(CTextStyle::kAllMembers);
  const bool restyled = !IsSameLook(shown, m_textStyle, shown.members & m_textStyle.members);
  XVariant value;
  bool changed = false;
  if (m_pField && !ReadValue(value, changed)) {
    m_pControl->MessageBox(u"The entry is not valid.", nullptr, MB_OK | MB_ICONEXCLAMATION);
    m_pControl->SetFocus();
    return false;
  }
  vlx::XObj* owner = m_pField ? static_cast<vlx::XObj*>(m_pField) : m_pElement->GetXObj();
  if (restyled) HandTextStyle(shown, owner);
  if (m_bBackgroundChanged || m_bBorderChanged) HandLayoutCell();
  if (changed) {
    m_pSite->SetObjectValue(value, m_pField);
    KeepLinkInStep();
  }
  SetEditMode(false);
  return true;
}

void CZTFieldRichEditor::HandLayoutCell() {
  XChPosition* position = m_pBox ? m_pBox->GetXPosition() : nullptr;
  XPtr<XProperty> property;
  if (!m_pLayoutCopy || !position || !XCreateProp(&property, XP_L6_POS) || !property) return;
  vlxutils::SetL6DesignMode(m_pLayoutCopy.get(), false);
  auto& layouts = dynamic_cast<CL6PosStyle&>(*property);
  XPtr<vlx::XObj> copy(static_cast<vlx::XObj*>(m_pLayoutCopy.get()));
  (m_layoutMember == CL6PosStyle::M_LAYOUT ? layouts.layout : layouts.layout2) = copy;
  property->SetMembers(m_layoutMember);
  m_pSite->SetObjectProperty(property.get(), position);
}

// A field's link address is its text: both follow the new value.
void CZTFieldRichEditor::KeepLinkInStep() {
  CString text;
  if (!GetLink(text)) return;
  m_pControl->GetPlainText(text, true);
  m_pSite->SetObjectLink(m_pField, text.GetString(), text.GetString());
}

vlxl6::ILSItem* CZTFieldRichEditor::EditedCell() {
  if (m_pLayoutCell) return m_pLayoutCell.get();
  CItemPlace place;
  XChPosition* position = m_pBox ? m_pBox->GetXPosition() : nullptr;
  CL6PosStyle layouts(CL6PosStyle::M_LAYOUT | CL6PosStyle::M_LAYOUT2);
  if (!PlaceOf(m_pCellItem, place) || !position || !position->GetL6PosStyle(layouts, 0)) return nullptr;
  // The layout as the box shows it (a shared one adapted to the box) is copied; it stands for
  // the box's second layout when that is the one shown.
  const vlx::XObj* shown = static_cast<vlx::XObj*>(place.layout);
  m_layoutMember = layouts.layout2.get() == shown ? CL6PosStyle::M_LAYOUT2 : CL6PosStyle::M_LAYOUT;
  XPtr<vlxl6::ILSBoxLayout> copy;
  if (!place.layout->CreateSingleCopy(&copy) || !copy) return nullptr;
  vlxutils::SetL6DesignMode(copy.get(), true);
  vlxl6::ILSItem* cell = ItemAt(copy.get(), place);
  if (!cell) return nullptr;
  m_pLayoutCopy = copy;
  m_pLayoutCell = XPtr<vlxl6::ILSItem>(cell);
  // The box shows the copy's looks from now on.
  if (m_bEditItem) SetEditItem(true);
  return cell;
}

vlxl6::ILSItem* CZTFieldRichEditor::ShownCell() const {
  if (m_pLayoutCell) return m_pLayoutCell.get();
  CItemPlace place;
  return PlaceOf(m_pCellItem, place) ? m_pCellItem : nullptr;
}

bool CZTFieldRichEditor::GetFieldBackground(CBackground& background) {
  vlxl6::ILSItem* cell = ShownCell();
  CBoxStyle fill(CBoxStyle::M_BACKGROUND);
  if (!cell || !cell->GetBackground(fill)) return false;
  background = fill.background;
  return true;
}

void CZTFieldRichEditor::SetFieldBackground(const CBackground& background) {
  vlxl6::ILSItem* cell = EditedCell();
  if (!cell) return;
  CBoxStyle fill(CBoxStyle::M_BACKGROUND);
  fill.background = background;
  cell->SetBackground(fill);
  m_bBackgroundChanged = true;
  UpdateBoxArea(false);
  UpdateBackgroundColor();
}

void CZTFieldRichEditor::UpdateBackgroundColor() {
  CBackground fill;
  GetFieldBackground(fill);
  const bool had = m_bHasBackground;
  TakeBackground(fill);
  if (!m_pControl) return;
  if (m_bHasBackground) {
    m_pControl->SetBackgroundColor(FALSE, m_backColour);
    if (m_pEmptyControl) m_pEmptyControl->SetBackgroundColor(FALSE, m_backColour);
  } else if (had) {
    // A control once painted keeps its colour: a new one is transparent.
    Recreate();
  }
}

bool CZTFieldRichEditor::GetSetFieldBorder(CBoxStyle& style, EBoxEdge edge, bool get) {
  if (edge < ebeLeft || edge > ebeBottom) return false;
  if (get) {
    vlxl6::ILSItem* cell = ShownCell();
    if (!cell) return false;
    if (!(style.members & kEdgeMembers)) style.members |= kEdgeMembers;
    return cell->GetEdgeStyle(edge, style);
  }
  vlxl6::ILSItem* cell = EditedCell();
  if (!cell) return false;
  m_bBorderChanged = true;
  CBoxStyle line = style;
  for (EBoxEdge each : {ebeLeft, ebeTop, ebeRight, ebeBottom}) {
    CBoxStyle current(kEdgeMembers);
    if (cell->GetEdgeStyle(each, current) && current.style != BORDER_NONE && current.lineColor != kTransparentLine) {
      line.lineColor = current.lineColor;
      break;
    }
  }
  cell->SetEdgeStyle(edge, line);
  setAdjacentEdge(cell, edge);
  return true;
}

void CZTFieldRichEditor::InvalidateBox() {
  if (!m_pBox || !m_pView) return;
  CDRect rect = m_pBox->GetDrawRect();
  m_pView->ABStoDP(rect);
  CRect pixels = ToCRect(rect);
  pixels.InflateRect(2, 2);
  m_pView->InvalidateRect(pixels, true);
}

void CZTFieldRichEditor::UpdateBoxArea(bool relayout) {
  if (!m_pBox || !m_pView) return;
  CZTViewUpdator update(m_pView);
  InvalidateBox();
  auto* field = dynamic_cast<CZTField*>(m_pElement);
  CDRect rect;
  if (relayout && field && field->GetEditRect(rect)) m_pBox->SetEditLayout(m_pView, field, rect, false, nullptr);
}

void CZTFieldRichEditor::OnEditorOutOfView(CPoint point) {
  if (!m_pBox || !m_pView) return;
  CDRect rect = m_pBox->GetDrawRect();
  m_pView->ABStoDP(rect);
  CRect pixels = ToCRect(rect);
  m_pView->EnsureVisible(pixels, &point);
}

void CZTFieldRichEditor::SetEditItem(bool editing) {
  const int type = m_pElement ? m_pElement->GetType() : 0;
  if (type != eztLabel && type != eztField) return;
  CZTLabel::SetEditItem(editing ? (m_pLayoutCell ? m_pLayoutCell.get() : m_pCellItem) : nullptr);
  m_bEditItem = editing;
}

void CZTFieldRichEditor::SetEditMode(bool editing) {
  SetEditItem(editing);
  CZTRichEditor::SetEditMode(editing);
  if (m_pBox) m_pBox->SetEditMode(editing);
}

int CZTFieldRichEditor::GetModifyFlags() const {
  return (m_bBoxStyleChanged ? 1 : 0) | (m_bBackgroundChanged ? 8 : 0) | (m_bBorderChanged ? 16 : 0);
}

bool CZTFieldRichEditor::ReadValue(XVariant& value, bool& changed) {
  auto* validator = dynamic_cast<CZTEditFieldValidator*>(m_pValidator);
  if (validator) {
    if (validator->IsReadOnly()) return true;
    if (!validator->GetValue(value)) return false;
    XVariant stored;
    GetFieldValue(m_pField, stored);
    changed = !(value == stored);
    return true;
  }
  CString text;
  bool rich = false;
  changed = GetEditedText(text, rich);
  if (changed) value.SetString(text.GetString());
  return true;
}

void CZTFieldRichEditor::DoCopy() {
  if (!m_pControl || m_pControl->GetSelectionType() == SEL_EMPTY) return;
  CString text = m_pControl->GetSelText();
  text.Replace(u"\u00A0", u" ");
  std::vector<BYTE> bytes;
  for (const WCHAR c : std::u16string_view(text.GetString()))
    bytes.insert(bytes.end(), {BYTE(c & 0xFF), BYTE(c >> 8)});
  bytes.insert(bytes.end(), {0, 0});
  COleDataSource source;
  source.CacheGlobalData(CF_UNICODETEXT, std::move(bytes));
  source.SetClipboard();
}

bool CZTFieldRichEditor::GetLink(CString& text) {
  auto* field = dynamic_cast<CZTField*>(m_pElement);
  if (m_bLabel || !field || !field->IsLinkField()) return false;
  // The address the value keeps beside its text.
  text.Empty();
  XPtr<XChFieldVal> value;
  CFieldValStyle link(CFieldValStyle::M_VALUE);
  if (m_pField && m_pField->GetFieldVal(&value) && value && value->GetFieldValStyle(link) &&
      (link.members & CFieldValStyle::M_VALUE) && link.value.Tag() == XVariant::kText)
    text = link.value.GetText();
  return true;
}

void CZTFieldRichEditor::EditLink() {
  CString address;
  if (!m_pControl || !m_pSite || !GetLink(address)) return;
  CString text;
  m_pControl->GetPlainText(text, true);
  const CString oldText = text, oldAddress = address;
  if (!m_pSite->EditLinkProperties(text, address)) return;
  if (text != oldText || address != oldAddress) m_pSite->SetObjectLink(m_pField, text.GetString(), address.GetString());
}
