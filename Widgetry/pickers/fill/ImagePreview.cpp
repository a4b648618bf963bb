#include "Widgetry/ImagePreview.h"

#include <QPainter>

#include "ImgKit/CXImgConvHelper.h"
#include "platform/gdi/Image.h"

// A load still running reads the object: it ends first.
CImagePreview::~CImagePreview() { StopLoad(); }

QImage CImagePreview::LoadFileAction(const CString& path) {
  CXImgConvHelper loaded(path);
  return loaded.isOk() && loaded.getImg() ? loaded.getImg()->Pixels().copy() : QImage();
}

void CImagePreview::DrawContent(QPainter& painter, const QRect& client, const QImage& picture) {
  if (picture.isNull()) return;
  const QSize fitted = picture.size().scaled(client.size(), Qt::KeepAspectRatio);
  const QRect target(client.x() + (client.width() - fitted.width()) / 2, client.y() + (client.height() - fitted.height()) / 2,
                     fitted.width(), fitted.height());
  painter.drawImage(target, picture);
}
