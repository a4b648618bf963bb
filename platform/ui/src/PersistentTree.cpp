#include "platform/ui/PersistentTree.h"

#include <algorithm>
#include <memory>
#include <string>

#include "platform/ByteIO.h"
#include "platform/ui/WinApp.h"

namespace {

// A window layout is a few levels deep; anything deeper is damage, not a layout.
constexpr int kMaxDepth = 32;
constexpr uint8_t kNumber = 1, kText = 2;

void WriteText(CByteWriter& out, const CString& text) {
  out.U32(uint32_t(text.GetLength()));
  for (char16_t unit : text.str()) out.U16(unit);
}

bool ReadText(CByteReader& in, CString& text) {
  uint32_t length = 0;
  if (!in.U32(length) || length > in.Remaining() / 2) return false;
  std::u16string units(length, u'\0');
  for (char16_t& unit : units) {
    uint16_t value = 0;
    if (!in.U16(value)) return false;
    unit = char16_t(value);
  }
  text = CString(units);
  return true;
}

}  // namespace

SECPersistentTreeNode* SECPersistentTreeNode::AddChild(const CString& name) {
  m_children.push_back(std::make_unique<SECPersistentTreeNode>(name));
  return m_children.back().get();
}

SECPersistentTreeNode* SECPersistentTreeNode::FindChild(const CString& name) const {
  for (const auto& child : m_children) {
    if (child->m_name == name) return child.get();
  }
  return nullptr;
}

SECPersistentTreeNode::Property& SECPersistentTreeNode::Slot(const CString& name) {
  auto found = std::find_if(m_properties.begin(), m_properties.end(), [&](const Property& p) { return p.name == name; });
  if (found != m_properties.end()) return *found;
  m_properties.push_back({name, false, 0, CString()});
  return m_properties.back();
}

void SECPersistentTreeNode::SetProperty(const CString& name, int value) {
  Property& slot = Slot(name);
  slot.isText = false;
  slot.number = value;
  slot.text.Empty();
}

void SECPersistentTreeNode::SetProperty(const CString& name, const CString& value) {
  Property& slot = Slot(name);
  slot.isText = true;
  slot.number = 0;
  slot.text = value;
}

BOOL SECPersistentTreeNode::GetProperty(const CString& name, int& value) const {
  for (const Property& p : m_properties) {
    if (p.name == name && !p.isText) {
      value = p.number;
      return TRUE;
    }
  }
  return FALSE;
}

BOOL SECPersistentTreeNode::GetProperty(const CString& name, CString& value) const {
  for (const Property& p : m_properties) {
    if (p.name == name && p.isText) {
      value = p.text;
      return TRUE;
    }
  }
  return FALSE;
}

void SECPersistentTreeNode::Clear() {
  m_properties.clear();
  m_children.clear();
}

// Each node: its name, its properties (name, kind, value), its child count, then its children.
// The walks keep their own stack, so a damaged count cannot exhaust the call stack.
std::vector<BYTE> SECPersistentTreeNode::Serialize() const {
  CByteWriter out;
  std::vector<const SECPersistentTreeNode*> pending{this};
  while (!pending.empty()) {
    const SECPersistentTreeNode* node = pending.back();
    pending.pop_back();
    WriteText(out, node->m_name);
    out.U32(uint32_t(node->m_properties.size()));
    for (const Property& p : node->m_properties) {
      WriteText(out, p.name);
      out.U8(p.isText ? kText : kNumber);
      if (p.isText) {
        WriteText(out, p.text);
      } else {
        out.I32(p.number);
      }
    }
    out.U32(uint32_t(node->m_children.size()));
    for (auto child = node->m_children.rbegin(); child != node->m_children.rend(); ++child) pending.push_back(child->get());
  }
  return out.Data();
}

BOOL SECPersistentTreeNode::Deserialize(const std::vector<BYTE>& bytes) {
  Clear();
  CByteReader in(bytes);
  struct Open {
    SECPersistentTreeNode* node;
    uint32_t childrenLeft;
  };
  std::vector<Open> open;
  bool first = true;
  bool ok = true;
  while (ok && (first || !open.empty())) {
    CString name;
    ok = ReadText(in, name);
    SECPersistentTreeNode* node = nullptr;
    if (ok && first) {
      ok = name == m_name;
      node = this;
    } else if (ok) {
      node = open.back().node->AddChild(name);
      --open.back().childrenLeft;
    }
    first = false;
    uint32_t count = 0;
    ok = ok && in.U32(count);
    for (uint32_t i = 0; ok && i < count; ++i) {
      CString propertyName, text;
      uint8_t kind = 0;
      int32_t number = 0;
      ok = ReadText(in, propertyName) && in.U8(kind) &&
           (kind == kText ? ReadText(in, text) : kind == kNumber && in.I32(number));
      if (ok && kind == kText) node->SetProperty(propertyName, text);
      if (ok && kind == kNumber) node->SetProperty(propertyName, int(number));
    }
    ok = ok && in.U32(count) && count <= in.Remaining();
    if (ok && count > 0) {
      ok = open.size() < kMaxDepth;
      open.push_back({node, count});
    }
    while (ok && !open.empty() && open.back().childrenLeft == 0) open.pop_back();
  }
  ok = ok && in.Remaining() == 0;
  if (!ok) Clear();
  return ok;
}

BOOL SECPersistentTreeStore::Load(SECPersistentTreeNode& root) const {
  CWinApp* app = AfxGetApp();
  BYTE* data = nullptr;
  UINT size = 0;
  if (!app || !app->GetProfileBinary(m_section.GetString(), m_workspace.GetString(), &data, &size)) return FALSE;
  std::unique_ptr<BYTE[]> owned(data);
  return root.Deserialize(std::vector<BYTE>(data, data + size));
}

BOOL SECPersistentTreeStore::Save(const SECPersistentTreeNode& root) const {
  CWinApp* app = AfxGetApp();
  if (!app) return FALSE;
  const std::vector<BYTE> bytes = root.Serialize();
  return app->WriteProfileBinary(m_section.GetString(), m_workspace.GetString(), bytes.data(), UINT(bytes.size()));
}
