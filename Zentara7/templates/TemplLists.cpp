#include "templates/TemplLists.h"

#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <QApplication>
#include <QGuiApplication>
#include <QListView>
#include <QScreen>
#include <QStyle>
#include <QWidget>

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "VLZtxx/files/ProjectFiles.h"
#include "ZTChart/elements/chart/CZTChart.h"
#include "ZTChart/richtext/RichHelper.h"
#include "ZTViewCtrl/XChartApp.h"
#include "platform/Sync.h"
#include "platform/gdi/CDC.h"
#include "platform/ui/Cursor.h"
#include "platform/ui/FrameControls.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/WinApp.h"
#include "templates/TemplPalette.h"
#include "vlx/XBacking.h"

namespace fs = std::filesystem;

namespace {

constexpr const WCHAR* kSection = u"TemplStg";
constexpr const WCHAR* kActiveList = u"ActiveList";
constexpr UINT IDS_DELETE_TEMPLATES = 363;
constexpr int kListIdBase = 100;
constexpr int kProductVersion = 7;

std::string ListPathText(const CString& text) { return ToUtf8(std::u16string_view(text.GetString(), size_t(text.GetLength()))); }
CString ListWide(const fs::path& path) { return FromUtf8(path.string()); }

bool EndsWithNoCase(const CString& text, const WCHAR* tail) {
  const int length = int(std::char_traits<WCHAR>::length(tail));
  return text.GetLength() >= length && text.Right(length).CompareNoCase(tail) == 0;
}

// The placeholder shown until a thumbnail comes, and where one cannot be added.
void AddPlaceholder(CImageList& images, int width, int height) {
  CBitmap placeholder;
  if (!placeholder.CreateBitmap(width, height)) return;
  QImage pixels(width, height, QImage::Format_ARGB32);
  pixels.fill(0xFFFFFFFF);
  for (int x = 0; x < width; ++x) pixels.setPixel(x, 0, 0xFFC0C0C0), pixels.setPixel(x, height - 1, 0xFFC0C0C0);
  for (int y = 0; y < height; ++y) pixels.setPixel(0, y, 0xFFC0C0C0), pixels.setPixel(width - 1, y, 0xFFC0C0C0);
  placeholder.CreateFromPixels(pixels);
  images.Add(&placeholder, CLR_NONE);
}

}  // namespace

// --- CTmplListCtrl

BOOL CTmplListCtrl::CreateList(CTmplShortcutBar* bar, int kind, int width, int height) {
  m_bar = bar;
  m_kind = kind;
  m_width = width;
  m_height = height;
  if (!Create(WS_CHILD | WS_VISIBLE | LVS_SINGLESEL, CRect(), bar, UINT(kListIdBase + kind))) return FALSE;
  SetView(LV_VIEW_ICON);
  SetExtendedStyle(GetExtendedStyle() | LVS_EX_INFOTIP);
  SetIconSpacing(88, 70);
  m_images.Create(width, height, ILC_COLOR32 | ILC_MASK, 1, 1);
  AddPlaceholder(m_images, width, height);
  SetImageList(&m_images, LVSIL_NORMAL);
  SetImgColorMask(kBackground);
  setDragController(new CTemplListDragController(this));
  RegisterDragDrop();
  return TRUE;
}

CString CTmplListCtrl::GetPathOf(int row) const {
  const size_t parameter = size_t(GetItemData(row));
  return row >= 0 && row < GetItemCount() && parameter < m_paths.size() ? m_paths[parameter] : CString();
}

CString CTmplListCtrl::GetNameOf(int row) const {
  const size_t parameter = size_t(GetItemData(row));
  return row >= 0 && row < GetItemCount() && parameter < m_names.size() ? m_names[parameter] : CString();
}

CString CTmplListCtrl::GetSelectedPath() const {
  if (getSelectedCount() != 1) return CString();
  return GetPathOf(getFirstSelectedIndex());
}

int CTmplListCtrl::RowOfParameter(size_t parameter) const {
  for (int row = 0; row < GetItemCount(); ++row)
    if (size_t(GetItemData(row)) == parameter) return row;
  return -1;
}

void CTmplListCtrl::AddItem(std::unique_ptr<CTmplItem> item, bool lookUp) {
  if (!item) return;
  int row = -1;
  if (lookUp) {
    const auto found = std::find_if(m_paths.begin(), m_paths.end(),
                                    [&](const CString& path) { return path.CompareNoCase(item->path) == 0; });
    if (found != m_paths.end()) row = RowOfParameter(size_t(found - m_paths.begin()));
  }
  int image = m_images.Add(item->thumbnail.get(), kBackground);
  if (row < 0) {
    const size_t parameter = m_paths.size();
    m_paths.push_back(item->path);
    m_names.push_back(item->name);
    m_descriptions.push_back(item->infoText);
    const int at = InsertItem(std::clamp(item->index, 0, GetItemCount()), u"", image < 0 ? 0 : image);
    SetItemData(at, DWORD_PTR(parameter));
  } else {
    const size_t parameter = size_t(GetItemData(row));
    m_paths[parameter] = item->path;
    m_names[parameter] = item->name;
    m_descriptions[parameter] = item->infoText;
    const int shown = GetItemImage(row);
    if (image >= 0 && shown > 0) {
      m_images.Copy(shown, image);
      m_images.Remove(image);
      RedrawItems();
    } else if (image >= 0) {
      SetItemImage(row, image);
    }
  }
  if (lookUp) Sort();
}

void CTmplListCtrl::FillBatch(std::unique_ptr<CTemplBatch> batch) {
  Clear();
  if (!batch) return;
  for (std::unique_ptr<CTmplItem>& item : *batch) AddItem(std::move(item), false);
  Sort();
}

void CTmplListCtrl::Clear() {
  DeleteAllItems();
  m_hot = m_pressed = -1;
  m_pressInside = false;
  while (m_images.GetImageCount() > 1) m_images.Remove(m_images.GetImageCount() - 1);
  m_paths.clear();
  m_names.clear();
  m_descriptions.clear();
}

int CTmplListCtrl::Compare(LPARAM first, LPARAM second, LPARAM self) {
  const auto* list = reinterpret_cast<const CTmplListCtrl*>(self);
  const size_t a = size_t(first), b = size_t(second);
  if (a >= list->m_paths.size() || b >= list->m_paths.size()) return 0;
  if (const int order = list->m_descriptions[a].CompareNoCase(list->m_descriptions[b])) return order;
  return list->m_paths[a].CompareNoCase(list->m_paths[b]);
}

void CTmplListCtrl::Sort() {
  SortItems(&CTmplListCtrl::Compare, DWORD_PTR(this));
  RedrawItems();
}

bool CTmplListCtrl::DeleteSelected() {
  if (getSelectedCount() < 1) return false;
  if (AfxMessageBox(IDS_DELETE_TEMPLATES, MB_YESNO | MB_ICONEXCLAMATION) != IDYES) return false;
  std::vector<int> gone;
  for (int row = GetNextItem(-1, LVNI_SELECTED); row >= 0; row = GetNextItem(row, LVNI_SELECTED)) {
    std::error_code error;
    if (fs::remove(ListPathText(GetPathOf(row)), error) && !error) gone.push_back(row);
  }
  for (auto row = gone.rbegin(); row != gone.rend(); ++row) DeleteItem(*row);
  return !gone.empty();
}

int CTmplListCtrl::AddFileInPlace(const CString& path) {
  int position = GetItemCount();
  std::unique_ptr<CTmplItem> item =
      CTmplShortcutBar::MakeItem(m_bar ? m_bar->GetApp() : nullptr, path, m_kind, m_width, m_height, true, position);
  if (!item) return -1;
  AddItem(std::move(item), true);
  for (int row = 0; row < GetItemCount(); ++row)
    if (GetPathOf(row).CompareNoCase(path) == 0) return row;
  return -1;
}

bool CTmplListCtrl::canBeginDrag() {
  ITemplateHost* host = m_bar ? m_bar->GetHost() : nullptr;
  return getSelectedCount() == 1 && host && host->HasActiveChartView();
}

CRect CTmplListCtrl::GetFrameRect(int row) const {
  CRect icon;
  if (row < 0 || !GetItemRect(row, &icon, LVIR_ICON)) return CRect();
  icon.DeflateRect(8, 2);
  return icon;
}

CRect CTmplListCtrl::GetButtonRect(int row) const {
  CRect icon;
  if (row < 0 || !GetItemRect(row, &icon, LVIR_ICON)) return CRect();
  const int width = QApplication::style()->pixelMetric(QStyle::PM_ScrollBarExtent);
  CRect button(icon.right - width, icon.top + 2, icon.right, icon.bottom - 2);
  button.OffsetRect(-8, 0);
  return button;
}

void CTmplListCtrl::RedrawRow(int row) {
  CRect icon;
  if (row < 0 || !GetItemRect(row, &icon, LVIR_ICON) || !GetSafeHwnd()) return;
  // The icons are painted by the view over the list, whose viewport gets the update.
  if (auto* icons = GetSafeHwnd()->findChild<QListView*>()) {
    QWidget* viewport = icons->viewport();
    viewport->update(QRect(viewport->mapFrom(GetSafeHwnd(), QPoint(icon.left, icon.top)), QSize(icon.Width(), icon.Height())));
  }
}

void CTmplListCtrl::OnMouseMove(CPoint point) {
  if (m_pressed < 0) {
    const int row = HitTest(point);
    if (row == m_hot) return;
    const int old = m_hot;
    m_hot = row;
    RedrawRow(old);
    RedrawRow(row);
    return;
  }
  const bool inside = GetButtonRect(m_pressed).PtInRect(point);
  if (inside == m_pressInside) return;
  m_pressInside = inside;
  RedrawRow(m_pressed);
}

bool CTmplListCtrl::OnLButtonDown(CPoint point) {
  if (m_hot < 0 || m_hot >= GetItemCount() || !GetButtonRect(m_hot).PtInRect(point)) return false;
  m_pressed = m_hot;
  m_pressInside = true;
  SetFocus();
  RedrawRow(m_pressed);
  return true;
}

bool CTmplListCtrl::OnLButtonUp(CPoint point) {
  if (m_pressed < 0) return false;
  const int row = m_pressed;
  const bool inside = m_pressInside && GetButtonRect(row).PtInRect(point);
  m_pressed = -1;
  m_pressInside = false;
  RedrawRow(row);
  if (!inside || row >= GetItemCount()) return true;
  ClearSelection();
  SelectItem(row);
  CRect icon;
  GetItemRect(row, &icon, LVIR_ICON);
  CPoint at = icon.TopLeft();
  ClientToScreen(&at);
  const QScreen* screen = QGuiApplication::screenAt(QPoint(at.x, at.y));
  if (!screen) screen = QGuiApplication::primaryScreen();
  if (screen && at.x > screen->geometry().center().x()) {
    at = CPoint(icon.right, icon.top);
    ClientToScreen(&at);
  }
  if (CWnd* palette = m_bar ? m_bar->GetPalette() : nullptr)
    palette->SendMessage(WM_CONTEXTMENU, WPARAM(GetSafeHwnd()), MAKEPOINTLPARAM(at.x, at.y));
  return true;
}

void CTmplListCtrl::OnMouseLeave() {
  if (m_pressed >= 0 || m_hot < 0) return;
  const int old = m_hot;
  m_hot = -1;
  RedrawRow(old);
}

void CTmplListCtrl::DrawHotRow(CDC* dc) {
  const CRect frame = GetFrameRect(m_hot);
  if (frame.IsRectEmpty()) return;
  dc->FillSolidRect(frame.left, frame.top, frame.Width(), 1, 0);
  dc->FillSolidRect(frame.left, frame.bottom - 1, frame.Width(), 1, 0);
  dc->FillSolidRect(frame.left, frame.top, 1, frame.Height(), 0);
  dc->FillSolidRect(frame.right - 1, frame.top, 1, frame.Height(), 0);
  // The desktop offers no visual themes here, so the button has the classic look.
  CRect button = GetButtonRect(m_hot);
  const bool pressed = m_pressed == m_hot && m_pressInside;
  DrawFrameControl(dc, &button, DFC_SCROLL, DFCS_SCROLLDOWN | (pressed ? DFCS_PUSHED | DFCS_FLAT : 0));
}

LRESULT CTmplListCtrl::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_MOUSEMOVE:
      OnMouseMove(CPoint(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)));
      // While the button is held down the moves belong to it, not to the list's selection.
      return m_pressed >= 0 ? 1 : 0;
    case WM_LBUTTONDOWN:
      return OnLButtonDown(CPoint(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam))) ? 1 : 0;
    case WM_LBUTTONUP:
      return OnLButtonUp(CPoint(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam))) ? 1 : 0;
    case WM_MOUSELEAVE:
      OnMouseLeave();
      return 0;
    case WM_KILLFOCUS:
      // A tip hidden for a press comes back once the list is left.
      SetExtendedStyle(GetExtendedStyle() | LVS_EX_INFOTIP);
      break;
    case TM_TEMPLATE_ITEM:
      AddItem(std::unique_ptr<CTmplItem>(reinterpret_cast<CTmplItem*>(lParam)), true);
      return 0;
    case TM_TEMPLATE_BATCH:
      if (!wParam) {
        if (m_bar) m_bar->StopScan();
        return 0;
      }
      FillBatch(std::unique_ptr<CTemplBatch>(reinterpret_cast<CTemplBatch*>(lParam)));
      return 0;
    case OCM_NOTIFY: {
      const auto* header = reinterpret_cast<const NMHDR*>(lParam);
      if (header->code == NM_DBLCLK && m_bar) {
        const auto* notice = reinterpret_cast<const NMLISTVIEW*>(lParam);
        if (notice->iItem >= 0) {
          ClearSelection();
          SelectItem(notice->iItem);
          ITemplateHost* host = m_bar->GetHost();
          m_bar->Apply(m_kind != 0 && host && host->SelectionHoldsBox() ? 0 : 8);
        }
        return 0;
      }
      if (header->code == NM_CUSTOMDRAW) {
        auto* draw = reinterpret_cast<NMCUSTOMDRAW*>(lParam);
        if (draw->dwDrawStage == CDDS_ITEMPOSTPAINT && int(draw->dwItemSpec) == m_hot && !isMyDrag() && draw->hdc)
          DrawHotRow(draw->hdc);
        return 0;
      }
      if (header->code == LVN_GETINFOTIP) {
        auto* tip = reinterpret_cast<NMLVGETINFOTIP*>(lParam);
        const CString name = GetNameOf(tip->iItem);
        if (tip->pszText && tip->cchTextMax > 0) {
          const int used = int(std::char_traits<WCHAR>::length(tip->pszText));
          const int count = std::clamp(tip->cchTextMax - 1 - used, 0, name.GetLength());
          std::copy_n(name.GetString(), count, tip->pszText + used);
          tip->pszText[used + count] = 0;
        }
        return 0;
      }
      break;
    }
    case WM_CONTEXTMENU:
      if (m_bar && m_bar->GetPalette()) return m_bar->GetPalette()->SendMessage(WM_CONTEXTMENU, wParam, lParam);
      return 0;
    default:
      break;
  }
  return CXOleDragListCtrl::WindowProc(message, wParam, lParam);
}

// --- CTmplShortcutBar

struct CTmplShortcutBar::WorkRecord {
  XChartApp* app = nullptr;
  CTmplListCtrl* lists[3] = {};
  CEvent* stop = nullptr;
  CString folder;
  int width = 0, height = 0;
  CEvent started;
};

CTmplShortcutBar::CTmplShortcutBar(XChartApp* app, ITemplateHost* host, CWnd* palette)
    : m_app(app), m_host(host), m_palette(palette) {}

CTmplShortcutBar::~CTmplShortcutBar() {
  m_mouseWatch.reset();
  StopScan();
}

BOOL CTmplShortcutBar::CreateBar(int width, int height) {
  if (!Create(WS_CHILD | WS_VISIBLE, CRect(), m_palette, kBarId)) return FALSE;
  SetFontFace(u"Tahoma", 12);
  for (int kind = 0; kind < 3; ++kind) {
    auto list = std::make_unique<CTmplListCtrl>();
    if (!list->CreateList(this, kind, width, height)) continue;
    CString caption;
    AfxLoadString(UINT(kCaptions[kind]), caption);
    AddBar(list.get(), caption);
    m_lists[kind] = std::move(list);
  }
  m_mouseWatch = std::make_unique<CMouseWatch>([this](UINT message, HWND window) { OnLeftButton(message, window); });
  int stored = int(AfxGetApp() ? AfxGetApp()->GetProfileInt(kSection, kActiveList, 0) : 0);
  if (stored < 0 || stored > 2) stored = 0;
  ActivateList(stored);
  return TRUE;
}

CTmplListCtrl* CTmplShortcutBar::GetList(int kind) const { return kind >= 0 && kind < 3 ? m_lists[kind].get() : nullptr; }

void CTmplShortcutBar::ActivateList(int kind) {
  for (int bar = 0; bar < GetBarCount(); ++bar)
    if (GetBarWnd(bar) == GetList(kind)) ActivateBar(bar);
}

CTmplListCtrl* CTmplShortcutBar::GetActiveList() const {
  return dynamic_cast<CTmplListCtrl*>(GetBarWnd(GetActiveIndex()));
}

bool CTmplShortcutBar::CanApply() const {
  const CTmplListCtrl* list = GetActiveList();
  return list && list->getSelectedCount() == 1 && m_host && m_host->HasActiveChartView();
}

bool CTmplShortcutBar::Apply(int mode) {
  if (!CanApply()) return false;
  CWaitCursor wait;
  return m_host->ApplyTemplateToActiveView(GetActiveList()->GetSelectedPath(), mode);
}

bool CTmplShortcutBar::Delete() {
  CTmplListCtrl* list = GetActiveList();
  return list && list->DeleteSelected();
}

void CTmplShortcutBar::OnLeftButton(UINT message, HWND window) {
  bool inList = false;
  for (QWidget* widget = window; widget && !inList; widget = widget->parentWidget())
    for (const auto& list : m_lists) inList |= list && list->GetSafeHwnd() == widget;
  if (message == WM_LBUTTONDOWN && !inList) return;
  for (const auto& list : m_lists) {
    if (!list || !list->GetSafeHwnd()) continue;
    const DWORD style = list->GetExtendedStyle();
    list->SetExtendedStyle(message == WM_LBUTTONDOWN ? style & ~LVS_EX_INFOTIP : style | LVS_EX_INFOTIP);
  }
}

void CTmplShortcutBar::Close() {
  m_mouseWatch.reset();
  if (CTmplListCtrl* list = GetActiveList(); list && AfxGetApp())
    AfxGetApp()->WriteProfileInt(kSection, kActiveList, list->GetKind());
  StopScan();
}

LRESULT CTmplShortcutBar::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_CONTEXTMENU && m_palette) {
    return m_palette->SendMessage(WM_CONTEXTMENU, wParam, lParam);
  }
  return CShortcutBar::WindowProc(message, wParam, lParam);
}

LONG CTmplShortcutBar::TemplateKindOf(const CProjectFileInfo& info) {
  const LONG fileType = info.fileType & 0xFFFF;
  const bool isTemplate =
      fileType == eflTemplate4 || fileType == eflTemplate5 || fileType == eflTemplate6 || fileType == eflTemplate7;
  return isTemplate ? int16_t(info.fileType >> 16) : LONG(ettNone);
}

std::unique_ptr<CTmplItem> CTmplShortcutBar::MakeItem(XChartApp* app, const CString& path, int kind, int width,
                                                       int height, bool oneAtATime, int& position) {
  if (!EndsWithNoCase(path, u".ztxt")) return nullptr;
  CMutex* mutex = app ? app->GetTemplateReadingMutex() : nullptr;
  if (mutex) mutex->Lock();
  std::unique_ptr<CTmplItem> item;
  CProjectFileInfo info;
  if (XGetProjectFileInfo(&info, path.GetString(), CProjectFileInfo::kMaskVersion | CProjectFileInfo::kMaskKeys |
                                                        CProjectFileInfo::kMaskThirdKey | CProjectFileInfo::kMaskTexts) == 0 &&
      TemplateKindOf(info) == kind && (info.fileVersion >> 16) == kProductVersion) {
    std::unique_ptr<CBitmap> bitmap(
        CZTChart::createThumbnail(app, path.GetString(), ETemplateType(kind), CSize(width, height), oneAtATime));
    if (bitmap) {
      item = std::make_unique<CTmplItem>(bitmap.release(), path, ListWide(fs::path(ListPathText(path)).stem()), position++);
      item->infoText = info.texts[0];
    }
  }
  if (mutex) mutex->Unlock();
  return item;
}

bool CTmplShortcutBar::StartScan(int width, int height) {
  StopScan();
  CString folder;
  XBacking* backing = m_app ? m_app->getBacking() : nullptr;
  std::error_code error;
  if (!backing || !backing->GetTemplatesPath(ettDesign, folder, true) || folder.IsEmpty() ||
      fs::directory_iterator(ListPathText(folder), error) == fs::directory_iterator() || error) {
    for (auto& list : m_lists)
      if (list) list->Clear();
    return false;
  }
  WorkRecord record;
  record.app = m_app;
  for (int kind = 0; kind < 3; ++kind) record.lists[kind] = m_lists[kind].get();
  record.folder = folder;
  record.width = width;
  record.height = height;
  m_stop = std::make_unique<CEvent>(true, false);
  record.stop = m_stop.get();
  m_thread = std::make_unique<CThread>(&CTmplShortcutBar::ThreadProc, &record);
  if (!m_thread->Resume()) {
    m_thread.reset();
    m_stop.reset();
    return false;
  }
  // The record lives on this stack until the thread has copied it.
  record.started.Wait(-1);
  if (onScanChanged) onScanChanged();
  return true;
}

void CTmplShortcutBar::StopScan() {
  if (m_stop) {
    m_stop->SetEvent();
    if (m_thread) m_thread->Join();
    m_thread.reset();
    m_stop.reset();
    if (onScanChanged) onScanChanged();
  }
  for (auto& list : m_lists)
    if (list) FreeQueued(list.get());
}

void CTmplShortcutBar::FreeQueued(CTmplListCtrl* list) {
  if (!list->GetSafeHwnd()) return;
  MSG queued;
  while (::PeekMessage(&queued, list->GetSafeHwnd(), TM_TEMPLATE_BATCH, TM_TEMPLATE_BATCH, PM_REMOVE))
    delete reinterpret_cast<CTemplBatch*>(queued.lParam);
  while (::PeekMessage(&queued, list->GetSafeHwnd(), TM_TEMPLATE_ITEM, TM_TEMPLATE_ITEM, PM_REMOVE))
    delete reinterpret_cast<CTmplItem*>(queued.lParam);
}

DWORD CTmplShortcutBar::ThreadProc(void* argument) {
  // The lowest priority the thread may take; a refusal leaves it as it is.
  (void)::setpriority(PRIO_PROCESS, id_t(::syscall(SYS_gettid)), 19);
  ScanBody(*static_cast<WorkRecord*>(argument));
  CRichHelper::ReleaseRichEdit();
  return 0;
}

void CTmplShortcutBar::ScanBody(WorkRecord& shared) {
  WorkRecord record;
  record.app = shared.app;
  std::copy(std::begin(shared.lists), std::end(shared.lists), std::begin(record.lists));
  record.stop = shared.stop;
  record.folder = shared.folder;
  record.width = shared.width;
  record.height = shared.height;
  shared.started.SetEvent();
  CTmplListCtrl* design = record.lists[0];
  if (!design || design->GetKind() != 0) return;
  CString box, branch;
  if (!ScanFolder(record, record.folder, design, true, &box, &branch)) return;
  if (!box.IsEmpty() && record.lists[1] && !ScanFolder(record, box, record.lists[1], true, nullptr, nullptr)) return;
  if (!branch.IsEmpty() && record.lists[2] && !ScanFolder(record, branch, record.lists[2], false, nullptr, nullptr))
    return;
  ::PostMessage(design->GetSafeHwnd(), TM_TEMPLATE_BATCH, 0, 0);
}

bool CTmplShortcutBar::ScanFolder(WorkRecord& record, const CString& folder, CTmplListCtrl* list, bool batchMode,
                                  CString* boxFolder, CString* branchFolder) {
  const fs::path root(ListPathText(folder));
  const fs::path boxPath = root / "Box", branchPath = root / "Branch";
  auto batch = std::make_unique<CTemplBatch>();
  int position = 0;
  std::error_code error;
  for (fs::directory_iterator it(root, error), end; !error && it != end; it.increment(error)) {
    if (record.stop->Wait(0)) return false;
    const fs::path& path = it->path();
    const std::string name = path.filename().string();
    const bool hidden = !name.empty() && (name[0] == '.' || name.back() == '~');
    std::error_code kindError;
    if (it->is_directory(kindError)) {
      if (!boxFolder) continue;
      const CString found = ListWide(path);
      if (found.CompareNoCase(ListWide(boxPath)) == 0) *boxFolder = found + u"/";
      else if (found.CompareNoCase(ListWide(branchPath)) == 0) *branchFolder = found + u"/";
      continue;
    }
    if (hidden || !it->is_regular_file(kindError)) continue;
    std::unique_ptr<CTmplItem> item =
        MakeItem(record.app, ListWide(path), list->GetKind(), record.width, record.height, !batchMode, position);
    if (!item) continue;
    if (batchMode) {
      batch->push_back(std::move(item));
    } else if (::PostMessage(list->GetSafeHwnd(), TM_TEMPLATE_ITEM, WPARAM(list), LPARAM(item.get()))) {
      item.release();
    }
  }
  if (batchMode && ::PostMessage(list->GetSafeHwnd(), TM_TEMPLATE_BATCH, WPARAM(list), LPARAM(batch.get())))
    batch.release();
  return true;
}
