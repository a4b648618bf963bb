#pragma once
// The site's hidden data page "Persons.html": the project's profiles, its field definitions and
// the published chart's tree of positions with their values, as the list pages' scripts read
// them. The same text goes beside it as the script "Persons.js", which is how the pages read it.
#include <vector>

#include "platform/CString.h"
#include "platform/Types.h"
#include "vlx/XPtr.h"

class CBoxPhotoKeeper;
class IGlobalProgress;
class IZtImage;
class XChPosition;
class XChProfile;
class XChProfileItem;
class XProject;

class CHtmlPersonsPageCreator {
public:
  CHtmlPersonsPageCreator(XProject* project, CBoxPhotoKeeper* photoKeeper, const std::vector<LONGLONG>& subChartIds,
                          const CString& folder, int32_t profileId, bool indexWanted, int32_t encoding,
                          bool markOfTheWeb, IGlobalProgress* progress);

  // Writes "Persons.html" and "Persons.js". False, with the reason in the run's messages, when
  // they were not written; an existing page is kept.
  bool Create();
  bool BuildPage(CString& page);

  CString BuildProfileInfo();
  CString BuildProfileSpan(XChProfile& profile);
  CString BuildProfileItemParam(XChProfileItem& item);
  // Throws std::runtime_error for a project without field definitions.
  CString BuildFields();
  // Throws std::runtime_error when the first published sub-chart is not in the project.
  CString BuildPersons();
  CString BuildPositionSpan(XChPosition& position, int depth);
  bool IsSubChartPublished(LONGLONG id) const;

private:
  // A photo the page names that no chart page has written yet.
  struct PendingPicture {
    LONG recordId;
    IZtImage* image;
    CString name;
  };

  CString fieldParams(XChPosition& position, int tabs);
  // Writes the pending photos into the site; a photo that cannot be written is reported.
  void writePictures();

  const std::vector<LONGLONG>& m_subChartIds;
  int32_t m_profileId;
  bool m_indexWanted;
  XPtr<XProject> m_project;
  CString m_folder;
  CBoxPhotoKeeper* m_photoKeeper;
  int32_t m_encoding;
  bool m_markOfTheWeb;
  IGlobalProgress* m_progress;
  std::vector<PendingPicture> m_pictures;
};
