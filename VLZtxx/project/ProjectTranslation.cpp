#include "project/TranslateProject.h"

#include <span>
#include <string>
#include <utility>
#include <vector>

#include "VLZtxx/ClassIds.h"
#include "VLZtxx/records/CTextStyle.h"
#include "charts/formats/CDataCached.h"
#include "project/CProject.h"
#include "vlx/XAction.h"
#include "vlx/XChDesign.h"
#include "vlx/XData.h"
#include "vlx/XIFHolder.h"
#include "vlx/XLocaleInfo.h"
#include "vlx/XProperty.h"

namespace vlxtools {

namespace {

using vlx::CDataUnknown;

struct ValueOf {
  LONG classId;
  LONG valueId;
};

constexpr ValueOf kNeverTranslated[] = {
    {vlx::kDesignItemClass, 195}, {vlx::kFieldDefClass, 99}, {vlx::kDrawingClass, 259},
    {vlx::kFieldValueClass, 99},  {vlx::kProfileClass, 35},
};
constexpr ValueOf kRichTexts[] = {{vlx::kDesignListClass, 83}, {vlx::kSubTitleClass, 83}, {vlx::kDrawingClass, 67}};
// Person data and the shared records hold nothing to translate.
constexpr LONG kNotEntered[] = {vlx::kPositionClass, vlx::kAuthorClass, -32, -30, -29, -28};
constexpr LONG kDesignListTextItem = 4;
constexpr LONGLONG kNoKey64 = -1;

bool Listed(std::span<const ValueOf> table, LONG classId, LONG valueId) {
  for (const ValueOf& entry : table)
    if (entry.classId == classId && entry.valueId == valueId) return true;
  return false;
}

// The visitor: each object's texts are offered while it enumerates itself, and the translations
// are written once it has finished, so that no value changes under its own enumeration.
class CTranslateAction : public vlx::XAction {
public:
  CTranslateAction(XTranslate* translator, XProject* project, CDataUnknown* projectData)
      : m_translator(translator), m_project(project), m_projectData(projectData), m_write(translator->writeMode()) {}

  void Walk() {
    m_projectData->DoEnum(this);
    flush(m_projectData, takeOuter());
  }

  void VisitChild(vlx::XObj* child) override;
  void VisitValue(LONG id, const void* data, LONG length) override;

private:
  using Pending = std::vector<std::pair<LONG, std::u16string>>;

  CDataUnknown* inner() const { return m_path.empty() ? m_projectData : m_path.back(); }
  Pending takeOuter() {
    Pending outer = std::move(m_pending.back());
    m_pending.pop_back();
    return outer;
  }
  void flush(CDataUnknown* object, const Pending& pending);
  std::u16string key(LONG valueId) const;
  CTextStyle textStyle(CDataUnknown* object) const;
  XRichText* richText() const;

  XTranslate* m_translator;
  XProject* m_project;
  CDataUnknown* m_projectData;
  bool m_write;
  std::vector<CDataUnknown*> m_path;  // outermost first, held by their owners
  std::vector<Pending> m_pending{1};  // the translations of each object on the path, and the project's
};

void CTranslateAction::VisitChild(vlx::XObj* child) {
  auto* object = dynamic_cast<CDataUnknown*>(child ? child->QueryData() : nullptr);
  if (!object || dynamic_cast<vlx::CDataCached*>(object)) return;
  for (LONG skipped : kNotEntered)
    if (object->GetClassId() == skipped) return;
  m_path.push_back(object);
  m_pending.emplace_back();
  object->DoEnum(this);
  m_path.pop_back();
  flush(object, takeOuter());
}

void CTranslateAction::VisitValue(LONG id, const void* data, LONG length) {
  if ((id & 0xF) != 3 || !data || length < 1) return;
  CDataUnknown* object = inner();
  const LONG classId = object->GetClassId();
  if (Listed(kNeverTranslated, classId, id)) return;
  std::u16string text(static_cast<const WCHAR*>(data), static_cast<size_t>(length)), rich;
  const bool isRich = Listed(kRichTexts, classId, id);
  XRichText* service = isRich ? richText() : nullptr;
  if (isRich && !service) return;  // no way to show it as plain text
  const CTextStyle style = isRich ? textStyle(object) : CTextStyle();
  if (isRich) {
    rich = std::exchange(text, std::u16string());
    service->SetRichText(style, rich.c_str(), nullptr);
    service->GetTextAndRelease(text);
  }
  if (text.empty()) return;
  const std::u16string name = key(id);
  if (!m_translator->translate(name.c_str(), rich, text) || text.empty()) {
    const std::u16string message = u"Ignore \"" + name + u"\"";
    m_translator->report(1, message.c_str());
    return;
  }
  if (!m_write) return;
  if (isRich) {
    CTextStyle written = style;
    service->SetTextW(text.c_str(), style);
    service->GetRichTextAndRelease(written, text);
  }
  m_pending.back().emplace_back(id, std::move(text));
}

void CTranslateAction::flush(CDataUnknown* object, const Pending& pending) {
  for (const auto& [id, text] : pending) object->SetValueById(id, text.c_str(), 0);
}

std::u16string Number(LONGLONG value) {
  const std::string digits = std::to_string(value);
  return std::u16string(digits.begin(), digits.end());
}

std::u16string CTranslateAction::key(LONG valueId) const {
  size_t anchor = 0;
  LONGLONG key64 = kNoKey64;
  for (size_t i = m_path.size(); i-- > 0;) {
    auto* object = dynamic_cast<XObject*>(static_cast<XDataUnknown*>(m_path[i]));
    const LONGLONG own = object ? object->GetKey64() : kNoKey64;
    if (own != kNoKey64) {
      anchor = i;
      key64 = own;
      break;
    }
  }
  std::u16string out = u"(" + Number(static_cast<LONG>(key64 >> 32)) + u":" + Number(static_cast<LONG>(key64)) + u")";
  for (size_t i = anchor; i < m_path.size(); ++i)
    out += u",(" + Number(m_path[i]->GetClassId()) + u":" + Number(m_path[i]->GetKey()) + u")";
  return out + u"," + Number(valueId) + u".";
}

// A design list keeps its text style in its item of the text kind.
CTextStyle CTranslateAction::textStyle(CDataUnknown* object) const {
  XPtr<XProperty> property;
  CTextStyle style;
  if (!XCreateProp(&property, XP_TEXT)) return style;
  vlx::XObj* source = static_cast<XDataUnknown*>(object);
  XPtr<XChDesignItem> item;
  if (object->GetClassId() == vlx::kDesignListClass) {
    XPtr<XChDesignList> list(source);
    if (!list || !list->GetItem(kDesignListTextItem, &item) || !item) return style;
    source = item.get();
  }
  if (GetObjectProp(source, property.get())) style = dynamic_cast<CTextStyle&>(*property);
  return style;
}

XRichText* CTranslateAction::richText() const {
  XIFHolder* holder = m_project->GetIFHolder();
  return holder ? holder->getRichText() : nullptr;
}

}  // namespace

void XTranslateProject(XProject* project, XTranslate* translator) {
  auto* engine = dynamic_cast<vlx::CProject*>(project);
  if (!engine || !translator) return;
  const bool write = translator->writeMode();
  if (write) project->BeginUpdate(0, 0, true);
  try {
    CTranslateAction(translator, project, engine).Walk();
  } catch (...) {
    if (write) project->EndUpdate(kRollbackResult, true);
    throw;
  }
  if (write) project->EndUpdate(0, false);
}

}  // namespace vlxtools
