#pragma once
// A CFF font program with one Type 2 charstring per glyph of an outline font, built pass after
// pass until its offsets settle.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class CBF;

namespace NsCFF {

class ICFFStream {
public:
  virtual ~ICFFStream() = default;
  virtual int GetOffSize() const = 0;
  virtual void SetOffSize(int size) = 0;
  virtual void PutByte(uint8_t byte) = 0;
  virtual size_t Tell() const = 0;
};

// The number and operator encoders.
void Put16(ICFFStream& out, uint32_t value);
void PutOffset(ICFFStream& out, uint32_t value);
void PutDictInt(ICFFStream& out, int64_t value);
void PutDictReal(ICFFStream& out, double value);
void PutDictOperator(ICFFStream& out, int code);  // 0x0C00 + x for the two-byte operators
// The bytes an offset of `value` needs.
int OffSizeFor(uint64_t value);

class IObj {
public:
  virtual ~IObj() = default;
  virtual size_t GetSize() const = 0;
  virtual void Write(ICFFStream& out) = 0;
  virtual void Rebuild() {}
};

class CBvObj : public IObj {
public:
  explicit CBvObj(std::vector<uint8_t> bytes = {}) : m_bytes(std::move(bytes)) {}
  size_t GetSize() const override { return m_bytes.size(); }
  void Write(ICFFStream& out) override {
    for (uint8_t b : m_bytes) out.PutByte(b);
  }

protected:
  std::vector<uint8_t> m_bytes;
};

class CStdString : public CBvObj {
public:
  explicit CStdString(const std::string& text) : CBvObj(std::vector<uint8_t>(text.begin(), text.end())) {}
};

class CSIDObj : public CStdString {
public:
  CSIDObj(const std::string& text, uint32_t sid) : CStdString(text), m_sid(sid) {}
  uint32_t Sid() const { return m_sid; }

private:
  uint32_t m_sid;
};

class CFFHelper;

// Bytes the encoders write into; the offset size is the program's.
class CVecStream : public CBvObj, public ICFFStream {
public:
  explicit CVecStream(CFFHelper& owner) : m_owner(owner) {}
  int GetOffSize() const override;
  void SetOffSize(int size) override;
  void PutByte(uint8_t byte) override { m_bytes.push_back(byte); }
  size_t Tell() const override { return m_bytes.size(); }

protected:
  CFFHelper& m_owner;
};

// The charset and the encoding: each notes where it was written.
class CPlacedVec : public CVecStream {
public:
  using CVecStream::CVecStream;
  void Write(ICFFStream& out) override {
    m_offset = uint32_t(out.Tell());
    CVecStream::Write(out);
  }
  uint32_t Offset() const { return m_offset; }

private:
  uint32_t m_offset = 0x7FFFFF;
};

class CTopDictObj : public CVecStream {
public:
  explicit CTopDictObj(CFFHelper& owner) : CVecStream(owner) { Rebuild(); }
  void Rebuild() override;
};

class CFFDict {
public:
  void Add(std::unique_ptr<IObj> piece) { m_pieces.push_back(std::move(piece)); }
  void Write(ICFFStream& out);
  size_t Count() const { return m_pieces.size(); }
  IObj& Piece(size_t i) { return *m_pieces[i]; }

private:
  std::vector<std::unique_ptr<IObj>> m_pieces;
};

class CFFHelper : public ICFFStream {
public:
  explicit CFFHelper(CBF& font);
  // The whole program.
  std::vector<uint8_t> Build();

  int GetOffSize() const override { return m_offSize; }
  void SetOffSize(int size) override { m_offSize = size; }
  void PutByte(uint8_t byte) override { m_out.push_back(byte); }
  size_t Tell() const override { return m_out.size(); }

  CBF& Font() const { return m_font; }
  uint32_t CharsetOffset() const { return m_charset.Offset(); }
  uint32_t EncodingOffset() const { return m_encoding.Offset(); }
  uint32_t CharStringsOffset() const { return m_charStringsOffset; }
  uint32_t PrivateOffset() const { return m_privateOffset; }

private:
  void Pass();

  CBF& m_font;
  std::vector<uint8_t> m_out;
  int m_offSize = 1;
  uint32_t m_charStringsOffset = 0x7FFFFF, m_privateOffset = 0x7FFFFF, m_length = 0x7FFFFF;
  CVecStream m_private;
  CPlacedVec m_charset, m_encoding;
  CFFDict m_names, m_topDicts, m_strings, m_globalSubrs, m_charStrings;
};

}  // namespace NsCFF
