#pragma once
// The attribute kinds of the property panel: each binds one field (or some bits of one) of its
// category's working record and converts between the record and what a control shows.
// Colours are COLORREF and the signed values LONG: the 32-bit widths the records hold.
#include <cstdlib>

#include "VLZtxx/records/CBackground.h"
#include "VLZtxx/records/CBoxStyle.h"
#include "VLZtxx/records/CLineStyle.h"
#include "VLZtxx/records/CShadowStyle.h"
#include "Widgetry/XPropInfo.h"
#include "platform/LogFont.h"
#include "platform/gdi/GdiGeometry.h"

// The popup texts of the colour attributes.
enum : UINT {
  IDS_PROP_MORE_COLORS = 5044,
  IDS_PROP_TRANSPARENT = 5055,
  IDS_PROP_MORE_FILL_COLORS = 5232,
  IDS_PROP_FILL_EFFECTS = 5233,
  IDS_PROP_NO_LINE = 5606,
  IDS_PROP_MORE_BORDER_COLORS = 5700,
  IDS_PROP_BORDER_COLOR = 5701,
  IDS_PROP_MORE_LINE_COLORS = 5702,
  IDS_PROP_LINE_COLOR = 5703,
  IDS_PROP_MORE_SHADOW_COLORS = 5704,
  IDS_PROP_MORE_HILITE_COLORS = 5705,
  IDS_PROP_MORE_TEXT_COLORS = 5706,
};

template <class T>
class CXPAType : public CXPropAttr {
public:
  CXPAType(LONG flag, T* field) : CXPropAttr(flag), m_field(field) {}
  void doExchange(bool load) override {
    if (!m_field) return;
    if (load) m_value = *m_field;
    else *m_field = m_value;
  }
  T getValue() const { return m_value; }
  void setValue(T value) { m_value = value; }
  // Value, then applied to the selection.
  bool store(T value) {
    m_value = value;
    return onStoreCtl();
  }

protected:
  T m_value{};
  T* m_field;
};

// A truth value over a byte (mode 0, read as 0 or 1; 2 raw) or a 32-bit word (1), or a rule of
// the subclass (3).
class CXPABool : public CXPropAttr {
public:
  enum EMode { emByte = 0, emWord = 1, emRawByte = 2, emVirtual = 3 };
  CXPABool(LONG flag, void* field, EMode mode) : CXPropAttr(flag), m_field(field), m_mode(mode) {}
  void doExchange(bool load) override;
  // Mode 3's exchange.
  virtual void exchangeBool(bool load) { (void)load; }
  bool getValue() const { return m_value != 0; }
  bool store(bool value) {
    m_value = value ? 1 : 0;
    return onStoreCtl();
  }

protected:
  int32_t m_value = 0;
  void* m_field;
  EMode m_mode;
};

// One bit of a 32-bit flags word; the others stay as they are.
template <class Word>
class CXPAFlag : public CXPABool {
public:
  CXPAFlag(LONG flag, Word* word, Word bit, bool inverted = false)
      : CXPABool(flag, word, emVirtual), m_bit(bit), m_inverted(inverted) {}
  void exchangeBool(bool load) override {
    auto* word = static_cast<Word*>(m_field);
    if (!word) return;
    if (load) {
      m_value = ((*word & m_bit) != 0) != m_inverted;
    } else if ((m_value != 0) != m_inverted) {
      *word |= m_bit;
    } else {
      *word &= ~m_bit;
    }
  }

private:
  Word m_bit;
  bool m_inverted;
};

class CXPAColorBase : public CXPAType<COLORREF>, public IXColorSink {
public:
  CXPAColorBase(LONG flag, COLORREF* field, UINT moreText = IDS_PROP_MORE_COLORS, UINT defaultText = IDS_PROP_TRANSPARENT)
      : CXPAType(flag, field), m_moreText(moreText), m_defaultText(defaultText) {}

  COLORREF getColor() override { return m_value; }
  void getFillEffectsText(CString& text) override { text.Empty(); }
  void getMoreColorsText(CString& text) override;
  void getDefaultText(CString& text) override;
  bool isDefaultColor() override { return getColor() == CBackground::kNoColor; }
  bool isFillEffects() override { return false; }
  void setDefaultColor() override { store(CBackground::kNoColor); }
  void setColor(COLORREF colour) override { store(colour); }
  void exchangeBackground(CBackground*, bool) override {}
  void doFillEffects(int, CBackground*) override {}
  void onPickerClosed() override {}
  bool drawSample(CDC* dc, RECT* rect, bool frame) override;

protected:
  // The sample square: the rectangle cut to its height at its left, less 2 on each side.
  static CRect sampleSquare(const RECT& rect);
  static void drawFrame(CDC* dc, const CRect& square);

  UINT m_moreText;
  UINT m_defaultText;  // 0: no default button
};

class CXPAColorLine : public CXPAColorBase {
public:
  CXPAColorLine(LONG flag, COLORREF* field, UINT moreText = IDS_PROP_MORE_LINE_COLORS,
                UINT defaultText = IDS_PROP_NO_LINE)
      : CXPAColorBase(flag, field, moreText, defaultText) {}
};

// The whole fill of a box; its colour operations work on the fill's kind too.
class CXPABoxBackground : public CXPAColorBase {
public:
  explicit CXPABoxBackground(CBackground* field)
      : CXPAColorBase(CBoxStyle::M_BACKGROUND, nullptr, IDS_PROP_MORE_FILL_COLORS, IDS_PROP_TRANSPARENT),
        m_record(field) {}

  void doExchange(bool load) override;
  void releaseObjects() override;
  COLORREF getColor() override { return m_background.color; }
  void getFillEffectsText(CString& text) override;
  bool isDefaultColor() override { return m_background.style == CBackground::STYLE_NONE; }
  bool isFillEffects() override { return m_background.style > CBackground::STYLE_SIMPLE; }
  void setDefaultColor() override;
  void setColor(COLORREF colour) override;
  void exchangeBackground(CBackground* background, bool store) override;
  void doFillEffects(int showFlags, CBackground* result) override;
  bool drawSample(CDC* dc, RECT* rect, bool frame) override;
  const CBackground& getBackground() const { return m_background; }

private:
  CBackground m_background;
  CBackground* m_record;
};

class CXPALnStyle : public CXPAType<ELineStyle>, public IXLnStSink {
public:
  CXPALnStyle(LONG flag, ELineStyle* field) : CXPAType(flag, field) {}
  int getLineStyle() override { return int(m_value); }
  bool isSupportNoLine() override { return m_supportNoLine; }
  void setLineStyle(int style) override { store(ELineStyle(style)); }
  void onPickerClosed() override {}

private:
  bool m_supportNoLine = false;
};

class CXPABoxShape : public CXPAType<EBoxShape>, public IXBoxShapeSink {
public:
  explicit CXPABoxShape(EBoxShape* field) : CXPAType(CBoxStyle::M_SHAPE, field) {}
  int getBoxShape() override { return int(m_value); }
  void setBoxShape(int shape) override { store(EBoxShape(shape)); }
  void onPickerClosed() override {}
};

class CXPABorderStyle : public CXPAType<EBorderStyle>, public IXBrdStSink {
public:
  explicit CXPABorderStyle(EBorderStyle* field) : CXPAType(CBoxStyle::M_STYLE, field) {}
  int getBorderStyle() override { return int(m_value); }
  void setBorderStyle(int style) override { store(EBorderStyle(style)); }
  void onPickerClosed() override {}
};

using CXPADoubleBase = CXPAType<double>;
using CXPABYTEBase = CXPAType<BYTE>;
using CXPALongBase = CXPAType<LONG>;

// The horizontal (bits 0x06) or vertical (0x18) part of an alignment byte.
class CXPAAlignBits : public CXPABYTEBase {
public:
  CXPAAlignBits(LONG flag, BYTE* field, BYTE bits) : CXPABYTEBase(flag, field), m_bits(bits) {}
  void doExchange(bool load) override {
    if (!m_field) return;
    if (load) m_value = BYTE(*m_field & m_bits);
    else *m_field = BYTE((*m_field & ~m_bits) | (m_value & m_bits));
  }

private:
  BYTE m_bits;
};

class CXPAHorizAlign : public CXPAAlignBits {
public:
  CXPAHorizAlign(LONG flag, BYTE* field) : CXPAAlignBits(flag, field, 0x06) {}
};

class CXPAVertAlign : public CXPAAlignBits {
public:
  CXPAVertAlign(LONG flag, BYTE* field) : CXPAAlignBits(flag, field, 0x18) {}
};

// A shadow offset in inches shown in points, at most 7200.
class CXPAShadowOffsetBase : public CXPropAttr {
public:
  static constexpr int kMaxPoints = 7200;
  CXPAShadowOffsetBase(LONG flag, double* field) : CXPropAttr(flag), m_field(field) {}
  void doExchange(bool load) override;
  int getValue() const { return m_value; }
  void setValue(int points) { m_value = points; }

private:
  int m_value = 0;
  double* m_field;
};

// Arrow codes: 0 none, 1 start, 2 end, 3 both.
class CXPALnArrow : public CXPropAttr, public IXArrowSink {
public:
  CXPALnArrow(CArrowStyle* start, CArrowStyle* end)
      : CXPropAttr(CLineStyle::M_START_ARROW | CLineStyle::M_END_ARROW), m_start(start), m_end(end) {}
  void doExchange(bool load) override;
  int getArrow() override { return m_value; }
  void setArrow(int code) override {
    m_value = code;
    onStoreCtl();
  }
  void onPickerClosed() override {}

private:
  int m_value = 0;
  CArrowStyle* m_start;
  CArrowStyle* m_end;
};

class CXPALnWidth : public CXPADoubleBase, public IXLnWdSink {
public:
  explicit CXPALnWidth(double* field) : CXPADoubleBase(CLineStyle::M_WIDTH, field) {}
  double getLineWidth() override { return m_value; }
  void setLineWidth(double inches) override { store(inches); }
  void setCustomLineWidth(double inches) override { store(inches); }
  void onPickerClosed() override {}
};

// The face name and the character set, one store.
class CXPAFontFaceName : public CXPropAttr {
public:
  explicit CXPAFontFaceName(LOGFONT* font) : CXPropAttr(0x41), m_font(font) {}
  void doExchange(bool load) override;
  const CString& getFace() const { return m_face; }
  BYTE getCharSet() const { return m_charSet; }
  void setValue(const CString& face, BYTE charSet) {
    m_face = face;
    m_charSet = charSet;
  }

private:
  CString m_face;
  BYTE m_charSet = 0;
  LOGFONT* m_font;
};

// Shows the size positive; the record holds it negated.
class CXPAFontSize : public CXPALongBase {
public:
  explicit CXPAFontSize(LONG* height) : CXPALongBase(0x2, height) {}
  void doExchange(bool load) override {
    m_value = -std::labs(m_value);
    CXPALongBase::doExchange(load);
    m_value = LONG(std::labs(m_value));
  }
};

class CXPAFontBold : public CXPABool {
public:
  explicit CXPAFontBold(LONG* weight) : CXPABool(0x4, weight, emVirtual) {}
  void exchangeBool(bool load) override {
    auto* weight = static_cast<LONG*>(m_field);
    if (!weight) return;
    if (load) m_value = *weight >= 700;
    else *weight = m_value ? 700 : 400;
  }
};

class CXPAShadowStyle : public CXPAType<EShadowStyle> {
public:
  CXPAShadowStyle(EShadowStyle* field, int shadowSet) : CXPAType(CShadowStyle::M_STYLE, field), m_set(shadowSet) {}
  // The set the shadow popup shows: 10 box, 11 text, 12 line and picture shadows.
  int getShadowSet() const { return m_set; }

private:
  int m_set;
};

class CXPAShadowDir : public CXPAType<EShadowDir>, public IXShdwDirSink {
public:
  explicit CXPAShadowDir(EShadowDir* field) : CXPAType(CShadowStyle::M_DIRECTION, field) {}
  void setShdwDir(int direction) override { store(EShadowDir(direction)); }
  void onPickerClosed() override {}
};

// The box-content layouts: nothing to show; made passive, it lets go of the layouts.
class CXPACBoxLayout6 : public CXPropAttr {
public:
  CXPACBoxLayout6() : CXPropAttr(0x3) {}
  void releaseObjects() override;
};

// The attributes of the categories, each bound to its field with its mask bits.
class CXPABorderColor : public CXPAColorBase {
public:
  explicit CXPABorderColor(COLORREF* field)
      : CXPAColorBase(CBoxStyle::M_LINE_COLOR, field, IDS_PROP_MORE_BORDER_COLORS, IDS_PROP_BORDER_COLOR) {}
};
class CXPABorderLine : public CXPALnStyle {
public:
  explicit CXPABorderLine(ELineStyle* field) : CXPALnStyle(CBoxStyle::M_LINE_STYLE, field) {}
};
class CXPALnColor : public CXPAColorLine {
public:
  explicit CXPALnColor(COLORREF* field)
      : CXPAColorLine(CLineStyle::M_COLOR, field, IDS_PROP_MORE_LINE_COLORS, IDS_PROP_LINE_COLOR) {}
};
class CXPATextHorizAlign : public CXPAHorizAlign {
public:
  explicit CXPATextHorizAlign(BYTE* field) : CXPAHorizAlign(0x100, field) {}
};
class CXPATextVertAlign : public CXPAVertAlign {
public:
  explicit CXPATextVertAlign(BYTE* field) : CXPAVertAlign(0x100, field) {}
};
class CXPATextWordWrap : public CXPABYTEBase {
public:
  explicit CXPATextWordWrap(BYTE* field) : CXPABYTEBase(0x200, field) {}
};
class CXPATextColor : public CXPAColorBase {
public:
  explicit CXPATextColor(COLORREF* field) : CXPAColorBase(0x80, field, IDS_PROP_MORE_TEXT_COLORS, 0) {}
};
class CXPAFontItalic : public CXPABool {
public:
  explicit CXPAFontItalic(BYTE* field) : CXPABool(0x8, field, emRawByte) {}
};
class CXPAFontUnderline : public CXPABool {
public:
  explicit CXPAFontUnderline(BYTE* field) : CXPABool(0x10, field, emRawByte) {}
};
class CXPAFontStrikeOut : public CXPABool {
public:
  explicit CXPAFontStrikeOut(BYTE* field) : CXPABool(0x20, field, emRawByte) {}
};
class CXPAShadowColor : public CXPAColorBase {
public:
  explicit CXPAShadowColor(COLORREF* field)
      : CXPAColorBase(CShadowStyle::M_SHADOW_COLOR, field, IDS_PROP_MORE_SHADOW_COLORS, 0) {}
};
class CXPAHiliteColor : public CXPAColorBase {
public:
  explicit CXPAHiliteColor(COLORREF* field)
      : CXPAColorBase(CShadowStyle::M_HILITE_COLOR, field, IDS_PROP_MORE_HILITE_COLORS, 0) {}
};
class CXPAShadowHorizOffset : public CXPAShadowOffsetBase {
public:
  explicit CXPAShadowHorizOffset(double* field) : CXPAShadowOffsetBase(CShadowStyle::M_OFFSET_HORIZONTAL, field) {}
};
class CXPAShadowVertOffset : public CXPAShadowOffsetBase {
public:
  explicit CXPAShadowVertOffset(double* field) : CXPAShadowOffsetBase(CShadowStyle::M_OFFSET_VERTICAL, field) {}
};
// The picture style's placement word: 0x100 stretched, 0x200 size in percent, the low byte the
// alignment.
class CXPAUseOriginalSize : public CXPAFlag<int> {
public:
  explicit CXPAUseOriginalSize(int* word) : CXPAFlag(0x2, word, 0x200) {}
};
// True when the picture is not stretched.
class CXPAAllowDistortion : public CXPAFlag<int> {
public:
  explicit CXPAAllowDistortion(int* word) : CXPAFlag(0x1, word, 0x100, true) {}
};
class CXPAPictHorizAlign : public CXPAHorizAlign {
public:
  explicit CXPAPictHorizAlign(BYTE* field) : CXPAHorizAlign(0x4, field) {}
};
class CXPAPictVertAlign : public CXPAVertAlign {
public:
  explicit CXPAPictVertAlign(BYTE* field) : CXPAVertAlign(0x4, field) {}
};
class CXPAPictHeight : public CXPADoubleBase {
public:
  explicit CXPAPictHeight(double* field) : CXPADoubleBase(0x8, field) {}
};
class CXPAPictWidth : public CXPADoubleBase {
public:
  explicit CXPAPictWidth(double* field) : CXPADoubleBase(0x8, field) {}
};
// The position layout's flags word.
class CXPAPosHiddenBox : public CXPAFlag<int> {
public:
  explicit CXPAPosHiddenBox(int* word) : CXPAFlag(0x10, word, 0x200) {}
};
class CXPAPosFixedSize : public CXPAFlag<int> {
public:
  explicit CXPAPosFixedSize(int* word) : CXPAFlag(0x10000, word, 0x1000000) {}
};
class CXPAPosAutoWidth : public CXPAFlag<int> {
public:
  explicit CXPAPosAutoWidth(int* word) : CXPAFlag(0x40, word, 0x800) {}
};
class CXPAPosAutoHeight : public CXPAFlag<int> {
public:
  explicit CXPAPosAutoHeight(int* word) : CXPAFlag(0x80, word, 0x1000) {}
};
class CXPAPosHiddenPict : public CXPAFlag<int> {
public:
  explicit CXPAPosHiddenPict(int* word) : CXPAFlag(0x20, word, 0x400) {}
};

// Builds the twelve categories into the model.
void CreatePropCategories(CXPropInfo* info);
