#include "sheets/designer/Label6Form.h"

#include <algorithm>
#include <cmath>


#include "VLZtxx/records/CL6ItemStyle.h"
#include "VLZtxx/records/CLineStyle.h"
#include "VLZtxx/records/CShadowStyle.h"
#include "VLZtxx/records/CZtImageStyle.h"
#include "ZTChart/elements/styles/CZTBoxStyle.h"
#include "ZTViewCtrl/RegSettings.h"
#include "ZTViewCtrl/Unit.h"
#include "platform/gdi/CBitmap.h"
#include "platform/ResModule.h"
#include "platform/gdi/CDC.h"
#include "platform/ui/Cursor.h"
#include "platform/ui/Menu.h"
#include "platform/ui/Messages.h"
#include "platform/ui/WindowStyles.h"
#include "sheets/designer/DesignerCursors.h"
#include "sheets/designer/TextBoxEdit.h"
#include "vlx/XChFieldDef.h"

namespace {

constexpr UINT IDS_PICTURE = 4312, IDS_TEXT_BOX = 4368, IDS_LEFT_MARGIN = 4651, IDS_RIGHT_MARGIN = 4650,
               IDS_TOP_MARGIN = 4652, IDS_BOTTOM_MARGIN = 4653, IDS_COLUMN = 4654, IDS_INCHES = 4655,
               IDS_MM = 4399;
// Three dots on the picture button.
constexpr UINT kPictureButtonBitmap = 4931;
constexpr UINT WM_EDIT_END = 0x929;
constexpr UINT kEditorId = 0xFFFF, kContextMenu = 4915;
constexpr COLORREF kCanvasWhite = 0xFFFFFF, kCanvasGrey = 0x808080, kCanvasHighlight = 0xC0C0C0;
// Margins stay within these inches; column widths strictly between these.
constexpr double kMaxMargin = 3.0, kMinColumn = 0.2, kMaxColumn = 50.0;
constexpr int kLineTolerance = 2, kBorderTolerance = 3;

CString loaded(UINT id) {
  CString text;
  AfxLoadString(id, text);
  return text;
}

}  // namespace

BEGIN_MESSAGE_MAP(CLabel6Form, CScrollView)
ON_WM_MOUSEMOVE()
ON_WM_SETCURSOR()
ON_WM_LBUTTONDOWN()
ON_WM_LBUTTONUP()
ON_WM_LBUTTONDBLCLK()
ON_WM_RBUTTONDOWN()
ON_MESSAGE(WM_EDIT_END, OnEditEnd)
ON_COMMAND(CLabel6Form::ID_CLEAR, OnClear)
ON_COMMAND(CLabel6Form::ID_PICTURE_BUTTON, OnPictureButton)
ON_COMMAND_RANGE(CLabel6Form::ID_FORMAT_OPTIONS, CLabel6Form::ID_FORMAT_IMAGE, OnFormatCommand)
END_MESSAGE_MAP()

CLabel6Form::CLabel6Form(vlxl6::ILSBoxLayout* layout, CDragManager* manager, ILabel6Page* page, int dpi)
    : CSLayoutManager(layout, dpi), CDragIntrerface(manager), m_page(page), m_selection(layout) {
  LOGFONT font{};
  font.lfHeight = -std::abs(int(std::lround(10.0 * dpi / 72)));
  font.lfWeight = 700;
  font.lfOutPrecision = 7;
  SetFixedText(font.lfFaceName, u"Arial");
  m_font.CreateFontIndirect(&font);
}

CLabel6Form::~CLabel6Form() = default;

BOOL CLabel6Form::Create(LPCWSTR className, LPCWSTR windowName, DWORD style, const RECT& rect, CWnd* parent, UINT id) {
  if (!CScrollView::Create(className, windowName, style, rect, parent, id)) return FALSE;
  m_edit = std::make_unique<CTextBoxEdit>();
  m_edit->CreateEditor(WS_CHILD, CRect(), this, kEditorId);
  m_pictureButton = std::make_unique<CXBitmapButton>();
  if (!m_pictureButton->Create(u"", WS_CHILD, CRect(), this, ID_PICTURE_BUTTON)) return FALSE;
  auto picture = std::make_unique<CBitmap>();
  if (picture->LoadBitmap(kPictureButtonBitmap)) m_pictureButton->SetBitmap(picture.release());
  return TRUE;
}

void CLabel6Form::OnInitialUpdate() {
  CalcLayout(false);
  UpdateScrollSizes();
}

void CLabel6Form::UpdateScrollSizes() {
  if (!GetSafeHwnd()) return;
  CRect client;
  GetClientRect(&client);
  SetScrollInfo(SB_HORZ, std::max(BoxWidth(), 0), client.Width(), GetScrollPos(SB_HORZ));
  SetScrollInfo(SB_VERT, TotalHeight(), client.Height(), GetScrollPos(SB_VERT));
}

void CLabel6Form::ChangeLayout(vlxl6::ILSBoxLayout* layout) {
  CSLayoutManager::ChangeLayout(layout);
  ReadStyle();
  m_hover = nullptr;
  m_selection.setLayout(layout);
  m_selection.clear();
}

void CLabel6Form::notifySelectionChanged() {
  if (m_page) m_page->updateButtons();
}

void CLabel6Form::Relayout() {
  m_paintSuspended = true;
  vlxl6::ILSBoxLayout* layout = GetLayout();
  CSLayoutManager::ChangeLayout(layout);
  m_selection.normalize();
  m_hover = nullptr;
  m_edited = nullptr;
  SyncFieldLabels();
  CalcLayout(false);
  if (GetSafeHwnd()) Invalidate();
  UpdateScrollSizes();
  notifySelectionChanged();
  if (m_page) m_page->setDirty(true);
  m_paintSuspended = false;
}

void CLabel6Form::SetMargin(int index, double inches) {
  double* margin = index == kTop      ? &m_style.margins.top
                   : index == kBottom ? &m_style.margins.bottom
                   : index == kLeft   ? &m_style.margins.left
                   : index == kRight  ? &m_style.margins.right
                                      : nullptr;
  if (!margin || std::abs(*margin - inches) <= 0.001) return;
  *margin = inches;
  Relayout();
}

void CLabel6Form::SetColumnCount(int count) {
  if (count < 1 || count > 30 || !GetLayout()) return;
  CL6BoxLayoutStyle columns(CL6BoxLayoutStyle::M_COLUMN_COUNT);
  columns.columnCount = count;
  GetLayout()->SetStyle(&columns);
  m_style.columnCount = count;
  Relayout();
}

int CLabel6Form::getSelectedItemsCount() const {
  return m_selection.countItems(const_cast<CLabel6Form*>(this)->Layouter().getLayout());
}

bool CLabel6Form::hasSelectedFilledLayout() const {
  return m_selection.hasFilledLayout(const_cast<CLabel6Form*>(this)->Layouter().getLayout());
}

void CLabel6Form::SetShowMargins(bool on) {
  m_showMargins = on;
  // No margin stays picked for dragging once they show.
  if (on) m_hoverMargin = kNoMargin;
  if (GetSafeHwnd()) Invalidate();
}

void CLabel6Form::SetShowColumnLines(bool on) {
  m_showColumnLines = on;
  if (GetSafeHwnd()) Invalidate();
}

// --- Measures ---

XPtr<vlxpu::IPUPicture> CLabel6Form::PictureOf(vlxl6::ILSItem* item) const {
  if (designer::IsPictureField(item)) return m_page ? m_page->fieldPicture(item->GetFieldDef(nullptr)) : nullptr;
  if (!designer::IsStaticPicture(item)) return {};
  CL6ItemStyle style(CL6ItemStyle::M_ITEM_REF);
  return item->GetStyle(&style) ? XPtr<vlxpu::IPUPicture>(style.itemRef.get()) : nullptr;
}

bool CLabel6Form::drawPicture(CDC* dc, vlxl6::ILSItem* item, CRect rect) const {
  const XPtr<vlxpu::IPUPicture> picture = PictureOf(item);
  IZtImage* image = picture ? picture->GetImage() : nullptr;
  if (!image) return false;
  CZtImageStyle look;
  item->GetImageStyle(look);
  CShadowStyle shadow;
  const bool shaded = item->GetPictureShadow(shadow);
  CZTBoxStyle::DrawPreview(dc, rect, look, image, shaded ? &shadow : nullptr);
  return true;
}

CString CLabel6Form::ItemText(vlxl6::ILSItem* item) const {
  CString text = designer::CaptionOf(item);
  if (item->GetItemType() == designer::kFieldItem && (designer::ItemFlags(item) & designer::kShowLabelFlag)) {
    XPtr<XChFieldDef> field;
    item->GetFieldDef(&field);
    if (auto* named = field ? vlx::XCast<XObject>(static_cast<vlx::XObj*>(field.get())) : nullptr)
      text = CString(u"<") + named->GetName() + u">" + text;
  }
  if (text.IsEmpty() && item->GetItemType() == designer::kStaticItem)
    text = loaded(designer::IsStaticPicture(item) ? IDS_PICTURE : IDS_TEXT_BOX);
  return text;
}

CSize CLabel6Form::SizeForText(const CSize& text) {
  return CSize(std::max<int>(text.cx, 40) + 10, std::max<int>(text.cy, 15) + 10);
}

CSize CLabel6Form::MeasureItem(vlxl6::ILSItem* item, int) {
  CDC dc;
  dc.CreateCompatibleDC(nullptr);
  CFont* old = dc.SelectObject(&m_font);
  // A picture that has an image takes the size of an empty item.
  const XPtr<vlxpu::IPUPicture> picture = PictureOf(item);
  const CString text = picture && picture->GetImage() ? CString() : ItemText(item);
  CSize size = SizeForText(dc.GetTextExtent(text.GetString(), text.GetLength()));
  dc.SelectObject(old);
  designer::CCellPos pos;
  if (m_style.columnMode == 0 && designer::PositionOf(item, pos) && pos.column >= 0) {
    const double* widths = m_style.columnWidths.GetArray();
    const LONG count = designer::ItemCount(designer::CellOf(item));
    if (widths && pos.column < LONG(m_style.columnWidths.GetLength()) && count > 0)
      size.cx = int(std::floor(Dpi() * widths[pos.column])) / count;
  }
  return size;
}

CPoint CLabel6Form::GetContentOrigin(bool scrolled) const {
  CPoint origin = scrolled ? CPoint(-GetScrollPos(SB_HORZ), -GetScrollPos(SB_VERT)) : CPoint();
  if (!GetSafeHwnd()) return origin;
  CRect client;
  GetClientRect(&client);
  if (BoxWidth() < client.Width()) origin.x = (client.Width() - BoxWidth()) / 2;
  if (TotalHeight() < client.Height()) origin.y = (client.Height() - TotalHeight()) / 2;
  return origin;
}

CRect CLabel6Form::BoxFrame() const {
  const CPoint origin = GetContentOrigin(true);
  return CRect(origin.x, origin.y + AboveHeight() + 1, origin.x + BoxWidth(),
               origin.y + AboveHeight() + std::max(InsideHeight(), 0) - 1);
}

vlxl6::ILSItem* CLabel6Form::ItemFromPoint(const CPoint& point, CRect* rect) const {
  const CPoint origin = GetContentOrigin(true);
  for (const auto& [item, itemRect] : ItemRects()) {
    CRect shown = itemRect;
    shown.OffsetRect(origin.x, origin.y);
    if (!shown.PtInRect(point)) continue;
    if (rect) *rect = shown;
    return item;
  }
  return nullptr;
}

int CLabel6Form::HitTestMargin(const CPoint& point) const {
  const CRect frame = BoxFrame();
  if (!frame.PtInRect(point)) return kNoMargin;
  const auto near = [](int a, int b) { return std::abs(a - b) <= kLineTolerance; };
  const auto px = [&](int index) { return int(std::floor(Dpi() * GetMargin(index))); };
  if (near(point.x, frame.left + px(kLeft))) return kLeftMargin;
  if (near(point.x, frame.right - px(kRight))) return kRightMargin;
  if (near(point.y, frame.top + px(kTop))) return kTopMargin;
  if (near(point.y, frame.bottom - px(kBottom))) return kBottomMargin;
  return kNoMargin;
}

int CLabel6Form::HitTestCellBorder(const CPoint& point, int& index) const {
  CRect rect;
  vlxl6::ILSItem* item = ItemFromPoint(point, &rect);
  designer::CCellPos pos;
  if (!item || !designer::PositionOf(item, pos) || pos.column < 0) return kNoBorder;
  vlxl6::ILSBoxLayout* layout = const_cast<CLabel6Form*>(this)->GetLayout();
  const bool atLeft = point.x - rect.left < kBorderTolerance, atRight = rect.right - point.x < kBorderTolerance;
  if (atLeft || atRight) {
    const LONG count = designer::ItemCount(designer::CellOf(item));
    LONG at = std::max<LONG>(item->GetIndex(), 0) - (atLeft ? 1 : 0);
    LONG column = at < 0 ? pos.column - 1 : at < count - 1 ? -1 : pos.column;
    if (at >= 0 && at < count - 1) return kNoBorder;
    if (column >= 0 && column < designer::ColumnCount(layout) - 1) return index = column, kColumnBorder;
    return kNoBorder;
  }
  LONG row = point.y - rect.top < kBorderTolerance ? pos.row - 1 : rect.bottom - point.y < kBorderTolerance ? pos.row : -1;
  if (row >= 0 && row < designer::RowCount(layout, 0) - 1) return index = row, kRowBorder;
  return kNoBorder;
}

void CLabel6Form::DragMargin(int margin, const CPoint& point) {
  const CPoint origin = GetContentOrigin(true);
  int distance = 0;
  int index = kLeft;
  LONG bit = CL6BoxLayoutStyle::M_LEFT_MARGIN;
  switch (margin) {
    case kLeftMargin: distance = point.x - origin.x; break;
    case kRightMargin:
      distance = origin.x + BoxWidth() - point.x, index = kRight, bit = CL6BoxLayoutStyle::M_RIGHT_MARGIN;
      break;
    case kTopMargin:
      distance = point.y - AboveHeight() - origin.y - 1, index = kTop, bit = CL6BoxLayoutStyle::M_TOP_MARGIN;
      break;
    case kBottomMargin:
      distance = AboveHeight() + InsideHeight() + origin.y - point.y - 1, index = kBottom;
      bit = CL6BoxLayoutStyle::M_BOTTOM_MARGIN;
      break;
    default: return;
  }
  const double inches = std::clamp(double(distance) / Dpi(), 0.0, kMaxMargin);
  if (std::abs(inches - GetMargin(index)) <= 0.001) return;
  SetMargin(index, inches);
  m_style.members |= bit;
}

void CLabel6Form::DragColumnWidth(int column, double anchor, const CPoint& point) {
  const double at = std::abs(point.x - GetContentOrigin(true).x);
  const double d = (at - anchor) / Dpi();
  const LONG count = LONG(m_style.columnWidths.GetLength());
  double* widths = m_style.columnWidths.GetArray();
  if (!widths || column < 0 || column >= count) return;
  const double width = widths[column] + d;
  if (std::abs(d) <= 0.001 || width <= kMinColumn || width >= kMaxColumn) return;
  widths[column] = width;
  m_style.members |= CL6BoxLayoutStyle::M_COLUMNS;
  m_anchor = at;
  CL6BoxLayoutStyle columns(CL6BoxLayoutStyle::M_COLUMNS);
  columns.columnMode = m_style.columnMode;
  columns.columnWidths = m_style.columnWidths;
  if (GetLayout()) GetLayout()->SetStyle(&columns);
  Relayout();
}

CString CLabel6Form::TipText(const CPoint& point) {
  const bool metric = m_page && m_page->isMetric();
  const auto value = [&](double inches) {
    const double shown = metric ? inches * 25.4 : inches;
    return RoundValue(shown, 2, 4) + loaded(metric ? IDS_MM : IDS_INCHES);
  };
  CString text;
  CRect rect;
  const int margin = m_showMargins ? HitTestMargin(point) : kNoMargin;
  if (vlxl6::ILSItem* item = ItemFromPoint(point, &rect)) {
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    CFont* old = dc.SelectObject(&m_font);
    const CString shown = ItemText(item);
    if (dc.GetTextExtent(shown.GetString(), shown.GetLength()).cx > rect.Width()) text = shown;
    dc.SelectObject(old);
  }
  if (text.IsEmpty() && margin != kNoMargin) {
    static constexpr UINT names[] = {0, IDS_LEFT_MARGIN, IDS_RIGHT_MARGIN, IDS_TOP_MARGIN, IDS_BOTTOM_MARGIN};
    static constexpr int indexes[] = {0, kLeft, kRight, kTop, kBottom};
    text = loaded(names[margin]) + u": " + value(GetMargin(indexes[margin]));
  }
  const CString separator = InternationalOption(u"sDecimal");
  if (!separator.IsEmpty() && separator != CString(u".")) {
    CString replaced;
    for (int i = 0; i < text.GetLength(); ++i) replaced += text[i] == u'.' ? separator : CString(text[i], 1);
    text = replaced;
  }
  return text;
}

INT_PTR CLabel6Form::OnToolHitTest(CPoint point, TOOLINFO* info) const {
  const CString text = const_cast<CLabel6Form*>(this)->TipText(point);
  if (text.IsEmpty()) return -1;
  CRect rect;
  const bool onItem = ItemFromPoint(point, &rect) && (!m_showMargins || HitTestMargin(point) == kNoMargin);
  if (!onItem) GetClientRect(&rect);
  if (info) {
    info->hwnd = GetSafeHwnd();
    info->uId = onItem ? UINT_PTR(std::abs(rect.CenterPoint().y)) : 1;
    info->rect = rect;
    info->lpszText = text;
  }
  return INT_PTR(info ? info->uId : 1);
}

// --- Painting ---

bool CLabel6Form::isSelected(vlxl6::ILSItem* item) const {
  if (m_dragging && m_hover) return item == m_hover.get();
  return m_selection.contains(item);
}

void CLabel6Form::OnDraw(CDC* dc) {
  if (m_paintSuspended) return;
  if (!IsComputed()) {
    CalcLayout(false);
    UpdateScrollSizes();
  }
  CRect client;
  GetClientRect(&client);
  dc->SetBkMode(TRANSPARENT);
  dc->FillSolidRect(&client, kCanvasWhite);
  const CPoint origin = GetContentOrigin(false);
  CGdiObject* oldBrush = dc->SelectStockObject(NULL_BRUSH);
  CFont* oldFont = dc->SelectObject(&m_font);
  for (const auto& [item, itemRect] : ItemRects()) {
    CRect rect = itemRect;
    rect.OffsetRect(origin.x, origin.y);
    rect.DeflateRect(3, 3);
    if (isSelected(item)) dc->FillSolidRect(&rect, kCanvasHighlight);
    dc->Rectangle(&rect);
    rect.DeflateRect(2, 2);
    if (drawPicture(dc, item, rect)) continue;
    const CString text = ItemText(item);
    const CSize extent = dc->GetTextExtent(text.GetString(), text.GetLength());
    dc->ExtTextOut(rect.left + (rect.Width() - extent.cx) / 2, rect.top + (rect.Height() - extent.cy) / 2, ETO_CLIPPED,
                   &rect, text.GetString(), UINT(text.GetLength()));
  }
  drawGrid(dc, origin);
  dc->SelectObject(oldFont);
  dc->SelectObject(static_cast<CBrush*>(oldBrush));
}

void CLabel6Form::drawGrid(CDC* dc, const CPoint& origin) {
  vlxl6::ILSBoxLayout* layout = GetLayout();
  CPen grey(PS_SOLID, 1, COLORREF(kCanvasGrey)), black(PS_SOLID, 1, COLORREF(0));
  CPen* old = dc->SelectObject(&black);
  const int top = origin.y + AboveHeight(), bottom = top + InsideHeight();
  const auto px = [&](int index) { return int(std::floor(Dpi() * GetMargin(index))); };
  int x = origin.x + px(kLeft) - 1;
  for (int c = 0; c + 1 < ColumnCountPx(); ++c) {
    x += ColumnWidthPx(c);
    CLineStyle line;
    const bool real = layout && layout->GetColumnSeparator(c, line) && line.style != LINE_NONE;
    if (!real && !m_showColumnLines) continue;
    dc->SelectObject(real ? &black : &grey);
    const bool full = m_showColumnLines || line.direction == 5;
    dc->MoveTo(x, full ? top : top + px(kTop) + 3);
    dc->LineTo(x, full ? bottom : bottom - px(kBottom) - 3);
  }
  int y = top + px(kTop) - 1;
  dc->SelectObject(&black);
  for (int r = 0; r + 1 < RowCountPx(); ++r) {
    y += RowHeightPx(r);
    CLineStyle line;
    if (!layout || !layout->GetRowSeparator(r, line) || line.style == LINE_NONE) continue;
    const bool full = line.direction == 3;
    dc->MoveTo(full ? origin.x : origin.x + px(kLeft) + 3, y);
    dc->LineTo(full ? origin.x + BoxWidth() : origin.x + BoxWidth() - px(kRight) - 3, y);
  }
  dc->Rectangle(origin.x, top + 1, origin.x + BoxWidth(), bottom - 1);
  dc->SelectObject(&grey);
  const CRect frame(origin.x, top + 1, origin.x + BoxWidth(), bottom - 1);
  if (m_showMargins || m_showColumnLines) {
    dc->MoveTo(frame.right - px(kRight), frame.top + 1);
    dc->LineTo(frame.right - px(kRight), frame.bottom - 1);
  }
  if (m_showMargins) {
    dc->MoveTo(frame.left + px(kLeft), frame.top + 1);
    dc->LineTo(frame.left + px(kLeft), frame.bottom - 1);
    dc->MoveTo(frame.left, frame.top + 1 + px(kTop));
    dc->LineTo(frame.right, frame.top + 1 + px(kTop));
    dc->MoveTo(frame.left, frame.bottom - 1 - px(kBottom));
    dc->LineTo(frame.right, frame.bottom - 1 - px(kBottom));
  }
  dc->SelectObject(old);
}

// --- Mouse ---

int CLabel6Form::ColumnAt(int x) const {
  const CRect frame = BoxFrame();
  if (std::abs(x - (frame.right - int(std::floor(Dpi() * GetMargin(kRight))))) <= kLineTolerance)
    return ColumnCountPx() - 1;
  return -1;
}

bool CLabel6Form::isItemDragRunning() const {
  return dragManager() && dragManager()->state() == CDragManager::kDragging;
}

void CLabel6Form::OnMouseMove(UINT flags, CPoint point) {
  // An item drag that holds the mouse here (from the list or the canvas) goes on in the manager.
  if (isItemDragRunning()) return forwardMouseMove(flags, point.x, point.y);
  const bool dragging = flags & MK_LBUTTON;
  if (m_tool != kSelectTool) updateBorderCursor(point);
  if (m_showMargins && !(dragging && (m_hoverMargin || m_columnHover))) m_hoverMargin = HitTestMargin(point);
  if (dragging && m_hoverMargin && !(m_hoverMargin == kRightMargin && m_showColumnLines && (flags & MK_CONTROL))) {
    m_selection.clear();
    DragMargin(m_hoverMargin, point);
    return;
  }
  if (dragging && m_columnHover) {
    m_selection.clear();
    DragColumnWidth(m_hoverColumn, m_anchor, point);
    return;
  }
  if (m_showColumnLines && !dragging) {
    int column = -1;
    CPoint middle(point.x, BoxFrame().CenterPoint().y);
    m_columnHover = false;
    if (BoxFrame().PtInRect(point) && HitTestCellBorder(middle, column) == kColumnBorder) m_columnHover = true;
    else if (BoxFrame().PtInRect(point) && (column = ColumnAt(point.x)) >= 0 && !m_showMargins) m_columnHover = true;
    if (m_columnHover) m_hoverColumn = column, m_anchor = std::abs(point.x - GetContentOrigin(true).x);
  }
  if (!m_hoverMargin && !m_columnHover) forwardMouseMove(flags, point.x, point.y);
}

// Margins and column borders show that they can be dragged; a line tool's cursor is the mouse
// move's, and a drag's the drag's.
BOOL CLabel6Form::OnSetCursor(CWnd*, UINT, UINT) {
  using namespace designer;
  if (m_hoverMargin == kLeftMargin || m_hoverMargin == kRightMargin || (!m_hoverMargin && m_columnHover))
    ::SetCursor(Cursor(kResizeAcrossCursor));
  else if (m_hoverMargin == kTopMargin || m_hoverMargin == kBottomMargin)
    ::SetCursor(Cursor(kResizeUpDownCursor));
  else if (m_tool == kSelectTool && !isItemDragRunning())
    ::SetCursor(ArrowCursor());
  return TRUE;
}

void CLabel6Form::OnLButtonDown(UINT flags, CPoint point) {
  setPressPoint(point);
  SetFocus();
  if (m_tool != kSelectTool) return toggleSeparator(point);
  if ((m_showMargins && m_hoverMargin) || (m_showColumnLines && m_columnHover)) return;
  if (m_selection.click(ItemFromPoint(point), flags & MK_SHIFT, flags & MK_CONTROL)) notifySelectionChanged();
  Invalidate();
}

void CLabel6Form::OnLButtonUp(UINT flags, CPoint point) {
  if (isItemDragRunning()) return forwardMouseUp(point.x, point.y);
  if (m_hoverMargin || m_columnHover) {
    if (m_showMargins) m_hoverMargin = kNoMargin;
    m_columnHover = false;
    return;
  }
  vlxl6::ILSItem* item = m_tool == kSelectTool ? ItemFromPoint(point) : nullptr;
  if (item && designer::IsTextBox(item) && !designer::IsPlaceholder(item) && m_selection.contains(item) &&
      getSelectedItemsCount() == 1 && !(flags & (MK_CONTROL | MK_SHIFT)))
    StartEdit(item, point);
  else if (item && m_selection.contains(item) && getSelectedItemsCount() == 1 && !m_edited && CanChoosePicture(item))
    showPictureButton(item);
  else
    HidePictureButton();
  forwardMouseUp(point.x, point.y);
  if (!(flags & MK_LBUTTON)) Invalidate();
}

void CLabel6Form::OnLButtonDblClk(UINT, CPoint point) {
  if (m_hoverMargin || m_columnHover) return;
  vlxl6::ILSItem* item = ItemFromPoint(point);
  if (!item || !m_selection.contains(item) || designer::IsPlaceholder(item) || !m_page) return;
  if (designer::IsPictureField(item)) ChoosePicture(item);
  else if (item->GetItemType() == designer::kSubBoxItem) m_page->showSubBoxProperties(true);
  else m_page->formatCells(0);
}

void CLabel6Form::OnRButtonDown(UINT, CPoint point) {
  vlxl6::ILSItem* item = ItemFromPoint(point);
  m_selection.clear();
  if (item) m_selection.click(item, false, false);
  m_context = XPtr<vlxl6::ILSItem>(item);
  notifySelectionChanged();
  Invalidate();
  if (!item || designer::IsPlaceholder(item) || item->GetItemType() == designer::kSubBoxItem) return;
  CMenu menu;
  CMenu* popup = menu.LoadMenu(kContextMenu) ? menu.GetSubMenu(0) : nullptr;
  if (!popup) return;
  if (!designer::IsTextBox(item)) popup->DeleteMenu(ID_FORMAT_TEXT_BOX, MF_BYCOMMAND);
  if (!designer::IsStaticPicture(item)) popup->DeleteMenu(ID_FORMAT_IMAGE, MF_BYCOMMAND);
  ClientToScreen(&point);
  popup->TrackPopupMenu(TPM_LEFTALIGN | TPM_RIGHTBUTTON, point.x, point.y, this);
}

void CLabel6Form::OnClear() {
  XPtr<vlxl6::ILSItem> item = m_context;
  m_context = nullptr;
  if (!item || !designer::CellOf(item.get())) return;
  onItemDraggedOut(static_cast<vlx::XObj*>(item.get()));
  if (m_page) m_page->refillItems();
}

void CLabel6Form::showPictureButton(vlxl6::ILSItem* item) {
  CRect rect;
  if (!m_pictureButton || !ItemRect(item, rect)) return;
  const CPoint origin = GetContentOrigin(true);
  rect.OffsetRect(origin.x, origin.y);
  const int middle = rect.CenterPoint().y;
  m_pictureButton->MoveWindow(rect.right - 21, middle - 8, 16, 15);
  m_pictureButton->ShowWindow(SW_SHOW);
  m_pictureButton->SetFocus();
  m_pictureItem = XPtr<vlxl6::ILSItem>(item);
}

void CLabel6Form::HidePictureButton() {
  if (m_pictureButton) m_pictureButton->ShowWindow(SW_HIDE);
  m_pictureItem = nullptr;
}

void CLabel6Form::OnPictureButton() {
  XPtr<vlxl6::ILSItem> item = m_pictureItem;
  HidePictureButton();
  if (item) ChoosePicture(item.get());
}

void CLabel6Form::OnFormatCommand(UINT id) {
  if (id == ID_CLEAR || !m_page) return;
  m_page->formatCells(id == ID_FORMAT_OPTIONS ? 21 : id == ID_FORMAT_IMAGE ? 8 : 0);
}

CLabel6Form::CSeparatorHit CLabel6Form::separatorAt(const CPoint& point) const {
  CSeparatorHit hit;
  const int border = HitTestCellBorder(point, hit.index);
  vlxl6::ILSBoxLayout* layout = GetLayout();
  if (border == kNoBorder || !layout) return hit;
  hit.found = true;
  hit.column = border == kColumnBorder;
  hit.kind = hit.column ? (m_tool == kInsetLineTool ? 6 : 5) : (m_tool == kInsetLineTool ? 4 : 3);
  CLineStyle line;
  const bool has = hit.column ? layout->GetColumnSeparator(hit.index, line) : layout->GetRowSeparator(hit.index, line);
  hit.remove = has && line.style != LINE_NONE && line.direction == hit.kind;
  return hit;
}

void CLabel6Form::toggleSeparator(const CPoint& point) {
  const CSeparatorHit hit = separatorAt(point);
  vlxl6::ILSBoxLayout* layout = GetLayout();
  if (!hit.found) return;
  CLineStyle line;
  line.style = hit.remove ? LINE_NONE : LINE_SOLID;
  line.width = 1.0 / 72;
  line.color = 0xFF000000;
  line.direction = hit.kind;
  line.members = CLineStyle::M_STYLE | CLineStyle::M_WIDTH | CLineStyle::M_COLOR | CLineStyle::M_DIRECTION;
  if (hit.column) layout->SetColumnSeparator(hit.index, line);
  else layout->SetRowSeparator(hit.index, line);
  Relayout();
}

void CLabel6Form::updateBorderCursor(const CPoint& point) {
  const CSeparatorHit hit = separatorAt(point);
  using namespace designer;
  const ECursor cursor = !hit.found ? kNoDropCursor
                         : hit.column ? (hit.remove ? kRemoveColumnLineCursor : kColumnLineCursor)
                                      : (hit.remove ? kRemoveRowLineCursor : kRowLineCursor);
  ::SetCursor(Cursor(cursor));
}

// --- In-place editing ---

void CLabel6Form::StartEdit(vlxl6::ILSItem* item, const CPoint&) {
  CRect rect;
  if (!m_edit || !ItemRect(item, rect)) return;
  rect.OffsetRect(GetContentOrigin(true).x, GetContentOrigin(true).y);
  rect.DeflateRect(5, 5);
  m_edited = XPtr<vlxl6::ILSItem>(item);
  m_editStart = designer::CaptionOf(item);
  m_edit->Begin(m_editStart, rect, &m_font);
}

void CLabel6Form::EndEdit(bool keep) {
  if (m_edit) m_edit->Finish(keep);
}

LRESULT CLabel6Form::OnEditEnd(WPARAM keep, LPARAM) {
  XPtr<vlxl6::ILSItem> edited = m_edited;
  m_edited = nullptr;
  if (!keep || !edited || !m_edit) return 0;
  const CString text = m_edit->Text();
  if (text == m_editStart) return 0;
  designer::RunDesignCommand(XCommand(text.GetString(), static_cast<vlx::XObj*>(edited.get())));
  Relayout();
  return 0;
}
