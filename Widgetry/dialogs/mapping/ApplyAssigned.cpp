#include <algorithm>
#include <string>

#include "VLZtsm/CExpression.h"
#include "VLZtxx/FormulaServices.h"
#include "VLZtxx/PropertyCopy.h"
#include "VLZtxx/records/CAmountStyle.h"
#include "VLZtxx/records/CFieldDefStyle.h"
#include "VLZtxx/records/CFormula6.h"
#include "VLZtxx/records/CMoneyStyle.h"
#include "Widgetry/MapFieldDlg.h"
#include "dialogs/WidgetryStrings.h"
#include "platform/ui/MessageBox.h"
#include "vlx/XCommand.h"
#include "vlx/XData.h"
#include "vlx/XIterator.h"
#include "vlx/XProperty.h"

namespace {

// Source field ids to the ids of the project fields their rows give them.
class CFA : public IXFieldAssigner {
public:
  CFA(CMapFieldDlg& dialog, XProject* source) : m_dialog(dialog), m_source(source) {}
  LONG AssignField(LONG sourceId) override {
    XPtr<XChFieldDef> field;
    if (!m_source || !m_source->GetFieldDef(sourceId, &field)) return -1;
    XChFieldDef* project = m_dialog.ProjectFieldOf(field.get());
    return project ? project->GetId() : -1;
  }

private:
  CMapFieldDlg& m_dialog;
  XProject* m_source;
};

bool IsComputed(XChFieldDef* field) { return field && field->GetKind() == efoComputed; }

CString ObjectName(vlx::XObj* object) {
  auto* named = dynamic_cast<XObject*>(object);
  return named ? named->GetName() : CString();
}

template <class Style>
XPtr<XProperty> MakeProperty(EXProperty kind, const Style& style) {
  XPtr<XProperty> property;
  if (!XCreateProp(&property, kind)) return property;
  if (auto* held = dynamic_cast<Style*>(property.get())) *held = style;
  property->SetMembers(style.members);
  return property;
}

// The first name the project's fields do not carry: the name itself, else it followed by 1, 2, ...
CString FreeName(XProject* project, const CString& name) {
  std::vector<CString> taken;
  XPtr<XIterator> all;
  project->EnumFieldDefs(&all);
  for (XPtr<vlx::XObj> next; all && all->GetNext(&next);) taken.push_back(ObjectName(next.get()));
  CString candidate = name;
  for (int k = 1; std::find(taken.begin(), taken.end(), candidate) != taken.end(); ++k) {
    candidate = name;
    for (char digit : std::to_string(k)) candidate += WCHAR(digit);
  }
  return candidate;
}

// The key type of a rebuilt value map: the one field argument's schema with its format, else text.
XPtr<XProperty> KeyFormatOf(XChFieldDef* field) {
  if (!field) return {};
  if (field->GetType() == eftMoney) {
    CMoneyStyle style(0xFFFF);
    if (field->GetMoneyStyle(style)) return MakeProperty(XP_MONEY, style);
  } else if (field->GetType() == eftAmount) {
    CAmountStyle style(0xFFFF);
    if (field->GetAmountStyle(style)) return MakeProperty(XP_AMOUNT, style);
  }
  return {};
}

}  // namespace

void CMapFieldDlg::ApplyAssigned() {
  XProject* destination = m_assigner->GetDstProject();
  XProject* source = m_assigner->GetSrcProject();
  if (!destination || !source) return;
  const int first = GetProjectRowCount(), end = GetRowCount();
  CFA assigner(*this, source);
  std::vector<CString> notMade;
  std::set<XChFieldDef*> moved;
  // Rows whose field could not be made keep no pair: the project row stays empty.
  std::vector<int> dropped;
  for (int row = first; row < end; ++row) {
    XChFieldDef* field = m_sources[size_t(row)];
    // A field is made after the added fields its formula uses; each field moves down at most
    // once, so a ring of formulas is made in row order.
    while (IsComputed(field) && !moved.count(field)) {
      int later = -1;
      for (XChFieldDef* basic : BasicFieldsOf(field, false)) {
        const auto at = std::find(m_sources.begin() + row + 1, m_sources.begin() + end, basic);
        if (at != m_sources.begin() + end) {
          later = int(at - m_sources.begin());
          break;
        }
      }
      if (later < 0) break;
      moved.insert(field);
      std::swap(m_sources[size_t(row)], m_sources[size_t(later)]);
      field = m_sources[size_t(row)];
    }
    XPtr<XChFieldDef> made;
    destination->CreateFieldDef(&made, -1);
    if (!made) {
      notMade.push_back(ObjectName(field));
      m_projects.push_back(nullptr);
      continue;
    }
    destination->ExecuteCommand(XCommand(FreeName(destination, ObjectName(field)).GetString(), static_cast<vlx::XObj*>(made.get())));
    if (IsComputed(field)) {
      CFormula6 formula(0x3FF);
      field->GetFormula6(formula);
      if (formula.expression) formula.expression = formula.expression->CopyTo(destination, &assigner);
      std::vector<std::pair<LONG, XVariant>> arguments;
      for (const auto& [word, value] : formula.arguments) {
        vlx::XObj* object = value.GetObject();
        if (!object) {
          arguments.emplace_back(word, value);
        } else if (auto* basic = dynamic_cast<XChFieldDef*>(object)) {
          if (XChFieldDef* project = ProjectFieldOf(basic)) {
            XVariant translated;
            translated.SetObject(project);
            arguments.emplace_back(word, translated);
          }
        } else if (dynamic_cast<XChConstant*>(object)) {
          XVariant held;
          XPtr<XChConstant> same;
          const CString name = ObjectName(object);
          if (destination->FindConstant(name.GetString(), &held, &same) && same) {
            XVariant translated;
            translated.SetObject(same.get());
            arguments.emplace_back(word, translated);
          } else if (auto* constant = dynamic_cast<XObject*>(object)) {
            constant->GetValue(&held);
            arguments.emplace_back(word, held);
          }
        }
      }
      formula.arguments = arguments;
      if (formula.valueMap) {
        XChFieldDef* keyField = arguments.size() == 1 ? dynamic_cast<XChFieldDef*>(arguments[0].second.GetObject()) : nullptr;
        const EFieldSchema keySchema = keyField ? keyField->GetSchema() : EFieldSchema(0x20101);
        const XPtr<XProperty> keyFormat = KeyFormatOf(keyField);
        formula.valueMap = XCopyValueMapTo(formula.valueMap.get(), destination, keySchema, keyFormat.get(), field->GetSchema());
      }
      destination->ExecuteCommand(XCommand(MakeProperty(XP_FORMULA6, formula).get(), made.get()));
      CFieldDefStyle record(CFieldDefStyle::M_SCHEMA);
      field->GetFieldDefStyle(record);
      destination->ExecuteCommand(XCommand(MakeProperty(XP_FIELD_DEF, record).get(), made.get()));
    } else {
      CFieldDefStyle record(0x1FF);
      field->GetFieldDefStyle(record);
      destination->ExecuteCommand(XCommand(MakeProperty(XP_FIELD_DEF, record).get(), made.get()));
    }
    XCopyProperties(made.get(), field, this, nullptr);
    m_made.push_back(made);
    m_projects.push_back(made.get());
  }
  m_assigner->ClearMap();
  for (int row = 0; row < GetProjectRowCount(); ++row)
    if (m_projects[size_t(row)] && m_sources[size_t(row)]) m_assigner->SetAssign(m_projects[size_t(row)], m_sources[size_t(row)]);
  if (!notMade.empty()) {
    CString text;
    AfxLoadString(IDS_MF_NOT_CREATED, text);
    for (size_t i = 0; i < notMade.size(); ++i) {
      text += i ? u", " : u" ";
      text += notMade[i];
    }
    AfxMessageBox(text.GetString(), MB_OK | MB_ICONEXCLAMATION);
  }
}
