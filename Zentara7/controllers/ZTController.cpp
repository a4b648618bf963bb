#include "controllers/ZTController.h"

#include <cmath>
#include <map>

#include <fcntl.h>
#include <unistd.h>

#include "ZTChart/elements/boxes/CZTBox.h"
#include "ZTChart/elements/chart/CViewInfo.h"
#include "ZTChart/elements/chart/CZTChart.h"
#include "ZTChart/elements/chart/CZTSelection.h"
#include "ZTChart/elements/chart/CZTViewUpdator.h"
#include "ZTChart/elements/chart/HitTestInfo.h"
#include "ZTChart/elements/content/CComparer.h"
#include "ZTChart/elements/content/CZTBoxElement.h"
#include "ZTChart/elements/free/CZTFreeObj.h"
#include "ZTChart/text/LinkOpener.h"
#include "ZTViewCtrl/ClearPopupMenu.h"
#include "VLZtxx/XChartTree.h"
#include "VLZtxx/records/CDrawingStyle.h"
#include "VLZtxx/records/CFieldValStyle.h"
#include "Widgetry/LinkPropsDlg.h"
#include "controllers/ControllerMenus.h"
#include "controllers/ZTViewport.h"
#include "document/ModelProperties.h"
#include "document/ZTModel.h"
#include "document/ZTTransaction.h"
#include "platform/ui/Cursor.h"
#include "platform/ui/Menu.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/WinApp.h"
#include "res/MainResources.h"
#include "view/ViewStrings.h"
#include "view/ZentaraView.h"
#include "vlx/XChDrawing.h"
#include "vlx/XChFieldDef.h"
#include "vlx/XChPosition.h"
#include "vlx/XChart.h"
#include "vlx/XUpdator.h"

namespace {

// The chart's box walk over every box, the hidden and collapsed ones too.
constexpr int kAllBoxes = 7;
// The field search over every box, the hidden and collapsed ones too.
constexpr int kSearchAllBoxes = 1;
// Drawing kinds of free objects, and the comment's own editor.
constexpr int kUntypedTextDrawing = 5, kCommentDrawing = 7;
constexpr int kCommentController = 12;
// The relation of a new box below another.
constexpr LONG kSubordinate = 2;

// The box's first label or field, in tab order, that is not a picture field.
CZTLabel* FirstTextTarget(CZTBox* box) {
  CZTLabel* target = box->GetFirstField();
  while (target) {
    auto* field = dynamic_cast<CZTField*>(target);
    if (!field || field->GetFieldType() != eftPicture) return target;
    target = box->GetNextLabelOrField(target, false, nullptr, nullptr, 0, false);
  }
  return nullptr;
}

// The box and hot spot hit at a device point; the spot is 0 without a box.
struct CBoxHit {
  CZTBox* box = nullptr;
  int spot = 0;
};

// The files a link opens as projects; an import-only kind is never opened by a click.
bool IsProjectFileLink(const CString& link) {
  CString lower(link);
  lower.MakeLower();
  if (lower.Find(u"zentara:") == 0) return false;
  for (const WCHAR* ending : {u".ztx", u".ztxt", u".glx", u".ztml"}) {
    const int n = CString(ending).GetLength();
    if (lower.GetLength() > n && lower.Right(n) == ending) return true;
  }
  return false;
}

// Hands the opener's own-scheme links to the model's chart links.
class CChartLinkHelper : public CLinkOpener::ILinkOpenerHelper {
public:
  explicit CChartLinkHelper(CZTModel* model) : m_model(model) {}
  int OpenLink(const WCHAR* target, int, CLinkOpener::EnProto kind) override {
    return kind == CLinkOpener::eOwnScheme && m_model && m_model->OpenChartLink(target) ? 1 : 0;
  }

private:
  CZTModel* m_model;
};

CString FolderOf(const CString& path) {
  const int slash = path.ReverseFind(u'/');
  return slash < 0 ? CString() : path.Left(slash);
}

// The program's own: a box's symbols and links, a text's frame, a table's row and its column.
UINT ResourceCursorOf(int spot) {
  switch (spot) {
    case 10: return 1003;
    case ehtExpand: return 277;
    case ehtCollapse: return 278;
    case ehtDrillDown: return 1036;
    case ehtDrillUp: return 1058;
    case ehtDotReport: return 3305;
    case ehtComment: return 276;
    case 25: return 784;
    case 26: return 783;
    default: return 0;
  }
}

LPCWSTR SystemCursorOf(int spot) {
  switch (spot) {
    case ehtTopLeft:
    case ehtBottomRight: return IDC_SIZENWSE;
    case ehtTop:
    case ehtBottom: return IDC_SIZENS;
    case ehtTopRight:
    case ehtBottomLeft: return IDC_SIZENESW;
    case ehtRight:
    case ehtLeft: return IDC_SIZEWE;
    case ehtText:
    case ehtLink: return IDC_IBEAM;
    default: return nullptr;
  }
}

int Clamp(int value, int low, int high) { return value < low ? low : value > high ? high : value; }

}  // namespace

BEGIN_MESSAGE_MAP(CZTController, CCmdTarget)
ON_WM_LBUTTONDBLCLK()
ON_WM_KEYDOWN()
ON_WM_KEYUP()
ON_WM_RBUTTONDOWN()
END_MESSAGE_MAP()

BOOL CZTController::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  if (!m_active) return FALSE;
  const AFX_MSGMAP_ENTRY* entry = FindEntry(message, 0, 0);
  if (!entry) return FALSE;
  *result = entry->thunk(*this, AFX_MSGCALL{message, wParam, lParam, 0, nullptr});
  return TRUE;
}

CZentaraView* CZTController::GetView() const { return m_viewport ? m_viewport->GetView() : nullptr; }

CZTChart* CZTController::GetZTChart() const { return m_viewport ? m_viewport->GetZTChart() : nullptr; }

XProject* CZTController::GetXProject() const { return m_model ? m_model->GetProject() : nullptr; }

XChart* CZTController::GetXChart() const { return GetView() ? GetView()->GetXChart() : nullptr; }

CZTSelection* CZTController::GetSelection() const { return GetView() ? GetView()->GetSelection() : nullptr; }

bool CZTController::IsSelectionEmpty() const { return !GetSelection() || GetSelection()->IsEmpty(); }

CZTElement* CZTController::GetActiveElement() const {
  return GetSelection() ? GetSelection()->GetActiveElement() : nullptr;
}

bool CZTController::IsMasterPageMode() const { return GetView() && GetView()->GetMasterPageMode(); }

bool CZTController::IsChartLocked() const {
  XChart* chart = GetXChart();
  return chart && !chart->ShowsAllBoxes();
}

void CZTController::ShowLevels(int level) {
  CZTChart* chart = GetZTChart();
  CZentaraView* view = GetView();
  if (level < 1 || !m_model || !chart || !view) return;
  CZTViewUpdator update(view);
  CZTTransaction step(m_model, ViewString(IDS_STEP_SHOW_LEVEL));
  CZTBoxList boxes(false);
  chart->GetBoxList(&boxes, kAllBoxes);
  for (CZTBox* box : boxes) m_model->SetCollapsed(box->GetXPosition(), box->GetLevel() >= level, 0);
  step.End();
  view->ClearSelection(true, true);
}

void CZTController::OnSelectCommand() {
  if (CZentaraView* view = GetView()) view->OnSelect(IsMasterPageMode() ? 7 : 0);
}

void CZTController::EnableViewSelection(bool show, bool quiet) {
  if (!IsSelectionController()) show = quiet = false;
  if (CZentaraView* view = GetView()) view->ShowSelection(show, !quiet);
}

bool CZTController::CanCopy() const {
  const CZentaraView* view = GetView();
  return view && !IsSelectionEmpty() && view->IsSelectionShown();
}

void CZTController::Cut() {
  if (!CanCut() || !m_model) return;
  m_cutting = true;
  if (Copy()) {
    CZTViewUpdator update(GetView());
    CZTTransaction step(m_model, ViewString(IDS_STEP_CUT));
    Delete(false);
  }
  m_cutting = false;
}

bool CZTController::HitTest(CPoint point, CHitTestInfo& info) const {
  CZentaraView* view = GetView();
  CZTChart* chart = GetZTChart();
  if (!view || !chart) return false;
  CDPoint at(point.x, point.y);
  view->DPtoABS(at);
  CViewInfo vi(view);
  return chart->HitTest(at, info, &vi, nullptr) && info.GetHitElement();
}

CZTField* CZTController::GetFieldAt(CPoint point) {
  CHitTestInfo info;
  if (!HitTest(point, info)) return nullptr;
  CZTElement* element = info.GetHitElement();
  if (auto* field = dynamic_cast<CZTField*>(element)) return field;
  auto* box = dynamic_cast<CZTBox*>(element);
  if (!box || !GetView()) return nullptr;
  CDPoint at(point.x, point.y);
  GetView()->DPtoABS(at);
  return box->GetField(at, nullptr);
}

int CZTController::StartTextEditor(CZTElement* element, CPoint point, int mode, int extra1, int extra2) {
  if (!m_viewport) return 0;
  m_viewport->StartTextEditor(element, point, mode, extra1, extra2, false, true, false);
  return 1;
}

void CZTController::StartTableEditor(CZTElement* element, bool force, CPoint point, int mode, int extra1, int extra2) {
  if (m_viewport) m_viewport->StartTableEditor(element, force, point, mode, extra1, extra2);
}

void CZTController::RequestControllerKind(int kind, bool always) {
  if (m_viewport) m_viewport->RequestController(kind, always, false, false);
}

void CZTController::SelectNewDrawing(bool scroll) {
  CZentaraView* view = GetView();
  CZTChart* chart = GetZTChart();
  if (!view || !chart || !m_model) return;
  if (CZTElement* made = chart->Find(m_model->GetLastInsertedObject(), true)) view->SetActiveElement(made, true, scroll, true);
}

bool CZTController::CreateRootBox() {
  CZentaraView* view = GetView();
  XChSubChart* shown = view ? view->GetXSubChart() : nullptr;
  XPtr<XChSubChart> parent;
  XPtr<XChPosition> link;
  if (!m_model || !shown || shown->GetParent(&parent, &link) || !shown->IsEmpty()) return false;
  // The first box hangs under the chart's invisible root.
  auto* tree = dynamic_cast<vlx::XChartTree*>(GetXChart());
  XChPosition* top = tree ? tree->GetRootPosition() : nullptr;
  if (!top) return false;
  CZTTransaction step(m_model, ViewString(IDS_STEP_CREATE_ROOT_BOX));
  XPtr<XChPosition> made;
  if (top->Insert(kSubordinate, &made) && made) return step.End() == 0;
  step.Rollback();
  return false;
}

void CZTController::ReturnToSelect() { RequestControllerKind(CZTViewport::kSelect, false); }

void CZTController::OnDoubleClick(int x, int y) {
  CZentaraView* view = GetView();
  if (!view) return;
  CHitTestInfo info;
  if (!HitTest(CPoint(x, y), info)) {
    view->ClearSelection(false, true);
    ReturnToSelect();
    return;
  }
  CZTElement* element = info.GetHitElement();
  CZTSelection* selection = GetSelection();
  if (selection && selection->IsActiveElement(element) && element->GetType() == eztBox && m_viewport) {
    CDPoint at(x, y);
    view->DPtoABS(at);
    if (CZTField* field = static_cast<CZTBox*>(element)->GetField(at, nullptr)) {
      const bool picture = field->GetPicture() != nullptr;
      m_viewport->Fill(field, CPoint(x, y), 0, 0, 0);
      m_viewport->RequestController(picture ? 3 : CZTViewport::kTextEdit, true, false, false);
      return;
    }
  }
  view->SetActiveElement(element, true, true, true);
  ReturnToSelect();
}

void CZTController::OnLButtonDblClk(UINT, CPoint point) { OnDoubleClick(point.x, point.y); }

void CZTController::OnKeyDown(UINT key, UINT repeat, UINT flags) {
  CZentaraView* view = GetView();
  switch (key) {
    case VK_SHIFT:
    case VK_CONTROL:
      RefreshCursor();
      return;
    case VK_ESCAPE:
      if (view && view->GetMasterPageMode()) view->PostMasterPageOff();
      ReturnToSelect();
      return;
    case VK_DELETE:
      Delete(true);
      return;
    default:
      if (view) view->OnViewKeyDown(key, repeat, flags);
  }
}

void CZTController::OnKeyUp(UINT key, UINT, UINT) {
  if (key == VK_SHIFT || key == VK_CONTROL) RefreshCursor();
}

void CZTController::OnRButtonDown(UINT, CPoint) { ShowContextMenu(); }

void CZTController::ShowContextMenu() {
  CZentaraView* view = GetView();
  const UINT id = GetContextMenuId();
  CMenu menu;
  if (!view || !id || !LoadControllerMenu(id, menu)) return;
  CMenu* popup = menu.GetSubMenu(0);
  POINT at{};
  if (!popup || !GetCursorPos(&at) || !ClearPopupMenu(popup, &m_contextCommands)) return;
  const UINT chosen = UINT(popup->TrackPopupMenu(TPM_LEFTALIGN | TPM_RIGHTBUTTON | TPM_RETURNCMD, at.x, at.y, view));
  if (chosen) view->SendMessage(WM_COMMAND, MAKEWPARAM(WORD(chosen), 0), 0);
}

bool CZTController::TakesNoText(const CZTFreeObj* object, bool locksToo) {
  return object->GetDrawingType() == kUntypedTextDrawing || (locksToo && object->IsPicture());
}

int CZTController::EditElementText(CZTElement* element, CPoint point, WCHAR character, UINT keyData, int mode) {
  CZentaraView* view = GetView();
  if (!view || !GetZTChart() || !element) return 0;
  CZTElement* target = element;
  const bool atPoint = point.x != 0 || point.y != 0;
  if (auto* box = dynamic_cast<CZTBox*>(element); box && element->GetType() == eztBox) {
    if (atPoint) {
      CDPoint at(point.x, point.y);
      view->DPtoABS(at);
      target = box->GetFieldOrLabel(at, nullptr, false);
    } else {
      target = FirstTextTarget(box);
    }
    if (!target) return 0;
  }
  switch (target->GetType()) {
    case eztFreeObj:
      // The last text kind and pictures take no typing.
      if (auto* object = dynamic_cast<CZTFreeObj*>(target); !object || TakesNoText(object, true)) return 0;
      break;
    case eztComment:
      // A comment opens in its own editor.
      if (auto* comment = dynamic_cast<CZTFreeObj*>(target); comment && comment->GetDrawingType() == kCommentDrawing) {
        if (m_viewport) m_viewport->Fill(target, point, mode, int(character), int(keyData));
        RequestControllerKind(kCommentController, false);
        return 1;
      }
      break;
    default:
      if (auto* field = dynamic_cast<CZTField*>(target); field && field->GetXField()) {
        const EFieldType type = field->GetFieldType();
        if (type == eftPicture || type == eftNone) return 0;
        // A position's field gets its person first, which may make the chart anew.
        XPtr<XChField> data(field->GetXField());
        if (!AssignNewPersonToBox(field)) return 0;
        target = GetZTChart()->FindField(data.get(), kSearchAllBoxes);
        if (!target) return 0;
      }
  }
  if (mode == 0 && !atPoint) mode = 2;
  return StartTextEditor(target, point, mode, int(character), int(keyData));
}

bool CZTController::GetChartRect(CRect& rect, bool screen, bool withMargins) const {
  CZentaraView* view = GetView();
  CZTChart* chart = GetZTChart();
  if (!view || !chart) return false;
  const CDPoint origin = withMargins ? chart->GetOrigin() : CDPoint(0, 0);
  const CDSize size = withMargins ? chart->GetSizeWithMargins() : chart->GetSize();
  CDRect shown(origin.x, origin.y, origin.x + size.cx, origin.y + size.cy);
  view->ABStoDP(shown);
  rect = CRect(int(shown.left), int(shown.top), int(shown.right), int(shown.bottom));
  if (screen) {
    CPoint corners[2] = {rect.TopLeft(), rect.BottomRight()};
    for (CPoint& corner : corners) view->ClientToScreen(&corner);
    rect = CRect(corners[0], corners[1]);
  }
  return true;
}

bool CZTController::ClipRectToChart(CRect& rect, bool withMargins) {
  CRect chart;
  if (!GetChartRect(chart, false, withMargins)) return false;
  rect.left = Clamp(rect.left, chart.left, chart.right - 1);
  rect.right = Clamp(rect.right, chart.left, chart.right - 1);
  rect.top = Clamp(rect.top, chart.top, chart.bottom - 1);
  rect.bottom = Clamp(rect.bottom, chart.top, chart.bottom - 1);
  return true;
}

bool CZTController::ClipLineToChart(int& x1, int& y1, int& x2, int& y2, bool withMargins) {
  CRect chart;
  if (!GetChartRect(chart, false, withMargins)) return false;
  const int dx = x2 - x1, dy = y2 - y1;
  if (dx == 0 || dy == 0) {
    x1 = Clamp(x1, chart.left, chart.right - 1);
    x2 = Clamp(x2, chart.left, chart.right - 1);
    y1 = Clamp(y1, chart.top, chart.bottom - 1);
    y2 = Clamp(y2, chart.top, chart.bottom - 1);
    return true;
  }
  // y = slope * x + intercept through the ends as they were.
  const float slope = float(dy) / float(dx);
  const int intercept = int(std::lround(double(y1) - double(slope) * x1));
  auto clip = [&](int& x, int& y) {
    if (int clamped = Clamp(x, chart.left, chart.right - 1); clamped != x) {
      x = clamped;
      y = int(std::lround(double(slope) * x + intercept));
    }
    if (int clamped = Clamp(y, chart.top, chart.bottom - 1); clamped != y) {
      y = clamped;
      x = int(std::lround((double(y) - intercept) / double(slope)));
    }
  };
  clip(x1, y1);
  clip(x2, y2);
  return true;
}

bool CZTController::IsCursorInChart(bool withMargins) const {
  CZentaraView* view = GetView();
  CPoint at;
  CRect chart;
  if (!view || !GetCursorPos(&at) || !GetChartRect(chart, false, withMargins)) return false;
  view->ScreenToClient(&at);
  return view->GetClientRect().PtInRect(at) && chart.PtInRect(at);
}

bool CZTController::IsCursorOverBox() const {
  CZentaraView* view = GetView();
  CPoint at;
  if (!view || !GetCursorPos(&at)) return false;
  view->ScreenToClient(&at);
  CHitTestInfo info;
  return HitTest(at, info) && info.GetHitElement()->GetType() == eztBox;
}

namespace {

CBoxHit BoxHitAt(const CZTController& controller, CPoint point) {
  CHitTestInfo info;
  if (!controller.HitTest(point, info) || info.GetHitElement()->GetType() != eztBox) return {};
  const auto* part = info.GetElHitTestInfo();
  return {static_cast<CZTBox*>(info.GetHitElement()), part ? int(part->GetHitTestType()) : 0};
}

}  // namespace

HCURSOR CZTController::GetToolCursor(UINT id) {
  // Kept for the process, as the system keeps its own cursors.
  static auto& loaded = *new std::map<UINT, HCURSOR>;
  const auto [entry, fresh] = loaded.try_emplace(id, nullptr);
  if (fresh) {
    GetMainResources();
    entry->second = ::LoadCursor(nullptr, MAKEINTRESOURCEW(id));
  }
  return entry->second;
}

void CZTController::ShowToolCursor(UINT id) { ::SetCursor(id ? GetToolCursor(id) : ::LoadCursor(nullptr, IDC_CROSS)); }

CZTBox* CZTController::HitBox(CPoint point, int* spot) const {
  const CBoxHit hit = BoxHitAt(*this, point);
  if (spot) *spot = hit.spot;
  return hit.box;
}

bool CZTController::IsExpandSymbolAt(int x, int y) const {
  const int spot = BoxHitAt(*this, CPoint(x, y)).spot;
  return spot == ehtExpand || spot == ehtCollapse;
}

bool CZTController::SetCursorForHitPart(int part) const {
  HCURSOR cursor = nullptr;
  if (LPCWSTR system = SystemCursorOf(part)) cursor = LoadCursor(nullptr, system);
  else if (UINT own = ResourceCursorOf(part)) cursor = GetToolCursor(own);
  if (!cursor) return false;
  ::SetCursor(cursor);
  return true;
}

bool CZTController::SetCursorAtCursorPart(bool withExpandSymbols) const {
  CZentaraView* view = GetView();
  CPoint at;
  if (!view || !GetCursorPos(&at)) return false;
  view->ScreenToClient(&at);
  const int spot = BoxHitAt(*this, at).spot;
  const bool symbol = spot == ehtDrillDown || spot == ehtDrillUp || spot == ehtDotReport || spot == ehtComment ||
                      (withExpandSymbols && (spot == ehtExpand || spot == ehtCollapse));
  return symbol && SetCursorForHitPart(spot);
}

void CZTController::RefreshCursor() const {
  CZentaraView* view = GetView();
  CPoint at;
  if (!view || !view->GetSafeHwnd() || !GetCursorPos(&at)) return;
  view->ScreenToClient(&at);
  if (view->GetClientRect().PtInRect(at))
    view->SendMessage(WM_SETCURSOR, WPARAM(view->GetSafeHwnd()), MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
}

bool CZTController::OnClickExpandSymbol(int x, int y) {
  const CBoxHit hit = BoxHitAt(*this, CPoint(x, y));
  if (hit.spot != ehtExpand && hit.spot != ehtCollapse) return false;
  CollapseBox(hit.box, hit.spot == ehtCollapse);
  return true;
}

void CZTController::CollapseBox(CZTElement* element, bool collapse) {
  auto* box = element && element->GetType() == eztBox ? dynamic_cast<CZTBox*>(element) : nullptr;
  CZentaraView* view = GetView();
  if (!box || !view || !m_model) return;
  CZTViewUpdator update(view);
  XPtr<XChPosition> position(box->GetXPosition());
  if (!box->GetChildSubChart()) view->SetActiveElement(box, true, true, true);
  m_model->SetCollapsed(position.get(), collapse, 0);
}

bool CZTController::OnClickSubchartSymbol(int x, int y) {
  const CBoxHit hit = BoxHitAt(*this, CPoint(x, y));
  CZentaraView* view = GetView();
  if ((hit.spot != ehtDrillDown && hit.spot != ehtDrillUp) || !view) return false;
  CZTViewUpdator update(view);
  if (XPtr<XChSubChart> child = hit.box->GetChildSubChart()) {
    view->NavigateSubchart(child.get(), nullptr);
  } else if (XChSubChart* shown = view->GetXSubChart()) {
    XPtr<XChSubChart> parent;
    XPtr<XChPosition> link;
    if (shown->GetShownParent(&parent, &link) && parent) view->NavigateSubchart(parent.get(), link.get());
  }
  return true;
}

bool CZTController::AssignNewPerson(XChField* field) {
  XProject* project = GetXProject();
  XPtr<XChPosition> box;
  if (!m_model || !project || !field || !GetView() || !GetView()->getXScenario()) return false;
  // Only a person's field needs a person; the box's own fields and formulas do not.
  XPtr<XChFieldDef> definition;
  if (!field->GetFieldDef(&definition) || !definition || definition->GetKind() != efoPerson) return true;
  XPtr<XChOffice> office;
  XPtr<XChPerson> person;
  if (!field->GetBox(&box) || !box) return true;
  if (box->GetOffice(&office) && office && office->GetPerson(&person) && person) return true;
  XChartApp* hub = AfxGetChartApp();
  if (!hub || !hub->autoCreatePersons()) return false;
  CZTTransaction step(m_model, ViewString(IDS_STEP_NEW_PERSON_ASSIGNED));
  return m_model->NewPerson(box.get(), nullptr, nullptr);
}

bool CZTController::AssignNewPersonToBox(CZTField* field) {
  return field && field->GetXField() && AssignNewPerson(field->GetXField());
}

bool CZTController::OpenLink(const CString& link, bool showError) {
  CString target(link);
  target.Trim();
  CZentaraView* view = GetView();
  const CString folder = view && view->GetDocument() ? FolderOf(view->GetDocument()->GetPathName()) : CString();
  bool opened = false;
  CAskingFileConfirmer confirmer;
  if (target.IsEmpty()) {
    opened = false;
  } else if (IsProjectFileLink(target)) {
    if (target[0] != u'/' && !folder.IsEmpty()) target = folder + u"/" + target;
    // Proves the file is there and may be written before the application opens it.
    const int probe = ::open(ToUtf8(target.str()).c_str(), O_RDWR | O_CLOEXEC);
    if (probe >= 0) ::close(probe);
    opened = probe >= 0 && AfxGetApp() && AfxGetApp()->OpenDocumentFile(target) != nullptr;
  } else {
    CLinkOpener opener(u"Zentara");
    opener.SetDefaultDir(folder);
    opener.SetFileConfirmer(&confirmer);
    CChartLinkHelper chartLinks(m_model);
    opened = opener.OpenURL(target, 1, &chartLinks) != 0;
  }
  if (!opened && showError && !confirmer.Declined()) AfxMessageBox(ViewString(IDS_UNABLE_TO_OPEN_LINK), MB_OK | MB_ICONERROR);
  return opened;
}

bool CZTController::OpenObjectHyperlink(XChFieldVal* value, bool showError) {
  CFieldValStyle style(CFieldValStyle::M_VALUE);
  if (!value || !value->GetFieldValStyle(style) || style.value.Tag() != XVariant::kText) return false;
  const CString address(style.value.GetText());
  return !address.IsEmpty() && OpenLink(address, showError);
}

namespace {

// The two halves of a link in their places: a field's address is the property of its value and
// its shown text the value; a free object keeps both in its drawing's style.
struct CObjectLink {
  CString address, text;
};

CString TextOf(const XVariant& value) { return value.Tag() == XVariant::kText ? CString(value.GetText()) : CString(); }

CString LinkAddressOf(XChFieldVal* value) {
  CFieldValStyle style(CFieldValStyle::M_VALUE);
  return value && value->GetFieldValStyle(style) && (style.members & CFieldValStyle::M_VALUE) ? TextOf(style.value) : CString();
}

// A box's field and a person's value (the Directory panel's cell) keep their link alike.
bool IsFieldLink(vlx::XObj* object) { return dynamic_cast<XChField*>(object) || dynamic_cast<XChFieldVal*>(object); }

bool ReadObjectLink(vlx::XObj* object, CObjectLink& link) {
  if (auto* field = dynamic_cast<XChField*>(object)) {
    XPtr<XChFieldVal> value;
    if (field->GetFieldVal(&value)) link.address = LinkAddressOf(value.get());
    link.text = GetFieldDisplayText(field);
    return true;
  }
  if (auto* value = dynamic_cast<XChFieldVal*>(object)) {
    link.address = LinkAddressOf(value);
    link.text = GetFieldValText(value);
    return true;
  }
  auto* drawing = dynamic_cast<XChDrawing*>(object);
  CDrawingStyle style(CDrawingStyle::M_LINK_TITLE | CDrawingStyle::M_LINK_ADDRESS);
  if (!drawing || !drawing->GetDrawingStyle(style)) return false;
  link.address = TextOf(style.linkAddress);
  link.text = TextOf(style.linkTitle);
  return true;
}

// Writes the halves given, each by itself.
void WriteObjectLink(CZTModel& model, vlx::XObj* object, const CString* address, const CString* text) {
  constexpr LONG kChangeHint = 6;
  if (IsFieldLink(object)) {
    if (address) {
      CFieldValStyle style(CFieldValStyle::M_VALUE);
      style.value.SetString(address->GetString());
      model.DoCommandOnObject(object, MakeProperty(XP_FIELD_VAL, style).get(), kChangeHint, 0);
    }
    if (text) {
      XVariant shown;
      shown.SetString(text->GetString());
      model.ChangeContents(shown, object, kChangeHint, 0);
    }
    return;
  }
  CDrawingStyle style(0);
  if (address) style.members |= CDrawingStyle::M_LINK_ADDRESS, style.linkAddress.SetString(address->GetString());
  if (text) style.members |= CDrawingStyle::M_LINK_TITLE, style.linkTitle.SetString(text->GetString());
  model.DoCommand(CZTCommand(MakeProperty(XP_DRAWING, style).get(), object, 0, 0));
}

}  // namespace

bool CZTController::EditObjectHyperlink(vlx::XObj* object) {
  CObjectLink old;
  if (!m_model || !ReadObjectLink(object, old)) return false;
  CString address = old.address, text = old.text;
  if (!ShowLinkPropsDlg(address, text, false)) return false;
  address.Trim();
  if (address == old.address && text == old.text) return false;
  CZTTransaction step(m_model, ViewString(IDS_STEP_EDIT_HYPERLINK));
  WriteObjectLink(*m_model, object, address != old.address ? &address : nullptr, text != old.text ? &text : nullptr);
  return step.End() == 0;
}

bool CZTController::EditFieldHyperlink(XChField* field) {
  return field && AssignNewPerson(field) && EditObjectHyperlink(field);
}

bool CZTController::CanAnalyzeProperties() const {
  CZTChart* chart = GetZTChart();
  XChart* engineChart = GetXChart();
  if (!chart || !engineChart) return false;
  constexpr DWORD kDeleted = 2;
  return !m_analysisContext || m_analysisContext->GetProject() != GetXProject() ||
         !(m_analysisContext->GetObjectFlags(engineChart) & kDeleted);
}

bool CZTController::changeProjectProp(XProperty* property) {
  constexpr LONG kPropertyHint = 6;
  return m_model && GetXProject() && m_model->ChangeProperties(GetXProject(), property, kPropertyHint, 0);
}

bool CZTController::applyProjectProp(CXPropList* properties) {
  constexpr LONG kPropertyHint = 6;
  return properties && m_model && GetXProject() && m_model->ApplyProperties(GetXProject(), properties, kPropertyHint, 0);
}

bool CZTController::isBusy() { return !m_viewClosing && m_model && !m_model->IsIdle(); }

bool CZTController::onItemsChanged(IXPropAnalyzer* analyzer, XUpdator* updator) {
  m_analysisContext = updator;
  // Afresh and unfiltered, as the panel's own analysis asks: merged into what the panel took
  // before, a changed or undone value would stay, and with it the records its copies hold.
  if (analyzer) {
    analyzer->prepareAnalyzer();
    GetProps(0, analyzer, nullptr);
  }
  m_analysisContext = nullptr;
  return true;
}

bool CZTController::GetProp(LONG, XProperty* property) {
  if (property) property->SetMembers(0);
  return false;
}

LONG CZTController::GetPropIds(const EXProperty** ids) {
  if (ids) *ids = nullptr;
  return 0;
}
