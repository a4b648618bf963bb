#pragma once
// Conversions between our drawing types and Qt's, for the Qt-backed parts of the layer.
#include <QColor>
#include <QPainterPath>
#include <QString>
#include <QTransform>

#include <string>
#include <string_view>

#include "platform/gdi/GraphicsPath.h"
#include "platform/gdi/Matrix.h"

namespace QtConvert {

QPainterPath ToQt(const Gdiplus::GraphicsPath& path);
Gdiplus::GraphicsPath FromQt(const QPainterPath& path);
inline QTransform ToQt(const Gdiplus::Matrix& m) {
  const auto& e = m.Elements();
  return QTransform(e[0], e[1], e[2], e[3], e[4], e[5]);
}
inline QColor ToQt(const Gdiplus::Color& c) { return QColor(c.GetR(), c.GetG(), c.GetB(), c.GetA()); }
inline QString ToQt(std::u16string_view text) {
  return QString(reinterpret_cast<const QChar*>(text.data()), qsizetype(text.size()));
}
inline std::u16string FromQt(const QString& text) {
  return std::u16string(reinterpret_cast<const char16_t*>(text.utf16()), size_t(text.size()));
}

}  // namespace QtConvert
