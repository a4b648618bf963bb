#pragma once
// A list page of the site ("profilePage.html", "indexPage.html"): a style block and the values
// its list script reads; the list itself is built in the browser from the data page.
#include "VLZtxx/records/CTextStyle.h"
#include "platform/CString.h"
#include "platform/Types.h"

class IGlobalProgress;

class CHtmlPageCreator {
public:
  // The font and colour of the list's text come from the style.
  CHtmlPageCreator(const CString& folder, const CTextStyle* font, int32_t encoding, bool markOfTheWeb,
                   IGlobalProgress* progress);
  virtual ~CHtmlPageCreator() = default;
  CHtmlPageCreator(const CHtmlPageCreator&) = delete;
  CHtmlPageCreator& operator=(const CHtmlPageCreator&) = delete;

  // False, with the reason in the run's messages, when the page was not written.
  virtual bool CreatePage();
  // The declarations of the page's text class.
  virtual CString GetTextCss() const;
  virtual CString GetScriptFile() const = 0;
  // The script block at the end of the page's head: the list object's font.
  virtual CString GetPageScript() const;
  virtual bool UsesListControl() const { return false; }
  // The script's name with ".html".
  CString GetPageFileName() const;

protected:
  const CTextStyle* m_font;

private:
  CString m_folder;
  int32_t m_encoding;
  bool m_markOfTheWeb;
  IGlobalProgress* m_progress;
};

class CHtmlProfilePageCreator : public CHtmlPageCreator {
public:
  // The image size is a fraction of the list's width; browser levels 0 and 1 are the two newer.
  CHtmlProfilePageCreator(const CString& folder, const CTextStyle* font, double imageSize, int32_t encoding,
                          bool markOfTheWeb, int32_t browserLevel, IGlobalProgress* progress);
  CString GetScriptFile() const override { return u"profilePage.js"; }
  CString GetPageScript() const override;
  bool UsesListControl() const override { return true; }

private:
  double m_imageSize;
  int32_t m_browserLevel;
};

class CHtmlIndexPageCreator : public CHtmlPageCreator {
public:
  CHtmlIndexPageCreator(const CString& folder, const CTextStyle* font, int32_t encoding, bool markOfTheWeb,
                        int32_t primaryField, int32_t sortBy, bool ascending, IGlobalProgress* progress);
  CString GetScriptFile() const override { return u"indexPage.js"; }
  CString GetPageScript() const override;

private:
  int32_t m_primaryField;
  int32_t m_sortBy;
  bool m_ascending;
};
