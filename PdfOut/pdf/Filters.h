#pragma once
// Stream encoders. Encoded bytes go to the wrapping filter when there is one (ASCII85 around
// another encoder), otherwise straight into the holder's current stream.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class CPdfHolder;

class IFltr {
public:
  virtual ~IFltr() = default;
  virtual const char* GetName() const = 0;
  virtual void Begin() = 0;
  virtual void Write(const uint8_t* bytes, size_t count, bool last) = 0;
  virtual void End() = 0;
  virtual IFltr* GetWrapper() const = 0;
  virtual void AddAscii85(size_t bufferSize) = 0;
  virtual bool HasParms() const = 0;
  virtual std::string GetParms() const = 0;
};

class CFilter : public IFltr {
public:
  CFilter(CPdfHolder* holder, size_t bufferSize) : m_holder(holder), m_bufferSize(bufferSize) {}
  void Begin() override;
  void End() override;
  IFltr* GetWrapper() const override { return m_wrapper.get(); }
  void AddAscii85(size_t bufferSize) override;
  bool HasParms() const override { return false; }
  std::string GetParms() const override { return "null"; }

protected:
  // Hands encoded bytes on.
  void Emit(const uint8_t* bytes, size_t count, bool last);
  // Hands the buffer on and empties it.
  void Flush(bool last);
  void Put(uint8_t byte) {
    m_buffer.push_back(byte);
    if (m_buffer.size() >= m_bufferSize) Flush(false);
  }

  CPdfHolder* m_holder;
  size_t m_bufferSize;
  std::vector<uint8_t> m_buffer;
  bool m_finished = false;

private:
  std::unique_ptr<IFltr> m_wrapper;
};

namespace NsFltr {

class CAscii85Filter : public CFilter {
public:
  using CFilter::CFilter;
  const char* GetName() const override { return "ASCII85Decode"; }
  void Write(const uint8_t* bytes, size_t count, bool last) override;
  void End() override;

private:
  void Char(char c);
  void Group(const uint8_t* group, size_t chars);
  uint8_t m_left[4] = {};
  size_t m_leftCount = 0;
  size_t m_column = 0;
};

class CFlateFilter : public CFilter {
public:
  CFlateFilter(CPdfHolder* holder, size_t bufferSize);
  ~CFlateFilter() override;
  const char* GetName() const override { return "FlateDecode"; }
  void Begin() override;
  void Write(const uint8_t* bytes, size_t count, bool last) override;
  void End() override;

private:
  void Deflate(const uint8_t* bytes, size_t count, int flush);
  struct Stream;
  std::unique_ptr<Stream> m_z;
};

// One scan line per Write: 3 bytes RGB per pixel for colour, 1 gray byte for gray.
class CJPegFilter : public CFilter {
public:
  // `level` 1 to 5: quality 100, 80, 60, 40, 20.
  CJPegFilter(CPdfHolder* holder, size_t bufferSize, int width, int height, bool gray, int level);
  ~CJPegFilter() override;
  const char* GetName() const override { return "DCTDecode"; }
  void Begin() override;
  void Write(const uint8_t* bytes, size_t count, bool last) override;
  void End() override;
  static int Quality(int level);

private:
  struct Compressor;
  friend struct Compressor;
  std::unique_ptr<Compressor> m_jpeg;
  int m_width, m_height, m_rows = 0;
  bool m_gray;
  int m_level;
};

// PackBits as RunLengthDecode reads it.
class CRleFilter : public CFilter {
public:
  using CFilter::CFilter;
  const char* GetName() const override { return "RunLengthDecode"; }
  void Write(const uint8_t* bytes, size_t count, bool last) override;
  void End() override;

private:
  void WriteRun();
  std::vector<uint8_t> m_run;
  bool m_repeat = false;
};

}  // namespace NsFltr

// Two-colour images, one packed row (1 = white, most significant bit first) per Write. `coding`
// 2: every row coded two-dimensionally (T.6); otherwise the T.4 mixed coding with an end-of-line
// code before every row.
class CFaxFilter : public CFilter {
public:
  CFaxFilter(CPdfHolder* holder, size_t bufferSize, int width, int height, int coding);
  const char* GetName() const override { return "CCITTFaxDecode"; }
  bool HasParms() const override { return true; }
  std::string GetParms() const override;
  void Write(const uint8_t* bytes, size_t count, bool last) override;
  void End() override;
  int K() const;

private:
  void Bits(const char* code);
  void Run(int length, bool white);
  void OneDimensional(const std::vector<int>& changes);
  void TwoDimensional(const std::vector<int>& changes);
  std::vector<int> Changes(const uint8_t* row) const;
  void PadByte();

  int m_width, m_height, m_coding;
  int m_row = 0;
  std::vector<int> m_reference;
  uint8_t m_byte = 0;
  int m_bitCount = 0;
};
