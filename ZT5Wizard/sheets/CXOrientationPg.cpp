#include "sheets/CXOrientationPg.h"

#include <QAbstractButton>
#include <algorithm>
#include <cmath>
#include <iterator>

#include "platform/gdi/CDC.h"
#include "platform/ui/DialogTemplate.h"

namespace {

using O = CXOrientationPg;
// Radio ids in index order, and the values they stand for.
constexpr int kOrientationIds[] = {O::IDC_TOP_TO_BOTTOM, O::IDC_BOTTOM_TO_TOP, O::IDC_LEFT_TO_RIGHT,
                                   O::IDC_RIGHT_TO_LEFT};
constexpr int32_t kOrientationValues[] = {0, 3, 1, 2};
constexpr int kVerticalIds[] = {O::IDC_ALIGN_TOP, O::IDC_ALIGN_MIDDLE, O::IDC_ALIGN_BOTTOM};
constexpr int32_t kVerticalValues[] = {1, 2, 3};
constexpr int kHorizontalIds[] = {O::IDC_ALIGN_LEFT, O::IDC_ALIGN_CENTER, O::IDC_ALIGN_RIGHT};
constexpr int32_t kHorizontalValues[] = {4, 8, 12};
constexpr int32_t kVerticalPart = 0x3, kHorizontalPart = 0xC;

constexpr DWORD kRadio = BS_RADIOBUTTON | WS_TABSTOP;
constexpr DLGITEMTEMPLATE kOrientationItems[] = {
    {EDlgItemKind::Button, 4595, u"Chart Orientation:", 7, 7, 120, 70, BS_GROUPBOX},
    {EDlgItemKind::Button, O::IDC_TOP_TO_BOTTOM, u"Top to botto&m", 15, 20, 100, 10, kRadio},
    {EDlgItemKind::Button, O::IDC_BOTTOM_TO_TOP, u"&Bottom to top", 15, 33, 100, 10, kRadio},
    {EDlgItemKind::Button, O::IDC_LEFT_TO_RIGHT, u"&Left to right", 15, 46, 100, 10, kRadio},
    {EDlgItemKind::Button, O::IDC_RIGHT_TO_LEFT, u"&Right to left", 15, 59, 100, 10, kRadio},
    {EDlgItemKind::Button, 4596, u"Peer Alignment:", 135, 7, 120, 96, BS_GROUPBOX},
    {EDlgItemKind::Button, O::IDC_ALIGN_TOP, u"Align To&p", 143, 20, 100, 10, kRadio},
    {EDlgItemKind::Button, O::IDC_ALIGN_MIDDLE, u"Align Mi&ddle", 143, 33, 100, 10, kRadio},
    {EDlgItemKind::Button, O::IDC_ALIGN_BOTTOM, u"Align B&ottom", 143, 46, 100, 10, kRadio},
    {EDlgItemKind::Button, O::IDC_ALIGN_LEFT, u"Align L&eft", 143, 59, 100, 10, kRadio},
    {EDlgItemKind::Button, O::IDC_ALIGN_CENTER, u"Align &Center", 143, 72, 100, 10, kRadio},
    {EDlgItemKind::Button, O::IDC_ALIGN_RIGHT, u"Align R&ight", 143, 85, 100, 10, kRadio},
};
constexpr DLGTEMPLATE kOrientationTemplate = {O::IDD,        u"Chart Orientation", WS_CHILD | DS_CONTROL, 267, 110,
                                              u"MS Shell Dlg", 8,                    kOrientationItems,
                                              std::size(kOrientationItems)};

// The index of the value in the table; 0 for a value the table does not hold.
template <size_t N>
int IndexOf(const int32_t (&values)[N], int32_t value) {
  const auto found = std::find(std::begin(values), std::end(values), value);
  return found == std::end(values) ? 0 : int(found - std::begin(values));
}

template <size_t N>
int IndexOfId(const int (&ids)[N], UINT id) {
  const auto found = std::find(std::begin(ids), std::end(ids), int(id));
  return found == std::end(ids) ? -1 : int(found - std::begin(ids));
}

void ManualRadio(CWnd* page, int id) {
  if (auto* radio = qobject_cast<QAbstractButton*>(page->GetDlgItem(id)->GetSafeHwnd())) radio->setAutoExclusive(false);
}

void SetRadio(CWnd* page, int id, bool on) { CButton(page->GetDlgItem(id)->GetSafeHwnd()).SetCheck(on ? BST_CHECKED : BST_UNCHECKED); }

}  // namespace

BEGIN_MESSAGE_MAP(CXOrientationPg, CXBasePropPage)
ON_CONTROL_RANGE(BN_CLICKED, CXOrientationPg::IDC_LEFT_TO_RIGHT, CXOrientationPg::IDC_RIGHT_TO_LEFT, OnOrientation)
ON_CONTROL_RANGE(BN_CLICKED, CXOrientationPg::IDC_ALIGN_MIDDLE, CXOrientationPg::IDC_ALIGN_CENTER, OnAlignment)
ON_CONTROL_RANGE(BN_CLICKED, CXOrientationPg::IDC_ALIGN_BOTTOM, CXOrientationPg::IDC_ALIGN_RIGHT, OnAlignment)
END_MESSAGE_MAP()

CXOrientationPg::CXOrientationPg(XProperty* property, UINT captionId)
    : CXBasePropPage(kOrientationTemplate, captionId), m_chart(property) {
  if (!m_chart) return;
  m_orientation = IndexOf(kOrientationValues, m_chart->mapOrientation);
  m_vertical = IndexOf(kVerticalValues, m_chart->boxAlignment & kVerticalPart);
  m_horizontal = IndexOf(kHorizontalValues, m_chart->boxAlignment & kHorizontalPart);
}

BOOL CXOrientationPg::OnInitDialog() {
  CXBasePropPage::OnInitDialog();
  // The page keeps the two choices apart itself.
  for (int id : kOrientationIds) ManualRadio(this, id);
  for (int i = 0; i < 3; ++i) {
    ManualRadio(this, kVerticalIds[i]);
    ManualRadio(this, kHorizontalIds[i]);
  }
  showChoice();
  return TRUE;
}

void CXOrientationPg::showChoice() {
  for (int i = 0; i < int(std::size(kOrientationIds)); ++i) SetRadio(this, kOrientationIds[i], i == m_orientation);
  for (int i = 0; i < 3; ++i) {
    SetRadio(this, kVerticalIds[i], i == m_vertical);
    SetRadio(this, kHorizontalIds[i], i == m_horizontal);
    GetDlgItem(kVerticalIds[i])->EnableWindow(isVertical());
    GetDlgItem(kHorizontalIds[i])->EnableWindow(!isVertical());
  }
}

void CXOrientationPg::OnOrientation(UINT id) {
  const int index = IndexOfId(kOrientationIds, id);
  if (index < 0) return;
  m_orientation = index;
  showChoice();
  forceApply();
  if (m_owner) m_owner->invalidatePreview();
}

void CXOrientationPg::OnAlignment(UINT id) {
  if (const int vertical = IndexOfId(kVerticalIds, id); vertical >= 0) m_vertical = vertical;
  else if (const int horizontal = IndexOfId(kHorizontalIds, id); horizontal >= 0) m_horizontal = horizontal;
  else return;
  showChoice();
  forceApply();
  if (m_owner) m_owner->invalidatePreview();
}

int CXOrientationPg::orientationValue() const { return kOrientationValues[m_orientation]; }

int32_t CXOrientationPg::chosenAlignment() const {
  const int32_t stored = m_chart ? m_chart->boxAlignment : 0;
  return isVertical() ? (stored & ~kVerticalPart) | kVerticalValues[m_vertical]
                      : (stored & ~kHorizontalPart) | kHorizontalValues[m_horizontal];
}

void CXOrientationPg::forceApply() {
  if (!m_chart) return;
  setDirty(orientationValue() != m_chart->mapOrientation || chosenAlignment() != m_chart->boxAlignment);
}

bool CXOrientationPg::doApply() {
  if (!isDirty() || !m_chart) return false;
  m_chart->boxAlignment = chosenAlignment();
  m_chart->mapOrientation = orientationValue();
  m_chart->members = kAppliedMembers;
  return true;
}

bool CXOrientationPg::fillApplyList(CStdPropList* list) {
  XPtr<XProperty> copy;
  if (list && m_chart && m_chart->Duplicate(&copy) && copy) {
    copy->SetMembers(copy->GetMembers() & kAppliedMembers);
    list->Add(copy.get());
  }
  return true;
}

BOOL CXOrientationPg::OnSetActive() {
  CXBasePropPage::OnSetActive();
  if (m_owner && m_owner->isInitialised()) m_owner->setForcedApplyMode(kChartScope);
  return TRUE;
}

BOOL CXOrientationPg::OnKillActive() {
  if (m_owner) m_owner->clearForcedApplyMode();
  return CXBasePropPage::OnKillActive();
}

void CXOrientationPg::drawSample(CDC* dc, const CRect& rect) {
  if (!dc) return;
  // One parent and three children, 120 x 80 units, 40 apart; the parent 80 from its children.
  constexpr double kWide = 120, kHigh = 80, kGap = 40, kLevel = 80;
  const bool vertical = isVertical();
  const bool reversed = m_orientation == 1 || m_orientation == 3;
  const double across = 3 * (vertical ? kWide : kHigh) + 2 * kGap;
  const double along = (vertical ? kHigh : kWide) * 2 + kLevel;
  CRect inner = rect;
  inner.DeflateRect(2, 2);
  const double width = vertical ? across : along, height = vertical ? along : across;
  const double scale = std::min(inner.Width() / width, inner.Height() / height);
  const auto px = [&](double x) { return int(std::lround(inner.left + x * scale)); };
  const auto py = [&](double y) { return int(std::lround(inner.top + y * scale)); };
  // Positions along the growth and across it, in units of the drawing.
  const double childAt = reversed ? 0 : (vertical ? kHigh : kWide) + kLevel;
  const double parentAt = reversed ? (vertical ? kHigh : kWide) + kLevel : 0;
  const double parentCross = (across - (vertical ? kWide : kHigh)) / 2;
  const auto box = [&](double alongPos, double crossPos) {
    const double left = vertical ? crossPos : alongPos, top = vertical ? alongPos : crossPos;
    dc->Rectangle(px(left), py(top), px(left + kWide), py(top + kHigh));
  };
  box(parentAt, parentCross);
  const double parentEdge = reversed ? parentAt : parentAt + (vertical ? kHigh : kWide);
  const double bus = reversed ? parentEdge - kGap : parentEdge + kGap;
  const double childEdge = reversed ? childAt + (vertical ? kHigh : kWide) : childAt;
  const double parentMiddle = parentCross + (vertical ? kWide : kHigh) / 2;
  const auto line = [&](double a1, double c1, double a2, double c2) {
    dc->MoveTo(vertical ? px(c1) : px(a1), vertical ? py(a1) : py(c1));
    dc->LineTo(vertical ? px(c2) : px(a2), vertical ? py(a2) : py(c2));
  };
  line(parentEdge, parentMiddle, bus, parentMiddle);
  for (int i = 0; i < 3; ++i) {
    const double cross = i * ((vertical ? kWide : kHigh) + kGap);
    const double middle = cross + (vertical ? kWide : kHigh) / 2;
    box(childAt, cross);
    line(bus, middle, childEdge, middle);
  }
  line(bus, (vertical ? kWide : kHigh) / 2, bus, across - (vertical ? kWide : kHigh) / 2);
}
