// Shows what the engine does so far: tagged values and typed properties of several kinds,
// merged and compared under their set-field masks, the kinds that engine objects carry, and the
// fields a new project's box shows.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "ImageHost.h"
#include "VLZtxx/properties/XPropAuto.h"
#include "VLZtxx/properties/XPropIds.h"
#include "VLZtxx/records/CBoxStyle.h"
#include "VLZtxx/records/CMoneyStyle.h"
#include "VLZtxx/records/CPosLayout.h"
#include "VLZtxx/records/CSpacingStyle.h"
#include "VLZtxx/records/CTextStyle.h"
#include "VLZtxx/XChartTree.h"
#include "VLZtxx/utils/DefaultStyles.h"
#include "VLZtxx/files/ProjectFiles.h"
#include "platform/CString.h"
#include "vlx/ILSBoxLayout.h"
#include "vlx/XChart.h"
#include "vlx/XChReports.h"
#include "vlx/XIterator.h"
#include "vlx/XVariant.h"

namespace {

std::string describe(const XVariant& v) {
  switch (v.Tag()) {
    case XVariant::kText: return "text \"" + ToUtf8(v.GetText()) + "\"" + (v.IsTextInline() ? " (inline)" : " (heap)");
    case XVariant::kLong: return "32-bit " + std::to_string(v.GetLong());
    case XVariant::kMoney: return "money " + std::to_string(v.GetMoney() / 10000.0);
    case XVariant::kNumber: return "number " + std::to_string(v.GetDouble());
    case XVariant::kDate: return "date " + std::to_string(v.GetDouble());
    case XVariant::kBytes: return "byte block of " + std::to_string(v.GetLength());
    default: return "tag " + std::to_string(v.Tag());
  }
}

template <class Style>
XPtr<XPropT<Style>> create(EXProperty kind) {
  XPtr<XProperty> property;
  if (!XCreateProp(&property, kind)) return nullptr;
  return XPtr<XPropT<Style>>(dynamic_cast<XPropT<Style>*>(property.get()));
}

void showText(const char* title, const XPropT<CTextStyle>& text) {
  std::printf("%s: kind %d, mask 0x%03X, face \"%s\", height %d, colour 0x%06X\n", title, text.GetPropId(),
              static_cast<unsigned>(text.GetMembers()), ToUtf8(FixedTextView(text.font.lfFaceName)).c_str(),
              text.font.lfHeight, static_cast<unsigned>(text.color));
}

LONG countDirectories(XProject* project) {
  XPtr<XIterator> all;
  project->EnumIndexes(&all);
  return all ? all->GetSize() : 0;
}

std::string tempPath(const char* name) {
  const char* folder = std::getenv("TMPDIR");
  return std::string(folder && *folder ? folder : "/tmp") + "/" + name;
}

// Builds a project with three directories, saves it beside the temporary files and opens it again.
void saveAndOpen() {
  CImageHost host;
  XPtr<XProject> project;
  XCreateProject(&project, &host, false, nullptr);
  project->BeginUpdate(0, 0, false);
  for (int i = 0; i < 3; ++i) {
    XPtr<XChIndex> index;
    project->CreateIndex(&index);
  }
  project->EndUpdate(0, false);
  const std::string path = tempPath("engine_demo.ztx");
  const CString file = FromUtf8(path);
  const int saved = XSaveProjectFile(project.get(), file.GetString(), eflByExtension, true);
  XPtr<XProject> opened;
  const int read = XOpenProjectFile(&opened, &host, file.GetString(), eflAny, ettNone);
  std::printf("Project file:\n  saved %s: %d, opened: %d, directories %ld of %ld\n", path.c_str(), saved, read,
              static_cast<long>(opened ? countDirectories(opened.get()) : -1), static_cast<long>(countDirectories(project.get())));
  std::remove(path.c_str());
}

// The one box of a new project's chart: the first child of the chart's root.
XPtr<XChPosition> firstBox(XProject* project) {
  XPtr<XChSubChart> subChart;
  XPtr<XChart> chart;
  if (!project || !project->GetFirstSubChart(&subChart) || !subChart || !subChart->GetChart(&chart)) return {};
  auto* tree = dynamic_cast<vlx::XChartTree*>(chart.get());
  XPtr<XIterator> children;
  XPtr<vlx::XObj> first;
  if (tree && tree->GetRootPosition()) tree->GetRootPosition()->EnumChildren(&children);
  if (children) children->GetNext(&first);
  return XPtr<XChPosition>(dynamic_cast<XChPosition*>(first.get()));
}

// The fields a box's layout shows, cell by cell and row by row.
std::string shownFields(XChPosition* box) {
  XPtr<vlxl6::ILSBoxLayout> form;
  if (!box || !box->GetL6BoxLayout(&form, 0) || !form) return "(no layout)";
  std::string shown;
  for (LONG row = 0; row < form->GetCount(0, true); ++row)
    for (LONG column = 0; column < form->GetCount(0, false); ++column) {
      nsLayoutBox::ICell* cell = form->GetFormCell(row, column);
      for (LONG i = 0; cell && i < cell->GetTermCount(); ++i) {
        vlxl6::ILSItem* item = cell->GetTerm(i)->GetLSItem();
        if (!item || item->GetItemType() != 0) continue;
        XVariant caption;
        item->GetCaption(caption);
        shown += (shown.empty() ? "\"" : ", \"") + ToUtf8(caption.GetText()) + "\" (row " + std::to_string(row) + ")";
      }
    }
  return shown.empty() ? "no fields" : shown;
}

// A new project's box shows its default fields, also after the project was saved and opened.
void newProject() {
  CImageHost host;
  XPtr<XProject> project;
  const int made = XCreateProject(&project, &host, true, nullptr);
  std::printf("New project: %d\n  its box shows %s\n", made, shownFields(firstBox(project.get()).get()).c_str());
  const std::string path = tempPath("engine_demo_new.ztx");
  const CString file = FromUtf8(path);
  const int saved = project ? XSaveProjectFile(project.get(), file.GetString(), eflByExtension, true) : -1;
  XPtr<XProject> opened;
  const int read = saved == 0 ? XOpenProjectFile(&opened, &host, file.GetString(), eflAny, ettNone) : -1;
  std::printf("  saved: %d, opened: %d, the box shows %s\n", saved, read, shownFields(firstBox(opened.get()).get()).c_str());
  std::remove(path.c_str());
}

}  // namespace

int main() {
  std::puts("Tagged values:");
  XVariant values[5];
  values[0].SetString(u"Manager");
  values[1].SetString(u"Head of Research and Development");
  values[2].SetTag5(42);
  values[3].SetMoney(static_cast<LONGLONG>(12345678));
  values[4].Reset(XVariant::kDate);
  values[4].SetDouble(46006.5);
  for (const XVariant& v : values) std::printf("  %s\n", describe(v).c_str());

  std::puts("Properties:");
  auto box = create<CBoxStyle>(XP_BOX);
  box->shape = SHAPE_ROUND_RECTANGLE;
  box->lineColor = 0x00804020;
  box->SetMembers(CBoxStyle::M_SHAPE | CBoxStyle::M_LINE_COLOR);
  std::printf("  box: kind %d, mask 0x%02X, shape %d\n", box->GetPropId(), static_cast<unsigned>(box->GetMembers()), box->shape);

  auto title = create<CTextStyle>(XP_TEXT);
  title->SetFaceName(u"Arial");
  title->font.lfHeight = -12;
  title->SetMembers(CTextStyle::M_FACE_NAME | CTextStyle::M_HEIGHT);
  auto body = create<CTextStyle>(XP_LABEL_TEXT);
  body->SetFaceName(u"Arial");
  body->font.lfHeight = -10;
  body->color = 0x000000FF;
  body->SetMembers(CTextStyle::M_FACE_NAME | CTextStyle::M_HEIGHT | CTextStyle::M_COLOR);
  showText("  title text", *title);
  showText("  label text", *body);

  XPtr<XProperty> common;
  title->Duplicate(&common);
  common->Intersect(*body);
  std::printf("  intersection keeps the equal fields: mask 0x%03X\n", static_cast<unsigned>(common->GetMembers()));
  title->CompleteFrom(*body, 0);
  showText("  title completed from label", *title);
  std::printf("  title equals label: %s\n", title->IsEqual(*body) ? "yes" : "no");

  // Two boxes: their common spacing keeps only the distances that agree.
  auto spacing = create<CSpacingStyle>(XP_SPACING);
  spacing->topSpacing = spacing->bottomSpacing = 0.25;
  spacing->horizSpacing = 0.125;
  spacing->SetMembers(CSpacingStyle::M_TOP_SPACING | CSpacingStyle::M_BOTTOM_SPACING | CSpacingStyle::M_HORIZ_SPACING);
  XPropAuto<CPropT<CSpacingStyle, XP_SPACING>> other(0x1F);
  other.topSpacing = other.bottomSpacing = 0.25;
  other.horizSpacing = 0.125 + 1e-12;  // within the tolerance
  other.vertSpacing = other.grpDistance = 0.5;
  spacing->Intersect(other);
  std::printf("  spacing: kind %d, common mask 0x%02X\n", spacing->GetPropId(), static_cast<unsigned>(spacing->GetMembers()));

  // A collapsed, locked box: each flag travels on its own mask bit.
  auto pos = create<CPosLayout>(XP_POS_LAYOUT);
  pos->flags = CPosLayout::F_COLLAPSED | CPosLayout::F_LOCKED;
  pos->SetMembers(CPosLayout::M_COLLAPSED | CPosLayout::M_LOCKED);
  XPropAuto<CPropT<CPosLayout, XP_POS_LAYOUT>> layout(0);
  layout.CompleteFrom(*pos, CPosLayout::M_COLLAPSED);
  std::printf("  position layout: mask 0x%05X (all 0x%05X), copied flags 0x%06X\n", static_cast<unsigned>(layout.GetMembers()),
              static_cast<unsigned>(layout.GetAllMembers()), static_cast<unsigned>(layout.flags));

  // A money format; its symbol buffer is always terminated.
  auto money = create<CMoneyStyle>(XP_MONEY);
  money->SetCurrencySymbol(u"EUR");
  money->numDigits = 2;
  money->SetMembers(CMoneyStyle::M_CURRENCY_SYMBOL | CMoneyStyle::M_NUM_DIGITS);
  std::printf("  money format: symbol \"%s\", %d digits\n", ToUtf8(FixedTextView(money->currencySymbol)).c_str(), money->numDigits);

  // A report's default label text (the same for every part of a report) and what a box carries.
  auto label = create<CTextStyle>(XP_LABEL_TEXT);
  XGetReportDefaultStyle(label.get(), XP_LABEL_TEXT, 0);
  showText("  report label text", *label);
  const EXProperty* kinds = nullptr;
  const LONG count = XGetPositionPropIds(&kinds, 4);
  std::printf("  a box carries %ld kinds:", static_cast<long>(count));
  for (LONG i = 0; i < count; ++i) std::printf(" %d", kinds[i]);
  std::printf("\n  level 2 is called \"%s\"\n", ToUtf8(XGetBoxLevelName(2)).c_str());

  XPtr<XProperty> refused;
  std::printf("  kind 40 can be created: %s\n", XCreateProp(&refused, static_cast<EXProperty>(40)) ? "yes" : "no");
  saveAndOpen();
  newProject();
  return 0;
}
