#pragma once
// Parsers of amounts, money and percentages typed by users or read from sources. Each is set up
// from a locale service or a format record; `Parse` accepts the one configured form, `ParseAnyFmt`
// every sign and symbol placement the parser knows. Results are codes, never exceptions, and the
// value is written only on success.
#include "platform/CString.h"
#include "vlx/XLocaleInfo.h"

class CAmountStyle;
class CMoneyStyle;

class CZTParser {
public:
  // Result codes; a success has any of the bits 4, 8, 16 and 32.
  static constexpr int NotInitialised = 0;
  static constexpr int Invalid = 1;
  static constexpr int OutOfRange = 2;  // money beyond the currency range
  static constexpr int Read = 4;
  static constexpr int SymbolBefore = 8;
  static constexpr int Thousands = 16;
  static constexpr int Integral = 32;

  struct CSeparators {
    WCHAR decimal[4] = {};
    WCHAR thousand[4] = {};
  };
  // `prefix` characters of `text` must begin the input and the `suffix` characters after them end
  // it; space rule 1 skips one blank after the prefix, 2 drops one before the suffix.
  struct CSearchPattern {
    const WCHAR* text = nullptr;
    unsigned prefix = 0;
    unsigned suffix = 0;
    int spaceRule = 0;
  };

  virtual ~CZTParser() = default;
  virtual void Init(XLocaleInfo& locale) = 0;
  virtual int Parse(const WCHAR* text, double& value) = 0;
  virtual int ParseAnyFmt(const WCHAR* text, double& value) = 0;
  // 8-bit text in the ANSI code page.
  int Parse(const char* text, double& value);
  int ParseAnyFmt(const char* text, double& value);

  // At most 3 characters; a separator holding "E" or "e" switches exponents off for good.
  void SetDecimal(const WCHAR* separator);
  void SetThousand(const WCHAR* separator);
  const WCHAR* GetDecimal() const { return m_separators.decimal; }
  const WCHAR* GetThousand() const { return m_separators.thousand; }
  bool IsExponentSymbolValid() const { return m_exponent; }
  static bool ExpSymbolIsValid(const WCHAR* text);

  // An unsigned number of `length` characters, without sign, symbol or blanks.
  int ParseNumber(const WCHAR* text, unsigned length, double& value) const;
  static int ParseNumber(const WCHAR* text, unsigned length, const CSeparators& separators, double& value, bool exponent);
  static bool CheckPattern(const WCHAR*& text, unsigned& length, const CSearchPattern& pattern);
  static bool Success(int code) { return (code & 60) != 0; }
  static bool Failure(int code) { return !Success(code); }

protected:
  // A locale value as text, or as the number it holds.
  static CString LocaleText(XLocaleInfo& locale, LCTYPE type);
  static int LocaleNumber(XLocaleInfo& locale, LCTYPE type);

  CSeparators m_separators;
  // Exponents are read until a separator rules them out.
  bool m_exponent = true;
};

class CZTAmountParser : public CZTParser {
public:
  static const WCHAR ms_parenthesis[3];

  CZTAmountParser();
  CZTAmountParser(const CZTAmountParser& other);
  CZTAmountParser& operator=(const CZTAmountParser& other);

  void Init(XLocaleInfo& locale) override;
  void Init(const WCHAR* negativeSign, XLocaleInfo& locale);
  // The style's separators and negative order where it sets them, else the locale's; sign "-".
  void Init(const CAmountStyle& style, XLocaleInfo& locale);
  using CZTParser::Parse;
  using CZTParser::ParseAnyFmt;
  int Parse(const WCHAR* text, double& value) override;
  int ParseAnyFmt(const WCHAR* text, double& value) override;

private:
  void Configure(const WCHAR* negativeSign, int negativeOrder);
  void BuildPatterns();
  int ParseWith(const WCHAR* text, double& value, int first, int last) const;

  WCHAR m_negativeSign[5] = {};
  CSearchPattern m_patterns[3];
  int m_pattern = 0;
  bool m_initialised = false;
};

// The sign and symbol forms shared by money and percentages.
class CZTBaseMoneyParser : public CZTParser {
public:
  CZTBaseMoneyParser(const CZTBaseMoneyParser& other);
  CZTBaseMoneyParser& operator=(const CZTBaseMoneyParser& other);

  using CZTParser::Parse;
  using CZTParser::ParseAnyFmt;
  int Parse(const WCHAR* text, double& value) override;
  int ParseAnyFmt(const WCHAR* text, double& value) override;
  static bool IsMoneyBefore(int pattern, bool negative);

protected:
  CZTBaseMoneyParser() = default;
  void Configure(const WCHAR* symbol, const WCHAR* negativeSign, int negativeOrder, int positiveOrder);

private:
  void BuildPatterns();
  int Finish(int code, double number, bool negative, int pattern, double& value) const;

  WCHAR m_symbol[6] = {};
  WCHAR m_negativeSign[5] = {};
  WCHAR m_patternText[32] = {};
  CSearchPattern m_negative[10];
  CSearchPattern m_positive[2];
  int m_negativePattern = 0;
  int m_positivePattern = 0;
  bool m_initialised = false;
};

class CZTMoneyParser : public CZTBaseMoneyParser {
public:
  CZTMoneyParser() = default;
  void Init(XLocaleInfo& locale) override;
  void Init(const WCHAR* symbol, XLocaleInfo& locale);
  // The style's separators, orders and symbol where it sets them, else the locale's; sign "-".
  void Init(const CMoneyStyle& style, XLocaleInfo& locale);

  using CZTParser::Parse;
  using CZTParser::ParseAnyFmt;
  // A value beyond the currency range gives OutOfRange.
  int Parse(const WCHAR* text, double& value) override;
  int ParseAnyFmt(const WCHAR* text, double& value) override;
  // The value in ten-thousandths, truncated toward zero.
  int Parse(const WCHAR* text, CY& value);
  int ParseAnyFmt(const WCHAR* text, CY& value);
  int Parse(const char* text, CY& value);
  int ParseAnyFmt(const char* text, CY& value);
  const WCHAR* GetMoneySymbol() const { return m_moneySymbol; }

private:
  static int InRange(int code, double value);
  static int ToCurrency(int code, double number, CY& value);

  WCHAR m_moneySymbol[6] = {};
};

class CZTPercentParser : public CZTBaseMoneyParser {
public:
  CZTPercentParser() = default;
  void Init(XLocaleInfo& locale) override;
};
