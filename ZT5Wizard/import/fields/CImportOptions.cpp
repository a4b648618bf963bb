#include "import/fields/CImportOptions.h"

#include <algorithm>
#include <string>

#include "platform/ResModule.h"
#include "platform/ui/WinApp.h"

namespace {

constexpr const WCHAR* kSection = u"ImportOptions";
constexpr UINT kDefaultNames = 4330;
constexpr int kPieceLength = 259;

CString PieceKey(const WCHAR* key, int piece) { return CString(key) + FromUtf8(std::to_string(piece)); }

}  // namespace

CImportOptions::CImportOptions() { AfxLoadString(kDefaultNames, m_names); }

void CImportOptions::LoadSettings() { LoadStringW(u"Names", m_names); }

void CImportOptions::SaveSettings() const { SaveString(u"Names", m_names); }

void CImportOptions::LoadStringW(const WCHAR* key, CString& value) {
  CWinApp* app = AfxGetApp();
  const int pieces = app ? static_cast<int>(app->GetProfileInt(kSection, key, 0)) : 0;
  if (pieces <= 0) return;
  value.Empty();
  for (int i = 0; i < pieces; ++i) value += app->GetProfileString(kSection, PieceKey(key, i));
}

void CImportOptions::SaveString(const WCHAR* key, const WCHAR* value) {
  CWinApp* app = AfxGetApp();
  if (!app) return;
  const int oldPieces = static_cast<int>(app->GetProfileInt(kSection, key, 0));
  const CString text(value ? value : u"");
  int pieces = 0;
  for (int start = 0; start < text.GetLength(); start += kPieceLength, ++pieces)
    app->WriteProfileString(kSection, PieceKey(key, pieces), text.Mid(start, std::min(kPieceLength, text.GetLength() - start)));
  app->WriteProfileInt(kSection, key, pieces);
  for (int stale = pieces; stale < oldPieces; ++stale) app->WriteProfileString(kSection, PieceKey(key, stale), nullptr);
}
