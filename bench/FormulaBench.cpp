// Recalculating formula fields over a large chart: a branch sum and an average over all boxes.
#include <benchmark/benchmark.h>

#include <vector>

#include "ModelFakes.h"
#include "VLZtxx/ChartFormulas.h"
#include "VLZtxx/FormulaServices.h"
#include "VLZtxx/records/CFormula6.h"
#include "platform/CString.h"
#include "vlx/XData.h"
#include "vlx/XIterator.h"

namespace {

// One field of one box with its value: the box shows it and holds it.
class CValue : public XChField, public XChFieldVal, public XObject, public vlx::CObj {
public:
  explicit CValue(LONG id) : m_id(id) {}
  LONG GetId() override { return m_id; }
  bool GetFieldDef(XChFieldDef**) override { return false; }
  EFieldSchema GetSchema() override { return efsNumber; }
  EFieldType GetType() override { return eftAmount; }
  LONG GetValueTag() override { return XVariant::kNumber; }
  bool GetFieldVal(XChFieldVal** out) override { return XObjCopyRef(static_cast<XChFieldVal*>(this), out); }
  bool GetPictureShadowStyle(CShadowStyle&, int) override { return false; }
  bool GetPictureStyle(CZtImageStyle&, int) override { return false; }
  bool GetShadowStyle(CShadowStyle&, int) override { return false; }
  bool GetTextStyle(CTextStyle&, int) override { return false; }
  bool GetBox(XChPosition**) override { return false; }
  bool GetFieldValStyle(CFieldValStyle&) override { return false; }
  bool SetBoxValue(const XVariant& value) override { return m_value = value, true; }
  LONG GetPerson(XChPerson**) override { return -1; }
  LONG GetOffice(XChOffice**) override { return -1; }
  LONGLONG GetKey64() override { return m_id; }
  bool IsDeleted() override { return false; }
  XProject* GetProject() override { return nullptr; }
  bool HasName() override { return false; }
  CString GetName() override { return CString(); }
  bool GetValue(XVariant* value) override { return *value = m_value, true; }
  DWORD SetMarks(DWORD, bool) override { return 0; }
  DWORD GetMarks() override { return 0; }
  LONG AddRef() override { return CObj::AddRef(); }
  LONG Release() override { return CObj::Release(); }

  XVariant m_value;

private:
  LONG m_id;
};

class CBox : public NullPosition {
public:
  CBox(LONG kind, const std::vector<LONG>& fields) : m_kind(kind) {
    for (LONG id : fields) m_values.emplace_back(new CValue(id));
  }
  LONG GetKind() override { return m_kind; }
  DWORD GetFlags(BYTE) override { return 0; }
  bool GetField(LONG id, XChField** out) override {
    for (auto& value : m_values)
      if (value->GetId() == id) return XObjCopyRef(static_cast<XChField*>(value.get()), out);
    return XNoInterface(out);
  }
  void EnumChildrenAll(XIterator** out) override {
    XPtr<CStdListIterator> list(new CStdListIterator);
    for (auto& child : m_children) list->emplace_back(static_cast<XChPosition*>(child.get()));
    list->Restart();
    XObjCopyRef(static_cast<XIterator*>(list.get()), out);
  }

  std::vector<XPtr<CBox>> m_children;
  std::vector<XPtr<CValue>> m_values;

private:
  LONG m_kind;
};

class CDef : public NullFieldDef, public vlx::CObj {
public:
  CDef(LONG id, LONG kind, CFormula6 formula = CFormula6()) : m_id(id), m_kind(kind), m_formula(std::move(formula)) {}
  LONG GetId() override { return m_id; }
  EFieldSchema GetSchema() override { return static_cast<EFieldSchema>(efsNumber | (m_kind == 3 ? efsCalculated : 0)); }
  LONG GetKind() override { return m_kind; }
  EFieldType GetType() override { return eftAmount; }
  bool GetFormula6(CFormula6& formula) override { return m_kind == 3 && (formula = m_formula, true); }
  LONG AddRef() override { return CObj::AddRef(); }
  LONG Release() override { return CObj::Release(); }

private:
  LONG m_id, m_kind;
  CFormula6 m_formula;
};

class CBenchProject : public NullProject {
public:
  void EnumFieldDefs(XIterator** out) override {
    XPtr<CStdListIterator> list(new CStdListIterator);
    for (auto& def : defs) list->emplace_back(static_cast<XChFieldDef*>(def.get()));
    list->Restart();
    XObjCopyRef(static_cast<XIterator*>(list.get()), out);
  }
  std::vector<XPtr<CDef>> defs;
};

CFormula6 Over(int32_t function, int32_t range, CDef* input) {
  CFormula6 formula(CFormula6::kAllMembers);
  formula.function = function;
  formula.range = range;
  formula.lowerBound = CFormula6::kOpenLower;
  formula.upperBound = CFormula6::kOpenUpper;
  XVariant field;
  field.SetObject(static_cast<XChFieldDef*>(input));
  formula.arguments.emplace_back(0, field);
  return formula;
}

// Each box has up to `fanOut` children, breadth first, until the chart holds `count` boxes.
XPtr<CBox> Chart(int count, int fanOut, const std::vector<LONG>& fields) {
  XPtr<CBox> root(new CBox(5, {}));
  std::vector<CBox*> open{root.get()};
  for (int made = 0, next = 0; made < count; ++made) {
    CBox* parent = open[static_cast<size_t>(next)];
    XPtr<CBox> box(new CBox(4, fields));
    XVariant value;
    value.SetDouble(made % 97);
    box->m_values.front()->m_value = value;
    parent->m_children.push_back(box);
    open.push_back(box.get());
    if (parent->m_children.size() == static_cast<size_t>(fanOut) || parent == root.get()) ++next;
  }
  return root;
}

void BM_RecalcSumAndAverage(benchmark::State& state) {
  const int boxes = static_cast<int>(state.range(0));
  CBenchProject project;
  XPtr<CDef> input(new CDef(1, 1));
  project.defs = {input, XPtr<CDef>(new CDef(2, 3, Over(ef6Sum, ef6RangeBrn, input.get()))),
                   XPtr<CDef>(new CDef(3, 3, Over(ef6Avg, ef6RangeAll, input.get())))};
  XPtr<CBox> root = Chart(boxes, 8, {1, 2, 3});
  for (auto _ : state) vlxutils::RecalcBoxFormulas(&project, root.get(), nullptr);
  state.counters["seconds_per_box"] = benchmark::Counter(
      static_cast<double>(boxes) * static_cast<double>(state.iterations()),
      benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_RecalcSumAndAverage)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace
