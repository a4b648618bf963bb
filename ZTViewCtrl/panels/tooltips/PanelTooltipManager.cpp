#include "panels/tooltips/PanelTooltipManager.h"

#include "ZTChart/elements/boxes/CZTBox.h"
#include "ZTChart/elements/chart/CZTChart.h"
#include "VLZtxx/records/CProfileStyle.h"
#include "ZTChart/elements/chart/HitTestInfo.h"
#include "ZTChart/elements/content/CZTBoxElement.h"
#include "ZTChart/view/CZTView.h"
#include "panels/tooltips/CommentTooltip.h"
#include "panels/tooltips/HtmlProfileTooltip.h"
#include "panels/tooltips/StandardProfileTooltip.h"
#include "platform/ui/Cursor.h"
#include "vlx/XChPosition.h"
#include "vlx/XProject.h"

namespace {

constexpr UINT kInitialDelay = 500, kNeverPops = 0x7FFFFFFF;

}  // namespace

void CPanelTooltipManager::InstallMaker() {
  if (!CTooltipManager::HasMaker()) CTooltipManager::SetMaker([]() -> CTooltipManager* { return new CPanelTooltipManager(); });
}

CPanelTooltipManager::CPanelTooltipManager() = default;

CPanelTooltipManager::~CPanelTooltipManager() { m_window.RemoveAllTools(); }

void CPanelTooltipManager::SetZTChart(CZTChart* chart) {
  m_pChart = chart;
  if (chart) m_project = chart->GetXProject();
}

XChPosition* CPanelTooltipManager::GetXPosition() const { return m_pBox ? m_pBox->GetXPosition() : nullptr; }

CZTBaseTooltip* CPanelTooltipManager::GetCurrentRenderer() const {
  return m_index >= 0 ? m_renderers[m_index].get() : nullptr;
}

bool CPanelTooltipManager::Init(ETooltipType type, CWnd* view, CZTBox* box, const CRect& rect) {
  if (!view || (HasWindow() && m_window.IsWindowVisible())) return false;
  m_pBox = box;
  m_profile = nullptr;
  m_toolRect = rect;
  if (!InitializeTooltip(type, view)) return false;
  ArmAtCursor(view);
  return true;
}

bool CPanelTooltipManager::Init(ETooltipType type, CWnd* view, const CBoxHitTestInfo* hit) {
  if ((!view && !hit) || (HasWindow() && m_window.IsWindowVisible())) return false;
  m_profile = nullptr;
  if (hit && hit->GetHotSpotID() != -1 && m_project) m_project->GetProfile(hit->GetHotSpotID(), &m_profile);
  XChartApp* hub = AfxGetChartApp();
  CZTView* active = hub ? hub->getActiveView() : nullptr;
  CZTBoxElement* element = hit ? hit->GetElement() : nullptr;
  CZTBox* box = element ? element->GetZTBox() : nullptr;
  if (!view || !active || !box) return false;
  CDRect area = element->GetDrawRect();
  area.right = std::min(area.right, box->GetInnerRect().right);
  active->ABStoDP(area);
  POINT corners[2] = {{int(area.left), int(area.top)}, {int(area.right), int(area.bottom)}};
  if (active->GetSafeHwnd())
    for (POINT& corner : corners) active->ClientToScreen(&corner);
  m_toolRect = CRect(corners[0].x, corners[0].y, corners[1].x, corners[1].y);
  m_pBox = box;
  if (!InitializeTooltip(type, view)) return false;
  ArmAtCursor(view);
  return true;
}

void CPanelTooltipManager::ArmAtCursor(CWnd* view) {
  // The request comes while the pointer rests: the delay counts from here.
  POINT cursor{};
  GetCursorPos(&cursor);
  if (view->GetSafeHwnd()) view->ScreenToClient(&cursor);
  m_window.RelayEvent(MSG{view->GetSafeHwnd(), WM_MOUSEMOVE, 0, MAKEPOINTLPARAM(cursor.x, cursor.y)});
}

CZTBaseTooltip* CPanelTooltipManager::GetCurrentTooltipRender(ETooltipType type) {
  const int previous = m_index;
  m_index = -1;
  CProfileStyle style(CProfileStyle::M_PROFILE_TYPE);
  if (type == ettProfileTooltip && m_profile) {
    const bool html = m_profile->GetProfileStyle(style) && (style.members & CProfileStyle::M_PROFILE_TYPE) &&
                      style.profileType == CProfileStyle::PROFILE_HTML;
    m_index = html ? kHtmlProfile : kStandardProfile;
    if (!m_renderers[m_index])
      m_renderers[m_index] = html ? std::unique_ptr<CZTBaseTooltip>(std::make_unique<CHtmlProfileToolTip>())
                                  : std::make_unique<CStandardProfileTooltip>();
  }
  if (type == ettCommentTooltip) {
    m_index = kComment;
    if (!m_renderers[kComment]) m_renderers[kComment] = std::make_unique<CCommentTooltip>();
  }
  if (previous >= 0 && previous != m_index && m_renderers[previous])
    m_renderers[previous]->SetTopLeftPoint(CPoint(-1, -1));
  return GetCurrentRenderer();
}

bool CPanelTooltipManager::InitializeTooltip(ETooltipType type, CWnd* view) {
  CZTBaseTooltip* renderer = GetCurrentTooltipRender(type);
  if (!renderer) return false;
  m_type = type;
  HideTooltip();
  if (!m_window.FindTool(view)) {
    if (!m_window.Create(view, TRUE)) return false;
    m_window.AddTool(PPTOOLINFO{view, 0, CRect(0, 0, INT_MAX, INT_MAX), renderer});
    m_window.SetDelayTime(TTDT_INITIAL, kInitialDelay);
    m_window.SetDelayTime(TTDT_AUTOPOP, kNeverPops);
  } else {
    m_window.SetToolUserData(view, renderer);
  }
  m_window.SetHoldRect(m_toolRect);
  renderer->SetZTChart(m_pChart);
  renderer->SetXProject(m_project.get());
  renderer->SetBox(m_pBox);
  renderer->SetManager(&m_window);
  if (type == ettProfileTooltip) {
    auto* profile = dynamic_cast<CProfileTooltip*>(renderer);
    if (!profile) return false;
    profile->SetProfile(m_profile.get());
    profile->SetView(view);
  }
  if (type == ettCommentTooltip && !dynamic_cast<CCommentTooltip*>(renderer)) return false;
  return renderer->InitTooltip(&m_window);
}

void CPanelTooltipManager::SetTopLeftPoint(const CPoint& point) {
  if (CZTBaseTooltip* renderer = GetCurrentRenderer()) renderer->SetTopLeftPoint(point);
}

void CPanelTooltipManager::OnWndMsg(const MSG& message) {
  if (HasWindow()) m_window.RelayEvent(message);
}

void CPanelTooltipManager::HideTooltip() {
  CZTBaseTooltip* renderer = GetCurrentRenderer();
  if (!renderer || !renderer->IsShown()) return;
  renderer->OnHideTooltip();
  if (HasWindow()) m_window.Pop();
}

void CPanelTooltipManager::ClearTooltip() {
  HideTooltip();
  m_window.RemoveAllTools();
  for (auto& renderer : m_renderers) renderer.reset();
  m_profile = nullptr;
  m_project = nullptr;
  m_pChart = nullptr;
  m_index = m_type = -1;
}

CString ReadRegString(HKEY root, const WCHAR* subKey, const WCHAR* valueName) {
  HKEY key = nullptr;
  if (RegOpenKeyExW(root, subKey, 0, KEY_READ, &key) != ERROR_SUCCESS) return CString();
  WCHAR buffer[128] = {};
  // The last unit stays the terminator however long the stored value is.
  DWORD size = sizeof(buffer) - sizeof(WCHAR), type = 0;
  const bool read =
      RegQueryValueExW(key, valueName, nullptr, &type, reinterpret_cast<BYTE*>(buffer), &size) == ERROR_SUCCESS;
  RegCloseKey(key);
  return read && type == REG_SZ ? CString(buffer) : CString();
}
