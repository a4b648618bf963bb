#include "ZtUpload/CSslReceiver.h"

#include <cstring>

CSslReceiver& CSslReceiver::operator=(const CSslReceiver& other) {
  if (this != &other) m_chunks = {other.GetText()};
  return *this;
}

bool CSslReceiver::AddData(const void* bytes, int length) {
  if (!bytes || length < 0) return false;
  m_chunks.emplace_back(static_cast<const char*>(bytes), static_cast<size_t>(length));
  return true;
}

int CSslReceiver::GetSizeDataBuffer() const {
  size_t size = 0;
  for (const std::string& chunk : m_chunks) size += chunk.size();
  return static_cast<int>(size);
}

int CSslReceiver::GetBuffer(void* buffer, int size) const {
  if (!buffer) return -1;
  int copied = 0;
  for (const std::string& chunk : m_chunks) {
    if (chunk.size() > static_cast<size_t>(size - copied)) continue;
    std::memcpy(static_cast<char*>(buffer) + copied, chunk.data(), chunk.size());
    copied += static_cast<int>(chunk.size());
  }
  return copied;
}

std::string CSslReceiver::GetText() const {
  std::string text;
  for (const std::string& chunk : m_chunks) text += chunk;
  return text;
}
