#pragma once
// A growable byte buffer that settings are written into in sequence and read back in the same
// sequence. What is stored is exactly the used bytes: no header, no lengths, no tags. Integers
// are little-endian, wide texts their UTF-16LE units and a zero unit, narrow texts their bytes
// and a zero byte. Every read checks what remains: a read that does not fit fails and leaves
// both the read position and its target as they were.
#include <memory>
#include <string>

#include "ZTChart/ZTChartApi.h"
#include "platform/CString.h"
#include "platform/Types.h"

class IPidMgr;
class XProject;

class ZTCHART_API CDataBuffer {
public:
  CDataBuffer();
  CDataBuffer(const CDataBuffer& other);
  CDataBuffer& operator=(const CDataBuffer& other);
  ~CDataBuffer();

  // A fresh empty block of the first capacity; no read begun.
  void Clear();
  // Growing the block ends a read in progress: BeginRead must come again.
  void AppendData(const void* data, int count);
  void AppendString(const WCHAR* text);

  void BeginRead();
  bool ReadData(void* target, int count);
  bool ReadLong(int32_t& value);
  bool ReadByte(BYTE& value);
  // Succeeds only on a whole text: one cut off by the end of the data is a failure.
  bool ReadString(std::string& text);
  bool ReadString(CString& text);

  // A copy of the whole block, as long as its capacity; the bytes past the used size carry no
  // meaning.
  void CopyBuffer(std::unique_ptr<BYTE[]>& data, int& length) const;
  // The copy's length becomes both capacity and used size; no read begun.
  void CopyFrom(const BYTE* data, int length);

  // An empty buffer stores nothing, so an earlier value stays.
  void SaveData(IPidMgr* store, LONG id, LONG index) const;
  void SaveData(XProject* project, LONG id, LONG index) const;
  // True when the store held more than zero bytes; no read begun afterwards either way.
  bool LoadData(IPidMgr* store, LONG id, LONG index);
  bool LoadData(XProject* project, LONG id, LONG index);

  int GetCapacity() const { return m_capacity; }
  int GetSize() const { return m_size; }

private:
  static constexpr int kNotReading = -1;

  void Reset(int capacity);
  // The read position advanced past a text of units of the given width, or kNotReading when no
  // whole text lies there.
  int TextEnd(int unit) const;

  int m_read = kNotReading;  // offset into the block
  std::unique_ptr<BYTE[]> m_block;
  int m_capacity = 0;
  int m_size = 0;
};
