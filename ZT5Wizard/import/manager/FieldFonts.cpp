// The fonts that can show imported names and values: one font per set of code pages a text
// needs, found by the font enumerator and kept by the manager.
#include "VLZtxx/TextHelpers.h"
#include "ZT5Wizard/CImportManager.h"
#include "ZTChart/elements/content/CComparer.h"
#include "ZTChart/text/FontEnumerator.h"
#include "platform/gdi/CFont.h"
#include "vlx/XChFieldDef.h"
#include "vlx/XChPosition.h"
#include "vlx/XChart.h"
#include "vlx/XData.h"
#include "vlx/XIterator.h"
#include "vlx/XProject.h"

namespace {

constexpr BYTE kTrueTypeOnly = 7;

// The code pages that can show every character of the text.
DWORD CodePagesOf(const CString& text) {
  std::vector<DWORD> runs;
  nsAW::GetCodePages(text, &runs, nullptr);
  DWORD mask = runs.empty() ? 0 : ~DWORD(0);
  for (DWORD run : runs) mask &= run;
  return mask;
}

}  // namespace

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
