#pragma once
// Streams and temporary folders for the stream transform tests.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/Stream.h"

// A memory stream that refuses to grow beyond a limit, as a stream does when memory runs out.
class CLimitedStream final : public IStream {
public:
  CLimitedStream(std::vector<uint8_t> bytes, uint64_t limit) : m_inner(CMemoryStream::Create(std::move(bytes))), m_limit(limit) {}
  ~CLimitedStream() override { m_inner->Release(); }
  ULONG AddRef() override { return 1; }
  ULONG Release() override { return 1; }
  HRESULT Read(void* data, ULONG size, ULONG* read) override { return m_inner->Read(data, size, read); }
  HRESULT Write(const void* data, ULONG size, ULONG* written) override;
  HRESULT Seek(LONGLONG move, DWORD origin, ULONGLONG* position) override { return m_inner->Seek(move, origin, position); }
  HRESULT SetSize(ULONGLONG size) override { return size > m_limit ? E_OUTOFMEMORY : m_inner->SetSize(size); }

private:
  IStream* m_inner;
  uint64_t m_limit;
};

// Owns one reference to a stream.
class CStreamHolder {
public:
  explicit CStreamHolder(IStream* stream) : m_stream(stream) {}
  explicit CStreamHolder(std::vector<uint8_t> bytes) : m_stream(CMemoryStream::Create(std::move(bytes))) {}
  ~CStreamHolder() {
    if (m_stream) m_stream->Release();
  }
  CStreamHolder(const CStreamHolder&) = delete;
  CStreamHolder& operator=(const CStreamHolder&) = delete;
  IStream* get() const { return m_stream; }

private:
  IStream* m_stream;
};

std::vector<uint8_t> Content(IStream* stream);
std::vector<uint8_t> Bytes(const std::string& text);
// Bytes that deflate barely shrinks.
std::vector<uint8_t> NoiseBytes(size_t length, uint32_t seed);

// A private folder removed with everything in it at the end of the test.
class CTempFolder {
public:
  CTempFolder();
  ~CTempFolder();
  std::filesystem::path operator/(const std::string& name) const { return m_path / name; }

private:
  std::filesystem::path m_path;
};

std::vector<uint8_t> ReadFile(const std::filesystem::path& path);
void WriteFile(const std::filesystem::path& path, const std::vector<uint8_t>& bytes);
// Runs a shell command line built from fixed text and paths of a CTempFolder; returns its exit status.
int RunTool(const std::string& commandLine);
