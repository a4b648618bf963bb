// File and stream byte sources and sinks, and the read filter the registry puts before them.
#include <gtest/gtest.h>

#include "VLZtxx/files/CFileReadBytes.h"
#include "VLZtxx/files/CStreamReadBytes.h"
#include "VLZtxx/files/CStreamSaveBytes.h"
#include "files/CBufferSaveBytes.h"
#include "files/CFileSaveBytes.h"
#include "files/CReadFilter.h"
#include "platform/Storage.h"
#include "tests/fixtures/FileFixtures.h"

using namespace filefixtures;

namespace {

// A source that counts the reads it is asked for.
class CCountingSource : public XReadBytes {
public:
  explicit CCountingSource(size_t size) : m_size(size) {}
  long readBytes(long count, void* buffer) override {
    asked.push_back(count);
    const long given = static_cast<long>(std::min<size_t>(static_cast<size_t>(count), m_size - m_at));
    std::memset(buffer, 1, static_cast<size_t>(given));
    m_at += static_cast<size_t>(given);
    return given;
  }
  bool closeRead(long) override { return true; }
  bool renewRead() override { return false; }
  std::vector<long> asked;

private:
  size_t m_size, m_at = 0;
};

// A stream that keeps what is written and the size of each write; it can refuse writes.
class CRecordingStream : public IStream {
public:
  ULONG AddRef() override { return ++m_refs; }
  ULONG Release() override { return --m_refs; }
  HRESULT Read(void*, ULONG, ULONG* read) override {
    if (read) *read = 0;
    return S_OK;
  }
  HRESULT Write(const void* data, ULONG size, ULONG* written) override {
    writes.push_back(size);
    if (refuse) return E_FAIL;
    const auto* bytes = static_cast<const BYTE*>(data);
    content.insert(content.end(), bytes, bytes + size);
    if (written) *written = size;
    return S_OK;
  }
  HRESULT Seek(LONGLONG, DWORD, ULONGLONG*) override { return E_FAIL; }
  HRESULT SetSize(ULONGLONG) override { return E_FAIL; }

  std::vector<ULONG> writes;
  std::vector<BYTE> content;
  bool refuse = false;

private:
  ULONG m_refs = 1;
};

}  // namespace

TEST(ByteStreamTest, FileSourceReadsShortAndReportsMissingFiles) {
  CTempFolder folder;
  const std::u16string file = folder.File("data.bin");
  WriteAll(ToUtf8(file), {1, 2, 3});
  CFileReadBytes source(file.c_str(), false);
  BYTE buffer[8];
  EXPECT_EQ(source.readBytes(8, buffer), 3);
  EXPECT_TRUE(source.renewRead());
  EXPECT_EQ(source.readBytes(2, buffer), 2);
  EXPECT_TRUE(source.closeRead(0));
  CFileReadBytes missing(folder.File("none.bin").c_str(), false);
  EXPECT_EQ(missing.readBytes(8, buffer), 0);
  EXPECT_FALSE(missing.closeRead(0));
  EXPECT_EQ(missing.GetError(), vlx::bytes::kEmpty);
}

TEST(ByteStreamTest, FileSinkReplacesTheTargetOnlyWhenClosedCleanly) {
  CTempFolder folder;
  const std::u16string file = folder.File("out.bin");
  WriteAll(ToUtf8(file), {9, 9});
  {
    CFileSaveBytes failed(file.c_str());
    EXPECT_TRUE(failed.saveBytes(3, "abc"));
    EXPECT_FALSE(failed.closeSave(105));
  }
  EXPECT_EQ(ReadAll(ToUtf8(file)), (std::vector<BYTE>{9, 9}));
  {
    CFileSaveBytes sink(file.c_str());
    EXPECT_TRUE(sink.saveBytes(3, "abc"));
    EXPECT_EQ(ReadAll(ToUtf8(file)), (std::vector<BYTE>{9, 9}));  // not in place before the close
    EXPECT_TRUE(sink.closeSave(0));
  }
  EXPECT_EQ(ReadAll(ToUtf8(file)), (std::vector<BYTE>{'a', 'b', 'c'}));
  // Nothing but the target is left in the folder.
  EXPECT_EQ(std::system(("test $(ls -A '" + folder.path + "' | wc -l) -eq 1").c_str()), 0);
}

// A sink asked for its storage first becomes a compound file: its bytes are refused, the commit
// puts it in place, and a source over it hands out the storage but no bytes.
TEST(ByteStreamTest, CompoundFilesGoThroughTheirStorage) {
  CTempFolder folder;
  const std::u16string file = folder.File("doc.cfb");
  WriteAll(ToUtf8(file), {9, 9});
  {
    CFileSaveBytes sink(file.c_str());
    IStorage* storage = nullptr;
    ASSERT_TRUE(sink.getStorage(&storage));
    IStream* stream = nullptr;
    ASSERT_EQ(storage->CreateStream(u"Contents", STGM_CREATE, &stream), S_OK);
    stream->Write("UOCF", 4, nullptr);
    stream->Release();
    storage->Release();
    EXPECT_FALSE(sink.saveBytes(3, "abc"));
    EXPECT_EQ(ReadAll(ToUtf8(file)), (std::vector<BYTE>{9, 9}));
  }  // destroyed without a close: committed
  CFileReadBytes source(file.c_str(), false);
  BYTE buffer[8];
  EXPECT_EQ(source.readBytes(8, buffer), 0);
  IStorage* storage = nullptr;
  ASSERT_TRUE(source.getStorage(&storage));
  IStream* stream = nullptr;
  ASSERT_EQ(storage->OpenStream(u"contents", STGM_READ, &stream), S_OK);
  ULONG got = 0;
  stream->Read(buffer, 8, &got);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(buffer), got), "UOCF");
  stream->Release();
  storage->Release();
  EXPECT_TRUE(source.closeRead(0));

  // A close with an error commits nothing and keeps the old file.
  const std::vector<BYTE> before = ReadAll(ToUtf8(file));
  {
    CFileSaveBytes failed(file.c_str());
    ASSERT_TRUE(failed.getStorage(nullptr));
    EXPECT_FALSE(failed.closeSave(105));
  }
  EXPECT_EQ(ReadAll(ToUtf8(file)), before);
  EXPECT_EQ(std::system(("test $(ls -A '" + folder.path + "' | wc -l) -eq 1").c_str()), 0);
}

TEST(ByteStreamTest, StreamSourceCannotRewind) {
  IStream* stream = CMemoryStream::Create(std::vector<BYTE>{1, 2});
  CStreamReadBytes source(stream);
  stream->Release();
  BYTE buffer[4];
  EXPECT_EQ(source.readBytes(4, buffer), 2);
  EXPECT_FALSE(source.renewRead());
  EXPECT_TRUE(source.closeRead(0));
}

// A stream sink closes cleanly only when something was handed to it; the buffered one alike.
TEST(ByteStreamTest, AStreamSinkNeverWrittenToDoesNotCloseCleanly) {
  const BYTE piece[2] = {1, 2};
  CRecordingStream stream;
  EXPECT_FALSE(CStreamSaveBytes(&stream).closeSave(0));
  EXPECT_FALSE(vlx::CBufferSaveBytes(&stream).closeSave(0));
  CStreamSaveBytes written(&stream);
  ASSERT_TRUE(written.saveBytes(2, piece));
  EXPECT_TRUE(written.closeSave(0));
  vlx::CBufferSaveBytes buffered(&stream);
  ASSERT_TRUE(buffered.saveBytes(2, piece));
  EXPECT_TRUE(buffered.closeSave(0));
  EXPECT_EQ(stream.content, (std::vector<BYTE>{1, 2, 1, 2}));
}

TEST(ByteStreamTest, ReadFilterHandsOutTheBufferThenReadsDirectly) {
  CCountingSource source(100000);
  vlx::CReadFilter filter(&source, 10);
  const BYTE* peeked = nullptr;
  EXPECT_EQ(filter.Peek(&peeked), 1024);
  std::vector<BYTE> out(5000);
  EXPECT_EQ(filter.Read(out.data(), 5000), 5000);
  EXPECT_EQ(source.asked, (std::vector<long>{1024, 3072, 1024}));
  EXPECT_EQ(filter.Peek(&peeked), 120);
}

TEST(ByteStreamTest, BufferedSinkGathersSmallWritesAndPassesLargeRunsAtOnce) {
  constexpr size_t kCapacity = vlx::CBufferSaveBytes::kCapacity;
  std::vector<BYTE> expected;
  CRecordingStream stream;
  {
    vlx::CBufferSaveBytes sink(&stream);
    for (BYTE i = 0; i < 100; ++i) {
      const BYTE piece[3] = {i, i, i};
      ASSERT_TRUE(sink.saveBytes(3, piece));
      expected.insert(expected.end(), piece, piece + 3);
    }
    EXPECT_TRUE(stream.writes.empty());
    const std::vector<BYTE> large(kCapacity, 7);
    ASSERT_TRUE(sink.saveBytes(static_cast<long>(large.size()), large.data()));
    expected.insert(expected.end(), large.begin(), large.end());
    // What was gathered goes first, then the large run by itself.
    EXPECT_EQ(stream.writes, (std::vector<ULONG>{300, static_cast<ULONG>(kCapacity)}));
    const std::vector<BYTE> tail(kCapacity - 1, 9);
    ASSERT_TRUE(sink.saveBytes(5, tail.data()));
    ASSERT_TRUE(sink.saveBytes(static_cast<long>(tail.size()), tail.data()));  // fills past the capacity
    expected.insert(expected.end(), tail.begin(), tail.begin() + 5);
    expected.insert(expected.end(), tail.begin(), tail.end());
    EXPECT_EQ(stream.writes.size(), 3u);
    EXPECT_TRUE(sink.closeSave(0));
  }
  EXPECT_EQ(stream.writes.size(), 4u);
  EXPECT_EQ(stream.content, expected);
}

TEST(ByteStreamTest, BufferedSinkReportsAFailedWriteAndRefusesWhatFollows) {
  CRecordingStream stream;
  stream.refuse = true;
  vlx::CBufferSaveBytes sink(&stream);
  const BYTE piece[4] = {1, 2, 3, 4};
  EXPECT_TRUE(sink.saveBytes(4, piece));  // only gathered so far
  EXPECT_FALSE(sink.closeSave(0));
  EXPECT_FALSE(sink.saveBytes(4, piece));
  EXPECT_EQ(stream.writes.size(), 1u);

  vlx::CBufferSaveBytes streamless(nullptr);
  EXPECT_FALSE(streamless.saveBytes(4, piece));
  EXPECT_FALSE(streamless.closeSave(0));
}
