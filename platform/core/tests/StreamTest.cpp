#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <string>

#include "platform/Stream.h"

namespace {

std::vector<BYTE> ReadAll(IStream* stream) {
  ULONGLONG size = 0;
  EXPECT_EQ(stream->Seek(0, STREAM_SEEK_END, &size), S_OK);
  std::vector<BYTE> bytes(size);
  ULONG read = 0;
  EXPECT_EQ(stream->Seek(0, STREAM_SEEK_SET, nullptr), S_OK);
  EXPECT_EQ(stream->Read(bytes.data(), static_cast<ULONG>(size), &read), S_OK);
  EXPECT_EQ(read, size);
  return bytes;
}

// The same calls on both kinds of stream.
void ExerciseStream(IStream* stream) {
  ULONG count = 0;
  ASSERT_EQ(stream->Write("abcdef", 6, &count), S_OK);
  EXPECT_EQ(count, 6u);
  ULONGLONG position = 0;
  ASSERT_EQ(stream->Seek(-2, STREAM_SEEK_CUR, &position), S_OK);
  EXPECT_EQ(position, 4u);
  char buffer[8] = {};
  ASSERT_EQ(stream->Read(buffer, 8, &count), S_OK);
  EXPECT_EQ(count, 2u);
  EXPECT_EQ(std::string(buffer, count), "ef");
  EXPECT_EQ(stream->Seek(-7, STREAM_SEEK_END, nullptr), E_INVALIDARG);
  ASSERT_EQ(stream->Seek(0, STREAM_SEEK_CUR, &position), S_OK);
  EXPECT_EQ(position, 6u);

  // A write past the end fills the gap with zeros; SetSize cuts.
  ASSERT_EQ(stream->Seek(8, STREAM_SEEK_SET, nullptr), S_OK);
  ASSERT_EQ(stream->Write("z", 1, nullptr), S_OK);
  EXPECT_EQ(ReadAll(stream), (std::vector<BYTE>{'a', 'b', 'c', 'd', 'e', 'f', 0, 0, 'z'}));
  ASSERT_EQ(stream->SetSize(3), S_OK);
  EXPECT_EQ(ReadAll(stream), (std::vector<BYTE>{'a', 'b', 'c'}));
}

TEST(Stream, MemoryStream) {
  IStream* stream = CMemoryStream::Create();
  ExerciseStream(stream);
  stream->AddRef();
  EXPECT_EQ(stream->Release(), 1u);
  EXPECT_EQ(stream->Release(), 0u);
}

TEST(Stream, FileStreamKeepsItsContentInTheFile) {
  char folder[] = "/tmp/zt-stream-XXXXXX";
  ASSERT_NE(mkdtemp(folder), nullptr);
  const CString path = FromUtf8(std::string(folder) + "/s.bin");
  EXPECT_EQ(CFileStream::Open(path, CFileStream::eReadWrite), nullptr);

  IStream* stream = CFileStream::Open(path, CFileStream::eCreate);
  ASSERT_NE(stream, nullptr);
  ExerciseStream(stream);
  stream->Release();

  IStream* reader = CFileStream::Open(path, CFileStream::eRead);
  ASSERT_NE(reader, nullptr);
  EXPECT_EQ(ReadAll(reader), (std::vector<BYTE>{'a', 'b', 'c'}));
  EXPECT_EQ(reader->Write("x", 1, nullptr), E_FAIL);
  reader->Release();
  unlink(ToUtf8(path.str()).c_str());
  rmdir(folder);
}

}  // namespace
