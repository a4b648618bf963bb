#pragma once
// A face of the font database at design size: advances and metrics scale linearly with the em
// size, so text measures the same at every resolution. The font database is read once per name,
// family and face: what it answers stays for the process's life. A face is shared by every
// thread, its font engines are not: Qt keeps FreeType's library and faces per thread and frees
// them when the thread ends, so an engine made on one thread must not be used on another, and
// each thread makes its own raw fonts of the face.
#include <QRawFont>

#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

class CFontFace {
public:
  // The family that draws `name` (fontconfig substitution); empty when the system has none for it.
  static std::u16string Resolve(std::u16string_view name);
  static bool HasStyle(const std::u16string& resolvedFamily, bool bold, bool italic);
  // A shared face; the closest the family offers for the style.
  static const CFontFace& Get(std::u16string_view name, bool bold, bool italic);

  // Per UTF-16 unit at `em`; a surrogate pair puts its advance on the first unit.
  std::vector<double> Advances(std::u16string_view text, double em) const;
  // The same into a buffer the caller keeps from text to text.
  void Advances(std::u16string_view text, double em, std::vector<double>& out) const;
  // The sum of the advances, added up in the order of the units as a line's width is.
  double Width(std::u16string_view text, double em) const;
  double Ascent(double em) const { return m_ascent * em; }
  double Descent(double em) const { return m_descent * em; }
  double LineSpacing(double em) const { return m_lineSpacing * em; }
  double UnderlinePosition(double em) const { return m_underline * em; }
  double LineThickness(double em) const { return m_thickness * em; }
  // The face at design size, made by and for the calling thread; never hand it to another.
  const QRawFont& Raw() const;
  // The face at a pixel size for drawing on the calling thread: a font engine made for the call,
  // so that what it loads depends on nothing drawn before.
  QRawFont Sized(double pixelSize) const;
  // The same from the engines of the sizes drawn last on the calling thread, each keeping its
  // glyph cache, so that text drawn at one scale rasters each glyph once. For raster painters
  // only: the engines of a face share FreeType's face, which keeps the fraction of a pixel the
  // last raster glyph was placed at until an engine is made, and outlines (a vector painter's
  // text) loaded through a kept engine come out shifted by it.
  QRawFont KeptForRaster(double pixelSize) const;
  static constexpr double kDesignSize = 2048;

private:
  CFontFace(std::u16string_view name, bool bold, bool italic);
  QRawFont Make() const;
  // The advance at design size of the glyph that draws one code point (one or two units) from
  // kTabled on; the caller holds m_lock.
  double designAdvance(std::u16string_view codePoint) const;
  double loadAdvance(std::u16string_view codePoint) const;
  double advanceAt(std::u16string_view text, size_t& i) const;
  // The width with the advance of the code point at `i` added, and where the next one starts.
  struct Added {
    double width;
    size_t next;
  };
  [[gnu::noinline]] Added addAdvanceAt(std::u16string_view text, size_t i, double scale, double width) const;
  // Code points below this look their advance up by index, the rest in a map.
  static constexpr char16_t kTabled = 0x800;

  // What each thread's raw font is made from; a QFont is not shared either, as it caches the
  // engine it last used.
  std::u16string m_name;
  bool m_bold = false, m_italic = false;
  // The raw font's answers that every measure asks for, kept rather than asked of it each time.
  bool m_valid = false;
  double m_pixelSize = 0;
  double m_ascent = 0.9, m_descent = 0.2, m_lineSpacing = 1.15, m_underline = 0.1, m_thickness = 0.05;
  mutable std::mutex m_lock;
  mutable std::vector<double> m_tabled;  // NaN: not loaded yet
  mutable std::unordered_map<char32_t, double> m_advances;
};
