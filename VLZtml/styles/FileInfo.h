#pragma once
// `fileInfo`: a picture, linked by its location or embedded with its bytes.
#include <string>
#include <vector>

#include "document/CXml.h"
#include "platform/CString.h"
#include "styles/ChCop.h"
#include "vlx/IPUPicture.h"
#include "vlx/XObj.h"
#include "vlx/XPtr.h"

namespace ZT4_WRITE {

class ChCopFileInfo final : public ChCop {
public:
  enum EKind { kPhoto = 0, kPicture = 1, kTexture = 2 };
  ChCopFileInfo(vlxpu::IPUPicture* picture, EKind kind);
  // False when the picture has no source.
  bool HasSource() const { return m_source != 0; }
  bool IsEqual(const ChCop& other) const override;
  bool Write(StyleWriteContext& context, xmlNodePtr section, std::string_view indent) const override;
  const char* GetPrefix() const override;

private:
  EKind m_kind;
  LONG m_source = 0, m_format = 0;
  CString m_location;
  std::vector<BYTE> m_bytes;
};

}  // namespace ZT4_WRITE

namespace ZT4 {

class CStyleReadContext;

class CUrl final : public CXml, public vlx::CObj {
public:
  using CXml::CXml;
  void Read(CStyleReadContext& context);
  // The picture, made in the project on first use: a link keeps its location and is not opened.
  vlxpu::IPUPicture* Picture(CStyleReadContext& context);

private:
  LONG m_format = 0;
  CString m_location;
  std::vector<BYTE> m_bytes;
  XPtr<vlxpu::IPUPicture> m_picture;
  bool m_made = false;
};

}  // namespace ZT4
