#include "StreamTestSupport.h"

#include <stdlib.h>
#include <sys/wait.h>

#include <fstream>
#include <iterator>
#include <random>

HRESULT CLimitedStream::Write(const void* data, ULONG size, ULONG* written) {
  ULONGLONG position = 0;
  m_inner->Seek(0, STREAM_SEEK_CUR, &position);
  if (position + size <= m_limit) return m_inner->Write(data, size, written);
  if (written) *written = 0;
  return E_OUTOFMEMORY;
}

std::vector<uint8_t> Content(IStream* stream) {
  ULONGLONG size = 0;
  EXPECT_EQ(stream->Seek(0, STREAM_SEEK_END, &size), S_OK);
  std::vector<uint8_t> bytes(size);
  ULONG read = 0;
  stream->Seek(0, STREAM_SEEK_SET, nullptr);
  EXPECT_EQ(stream->Read(bytes.data(), static_cast<ULONG>(size), &read), S_OK);
  bytes.resize(read);
  return bytes;
}

std::vector<uint8_t> Bytes(const std::string& text) { return std::vector<uint8_t>(text.begin(), text.end()); }

std::vector<uint8_t> NoiseBytes(size_t length, uint32_t seed) {
  std::mt19937 random(seed);
  std::vector<uint8_t> bytes(length);
  for (auto& b : bytes) b = static_cast<uint8_t>(random());
  return bytes;
}

CTempFolder::CTempFolder() {
  std::string pattern = (std::filesystem::temp_directory_path() / "zt-streams-XXXXXX").string();
  if (!mkdtemp(pattern.data())) throw std::runtime_error("no temporary folder");
  m_path = pattern;
}

CTempFolder::~CTempFolder() { std::filesystem::remove_all(m_path); }

std::vector<uint8_t> ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

void WriteFile(const std::filesystem::path& path, const std::vector<uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

int RunTool(const std::string& commandLine) {
  const int status = std::system(commandLine.c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}
