#include "wizard/publish/COptionsWizardImage.h"

#include <QLabel>
#include <QPainter>
#include <QPixmap>

namespace {

constexpr int kFrameWidth = 1, kCorner = 12;
const QColor kFill(170, 176, 185);

QPixmap FramedPanel() {
  QPixmap panel(COptionsWizardImage::kWidth, COptionsWizardImage::kHeight);
  panel.fill(Qt::transparent);
  QPainter painter(&panel);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(QPen(Qt::black, kFrameWidth));
  painter.setBrush(kFill);
  painter.drawRoundedRect(QRectF(panel.rect()).adjusted(0.5, 0.5, -0.5, -0.5), kCorner, kCorner);
  return panel;
}

}  // namespace

BOOL COptionsWizardImage::SubclassDlgItem(int id, CWnd* dialog) {
  CWnd* item = dialog ? dialog->GetDlgItem(id) : nullptr;
  auto* label = item ? qobject_cast<QLabel*>(item->GetSafeHwnd()) : nullptr;
  if (!label) return FALSE;
  Attach(label);
  label->setGeometry(0, 0, kWidth, kHeight);
  label->setPixmap(FramedPanel());
  return TRUE;
}
