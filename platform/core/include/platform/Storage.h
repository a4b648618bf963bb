#pragma once
// Compound files (structured storage): a root storage of named streams, read from and written to
// the published compound-file layout. Only the root's own streams are offered; storages nested in
// a file are passed over. Storages are counted like streams.
#include "platform/CString.h"
#include "platform/Stream.h"
#include "platform/Types.h"

constexpr DWORD STGM_READ = 0x0, STGM_READWRITE = 0x2, STGM_SHARE_EXCLUSIVE = 0x10, STGM_SHARE_DENY_WRITE = 0x20,
                STGM_CREATE = 0x1000, STGM_TRANSACTED = 0x10000, STGM_DELETEONRELEASE = 0x4000000;
constexpr DWORD STGC_DEFAULT = 0, STGC_ONLYIFCURRENT = 2;

constexpr HRESULT STG_E_FILENOTFOUND = static_cast<HRESULT>(0x80030002u);
constexpr HRESULT STG_E_ACCESSDENIED = static_cast<HRESULT>(0x80030005u);
constexpr HRESULT STG_E_WRITEFAULT = static_cast<HRESULT>(0x8003001Du);
constexpr HRESULT STG_E_READFAULT = static_cast<HRESULT>(0x8003001Eu);
constexpr HRESULT STG_E_INVALIDHEADER = static_cast<HRESULT>(0x800300FBu);
constexpr HRESULT STG_E_DOCFILECORRUPT = static_cast<HRESULT>(0x80030109u);

class IStorage {
public:
  virtual ULONG AddRef() = 0;
  virtual ULONG Release() = 0;
  // A new stream (an existing one of the name, compared without case, is replaced).
  virtual HRESULT CreateStream(const WCHAR* name, DWORD mode, IStream** stream) = 0;
  // The stream of the name, compared without case, positioned at its start.
  virtual HRESULT OpenStream(const WCHAR* name, DWORD mode, IStream** stream) = 0;
  // Writes a storage made for writing to its file; a read storage has nothing to write.
  virtual HRESULT Commit(DWORD flags) = 0;

protected:
  virtual ~IStorage() = default;
};

// S_OK for a compound file, S_FALSE for any other readable file, STG_E_FILENOTFOUND otherwise.
HRESULT StgIsStorageFile(const CString& path);
// Reads the whole file; a damaged layout gives STG_E_DOCFILECORRUPT and no storage.
HRESULT StgOpenStorage(const CString& path, DWORD mode, IStorage** storage);
// The same over a file image in memory.
HRESULT StgOpenStorageOnMemory(const BYTE* bytes, size_t size, IStorage** storage);
// A storage that Commit writes to the path (the file is made at once, empty).
HRESULT StgCreateDocfile(const CString& path, DWORD mode, IStorage** storage);
