// OK of Define Fields on a chart of many boxes: 300 new fields (230 plain, 50 sums of two of them,
// 20 mapped on one of them through 500 rows each) written back as one step and added to all the
// boxes, beside the same changes made directly with engine commands in one transaction.
//
//   definefields_ok_bench [N [SEED]]   a random tree of N boxes (10000 by default)
#include <sys/resource.h>

#include <QApplication>
#include <QTimer>
#include <QWidget>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "BenchChart.h"
#include "VLZtxx/FormulaServices.h"
#include "VLZtxx/records/CFieldDefStyle.h"
#include "VLZtxx/records/CFormula6.h"
#include "VLZtxx/records/EFormula6.h"
#include "Widgetry/DefineFieldsDlg.h"
#include "document/ZTTransaction.h"
#include "document/ZentaraDoc.h"
#include "platform/ui/MessageBox.h"
#include "vlx/XChart.h"
#include "vlx/XCommand.h"
#include "vlx/XData.h"
#include "vlx/XIterator.h"

namespace {

constexpr int kPlain = 230, kSums = 50, kMaps = 20, kRows = 500;

std::u16string Name(const char* prefix, int i) {
  const std::string text = prefix + std::to_string(i);
  return std::u16string(text.begin(), text.end());
}

void MakeComputed(CCmnFieldDef* field) {
  if (auto* kind = dynamic_cast<CFieldDefStyle*>(field->getProp(XP_FIELD_DEF))) {
    kind->owner = efoComputed;
    kind->members |= CFieldDefStyle::M_OWNER;
  }
}

// The new fields as a user makes them in the dialog's working copy.
void AddFieldsTo(CCGridDefineLabels& dialog) {
  CCmnFieldDefList& list = dialog.getCmnFieldDefList();
  std::vector<CCmnFieldDef*> plain;
  for (int i = 0; i < kPlain; ++i)
    plain.push_back(list.addNewField(i % 2 ? efsNumber : efsGeneral, Name("Field", i).c_str(), false, false));
  for (int i = 0; i < kSums; ++i) {
    CCmnFieldDef* sum = list.addNewField(EFieldSchema(efsNumber | efsCalculated), Name("Sum", i).c_str(), false, false);
    MakeComputed(sum);
    CCmnPropFormulaFmt* formula = sum->getFormula();
    formula->function = ef6Sum;
    formula->range = ef6RangeBrn;
    formula->arguments.assign(2, {0, XVariant()});
    formula->setLineFdId(0, plain[size_t(4 * i + 1)]->getID());
    formula->setLineFdId(1, plain[size_t(4 * i + 3)]->getID());
  }
  for (int i = 0; i < kMaps; ++i) {
    CCmnFieldDef* mapped = list.addNewField(efsGeneral, Name("Map", i).c_str(), false, false);
    mapped->doSetMappedFD(plain[size_t(2 * i)]);
    dialog.doMappedField(mapped, true, false);
    for (int r = 0; r < kRows; ++r) {
      auto* row = new CCmnFieldDef::CMapRow;
      row->setKey(Name("Key", r).c_str(), false);
      row->setValue(Name("Value", r).c_str(), false);
      mapped->GetMappedList().push_back(row);
    }
    // OK builds the map of the rows.
    mapped->setRefillMapRow(true);
  }
}

// The same fields made by engine commands in one step, each added to every box of the chart.
void AddFieldsDirectly(CZentaraDoc& document) {
  XProject* project = document.GetXProject();
  CZTModel& model = document.GetModel();
  XPtr<XChart> chart;
  XPtr<XChSubChart> first;
  if (project->GetFirstSubChart(&first) && first) first->GetChart(&chart);
  CZTTransaction step(&model, u"Define Fields");
  auto make = [&](const std::u16string& name, EFieldSchema schema, EFieldOwner owner) {
    XPtr<XChFieldDef> field;
    project->CreateFieldDef(&field, -1);
    CFieldDefStyle kind(CFieldDefStyle::M_SCHEMA | CFieldDefStyle::M_OWNER);
    kind.schema = schema;
    kind.owner = owner;
    XPtr<XProperty> property;
    XCreateProp(&property, XP_FIELD_DEF);
    *dynamic_cast<CFieldDefStyle*>(property.get()) = kind;
    property->SetMembers(kind.members);
    project->ExecuteCommand(XCommand(property.get(), field.get()));
    project->ExecuteCommand(XCommand(name.c_str(), static_cast<vlx::XObj*>(field.get())));
    // The chart puts the field into every box's layout.
    if (chart) project->ExecuteCommand(XCommand(kAddMembersCode, field.get(), static_cast<vlx::XObj*>(chart.get())));
    return field;
  };
  auto setFormula = [&](XChFieldDef* field, const CFormula6& formula) {
    XPtr<XProperty> property;
    XCreateProp(&property, XP_FORMULA6);
    *dynamic_cast<CFormula6*>(property.get()) = formula;
    property->SetMembers(formula.members);
    project->ExecuteCommand(XCommand(property.get(), field));
  };
  std::vector<XPtr<XChFieldDef>> plain;
  for (int i = 0; i < kPlain; ++i) plain.push_back(make(Name("Field", i), i % 2 ? efsNumber : efsGeneral, efoPerson));
  for (int i = 0; i < kSums; ++i) {
    const XPtr<XChFieldDef> sum = make(Name("Sum", i), EFieldSchema(efsNumber | efsCalculated), efoComputed);
    CFormula6 formula(CFormula6::M_FUNCTION);
    formula.function = ef6Sum;
    formula.range = ef6RangeBrn;
    for (int used : {4 * i + 1, 4 * i + 3}) {
      XVariant value;
      value.SetObject(plain[size_t(used)].get());
      formula.arguments.emplace_back(0, value);
    }
    setFormula(sum.get(), formula);
  }
  for (int i = 0; i < kMaps; ++i) {
    const XPtr<XChFieldDef> mapped = make(Name("Map", i), EFieldSchema(efsGeneral | efsCalculated), efoComputed);
    CFormula6 formula(CFormula6::M_FUNCTION);
    formula.function = ef6Map;
    formula.range = ef6RangeSlf;
    XVariant key;
    key.SetObject(plain[size_t(2 * i)].get());
    formula.arguments.emplace_back(0, key);
    setFormula(mapped.get(), formula);
    for (int r = 0; r < kRows; ++r) {
      XVariant k, v;
      k.SetString(Name("Key", r).c_str());
      v.SetString(Name("Value", r).c_str());
      XAddValueMapEntry(mapped.get(), k, v, false);
    }
  }
}

long PeakMegabytes() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss / 1024;
}

LONG FieldCount(XProject* project) {
  XPtr<XIterator> all;
  project->EnumFieldDefs(&all);
  return all ? all->GetSize() : 0;
}

// A document over the saved chart, shown in no view.
bool Open(CZentaraDoc& document, const CString& path) {
  document.m_bAutoDelete = FALSE;
  if (!document.OnOpenDocument(path) || !document.GetXProject()) return false;
  document.SetPathName(path);
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  CTreeBenchArgs args;
  if (!args.Read(argc, argv, "definefields_ok_bench")) return 2;
  QApplication qt(argc, argv);
  CScratchFolder scratch("definefieldsbench");
  CBenchApp app;
  const CString path = FromUtf8((scratch.Path() / "chart.ztx").string());
  if (!WriteTreeProject(path, args)) return 1;
  CBenchMainFrame frame;
  frame.Create(nullptr, u"Zentara", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 1320, 860), nullptr, 0);
  app.m_pMainWnd = &frame;
  // "Add your new field(s) to all the boxes in your chart?" is answered Yes.
  CMessageBoxScript yes([](const MessageBoxRequest& box) { return box.type & MB_YESNO ? IDYES : IDOK; });

  double throughDialog = 0;
  LONG fieldsAfterDialog = 0;
  {
    CZentaraDoc document;
    if (!Open(document, path)) {
      std::fprintf(stderr, "the project did not open\n");
      return 1;
    }
    std::chrono::steady_clock::time_point pressed;
    QTimer::singleShot(0, [&] {
      auto* dialog = dynamic_cast<CCGridDefineLabels*>(CWnd::FromHandle(QApplication::activeModalWidget()));
      if (!dialog) return;
      AddFieldsTo(*dialog);
      pressed = std::chrono::steady_clock::now();
      dialog->SendMessage(WM_COMMAND, IDOK, 0);
    });
    document.OnCmdMsg(CZentaraDoc::ID_DEFINE_FIELDS, CN_COMMAND, nullptr, nullptr);
    throughDialog = std::chrono::duration<double>(std::chrono::steady_clock::now() - pressed).count();
    fieldsAfterDialog = FieldCount(document.GetXProject());
  }
  double direct = 0;
  LONG fieldsDirect = 0;
  {
    CZentaraDoc document;
    if (!Open(document, path)) return 1;
    direct = Seconds([&] { AddFieldsDirectly(document); });
    fieldsDirect = FieldCount(document.GetXProject());
  }
  std::printf("%zu boxes, %d new fields (%d sums, %d maps of %d rows), added to all boxes\n", args.boxes,
              kPlain + kSums + kMaps, kSums, kMaps, kRows);
  std::printf("%-40s %10.1f ms  (%ld fields after)\n", "Define Fields OK", throughDialog * 1e3, long(fieldsAfterDialog));
  std::printf("%-40s %10.1f ms  (%ld fields after)\n", "engine commands, one step", direct * 1e3, long(fieldsDirect));
  std::printf("peak resident memory %ld MB\n", PeakMegabytes());
  return fieldsAfterDialog == fieldsDirect ? 0 : 1;
}
