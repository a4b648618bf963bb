#include "files/SaveFlags.h"

#include <vector>

#include "VLZtxx/FormulaServices.h"
#include "VLZtxx/records/CFormula6.h"
#include "VLZtxx/records/CProjectStyle.h"
#include "charts/designs/CSetDesignSelector.h"
#include "files/CCollectFDAction.h"
#include "objects/core/CAutoUpdate.h"
#include "objects/core/CDataUnknown.h"
#include "project/CProject.h"
#include "vlx/XBacking.h"
#include "vlx/XChart.h"
#include "vlx/XChFieldDef.h"
#include "vlx/XCommand.h"
#include "vlx/XIFHolder.h"
#include "vlx/XIterator.h"
#include "vlx/XProperty.h"

namespace vlx::files {
namespace {

constexpr LONG kFormulaKind = 3;
constexpr LONG kImportMode = 3;
constexpr int kStrippedEntries = 1;

template <class F>
void ForEach(XIterator* items, F&& visit) {
  if (items) items->Restart();
  for (XPtr<XObj> item; items && items->GetNext(&item) && item;) visit(item.get());
}

// The flags run outside the updates open on the project and in mode 0; both come back after.
class CFlagBracket {
public:
  explicit CFlagBracket(XProject* project) : m_project(project), m_open(project->GetUpdateLevel()) {
    for (int i = 0; i < m_open; ++i) m_project->EndUpdate(0, false);
    // What the flags change is recorded as any edit is, even inside a save that records nothing.
    m_quiet = m_project->SetQuietFlag(false);
    // Entering the import mode again would delete the profiles, directories and reports: it stays.
    m_mode = m_project->GetMode();
    if (m_mode != kImportMode) m_project->SetMode(0);
  }
  ~CFlagBracket() {
    if (m_mode != kImportMode) m_project->SetMode(m_mode);
    m_project->SetQuietFlag(m_quiet);
    // Reopened as undoable: an update that is not would drop the steps it closes over.
    for (int i = 0; i < m_open; ++i) m_project->BeginUpdate(0, 0, true);
  }
  CFlagBracket(const CFlagBracket&) = delete;
  CFlagBracket& operator=(const CFlagBracket&) = delete;

private:
  XProject* const m_project;
  const int m_open;
  LONG m_mode = 0;
  bool m_quiet = false;
};

void RemoveHostEntries(XProject* project) {
  XIFHolder* holder = project->GetIFHolder();
  XBacking* backing = holder ? holder->getBacking() : nullptr;
  const std::pair<int, int>* pairs = nullptr;
  const int count = backing ? backing->GetKeyPairs(kStrippedEntries, &pairs) : 0;
  CAutoUpdate update(project);
  for (int i = 0; pairs && i < count; ++i) project->RemoveParameter(pairs[i].first, pairs[i].second);
}

void SetRecalcOff(XProject* project, bool off) {
  XPtr<XProperty> property;
  if (!XCreateProp(&property, XP_PROJECT) || !property) return;
  dynamic_cast<CProjectStyle&>(*property).autoRecalcOff = off ? 1 : 0;
  property->SetMembers(CProjectStyle::M_AUTO_RECALC_OFF);
  CAutoUpdate update(project);
  project->ExecuteCommand(XCommand(kSetPropertyCode, static_cast<XObj*>(property.get()), static_cast<XObj*>(project)));
}

bool RecalcOff(XProject* project) {
  CProjectStyle style(CProjectStyle::M_AUTO_RECALC_OFF);
  return project && project->GetProjectStyle(style) && style.autoRecalcOff != 0;
}

// Recalculation stays off while the formulas go, and afterwards when the source had it off.
void ResetAllFormulas(XProject* written, bool sourceRecalcOff) {
  SetRecalcOff(written, true);
  ResetFormulas(written);
  if (!sourceRecalcOff) SetRecalcOff(written, false);
}

void ApplyBoxDesigns(XProject* project) {
  XPtr<XIterator> scenarios;
  project->EnumScenarios(&scenarios);
  ForEach(scenarios, [](XObj* object) {
    auto* scenario = dynamic_cast<XChScenario*>(object);
    XPtr<XIterator> charts;
    if (scenario) scenario->EnumCharts(&charts);
    ForEach(charts, [](XObj* item) {
      auto* chart = dynamic_cast<XChart*>(item);
      XPtr<XIterator> subCharts;
      if (chart) chart->EnumSubCharts(&subCharts);
      ForEach(subCharts, [chart](XObj* subChart) {
        vlxutils::SetBoxDesigns(dynamic_cast<XChSubChart*>(subChart), chart, nullptr, false);
      });
    });
  });
}

void DeleteUnusedFieldDefs(XProject* project) {
  {
    CAutoUpdate update(project);
    ApplyBoxDesigns(project);
  }
  auto* data = dynamic_cast<CDataUnknown*>(project);
  if (!data) return;
  CCollectFDAction unused(project);
  data->forAllData(&unused);
  std::vector<XPtr<XObj>> doomed;
  for (XDataUnknown* fieldDef : unused.Unused()) doomed.emplace_back(static_cast<XObj*>(fieldDef));
  CAutoUpdate update(project);
  for (const XPtr<XObj>& fieldDef : doomed) project->ExecuteCommand(XCommand(fieldDef.get()));
}

// Pictures that could not be read keep their files and addresses.
void EmbedPictures(XProject* project) {
  auto* own = dynamic_cast<CProject*>(project);
  if (!own) return;
  CAutoUpdate update(project);
  own->EmbedAllPictures();
}

}  // namespace

void ResetFormulas(XProject* project, DWORD version) {
  XPtr<XIterator> all;
  project->EnumFieldDefs(&all);
  std::vector<XPtr<XChFieldDef>> formulas;
  ForEach(all, [&](XObj* item) {
    auto* fieldDef = dynamic_cast<XChFieldDef*>(item);
    if (!fieldDef || fieldDef->GetKind() != kFormulaKind) return;
    CFormula6 formula;
    if (version != 0 && fieldDef->GetFormula6(formula) && XCompatibleFormula(&formula, static_cast<int>(version))) return;
    formulas.emplace_back(fieldDef);
  });
  if (formulas.empty()) return;
  XPtr<XProperty> cleared;
  if (!XCreateProp(&cleared, XP_FORMULA6) || !cleared) return;
  cleared->SetMembers(CFormula6::M_EXPRESSION | CFormula6::M_FUNCTION);
  CAutoUpdate update(project);
  for (const XPtr<XChFieldDef>& fieldDef : formulas)
    project->ExecuteCommand(XCommand(kSetPropertyCode, static_cast<XObj*>(cleared.get()), fieldDef.get()));
}

void ApplySaveFlags(XProject* written, XProject* source, int flags) {
  if (!written || !(flags & (kHostEntriesFlag | kResetFormulasFlag | kUnusedFieldDefsFlag | kEmbedPicturesFlag))) return;
  // Read before the steps: the source may be the project written.
  const bool sourceRecalcOff = RecalcOff(source);
  CFlagBracket bracket(written);
  if (flags & kHostEntriesFlag) RemoveHostEntries(written);
  if (flags & kResetFormulasFlag) ResetAllFormulas(written, sourceRecalcOff);
  if (flags & kUnusedFieldDefsFlag) DeleteUnusedFieldDefs(written);
  if (flags & kEmbedPicturesFlag) EmbedPictures(written);
}

}  // namespace vlx::files
