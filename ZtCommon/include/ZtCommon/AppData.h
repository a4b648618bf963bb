#pragma once
// The installation's application data: texts and addresses of "AppData.ini" that vary by language
// and installation, read by numeric kind, and the web links built from the file's request codes.
//
// The base folder is the value "DataDir" of the installation's key "Software\Velmora\Zentara 7"
// (the machine's, else the user's), else the program's folder. The language folder is the base
// folder's "AppData/<language>/"; the language comes from the localisation library
// "libLangRes.so" of the program's folder, "en" without it. Folders end with "/". Nothing here
// writes or creates anything, and a missing piece gives an empty text.
#include <initializer_list>

#include "platform/CString.h"

class CAppData {
public:
  // Setting kinds of the section "Application Data".
  enum ESetting {
    MainTitle = 1, SplashScreen = 2, StartPageLiveUrl = 4, TourUrl = 6, TutorialsUrl = 7, MyAccountUrl = 8,
    SupportUrl = 9, StoreUrl = 10, ResourcesUrl = 11, UseLocalResources = 12, PeriodicUrl = 17,
    LinkManagerUrl = 21, VisitLink = 24, AboutImage = 26, VisitLinkText = 27, NewInstanceTimeout = 28,
    MergeChartsAdvCompare = 29,
  };
  // Web-link kinds of the section "Request Codes".
  enum ELink {
    ResourcesLink = 1, TourLink = 2, TutorialsLink = 3, MyAccountLink = 4, UpgradeLink = 5, SupportLink = 6,
    HelpLink = 7, CaseStudiesLink = 26, GlimmetHelpLink = 27, QuickChartLink = 28, PurchaseLink = 30,
    LearnMoreLink = 31, OnlineStoreLink = 33,
  };

  // The setting's text; the picture files (kinds 2 and 26) as paths in the language folder when it
  // exists, else in the base folder. Empty for a kind without a key or a missing value.
  static CString GetSetting(int kind);
  // "<link service>?link=<request code>%2C<language>%2C<product variant>"; empty when the kind has
  // no key, or the request code or the link service's address (setting 21) is empty.
  static CString GetWebLink(int kind, const CString& productVariant);

  static CString GetLanguageCode();
  // The code the library's GetCurrentLangCode gives; "en" when it does not load, lacks the export
  // or fails.
  static CString GetLanguageCodeFrom(const char* libraryPath);
  static CString GetBaseFolder();
  static CString GetLocalisedDataFolder();
  // "AppData.ini" of the language folder when it exists, else that of the base folder.
  static CString GetSettingsFilePath();
};

// The folder, trimmed of blanks, and the name with one "/" between them; the name alone for an
// empty folder.
CString JoinPath(const CString& folder, const CString& name);
bool FileExists(const CString& path);
bool FolderExists(const CString& path);
// %1 to %9 become the texts of that number (nothing past the last), %% becomes %, everything else
// stays.
CString FormatPlaceholders(const CString& pattern, std::initializer_list<CString> texts);
