#include "files/SaveFlags.h"

#include <vector>

#include "VLZtxx/records/CFormula6.h"
#include "project/CAutoUpdate.h"
#include "vlx/XChFieldDef.h"
#include "vlx/XCommand.h"
#include "vlx/XIterator.h"
#include "vlx/XProperty.h"

namespace vlx::files {
namespace {

constexpr LONG kSetPropertyCode = 6;
constexpr LONG kFormulaKind = 3;

}  // namespace

void ResetFormulas(XProject* project) {
  XPtr<XIterator> all;
  project->EnumFieldDefs(&all);
  std::vector<XPtr<XChFieldDef>> formulas;
  if (all) all->Restart();
  for (XPtr<XObj> item; all && all->GetNext(&item) && item;)
    if (auto* fieldDef = dynamic_cast<XChFieldDef*>(item.get()); fieldDef && fieldDef->GetKind() == kFormulaKind)
      formulas.emplace_back(fieldDef);
  if (formulas.empty()) return;
  XPtr<XProperty> cleared;
  if (!XCreateProp(&cleared, XP_FORMULA6) || !cleared) return;
  cleared->SetMembers(CFormula6::M_EXPRESSION | CFormula6::M_FUNCTION);
  CAutoUpdate update(project);
  for (const XPtr<XChFieldDef>& fieldDef : formulas)
    project->ExecuteCommand(XCommand(kSetPropertyCode, static_cast<XObj*>(cleared.get()), fieldDef.get()));
}

void ApplySaveFlags(XProject* written, int flags) {
  if (!written) return;
  if (flags & kResetFormulasFlag) ResetFormulas(written);
}

}  // namespace vlx::files
