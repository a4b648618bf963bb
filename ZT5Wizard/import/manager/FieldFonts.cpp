// The fonts that can show imported names and values: one font per set of code pages a text
// needs, found by the font enumerator and kept by the manager.
#include <string>

#include "VLZtxx/TextHelpers.h"
#include "VLZtxx/properties/XPropAuto.h"
#include "VLZtxx/records/CTextStyle.h"
#include "ZT5Wizard/CImportManager.h"
#include "ZTChart/elements/content/CComparer.h"
#include "ZTChart/text/FontEnumerator.h"
#include "platform/gdi/CFont.h"
#include "vlx/XChFieldDef.h"
#include "vlx/XChPosition.h"
#include "vlx/XChart.h"
#include "vlx/XCommand.h"
#include "vlx/XData.h"
#include "vlx/XIterator.h"
#include "vlx/XProject.h"

namespace {

constexpr BYTE kTrueTypeOnly = 7;
constexpr int kCharacterSetPid = 1002;

// The face and character set that show a field's imported texts, per field id.
struct CFieldFace {
  std::u16string face;
  BYTE charSet;
};
using CFieldFaces = std::map<LONG, CFieldFace>;
using CFieldMasks = std::map<LONG, DWORD>;

// The code pages that can show every character of the text.
DWORD CodePagesOf(const CString& text) {
  std::vector<DWORD> runs;
  nsAW::GetCodePages(text, &runs, nullptr);
  DWORD mask = runs.empty() ? 0 : ~DWORD(0);
  for (DWORD run : runs) mask &= run;
  return mask;
}

// The code pages every box's text of each field needs, narrowed box by box.
void CodePageEnum(XChPosition* box, void* context) {
  auto& masks = *static_cast<CFieldMasks*>(context);
  XPtr<XIterator> fields;
  box->EnumFields(&fields);
  for (XPtr<vlx::XObj> item; fields && fields->GetNext(&item);) {
    XPtr<XChField> field(item.get());
    auto* object = dynamic_cast<XObject*>(item.get());
    if (!field || field->GetId() < 0) continue;
    XPtr<XChFieldVal> value;
    const CString text = (object ? object->GetName() : CString()) +
                         (field->GetFieldVal(&value) && value ? GetFieldValText(value.get()) : CString());
    if (text.IsEmpty()) continue;
    const DWORD mask = CodePagesOf(text);
    const auto [held, added] = masks.emplace(field->GetId(), mask);
    if (!added) held->second &= mask;
  }
}

// The face of every field that has one, set on the box's element of that field.
void ChangeFontFldsPageEnum(XChPosition* box, void* context) {
  const auto& faces = *static_cast<const CFieldFaces*>(context);
  for (const auto& [id, face] : faces) {
    XPtr<XChField> field;
    if (!box->GetField(id, &field) || !field) continue;
    auto* object = dynamic_cast<XObject*>(field.get());
    if (!object || !object->GetProject()) continue;
    XPropAuto<CPropT<CTextStyle, XP_TEXT>> text(CTextStyle::M_FACE_NAME | CTextStyle::M_CHAR_SET);
    text.SetFaceName(face.face);
    text.font.lfCharSet = face.charSet;
    object->GetProject()->ExecuteCommand(XCommand(static_cast<vlx::XObj*>(&text), static_cast<vlx::XObj*>(field.get())));
  }
}

}  // namespace

void CImportManager::ChangeFieldsFont() {
  if (!m_project || GetParamStringW(kCharacterSetPid, -1) == CString(u"ASCII")) return;
  XPtr<XIterator> items;
  XPtr<vlx::XObj> item;
  m_project->EnumScenarios(&items);
  XPtr<XChScenario> scenario(items && items->GetNext(&item) ? item.get() : nullptr);
  if (!scenario) return;
  scenario->EnumCharts(&items);
  CFieldMasks masks;
  while (items && items->GetNext(&item)) {
    XPtr<XChart> chart(item.get());
    if (!chart) continue;
    chart->ForEachBox(CodePageEnum, &masks, 0, 0);
    CFieldFaces faces;
    for (const auto& [id, mask] : masks) {
      std::u16string face = u"Arial";
      BYTE charSet = nsAW::GetCharSet(0);
      UINT codePage = 0;
      if (nsFE::FindFontByCodePages(mask, face, charSet, codePage)) faces[id] = {face, charSet};
    }
    chart->ForEachBox(ChangeFontFldsPageEnum, &faces, 0, 0);
  }
}

void CImportManager::ResetHolder() {
  m_fieldFonts.clear();
  m_personFieldFonts.clear();
  m_fontsByCodePages.clear();
}

CFont* CImportManager::GetTextFontByCP(const CString& text) {
  const DWORD mask = CodePagesOf(text);
  std::u16string face = u"Arial";
  BYTE charSet = nsAW::GetCharSet(0);
  UINT codePage = 0;
  if (!nsFE::FindFontByCodePages(mask, face, charSet, codePage)) return nullptr;
  if (const auto cached = m_fontsByCodePages.find(mask); cached != m_fontsByCodePages.end()) return cached->second.get();
  LOGFONT description{};
  description.lfHeight = 12;
  description.lfWeight = 400;
  description.lfOutPrecision = kTrueTypeOnly;
  description.lfCharSet = charSet;
  nsFE::FaceSet(description, face);
  auto font = std::make_unique<CFont>();
  // A font of the ANSI character set shows nothing the default font does not.
  if (!font->CreateFontIndirect(&description) || charSet == 0) font.reset();
  return (m_fontsByCodePages[mask] = std::move(font)).get();
}

LONG CImportManager::GetFieldFont(LONG field, CFont** font) {
  if (!font) return CPH_NO_ANSWER;
  if (const auto cached = m_fieldFonts.find(field); cached != m_fieldFonts.end()) {
    *font = cached->second;
    return CPH_OK;
  }
  XPtr<XChFieldDef> definition;
  if (!m_project || !m_project->GetFieldDef(field, &definition) || !definition) return CPH_NO_FIELD;
  auto* object = dynamic_cast<XObject*>(definition.get());
  const CString name = object ? object->GetName() : CString();
  *font = name.IsEmpty() ? nullptr : GetTextFontByCP(name);
  m_fieldFonts[field] = *font;
  return CPH_OK;
}

LONG CImportManager::GetPersonFieldFont(LONG field, LONG person, CFont** font) {
  if (!font) return CPH_NO_ANSWER;
  if (const auto cached = m_personFieldFonts.find({field, person}); cached != m_personFieldFonts.end()) {
    *font = cached->second;
    return CPH_OK;
  }
  XPtr<XIterator> scenarios;
  if (m_project) m_project->EnumScenarios(&scenarios);
  XPtr<vlx::XObj> first;
  XPtr<XChScenario> scenario(scenarios && scenarios->GetNext(&first) ? first.get() : nullptr);
  XPtr<XChPerson> owner;
  XPtr<XChFieldVal> value;
  if (!scenario || !scenario->GetPerson(person, &owner) || !owner || !owner->GetFieldVal(field, &value) || !value)
    return CPH_NO_ANSWER;
  const CString text = GetFieldValText(value.get());
  *font = text.IsEmpty() ? nullptr : GetTextFontByCP(text);
  m_personFieldFonts[{field, person}] = *font;
  return CPH_OK;
}
