// The options: the defaults of a first start, what a load makes of odd stored values, the label
// style's stored form, the mail settings with their password, and the batch flag.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <string>
#include <vector>

#include "AppFixture.h"
#include "VLZtxx/files/Ascii85.h"
#include "VLZtxx/records/CTextStyle.h"
#include "ZTChart/view/CZTView.h"
#include "app/ZTOptions.h"
#include "platform/ByteIO.h"

namespace {

constexpr const WCHAR* kOptions = CZTOptions::kSection;

class OptionsTest : public AppFixture {
protected:
  std::vector<BYTE> Stored(LPCWSTR entry) {
    BYTE* data = nullptr;
    UINT size = 0;
    if (!m_app.GetProfileBinary(kOptions, entry, &data, &size)) return {};
    std::vector<BYTE> bytes(data, data + size);
    delete[] data;
    return bytes;
  }
  void StoreDouble(double value) {
    CByteWriter out;
    out.F64(value);
    m_app.WriteProfileBinary(kOptions, u"RefreshObsolescensePeriod", out.Data().data(), UINT(out.Size()));
  }
  // A mail record of an older store, whose password is readable.
  static std::string OldFormMailData() {
    CByteWriter out;
    out.U32(1);
    out.U32(587);
    out.U32(50);
    for (const std::u16string text : {u"Ann", u"ann@example.org", u"smtp.example.org", u"ann", u"old-pass"}) {
      out.U32(uint32_t(text.size()));
      for (const char16_t unit : text) out.U16(unit);
    }
    out.U8(1);
    std::string text;
    nsPID::Ascii85Encode(out.Data().data(), out.Size(), text);
    return text;
  }
  // The mail record that "SmtpData" holds.
  std::vector<BYTE> StoredMailRecord() {
    const std::string text = ToUtf8(m_app.GetProfileString(kOptions, u"SmtpData").str());
    std::vector<BYTE> bytes(nsPID::Ascii85Decode(text.c_str(), 0, nullptr));
    bytes.resize(nsPID::Ascii85Decode(text.c_str(), bytes.size(), bytes.data()));
    return bytes;
  }
};

TEST_F(OptionsTest, AFirstStartGivesTheDefaults) {
  CZTOptions options;
  options.m_bCreatePersonsAutomatically = false;
  CZTView::SetZoomWheel(false);
  options.Load();
  EXPECT_TRUE(options.m_bCreatePersonsAutomatically);
  EXPECT_FALSE(options.m_bPeersAndAbove);
  EXPECT_TRUE(options.m_bPreventOpenDocument);
  EXPECT_FALSE(options.m_bFieldDragDropInSelectMode);
  EXPECT_TRUE(options.m_bFieldDragDropInFieldsMode);
  EXPECT_FALSE(options.IsFieldDragDropInFieldsMode());
  EXPECT_TRUE(options.m_bOptimizeLayoutMode);
  EXPECT_TRUE(options.m_bLocalResources);
  EXPECT_TRUE(options.m_bGoToSelectOnInsert);
  EXPECT_FALSE(options.m_bLaunchAnotherProcess);
  EXPECT_EQ(options.m_nRecentListCount, 4);
  EXPECT_TRUE(options.m_bZoomWheel);
  EXPECT_TRUE(CZTView::IsZoomWheel());
  EXPECT_FALSE(options.m_bSMTPLastState);
  EXPECT_EQ(options.m_dRefreshObsolescensePeriod, 0.0);
  EXPECT_TRUE(options.m_bCntrlMSOrgChart);
  EXPECT_FALSE(options.m_bFixedWidths);
  EXPECT_EQ(options.m_nChartPropType, 0);
  EXPECT_TRUE(options.m_strTemplateName.IsEmpty());
  EXPECT_EQ(options.m_nArrowStyle, 0);
  EXPECT_TRUE(options.m_bUseBoxColor);
  EXPECT_EQ(options.m_clrArrowFillColor, 0xFF000000u);
  EXPECT_EQ(options.m_clrArrowBorderColor, 0xFF000000u);
  EXPECT_FALSE(options.m_bAddLabel);
  EXPECT_FALSE(options.m_bPosRight);
  EXPECT_EQ(options.m_nLabelType, 0);
  EXPECT_EQ(options.m_smtp.m_port, 25);
  EXPECT_EQ(options.m_smtp.m_second, 100);
  EXPECT_FALSE(options.m_smtp.m_rememberPassword);
  const CTextStyle* label = options.GetLabelStyle();
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->members, 0x3FF);
  EXPECT_EQ(std::u16string(label->font.lfFaceName), u"Verdana");
  EXPECT_EQ(label->font.lfHeight, -8);
  EXPECT_EQ(label->font.lfWeight, 400);
  EXPECT_EQ(label->font.lfCharSet, 1);
  EXPECT_EQ(label->align, 30);
  EXPECT_EQ(label->wordWrap, 0);
  // A first start writes nothing by itself, and a saved switch of 0 is on again after the next start.
  EXPECT_TRUE(Stored(u"LabelFont").empty());
  options.SetCreatePersonsAutomatically(false, true);
  EXPECT_EQ(m_app.GetProfileInt(kOptions, u"CreatePersonsAutomatically", 7), 0u);
  CZTOptions next;
  next.Load();
  EXPECT_TRUE(next.m_bCreatePersonsAutomatically);
}

TEST_F(OptionsTest, OddStoredValuesLoadAsTheirLimits) {
  struct Case {
    int recent;
    int expectedRecent;
    std::vector<BYTE> period;  // empty: the double below
    double days;
    double expectedDays;
  } const cases[] = {
      {25, 9, {}, 2.5, 2.5},
      {10, 9, {}, -3615897.0, -3615897.0},
      {0, 0, {1, 2, 3, 4, 5, 6, 7}, 0, 0.0},
      {9, 9, {}, 3615897.5, 0.0},
      {1, 1, {}, std::numeric_limits<double>::quiet_NaN(), 0.0},
      {4, 4, {0, 0, 0, 0, 0, 0, 0, 0, 0}, 0, 0.0},
  };
  for (const Case& c : cases) {
    m_app.WriteProfileInt(kOptions, u"RecentListCount", c.recent);
    if (c.period.empty())
      StoreDouble(c.days);
    else
      m_app.WriteProfileBinary(kOptions, u"RefreshObsolescensePeriod", c.period.data(), UINT(c.period.size()));
    CZTOptions options;
    options.Load();
    EXPECT_EQ(options.m_nRecentListCount, c.expectedRecent) << c.recent;
    EXPECT_EQ(options.m_dRefreshObsolescensePeriod, c.expectedDays) << c.days;
  }
}

TEST_F(OptionsTest, AShortLabelFontFillsAFreshStyleAsFarAsItReaches) {
  const std::vector<BYTE> five = {1, 0x11, 0x22, 0x33, 0x00};
  m_app.WriteProfileBinary(kOptions, u"LabelFont", five.data(), UINT(five.size()));
  CZTOptions options;
  options.Load();
  const CTextStyle* label = options.GetLabelStyle();
  ASSERT_NE(label, nullptr);
  const CTextStyle fresh;
  EXPECT_EQ(label->wordWrap, 1);
  EXPECT_EQ(label->color, 0x332211u);
  EXPECT_EQ(label->members, fresh.members);
  EXPECT_EQ(std::u16string(label->font.lfFaceName), u"");
  EXPECT_EQ(label->font.lfHeight, fresh.font.lfHeight);
  EXPECT_EQ(label->align, fresh.align);
}

TEST_F(OptionsTest, EverySavedValueLoadsBackAndTheLabelFontIs109Bytes) {
  CZTOptions options;
  options.Load();
  options.m_bBatch = true;
  options.SetOpenLastProject(true);
  options.SetTemplateName(u"Blue.ztxt");
  options.SetTemplateName(u"");
  options.SetChartPropType(2);
  options.SetArrowStyle(3);
  options.SetOptimizeLayoutMode(false);
  options.m_clrArrowFillColor = 0x00123456;
  options.m_dRefreshObsolescensePeriod = 1.25;
  options.m_nLabelType = 3;
  CTextStyle* label = options.GetLabelStyle();
  label->SetFaceName(u"Arial");
  label->color = 0x0000FF;
  label->align = 6;
  label->members = 0x181;
  options.m_bBatch = false;
  options.Save();
  EXPECT_EQ(Stored(u"LabelFont").size(), CZTOptions::kLabelFontBytes);
  EXPECT_EQ(Stored(u"RefreshObsolescensePeriod").size(), 8u);

  CZTOptions read;
  read.Load();
  EXPECT_FALSE(read.m_bPreventOpenDocument);
  EXPECT_EQ(read.m_strTemplateName, CString(u"Blue.ztxt"));
  EXPECT_EQ(read.m_nChartPropType, 2);
  EXPECT_EQ(read.m_nArrowStyle, 3);
  EXPECT_FALSE(read.m_bOptimizeLayoutMode);
  EXPECT_EQ(read.m_clrArrowFillColor, 0x00123456u);
  EXPECT_EQ(read.m_clrArrowBorderColor, 0xFF000000u);
  EXPECT_EQ(read.m_dRefreshObsolescensePeriod, 1.25);
  EXPECT_EQ(read.m_nLabelType, 3);
  const CTextStyle* back = read.GetLabelStyle();
  EXPECT_EQ(std::u16string(back->font.lfFaceName), u"Arial");
  EXPECT_EQ(back->color, 0x0000FFu);
  EXPECT_EQ(back->align, 6);
  EXPECT_EQ(back->members, 0x181);
}

TEST_F(OptionsTest, WhileTheBatchFlagIsSetSettersWriteNothing) {
  CZTOptions options;
  options.m_bBatch = true;
  options.SetRecentListCount(7);
  options.SetGoToSelectOnInsert(false);
  EXPECT_EQ(m_app.GetProfileInt(kOptions, u"RecentListCount", -1), UINT(-1));
  EXPECT_EQ(options.m_nRecentListCount, 7);
  options.m_bBatch = false;
  options.Save();
  EXPECT_EQ(m_app.GetProfileInt(kOptions, u"RecentListCount", -1), 7u);
  EXPECT_EQ(m_app.GetProfileInt(kOptions, u"GoToSelectOnInsert", -1), 0u);
  // An unchanged arrow style saves nothing.
  m_app.WriteProfileInt(kOptions, u"ArrowStyle", 4);
  options.SetArrowStyle(0);
  EXPECT_EQ(m_app.GetProfileInt(kOptions, u"ArrowStyle", -1), 4u);
}

TEST_F(OptionsTest, TheMailPasswordIsSavedSealedAndOnlyWhenItIsToBeRemembered) {
  CZTOptions options;
  const CString name(u"Ann"), password(u"s3cret");
  EXPECT_FALSE(options.SetSmtpPassword(nullptr));
  EXPECT_TRUE(options.SetSmtpSenderName(&name));
  EXPECT_TRUE(options.SetSmtpPassword(&password));
  options.Save();
  CZTOptions forgetting;
  forgetting.Load();
  CString read(u"x");
  EXPECT_TRUE(forgetting.GetSmtpPassword(&read));
  EXPECT_TRUE(read.IsEmpty());
  EXPECT_FALSE(forgetting.m_smtp.m_rememberPassword);
  EXPECT_EQ(forgetting.m_smtp.m_senderName, name);

  options.m_smtp.m_rememberPassword = true;
  options.Save();
  const std::vector<BYTE> record = StoredMailRecord();
  const std::string raw(record.begin(), record.end());
  EXPECT_EQ(raw.find("s\0" "3\0" "c\0", 0, 6), std::string::npos);
  CZTOptions remembering;
  remembering.Load();
  EXPECT_EQ(remembering.m_smtp.m_password, password);
  EXPECT_TRUE(remembering.m_smtp.m_rememberPassword);
}

TEST_F(OptionsTest, APasswordOfTheOldReadableFormIsReadAndWrittenBackSealed) {
  const std::string text = OldFormMailData();
  m_app.WriteProfileString(kOptions, u"SmtpData", FromUtf8(text));
  CZTOptions options;
  options.Load();
  EXPECT_EQ(options.m_smtp.m_password, CString(u"old-pass"));
  EXPECT_EQ(options.m_smtp.m_port, 587);
  EXPECT_EQ(options.m_smtp.m_second, 50);
  EXPECT_NE(ToUtf8(m_app.GetProfileString(kOptions, u"SmtpData").str()), text);
  const std::vector<BYTE> record = StoredMailRecord();
  EXPECT_EQ(std::string(record.begin(), record.end()).find("o\0l\0d\0", 0, 6), std::string::npos);
  CZTOptions again;
  again.Load();
  EXPECT_EQ(again.m_smtp.m_password, CString(u"old-pass"));
}

TEST_F(OptionsTest, AnOldReadablePasswordStaysAsItIsWhenNoKeyCanBeHad) {
  const std::filesystem::path folder = m_config / "Zentara7";
  std::filesystem::create_directories(folder);
  std::ofstream(folder / "secret.key") << std::string(32, 'k');
  std::filesystem::permissions(folder / "secret.key", std::filesystem::perms::owner_read | std::filesystem::perms::others_read);
  const std::string text = OldFormMailData();
  m_app.WriteProfileString(kOptions, u"SmtpData", FromUtf8(text));
  CZTOptions options;
  options.Load();
  EXPECT_EQ(options.m_smtp.m_password, CString(u"old-pass"));
  EXPECT_EQ(ToUtf8(m_app.GetProfileString(kOptions, u"SmtpData").str()), text);
}

TEST_F(OptionsTest, MailDataThatDecodesToNothingLeavesTheSettings) {
  m_app.WriteProfileString(kOptions, u"SmtpData", u"!");
  CZTOptions options;
  options.m_smtp.m_port = 2525;
  options.Load();
  EXPECT_EQ(options.m_smtp.m_port, 2525);
}

}  // namespace
