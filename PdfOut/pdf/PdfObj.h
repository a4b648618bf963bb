#pragma once
// The PDF object tree and its writer: objects are numbered when first referenced, written into
// the holder's in-memory stream once complete, and the holder adds the cross-reference table and
// trailer at the end. Strings are byte strings in the file's own encoding.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class CPdfHolder;
class CPdfResources;
class IFltr;

// Fixed notation with `decimals` places (6 for -1), trailing zeros and a bare point removed. A
// value that is not finite is written as 0, so no operand can be NaN or infinite.
std::string FormatReal(double value, int decimals);
// The same appended to `out`.
void AppendReal(std::string& out, double value, int decimals);
// The standard stream form of a double: six significant digits.
std::string StreamReal(double value);

class CPdfObj {
public:
  explicit CPdfObj(CPdfHolder* holder) : m_holder(holder) {}
  virtual ~CPdfObj() = default;
  CPdfObj(const CPdfObj&) = delete;
  CPdfObj& operator=(const CPdfObj&) = delete;

  // The value without the "n 0 obj" wrapper.
  virtual void WriteBody(std::string& out) = 0;
  // Objects that may only be written at the very end (page tree, catalog).
  virtual bool IsDeferred() const { return false; }
  // Fonts are finished at the end, once every page has told them its characters.
  virtual bool IsFont() const { return false; }
  virtual void FinishFont() {}

  // The indirect form; nothing for a direct or an already written object.
  void Write(std::string& out);
  void MakeIndirect();
  // Appends "n 0 R", numbering the object first.
  void GetRef(std::string& out, bool blank = false, bool newline = false);
  std::string Ref();
  int Number() const { return m_number; }
  size_t Offset() const { return m_offset; }
  bool IsWritten() const { return m_offset != 0; }
  CPdfHolder* Holder() const { return m_holder; }

private:
  friend class CPdfHolder;
  CPdfHolder* m_holder;
  int m_number = 0;
  size_t m_offset = 0;
  uint64_t m_made = 0;   // the order the holder made its objects in
  bool m_owned = false;  // made by the holder
};

class CPdfDictionary : public CPdfObj {
public:
  class CEntry {
  public:
    explicit CEntry(std::string key) : m_key(std::move(key)) {}
    virtual ~CEntry() = default;
    const std::string& GetKey() const { return m_key; }
    virtual std::string GetValue() const = 0;

  private:
    std::string m_key;
  };

  CPdfDictionary(CPdfHolder* holder, std::string typeName = std::string())
      : CPdfObj(holder), m_type(std::move(typeName)) {}
  void WriteBody(std::string& out) override;

  void AddReal(const std::string& key, double value);
  void AddInt(const std::string& key, long long value);
  void AddName(const std::string& key, const std::string& name);
  // `text` is already escaped.
  void AddString(const std::string& key, const std::string& text);
  // Lower-left x, y, upper-right x, y.
  void AddRect(const std::string& key, double x0, double y0, double x1, double y1);
  void AddRef(const std::string& key, CPdfObj* object);
  // Any value in its written form.
  void AddRaw(const std::string& key, const std::string& value);

protected:
  // Entries that only exist once the object is complete are entered here.
  virtual void BeforeEntries() {}
  virtual void WriteEntries(std::string& out);
  virtual void WriteStreamKeys(std::string&) {}

private:
  std::string m_type;
  std::vector<std::unique_ptr<CEntry>> m_entries;
};

class CPdfDictEntry : public CPdfDictionary::CEntry {
public:
  enum Kind { Real = 1, Int = 2, Rect = 4, Name = 5, String = 6, Reference = 7 };
  CPdfDictEntry(std::string key, Kind kind, std::string text)
      : CEntry(std::move(key)), m_kind(kind), m_text(std::move(text)) {}
  std::string GetValue() const override { return m_text; }
  Kind GetKind() const { return m_kind; }

private:
  Kind m_kind;
  std::string m_text;
};

// Plain text, a name or a string, each followed by a newline.
class CPdfSimpleObj : public CPdfObj {
public:
  enum Kind { Nothing = 0, Text = 2, Name = 4, String = 5 };
  CPdfSimpleObj(CPdfHolder* holder, Kind kind, std::string text = std::string())
      : CPdfObj(holder), m_kind(kind), m_text(std::move(text)) {}
  void WriteBody(std::string& out) override;
  void SetText(std::string text) { m_text = std::move(text); }
  const std::string& GetText() const { return m_text; }

protected:
  Kind m_kind;
  std::string m_text;
};

// An array of integers, broken into lines of about 240 bytes.
class CPdfIV : public CPdfObj {
public:
  CPdfIV(CPdfHolder* holder, std::vector<int> values) : CPdfObj(holder), m_values(std::move(values)) {}
  void WriteBody(std::string& out) override;

private:
  std::vector<int> m_values;
};

class CPdfStreamedObj : public CPdfDictionary {
public:
  // `shared`: the resources of another object (only numbered here); without one and with
  // `ownResources`, the stream gets resources of its own.
  CPdfStreamedObj(CPdfHolder* holder, std::string typeName, CPdfResources* shared, bool ownResources);
  ~CPdfStreamedObj() override;
  void WriteBody(std::string& out) override;

  void SetFilter(std::unique_ptr<IFltr> filter);
  // Flate, wrapped by ASCII85 when `ascii` is true and the options allow it.
  void SetFlate(bool ascii, bool asciiAllowed, size_t bufferSize);
  void SetAscii85(bool asciiAllowed);
  IFltr* Filter() const { return m_filter.get(); }
  CPdfResources* Resources() const { return m_resources; }

  // Bytes through the filter, or straight into the stream without one.
  void WriteFiltered(const void* bytes, size_t count, bool last);

protected:
  virtual void WriteData() = 0;
  void WriteStreamKeys(std::string& out) override;

private:
  CPdfResources* m_resources = nullptr;
  CPdfSimpleObj* m_length = nullptr;
  std::unique_ptr<IFltr> m_filter;
};

class CPdfCatalog;

// Where a document goes piece by piece as it is made, so that finished pages need not be held in
// memory; `Patch` mends bytes already handed over.
class IPdfSink {
public:
  virtual ~IPdfSink() = default;
  virtual bool Append(const char* bytes, size_t count) = 0;
  virtual bool Patch(size_t offset, const char* bytes, size_t count) = 0;
};

class CPdfHolder {
public:
  CPdfHolder();
  virtual ~CPdfHolder();
  CPdfHolder(const CPdfHolder&) = delete;
  CPdfHolder& operator=(const CPdfHolder&) = delete;

  // Makes an object that the holder owns.
  template <class T, class... Args>
  T* Make(Args&&... args) {
    // The slot is taken first: objects made while this one is built come after it.
    const size_t at = m_objects.size();
    const uint64_t made = m_made++;
    m_objects.emplace_back();
    try {
      auto object = std::make_unique<T>(this, std::forward<Args>(args)...);
      T* raw = object.get();
      m_objects[at] = std::move(object);
      Owned(raw, made);
      return raw;
    } catch (...) {
      m_objects.erase(m_objects.begin() + long(at));
      throw;
    }
  }

  void AssignNumber(CPdfObj* object);
  void WriteHeader(int version);
  bool HeaderWritten() const { return m_headerWritten; }
  void WriteReadyObjects();
  // Writes every numbered object; returns their count plus one.
  int WriteAll();
  // The whole file: the objects, cross-reference table and trailer. Empty without a header. With
  // a sink, what it has not been handed yet goes there, and the rest is returned.
  std::string Finish();

  // Later Flush calls and Finish hand the written objects to `sink` (not owned); offsets still
  // count from the file's start.
  void StreamTo(IPdfSink* sink) { m_sink = sink; }
  IPdfSink* Sink() const { return m_sink; }
  // Hands what is written so far to the sink; false once it failed, and the output is then
  // dropped.
  bool Flush();
  bool SinkFailed() const { return m_sinkFailed; }
  // Bytes written so far, the flushed ones included.
  size_t Tell() const { return m_flushed + m_out.size(); }
  // Where a string that objects are written into begins in the file.
  size_t BaseOf(const std::string& out) const { return &out == &m_out ? m_flushed : 0; }

  CPdfCatalog* Catalog() const { return m_catalog; }
  class COutlineDict* GetOutlines();

  // Where content operators go; the previous target is returned.
  std::string* SetCurrentStream(std::string* stream);
  std::string* CurrentStream() const { return m_current; }
  void WriteRaw(const void* bytes, size_t count);
  std::string& Output() { return m_out; }

private:
  void Owned(CPdfObj* object, uint64_t made);

  std::vector<std::unique_ptr<CPdfObj>> m_objects;
  uint64_t m_made = 0;
  // Numbered objects that may still be written before the end, so that each page's writing does
  // not walk every object of the document.
  std::vector<CPdfObj*> m_ready;
  CPdfCatalog* m_catalog = nullptr;
  int m_next = 1;
  std::string m_out;
  std::string* m_current = &m_out;
  bool m_headerWritten = false;
  IPdfSink* m_sink = nullptr;
  size_t m_flushed = 0;
  bool m_sinkFailed = false;
};
