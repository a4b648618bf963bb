#pragma once
// The fonts of a document: one entry per distinct GDI font the pages draw text with, the kind of
// PDF font each becomes (a TrueType font named by reference, a font program built from glyph
// outlines, or one of the fourteen standard fonts), the characters each draws, and its PDF font.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "emf/PageRaster.h"
#include "platform/LogFont.h"

class CFontObject;
class CPDFDC;
class CPdfFont;
class CStdFont;

// One font entry.
struct CFE {
  enum Kind { TrueType = 0, Outline = 1, Standard = 2 };
  // A kind-1 entry codes characters in one byte from 1; a further entry of the same font takes
  // the characters beyond.
  static constexpr size_t kMaxChars = 255;

  LOGFONTW font{};  // escapement, orientation, underline and strike-out cleared
  std::u16string face;
  int kind = Outline;
  uint32_t codePage = 1252;
  std::u16string used;  // in order of first use
  std::string postScriptName;  // kind 0: the BaseFont
  CPdfFont* pdfFont = nullptr;
  CFE* further = nullptr;  // the next subset of a kind-1 font
  bool continuation = false;  // a further subset, never matched by itself

  // From 1; 0 when the character is not among the used ones.
  size_t Position(char16_t ch) const;
  // The entry of the chain that holds the character; null when none does.
  const CFE* Holding(char16_t ch) const;
  // The string operand of a text in this entry's coding: octal positions for kind 1 (the
  // characters of one subset), bytes of the code page with "(", ")" and "\" escaped for the
  // others.
  std::string Code(std::u16string_view text) const;
  // The same for one character, appended to `out`.
  void AppendCode(std::string& out, char16_t ch) const;
  // The byte a character is coded in by an entry of kind 0 or 2.
  char ByteCode(char16_t ch) const;
};

// The fourteen standard fonts, made on first use.
class CStdFV {
public:
  // 0 to 13, or -1 for a face that is not a standard family.
  static int Lookup(const LOGFONTW& font, const std::u16string& face);
  static const char* Name(int index);
  CStdFont* Get(CPDFDC& dc, int index);

private:
  std::array<CStdFont*, 14> m_fonts{};
};

class CPDFInfo {
public:
  explicit CPDFInfo(CPDFDC& dc) : m_dc(dc) {}

  CFE* FindFont(const CFontObject& font, bool findOnly);
  void AddText(const CFontObject& font, const std::u16string& text);
  // The PDF font of every entry that has none.
  void CreateFonts();
  const std::vector<std::unique_ptr<CFE>>& Entries() const { return m_entries; }
  // The faces that could not be opened since the last call, each named once.
  std::vector<std::u16string> TakeFailedFaces();
  // The standard font of texts drawn without a font.
  CStdFont* Helvetica() { return m_standard.Get(m_dc, 4); }

  // The page raster: made on the first capture request (raster mode 3: before the analysis
  // pass), rendered after the analysis pass, released at the end of the page.
  void RegisterCapture(size_t fileIndex);
  void MakeRaster();
  void RenderRaster();
  void ReleaseRaster() { m_raster.reset(); }
  CHImg* Raster() const { return m_raster && m_raster->IsMade() ? m_raster.get() : nullptr; }

private:
  int KindOf(const CFontObject& font, const std::u16string& face) const;
  CFE* Append(const CFontObject& font, int kind);

  CPDFDC& m_dc;
  std::vector<std::unique_ptr<CFE>> m_entries;
  CStdFV m_standard;
  std::vector<std::u16string> m_failed;
  std::unique_ptr<CHImg> m_raster;
};
