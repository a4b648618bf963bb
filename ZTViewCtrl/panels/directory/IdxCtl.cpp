// The directory grid's rows, columns and cells: the persons a fill lists, the columns a directory
// gives, the look of every cell, the sizes and the prompt shown without a directory.
#include "panels/directory/IdxCtl.h"

#include <QImage>

#include <algorithm>
#include <cstdlib>

#include "VLZtxx/records/CAmountStyle.h"
#include "VLZtxx/records/CBackground.h"
#include "VLZtxx/records/CDateTimeStyle.h"
#include "VLZtxx/records/CFieldDefStyle.h"
#include "VLZtxx/records/CFieldValStyle.h"
#include "VLZtxx/records/CIndexItemStyle.h"
#include "VLZtxx/records/CIndexStyle.h"
#include "ImgKit/IZtImage.h"
#include "ImgKit/XImgStyles.h"
#include "ZTChart/elements/content/CComparer.h"
#include "ZTViewCtrl/IDirectoryEdit.h"
#include "ZTViewCtrl/PersonsPalette.h"
#include "panels/IdxCellLook.h"
#include "view/GridPages.h"
#include "platform/ResModule.h"
#include "platform/SysColors.h"
#include "platform/gdi/CDC.h"
#include "platform/gdi/CFont.h"
#include "platform/gdi/CPen.h"
#include "platform/gdi/PainterDevice.h"
#include "platform/ui/ImageList.h"
#include "platform/ui/ScrollView.h"
#include "vlx/IPUPicture.h"
#include "vlx/XBacking.h"
#include "vlx/XData.h"
#include "vlx/XIterator.h"
#include "vlx/XLocaleInfo.h"
#include "vlx/XProperty.h"
#include "vlx/XUpdator.h"

namespace {

constexpr int kIdxScreenDpi = 96;
constexpr UINT IDS_CREATE_DIRECTORY = 12224, IDS_NO_DIRECTORIES = 12395;
constexpr UINT IDB_ASSIGN_ICONS = 12199;
constexpr DWORD kHiddenBox = 0x20;
constexpr LONG kIdxPersonsClass = -8;

}  // namespace

// The grid's own cell controls, apart from the report grid's of the same names.
namespace IdxCells {

// The icon column's cell: the assignment picture that the cell's value numbers.
class CAssgnIconCtl : public CGXControl {
public:
  static constexpr int kIconWidth = 16, kIconIndent = 4;
  static constexpr COLORREF kTransparent = 0xFF00FF;

  using CGXControl::CGXControl;
  const char* GetControlClass() const override { return "CAssgnIconCtl"; }
  void Draw(CDC* dc, const CRect& rect, ROWCOL, ROWCOL, const CGXStyle& style) override {
    dc->FillSolidRect(&rect, style.GetInterior());
    if (!m_icons.IsCreated()) m_icons.Create(IDB_ASSIGN_ICONS, kIconWidth, 0, kTransparent);
    const int index = std::atoi(ToUtf8(style.GetValueRef().GetString()).c_str());
    m_icons.Draw(dc, index, CPoint(rect.left + kIconIndent, rect.top), ILD_TRANSPARENT);
  }

private:
  CImageList m_icons;
};

// A person's picture, placed by its column's picture style over the cell's background.
class CIdxPhotoCtl : public CGXControl {
public:
  CIdxPhotoCtl(CIdxCtl* grid) : CGXControl(grid), m_grid(grid) {}
  const char* GetControlClass() const override { return "CIdxPhotoCtl"; }
  void Draw(CDC* dc, const CRect& rect, ROWCOL row, ROWCOL col, const CGXStyle& style) override {
    dc->FillSolidRect(&rect, style.GetInterior());
    const XPtr<vlxpu::IPUPicture> picture = m_grid->PictureAt(row, col);
    IZtImage* image = picture ? picture->GetImage() : nullptr;
    const CIdxCtl::CIdxColumn* column = m_grid->getIdxColumn(col);
    if (!image || !column) return;
    CRect inner = rect;
    inner.DeflateRect(1, 1);
    const CPictureStyle& placed = column->picture;
    XImgPictureStyle look;
    look.members = placed.members;
    look.flags = placed.placement;
    look.width = placed.targetSize.first;
    look.height = placed.targetSize.second;
    look.color = placed.color;
    // The picture draws in device pixels.
    CRect place = CIdxCtl::PictureRect(inner, placed);
    dc->LPtoDP(&place);
    const int saved = dc->SaveDC();
    dc->SetMapMode(MM_TEXT);
    dc->SetWindowOrg(0, 0);
    dc->SetViewportOrg(0, 0);
    image->draw(dc, place, &look, 0);
    dc->RestoreDC(saved);
  }

private:
  CIdxCtl* m_grid;
};

// Space in a cell with a link opens the link.
bool SpaceOpensLink(CIdxCtl& grid, UINT message, UINT key) { return message == WM_CHAR && key == ' ' && grid.openCurrentLink(); }

// Read-only values and the labels; the label of the only sort key shows its direction on screen.
class CIdxValCtl : public CGXStatic {
public:
  CIdxValCtl(CIdxCtl* grid) : CGXStatic(grid), m_grid(grid) {}
  const char* GetControlClass() const override { return "CIdxValCtl"; }
  BOOL KeyPressed(UINT message, UINT key, UINT repeat, UINT flags) override {
    if (SpaceOpensLink(*m_grid, message, key)) return TRUE;
    return CGXStatic::KeyPressed(message, key, repeat, flags);
  }
  // A label on screen is measured with room for the sort mark beside it.
  bool CalcSize(ROWCOL row, ROWCOL, const CGXStyle& style, int, CSize& size) override {
    if (style.GetUserAttribute(CIdxCtl::kLabelMark) != CString(u"5") || m_grid->IsPrinting()) return false;
    QImage surface(1, 1, QImage::Format_ARGB32);
    CPainterDevice device(&surface, kMeasureDpi, kMeasureDpi);
    CDC dc(&device);
    const LOGFONT face = style.GetPixelFont();
    CFont font;
    font.CreateFontIndirect(&face);
    CFont* old = dc.SelectObject(&font);
    const CString& label = style.GetValueRef();
    size = dc.GetTextExtent(label.GetString(), label.GetLength());
    dc.SelectObject(old);
    size.cx += m_grid->GetRowHeight(row) + 2 * kBorder;
    return true;
  }
  void Draw(CDC* dc, const CRect& rect, ROWCOL row, ROWCOL col, const CGXStyle& style) override {
    CGXStatic::Draw(dc, rect, row, col, style);
    CRect mark;
    bool ascending = true;
    if (!m_grid->SortMarkRect(row, col, rect, mark, ascending)) return;
    // An outlined triangle: lit on its right, shaded on its left, pointing the way of the order.
    CPen light(PS_SOLID, 1, GetSysColor(COLOR_BTNHIGHLIGHT)), shade(PS_SOLID, 1, GetSysColor(COLOR_BTNSHADOW));
    const int middle = (mark.left + mark.right) / 2;
    const int tip = ascending ? mark.top : mark.bottom, base = ascending ? mark.bottom : mark.top;
    CPen* old = dc->SelectObject(&shade);
    dc->MoveTo(middle, tip);
    dc->LineTo(mark.left, base);
    if (!ascending) dc->LineTo(mark.right, base);
    dc->SelectObject(&light);
    dc->MoveTo(middle, tip);
    dc->LineTo(mark.right, base);
    if (ascending) dc->LineTo(mark.left, base);
    dc->SelectObject(old);
  }

private:
  static constexpr int kMeasureDpi = 96, kBorder = 1;
  CIdxCtl* m_grid;
};

// The editing cells: they start with the person's raw value where its type has one.
class CIdxEditCtl : public CGXEditControl {
public:
  CIdxEditCtl(CIdxCtl* grid, UINT id, const char* name) : CGXEditControl(grid, id), m_grid(grid), m_name(name) {}
  const char* GetControlClass() const override { return m_name; }
  void SetEditText(HWND editor, const CString& text) override {
    ROWCOL row = 0, col = 0;
    m_grid->GetCurrentCell(&row, &col);
    CGXEditControl::SetEditText(editor, m_grid->EditingTextOf(row, col, text));
  }
  // Space opens the cell's link; every other key edits as usual.
  BOOL KeyPressed(UINT message, UINT key, UINT repeat, UINT flags) override {
    if (SpaceOpensLink(*m_grid, message, key)) return TRUE;
    return CGXEditControl::KeyPressed(message, key, repeat, flags);
  }

private:
  CIdxCtl* m_grid;
  const char* m_name;
};

}  // namespace IdxCells

namespace {

XPtr<XChPerson> PersonOfPosition(XChPosition* position) {
  XPtr<XChOffice> office;
  XPtr<XChPerson> person;
  if (position && position->GetOffice(&office) && office) office->GetPerson(&person);
  return person;
}

}  // namespace

// One fill: the persons met, each once.
struct CIdxCtl::CFill {
  CIdxCtl& grid;
  std::set<XChPerson*> met;
  void add(XChPerson* person) {
    if (person && met.insert(person).second) grid.m_persons.push_back({XPtr<XChPerson>(person)});
  }
};

BEGIN_MESSAGE_MAP(CIdxCtl, CGXGridWnd)
ON_WM_CONTEXTMENU()
ON_MESSAGE(CIdxCtl::UM_OPENURL, OnOpenUrl)
ON_MESSAGE(CIdxCtl::UM_REFRESHSTATE, OnRefreshState)
ON_MESSAGE(WM_MOUSEACTIVATE, OnMouseActivate)
END_MESSAGE_MAP()

CIdxCtl::CUpdateLock::CUpdateLock(CIdxCtl& grid) : m_grid(grid) {
  if (m_grid.m_lockOwner) return;
  m_grid.m_lockOwner = this;
  m_grid.GetParam()->SetLockUpdate(true);
}

CIdxCtl::CUpdateLock::~CUpdateLock() {
  if (m_grid.m_lockOwner != this) return;
  m_grid.m_lockOwner = nullptr;
  m_grid.GetParam()->SetLockUpdate(false);
  if (m_grid.GetSafeHwnd()) m_grid.Redraw();
}

CIdxCtl::CIdxCtl(XChartApp* app) : m_app(app) {}

CIdxCtl::~CIdxCtl() {
  if (m_pages) m_pages->ClosePreview();
}

CIdxCtl* CIdxCtl::doCrtChld(XChartApp* app, CWnd* parent, const RECT& rect, UINT id) {
  auto* grid = new CIdxCtl(app);
  if (!grid->Create(WS_CHILD | WS_VISIBLE, rect, parent, id)) {
    delete grid;
    return nullptr;
  }
  grid->OnInitialUpdate();
  return grid;
}

void CIdxCtl::OnInitialUpdate() {
  if (m_initialised) return;
  Initialize();
  using namespace IdxCells;
  RegisterControl(IDC_ASSIGN_ICON, new CAssgnIconCtl(this), u"ZTW Assign Icon Control");
  RegisterControl(IDC_VALUE, new CIdxValCtl(this), u"ZTW Idx Val Control");
  RegisterControl(IDC_PHOTO, new CIdxPhotoCtl(this), u"ZTW Idx Photo Ctl");
  if (GetAppKind() == 0) {
    RegisterControl(IDC_LINK_EDIT, new CIdxEditCtl(this, IDC_LINK_EDIT, "CXLinkEditCtl"), u"ZT Edit Control Link");
    RegisterControl(IDC_EDIT, new CIdxEditCtl(this, IDC_EDIT, "CGXZTEditControl"), u"ZT Edit Control");
    RegisterControl(IDC_DATE, new CIdxEditCtl(this, IDC_DATE, "CXLinkDateTimeCtl"), u"ZT Date Time Control");
    RegisterControl(IDC_MONEY, new CIdxEditCtl(this, IDC_MONEY, "CXLinkCurrencyCtl"), u"ZT Currency Control");
    RegisterControl(IDC_AMOUNT, new CIdxEditCtl(this, IDC_AMOUNT, "CXLinkAmountCtl"), u"ZT Amount Control");
  }
  CUpdateLock lock(*this);
  GetParam()->m_bAllowSelection = true;
  GetParam()->m_bMultipleSelection = true;
  CGXStyle standard;
  standard.SetControl(IDC_VALUE).SetReadOnly(GetAppKind() != 0);
  ChangeStandardStyle(standard, gxOverride);
  HideRows(0, 0);
  HideCols(0, 0);
  // The labels and the icons stay while the persons scroll; an icon selects its person's row.
  SetFrozenRows(kLabelRow);
  SetFrozenCols(kIconCol, kIconCol);
  // Unassigned persons are dragged out of the editing program only.
  if (GetAppKind() == 0) EnableOleDataSource(kDragFlags);
  m_pages = std::make_unique<CGridPages>(*this, m_app, [this] { PostMessage(UM_REFRESHSTATE, 0, LPARAM(this)); });
  m_initialised = true;
}

// The host and the panel ------------------------------------------------------------------------

CPersonsPalette* CIdxCtl::getPersonPalette() const { return dynamic_cast<CPersonsPalette*>(GetParent()); }

IDirectoryEdit* CIdxCtl::getIDirEdit() const {
  CPersonsPalette* panel = getPersonPalette();
  return panel ? panel->getIDirEdit() : nullptr;
}

XChart* CIdxCtl::getActiveXChart() const {
  CPersonsPalette* panel = getPersonPalette();
  return panel ? panel->getActiveXChart() : nullptr;
}

bool CIdxCtl::isEditableActiveXChart() const {
  CPersonsPalette* panel = getPersonPalette();
  return panel && panel->isEditableActiveXChart();
}

int CIdxCtl::GetAppKind() const {
  XBacking* backing = m_app ? m_app->getBacking() : nullptr;
  return backing ? backing->GetAppKind() : 2;
}

XLocaleInfo* CIdxCtl::locale() const { return m_app ? m_app->getLocaleInfo() : nullptr; }

bool CIdxCtl::canEditCells() const { return GetAppKind() == 0 && isEditableActiveXChart(); }

// Project, directory and columns ----------------------------------------------------------------

void CIdxCtl::setXProject(XProject* project) {
  if (IsEditing()) TransferCurrentCell();
  m_project = XPtr<XProject>(project);
  clearData();
}

void CIdxCtl::setXChIdx(XChIndex* directory) {
  if (IsEditing()) TransferCurrentCell();
  CUpdateLock lock(*this);
  initSortInfo(false);
  m_directory = XPtr<XChIndex>(directory);
  readDirectoryStyle();
  initColumnsInfo();
}

void CIdxCtl::readDirectoryStyle() {
  m_oddColour = m_evenColour = 0xFFFFFF;
  m_showGrid = false;
  CIndexStyle style;
  if (!m_directory || !m_directory->GetIndexStyle(style)) return;
  m_oddColour = IdxSolidColour(style.oddFill);
  m_evenColour = IdxSolidColour(style.evenFill);
  m_showGrid = style.showGrid != 0;
}

void CIdxCtl::initColumnsInfo() {
  m_columns.clear();
  if (m_directory) {
    XPtr<XIterator> items;
    m_directory->EnumItems(&items);
    for (XPtr<vlx::XObj> next; items && items->GetNext(&next);)
      if (auto* item = dynamic_cast<XChIndexItem*>(next.get())) m_columns.push_back(makeColumn(item));
  }
  updateMaxHeights();
  for (ROWCOL col = kFirstCol; col <= GetColCount(); ++col) {
    const int points = m_columns[col - kFirstCol].storedWidth > 0 ? m_columns[col - kFirstCol].storedWidth : 72;
    SetColWidth(col, col, int(kIdxScreenDpi * (points / 72.0) + 0.5));
  }
  doFitColWidths();
}

CIdxCtl::CIdxColumn CIdxCtl::makeColumn(XChIndexItem* item) {
  CIdxColumn column;
  column.item = XPtr<XChIndexItem>(item);
  if (m_project) m_project->GetFieldDef(item->GetId(), &column.fieldDef);
  ReadIdxItemStyle(item, XP_LABEL_TEXT, column.labelText);
  if (column.IsPicture()) ReadIdxItemStyle(item, XP_PICTURE, column.picture);
  else ReadIdxItemStyle(item, XP_TEXT, column.valueText);
  CIndexItemStyle width;
  if (item->GetIndexItemStyle(width) && (width.members & CIndexItemStyle::M_PARAM)) column.storedWidth = int(width.param);
  auto* named = dynamic_cast<XObject*>(item);
  column.label = named ? named->GetName() : CString();
  if (column.label.IsEmpty() && column.fieldDef) column.label = GetObjectName(column.fieldDef.get());
  if (column.label.IsEmpty()) column.label = u"--invalid name--";
  CFieldDefStyle definition;
  column.isLink = column.fieldDef && column.fieldDef->GetFieldDefStyle(definition) &&
                  (definition.flags & CFieldDefStyle::F_HYPERLINKED);
  buildCellStyles(column);
  return column;
}

void CIdxCtl::buildCellStyles(CIdxColumn& column) {
  ApplyIdxTextStyle(column.labelCell, column.labelText);
  column.labelCell.SetControl(IDC_VALUE).SetInterior(GetSysColor(COLOR_BTNFACE)).SetValue(column.label);
  column.labelCell.SetUserAttribute(kLabelMark, u"5").SetReadOnly(true);
  if (column.IsPicture()) {
    column.valueCell.SetControl(IDC_PHOTO).SetReadOnly(true);
    return;
  }
  ApplyIdxTextStyle(column.valueCell, column.valueText);
  const EFieldType type = column.Type();
  WORD control = IDC_VALUE;
  if (GetAppKind() == 0) {
    switch (type) {
      case eftText:
      case eftName: control = column.isLink ? IDC_LINK_EDIT : IDC_EDIT; break;
      case eftMoney: control = IDC_MONEY; break;
      case eftAmount: control = IDC_AMOUNT; break;
      case eftDate: control = IDC_DATE; break;
      default: break;
    }
  }
  column.valueCell.SetControl(control).SetReadOnly(control == IDC_VALUE);
}

void CIdxCtl::updateMaxHeights() {
  m_labelHeight = m_valueHeight = 0;
  for (const CIdxColumn& column : m_columns) {
    m_labelHeight = std::max(m_labelHeight, IdxFontPixels(column.labelText) + 2);
    if (!column.IsPicture()) m_valueHeight = std::max(m_valueHeight, IdxFontPixels(column.valueText) + 2);
  }
}

// Rows and columns -------------------------------------------------------------------------------

ROWCOL CIdxCtl::GetRowCount() { return m_directory ? ROWCOL(m_persons.size() + 1) : 0; }

ROWCOL CIdxCtl::GetColCount() { return m_directory ? ROWCOL(m_columns.size() + 1) : 0; }

CIdxCtl::CIdxEl* CIdxCtl::getIdxEl(ROWCOL row) {
  if (!m_directory || row < kFirstRow || row - kFirstRow >= m_persons.size()) return nullptr;
  return &m_persons[row - kFirstRow];
}

CIdxCtl::CIdxColumn* CIdxCtl::getIdxColumn(ROWCOL col) {
  if (!m_directory || col < kFirstCol || col - kFirstCol >= m_columns.size()) return nullptr;
  return &m_columns[col - kFirstCol];
}

bool CIdxCtl::getIdxColumnName(ROWCOL col, CString& name) {
  CIdxColumn* column = getIdxColumn(col);
  name = column ? column->label : CString();
  return column != nullptr;
}

XChPerson* CIdxCtl::PersonAt(ROWCOL row) {
  CIdxEl* element = getIdxEl(row);
  return element ? element->person.get() : nullptr;
}

XPtr<vlxpu::IPUPicture> CIdxCtl::PictureAt(ROWCOL row, ROWCOL col) {
  XChPerson* person = PersonAt(row);
  const CIdxColumn* column = getIdxColumn(col);
  XPtr<XChFieldVal> value;
  XVariant held;
  if (!person || !column || !column->IsPicture() || !person->GetFieldVal(column->fieldDef->GetId(), &value) || !value)
    return {};
  auto* data = dynamic_cast<XObject*>(value.get());
  if (!data || !data->GetValue(&held)) return {};
  return XPtr<vlxpu::IPUPicture>(dynamic_cast<vlxpu::IPUPicture*>(GetVariantObject(held)));
}

CRect CIdxCtl::PictureRect(const CRect& inner, const CPictureStyle& style) {
  constexpr DWORD kHorizontal = 0x6, kRight = 0x2, kCentre = 0x6;
  if (style.placement & CPictureStyle::F_STRETCHED) return inner;
  const DWORD align = style.placement & kHorizontal;
  CRect square = inner;
  if (inner.Width() <= inner.Height() || (align != kRight && align != kCentre)) {
    square.right = square.left + std::min(inner.Width(), inner.Height());
  } else if (align == kRight) {
    square.left = square.right - inner.Height();
  } else {
    square.left = inner.left + (inner.Width() - inner.Height()) / 2;
    square.right = square.left + inner.Height();
  }
  return square;
}

bool CIdxCtl::isOrphan(XChPerson* person) const {
  XChart* chart = getActiveXChart();
  return person && person->IsUnassigned(chart);
}

bool CIdxCtl::hasStoredWidths(ROWCOL& first, ROWCOL& last) {
  first = last = 0;
  for (ROWCOL col = kFirstCol; col <= GetColCount(); ++col)
    if (m_columns[col - kFirstCol].storedWidth > 0) {
      if (!first) first = col;
      last = col;
    }
  return first != 0;
}

bool CIdxCtl::findPrsn(XChPerson* person, ROWCOL& row) const {
  for (size_t i = 0; i < m_persons.size(); ++i)
    if (m_persons[i].person.get() == person) {
      row = ROWCOL(i + kFirstRow);
      return true;
    }
  return false;
}

bool CIdxCtl::findPrsnByUNID(LONGLONG id, ROWCOL& row) const {
  for (size_t i = 0; i < m_persons.size(); ++i)
    if (m_persons[i].person->GetKey64() == id) {
      row = ROWCOL(i + kFirstRow);
      return true;
    }
  return false;
}

// Cells ------------------------------------------------------------------------------------------

BOOL CIdxCtl::GetStyleRowCol(ROWCOL row, ROWCOL col, CGXStyle& style, GXModifyType how, int type) {
  const BOOL stored = CGXGridWnd::GetStyleRowCol(row, col, style, how, type);
  if (type < 0 || row == 0 || col == 0 || !m_directory) return stored;
  if (col == kIconCol) {
    style.SetControl(IDC_ASSIGN_ICON).SetReadOnly(true);
    if (row == kLabelRow) style.SetInterior(GetSysColor(COLOR_BTNFACE)).SetValue(u"0");
    else style.SetValue(isOrphan(PersonAt(row)) ? u"2" : u"1").SetInterior(row % 2 == 0 ? m_oddColour : m_evenColour);
    return TRUE;
  }
  CIdxColumn* column = getIdxColumn(col);
  if (!column) return stored;
  if (row == kLabelRow) {
    style.ChangeStyle(column->labelCell, gxOverride);
    ApplyIdxGridLines(style, m_showGrid);
    return TRUE;
  }
  XChPerson* person = PersonAt(row);
  if (!person) return stored;
  style.ChangeStyle(column->valueCell, gxOverride);
  fillValue(style, *column, person);
  style.SetInterior(row % 2 == 0 ? m_oddColour : m_evenColour);
  ApplyIdxGridLines(style, m_showGrid);
  return TRUE;
}

void CIdxCtl::fillValue(CGXStyle& style, const CIdxColumn& column, XChPerson* person) {
  style.SetValue(CString());
  XPtr<XChFieldVal> value;
  if (!column.fieldDef || !person->GetFieldVal(column.fieldDef->GetId(), &value) || !value) return;
  if (!column.IsPicture()) style.SetValue(GetFieldValText(value.get()));
  if (!column.isLink) return;
  CFieldValStyle own(CFieldValStyle::M_VALUE);
  if (value->GetFieldValStyle(own) && (own.members & CFieldValStyle::M_VALUE) && own.value.Tag() == XVariant::kText)
    style.SetUserAttribute(4, own.value.GetText());
}

// Filling ----------------------------------------------------------------------------------------

void CIdxCtl::clearData() {
  SetSelection(CGXRange());
  SetCurrentCell(0, 0);
  m_persons.clear();
}

bool CIdxCtl::finishFill(CFill&) {
  doSort();
  if (!m_persons.empty() && !m_columns.empty()) SetCurrentCell(kFirstRow, kFirstCol);
  return !m_persons.empty();
}

bool CIdxCtl::populateAllPersons(XChScenario* scenario, EAssigned which) {
  CUpdateLock lock(*this);
  clearData();
  CFill fill{*this, {}};
  XPtr<XIterator> persons;
  if (scenario) scenario->EnumPersons(&persons);
  for (XPtr<vlx::XObj> next; persons && persons->GetNext(&next);) {
    auto* person = dynamic_cast<XChPerson*>(next.get());
    if (!person) continue;
    const bool orphan = isOrphan(person);
    if (which == eaAll || (which == eaOrphans) == orphan) fill.add(person);
  }
  return finishFill(fill);
}

void CIdxCtl::extractPerson(XChPosition* position, void* context) {
  if (!(position->GetFlags(0) & kHiddenBox)) static_cast<CFill*>(context)->add(PersonOfPosition(position).get());
}

bool CIdxCtl::populateSubchart(XChSubChart* subChart) {
  CUpdateLock lock(*this);
  clearData();
  CFill fill{*this, {}};
  if (subChart) subChart->ForEachBox(&CIdxCtl::extractPerson, &fill, false, false);
  return finishFill(fill);
}

bool CIdxCtl::populateXChart(XChart* chart) {
  CUpdateLock lock(*this);
  clearData();
  CFill fill{*this, {}};
  if (chart) chart->ForEachBox(&CIdxCtl::extractPerson, &fill, 0, 0);
  return finishFill(fill);
}

bool CIdxCtl::populateDependants(const std::vector<XPtr<XChPosition>>& positions, bool withDependants,
                                 XChSubChart* limit) {
  CUpdateLock lock(*this);
  clearData();
  CFill fill{*this, {}};
  for (const XPtr<XChPosition>& position : positions) addPos(fill, position.get(), withDependants, limit);
  doSort();
  ROWCOL row = kFirstRow;
  if (positions.size() == 1) {
    ROWCOL found = 0;
    if (findPrsn(PersonOfPosition(positions.front().get()).get(), found)) row = found;
  }
  if (!m_persons.empty() && !m_columns.empty()) SetCurrentCell(row, kFirstCol);
  return !m_persons.empty();
}

void CIdxCtl::addPos(CFill& fill, XChPosition* position, bool withDependants, XChSubChart* limit) {
  if (!position) return;
  if (limit) {
    XPtr<XChSubChart> own;
    if (!position->GetSubChart(&own) || own.get() != limit) return;
  }
  if (!(position->GetFlags(0) & kHiddenBox)) fill.add(PersonOfPosition(position).get());
  if (!withDependants) return;
  LONG assistants = 0;
  const LONG children = position->GetChildCount(&assistants);
  for (LONG i = 0; i < assistants; ++i) {
    XPtr<XChPosition> assistant;
    if (position->GetAssistant(i, &assistant) >= 0 && assistant) addPos(fill, assistant.get(), true, limit);
  }
  for (LONG i = 0; i < children; ++i) {
    XPtr<XChPosition> child;
    if (position->GetChild(i, &child) >= 0 && child) addPos(fill, child.get(), true, limit);
  }
  XPtr<XChSubChart> continued;
  XPtr<XChPosition> top;
  if (!limit && position->GetOpenedSubChart(&continued, &top) && top && top.get() != position)
    addPos(fill, top.get(), true, nullptr);
}

bool CIdxCtl::updateCreatedItems(XUpdator* updator) {
  if (!isOrphansVisible() || !updator) return false;
  CUpdateLock lock(*this);
  XPtr<XIterator> created;
  if (updator->EnumChanged(1, kIdxPersonsClass, &created))
    for (XPtr<vlx::XObj> next; created && created->GetNext(&next);) {
      ROWCOL row = 0;
      if (auto* person = dynamic_cast<XChPerson*>(next.get()); person && !findPrsn(person, row))
        m_persons.push_back({XPtr<XChPerson>(person)});
    }
  return true;
}

void CIdxCtl::deletePrsn(XChPerson* person) {
  CUpdateLock lock(*this);
  std::erase_if(m_persons, [&](const CIdxEl& element) { return element.person.get() == person; });
}

void CIdxCtl::updatePrsnLink(XChPerson* person) {
  ROWCOL row = 0;
  if (findPrsn(person, row) && GetSafeHwnd() && !isLocked()) Redraw();
}

// Sizes ------------------------------------------------------------------------------------------

int CIdxCtl::GetRowHeight(ROWCOL row) {
  const int kit = CGXGridWnd::GetRowHeight(row);
  if (row == 0 || !m_directory) return kit;
  if (row == kLabelRow) return std::max(kit, m_labelHeight) + 4;
  return std::max(kit, m_valueHeight) + 2;
}

int CIdxCtl::GetColWidth(ROWCOL col) {
  if (m_directory && col == kIconCol) return kIconWidth;
  return CGXGridWnd::GetColWidth(col);
}

void CIdxCtl::doFitColWidths() {
  if (GetColCount() < 2) return;
  ROWCOL first = 0, last = 0;
  if (!hasStoredWidths(first, last)) ResizeColWidthsToFit(CGXRange(kLabelRow, kFirstCol, GetRowCount(), GetColCount()));
  doLayoutColumns();
}

void CIdxCtl::doLayoutColumns() {
  if (!m_initialised || m_columns.size() != 1 || !GetSafeHwnd()) return;
  CRect client;
  GetClientRect(&client);
  const int room = client.Width() - kIconWidth - 1;
  if (GetColWidth(kFirstCol) < room) SetColWidth(kFirstCol, kFirstCol, room);
}

BOOL CIdxCtl::OnTrackColWidthMove(ROWCOL col, int width) { return col >= kFirstCol && width >= 3; }

void CIdxCtl::OnEndTracking(ROWCOL rowOrCol, int hit) {
  if (hit == GX_VERTLINE && rowOrCol >= kFirstCol) doSetIdxColWidth(rowOrCol, GetColWidth(rowOrCol));
}

void CIdxCtl::doSetIdxColWidth(ROWCOL col, int width) {
  CIdxColumn* column = getIdxColumn(col);
  IDirectoryEdit* edit = getIDirEdit();
  if (GetAppKind() != 0 || !column || width <= 2) return;
  const int points = int(width * 72.0 / kIdxScreenDpi + 0.5);
  column->storedWidth = points;
  if (edit) edit->changeColumnWidth(column->item.get(), points, 0);
}

// Printing ---------------------------------------------------------------------------------------

bool CIdxCtl::canPrint() { return m_directory && GetRowCount() > 0 && m_pages; }

bool CIdxCtl::doPrint() {
  if (!canPrint()) return false;
  if (IsEditing()) TransferCurrentCell();
  return m_pages->Print(this, m_directory ? GetObjectName(m_directory.get()) : CString());
}

bool CIdxCtl::PrintTo(CPrinterDC& dc) {
  if (!canPrint()) return false;
  return m_pages->PrintTo(dc, GetObjectName(m_directory.get()), nullptr);
}

bool CIdxCtl::doPrintPreview() {
  if (!canPrint()) return false;
  if (IsEditing()) TransferCurrentCell();
  if (!m_pages->Preview()) return false;
  if (m_app) m_app->setIPrintFromPreviewOwner(this);
  return true;
}

CZTPrintPreview* CIdxCtl::GetPreview() const { return m_pages ? m_pages->GetPreview() : nullptr; }

LRESULT CIdxCtl::OnRefreshState(WPARAM, LPARAM grid) {
  if (grid == LPARAM(this) && m_app && m_app->getIPrintFromPreviewOwner() == this) m_app->setIPrintFromPreviewOwner(nullptr);
  return 0;
}

// The sort mark ----------------------------------------------------------------------------------

bool CIdxCtl::SortMarkRect(ROWCOL row, ROWCOL col, const CRect& cell, CRect& mark, bool& ascending) const {
  if (row != kLabelRow || IsPrinting() || !needMarkSort(col, ascending)) return false;
  const int side = std::max(0, (cell.Height() - 8) & ~1);
  if (side < 4) return false;
  mark = CRect(cell.left + 4, cell.top + (cell.Height() - side) / 2, cell.left + 4 + side, cell.top + (cell.Height() - side) / 2 + side);
  return true;
}

CRect CIdxCtl::GetCellTextRect(ROWCOL row, ROWCOL col, const CRect& text) {
  CRect mark;
  bool ascending = true;
  if (!SortMarkRect(row, col, text, mark, ascending)) return text;
  CRect moved = text;
  moved.left = mark.right + 4;
  return moved;
}

// The prompt -------------------------------------------------------------------------------------

bool CIdxCtl::needClickMsg() const { return !isViewerApp() && m_project && !m_directory && !IsPrinting(); }

CString CIdxCtl::PromptText() const {
  CString text;
  AfxLoadString(GetAppKind() == 0 ? IDS_CREATE_DIRECTORY : IDS_NO_DIRECTORIES, text);
  return text;
}

void CIdxCtl::OnDrawTopDC(CDC* dc) {
  if (!needClickMsg() || !GetSafeHwnd()) return;
  CRect client;
  GetClientRect(&client);
  LOGFONT face{};
  face.lfHeight = -11;
  face.lfWeight = 400;
  face.lfUnderline = 1;
  SetFixedText(face.lfFaceName, u"Arial");
  CFont font;
  font.CreateFontIndirect(&face);
  CFont* old = dc->SelectObject(&font);
  XLocaleInfo* info = locale();
  dc->SetTextColor(GetAppKind() == 0 && info ? info->GetURLLinkColor() : 0);
  dc->SetBkMode(TRANSPARENT);
  const CString text = PromptText();
  const CSize size = dc->GetTextExtent(text.GetString(), text.GetLength());
  // Where the prompt is clicked: the client's middle as high as the text, taller by the lines the
  // text would take in a narrower client.
  m_promptRect = client;
  int height = size.cy;
  if (client.Width() > 0 && client.Width() < size.cx) height *= size.cx / client.Width() + 1;
  if (height <= client.Height()) {
    m_promptRect.top = client.CenterPoint().y - height / 2;
    m_promptRect.bottom = m_promptRect.top + height;
  }
  dc->TextOut(std::max(0, (client.Width() - size.cx) / 2), std::max(0, (client.Height() - size.cy) / 2), text.GetString(),
              text.GetLength());
  dc->SelectObject(old);
}
