#include "wizard/photos/CPhotoSizePg.h"

#include <QWidget>
#include <iterator>
#include <vector>

namespace PhotoManager {

namespace {

enum EAnchor { eLeft, eCentre, eRight };
struct SAnchored {
  int group, id;
  EAnchor anchor;
};
using P = CXPicture7Pg;
constexpr SAnchored kAnchored[] = {
    {P::IDC_SIZE_GROUP, P::IDC_FRAME_HEIGHT_LABEL, eLeft},  {P::IDC_SIZE_GROUP, P::IDC_FRAME_HEIGHT, eLeft},
    {P::IDC_SIZE_GROUP, P::IDC_FRAME_HEIGHT_SPIN, eLeft},   {P::IDC_SIZE_GROUP, P::IDC_FRAME_WIDTH_LABEL, eRight},
    {P::IDC_SIZE_GROUP, P::IDC_FRAME_WIDTH, eRight},        {P::IDC_SIZE_GROUP, P::IDC_FRAME_WIDTH_SPIN, eRight},
    {P::IDC_SIZE_GROUP, P::IDC_FRAME_WIDTH_UNIT, eRight},   {P::IDC_SIZE_GROUP, P::IDC_SCALE_HEIGHT_LABEL, eLeft},
    {P::IDC_SIZE_GROUP, P::IDC_SCALE_HEIGHT, eLeft},        {P::IDC_SIZE_GROUP, P::IDC_SCALE_HEIGHT_SPIN, eLeft},
    {P::IDC_SIZE_GROUP, P::IDC_SCALE_WIDTH_LABEL, eRight},  {P::IDC_SIZE_GROUP, P::IDC_SCALE_WIDTH, eRight},
    {P::IDC_SIZE_GROUP, P::IDC_SCALE_WIDTH_SPIN, eRight},   {P::IDC_SIZE_GROUP, P::IDC_SCALE_WIDTH_UNIT, eRight},
    {P::IDC_SIZE_GROUP, P::IDC_LOCK, eLeft},                {P::IDC_SIZE_GROUP, P::IDC_AUTOFRAME, eLeft},
    {P::IDC_SIZE_GROUP, P::IDC_AUTOSCALE, eCentre},         {P::IDC_SIZE_GROUP, P::IDC_MANUAL, eRight},
    {P::IDC_HORIZONTAL, P::IDC_LEFT, eLeft},                {P::IDC_HORIZONTAL, P::IDC_HCENTER, eCentre},
    {P::IDC_HORIZONTAL, P::IDC_RIGHT, eRight},              {P::IDC_VERTICAL, P::IDC_TOP, eLeft},
    {P::IDC_VERTICAL, P::IDC_VCENTER, eCentre},             {P::IDC_VERTICAL, P::IDC_BOTTOM, eRight},
};
constexpr int kGroups[] = {P::IDC_SIZE_GROUP, P::IDC_HORIZONTAL, P::IDC_VERTICAL};
constexpr int kMargin = 20, kLeftEdge = 5, kGap = 6;

}  // namespace

BOOL CPhotoSizePg::OnInitDialog() {
  CXPicture7Pg::OnInitDialog();
  doResize();
  return TRUE;
}

void CPhotoSizePg::doResize() {
  QWidget* page = GetSafeHwnd();
  QWidget* area = page ? page->parentWidget() : nullptr;
  if (!area) return;
  const auto widget = [this](int id) { return GetDlgItem(id) ? GetDlgItem(id)->GetSafeHwnd() : nullptr; };
  struct SPlace {
    int left, right, centre, top;
  };
  std::vector<SPlace> places;
  for (const SAnchored& item : kAnchored) {
    const QRect group = widget(item.group)->geometry(), control = widget(item.id)->geometry();
    places.push_back({control.left() - group.left(), group.right() - control.right(), control.center().x() - group.center().x(),
                      control.top() - group.top()});
  }
  const int right = area->width() - kMargin;
  const bool reset = widget(P::IDC_SIZE_GROUP)->geometry().left() < 0;
  for (int id : kGroups) {
    QWidget* group = widget(id);
    const int left = reset ? kLeftEdge : group->geometry().left();
    group->setGeometry(left, group->geometry().top(), right - left, group->geometry().height());
  }
  // Both alignment groups now span the page: the vertical one goes below the horizontal one.
  QWidget* horizontal = widget(P::IDC_HORIZONTAL);
  QWidget* vertical = widget(P::IDC_VERTICAL);
  vertical->move(vertical->x(), horizontal->geometry().bottom() + kGap);
  for (size_t i = 0; i < std::size(kAnchored); ++i) {
    const SAnchored& item = kAnchored[i];
    const QRect group = widget(item.group)->geometry();
    QWidget* control = widget(item.id);
    const int width = control->width();
    const int x = item.anchor == eLeft    ? group.left() + places[i].left
                  : item.anchor == eRight ? group.right() - places[i].right - width + 1
                                          : group.center().x() + places[i].centre - width / 2;
    const int drop = item.group == P::IDC_VERTICAL ? 2 : 0;
    control->move(x, group.top() + places[i].top + drop);
  }
  QWidget* autoscale = widget(P::IDC_AUTOSCALE);
  const QRect centre = widget(P::IDC_VCENTER)->geometry();
  autoscale->setGeometry(centre.left(), autoscale->y(), centre.width(), autoscale->height());
  for (int id : {int(P::IDC_FRAME_LINE), int(P::IDC_SCALE_LINE)}) {
    QWidget* line = widget(id);
    line->setGeometry(line->x(), line->y(), std::max(0, right - line->x() - kGap), line->height());
  }
}

}  // namespace PhotoManager
