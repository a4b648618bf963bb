#pragma once
#include <QColor>
#include <QImage>
#include <string>

#include "ChartBoxesFixture.h"
#include "FtpTestServers.h"
#include "VLZtxx/properties/XPropAuto.h"
#include "VLZtxx/records/CFieldDefStyle.h"
#include "ZT5Wizard/PhotoManager.h"
#include "vlx/IPUPicture.h"
#include "vlx/XChFieldDef.h"
#include "vlx/XCommand.h"
#include "vlx/XData.h"
#include "wizard/photos/CPhotoMgr.h"

// Smith at the top with Jones and Lee below, Brown below Jones; the folder holds a picture for
// every last name but Lee's.
struct PhotoChartFixture : ChartBoxesFixture {
  void SetUp() override {
    ChartBoxesFixture::SetUp();
    photo = NewField(u"Photo", efsPicture);
    name = NewField(u"Full Name", efsName);
    jones = Below(top.get());
    lee = Below(top.get());
    brown = Below(jones.get());
    for (const auto& [box, person] : {std::pair{top.get(), u"John Smith"}, std::pair{jones.get(), u"Ann Jones"},
                                      std::pair{lee.get(), u"Kim Lee"}, std::pair{brown.get(), u"Bob Brown"}})
      SetValue(box, name, person);
    for (const char* last : {"Smith", "Jones", "Brown"}) {
      QImage picture(96, 96, QImage::Format_RGB32);
      picture.fill(QColor(20, 120, 200));
      ASSERT_TRUE(picture.save(QString::fromStdString((folder.Path() / (std::string(last) + ".png")).string())));
    }
  }
  LONG NewField(const char16_t* title, EFieldSchema schema) {
    XPtr<XChFieldDef> field;
    project->CreateFieldDef(&field, -1);
    project->ExecuteCommand(XCommand(title, static_cast<vlx::XObj*>(field.get())));
    XPropAuto<CPropT<CFieldDefStyle, XP_FIELD_DEF>> style(CFieldDefStyle::M_SCHEMA);
    style.schema = schema;
    project->ExecuteCommand(XCommand(&style, static_cast<vlx::XObj*>(field.get())));
    // Every box shows it.
    project->ExecuteCommand(XCommand(kAddMembersCode, field.get(), static_cast<vlx::XObj*>(chart.get())));
    return field->GetId();
  }
  void StoreRule(unsigned level, PhotoManager::EPHGTargetType target, PhotoManager::EPHGStoreType store,
                 const CString& base) {
    PhotoManager::CPhotoMgr manager(chart.get());
    PhotoManager::CPhotoGenInfo7* rule = manager.GetGenInfo(photo);
    rule->generationFieldId = name;
    rule->fileType = 7;
    rule->targetType = target;
    rule->storeType = store;
    rule->location = base;
    manager.SetLevel(level);
    manager.SaveInfo();
  }
  CString Folder() const { return FromUtf8(folder.Path().string() + "/"); }
  XPtr<XChField> PhotoField(XChPosition* box) const {
    XPtr<XChField> field;
    box->GetField(photo, &field);
    return field;
  }
  // The picture the box's photo field holds, or null.
  XPtr<vlxpu::IPUPicture> Picture(XChPosition* box) const {
    XPtr<XChField> field = PhotoField(box);
    XPtr<XChFieldVal> value;
    XVariant held;
    if (!field || !field->GetFieldVal(&value) || !value) return nullptr;
    auto* stored = dynamic_cast<XObject*>(value.get());
    if (!stored || !stored->GetValue(&held) || held.Tag() != XVariant::kObject) return nullptr;
    return XPtr<vlxpu::IPUPicture>(dynamic_cast<vlxpu::IPUPicture*>(held.GetObject()));
  }
  BYTE KindOf(XChPosition* box) const {
    XPtr<vlxpu::IPUPicture> picture = Picture(box);
    return picture ? picture->GetKind() : BYTE(0);
  }

  ftptest::CTempFolder folder;
  LONG photo = -1, name = -1;
  XPtr<XChPosition> jones, lee, brown;
};
