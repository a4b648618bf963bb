#pragma once
// The project's cache of shared format records: per record class its creator, its next key and
// the container that holds its records (the project's, which takes a record when it accepts it
// as a child). Used on the project's thread only.
#include <array>
#include <map>
#include <memory>
#include <vector>

#include "charts/formats/CDataCached.h"
#include "charts/formats/CRecordIndex.h"
#include "charts/formats/CDownloadRelay.h"

class XIFHolder;

namespace vlx {

class CDataCacher {
public:
  using Records = std::map<LONG, CDataUnknown*>;
  // Makes a record for the owner under *key and raises *key by one; null without storage.
  using Creator = CDataCached* (*)(CDataUnknown* owner, LONG* key);
  // The hash a matching record's MatchHash gives for the property.
  using PropertyHash = size_t (*)(XProperty* property);

  // How many record classes are cached.
  static constexpr size_t kClassCount = 15;

  // Where the records of a class are kept.
  class XRecordMaps {
  public:
    virtual Records* RecordsOf(LONG classId) = 0;

  protected:
    ~XRecordMaps() = default;
  };

  // Gives a cached class whose record type lies outside this library (the first-generation
  // layout) its creator for the entry's life; every project's cache uses it meanwhile.
  class CClassEntry {
  public:
    CClassEntry(LONG classId, Creator create);
    ~CClassEntry();
    CClassEntry(const CClassEntry&) = delete;
    CClassEntry& operator=(const CClassEntry&) = delete;

  private:
    LONG m_classId;
  };

  CDataCacher(CDataUnknown& project, XRecordMaps& maps);
  ~CDataCacher();
  CDataCacher(const CDataCacher&) = delete;
  CDataCacher& operator=(const CDataCacher&) = delete;

  // The record equal to the property, found in ascending key order or made, filled and attached;
  // null when the class is not cached or the record was not attached. No reference added.
  XDataUnknown* GetCached(XProperty* property, LONG classId);
  // A new, unfilled record of the class under the key (-1: the next one), with a reference;
  // null when the class is not cached, has no creator yet, or the key is taken. While a file is
  // read, a record made before it (a seeded default) gives its key up to the stored one.
  XDataUnknown* CreateCached(LONG classId, LONG key);
  // Detaches every record that only the cache still holds, records that use others first.
  void PurgeCached();
  // The records that nothing but the cache and the given holders keep, with the records only
  // those keep in turn; `held` counts the holders' references per object. None when a count
  // exceeds what a record has.
  std::vector<XDataUnknown*> KeptOnlyBy(std::map<XDataUnknown*, LONG> held);
  // The project took a child into its containers, or is about to let one go.
  void Accepted(CDataUnknown* child);
  void Removing(CDataUnknown* child);

  // Takes the host's image provider (once), then makes and attaches the project's default
  // records (key 0), the locale ones from the host's locale; false at the first that the project
  // refuses.
  bool Attach(XIFHolder* holder);
  // The project is dropped: its images report no more, and the defaults go.
  void ReleaseDefaults();

  // The project's pictures reach their images here; null without one.
  vlxpu::IPUImageProvider* Provider() const { return m_provider; }
  // Downloads start disabled: a project's addresses are fetched only once its owner allows it.
  void AllowDownloads(bool allow);
  // The listener of the project's picture downloads (not owned), and the hand-over of the
  // notifications that arrived from other threads; call both on the project's thread.
  void SetDownloadListener(vlxpu::IPUDownloadNotify* listener) { m_relay.SetListener(listener); }
  void DeliverDownloads() { m_relay.Deliver(); }

  // The cache while its project lives, for what may outlast the project (picture filters).
  std::weak_ptr<CDataCacher> Handle() const { return m_handle; }

  static bool IsFormatClass(LONG classId);
  // Whether records of the class can be made: a cached class with a creator.
  static bool CanCreate(LONG classId);

  template <class T>
  static CDataCached* Make(CDataUnknown* owner, LONG* key) {
    auto* made = new T(owner, *key);
    if (made) ++*key;
    return made;
  }

private:
  struct Entry {
    Creator create = nullptr;
    PropertyHash hash = nullptr;
    LONG nextKey = 1;
    CRecordIndex index;
  };

  Entry* entryOf(LONG classId);
  // The index of a record's class; null for any other object.
  CRecordIndex* indexOf(CDataUnknown* child, CDataCached** record);
  static Creator creatorOf(LONG classId, Creator own);
  CDataCached* make(LONG classId, Entry& entry, LONG key);
  bool moveAside(Entry& entry, Records& records, LONG key);

  CDataUnknown& m_project;
  XRecordMaps& m_maps;
  std::array<Entry, kClassCount> m_classes;  // in the order of the cached classes' table
  // Page format, picture, first-generation layout (only while its class has a creator), amount,
  // money and arrow end.
  std::array<XPtr<CDataCached>, 6> m_defaults;
  vlxpu::IPUImageProvider* m_provider = nullptr;
  CDownloadRelay m_relay;
  std::shared_ptr<CDataCacher> m_handle{this, [](CDataCacher*) {}};  // owns nothing
};

}  // namespace vlx
