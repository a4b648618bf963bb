#include "VLZtxx/records/CTextStyle.h"

#include "objects/records/CStoredForm.h"

#include <cstdlib>

#include "platform/CString.h"

namespace {
constexpr BYTE kDefaultOutPrecision = 7;

// Equality takes the whole buffer, terminator and what follows it included; intersection the
// text without regard to case.
struct FaceName : vlx::field::Buffer {
  static bool Same(const WCHAR (&a)[LF_FACESIZE], const WCHAR (&b)[LF_FACESIZE], vlx::EFieldTest test) {
    if (test == vlx::EFieldTest::Equality) return Buffer::Same(a, b, test);
    return CString(FixedTextView(a)).CompareNoCase(CString(FixedTextView(b))) == 0;
  }
};

// Equality takes the size, whatever the sign of the height.
struct Size {
  static bool Same(LONG a, LONG b, vlx::EFieldTest test) {
    return test == vlx::EFieldTest::Equality ? std::llabs(a) == std::llabs(b) : a == b;
  }
  static void Copy(LONG& to, LONG from) { to = from; }
};

template <auto M, class Rule = vlx::field::Exact>
constexpr auto FontField(LONG bit) {
  return vlx::Field<CTextStyle, vlx::Nested<&CTextStyle::font, M, Rule>>(bit);
}
}  // namespace

CTextStyle::CTextStyle(LONG requested) : CStyleRecord(requested) { font.lfOutPrecision = kDefaultOutPrecision; }

std::span<const vlx::CFieldRule<CTextStyle>> CTextStyle::Fields() {
  using namespace vlx;
  static constexpr CFieldRule<CTextStyle> kFields[] = {
      FontField<&LOGFONT::lfFaceName, FaceName>(M_FACE_NAME),
      FontField<&LOGFONT::lfHeight, Size>(M_HEIGHT),
      FontField<&LOGFONT::lfWeight>(M_WEIGHT),
      FontField<&LOGFONT::lfItalic>(M_ITALIC),
      FontField<&LOGFONT::lfUnderline>(M_UNDERLINE),
      FontField<&LOGFONT::lfStrikeOut>(M_STRIKE_OUT),
      FontField<&LOGFONT::lfCharSet>(M_CHAR_SET),
      Field1<&CTextStyle::color>(M_COLOR),
      Field1<&CTextStyle::align>(M_ALIGN),
      Field1<&CTextStyle::wordWrap>(M_WORD_WRAP),
  };
  return kFields;
}

namespace {
using StoredCTextStyle = vlx::CStoredForm<&CTextStyle::members, &CTextStyle::font, &CTextStyle::color,
                                          &CTextStyle::wordWrap, &CTextStyle::align>;
}  // namespace

size_t CTextStyle::StoredSize() { return StoredCTextStyle::kSize; }
void CTextStyle::WriteStored(CByteWriter& out) const { StoredCTextStyle::Write(out, *this); }
bool CTextStyle::ReadStored(const BYTE* data, size_t length) { return StoredCTextStyle::Read(data, length, *this); }
