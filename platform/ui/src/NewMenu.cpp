#include "platform/ui/NewMenu.h"

#include <QAction>
#include <QIcon>
#include <QMenu>
#include <QPixmap>
#include <map>

#include "platform/gdi/CBitmap.h"
#include "platform/ui/ToolBarKit.h"

namespace {

// The strip's transparent grey and pixels without alpha show the menu behind.
QImage Cut(const QImage& strip, int index, int width, int height) {
  QImage image = strip.copy(index * width, 0, width, height).convertToFormat(QImage::Format_ARGB32);
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (qAlpha(image.pixel(x, y)) < 128 || (image.pixel(x, y) & 0xFFFFFF) == 0xC0C0C0) image.setPixel(x, y, 0);
  return image;
}

void ShowImages(QMenu* menu, const std::map<UINT, QImage>& images) {
  for (QAction* action : menu->actions()) {
    if (action->menu()) {
      ShowImages(action->menu(), images);
    } else if (!action->isSeparator()) {
      const auto found = images.find(action->data().toUInt());
      if (found != images.end()) action->setIcon(QIcon(QPixmap::fromImage(found->second)));
    }
  }
}

}  // namespace

BOOL CNewMenu::LoadToolBar(UINT toolbarId) {
  CToolBarResource toolbar;
  CBitmap strip;
  if (!ReadToolBarResource(MAKEINTRESOURCEW(toolbarId), toolbar) || !strip.LoadBitmap(toolbarId)) return FALSE;
  std::map<UINT, QImage> images;
  int index = 0;
  for (const UINT id : toolbar.ids) {
    if (!id) continue;
    if ((index + 1) * toolbar.imageWidth > strip.Pixels().width() || toolbar.imageHeight > strip.Pixels().height())
      return FALSE;
    images[id] = Cut(strip.Pixels(), index++, toolbar.imageWidth, toolbar.imageHeight);
  }
  if (GetQMenu()) ShowImages(GetQMenu(), images);
  return TRUE;
}
