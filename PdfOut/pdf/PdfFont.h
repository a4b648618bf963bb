#pragma once
// The PDF font objects: the standard Type 1 fonts named only, TrueType fonts referenced by name
// with their widths and descriptor, and the base of fonts whose program is built from glyph
// outlines; the descriptor, and the metrics object that reads a face's metrics, widths and
// outlines.
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "cff/FontNameTable.h"
#include "cff/OutlineFont.h"
#include "pdf/PdfObj.h"

class CFDescr;
class CPDFDC;
class CTTFont;
struct CFE;

class CPdfFont : public CPdfDictionary {
public:
  enum Type { StandardType1 = 0, FromOutlines = 1, TrueType = 2 };
  CPdfFont(CPdfHolder* holder, CFE* entry) : CPdfDictionary(holder, "Font"), m_entry(entry) {}
  ~CPdfFont() override;
  bool IsDeferred() const override { return true; }
  bool IsFont() const override { return true; }
  void FinishFont() override { Finish(); }

  virtual int GetFontType() const = 0;
  // Prepares where needed and writes the font, its widths and its descriptor.
  virtual void Finish();
  virtual void WriteDescriptorExtra(std::string&) {}
  virtual const char* GetSubtype() const = 0;
  const std::string& GetBaseFontName() const { return m_baseFont; }
  CFE* Entry() const { return m_entry; }
  CBF* Metrics() const { return m_metrics.get(); }
  CFDescr* Descriptor() const { return m_descriptor; }

  // Underscore and strike-out position and thickness as fractions of the em.
  struct CDecorations {
    double underscorePosition = -0.1, underscoreSize = 0.05, strikeoutPosition = 0.3, strikeoutSize = 0.05;
  };
  const CDecorations& Decorations();

  // A character's advance in thousandths of the text size, as a reader takes it from the widths
  // this font writes; none where the font writes no width for it.
  std::optional<int> GlyphWidth(char16_t ch);

protected:
  void BeforeEntries() override;
  virtual void SetEncoding() {}
  // The metrics object; null when the face cannot be opened.
  virtual bool Prepare(CPDFDC* dc, bool customCoding);
  virtual std::unique_ptr<CBF> CreateMetrics(CPDFDC* dc);
  void CreateDescriptor();
  void ReleaseMetrics() { m_metrics.reset(); }
  void WriteCommon();
  void SetBaseFontName(std::string name) { m_baseFont = std::move(name); }

  CFE* m_entry;
  CFDescr* m_descriptor = nullptr;
  std::unique_ptr<CBF> m_metrics;
  CPdfIV* m_widths = nullptr;
  std::string m_baseFont;
  int m_firstChar = 0, m_lastChar = 0;
  bool m_prepared = false;

private:
  void AddWidths(const std::vector<int>& widths, int first, int last);
  // The face the widths are read from ahead of the font's own preparation, which must not see
  // the glyphs in another order than its coding's.
  CTTFont* WidthFace();
  std::unique_ptr<CDecorations> m_decorations;
  std::unique_ptr<CTTFont> m_widthFace;
  bool m_widthFaceTried = false;
  std::vector<int> m_byteWidths;  // codes 32 to 255
  std::unordered_map<char16_t, int> m_glyphWidths;
};

class CStdFont : public CPdfFont {
public:
  CStdFont(CPdfHolder* holder, std::string name) : CPdfFont(holder, nullptr) { SetBaseFontName(std::move(name)); }
  int GetFontType() const override { return StandardType1; }
  void Finish() override;
  const char* GetSubtype() const override { return "Type1"; }
};

class CPdfTTF : public CPdfFont {
public:
  CPdfTTF(CPdfHolder* holder, CFE* entry);
  int GetFontType() const override { return TrueType; }
  const char* GetSubtype() const override { return "TrueType"; }
};

class CFDescr : public CPdfDictionary {
public:
  CFDescr(CPdfHolder* holder, CPdfFont* font) : CPdfDictionary(holder, "FontDescriptor"), m_font(font) {}
  bool IsDeferred() const override { return true; }
  void SetBoxText(std::string text) { m_box = std::move(text); }
  void SetProgram(CPdfStreamedObj* program, std::string key) { m_program = program, m_programKey = std::move(key); }
  CPdfStreamedObj* Program() const { return m_program; }

protected:
  void WriteEntries(std::string& out) override;

private:
  CPdfFont* m_font;
  CPdfStreamedObj* m_program = nullptr;
  std::string m_programKey;
  std::string m_box;
};

// The metrics of a font entry's face, read at one em.
class CTTFont : public CBF {
public:
  CTTFont(CFE* entry, CPDFDC* dc);
  // False when the face could not be opened.
  bool IsOpen() const { return m_face.Face() != nullptr; }
  bool LoadMetrics() override;
  bool GetGlyphABC(CSmbl& glyph) override;
  std::vector<uint8_t> GetGlyphOutline(char16_t ch) override;
  int GetPaintType() const override { return 0; }
  CPdfStreamedObj* CreateProgramStream(CPdfFont& font) override;
  // The single-byte widths of the codes 32 to 255 in the entry's code page.
  bool GetByteWidths(std::vector<int>& widths);
  const COutlineFace* Face() const { return m_face.Face(); }

  bool syntheticItalic = false;
  double skew = 0;

private:
  CFontSelection m_face;
};
