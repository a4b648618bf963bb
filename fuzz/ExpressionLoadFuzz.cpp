// Loading of stored expressions: any input either fails cleanly or gives a tree that can be
// shown and stored again, and whose stored form reads back to the same bytes.
#include <vector>

#include "FuzzExprObjects.h"
#include "FuzzSupport.h"
#include "VLZtsm/CExprExcept.h"
#include "VLZtsm/CExpression.h"

namespace {

// Resolves every small identifier, so that the reader gets past field and constant nodes.
class AnyIdHolder : public expression::IFieldDefHolder {
public:
  bool ResolveFieldDef(LONG id, vlx::XObj** field) override {
    if (id < 0 || id >= kIds) return XNoInterface(field);
    if (!m_fields[id]) m_fields[id] = new FuzzField(id, static_cast<EFieldType>(id % 7));
    return XObjCopyRef(static_cast<vlx::XObj*>(m_fields[id].get()), field);
  }
  bool ResolveConstant(LONG id, vlx::XObj** constant) override {
    if (id < 0 || id >= kIds) return XNoInterface(constant);
    if (!m_constants[id]) m_constants[id] = new FuzzConstant(id);
    return XObjCopyRef(static_cast<vlx::XObj*>(m_constants[id].get()), constant);
  }

private:
  static constexpr LONG kIds = 16;
  XPtr<FuzzField> m_fields[kIds];
  XPtr<FuzzConstant> m_constants[kIds];
};

std::vector<uint8_t> Stored(const CExpression& expression) {
  std::vector<uint8_t> bytes(static_cast<size_t>(expression.Size600()));
  BYTE* pos = bytes.data();
  expression.Save600(pos);
  FuzzCheck(pos == bytes.data() + bytes.size(), "the writer wrote another size than it announced");
  return bytes;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  AnyIdHolder holder;
  bool ok = false;
  const BYTE* pos = data;
  const XPtr<CExpression> expression = CExpression::Load(pos, data + size, &holder, &ok);
  FuzzCheck(pos >= data && pos <= data + size, "the read position left the block");
  XPtr<expression::IExprNode> root;
  if (!expression || !expression->GetRootNode(&root)) return 0;
  try {
    std::u16string text;
    expression->Stringize(text, nullptr);
  } catch (const expression::CExprGeneralError&) {
  }
  const std::vector<uint8_t> first = Stored(*expression);
  const BYTE* again = first.data();
  bool reloadedOk = false;
  const XPtr<CExpression> reloaded = CExpression::Load(again, first.data() + first.size(), &holder, &reloadedOk);
  FuzzCheck(reloaded && reloadedOk && again == first.data() + first.size(), "a stored tree did not read back");
  FuzzCheck(Stored(*reloaded) == first, "a stored tree read back differently");
  return 0;
}
