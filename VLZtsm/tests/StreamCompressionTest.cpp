#include <gtest/gtest.h>
#include <zlib.h>

#include <cstring>

#include "StreamTestSupport.h"
#include "VLZtsm/XCompressStream.h"

namespace {

const std::vector<uint8_t> kHeader = {0x1F, 0x8B, 0x08, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x0B};
const std::vector<uint8_t> kSyncMarker = {0x00, 0x00, 0xFF, 0xFF};

std::vector<uint8_t> Compressed(const std::vector<uint8_t>& content) {
  CStreamHolder stream(content);
  EXPECT_EQ(XCompressStream(stream.get(), 0), XSTREAM_OK);
  return Content(stream.get());
}

std::vector<uint8_t> Repeated(const std::string& text, size_t times) {
  std::vector<uint8_t> bytes;
  for (size_t i = 0; i < times; ++i) bytes.insert(bytes.end(), text.begin(), text.end());
  return bytes;
}

TEST(StreamCompression, OneByteGivesHeaderDeflateDataAndSyncMarker) {
  const std::vector<uint8_t> packed = Compressed({'x'});
  ASSERT_GT(packed.size(), kHeader.size() + kSyncMarker.size());
  EXPECT_TRUE(std::equal(kHeader.begin(), kHeader.end(), packed.begin()));
  EXPECT_TRUE(std::equal(kSyncMarker.begin(), kSyncMarker.end(), packed.end() - 4));

  CStreamHolder stream(packed);
  EXPECT_EQ(XCompressStream(stream.get(), 1), XSTREAM_OK);
  EXPECT_EQ(Content(stream.get()), std::vector<uint8_t>{'x'});
}

TEST(StreamCompression, RoundTripsAcrossPieceBoundaries) {
  for (const auto& content : {Repeated("org chart ", 20000), NoiseBytes(100000, 7), NoiseBytes(32768, 8)}) {
    CStreamHolder stream(content);
    stream.get()->Seek(5, STREAM_SEEK_SET, nullptr);  // the position does not matter
    ASSERT_EQ(XCompressStream(stream.get(), 0), XSTREAM_OK);
    ASSERT_EQ(XCompressStream(stream.get(), 1), XSTREAM_OK);
    EXPECT_EQ(Content(stream.get()), content);
  }
}

TEST(StreamCompression, ContentWithoutTheMagicPassesThrough) {
  for (const auto& content : {Bytes("plain text"), std::vector<uint8_t>{0x1F}, std::vector<uint8_t>{0x8B, 0x1F, 0x08}}) {
    CStreamHolder stream(content);
    EXPECT_EQ(XCompressStream(stream.get(), 1), XSTREAM_OK);
    EXPECT_EQ(Content(stream.get()), content);
  }
}

TEST(StreamCompression, GzipReadsOurStreamAndWeReadGzipFiles) {
  const CTempFolder folder;
  const std::vector<uint8_t> content = Repeated("Sales\tNorth\r\n", 5000);

  // Ours ends with a sync flush and no trailer: gzip decodes all of it, then reports the
  // missing trailer.
  WriteFile(folder / "ours.gz", Compressed(content));
  RunTool("gzip -dc " + (folder / "ours.gz").string() + " > " + (folder / "ours.out").string() + " 2>/dev/null");
  EXPECT_EQ(ReadFile(folder / "ours.out"), content);

  // A named member, and two members one after the other.
  WriteFile(folder / "chart.txt", content);
  ASSERT_EQ(RunTool("gzip -k -9 " + (folder / "chart.txt").string()), 0);
  ASSERT_EQ(RunTool("gzip -c -n " + (folder / "chart.txt").string() + " >> " + (folder / "chart.txt.gz").string()), 0);
  CStreamHolder file(CFileStream::Open(FromUtf8((folder / "chart.txt.gz").string()), CFileStream::eReadWrite));
  ASSERT_NE(file.get(), nullptr);
  EXPECT_EQ(XCompressStream(file.get(), 1), XSTREAM_OK);
  std::vector<uint8_t> twice = content;
  twice.insert(twice.end(), content.begin(), content.end());
  EXPECT_EQ(ReadFile(folder / "chart.txt.gz"), twice);
}

// The optional header fields that gzip itself does not write: extra field, comment, header CRC.
TEST(StreamCompression, ReadsEveryOptionalHeaderField) {
  const CTempFolder folder;
  const std::vector<uint8_t> content = Bytes("Position\tName\r\nCEO\tA. Smith\r\n");
  WriteFile(folder / "m", content);
  ASSERT_EQ(RunTool("gzip -n " + (folder / "m").string()), 0);
  const std::vector<uint8_t> member = ReadFile(folder / "m.gz");

  std::vector<uint8_t> bytes(member.begin(), member.begin() + 10);
  bytes[3] = 0x02 | 0x04 | 0x08 | 0x10;
  bytes.insert(bytes.end(), {4, 0, 'Z', 'T', 1, 2});
  for (const char* text : {"chart.txt", "org chart"}) bytes.insert(bytes.end(), text, text + std::strlen(text) + 1);
  const uLong crc = crc32(0, bytes.data(), static_cast<uInt>(bytes.size()));
  bytes.push_back(crc & 0xFF);
  bytes.push_back((crc >> 8) & 0xFF);
  bytes.insert(bytes.end(), member.begin() + 10, member.end());

  CStreamHolder stream(bytes);
  EXPECT_EQ(XCompressStream(stream.get(), 1), XSTREAM_OK);
  EXPECT_EQ(Content(stream.get()), content);
}

struct Damage {
  const char* what;
  std::function<void(std::vector<uint8_t>&)> apply;
};

// A complete gzip member of `content`: our stream closed with a final block and a trailer.
std::vector<uint8_t> GzipMember(const CTempFolder& folder, const std::vector<uint8_t>& content) {
  WriteFile(folder / "m", content);
  EXPECT_EQ(RunTool("gzip -n -f " + (folder / "m").string()), 0);
  return ReadFile(folder / "m.gz");
}

TEST(StreamCompression, DamagedStreamsFailAndStayAsTheyWere) {
  const CTempFolder folder;
  const std::vector<uint8_t> content = NoiseBytes(5000, 3);
  const std::vector<uint8_t> ours = Compressed(content);
  const std::vector<uint8_t> member = GzipMember(folder, content);
  const std::vector<Damage> damages = {
      {"method", [](auto& b) { b[2] = 7; }},
      {"reserved flag", [](auto& b) { b[3] = 0x20; }},
      {"name without end", [](auto& b) { b[3] = 0x08; b.resize(10); b.push_back('n'); }},
      {"header only", [](auto& b) { b.resize(10); }},
      {"cut in the header", [](auto& b) { b.resize(5); }},
      {"magic only", [](auto& b) { b.resize(2); }},
      {"cut in a block", [](auto& b) { b.resize(b.size() / 2); }},
      {"body", [](auto& b) { for (size_t i = 12; i < 40; ++i) b[i] ^= 0x5A; }},
      {"trailer crc", [&](auto& b) { b = member; b[b.size() - 8] ^= 1; }},
      {"trailer length", [&](auto& b) { b = member; b[b.size() - 4] ^= 1; }},
      {"cut in the trailer", [&](auto& b) { b = member; b.resize(b.size() - 3); }},
      {"header crc", [&](auto& b) {
         b = member;
         b[3] |= 0x02;
         b.insert(b.begin() + 10, {0x12, 0x34});
       }},
  };
  for (const Damage& damage : damages) {
    std::vector<uint8_t> bytes = ours;
    damage.apply(bytes);
    CStreamHolder stream(bytes);
    EXPECT_EQ(XCompressStream(stream.get(), 1), XSTREAM_NOT_WRITTEN) << damage.what;
    EXPECT_EQ(Content(stream.get()), bytes) << damage.what;
  }
}

// Byte lengths of `member` (a 10-byte header without optional fields, then raw deflate data)
// that end just after a deflate block, before the end of the data.
std::vector<size_t> BlockEnds(const std::vector<uint8_t>& member) {
  z_stream z{};
  EXPECT_EQ(inflateInit2(&z, -15), Z_OK);
  z.next_in = const_cast<Bytef*>(member.data() + 10);
  z.avail_in = static_cast<uInt>(member.size() - 10);
  std::vector<uint8_t> out(1 << 20);
  std::vector<size_t> ends;
  for (int result = Z_OK; result == Z_OK;) {
    z.next_out = out.data();
    z.avail_out = static_cast<uInt>(out.size());
    result = inflate(&z, Z_BLOCK);
    const size_t taken = 10 + z.total_in;
    if (result == Z_OK && (z.data_type & 128) && taken < member.size() && (ends.empty() || ends.back() != taken)) ends.push_back(taken);
  }
  inflateEnd(&z);
  return ends;
}

// Text that deflate packs into many blocks.
std::vector<uint8_t> Words(size_t length) {
  std::vector<uint8_t> bytes = NoiseBytes(length, 21);
  for (auto& b : bytes) b = "abcdefgh ,\n"[b % 11];
  return bytes;
}

// A stream cut just after one of its blocks lost the rest: it is damage, not a shorter content.
TEST(StreamCompression, StreamsCutAtABlockBoundaryAreDamage) {
  const CTempFolder folder;
  const std::vector<uint8_t> content = Words(400000);
  for (const auto& whole : {Compressed(content), GzipMember(folder, content)}) {
    const std::vector<size_t> ends = BlockEnds(whole);
    ASSERT_GE(ends.size(), 3u);
    for (size_t end : {ends.front(), ends[ends.size() / 2], ends.back()}) {
      const std::vector<uint8_t> cut(whole.begin(), whole.begin() + static_cast<long>(end));
      CStreamHolder stream(cut);
      EXPECT_EQ(XCompressStream(stream.get(), 1), XSTREAM_NOT_WRITTEN) << end << " of " << whole.size();
      EXPECT_EQ(Content(stream.get()), cut);
    }
    CStreamHolder stream(whole);
    EXPECT_EQ(XCompressStream(stream.get(), 1), XSTREAM_OK);
    EXPECT_EQ(Content(stream.get()), content);
  }
}

TEST(StreamCompression, ResultCodes) {
  CStreamHolder empty(std::vector<uint8_t>{});
  EXPECT_EQ(XCompressStream(empty.get(), 0), XSTREAM_BAD_SIZE);
  EXPECT_EQ(XCompressStream(empty.get(), 1), XSTREAM_BAD_SIZE);
  EXPECT_EQ(XCompressStream(nullptr, 0), XSTREAM_NOT_WRITTEN);

  CStreamHolder text(Bytes("abc"));
  EXPECT_EQ(XCompressStream(text.get(), 2), XSTREAM_OK);
  EXPECT_EQ(Content(text.get()), Bytes("abc"));

  // A sparse file of 4 GiB costs no disk space.
  const CTempFolder folder;
  CStreamHolder huge(CFileStream::Open(FromUtf8((folder / "huge").string()), CFileStream::eCreate));
  ASSERT_EQ(huge.get()->SetSize(uint64_t(1) << 32), S_OK);
  EXPECT_EQ(XCompressStream(huge.get(), 0), XSTREAM_BAD_SIZE);
}

// Bytes in memory encode and decode as a stream of them does: the same result, and the same
// content after.
TEST(StreamCompression, BytesInMemoryGoAsTheirStream) {
  const std::vector<uint8_t> words = Words(100000);
  const std::vector<uint8_t> ours = Compressed(words);
  const std::vector<uint8_t> cut(ours.begin(), ours.begin() + static_cast<long>(ours.size() / 2));
  struct Case {
    std::string what;
    int mode;
    std::vector<uint8_t> input;
  };
  const std::vector<Case> cases = {
      {"encoding words", 0, words},
      {"encoding noise", 0, NoiseBytes(100000, 9)},
      {"encoding one byte", 0, Bytes("x")},
      {"encoding nothing", 0, {}},
      {"decoding ours", 1, ours},
      {"decoding without the magic", 1, Bytes("abc")},
      {"decoding a cut stream", 1, cut},
      {"decoding nothing", 1, {}},
  };
  for (const auto& [what, mode, input] : cases) {
    CStreamHolder stream(input);
    const int fromStream = XCompressStream(stream.get(), mode);
    std::vector<uint8_t> bytes = input;
    EXPECT_EQ(mode == 0 ? XCompressBytes(bytes) : XDecompressBytes(bytes), fromStream) << what;
    EXPECT_EQ(bytes, Content(stream.get())) << what;
  }
}

// Encoding the bytes whole gives the bytes that the stream's pieces give.
TEST(StreamCompression, BytesInMemoryEncodeAsTheirStream) {
  const std::vector<std::pair<std::string, std::vector<uint8_t>>> cases = {
      {"words", Words(100000)}, {"noise", NoiseBytes(100000, 9)}, {"one byte", Bytes("x")}, {"empty", {}}};
  for (const auto& [what, input] : cases) {
    CStreamHolder stream(input);
    const int fromStream = XCompressStream(stream.get(), 0);
    std::vector<uint8_t> bytes = input;
    EXPECT_EQ(XCompressBytes(bytes), fromStream) << what;
    EXPECT_EQ(bytes, Content(stream.get())) << what;
  }
}

TEST(StreamCompression, AStreamThatCannotGrowKeepsItsContent) {
  const std::vector<uint8_t> noise = NoiseBytes(50000, 11);  // compresses to a little more
  CLimitedStream stream(noise, noise.size());
  EXPECT_EQ(XCompressStream(&stream, 0), XSTREAM_FAILED);
  EXPECT_EQ(Content(&stream), noise);

  const std::vector<uint8_t> packed = Compressed(Repeated("a", 100000));
  CLimitedStream small(packed, packed.size() * 2);
  EXPECT_EQ(XCompressStream(&small, 1), XSTREAM_FAILED);
  EXPECT_EQ(Content(&small), packed);
}

}  // namespace
