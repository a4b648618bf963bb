#pragma once
// A PDF font whose program is a CFF font built from the glyph outlines of the characters the
// pages draw with it: the font dictionary, its encoding with the glyph names, and the
// "FontFile3" stream of subtype "Type1C".
#include <string>
#include <vector>

#include "pdf/PdfFont.h"

class CPdfType1CEncoding;

class CCF : public CPdfFont {
public:
  CCF(CPdfHolder* holder, CFE* entry);
  int GetFontType() const override { return FromOutlines; }
  void Finish() override;
  void WriteDescriptorExtra(std::string& out) override;
  const char* GetSubtype() const override { return "Type1"; }

protected:
  void SetEncoding() override;

private:
  CPdfType1CEncoding* m_encoding = nullptr;
};

class CPdfType1CEncoding : public CPdfDictionary {
public:
  // The glyph names without slash, in code order from 1.
  CPdfType1CEncoding(CPdfHolder* holder, std::vector<std::string> names)
      : CPdfDictionary(holder, "Encoding"), m_names(std::move(names)) {}
  bool IsDeferred() const override { return true; }

protected:
  void WriteEntries(std::string& out) override;

private:
  std::vector<std::string> m_names;
};

class CFontFile3Stream : public CPdfStreamedObj {
public:
  CFontFile3Stream(CPdfHolder* holder, CBF* metrics);

protected:
  void BeforeEntries() override;
  void WriteData() override;

private:
  CBF* m_metrics;
};
