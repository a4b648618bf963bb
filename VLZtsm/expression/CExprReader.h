#pragma once
// Reading the primitives of the stored expression layouts: bytes, int32, doubles, inverted
// flags and texts in their narrow and wide forms. Reading is of outside input: every read checks
// what remains and throws CBufferOverflowExcept instead of reading past the end.
#include <string>

#include "VLZtsm/CExprExcept.h"
#include "VLZtsm/IFieldDefHolder.h"
#include "platform/ByteIO.h"

namespace expression {

class CExprReader {
public:
  // Deeper trees than this are taken for damage: the reader's recursion stays bounded, and once
  // the limit is passed nothing more of the block is read (TooDeep), so that the nodes around
  // cannot go on failing one by one through the rest of it.
  static constexpr int kMaxDepth = 1000;

  CExprReader(CByteReader& in, IFieldDefHolder* holder, unsigned long version, bool* ok)
      : m_in(in), m_holder(holder), m_version(version), m_ok(ok) {}

  BYTE Byte();
  LONG Int32();
  LONGLONG Int64();
  double Double();
  bool Flag();
  std::u16string Text();
  void Skip(size_t count);

  IFieldDefHolder* Holder() const { return m_holder; }
  unsigned long Version() const { return m_version; }
  void SetVersion(unsigned long version) { m_version = version; }
  void Fail() {
    if (m_ok) *m_ok = false;
  }
  bool TooDeep() const { return m_tooDeep; }

  // Counts one level of nesting while a node reads its operands; one level too many makes the
  // reader TooDeep.
  class CNesting {
  public:
    explicit CNesting(CExprReader& reader);
    ~CNesting() { --m_reader.m_depth; }
    CNesting(const CNesting&) = delete;
    CNesting& operator=(const CNesting&) = delete;

  private:
    CExprReader& m_reader;
  };

private:
  size_t Length(BYTE first);
  // One primitive of the byte reader, or CBufferOverflowExcept.
  template <class T>
  T Read(bool (CByteReader::*read)(T&));

  CByteReader& m_in;
  IFieldDefHolder* m_holder;
  unsigned long m_version;
  bool* m_ok;
  int m_depth = 0;
  bool m_tooDeep = false;
};

}  // namespace expression
