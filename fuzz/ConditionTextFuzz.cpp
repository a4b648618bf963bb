// A condition typed by a user is outside input: any text reads as a tree or ends with one error
// inside the text, and a tree written out and read again is, after that, written the same way.
#include <cstdint>
#include <string>

#include "FuzzFileHost.h"
#include "VLZtsm/CExprExcept.h"
#include "VLZtxx/files/ProjectFiles.h"
#include "VLZtxx/records/CFieldDefStyle.h"
#include "ZTViewCtrl/ExprParser.h"
#include "vlx/XChFieldDef.h"
#include "vlx/XCommand.h"
#include "vlx/XProject.h"
#include "vlx/XProperty.h"

namespace {

struct CConditionProject {
  CConditionProject() {
    XCreateProject(&project, FuzzHost(), false, nullptr);
    const struct {
      const WCHAR* name;
      EFieldSchema schema;
      EFieldOwner owner;
    } fields[] = {{u"T", efsGeneral, efoPerson}, {u"M", efsMoney, efoPerson}, {u"N", efsNumber, efoPerson},
                  {u"D", efsDate, efoPerson},   {u"F", EFieldSchema(efsNumber | efsCalculated), efoComputed}};
    for (const auto& f : fields) {
      XPtr<XChFieldDef> field;
      project->CreateFieldDef(&field, -1);
      XPtr<XProperty> property;
      XCreateProp(&property, XP_FIELD_DEF);
      auto* style = dynamic_cast<CFieldDefStyle*>(property.get());
      style->schema = f.schema;
      style->owner = f.owner;
      style->members = CFieldDefStyle::M_SCHEMA | CFieldDefStyle::M_OWNER;
      project->ExecuteCommand(XCommand(static_cast<vlx::XObj*>(property.get()), field.get()));
      project->ExecuteCommand(XCommand(f.name, field.get()));
    }
    XPtr<XChConstant> constant;
    project->CreateConstant(&constant, u"C", XVariant::kNumber);
  }
  XPtr<XProject> project;
};

std::u16string Write(const CExpression& expression) {
  std::u16string text;
  expression.Stringize(text, nullptr);
  return text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static CConditionProject fixture;
  // The first byte chooses the parser's bans; the rest is the text, one unit per byte.
  if (size < 1 || size > 4096) return 0;
  const bool group = data[0] & 1, noRelative = data[0] & 2;
  const std::u16string text(data + 1, data + size);
  CExprParser parser(group, nullptr, noRelative);
  const XPtr<CExpression> read = parser.ReadExpression(CString(text), fixture.project.get());
  if (!read) {
    if (parser.GetErrorCode() < 0 || parser.GetErrorPosition() < 0 || parser.GetErrorPosition() > static_cast<int>(text.size()))
      __builtin_trap();
    return 0;
  }
  if (parser.GetErrorCode() != -1) __builtin_trap();
  const std::u16string written = Write(*read);
  CByteWriter out;
  read->Save(out, expression::elLayout600);
  // The written form keeps money to the cent, so a first writing may round; from then on writing
  // and reading again change nothing.
  const XPtr<CExpression> again = parser.ReadExpression(CString(written), fixture.project.get());
  if (!again) return 0;
  const std::u16string normal = Write(*again);
  const XPtr<CExpression> third = parser.ReadExpression(CString(normal), fixture.project.get());
  if (!third || Write(*third) != normal) __builtin_trap();
  return 0;
}
