#include "ZTChart/text/HyperLinks.h"

#include <string>

#include "VLZtxx/records/CFieldDefStyle.h"
#include "VLZtxx/records/CFieldValStyle.h"
#include "platform/ByteIO.h"
#include "platform/CodePage.h"
#include "platform/gdi/Graphics.h"
#include "vlx/XChFieldDef.h"
#include "vlx/XPtr.h"

namespace {

constexpr uint32_t kLinkMagic = 0x00314159;

// Texts in the framework archive's string form: a length (one byte, or 0xFF and 16 bits, or 0xFF,
// 0xFFFF and 32 bits), after the marker 0xFF 0xFFFE for UTF-16, before the characters.
void WriteArchiveString(CByteWriter& out, const std::u16string& text) {
  out.U8(0xFF);
  out.U16(0xFFFE);
  const size_t n = text.size();
  if (n < 0xFF) {
    out.U8(static_cast<uint8_t>(n));
  } else if (n < 0xFFFE) {
    out.U8(0xFF);
    out.U16(static_cast<uint16_t>(n));
  } else {
    out.U8(0xFF);
    out.U16(0xFFFF);
    out.U32(static_cast<uint32_t>(n));
  }
  for (char16_t c : text) out.U16(c);
}

bool ReadArchiveLength(CByteReader& in, bool& wide, uint32_t& length) {
  uint8_t shortLength = 0;
  uint16_t mediumLength = 0;
  if (!in.U8(shortLength)) return false;
  if (shortLength < 0xFF) return length = shortLength, true;
  if (!in.U16(mediumLength)) return false;
  if (mediumLength == 0xFFFE) {
    wide = true;
    if (!in.U8(shortLength)) return false;
    if (shortLength < 0xFF) return length = shortLength, true;
    if (!in.U16(mediumLength)) return false;
  }
  if (mediumLength < 0xFFFF) return length = mediumLength, true;
  return in.U32(length) && length != 0xFFFFFFFF;
}

// The count is checked against the bytes left before anything is allocated.
bool ReadArchiveString(CByteReader& in, std::u16string& text) {
  bool wide = false;
  uint32_t length = 0;
  if (!ReadArchiveLength(in, wide, length)) return false;
  const size_t bytes = size_t{length} * (wide ? 2 : 1);
  if (bytes > in.Remaining()) return false;
  if (!wide) {
    std::string narrow(length, '\0');
    CString converted;
    if (!in.Bytes(narrow.data(), length) || !MultiByteToWide(narrow, CP_ACP, converted)) return false;
    text = converted.str();
    return true;
  }
  std::u16string read(length, u'\0');
  for (char16_t& c : read) {
    uint16_t unit = 0;
    if (!in.U16(unit)) return false;
    c = unit;
  }
  text = std::move(read);
  return true;
}

class CXHLink : public IXHLink {
public:
  CXHLink() = default;
  CXHLink(const CDRect& area, std::u16string target) : m_area(area), m_target(std::move(target)) {}

  void Release() override { delete this; }
  int GetLinkClass() override { return 0; }
  int GetKind(CString&) override { return hlkExternal; }
  const WCHAR* GetTarget() override { return m_target.c_str(); }
  const CDRect* GetRect() override { return &m_area; }

  bool Load(size_t size, const BYTE* data) override {
    CByteReader in(data, data ? size : 0);
    uint32_t magic = 0, linkClass = 0;
    if (!in.U32(magic) || magic != kLinkMagic) return false;
    return in.U32(linkClass) && in.F64(m_area.left) && in.F64(m_area.top) && in.F64(m_area.right) &&
           in.F64(m_area.bottom) && ReadArchiveString(in, m_target);
  }

  void Save(Gdiplus::Graphics* graphics) override {
    CByteWriter out;
    out.U32(kLinkMagic);
    out.U32(static_cast<uint32_t>(GetLinkClass()));
    for (double v : {m_area.left, m_area.top, m_area.right, m_area.bottom}) out.F64(v);
    WriteArchiveString(out, m_target);
    if (graphics) graphics->AddMetafileComment(out.Data().data(), static_cast<UINT>(out.Size()));
  }

protected:
  CDRect m_area;
  std::u16string m_target;
};

class CXInnerLink : public CXHLink {
public:
  using CXHLink::CXHLink;

  int GetLinkClass() override { return 1; }
  int GetKind(CString& argument) override {
    struct Prefix {
      const char16_t* text;
      int kind;
    };
    static const Prefix prefixes[] = {{u"cnt::", hlkContents}, {u"sbi::", hlkSubChart}, {u"idx::", hlkIndex}, {u"tit::", hlkTitle}};
    argument.Empty();
    for (const Prefix& p : prefixes) {
      if (m_target.compare(0, 5, p.text) != 0) continue;
      if (p.kind == hlkSubChart) argument = m_target.substr(5).c_str();
      return p.kind;
    }
    return hlkUnknownInner;
  }
};

// The target of a field value shown as a link: its text, when its definition is marked as a link.
std::u16string FieldLinkTarget(XChFieldVal* value) {
  XPtr<XChFieldDef> definition;
  if (!value || !value->GetFieldDef(&definition) || !definition) return std::u16string();
  CFieldDefStyle style(CFieldDefStyle::M_HYPERLINKED);
  if (!definition->GetFieldDefStyle(style) || !(style.members & CFieldDefStyle::M_HYPERLINKED) ||
      !(style.flags & CFieldDefStyle::F_HYPERLINKED))
    return std::u16string();
  CFieldValStyle valueStyle(CFieldValStyle::M_VALUE);
  if (!value->GetFieldValStyle(valueStyle) || !(valueStyle.members & CFieldValStyle::M_VALUE)) return std::u16string();
  return valueStyle.value.GetText();
}

class CXHLinkUtils : public IHLinkFactory {
public:
  void Release() override { delete this; }

  IXHLink* CreateLink(size_t size, const BYTE* data) override {
    CByteReader in(data, data ? size : 0);
    uint32_t magic = 0, linkClass = 0;
    if (size <= 8 || !in.U32(magic) || magic != kLinkMagic || !in.U32(linkClass) || linkClass > 1) return nullptr;
    CXHLink* link = linkClass == 0 ? new CXHLink : new CXInnerLink;
    link->Load(size, data);
    return link;
  }

  void AddFieldLink(Gdiplus::Graphics* graphics, XChFieldVal* value, const CDRect& area) override {
    const std::u16string target = FieldLinkTarget(value);
    if (!target.empty()) CXHLink(area, target).Save(graphics);
  }
  void AddContentsLink(Gdiplus::Graphics* graphics, const CDRect& area) override { AddInner(graphics, u"cnt::", area); }
  void AddIndexLink(Gdiplus::Graphics* graphics, const CDRect& area) override { AddInner(graphics, u"idx::", area); }
  void AddTitleLink(Gdiplus::Graphics* graphics, const CDRect& area) override { AddInner(graphics, u"tit::", area); }
  void AddSubChartLink(Gdiplus::Graphics* graphics, LONGLONG subChart, const CDRect& area) override {
    const std::string id = std::to_string(subChart);
    AddInner(graphics, u"sbi::" + std::u16string(id.begin(), id.end()), area);
  }

private:
  static void AddInner(Gdiplus::Graphics* graphics, const std::u16string& target, const CDRect& area) {
    CXInnerLink(area, target).Save(graphics);
  }
};

}  // namespace

IHLinkFactory* g_fnCreateIHLinkFactory() { return new CXHLinkUtils; }
