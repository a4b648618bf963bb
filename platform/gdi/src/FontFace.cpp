#include "FontFace.h"

#include <QFont>
#include <QFontDatabase>
#include <QFontInfo>
#include <QGuiApplication>

#include <map>
#include <memory>
#include <mutex>
#include <tuple>

namespace {

QString toQString(std::u16string_view text) { return QString(reinterpret_cast<const QChar*>(text.data()), qsizetype(text.size())); }

std::u16string fromQString(const QString& text) { return std::u16string(reinterpret_cast<const char16_t*>(text.utf16()), text.size()); }

// What an unknown name resolves to: the database's last resort.
const QString& fallbackFamily() {
  static const QString family = QFontInfo(QFont(QStringLiteral("zz no such family zz"))).family();
  return family;
}

std::mutex& cacheLock() {
  static std::mutex lock;
  return lock;
}

}  // namespace

std::u16string CFontFace::Resolve(std::u16string_view name) {
  if (name.empty()) return {};
  const QString family = toQString(name);
  if (QFontDatabase::families().contains(family, Qt::CaseInsensitive)) return fromQString(QFontInfo(QFont(family)).family());
  const QString resolved = QFontInfo(QFont(family)).family();
  if (resolved == fallbackFamily()) return {};
  return fromQString(resolved);
}

bool CFontFace::HasStyle(const std::u16string& resolvedFamily, bool bold, bool italic) {
  const QString family = toQString(resolvedFamily);
  for (const QString& style : QFontDatabase::styles(family)) {
    const bool isBold = QFontDatabase::weight(family, style) >= QFont::DemiBold;
    if (isBold == bold && QFontDatabase::italic(family, style) == italic) return true;
  }
  return false;
}

const CFontFace& CFontFace::Get(std::u16string_view name, bool bold, bool italic) {
  static std::map<std::tuple<std::u16string, bool, bool>, std::unique_ptr<CFontFace>> cache;
  std::lock_guard<std::mutex> guard(cacheLock());
  auto& slot = cache[{std::u16string(name), bold, italic}];
  if (!slot) {
    QFont font(toQString(name));
    font.setBold(bold);
    font.setItalic(italic);
    font.setPixelSize(int(kDesignSize));
    font.setKerning(false);
    font.setHintingPreference(QFont::PreferNoHinting);
    slot.reset(new CFontFace(QRawFont::fromFont(font)));
  }
  return *slot;
}

CFontFace::CFontFace(const QRawFont& raw) : m_raw(raw) {
  if (!m_raw.isValid()) return;
  const double size = m_raw.pixelSize();
  m_ascent = m_raw.ascent() / size;
  m_descent = m_raw.descent() / size;
  m_lineSpacing = (m_raw.ascent() + m_raw.descent() + m_raw.leading()) / size;
  m_underline = m_raw.underlinePosition() / size;
  m_thickness = std::max(m_raw.lineThickness(), 1.0) / size;
}

std::vector<double> CFontFace::Advances(std::u16string_view text, double em) const {
  std::vector<double> out(text.size(), 0.0);
  if (!m_raw.isValid() || text.empty()) return out;
  const QString qtext = toQString(text);
  const QList<quint32> glyphs = m_raw.glyphIndexesForString(qtext);
  const QList<QPointF> advances = m_raw.advancesForGlyphIndexes(glyphs, QRawFont::UseDesignMetrics);
  const double scale = em / m_raw.pixelSize();
  // One glyph per code point: map them back to the first UTF-16 unit of each.
  qsizetype glyph = 0;
  for (size_t i = 0; i < text.size() && glyph < advances.size(); ++i, ++glyph) {
    out[i] = advances[glyph].x() * scale;
    if (QChar::isHighSurrogate(text[i]) && i + 1 < text.size() && QChar::isLowSurrogate(text[i + 1])) ++i;
  }
  return out;
}
