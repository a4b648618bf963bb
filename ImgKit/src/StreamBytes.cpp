#include "StreamBytes.h"

namespace imgkit {

bool ReadAllBytes(IStream* stream, std::vector<BYTE>& bytes) {
  bytes.clear();
  ULONGLONG size = 0;
  if (!stream || FAILED(stream->Seek(0, STREAM_SEEK_END, &size)) || size > kMaxPictureBytes) return false;
  if (FAILED(stream->Seek(0, STREAM_SEEK_SET, nullptr))) return false;
  bytes.resize(size);
  ULONG read = 0;
  if (size > 0 && (FAILED(stream->Read(bytes.data(), static_cast<ULONG>(size), &read)) || read != size)) return false;
  return true;
}

bool ReadFileBytes(const CString& path, std::vector<BYTE>& bytes) {
  IStream* file = CFileStream::Open(path, CFileStream::eRead);
  const bool ok = ReadAllBytes(file, bytes);
  if (file) file->Release();
  return ok;
}

bool WriteAllBytes(IStream* stream, const BYTE* data, size_t length) {
  ULONG written = 0;
  return stream && SUCCEEDED(stream->Write(data, static_cast<ULONG>(length), &written)) && written == length;
}

bool CopyStream(IStream* source, IStream* target) {
  BYTE chunk[4096];
  for (;;) {
    ULONG read = 0;
    if (FAILED(source->Read(chunk, sizeof chunk, &read))) return false;
    if (read == 0) return true;
    if (!WriteAllBytes(target, chunk, read)) return false;
  }
}

}  // namespace imgkit
