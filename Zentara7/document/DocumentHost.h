#pragma once
// What the chart document reads of the application that makes it: the project or template it is
// handed, the kind of new document asked for, and the options a new chart starts from. The
// application object implements it; without one a document is a blank chart with default options.
#include "platform/CString.h"
#include "platform/Types.h"
#include "vlx/XProperty.h"
#include "vlx/XPtr.h"

class XProject;
class XZTDbMgr;

// The options of the section "Options" that documents read: where a new chart and its template
// come from, and how charts are laid out again.
struct CDocumentOptions {
  // 1 the template made from the current chart, 2 the named one; anything else none.
  LONG chartPropType = 0;
  CString templateName;
  LONG arrowStyle = 0;
  bool useBoxColor = true;
  COLORREF arrowFillColor = 0;
  COLORREF arrowBorderColor = 0;
  bool addLabel = true;
  LONG labelType = 0;
  bool posRight = false;
  // The font of the sub-chart labels; none leaves the chart's own.
  XPtr<XProperty> labelFont;
  // A chart is laid out again once its sub-charts were split or joined.
  bool optimizeLayoutMode = false;
  // Pictures of charts for other programs draw lines at fixed widths, unless the project says.
  bool fixedWidths = false;
  // A break at a box takes its peers and the boxes above them along.
  bool peersAndAbove = false;
};

class IZentaraDocHost {
public:
  // 1 blank chart, 2 new-chart wizard, 3 its import mode, 5 collaboration; 0 when the framework
  // asks by itself, which makes no document.
  enum ENewDocumentMode : int { kNoDocument = 0, kBlankChart = 1, kWizard = 2, kImport = 3, kCollaboration = 5 };

  // A project handed to the next new document, with its reference; null when none is.
  virtual XProject* TakePendingProject() = 0;
  // The project becomes a new chart document in a window of its own, as File > New makes one.
  virtual void NewDocumentFromProject(XProject* project) = 0;
  virtual int GetNewDocumentMode() = 0;
  // A template file a new blank chart is made from and then named after; empty when none.
  virtual CString GetPendingTemplatePath() = 0;
  virtual const CDocumentOptions& GetOptions() = 0;
  // The folder of the template store, ending in a separator; empty when none.
  virtual CString GetTemplatesFolder() = 0;
  // The file is being opened from the recent-file list, which reports its own failures.
  virtual bool IsOpeningFromRecentList() = 0;

  // The main frame's palettes that a new document may bring up.
  enum EPalette : int { kSubChartsPalette = 101, kTemplatesPalette = 105, kSearchPalette = 108 };
  // Shows the palette; the template palette is refreshed first.
  virtual void ShowPalette(EPalette palette) = 0;
  // Whether the palette is shown and active; a host without palettes shows none.
  virtual bool IsPaletteVisible(EPalette) { return false; }
  // Closes the splash window, so that a prompt or a message behind it can be seen.
  virtual void DismissSplashScreen() = 0;
  // The settings database; null when it is not available.
  virtual XZTDbMgr* GetDbMgr() = 0;

protected:
  ~IZentaraDocHost() = default;
};

// The application object as the documents' host; null when it is none.
IZentaraDocHost* GetZentaraDocHost();
