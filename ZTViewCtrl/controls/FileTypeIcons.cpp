#include <QIcon>
#include <QMimeDatabase>

#include <utility>

#include "ZTViewCtrl/CommonFunctions.h"
#include "platform/gdi/CIcon.h"

namespace {

// The desktop's picture of the type: its own icon, else the icon of its kind.
QIcon IconOfType(const QMimeType& type) {
  QIcon icon = QIcon::fromTheme(type.iconName());
  return icon.isNull() ? QIcon::fromTheme(type.genericIconName()) : icon;
}

CIcon* IconOfSize(const QIcon& icon, int side) {
  const QImage picture = icon.pixmap(side, side).toImage();
  if (picture.isNull()) return nullptr;
  return CreateIconFromPicture(picture.size() == QSize(side, side)
                                   ? picture
                                   : picture.scaled(side, side, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
}

}  // namespace

// The file type is the desktop's type of the extension (shared-mime-info), its icon the icon
// theme's picture of that type.
int ExGetIconForExt(const WCHAR* extension, CIcon** large, CIcon** small) {
  if (large) *large = nullptr;
  if (small) *small = nullptr;
  if (!extension || !*extension) return 0;
  QString name = QString::fromUtf16(extension);
  if (!name.startsWith(u'.')) name.prepend(u'.');
  const QMimeType type = QMimeDatabase().mimeTypeForFile(QStringLiteral("file") + name, QMimeDatabase::MatchExtension);
  if (!type.isValid() || type.isDefault()) return 0;
  const QIcon icon = IconOfType(type);
  if (icon.isNull()) return 0;
  CIcon* big = IconOfSize(icon, 32);
  CIcon* little = IconOfSize(icon, 16);
  if (!big || !little) {
    DestroyIcon(big);
    DestroyIcon(little);
    return 0;
  }
  int count = 0;
  for (auto [made, out] : {std::pair{big, large}, std::pair{little, small}}) {
    if (out) {
      *out = made;
      ++count;
    } else {
      DestroyIcon(made);
    }
  }
  return count;
}
