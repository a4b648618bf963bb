#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/Storage.h"

namespace {

struct CFolder {
  CFolder() {
    char pattern[] = "/tmp/storage-test-XXXXXX";
    path = ::mkdtemp(pattern);
  }
  ~CFolder() { std::system(("rm -rf '" + path + "'").c_str()); }
  std::string path;
};

bool HaveGsf() { return std::system("command -v gsf > /dev/null 2>&1") == 0; }

void WriteFile(const std::string& path, const std::vector<BYTE>& bytes) {
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), static_cast<long>(bytes.size()));
}

std::vector<BYTE> ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::vector<BYTE> Pattern(size_t size, unsigned seed) {
  std::vector<BYTE> bytes(size);
  for (size_t i = 0; i < size; ++i) bytes[i] = static_cast<BYTE>((i * 131 + seed * 17 + i / 251) & 0xFF);
  return bytes;
}

std::vector<BYTE> StreamOf(IStorage* storage, const WCHAR* name) {
  IStream* stream = nullptr;
  if (storage->OpenStream(name, STGM_READ, &stream) != S_OK) return {};
  std::vector<BYTE> bytes;
  BYTE piece[4096];
  for (ULONG got = 0; stream->Read(piece, sizeof piece, &got) == S_OK && got > 0;) bytes.insert(bytes.end(), piece, piece + got);
  stream->Release();
  return bytes;
}

// Sizes around the mini-stream cutoff and the sector sizes, and an empty stream.
const std::vector<std::pair<std::string, size_t>> kStreams = {
    {"Empty", 0}, {"One", 1}, {"Mini", 63}, {"Below", 4095}, {"Cutoff", 4096}, {"Large", 70000}, {"Project", 513},
};

// Files written by an independent tool (gsf of libgsf) are read stream by stream.
TEST(StorageTest, ReadsCompoundFilesOfAnotherWriter) {
  if (!HaveGsf()) GTEST_SKIP() << "gsf is not installed";
  CFolder folder;
  std::string names;
  for (size_t i = 0; i < kStreams.size(); ++i) {
    WriteFile(folder.path + "/" + kStreams[i].first, Pattern(kStreams[i].second, static_cast<unsigned>(i)));
    names += " '" + folder.path + "/" + kStreams[i].first + "'";
  }
  const std::string file = folder.path + "/made.cfb";
  ASSERT_EQ(std::system(("gsf createole '" + file + "'" + names + " > /dev/null 2>&1").c_str()), 0);

  const CString path = FromUtf8(file);
  EXPECT_EQ(StgIsStorageFile(path), S_OK);
  IStorage* storage = nullptr;
  ASSERT_EQ(StgOpenStorage(path, STGM_READ | STGM_SHARE_DENY_WRITE, &storage), S_OK);
  for (size_t i = 0; i < kStreams.size(); ++i)
    EXPECT_EQ(StreamOf(storage, FromUtf8(kStreams[i].first)), Pattern(kStreams[i].second, static_cast<unsigned>(i)))
        << kStreams[i].first;
  IStream* missing = nullptr;
  EXPECT_EQ(storage->OpenStream(u"Absent", STGM_READ, &missing), STG_E_FILENOTFOUND);
  EXPECT_EQ(storage->CreateStream(u"New", STGM_CREATE, &missing), STG_E_ACCESSDENIED);
  storage->Release();
}

// What we write is read back by the independent tool and by our own reader; a name is found
// without regard to case, and a stream created twice keeps the second content.
TEST(StorageTest, WritesCompoundFilesThatOthersRead) {
  CFolder folder;
  const std::string file = folder.path + "/ours.cfb";
  IStorage* storage = nullptr;
  ASSERT_EQ(StgCreateDocfile(FromUtf8(file), STGM_CREATE | STGM_READWRITE, &storage), S_OK);
  for (size_t i = 0; i < kStreams.size(); ++i) {
    IStream* stream = nullptr;
    ASSERT_EQ(storage->CreateStream(FromUtf8(kStreams[i].first), STGM_CREATE, &stream), S_OK);
    const std::vector<BYTE> bytes = Pattern(kStreams[i].second, static_cast<unsigned>(i));
    if (!bytes.empty()) stream->Write(bytes.data(), static_cast<ULONG>(bytes.size()), nullptr);
    stream->Release();
  }
  IStream* again = nullptr;
  ASSERT_EQ(storage->CreateStream(u"one", STGM_CREATE, &again), S_OK);
  again->Write("x", 1, nullptr);
  again->Release();
  EXPECT_EQ(storage->CreateStream(u"A name longer than thirty-one units", STGM_CREATE, &again), E_INVALIDARG);
  ASSERT_EQ(storage->Commit(STGC_ONLYIFCURRENT), S_OK);
  storage->Release();

  IStorage* read = nullptr;
  ASSERT_EQ(StgOpenStorage(FromUtf8(file), STGM_READ, &read), S_OK);
  EXPECT_EQ(StreamOf(read, u"ONE"), std::vector<BYTE>{'x'});
  EXPECT_EQ(StreamOf(read, u"Large"), Pattern(70000, 5));
  read->Release();

  if (!HaveGsf()) GTEST_SKIP() << "gsf is not installed";
  for (size_t i = 0; i < kStreams.size(); ++i) {
    if (kStreams[i].first == "One") continue;
    const std::string out = folder.path + "/out-" + kStreams[i].first;
    ASSERT_EQ(std::system(("gsf cat '" + file + "' " + kStreams[i].first + " > '" + out + "' 2>/dev/null").c_str()), 0);
    EXPECT_EQ(ReadFile(out), Pattern(kStreams[i].second, static_cast<unsigned>(i))) << kStreams[i].first;
  }
}

// Many streams need several directory and FAT sectors.
TEST(StorageTest, ManyStreamsRoundTrip) {
  CFolder folder;
  const std::string file = folder.path + "/many.cfb";
  IStorage* storage = nullptr;
  ASSERT_EQ(StgCreateDocfile(FromUtf8(file), STGM_CREATE | STGM_READWRITE, &storage), S_OK);
  for (int i = 0; i < 300; ++i) {
    IStream* stream = nullptr;
    ASSERT_EQ(storage->CreateStream(FromUtf8("S" + std::to_string(i)), STGM_CREATE, &stream), S_OK);
    const std::vector<BYTE> bytes = Pattern(static_cast<size_t>(i) * 97, static_cast<unsigned>(i));
    if (!bytes.empty()) stream->Write(bytes.data(), static_cast<ULONG>(bytes.size()), nullptr);
    stream->Release();
  }
  ASSERT_EQ(storage->Commit(STGC_DEFAULT), S_OK);
  storage->Release();
  ASSERT_EQ(StgOpenStorage(FromUtf8(file), STGM_READ, &storage), S_OK);
  for (int i = 0; i < 300; i += 37) {
    EXPECT_EQ(StreamOf(storage, FromUtf8("S" + std::to_string(i))), Pattern(static_cast<size_t>(i) * 97, static_cast<unsigned>(i)));
  }
  storage->Release();
  if (HaveGsf()) {
    EXPECT_EQ(std::system(("test $(gsf list '" + file + "' | grep -c '^f') -eq 300").c_str()), 0);
  }
}

void PutU32(std::vector<BYTE>& image, size_t at, DWORD value) {
  for (int i = 0; i < 4; ++i) image[at + i] = static_cast<BYTE>(value >> (8 * i));
}

// Damaged images are refused whole, never read beyond.
TEST(StorageTest, DamagedFilesAreRefused) {
  CFolder folder;
  const std::string file = folder.path + "/good.cfb";
  IStorage* storage = nullptr;
  ASSERT_EQ(StgCreateDocfile(FromUtf8(file), STGM_CREATE | STGM_READWRITE, &storage), S_OK);
  IStream* stream = nullptr;
  storage->CreateStream(u"Big", STGM_CREATE, &stream);
  const std::vector<BYTE> big = Pattern(9000, 1);
  stream->Write(big.data(), static_cast<ULONG>(big.size()), nullptr);
  stream->Release();
  storage->Commit(STGC_DEFAULT);
  storage->Release();
  const std::vector<BYTE> good = ReadFile(file);
  // Sector 0 is the FAT; the directory follows it, then the big stream.
  const auto damaged = [&](auto change) {
    std::vector<BYTE> image = good;
    change(image);
    IStorage* opened = nullptr;
    const HRESULT result = StgOpenStorageOnMemory(image.data(), image.size(), &opened);
    if (opened) opened->Release();
    return result;
  };
  EXPECT_EQ(damaged([](std::vector<BYTE>&) {}), S_OK);
  EXPECT_EQ(damaged([](std::vector<BYTE>& i) { i.resize(600); }), STG_E_DOCFILECORRUPT);
  EXPECT_EQ(damaged([](std::vector<BYTE>& i) { i[0] = 0; }), STG_E_INVALIDHEADER);
  EXPECT_EQ(damaged([](std::vector<BYTE>& i) { PutU32(i, 0x2C, 1000); }), STG_E_DOCFILECORRUPT);  // FAT count
  EXPECT_EQ(damaged([](std::vector<BYTE>& i) { PutU32(i, 0x30, 5000); }), STG_E_DOCFILECORRUPT);  // directory
  EXPECT_EQ(damaged([](std::vector<BYTE>& i) { PutU32(i, 512 + 4 * 2, 2); }), STG_E_DOCFILECORRUPT);  // a loop
  EXPECT_EQ(damaged([](std::vector<BYTE>& i) { PutU32(i, 1024 + 128 + 0x78, 0x7FFFFFFF); }), STG_E_DOCFILECORRUPT);
  EXPECT_EQ(damaged([](std::vector<BYTE>& i) { PutU32(i, 1024 + 0x4C, 77); }), STG_E_DOCFILECORRUPT);  // child
  EXPECT_EQ(StgIsStorageFile(FromUtf8(folder.path + "/none")), STG_E_FILENOTFOUND);
  WriteFile(folder.path + "/plain", {'U', 'O', 'C', 'F'});
  EXPECT_EQ(StgIsStorageFile(FromUtf8(folder.path + "/plain")), S_FALSE);
}

}  // namespace
