// The template's master page copied onto a chart's: its look, its drawings and its sub-titles,
// with the creation-date fields of their texts showing today.
#include <ctime>

#include "VLZtxx/CAutoProjectDate.h"
#include "VLZtxx/PropertyCopy.h"
#include "ZTChart/richtext/RichHelper.h"
#include "ZTChart/text/HeaderFooterFields.h"
#include "ZT5Wizard/CApplyTemplateFile.h"
#include "platform/OleDate.h"
#include "publish/CProjectModeScope.h"
#include "publish/MasterPageDrawings.h"
#include "publish/TemplateProps.h"
#include "vlx/XChart.h"
#include "vlx/XCommand.h"
#include "vlx/XData.h"
#include "vlx/XIterator.h"
#include "vlx/XVariant.h"

namespace {

constexpr LONG kMasterPageMode = 2;
constexpr LONG kCreatedDate = 0;

CString TitleText(XChSubTitle* title) {
  XVariant text;
  title->GetPlainText(text, false);
  return CString(text.GetText() ? text.GetText() : u"");
}

// A copied text shows the creation date as today's: the copy is where the new chart begins.
void ResolveText(XProject* project, vlx::XObj* object, XChSubChart* source) {
  auto* valued = dynamic_cast<XObject*>(object);
  XVariant value;
  if (!valued || !valued->GetValue(&value) || value.Tag() != XVariant::kText) return;
  CString text(value.GetText());
  const CAutoProjectDate today(source, kCreatedDate, CurrentOleDate());
  if (CRichHelper::ExposeTag(text, aatCreated, source, false, GetHFTargetList()))
    project->ExecuteCommand(XCommand(text.GetString(), object));
}

}  // namespace

bool CApplyTemplateFile::CopyMasterPage(XChart* chart) {
  XPtr<XChSubChart> from, to;
  if (!chart || !m_template || !m_target || !chart->GetMainSubChart2(&to) || !to) return true;
  m_template->GetFirstSubChart(&from);
  if (!from) return true;
  CProjectModeScope templateScope(m_template.get(), kMasterPageMode);
  CProjectModeScope targetScope(m_target.get(), kMasterPageMode);
  for (EXProperty kind : {XP_BOX, XP_BOX_SHADOW})
    if (XPtr<XProperty> property = templates::ReadAll(from.get(), kind))
      m_target->ExecuteCommand(XCommand(kSetPropertyCode, property.get(), to.get()));
  templates::DeleteMasterPageDrawings(m_target.get(), to.get());
  for (const XPtr<XChDrawing>& drawing : templates::CopyMasterPageDrawings(from.get(), to.get(), nullptr))
    ResolveText(m_target.get(), drawing.get(), from.get());
  XPtr<XIterator> titles;
  to->EnumSubTitles(&titles);
  templates::ForEach<XChSubTitle>(titles.get(), [&](XChSubTitle* title) {
    XPtr<XChSubTitle> model;
    if (!from->GetSubTitle(title->GetId(), &model) || !model) return;
    const CString own = TitleText(title);
    if (title->GetId() == 0 && !own.IsEmpty() && own != TitleText(model.get())) return;
    XCopyAllProperties(title, model.get(), nullptr, nullptr);
    ResolveText(m_target.get(), title, from.get());
  });
  return true;
}
