// Person names split into their parts and shown in each name format.
#include <gtest/gtest.h>

#include <string>

#include "VLZtxx/NameFormat.h"

namespace {

std::string Narrow(const CString& text) {
  std::string out;
  for (char16_t c : text.str()) out += c < 128 ? static_cast<char>(c) : '?';
  return out;
}

CString Formatted(const char16_t* name, long code) {
  CString text(name);
  formatname::ZtxFormatName(text, code);
  return text;
}

}  // namespace

TEST(NameFormatTest, StoredNamesSplitIntoTheirParts) {
  struct Case {
    const char16_t* name;
    const char16_t* first;
    const char16_t* middle;
    const char16_t* last;
    const char16_t* suffix;
  };
  const Case cases[] = {
      {u"John Paul Smith Jr", u"John", u"Paul", u"Smith", u"Jr"},
      {u"Smith, John Paul", u"John", u"Paul", u"Smith", u""},
      {u"Smith, John", u"John", u"", u"Smith", u""},
      {u"Juan de la Cruz", u"Juan", u"", u"de la Cruz", u""},
      {u"Ludwig van Beethoven", u"Ludwig", u"", u"van Beethoven", u""},
      {u"J.R. Smith", u"J.", u"R.", u"Smith", u""},
      {u"St. John Rivers", u"St.John", u"", u"Rivers", u""},
      {u"Anna Maria van der Berg", u"Anna", u"Maria", u"van der Berg", u""},
      {u"Pedro de los Santos Ruiz", u"Pedro", u"de los Santos", u"Ruiz", u""},
      {u"  Smith  ", u"", u"", u"Smith", u""},
      {u"A B C D  E", u"A", u"B", u"C", u"D E"},
      {u"", u"", u"", u"", u""},
  };
  for (const Case& c : cases) {
    CString first, middle, last, suffix;
    formatname::DecodeZtxName(c.name, first, middle, last, suffix);
    EXPECT_EQ(first, c.first) << Narrow(c.name);
    EXPECT_EQ(middle, c.middle) << Narrow(c.name);
    EXPECT_EQ(last, c.last) << Narrow(c.name);
    EXPECT_EQ(suffix, c.suffix) << Narrow(c.name);
  }
}

TEST(NameFormatTest, EveryCodeOnAFullAndAShortName) {
  struct Case {
    long code;
    const char16_t* full;   // john paul SMITH jr
    const char16_t* brief;  // SMITH, JOHN
  };
  const Case cases[] = {
      {1, u"John Paul Smith Jr", u"John Smith"},  // F, M, L, S
      {2, u"John P. Smith Jr", u"John Smith"},  // F, M., L, S
      {3, u"John Smith Jr", u"John Smith"},  // F, L, S
      {4, u"J. P. Smith Jr", u"J. Smith"},  // F., M., L, S
      {5, u"J. Smith Jr", u"J. Smith"},  // F., L, S
      {6, u"Smith", u"Smith"},  // L
      {7, u"Smith Jr", u"Smith"},  // L, S
      {8, u"John Paul SMITH Jr", u"John SMITH"},  // F, M, LAST, S
      {9, u"John P. SMITH Jr", u"John SMITH"},  // F, M., LAST, S
      {10, u"John SMITH Jr", u"John SMITH"},  // F, LAST, S
      {11, u"J. P. SMITH Jr", u"J. SMITH"},  // F., M., LAST, S
      {12, u"J. SMITH Jr", u"J. SMITH"},  // F., LAST, S
      {13, u"SMITH", u"SMITH"},  // LAST
      {14, u"SMITH Jr", u"SMITH"},  // LAST, S
      {15, u"Smith, John Paul Jr", u"Smith, John"},  // L+comma F, M, S
      {16, u"Smith, John P. Jr", u"Smith, John"},  // L+comma F, M., S
      {17, u"Smith, John Jr", u"Smith, John"},  // L+comma F, S
      {18, u"Smith, J. P. Jr", u"Smith, J."},  // L+comma F., M., S
      {19, u"Smith, J. Jr", u"Smith, J."},  // L+comma F., S
      {20, u"Smith", u"Smith"},  // L
      {21, u"Smith Jr", u"Smith"},  // L, S
      {22, u"SMITH, John Paul Jr", u"SMITH, John"},  // LAST+comma F, M, S
      {23, u"SMITH, John P. Jr", u"SMITH, John"},  // LAST+comma F, M., S
      {24, u"SMITH, John Jr", u"SMITH, John"},  // LAST+comma F, S
      {25, u"SMITH, J. P. Jr", u"SMITH, J."},  // LAST+comma F., M., S
      {26, u"SMITH, J. Jr", u"SMITH, J."},  // LAST+comma F., S
      {27, u"SMITH", u"SMITH"},  // LAST
      {28, u"SMITH, Jr", u"SMITH"},  // LAST+comma S
      {29, u"John Paul Smith", u"John Smith"},  // F, M, L
      {30, u"John P. Smith", u"John Smith"},  // F, M., L
      {31, u"J. P. Smith", u"J. Smith"},  // F., M., L
      {32, u"John Smith", u"John Smith"},  // F, L
      {33, u"J. Smith", u"J. Smith"},  // F., L
      {34, u"Paul John Smith Jr", u"John Smith"},  // M, F, L, S
      {35, u"Paul Smith Jr John", u"Smith John"},  // M, L, S, F
      {36, u"John Paul SMITH", u"John SMITH"},  // F, M, LAST
      {37, u"John P. SMITH", u"John SMITH"},  // F, M., LAST
      {38, u"J. P. SMITH", u"J. SMITH"},  // F., M., LAST
      {39, u"John SMITH", u"John SMITH"},  // F, LAST
      {40, u"J. SMITH", u"J. SMITH"},  // F., LAST
      {41, u"Paul John SMITH Jr", u"John SMITH"},  // M, F, LAST, S
      {42, u"Paul SMITH Jr John", u"SMITH John"},  // M, LAST, S, F
      {43, u"Smith, John Paul", u"Smith, John"},  // L+comma F, M
      {44, u"Smith, John P.", u"Smith, John"},  // L+comma F, M.
      {45, u"Smith, J. P.", u"Smith, J."},  // L+comma F., M.
      {46, u"Smith, John", u"Smith, John"},  // L+comma F
      {47, u"Smith, J.", u"Smith, J."},  // L+comma F.
      {48, u"SMITH, John Paul", u"SMITH, John"},  // LAST+comma F, M
      {49, u"SMITH, John P.", u"SMITH, John"},  // LAST+comma F, M.
      {50, u"SMITH, J. P.", u"SMITH, J."},  // LAST+comma F., M.
      {51, u"SMITH, John", u"SMITH, John"},  // LAST+comma F
      {52, u"SMITH, J.", u"SMITH, J."},  // LAST+comma F.
      {53, u"Smith Jr, John Paul", u"Smith , John"},  // L, S+comma F, M
      {54, u"Smith Jr, John P.", u"Smith , John"},  // L, S+comma F, M.
      {55, u"Smith Jr, J. P.", u"Smith , J."},  // L, S+comma F., M.
      {56, u"Smith Jr, John", u"Smith , John"},  // L, S+comma F
      {57, u"Smith Jr, J.", u"Smith , J."},  // L, S+comma F.
      {58, u"SMITH Jr, John Paul", u"SMITH , John"},  // LAST, S+comma F, M
      {59, u"SMITH Jr, John P.", u"SMITH , John"},  // LAST, S+comma F, M.
      {60, u"SMITH Jr, J. P.", u"SMITH , J."},  // LAST, S+comma F., M.
      {61, u"SMITH Jr, John", u"SMITH , John"},  // LAST, S+comma F
      {62, u"SMITH Jr, J.", u"SMITH , J."},  // LAST, S+comma F.
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Formatted(u"john paul SMITH jr", c.code), c.full) << c.code;
    EXPECT_EQ(Formatted(u"SMITH, JOHN", c.code), c.brief) << c.code;
  }
}

TEST(NameFormatTest, CaseAndParticlesAndCodesOutsideTheRange) {
  struct Case {
    const char16_t* name;
    long code;
    const char16_t* shown;
  };
  const Case cases[] = {
      {u"SMITH, JOHN PAUL", 45, u"Smith, J. P."},
      {u"smith", 1, u"Smith"},
      {u"John Smith", 46, u"Smith, John"},
      {u"John Smith", 35, u"Smith John"},
      {u"John Smith", 53, u"Smith , John"},
      {u"Smith", 46, u"Smith"},
      {u"Smith", 4, u"Smith"},
      {u"anna maria van der berg", 15, u"Van Der Berg, Anna Maria"},
      {u"Ronald McDonald", 13, u"MCDONALD"},
      {u"Sean O'BRIEN", 6, u"O'brien"},
      {u"JÖRG STRAẞER", 32, u"Jörg Straßer"},
      {u"jörg straßer", 39, u"Jörg STRASSER"},  // capitals by full case mapping
      {u"sMITH", 0, u"sMITH"},
      {u"sMITH", 63, u"sMITH"},
      {u"sMITH", -1, u"sMITH"},
      {u"", 1, u""},
  };
  for (const Case& c : cases) EXPECT_EQ(Formatted(c.name, c.code), c.shown) << Narrow(c.name) << " " << c.code;
}
