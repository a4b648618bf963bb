#pragma once
// The skeleton of a site at the start of a run: the site folder beside the main page, emptied
// when it holds an earlier site, the fixed files copied in, the project saved for the toolbar's
// save button, and the main page, a frame set of toolbar, chart, side panels and data frame.
#include <vector>

#include "platform/CString.h"
#include "platform/Types.h"

class CSiteOptions;
class IGlobalProgress;

// The fixed files of every site, in copy order.
const std::vector<CString>& SiteCopyList();
// Whether the site of the options gets the fixed file.
bool IsCopiedFile(const CString& name, const CSiteOptions& options);
// The file every site folder holds, so that a later run empties only a folder it wrote.
extern const WCHAR kSiteMarkerName[];

// Whether the folder is missing or holds a site of this publisher; false, with the reason in
// the run's messages, for a file or a folder of someone else's.
bool MaySiteFolderBeReplaced(const CString& folder, IGlobalProgress* progress);
// False, with the reason in the run's messages, when a step failed; what was written stays.
bool BuildSite(CSiteOptions& options, const std::vector<LONGLONG>& published, IGlobalProgress* progress);
// The main page's text.
CString MainPageText(const CSiteOptions& options);
