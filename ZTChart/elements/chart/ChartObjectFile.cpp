// A chart-object file: one sub-chart saved as a small project file that a word-processor
// document embeds, with only the field definitions and the directories, reports and profiles
// that the publishing job takes along.
#include <memory>

#include "VLZtxx/CPosCountContext.h"
#include "VLZtxx/ClassIds.h"
#include "VLZtxx/files/ProjectFiles.h"
#include "VLZtxx/records/CProjectStyle.h"
#include "VLZtxx/utils/DefaultStyles.h"
#include "ZTChart/elements/chart/CZTChart.h"
#include "elements/chart/SubChartTop.h"
#include "vlx/XChFieldDef.h"
#include "vlx/XChReports.h"
#include "vlx/XCommand.h"
#include "vlx/XData.h"
#include "vlx/XIterator.h"
#include "vlx/XProperty.h"

namespace {

bool ReadFlag(XProject* project) {
  CProjectStyle style(CProjectStyle::M_PROJECT_FLAG12);
  return project && project->GetProjectStyle(style) && style.projectFlag12 != 0;
}

// Through a command, as every change of the project goes.
void WriteFlag(XProject* project, bool on) {
  XPtr<XProperty> property;
  if (!project || !XCreateProp(&property, XP_PROJECT) || !property) return;
  dynamic_cast<CProjectStyle&>(*property).projectFlag12 = on ? 1 : 0;
  property->SetMembers(CProjectStyle::M_PROJECT_FLAG12);
  project->ExecuteCommand(
      XCommand(kSetPropertyCode, static_cast<vlx::XObj*>(property.get()), static_cast<vlx::XObj*>(project)));
}

LONGLONG IdOf(vlx::XObj* object) {
  auto* data = dynamic_cast<XObject*>(object);
  return data ? data->GetKey64() : -1;
}

// What the engine's writer is told to save of the project: the sub-chart, the listed field
// definitions and what the job publishes. It sets the project's flag for the time of the save.
class CSaveChoiceImpl final : public XSaveChoice {
public:
  CSaveChoiceImpl(XChSubChart* subChart, const CDataInterfaceHolder& holder, bool flag, const LONG* fieldIds)
      : m_project(XGetProject(subChart)),
        m_savedFlag(ReadFlag(m_project)),
        m_subChart(subChart),
        m_fieldIds(fieldIds),
        m_topLevel(TopLevel(subChart)),
        m_holder(holder) {
    if (flag != m_savedFlag) WriteFlag(m_project, flag);
  }
  ~CSaveChoiceImpl() { WriteFlag(m_project, m_savedFlag); }
  CSaveChoiceImpl(const CSaveChoiceImpl&) = delete;
  CSaveChoiceImpl& operator=(const CSaveChoiceImpl&) = delete;

  bool solveErrors(XIterator*) override { return false; }
  vlx::XObj* getTopChoice() override { return m_subChart; }
  LONG getTopLevel() override { return m_topLevel; }
  bool enumFlags(int* flags) override {
    if (flags) *flags = 3;
    return true;
  }

  bool enumChoices(int classId, XIterator** choices) override {
    if (!choices) return false;
    *choices = nullptr;
    switch (classId) {
      case vlx::kIndexClass:
      case vlx::kReportClass:
      case vlx::kProfileClass: return HandOut(Published(classId), choices);
      case vlx::kFieldDefClass: return HandOut(ListedFieldDefs(), choices);
      case vlx::kRefGroupClass:
      case vlx::kConstantClass: return true;
      default: return false;
    }
  }

  // The written project keeps the search panel's directory only when the job publishes it; without
  // a job nothing is left out.
  bool testChoice(XProject* written) override {
    XPtr<XChIndex> source, copied;
    const bool published = m_project && m_project->GetFirstBuiltInIndex(&source, false) && source &&
                           (!m_holder || m_holder->IsElementIncluded(source->GetKey64()));
    if (!published && written && written->GetFirstBuiltInIndex(&copied, false) && copied)
      written->ExecuteCommand(XCommand(static_cast<vlx::XObj*>(copied.get())));
    return true;
  }

private:
  static LONG TopLevel(XChSubChart* subChart) {
    const XPtr<XChPosition> top = TopPositionOf(subChart);
    return top ? vlxutils::GetPositionLevel(top.get()) - 1 : 0;
  }

  static bool HandOut(const XPtr<CStdListIterator>& list, XIterator** choices) {
    if (!list) return false;
    list->Restart();
    XObjCopyRef(static_cast<XIterator*>(list.get()), choices);
    return true;
  }

  // The project's directories, reports or profiles that the job does not leave out.
  XPtr<CStdListIterator> Published(int classId) {
    XPtr<XIterator> all;
    if (!m_project) return {};
    if (classId == vlx::kIndexClass) m_project->EnumIndexes(&all);
    if (classId == vlx::kReportClass) m_project->EnumReports(&all);
    if (classId == vlx::kProfileClass) m_project->EnumProfiles(&all);
    XPtr<CStdListIterator> list(new CStdListIterator);
    if (all) all->Restart();
    for (XPtr<vlx::XObj> item; all && all->GetNext(&item) && item; item = nullptr)
      if (!m_holder || m_holder->IsElementIncluded(IdOf(item.get()))) list->push_back(item);
    return list;
  }

  // Ids the project does not know are passed over.
  XPtr<CStdListIterator> ListedFieldDefs() {
    XPtr<CStdListIterator> list(new CStdListIterator);
    for (const LONG* id = m_fieldIds; id && m_project && *id != -1; ++id) {
      XPtr<XChFieldDef> fieldDef;
      if (m_project->GetFieldDef(*id, &fieldDef) && fieldDef) list->push_back(XPtr<vlx::XObj>(fieldDef.get()));
    }
    return list;
  }

  XProject* m_project;
  bool m_savedFlag;
  XChSubChart* m_subChart;
  const LONG* m_fieldIds;
  LONG m_topLevel;
  const CDataInterfaceHolder& m_holder;
};

}  // namespace

bool CZTChart::CreateChartObject(const WCHAR* path, XChSubChart* subChart, bool forWord, const CZTChartAttr* attributes,
                                 CDSize* size, double* ratio, const LONG* fieldIds, const CDataInterfaceHolder& holder) {
  if (!path || !*path || !subChart) return false;
  CSaveChoiceImpl choice(subChart, holder, !forWord, fieldIds);
  auto chart = std::make_unique<CZTChart>(subChart, attributes);
  chart->Init(nullptr, nullptr);
  const bool saved = XSaveProjectFile(&choice, path, eflProject7, true) == 0;
  if (size) *size = chart->GetSizeWithMargins();
  if (ratio) *ratio = chart->GetBoxRatio(false);
  if (holder) chart->tellHeaderBands(holder);
  return saved;
}
