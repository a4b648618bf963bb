#include <gtest/gtest.h>

#include <cstring>

#include "StreamTestSupport.h"
#include "VLZtsm/XProtectStream.h"
#include "streams/CStreamCipher.h"

namespace {

int Protect(IStream* stream, int mode, const std::string& key) {
  return XProtectStream(stream, mode, key.data(), static_cast<int>(key.size()));
}

std::vector<uint8_t> Deciphered(const std::vector<uint8_t>& bytes, const std::string& key) {
  std::vector<uint8_t> plain = bytes;
  CStreamCipher(Bytes(key), XProtectSettings{}).Decipher(plain.data(), plain.size());
  return plain;
}

TEST(StreamProtection, RoundTripsWithTheSameKey) {
  const std::string unicodeKey("\xFF\xFE\xA3\x03\x62\x00", 6);
  for (const std::string& key : {std::string("k"), std::string("abc"), unicodeKey}) {
    for (const auto& content : {Bytes("x"), NoiseBytes(70000, 5)}) {
      CStreamHolder stream(content);
      ASSERT_EQ(Protect(stream.get(), 0, key), XSTREAM_OK);
      const std::vector<uint8_t> protectedBytes = Content(stream.get());
      ASSERT_EQ(protectedBytes.size(), content.size() + 10);

      // The header is enciphered with the payload: "crypt." and the key length.
      const std::vector<uint8_t> plain = Deciphered(protectedBytes, key);
      EXPECT_EQ(std::memcmp(plain.data(), "crypt.", 6), 0);
      EXPECT_EQ(plain[6], key.size());
      EXPECT_EQ(plain[7] | plain[8] | plain[9], 0);

      ASSERT_EQ(Protect(stream.get(), 1, key), XSTREAM_OK);
      EXPECT_EQ(Content(stream.get()), content);
    }
  }
}

TEST(StreamProtection, AnotherKeyOrAPlainStreamIsRefusedUntouched) {
  CStreamHolder stream(Bytes("quarterly figures"));
  ASSERT_EQ(Protect(stream.get(), 0, "secret"), XSTREAM_OK);
  const std::vector<uint8_t> protectedBytes = Content(stream.get());
  for (const char* key : {"secrets", "Secret", "s"}) {
    EXPECT_EQ(Protect(stream.get(), 1, key), XSTREAM_WRONG_KEY) << key;
    EXPECT_EQ(Content(stream.get()), protectedBytes);
  }
  CStreamHolder plain(Bytes("not protected at all"));
  EXPECT_EQ(Protect(plain.get(), 1, "secret"), XSTREAM_WRONG_KEY);
  EXPECT_EQ(Content(plain.get()), Bytes("not protected at all"));
}

TEST(StreamProtection, AcceptsTheOlderHeaderWithAnyKeyLength) {
  std::vector<uint8_t> bytes = Bytes("protected.payload");
  CStreamCipher(Bytes("pw"), XProtectSettings{}).Encipher(bytes.data(), bytes.size());
  CStreamHolder stream(bytes);
  EXPECT_EQ(Protect(stream.get(), 1, "pw"), XSTREAM_OK);
  EXPECT_EQ(Content(stream.get()), Bytes("payload"));
}

TEST(StreamProtection, ShortStreams) {
  // Too short for a header: left as it was.
  CStreamHolder shortStream(Bytes("crypt"));
  EXPECT_EQ(Protect(shortStream.get(), 1, "k"), XSTREAM_NOT_WRITTEN);
  EXPECT_EQ(Content(shortStream.get()), Bytes("crypt"));

  // A header and nothing after it: the content is empty, and nothing was written.
  std::vector<uint8_t> headerOnly = Bytes("crypt.");
  headerOnly.insert(headerOnly.end(), {1, 0, 0, 0});
  CStreamCipher(Bytes("k"), XProtectSettings{}).Encipher(headerOnly.data(), headerOnly.size());
  CStreamHolder stream(headerOnly);
  EXPECT_EQ(Protect(stream.get(), 1, "k"), XSTREAM_NOT_WRITTEN);
  EXPECT_TRUE(Content(stream.get()).empty());
}

TEST(StreamProtection, ResultCodesLeaveTheStreamAlone) {
  CStreamHolder empty(std::vector<uint8_t>{});
  EXPECT_EQ(Protect(empty.get(), 0, "k"), XSTREAM_BAD_SIZE);
  EXPECT_EQ(Protect(empty.get(), 1, "k"), XSTREAM_BAD_SIZE);
  EXPECT_EQ(Protect(nullptr, 0, "k"), XSTREAM_NOT_WRITTEN);

  CStreamHolder text(Bytes("abc"));
  EXPECT_EQ(Protect(text.get(), 2, "k"), XSTREAM_NOT_WRITTEN);
  EXPECT_EQ(Protect(text.get(), 0, ""), XSTREAM_NOT_WRITTEN);
  EXPECT_EQ(XProtectStream(text.get(), 0, nullptr, 3), XSTREAM_NOT_WRITTEN);
  EXPECT_EQ(Content(text.get()), Bytes("abc"));

  const CTempFolder folder;
  CStreamHolder huge(CFileStream::Open(FromUtf8((folder / "huge").string()), CFileStream::eCreate));
  ASSERT_EQ(huge.get()->SetSize(uint64_t(1) << 32), S_OK);
  EXPECT_EQ(Protect(huge.get(), 0, "k"), XSTREAM_BAD_SIZE);

  CLimitedStream full(Bytes("abc"), 3);
  EXPECT_EQ(Protect(&full, 0, "k"), XSTREAM_FAILED);
  EXPECT_EQ(Content(&full), Bytes("abc"));
}

TEST(StreamProtection, FeedbackBreaksTheKeyStreamPeriod) {
  // Sub-keys of 1, 2 and 3 bytes repeat the key stream every 6 bytes.
  const XProtectSettings small{6, 167};
  std::vector<uint8_t> run(600, 'A');
  CStreamCipher(Bytes("key"), small).Encipher(run.data(), run.size());
  size_t repeats = 0;
  for (size_t i = 6; i < run.size(); ++i) repeats += run[i] == run[i - 6];
  EXPECT_LT(repeats, run.size() / 2);
}

TEST(StreamProtection, SettingsChooseTheCipher) {
  EXPECT_FALSE(XSetProtectSettings({250, 167}));
  EXPECT_FALSE(XSetProtectSettings({3, 167}));
  EXPECT_EQ(XGetProtectSettings().expansionLength, XProtectSettings{}.expansionLength);

  CStreamHolder stream(Bytes("chart"));
  ASSERT_TRUE(XSetProtectSettings({99, 31}));
  ASSERT_EQ(Protect(stream.get(), 0, "k"), XSTREAM_OK);
  ASSERT_TRUE(XSetProtectSettings({}));
  EXPECT_EQ(Protect(stream.get(), 1, "k"), XSTREAM_WRONG_KEY);
  ASSERT_TRUE(XSetProtectSettings({99, 31}));
  EXPECT_EQ(Protect(stream.get(), 1, "k"), XSTREAM_OK);
  ASSERT_TRUE(XSetProtectSettings({}));
  EXPECT_EQ(Content(stream.get()), Bytes("chart"));
}

}  // namespace
