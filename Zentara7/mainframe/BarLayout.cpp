#include "mainframe/BarLayout.h"

#include <QWidget>
#include <algorithm>
#include <cmath>

#include "ZTViewCtrl/DockingWndTabbed.h"
#include "ZTViewCtrl/TabbedBarInfo.h"
#include "platform/ui/MenuBarKit.h"
#include "platform/ui/MiniDockFrame.h"

namespace {

enum EBarKind : int { kOtherBar = 0, kToolbar = 1, kDockingWindow = 2 };
constexpr int kShareScale = 10000;

const CString kId(u"ID"), kKind(u"Kind"), kVisible(u"Visible"), kFloating(u"Floating"), kDockBar(u"DockBar"),
    kRow(u"Row"), kColumn(u"Column"), kShare(u"Share"), kSize(u"Size"), kFloatX(u"FloatX"), kFloatY(u"FloatY"),
    kPaletteCount(u"paletteCount"), kPaletteActive(u"paletteActive"), kPaletteParent(u"paletteParent"),
    kPaletteArray(u"paletteArray");

int Property(const SECPersistentTreeNode& node, const CString& name, int fallback = 0) {
  int value = fallback;
  node.GetProperty(name, value);
  return value;
}

// The menu bar and the dock bars keep their places.
EBarKind KindOf(CControlBar* bar) {
  if (dynamic_cast<CDockingWndTabbed*>(bar)) return kDockingWindow;
  if (dynamic_cast<SECCustomToolBar*>(bar) && !dynamic_cast<SECMDIMenuBar*>(bar)) return kToolbar;
  return kOtherBar;
}

CString HexOf(const std::vector<uint8_t>& bytes) {
  static constexpr char16_t kDigits[] = u"0123456789ABCDEF";
  std::u16string text;
  for (uint8_t byte : bytes) text += {kDigits[byte >> 4], kDigits[byte & 15]};
  return CString(text.c_str());
}

// Whole bytes of the hex text; a damaged text gives what reads before the damage.
std::vector<uint8_t> BytesOf(const CString& text) {
  auto digit = [](char16_t c) -> int {
    if (c >= u'0' && c <= u'9') return c - u'0';
    if (c >= u'A' && c <= u'F') return c - u'A' + 10;
    return -1;
  };
  std::vector<uint8_t> bytes;
  for (int i = 0; i + 1 < text.GetLength(); i += 2) {
    const int high = digit(text[i]), low = digit(text[i + 1]);
    if (high < 0 || low < 0) break;
    bytes.push_back(uint8_t(high << 4 | low));
  }
  return bytes;
}

}  // namespace

const CString CMainFrameBarLayout::BarsNode(u"Bars");
const CString CMainFrameBarLayout::BarNode(u"Bar");

bool IsBarShown(const CControlBar* bar) { return bar && bar->GetSafeHwnd() && !bar->GetSafeHwnd()->isHidden(); }

std::vector<CDockingWndTabbed*> CMainFrameBarLayout::DockingWindows() const {
  std::vector<CDockingWndTabbed*> windows;
  for (CControlBar* bar : m_frame.GetControlBars())
    if (auto* window = dynamic_cast<CDockingWndTabbed*>(bar)) windows.push_back(window);
  std::ranges::sort(windows, {}, [](CDockingWndTabbed* window) { return window->GetDlgCtrlID(); });
  return windows;
}

int CMainFrameBarLayout::CreateDockingWindows(std::vector<TZTDockBar> records) {
  const std::vector<CDockingWndTabbed*> before = DockingWindows();
  const int result = m_manager.CreateInitialWorkSpace(records.data(), int(records.size()));
  size_t next = 0;
  for (CDockingWndTabbed* window : DockingWindows()) {
    if (std::ranges::find(before, window) != before.end() || next >= records.size()) continue;
    m_given[window->GetDlgCtrlID()] = records[next++].palettes;
  }
  HideEmptyWindows();
  return result;
}

void CMainFrameBarLayout::HideEmptyWindows() {
  for (CDockingWndTabbed* window : DockingWindows()) {
    // Palettes made without a tab show nothing until they are shown.
    const bool empty = std::ranges::none_of(window->GetPaletteList(), [](const auto& entry) { return entry.second; });
    if (empty && IsBarShown(window)) m_frame.ShowControlBar(window, FALSE, TRUE);
  }
}

void CMainFrameBarLayout::HideBars() {
  for (CControlBar* bar : m_frame.GetControlBars())
    if (KindOf(bar) != kOtherBar) m_frame.ShowControlBar(bar, FALSE, TRUE);
}

CMainFrameBarLayout::Place CMainFrameBarLayout::PlaceOf(CControlBar* bar) {
  Place place;
  CDockBar* dockBar = bar->m_pDockBar;
  if (!dockBar) return place;
  if (dockBar->IsFloatingDockBar()) {
    place.floating = true;
    CRect rect;
    (dockBar->GetParent() ? dockBar->GetParent() : bar)->GetWindowRect(&rect);
    place.floatAt = rect.TopLeft();
    return place;
  }
  place.dockBarId = UINT(dockBar->GetDlgCtrlID());
  for (CControlBar* held : dockBar->m_arrBars) {
    if (held == bar) return place;
    if (held) {
      ++place.column;
    } else {
      ++place.row;
      place.column = 0;
    }
  }
  return place;
}

void CMainFrameBarLayout::SaveBar(SECPersistentTreeNode& node, CControlBar* bar) {
  const Place place = PlaceOf(bar);
  node.SetProperty(kId, bar->GetDlgCtrlID());
  node.SetProperty(kKind, KindOf(bar));
  node.SetProperty(kVisible, IsBarShown(bar));
  node.SetProperty(kFloating, place.floating);
  node.SetProperty(kDockBar, int(place.dockBarId));
  node.SetProperty(kRow, place.row);
  node.SetProperty(kColumn, place.column);
  node.SetProperty(kFloatX, int(place.floatAt.x));
  node.SetProperty(kFloatY, int(place.floatAt.y));
  auto* window = dynamic_cast<CDockingWndTabbed*>(bar);
  if (!window) return;
  node.SetProperty(kShare, int(std::lround(window->m_fRowShare * kShareScale)));
  node.SetProperty(kSize, window->m_nDockSize);
  const std::vector<TZTPaletteEntry> entries = StoredEntries(window);
  node.SetProperty(kPaletteCount, int(entries.size()));
  node.SetProperty(kPaletteActive, window->GetActivePaletteID());
  node.SetProperty(kPaletteParent, window->m_nLastParentId);
  node.SetProperty(kPaletteArray, HexOf(CZTTabbedBarInfoEx::EncodeEntries(entries)));
}

std::vector<TZTPaletteEntry> CMainFrameBarLayout::StoredEntries(CDockingWndTabbed* window) const {
  std::vector<TZTPaletteEntry> entries;
  for (const auto& [palette, shown] : window->GetPaletteList()) entries.emplace_back(palette->GetID(), shown);
  const auto given = m_given.find(window->GetDlgCtrlID());
  if (given == m_given.end()) return entries;
  for (const TZTPaletteEntry& entry : given->second) {
    const bool listed = std::ranges::find(entries, entry.first, &TZTPaletteEntry::first) != entries.end();
    if (!listed && !m_manager.GetPalette(entry.first)) entries.push_back(entry);
  }
  return entries;
}

void CMainFrameBarLayout::SaveBars(SECPersistentTreeNode& frameNode) {
  SECPersistentTreeNode* bars = frameNode.AddChild(BarsNode);
  for (CControlBar* bar : m_frame.GetControlBars())
    if (bar->GetDlgCtrlID() && !dynamic_cast<CDockBar*>(bar) && !dynamic_cast<SECMDIMenuBar*>(bar))
      SaveBar(*bars->AddChild(BarNode), bar);
}

void CMainFrameBarLayout::RestoreBars(const SECPersistentTreeNode& frameNode) {
  const SECPersistentTreeNode* bars = frameNode.FindChild(BarsNode);
  if (!bars) return;
  std::vector<const SECPersistentTreeNode*> toolbars, windows;
  for (const auto& child : bars->GetChildren()) {
    if (child->GetNodeName() != BarNode) continue;
    const int kind = Property(*child, kKind, -1);
    if (kind == kDockingWindow) {
      windows.push_back(child.get());
    } else if (CControlBar* bar = m_frame.GetControlBar(UINT(Property(*child, kId)))) {
      if (kind == kToolbar) toolbars.push_back(child.get());
      else m_frame.ShowControlBar(bar, Property(*child, kVisible), TRUE);
    }
  }
  // Rows fill from their first column on.
  auto order = [](const SECPersistentTreeNode* node) {
    return std::tuple(Property(*node, kDockBar), Property(*node, kRow), Property(*node, kColumn));
  };
  std::ranges::stable_sort(toolbars, {}, order);
  for (const SECPersistentTreeNode* node : toolbars) RestoreToolbar(*node, m_frame.GetControlBar(UINT(Property(*node, kId))));
  std::ranges::stable_sort(windows, {}, [](const SECPersistentTreeNode* node) { return Property(*node, kId); });
  RestoreDockingWindows(windows);
  m_frame.RecalcLayout();
}

void CMainFrameBarLayout::RestoreToolbar(const SECPersistentTreeNode& node, CControlBar* bar) {
  if (!bar) return;
  if (Property(node, kFloating)) {
    m_frame.FloatControlBar(bar, CPoint(Property(node, kFloatX), Property(node, kFloatY)), bar->GetBarStyle() & CBRS_ALIGN_ANY);
  } else if (m_frame.GetDockBar(UINT(Property(node, kDockBar)))) {
    m_frame.DockControlBarEx(bar, UINT(Property(node, kDockBar)), Property(node, kColumn), Property(node, kRow), 1.0f, 0);
  }
  m_frame.ShowControlBar(bar, Property(node, kVisible), TRUE);
}

void CMainFrameBarLayout::RestoreDockingWindows(const std::vector<const SECPersistentTreeNode*>& nodes) {
  if (nodes.empty()) return;
  std::vector<TZTDockBar> records;
  for (const SECPersistentTreeNode* node : nodes) records.push_back(RecordOf(*node));
  std::vector<CDockingWndTabbed*> windows = DockingWindows();
  const bool same = std::ranges::equal(windows, nodes, {}, &CDockingWndTabbed::GetDlgCtrlID,
                                       [](const SECPersistentTreeNode* node) { return Property(*node, kId); });
  if (same) {
    // The windows stay and go back to their places with their palettes.
    for (size_t i = 0; i < windows.size(); ++i) {
      CDockingWndTabbed* window = windows[i];
      const TZTDockBar& record = records[i];
      window->FillTabs(record.palettes);
      m_given[window->GetDlgCtrlID()] = record.palettes;
      if (record.docked)
        m_frame.DockControlBarEx(window, record.dockBarId, record.column, record.row, record.share, record.size);
      m_frame.ShowControlBar(window, record.visible, TRUE);
    }
  } else {
    // Other windows than the frame's: the stored ones replace them.
    m_manager.DestroyPaletteManager();
    m_given.clear();
    CreateDockingWindows(records);
    windows = DockingWindows();
  }
  for (size_t i = 0; i < windows.size() && i < nodes.size(); ++i) {
    const SECPersistentTreeNode& node = *nodes[i];
    CDockingWndTabbed* window = windows[i];
    const int active = Property(node, kPaletteActive, -1);
    if (active > 0 && window->FindTab(unsigned(active), nullptr, nullptr)) window->ShowPaletteTab(unsigned(active));
    window->m_nLastParentId = Property(node, kPaletteParent, -1);
    if (!records[i].docked)
      m_frame.FloatControlBar(window, CPoint(Property(node, kFloatX), Property(node, kFloatY)), CBRS_ALIGN_RIGHT);
  }
  HideEmptyWindows();
}

TZTDockBar CMainFrameBarLayout::RecordOf(const SECPersistentTreeNode& node) const {
  CString array;
  node.GetProperty(kPaletteArray, array);
  const std::vector<uint8_t> bytes = BytesOf(array);
  TZTDockBar record;
  record.palettes = CZTTabbedBarInfoEx::DecodeEntries(bytes.data(), bytes.size());
  record.visible = Property(node, kVisible) != 0;
  record.docked = !Property(node, kFloating) && m_frame.GetDockBar(UINT(Property(node, kDockBar)));
  record.dockBarId = record.docked ? UINT(Property(node, kDockBar)) : AFX_IDW_DOCKBAR_LEFT;
  record.column = Property(node, kColumn);
  record.row = Property(node, kRow);
  record.share = float(std::clamp(Property(node, kShare, kShareScale), 1, kShareScale)) / kShareScale;
  record.size = std::max(Property(node, kSize), 0);
  return record;
}
