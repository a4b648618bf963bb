#pragma once
// Received bytes, kept in the chunks they arrived in.
#include <string>
#include <vector>

class CSslReceiver {
public:
  CSslReceiver() = default;
  // A copy holds the source's bytes in one chunk.
  CSslReceiver(const CSslReceiver& other) { *this = other; }
  CSslReceiver& operator=(const CSslReceiver& other);

  bool AddData(const void* bytes, int length);
  int GetSizeDataBuffer() const;
  // Copies the chunks one after another, leaving out a chunk that no longer fits; -1 without a buffer.
  int GetBuffer(void* buffer, int size) const;
  std::string GetText() const;
  void CleanUp() { m_chunks.clear(); }

private:
  std::vector<std::string> m_chunks;
};
