#include "ZTViewCtrl/XFindByPhoto.h"

#include <QEvent>
#include <QResizeEvent>
#include <QWidget>

#include <algorithm>
#include <iterator>
#include <memory>

#include "ImgKit/IZtImage.h"
#include "ZTChart/elements/chart/CZTSelection.h"
#include "ZTChart/elements/content/CComparer.h"
#include "ZTChart/view/CZTView.h"
#include "ZTChart/view/ISelectionChange.h"
#include "ZTViewCtrl/DockingWndTabbed.h"
#include "ZTViewCtrl/FindHolder.h"
#include "controls/find/FindMatcher.h"
#include "platform/gdi/CBitmap.h"
#include "platform/gdi/ResourceImages.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Cursor.h"
#include "platform/ui/MsgMap.h"
#include "vlx/IPUPicture.h"
#include "vlx/XChFieldDef.h"
#include "vlx/XChPosition.h"
#include "vlx/XChart.h"
#include "vlx/XChartWalk.h"
#include "vlx/XData.h"
#include "vlx/XIterator.h"
#include "vlx/XProject.h"
#include "vlx/XUpdator.h"

namespace {

constexpr DWORD kPhotoRadio = BS_AUTORADIOBUTTON | WS_TABSTOP;
constexpr DLGITEMTEMPLATE kPhotoItems[] = {
    {EDlgItemKind::Text, CXFindByPhoto::IDC_PROMPT, u"Select a photo to find:", 7, 7, 216, 8, 0},
    {EDlgItemKind::ListView, CXFindByPhoto::IDC_PHOTOS, u"", 7, 18, 216, 72,
     LVS_ICON | LVS_SINGLESEL | LVS_SHOWSELALWAYS | LVS_AUTOARRANGE | WS_BORDER | WS_TABSTOP},
    {EDlgItemKind::Button, CXFindByPhoto::IDC_SCOPE_GROUP, u"Search &where:", 7, 94, 160, 49, BS_GROUPBOX | WS_GROUP},
    {EDlgItemKind::Button, CXFindByPhoto::IDC_ENTIRE_CHART, u"Entire c&hart", 14, 105, 100, 10, kPhotoRadio | WS_GROUP},
    {EDlgItemKind::Button, CXFindByPhoto::IDC_ACTIVE_SUBCHART, u"Active su&b-chart", 14, 117, 100, 10, kPhotoRadio},
    {EDlgItemKind::Button, CXFindByPhoto::IDC_SELECTION, u"&Selection", 14, 129, 100, 10, kPhotoRadio},
    {EDlgItemKind::Button, IDCANCEL, u"&Close", 173, 129, 50, 14, BS_PUSHBUTTON | WS_GROUP | WS_TABSTOP},
    {EDlgItemKind::Button, CXFindByPhoto::IDC_FIND, u"&Find", 173, 111, 50, 14, BS_DEFPUSHBUTTON | WS_TABSTOP},
    {EDlgItemKind::Text, CXFindByPhoto::IDC_FIND_IN_LABEL, u"Find &In:", 173, 94, 50, 8, 0},
    {EDlgItemKind::ComboBox, CXFindByPhoto::IDC_FIND_IN, u"", 173, 103, 50, 60, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP},
    {EDlgItemKind::Button, CXFindByPhoto::IDC_NAVIGATE, u"&Navigate Immediately", 173, 80, 50, 10,
     BS_AUTOCHECKBOX | WS_TABSTOP},
};
constexpr DLGTEMPLATE kPhotoTemplate{CXFindByPhoto::IDD, u"Find by Photo", WS_CHILD, 230, 150, u"MS Shell Dlg", 8, kPhotoItems,
                                std::size(kPhotoItems)};
// The scope buttons, in the order of the remembered rectangles.
constexpr int kPhotoScopeButtons[] = {CXFindByPhoto::IDC_ENTIRE_CHART, CXFindByPhoto::IDC_ACTIVE_SUBCHART,
                                 CXFindByPhoto::IDC_SELECTION};
constexpr COLORREF kPhotoWhite = RGB(255, 255, 255);
// The docking window's state in which the palette shows its Close button.
constexpr int kPhotoCloseState = 3;
constexpr int kPhotoCloseOffset = 3;

// The hidden "Find In:" list's entries and their item data.
struct PhotoFindInEntry {
  const WCHAR* text;
  int data;
};
constexpr PhotoFindInEntry kPhotoFindIn[] = {{u"Current sub-chart", 0}, {u"Current hierarchy", 1}, {u"All chart", 2}};

// Tells the dialog of its size changes: as a palette it is a plain child window.
class CPhotoSizeWatch : public QObject {
public:
  CPhotoSizeWatch(CWnd& dialog, QWidget* widget) : QObject(widget), m_dialog(dialog) {}

protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Resize) {
      const QSize size = static_cast<QResizeEvent*>(event)->size();
      m_dialog.SendMessage(WM_SIZE, SIZE_RESTORED, MAKELPARAM(WORD(size.width()), WORD(size.height())));
    }
    return false;
  }

private:
  CWnd& m_dialog;
};

XChPerson* PhotoPersonOf(XChPosition* box, XPtr<XChPerson>& held) {
  XPtr<XChOffice> office;
  if (!box || !box->GetOffice(&office) || !office || !office->GetPerson(&held)) return nullptr;
  return held.get();
}

}  // namespace

// --- CMyListCtrl

BEGIN_MESSAGE_MAP(CMyListCtrl, CListCtrl)
ON_WM_SETCURSOR()
ON_WM_DESTROY()
END_MESSAGE_MAP()

CMyListCtrl::CMyListCtrl()
    : m_hCursor(LoadCursor(nullptr, MAKEINTRESOURCEW(IDC_PHOTO_CURSOR))), m_hArrow(LoadCursor(nullptr, IDC_ARROW)) {}

CMyListCtrl::~CMyListCtrl() { DestroyPhotoCursor(); }

void CMyListCtrl::DestroyPhotoCursor() {
  if (m_hCursor) DestroyCursor(m_hCursor);
  m_hCursor = nullptr;
}

BOOL CMyListCtrl::SubclassDlgItem(int id, CWnd* dialog) {
  CWnd* item = dialog ? dialog->GetDlgItem(id) : nullptr;
  if (!item || !item->GetSafeHwnd()) return FALSE;
  Attach(item->GetSafeHwnd());
  SetDlgCtrlID(id);
  return TRUE;
}

HCURSOR CMyListCtrl::CursorAt(CPoint point) const {
  return HitTest(point) >= 0 && m_hCursor ? m_hCursor : m_hArrow;
}

BOOL CMyListCtrl::OnSetCursor(CWnd*, UINT, UINT) {
  POINT at{};
  GetCursorPos(&at);
  CPoint point(at);
  ScreenToClient(&point);
  ::SetCursor(CursorAt(point));
  return TRUE;
}

void CMyListCtrl::OnDestroy() { DestroyPhotoCursor(); }

// --- CXFindByPhoto

BEGIN_MESSAGE_MAP(CXFindByPhoto, CHelpDlg)
ON_NOTIFY(NM_CLICK, CXFindByPhoto::IDC_PHOTOS, OnClickList)
ON_NOTIFY(NM_DBLCLK, CXFindByPhoto::IDC_PHOTOS, OnDblClickList)
ON_NOTIFY(LVN_ITEMCHANGED, CXFindByPhoto::IDC_PHOTOS, OnItemChangedList)
ON_BN_CLICKED(CXFindByPhoto::IDC_ENTIRE_CHART, OnEntireChart)
ON_BN_CLICKED(CXFindByPhoto::IDC_ACTIVE_SUBCHART, OnActiveSubChart)
ON_BN_CLICKED(CXFindByPhoto::IDC_SELECTION, OnSelection)
ON_BN_CLICKED(CXFindByPhoto::IDC_FIND, OnFind)
ON_WM_SIZE()
ON_WM_DESTROY()
END_MESSAGE_MAP()

CXFindByPhoto::CXFindByPhoto(IPaletteManager* manager) : CHelpDlg(kPhotoTemplate), CZTPalette(manager) {}

CXFindByPhoto::~CXFindByPhoto() {
  UnregisterFrom(m_pApp);
  m_found.clear();
  m_persons.clear();
}

bool CXFindByPhoto::doCreate(XChartApp* app, CWnd* parent) {
  m_pApp = app;
  m_pParentWnd = parent;
  if (!parent || !CreateDialogWindow(parent->GetSafeHwnd(), true)) return false;
  QWidget* widget = GetSafeHwnd();
  GetClientRect(&m_windowRect);
  // The docking window sizes the palette.
  widget->setMinimumSize(0, 0);
  widget->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
  m_sizeWatch = new CPhotoSizeWatch(*this, widget);
  widget->installEventFilter(m_sizeWatch);
  m_listRect = ItemRect(IDC_PHOTOS);
  m_groupRect = ItemRect(IDC_SCOPE_GROUP);
  m_closeRect = ItemRect(IDCANCEL);
  for (size_t i = 0; i < std::size(kPhotoScopeButtons); ++i) m_scopeRects[i] = ItemRect(kPhotoScopeButtons[i]);
  OnInitDialog();
  RegisterIn(app);
  SetEnableState(false);
  widget->show();
  return true;
}

BOOL CXFindByPhoto::OnInitDialog() {
  CHelpDlg::OnInitDialog();
  m_list.SubclassDlgItem(IDC_PHOTOS, this);
  for (int id : {int(IDC_NAVIGATE), int(IDC_FIND), int(IDC_FIND_IN), int(IDC_FIND_IN_LABEL)})
    if (CWnd* item = GetDlgItem(id)) item->ShowWindow(SW_HIDE);
  SetChecked(IDC_ACTIVE_SUBCHART, true);
  SetChecked(IDC_NAVIGATE, true);
  EnableItem(IDC_SELECTION, HasSelectedBoxes());
  m_images.Create(kPhotoSize, kPhotoSize, ILC_COLOR24 | ILC_MASK, 10, 5);
  if (auto* findIn = dynamic_cast<CComboBox*>(GetDlgItem(IDC_FIND_IN))) {
    for (const PhotoFindInEntry& entry : kPhotoFindIn) findIn->SetItemData(findIn->AddString(entry.text), DWORD_PTR(entry.data));
    findIn->SetCurSel(0);
  }
  // One pixel to the right makes the layout run once.
  const CRect place = ItemRect(0);
  MoveWindow(place.left + 1, place.top, place.Width(), place.Height());
  return TRUE;
}

HICON CXFindByPhoto::GetIcon() {
  static HICON icon = LoadIcon(nullptr, MAKEINTRESOURCEW(IDI_PALETTE));
  return icon;
}

CSize CXFindByPhoto::GetPreferFloatingSize() { return CSize(450, m_windowRect.Height() + 10); }

CSize CXFindByPhoto::GetMinFloatingSize() { return CSize(450, m_windowRect.Height() + 10); }

// Showing ------------------------------------------------------------------------------------

void CXFindByPhoto::ShowFindDlg() {
  if (!GetSafeHwnd()) return;
  ShowWindow(SW_SHOW);
  if (auto* manager = dynamic_cast<CPaletteManager*>(m_pPaletteManager)) manager->ShowPalette(kPaletteId);
}

void CXFindByPhoto::HideFind() {
  if (!GetSafeHwnd()) return;
  ShowWindow(SW_HIDE);
  if (auto* manager = dynamic_cast<CPaletteManager*>(m_pPaletteManager)) manager->ClosePalette(kPaletteId);
}

void CXFindByPhoto::OnAfterHideShow(bool shown) {
  m_bShown = shown;
  if (shown && m_bRefreshPending && m_pProject) {
    FillPhoto();
    m_bRefreshPending = false;
  }
}

void CXFindByPhoto::OnOK() { OnFind(); }

void CXFindByPhoto::OnCancel() { HideFind(); }

// Data ---------------------------------------------------------------------------------------

void CXFindByPhoto::SetSelector(ISelectAction* selector) {
  m_selector = selector;
  auto* window = dynamic_cast<CWnd*>(selector);
  m_selectorWindow = window ? window->GetSafeHwnd() : nullptr;
}

ISelectAction* CXFindByPhoto::Selector() const { return m_selector && m_selectorWindow ? m_selector : nullptr; }

void CXFindByPhoto::ChangeData(XProject* project, XChSubChart* subChart, CZTView*) {
  m_pProject = project;
  m_subChart = XPtr<XChSubChart>(subChart);
  SetEnableState(true);
  m_bRefreshPending = true;
  if (m_bShown) {
    FillPhoto();
    m_bRefreshPending = false;
  }
}

void CXFindByPhoto::ClearFind() {
  SetSelector(nullptr);
  m_pProject = nullptr;
  m_subChart = XPtr<XChSubChart>();
  m_found.clear();
  m_persons.clear();
  m_lastClicked = -1;
  if (m_list.GetSafeHwnd()) m_list.DeleteAllItems();
  m_images.Remove(-1);
  SetEnableState(false);
}

void CXFindByPhoto::SetEnableState(bool enable) {
  for (int id : {int(IDC_PHOTOS), int(IDC_ENTIRE_CHART), int(IDC_ACTIVE_SUBCHART), int(IDCANCEL)}) EnableItem(id, enable);
  EnableItem(IDC_SELECTION, enable && HasSelectedBoxes());
}

bool CXFindByPhoto::HasPhotoFieldDef() {
  if (!m_pProject) return false;
  XPtr<XIterator> definitions;
  m_pProject->EnumFieldDefs(&definitions);
  vlx::XObj* next = nullptr;
  bool found = false;
  for (; definitions && definitions->GetNext(&next); next = nullptr) {
    XPtr<vlx::XObj> held;
    held.Attach(next);
    if (auto* definition = dynamic_cast<XChFieldDef*>(next); definition && definition->GetType() == eftPicture) found = true;
  }
  return found;
}

bool CXFindByPhoto::HasSelectedBoxes() {
  auto* view = dynamic_cast<CZTView*>(Selector());
  return view && view->HasSelectedPositions();
}

bool CXFindByPhoto::IsThisPersonAlreadyAdded(XChPerson* person) const {
  if (!person) return false;
  return std::ranges::any_of(m_persons, [person](const XPtr<XChPerson>& held) { return held.get() == person; });
}

// Notices ------------------------------------------------------------------------------------

void CXFindByPhoto::OnItemsChanged(XUpdator*) {
  if (m_pProject) ChangeData(m_pProject, m_subChart.get(), nullptr);
}

void CXFindByPhoto::OnSelectionChanged(ISelectionChange* change, CZTView* view) {
  if (view) SetSelector(view);
  const bool selected = HasSelectedBoxes();
  EnableItem(IDC_SELECTION, selected && m_pProject);
  if (!selected && IsChecked(IDC_SELECTION)) {
    SetChecked(IDC_SELECTION, false);
    SetChecked(IDC_ACTIVE_SUBCHART, true);
    m_scope = kActiveSubChart;
    m_bRefreshPending = true;
    if (m_bShown && m_pProject) {
      FillPhoto();
      m_bRefreshPending = false;
    }
  } else if (IsChecked(IDC_SELECTION)) {
    if (m_bShown) FillPhoto();
    else m_bRefreshPending = true;
  }
  if (change && (change->getXProject() != m_pProject || change->getXSubchart() != m_subChart.get()))
    ChangeData(change->getXProject(), change->getXSubchart(), view);
}

void CXFindByPhoto::OnDocumentOpened(XProject*) {}

void CXFindByPhoto::OnDocumentClosed(XProject*) { ClearFind(); }

// Scope --------------------------------------------------------------------------------------

void CXFindByPhoto::OnEntireChart() {
  if (m_scope == kEntireChart) return;
  m_scope = kEntireChart;
  if (!m_bShown) return;
  CWaitCursor wait;
  FillPhoto();
}

void CXFindByPhoto::OnActiveSubChart() {
  if (m_scope == kActiveSubChart) return;
  m_scope = kActiveSubChart;
  if (!m_bShown) return;
  CWaitCursor wait;
  FillPhoto();
}

void CXFindByPhoto::OnSelection() {
  m_scope = kSelection;
  if (m_bShown) FillPhoto();
}

// Filling ------------------------------------------------------------------------------------

void CXFindByPhoto::FillPhoto() {
  if (m_list.GetSafeHwnd()) m_list.DeleteAllItems();
  m_found.clear();
  m_persons.clear();
  m_images.Remove(-1);
  m_lastClicked = -1;
  if (!HasPhotoFieldDef() || !m_subChart) return;
  if (m_scope == kActiveSubChart) {
    XVisitListedSubChart(m_subChart.get(), &CheckBox, this);
  } else {
    XPtr<XChart> chart;
    m_subChart->GetChart(&chart);
    if (chart) chart->ForEachBox(&CheckBox, this, 0, 0);
  }
  if (!m_list.GetSafeHwnd()) return;
  m_list.SetImageList(&m_images, LVSIL_NORMAL);
  for (size_t i = 0; i < m_found.size(); ++i) {
    const CString label = LabelOf(m_found[i].get());
    m_list.InsertItem(int(i), label.GetString(), int(i));
  }
  m_list.Arrange();
}

void CXFindByPhoto::FillPersonPhoto() {
  if (m_list.GetSafeHwnd()) m_list.DeleteAllItems();
  m_found.clear();
  m_persons.clear();
  m_personPhotos.clear();
  m_images.Remove(-1);
  m_lastClicked = -1;
  if (!HasPhotoFieldDef() || !m_subChart) return;
  XPtr<XChart> chart;
  m_subChart->GetChart(&chart);
  XPtr<XChScenario> scenario;
  if (chart) chart->GetScenario(&scenario);
  XPtr<XIterator> persons;
  if (scenario) scenario->EnumPersons(&persons);
  const LONG nameId = m_pProject->GetRoleFieldDefId(1);
  for (XPtr<vlx::XObj> item; persons && persons->GetNext(&item) && item; item = nullptr) {
    auto* person = dynamic_cast<XChPerson*>(item.get());
    XPtr<XIterator> values;
    if (person) person->EnumFieldVals(&values);
    for (XPtr<vlx::XObj> held; values && values->GetNext(&held) && held; held = nullptr) {
      auto* value = dynamic_cast<XChFieldVal*>(held.get());
      auto* stored = dynamic_cast<XObject*>(held.get());
      XVariant picked;
      if (!value || value->GetType() != eftPicture || !stored || !stored->GetValue(&picked)) continue;
      auto* picture = dynamic_cast<vlxpu::IPUPicture*>(GetVariantObject(picked));
      IZtImage* image = picture ? picture->GetImage() : nullptr;
      std::unique_ptr<CBitmap> photo(image ? image->getThumbnail(kPhotoSize, kPhotoSize, true, kPhotoWhite) : nullptr);
      if (!photo || m_images.Add(photo.get(), kPhotoWhite) < 0) continue;
      TStruct entry{XPtr<vlxpu::IPUPicture>(picture), CString()};
      XPtr<XChFieldVal> name;
      auto* named = person->GetFieldVal(nameId, &name) && name ? dynamic_cast<XObject*>(name.get()) : nullptr;
      XVariant text;
      if (named && named->GetValue(&text) && text.Tag() == XVariant::kText) entry.name = text.GetText();
      m_personPhotos.push_back(std::move(entry));
      break;
    }
  }
  if (!m_list.GetSafeHwnd()) return;
  m_list.SetImageList(&m_images, LVSIL_NORMAL);
  for (size_t i = 0; i < m_personPhotos.size(); ++i) m_list.InsertItem(int(i), m_personPhotos[i].name.GetString(), int(i));
  m_list.Arrange();
}

void CXFindByPhoto::CheckBox(XChPosition* box, void* palette) {
  if (box && palette) static_cast<CXFindByPhoto*>(palette)->AddBox(box);
}

void CXFindByPhoto::AddBox(XChPosition* box) {
  if (IsChecked(IDC_SELECTION)) {
    auto* view = dynamic_cast<CZTView*>(Selector());
    CZTSelection* selection = view ? view->GetSelection() : nullptr;
    if (!selection || !selection->IsSelect(static_cast<const vlx::XObj*>(box))) return;
  }
  XPtr<XChPerson> person;
  if (IsThisPersonAlreadyAdded(PhotoPersonOf(box, person))) return;
  const LONG kind = box->GetKind();
  if (kind == 5 || kind == 6) return;
  for (LONG id : VisitIds(box)) {
    XPtr<XChField> field;
    if (!box->GetField(id, &field) || !field || field->GetType() != eftPicture) continue;
    XVariant value;
    GetFieldValue(field.get(), value);
    auto* picture = dynamic_cast<vlxpu::IPUPicture*>(GetVariantObject(value));
    IZtImage* image = picture ? picture->GetImage() : nullptr;
    std::unique_ptr<CBitmap> photo(image ? image->getThumbnail(kPhotoSize, kPhotoSize, true, kPhotoWhite) : nullptr);
    if (!photo || m_images.Add(photo.get(), kPhotoWhite) < 0) continue;
    m_found.emplace_back(box);
    m_persons.push_back(person);
    return;
  }
}

CString CXFindByPhoto::LabelOf(XChPosition* box) {
  XPtr<XChPerson> person;
  if (!m_pProject || !PhotoPersonOf(box, person)) return CString();
  XPtr<XChField> field;
  if (!box->GetField(m_pProject->GetRoleFieldDefId(1), &field) || !field || field->GetSchema() != efsName) return CString();
  std::u16string text = FindFieldText(field.get(), m_pProject->GetIFHolder()).str();
  std::erase_if(text, [](char16_t ch) { return ch == u'\r' || ch == u'\n'; });
  return CString(std::u16string_view(text));
}

// Navigation ---------------------------------------------------------------------------------

void CXFindByPhoto::Navigate(int item) {
  if (item < 0 || size_t(item) >= m_found.size()) return;
  if (ISelectAction* selector = Selector()) selector->doSelectAction(DWORD_PTR(m_found[size_t(item)].get()));
}

void CXFindByPhoto::OnClickList(NMHDR*, LRESULT* result) {
  m_bClick = true;
  m_bSuppressKeyboard = false;
  const int item = m_list.GetNextItem(-1, LVNI_SELECTED);
  m_lastClicked = item;
  if (item >= 0 && (IsChecked(IDC_NAVIGATE) || m_bDblClick)) Navigate(item);
  m_bClick = false;
  if (result) *result = 0;
}

void CXFindByPhoto::OnDblClickList(NMHDR*, LRESULT* result) {
  m_bDblClick = true;
  m_lastClicked = m_list.GetNextItem(-1, LVNI_SELECTED);
  Navigate(int(m_lastClicked));
  m_bDblClick = false;
  if (result) *result = 0;
}

void CXFindByPhoto::OnItemChangedList(NMHDR* header, LRESULT* result) {
  if (result) *result = 0;
  // The keyboard navigates only after a first click; a click tells of itself.
  if (m_bSuppressKeyboard || m_bClick) return;
  const int item = reinterpret_cast<NMLISTVIEW*>(header)->iItem;
  if (item < 0 || item == m_lastClicked) return;
  m_lastClicked = item;
  if (IsChecked(IDC_NAVIGATE)) Navigate(item);
}

void CXFindByPhoto::OnFind() {
  m_bDblClick = true;
  Navigate(m_list.GetNextItem(-1, LVNI_SELECTED));
  m_bDblClick = false;
}

// Layout -------------------------------------------------------------------------------------

void CXFindByPhoto::OnSize(UINT, int cx, int cy) {
  if (!m_list.GetSafeHwnd() || m_windowRect.IsRectEmpty()) return;
  const int rightGap = m_windowRect.right - m_listRect.right, bottomGap = m_windowRect.bottom - m_listRect.bottom;
  m_list.MoveWindow(CRect(m_listRect.left, m_listRect.top, std::max(m_listRect.left, cx - rightGap),
                          std::max(m_listRect.top, cy - bottomGap)));
  auto* info = dynamic_cast<IADPaletteInfo*>(GetParent());
  const bool closeShown = info && info->GetDockState() == kPhotoCloseState;
  const int dy = cy - m_windowRect.bottom + (closeShown ? kPhotoCloseOffset : 0);
  const auto moved = [dy](CRect place) {
    place.OffsetRect(0, dy);
    return place;
  };
  if (CWnd* group = GetDlgItem(IDC_SCOPE_GROUP)) group->MoveWindow(moved(m_groupRect));
  for (size_t i = 0; i < std::size(kPhotoScopeButtons); ++i)
    if (CWnd* button = GetDlgItem(kPhotoScopeButtons[i])) button->MoveWindow(moved(m_scopeRects[i]));
  if (CWnd* close = GetDlgItem(IDCANCEL)) {
    close->ShowWindow(closeShown ? SW_SHOW : SW_HIDE);
    CRect place = moved(m_closeRect);
    place.OffsetRect(cx - m_windowRect.right, 0);
    CRect overlap;
    if (!overlap.IntersectRect(place, moved(m_groupRect))) close->MoveWindow(place);
  }
  m_list.Arrange();
}

void CXFindByPhoto::OnDestroy() {
  UnregisterFrom(m_pApp);
  DetachFromManager();
}

// The palette goes with its window, however the window went.
void CXFindByPhoto::PostNcDestroy() {
  UnregisterFrom(m_pApp);
  m_pApp = nullptr;
  DetachFromManager();
  delete this;
}

// Controls -----------------------------------------------------------------------------------

bool CXFindByPhoto::IsChecked(int id) const {
  CWnd* item = GetDlgItem(id);
  return item && CButton(item->GetSafeHwnd()).GetCheck() == BST_CHECKED;
}

void CXFindByPhoto::SetChecked(int id, bool checked) {
  if (CWnd* item = GetDlgItem(id)) CButton(item->GetSafeHwnd()).SetCheck(checked ? BST_CHECKED : BST_UNCHECKED);
}

void CXFindByPhoto::EnableItem(int id, bool enable) {
  if (CWnd* item = GetDlgItem(id)) item->EnableWindow(enable);
}

// The control's rectangle in the dialog; for id 0 the dialog's own in its parent.
CRect CXFindByPhoto::ItemRect(int id) const {
  const CWnd* item = id ? GetDlgItem(id) : this;
  if (!item || !item->GetSafeHwnd()) return CRect();
  const QRect place = item->GetSafeHwnd()->geometry();
  return CRect(place.left(), place.top(), place.left() + place.width(), place.top() + place.height());
}
