#pragma once
// The partner of the box sheet for one chart view: it gathers what the selected boxes, free
// objects and comments show into one property list (the panel's common box properties, the field
// formats every selected box shares, field by field, and the selection's pictures), runs the
// sheet over it and writes what the sheet applies back to the chart as one undo step.
#include <map>
#include <memory>
#include <set>
#include <vector>

#include "sheets/PropHelpers.h"
#include "vlx/XAction.h"
#include "vlx/XPtr.h"
#include "vlx/XPropAgent.h"

class CStyledObjList;
class CXPropInfo;
class CZTCommand;
class CZentaraView;
class CZTBox;
class CZTElement;
class XChField;
class XChPosition;
class XProject;

class CBoxPropHelper : public IXBoxPropHelper {
public:
  // One field definition's formats over the selection; as a selector it takes only the kinds
  // fields of the definition's type carry.
  class CFieldPropList : public CStdPropList, public IXPropSelector {
  public:
    explicit CFieldPropList(LONG schema);
    LONG AddRef() override { return 1; }
    LONG Release() override { return 1; }
    LONG getPropIds(const EXProperty*& ids) override;
    bool preAnalyze(XProperty* property) override;
    // The kinds changed since the last apply; every kind when told all.
    std::set<EXProperty> changedKinds;
    void markAllChanged();

  private:
    const EXProperty* m_kinds = nullptr;
    LONG m_count = 0;
  };

  CBoxPropHelper(CZentaraView* view, bool pictureMode);
  ~CBoxPropHelper() override;
  CBoxPropHelper(const CBoxPropHelper&) = delete;
  CBoxPropHelper& operator=(const CBoxPropHelper&) = delete;

  // The box sheet over the gathered list, opening at the page type.
  void RunBoxSheet(int page);
  // The same under "Picture Properties".
  void RunPictureSheet();

  CStdPropList& GetPropList() { return m_propList; }
  UINT GetCaptionId() const { return m_captionId; }

  // IXPropEvent
  bool onApply(CStdPropList* list, EApplyMode mode) override;
  EPropEventType GetType() override { return 6; }
  // IXImgPropHelper
  int getPictureUseCount(long fieldId) override;
  long getSelectedPicture(CImgCBData& data, bool& mixed) const override;
  bool doReplaceFieldPicture(CWnd* parent, long fieldId, XPtr<vlxpu::IPUPicture>* picture) override;
  bool doReplacePicture(CWnd* parent, CImgCBData* data) override;
  bool hasPictureObjects() override { return m_hasFreeObjectBox || m_pictureMode; }
  XPtr<vlxpu::IPUPicture> getFieldPicture(long fieldId, CZtImageStyle& style) override;
  void setFieldPicture(long fieldId, XPtr<vlxpu::IPUPicture> picture) override;
  // IXFldPropHelper
  bool getFieldProp(long fieldId, XProperty* property) override;
  void setFieldProp(long fieldId, XProperty* property) override;
  bool enumFieldDefs(XIterator** out) override;
  // IXBoxPropHelper
  bool isAccessRestricted() override { return false; }
  bool hasSelectedObjects() override { return m_hasObjects; }
  void setNextController(long controller) override { m_nextController = controller; }
  void setApplyMode(long mode) override { m_applyMode = mode; }
  bool isApplyModeSelection() override { return m_applyMode == 0; }
  void addFieldPicture(XPtr<vlxpu::IPUPicture> picture, long fieldId) override;
  int getSelectedBoxCount() override;

  // The steps of an apply.
  void ApplyPictures();
  void ApplyFieldLists(EApplyMode mode);
  void ApplyFieldListsTo(XChPosition* position);

private:
  enum class EBoxStep { InitFieldLists, AddBoxFields };

  void GatherSelection(bool withFields);
  void InitFieldLists(CZTBox* box);
  void AddBoxFields(CZTBox* box);
  void AddBoxPictures(CZTBox* box);
  void AddFieldPicture(XChField* field);
  void AddPicture(int kind, vlx::XObj* owner, const XPtr<vlxpu::IPUPicture>& picture, long fieldId);
  // The entry of the first gathered picture field of the definition; null for none.
  std::pair<XPtr<XChField>, XPtr<vlxpu::IPUPicture>>* FieldPictureOf(long fieldId);
  void TrimKinds();
  void ChooseCaption();
  void AddChartDefaults();
  CFieldPropList* FieldList(long fieldId) const;
  // The boxes of the selection grouped under their parents, for keeping their branch layout.
  std::vector<std::unique_ptr<CStyledObjList>> GroupBranchLayouts();
  bool ApplyTransacted(CStdPropList* list, EApplyMode mode);
  // Runs the command on the chart model; a failure marks the apply failed.
  void Send(const CZTCommand& command);
  void RunSheet(int page, UINT caption);

  CZentaraView* m_view;
  XPtr<XProject> m_project;
  bool m_hasObjects = false;
  std::map<long, std::unique_ptr<CFieldPropList>> m_fieldLists;
  EBoxStep m_boxStep = EBoxStep::InitFieldLists;
  UINT m_captionId = 0;
  std::map<long, int> m_pictureUseCount;
  int m_pictureCount = 0;
  XPtr<vlx::XObj> m_pictureOwner;
  XPtr<vlxpu::IPUPicture> m_picture;
  bool m_picturesChanged = false;
  // Each gathered picture field and its picture; a later field of a definition already counted
  // holds none.
  std::vector<std::pair<XPtr<XChField>, XPtr<vlxpu::IPUPicture>>> m_fieldPictures;
  int m_pictureKind = 3;
  long m_pictureFieldId = -1;
  bool m_hasFreeObjectBox = false;
  bool m_pictureMode;
  bool m_mapFormulaPicture = false;
  CXPropInfo* m_propInfo = nullptr;
  CStdPropList m_propList;
  XPtr<IXPropAgent> m_savedAgent;
  long m_nextController = -1;
  long m_applyMode = -1;
  bool m_failed = false;
};
