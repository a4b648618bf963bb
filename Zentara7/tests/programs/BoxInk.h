#pragma once
// Whether the boxes of a chart window are drawn: ink inside each laid-out box's rectangle in a
// picture of the main window.
#include <QImage>
#include <QPoint>
#include <QRect>
#include <QWidget>

#include <string>

#include "RunChecks.h"
#include "ZTChart/elements/boxes/CZTBox.h"
#include "ZTChart/elements/chart/CZTChart.h"
#include "view/ZentaraView.h"

namespace runchecks {

// Boxes outside the view, or too small to tell, are passed over unless `every` says that every
// box must show, as on a chart fitted to its window.
inline void CheckInkAtBoxes(const QImage& picture, CWnd& frame, CZentaraView& view, bool every = false) {
  CZTBoxList list(false);
  if (CZTChart* chart = view.GetZTChart()) chart->GetBoxList(&list, 0);
  const QPoint origin = view.GetSafeHwnd()->mapTo(frame.GetSafeHwnd(), QPoint(0, 0));
  const QRect shown(origin, view.GetSafeHwnd()->size());
  int checked = 0;
  for (CZTBox* box : list) {
    CDRect rect = box->GetDrawRect();
    view.ABStoDP(rect);
    const QRect place = QRect(int(rect.left), int(rect.top), int(rect.Width()), int(rect.Height())).translated(origin);
    const std::string where = std::to_string(place.x()) + "," + std::to_string(place.y());
    if (!shown.contains(place) || place.width() < 4 || place.height() < 4) {
      Check(!every, "the box at " + where + " shows whole in the window");
      continue;
    }
    bool ink = false;
    const QRgb background = picture.pixel(place.left() + 1, place.top() + 1);
    for (int y = place.top(); !ink && y <= place.bottom(); ++y)
      for (int x = place.left(); !ink && x <= place.right(); ++x) ink = picture.pixel(x, y) != background;
    Check(ink, "ink in the box at " + where);
    ++checked;
  }
  Check(checked > 0, "some box shows in the window");
}

}  // namespace runchecks
