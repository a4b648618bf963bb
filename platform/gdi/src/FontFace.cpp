#include "FontFace.h"

#include <QFont>
#include <QFontDatabase>
#include <QFontInfo>
#include <QGuiApplication>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <map>
#include <memory>

namespace {

QString toQString(std::u16string_view text) { return QString(reinterpret_cast<const QChar*>(text.data()), qsizetype(text.size())); }

std::u16string fromQString(const QString& text) { return std::u16string(reinterpret_cast<const char16_t*>(text.utf16()), text.size()); }

// What an unknown name resolves to: the database's last resort.
const QString& fallbackFamily() {
  static const QString family = QFontInfo(QFont(QStringLiteral("zz no such family zz"))).family();
  return family;
}

std::u16string resolveFamily(std::u16string_view name) {
  const QString family = toQString(name);
  if (QFontDatabase::families().contains(family, Qt::CaseInsensitive)) return fromQString(QFontInfo(QFont(family)).family());
  const QString resolved = QFontInfo(QFont(family)).family();
  if (resolved == fallbackFamily()) return {};
  return fromQString(resolved);
}

// Bit (bold * 2 + italic) set for each style the family offers.
unsigned stylesOf(const std::u16string& resolvedFamily) {
  const QString family = toQString(resolvedFamily);
  unsigned styles = 0;
  for (const QString& style : QFontDatabase::styles(family)) {
    const bool bold = QFontDatabase::weight(family, style) >= QFont::DemiBold;
    styles |= 1u << (unsigned(bold) * 2 + unsigned(QFontDatabase::italic(family, style)));
  }
  return styles;
}

// One answer of the font database per key, made on first use.
template <class Key, class Value>
class CFontCache {
public:
  template <class Lookup, class Make>
  const Value& Get(const Lookup& key, Make make) {
    std::lock_guard<std::mutex> guard(m_lock);
    auto found = m_values.find(key);
    if (found == m_values.end()) found = m_values.emplace(Key(key), make()).first;
    return found->second;
  }

private:
  std::mutex m_lock;
  std::map<Key, Value, std::less<>> m_values;
};

}  // namespace

std::u16string CFontFace::Resolve(std::u16string_view name) {
  if (name.empty()) return {};
  static CFontCache<std::u16string, std::u16string> cache;
  return cache.Get(name, [&] { return resolveFamily(name); });
}

bool CFontFace::HasStyle(const std::u16string& resolvedFamily, bool bold, bool italic) {
  static CFontCache<std::u16string, unsigned> cache;
  const unsigned styles = cache.Get(resolvedFamily, [&] { return stylesOf(resolvedFamily); });
  return (styles >> (unsigned(bold) * 2 + unsigned(italic)) & 1u) != 0;
}

const CFontFace& CFontFace::Get(std::u16string_view name, bool bold, bool italic) {
  // One cache for each style: bold * 2 + italic. Faces live as long as the process, so each
  // thread keeps the face it asked for last of each style: text mostly comes in runs of one font.
  static CFontCache<std::u16string, std::unique_ptr<CFontFace>> caches[4];
  struct CLast {
    std::u16string name;
    const CFontFace* face = nullptr;
  };
  thread_local CLast last[4];
  const int style = int(bold) * 2 + int(italic);
  if (last[style].face && last[style].name == name) return *last[style].face;
  last[style].face = caches[style].Get(name, [&] { return std::unique_ptr<CFontFace>(new CFontFace(name, bold, italic)); }).get();
  last[style].name.assign(name);
  return *last[style].face;
}

CFontFace::CFontFace(std::u16string_view name, bool bold, bool italic) : m_name(name), m_bold(bold), m_italic(italic) {
  const QRawFont raw = Make();
  m_valid = raw.isValid();
  if (!m_valid) return;
  const double size = m_pixelSize = raw.pixelSize();
  m_ascent = raw.ascent() / size;
  m_descent = raw.descent() / size;
  m_lineSpacing = (raw.ascent() + raw.descent() + raw.leading()) / size;
  m_underline = raw.underlinePosition() / size;
  m_thickness = std::max(raw.lineThickness(), 1.0) / size;
}

QRawFont CFontFace::Make() const {
  QFont font(toQString(m_name));
  font.setBold(m_bold);
  font.setItalic(m_italic);
  font.setPixelSize(int(kDesignSize));
  font.setKerning(false);
  font.setHintingPreference(QFont::PreferNoHinting);
  return QRawFont::fromFont(font);
}

const QRawFont& CFontFace::Raw() const {
  // Faces live as long as the process, so their addresses stay good keys; the nodes of the map
  // stay where they are while it grows.
  thread_local std::unordered_map<const CFontFace*, QRawFont> made;
  auto found = made.find(this);
  if (found == made.end()) found = made.emplace(this, Make()).first;
  return found->second;
}

QRawFont CFontFace::Sized(double pixelSize) const {
  QRawFont raw = Raw();
  raw.setPixelSize(pixelSize);
  return raw;
}

QRawFont CFontFace::KeptForRaster(double pixelSize) const {
  struct Kept {
    const CFontFace* face;
    double size;
    QRawFont raw;
  };
  constexpr size_t kKept = 16;
  // The most recent last; a font engine is not shared between threads.
  thread_local std::vector<Kept> kept;
  for (auto it = kept.rbegin(); it != kept.rend(); ++it) {
    if (it->face != this || it->size != pixelSize) continue;
    if (it != kept.rbegin()) std::rotate(std::prev(it.base()), it.base(), kept.end());
    return kept.back().raw;
  }
  QRawFont raw = Sized(pixelSize);
  if (kept.size() == kKept) kept.erase(kept.begin());
  kept.push_back({this, pixelSize, raw});
  return raw;
}

// Glyphs come from the character map one code point at a time, so each code point's advance
// holds wherever it stands.
double CFontFace::designAdvance(std::u16string_view codePoint) const {
  const char32_t code = codePoint.size() == 2 ? QChar::surrogateToUcs4(codePoint[0], codePoint[1]) : codePoint[0];
  const auto found = m_advances.find(code);
  if (found != m_advances.end()) return found->second;
  return m_advances.emplace(code, loadAdvance(codePoint)).first->second;
}

double CFontFace::loadAdvance(std::u16string_view codePoint) const {
  const QRawFont& raw = Raw();
  const QList<quint32> glyphs = raw.glyphIndexesForString(toQString(codePoint));
  const QList<QPointF> advances = raw.advancesForGlyphIndexes(glyphs, QRawFont::UseDesignMetrics);
  return advances.isEmpty() ? 0.0 : advances.front().x();
}

std::vector<double> CFontFace::Advances(std::u16string_view text, double em) const {
  std::vector<double> out;
  Advances(text, em, out);
  return out;
}

// The advance at design size of the code point at `i`, which then steps past it; the caller holds
// m_lock and has made the table.
double CFontFace::advanceAt(std::u16string_view text, size_t& i) const {
  if (text[i] < kTabled) {
    double& slot = m_tabled[text[i]];
    if (std::isnan(slot)) slot = loadAdvance(text.substr(i, 1));
    ++i;
    return slot;
  }
  const bool pair = QChar::isHighSurrogate(text[i]) && i + 1 < text.size() && QChar::isLowSurrogate(text[i + 1]);
  const double advance = designAdvance(text.substr(i, pair ? 2 : 1));
  i += pair ? 2 : 1;
  return advance;
}

void CFontFace::Advances(std::u16string_view text, double em, std::vector<double>& out) const {
  out.assign(text.size(), 0.0);
  if (!m_valid || text.empty()) return;
  const double scale = em / m_pixelSize;
  std::lock_guard<std::mutex> guard(m_lock);
  if (m_tabled.empty()) m_tabled.assign(kTabled, std::numeric_limits<double>::quiet_NaN());
  for (size_t i = 0; i < text.size();) {
    const size_t at = i;
    out[at] = advanceAt(text, i) * scale;
  }
}

CFontFace::Added CFontFace::addAdvanceAt(std::u16string_view text, size_t i, double scale, double width) const {
  width += advanceAt(text, i) * scale;
  return {width, i};
}

double CFontFace::Width(std::u16string_view text, double em) const {
  double width = 0;
  if (!m_valid || text.empty()) return width;
  const double scale = em / m_pixelSize;
  std::lock_guard<std::mutex> guard(m_lock);
  if (m_tabled.empty()) m_tabled.assign(kTabled, std::numeric_limits<double>::quiet_NaN());
  const double* tabled = m_tabled.data();
  for (size_t i = 0; i < text.size();) {
    // Most units have their advance in the table already; the others are added out of line, so
    // that the sum stays in a register across the loop.
    if (const char16_t unit = text[i]; unit < kTabled && !std::isnan(tabled[unit])) {
      width += tabled[unit] * scale;
      ++i;
      continue;
    }
    const Added added = addAdvanceAt(text, i, scale, width);
    width = added.width;
    i = added.next;
  }
  return width;
}
