// Installed faces by character set, the face chosen for a text, and LOGFONT helpers.
#include <gtest/gtest.h>

#include <string>

#include "ZTChart/text/FontEnumerator.h"
#include "platform/ByteIO.h"

namespace {

const CFontEnumerator& Fonts() { return CFontEnumerator::GetFontEnumerator(); }

std::string FaceText(const CString& text) { return ToUtf8(text.str()); }

bool HasEntry(const WCHAR* face, BYTE charSet) {
  for (int i = 0; i < Fonts().GetFontCount(); ++i) {
    const CEnumFontInfo* info = Fonts().GetFontInfo(i);
    if (CFontEnumerator::FaceCmp(info->GetFace(), face) == 0 && info->GetCharSet() == charSet) return true;
  }
  return false;
}

LOGFONTW Font(const WCHAR* face, BYTE charSet) {
  LOGFONTW font{};
  CFontEnumerator::FaceSet(font, face);
  font.lfCharSet = charSet;
  return font;
}

}  // namespace

TEST(FontEnumeratorTest, LiberationFacesAreListedForWesternAndCyrillicText) {
  for (const WCHAR* face : {u"Liberation Sans", u"Liberation Serif", u"Liberation Mono"}) {
    EXPECT_TRUE(HasEntry(face, ANSI_CHARSET));
    EXPECT_TRUE(HasEntry(face, 204));
    const CEnumFontInfo* first = Fonts().GetFontInfo(CString(face).MakeLower());
    ASSERT_TRUE(first);
    EXPECT_TRUE(first->IsFirstOfFace());
    EXPECT_EQ(first->GetFontType(), CEnumFontInfo::TrueType);
    EXPECT_FALSE(Fonts().IsFontOnlySymbolCharset(face));
  }
  EXPECT_EQ(Fonts().GetFontInfo(u"No Such Face"), nullptr);
  EXPECT_EQ(Fonts().GetFontInfo(-1), nullptr);

  struct Case {
    DWORD codePages;
    UINT codePage;
    BYTE charSet;
  };
  for (const Case& c : {Case{0x1, 1252, 0}, Case{0x4, 1251, 204}, Case{0x4 | 0x8, 1251, 204}, Case{0, 1251, 204}}) {
    CString face(u"Liberation Sans");
    BYTE charSet = 204;  // asked for when no code page is given
    UINT codePage = 0;
    ASSERT_TRUE(Fonts().FindFontByCodePages(c.codePages, face, charSet, codePage)) << c.codePages;
    EXPECT_EQ(face, u"Liberation Sans");
    EXPECT_EQ(codePage, c.codePage);
    EXPECT_EQ(charSet, c.charSet);
  }
}

TEST(FontEnumeratorTest, CorrectLogfontKeepsAFaceThatShowsTheTextAndReplacesAMissingOne) {
  LOGFONTW font = Font(u"Liberation Serif", ANSI_CHARSET);
  CFontEnumerator::CorrectLogfont(u"Привет", font);
  EXPECT_EQ(CFontEnumerator::FaceGet(font), u"Liberation Serif");
  EXPECT_EQ(font.lfCharSet, 204);

  font = Font(u"Missing Face", ANSI_CHARSET);
  CFontEnumerator::CorrectLogfont(u"Привет", font);
  const CString chosen = CFontEnumerator::FaceGet(font);
  EXPECT_NE(chosen, u"Missing Face");
  EXPECT_TRUE(HasEntry(chosen, 204));
  EXPECT_EQ(font.lfCharSet, 204);

  std::u16string face = u"Nothing Here";
  BYTE charSet = 0;
  UINT codePage = 0;
  EXPECT_TRUE(nsFE::FindFontByCodePages(0x1, face, charSet, codePage));
  EXPECT_TRUE(HasEntry(face.c_str(), ANSI_CHARSET));
}

// A name that fontconfig draws with another face counts as that face, and a name no face covers
// gets the face fontconfig ranks first for it: never a maths or symbol face, which list Western
// text too.
TEST(FontEnumeratorTest, NamesResolveThroughFontconfigToFacesForText) {
  struct Case {
    const WCHAR* name;
    DWORD codePages;
    const WCHAR* face;  // null: any face that is not a maths or symbol face
    BYTE charSet;
  };
  const DWORD plain = nsAW::GetCodePages(u"Ann Baker"), cyrillic = nsAW::GetCodePages(u"Иван");
  for (const Case& c : {Case{u"Arial", plain, u"Arial", 0}, Case{u"Arial", cyrillic, u"Arial", 204},
                        Case{u"Arial", 0x8, u"Arial", 161}, Case{u"Helvetica", plain, u"Helvetica", 0},
                        Case{u"MS Sans Serif", plain, nullptr, 0}, Case{u"MS Sans Serif", cyrillic, nullptr, 204},
                        Case{u"No Such Face", 0x2, nullptr, 238}, Case{u"Arial", 0x20000, nullptr, 128}}) {
    CString face(c.name);
    BYTE charSet = 0;
    UINT codePage = 0;
    ASSERT_TRUE(Fonts().FindFontByCodePages(c.codePages, face, charSet, codePage)) << FaceText(c.name) << c.codePages;
    if (c.face) EXPECT_EQ(face, c.face) << FaceText(c.name);
    else EXPECT_TRUE(HasEntry(face, c.charSet)) << FaceText(face);
    EXPECT_EQ(charSet, c.charSet) << FaceText(c.name);
    EXPECT_EQ(face.Find(u"Math"), -1) << FaceText(c.name) << " became " << FaceText(face);
    EXPECT_FALSE(Fonts().IsFontOnlySymbolCharset(face)) << FaceText(face);
  }
}

TEST(FontEnumeratorTest, TextsGiveTheCodePagesOfTheirFirstRun) {
  const DWORD cyrillic = nsAW::GetCodePages(u"Привет, Hello");
  EXPECT_TRUE(cyrillic & 0x4);  // and the East Asian code pages, which hold Cyrillic too
  EXPECT_FALSE(cyrillic & 0x1);
  EXPECT_EQ(nsAW::GetCodePages(u""), 0u);
  EXPECT_TRUE(nsAW::GetCodePages(u"abc") & 0x1);
  EXPECT_TRUE(nsAW::GetCodePages(u"abc") & 0x4);
  EXPECT_EQ(nsAW::GetCodePages(u"Ωμέγα") & 0x8, 0x8u);
  BYTE charSet = 99;
  GetTextCharset(u"Ωμέγα", &charSet);
  EXPECT_EQ(charSet, 161);
  GetTextCharset(u"\U0001F600", &charSet);  // no code page writes it
  EXPECT_EQ(charSet, 0);
  CStringA bytes;
  ToMultiByte(u"Grüße", bytes, 1252);
  EXPECT_EQ(bytes, "Gr\xFC\xDF" "e");
}

TEST(FontEnumeratorTest, LogfontExtensionComparesMergesAndCutsFaces) {
  LOGFONTEXT font;
  EXPECT_EQ(font.GetFontName(), u"Arial");
  EXPECT_EQ(font.lfHeight, -10);
  font.lfWeight = 600;
  EXPECT_EQ(font.IsBold(), 2);

  LOGFONTEXT arial, tahoma;
  arial.lfHeight = -10, arial.lfWeight = 700;
  tahoma.lfHeight = -12, tahoma.lfWeight = 700;
  tahoma.SetFontName(u"Tahoma");
  EXPECT_NE(arial, tahoma);
  arial &= tahoma;
  EXPECT_EQ(arial.lfHeight, 0);
  EXPECT_EQ(arial.lfWeight, 700);
  EXPECT_EQ(arial.GetFontName(), u"");
  EXPECT_EQ(arial.extraFlag, 0);
  tahoma.lfCharSet = 204;
  arial &= tahoma;
  EXPECT_EQ(arial.extraFlag, 1);

  const CString longFace(u'F', 32);
  font.SetFontName(longFace);
  EXPECT_EQ(font.GetFontName(), CString(u'F', 31));
  EXPECT_EQ(CFontEnumerator::FaceCmp(u"liberation SANS", u"Liberation Sans"), 0);
}

TEST(FontEnumeratorTest, MetafileCommentsGiveTheNextFontItsCharacterSet) {
  CByteWriter out;
  auto record = [&](uint32_t type, const std::vector<uint8_t>& body) {
    out.U32(type), out.U32(static_cast<uint32_t>(8 + body.size())), out.Bytes(body.data(), body.size());
  };
  const std::string comment = "....Text Charset=204";
  std::vector<uint8_t> font(4 + 92, 0);  // handle, LOGFONTW
  record(1, std::vector<uint8_t>(80, 0));
  record(82, font);  // before any comment: left alone
  record(70, std::vector<uint8_t>(comment.begin(), comment.end()));
  record(82, font);  // takes 204
  record(82, font);  // the comment is used up
  std::vector<BYTE> metafile = out.Data();
  CMetafileCharsetFix::Apply(metafile);
  const size_t first = 88, second = first + 104 + 8 + comment.size(), third = second + 104;
  EXPECT_EQ(metafile[first + 35], 0);
  EXPECT_EQ(metafile[second + 35], 204);
  EXPECT_EQ(metafile[third + 35], 0);

  std::vector<BYTE> broken = {82, 0, 0, 0, 0xFF, 0xFF, 0, 0, 1, 2};  // a size beyond the end
  CMetafileCharsetFix::Apply(broken);
  EXPECT_EQ(broken[8], 1);
}
