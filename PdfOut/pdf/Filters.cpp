#include "pdf/Filters.h"

#include <zlib.h>

#include <csetjmp>
#include <cstdio>
#include <stdexcept>

// jpeglib.h needs FILE and size_t declared before it.
#include <jpeglib.h>

#include "pdf/PdfObj.h"

void CFilter::Begin() {
  m_buffer.reserve(m_bufferSize);
  if (m_wrapper) m_wrapper->Begin();
}

void CFilter::End() {
  if (m_wrapper) m_wrapper->End();
}

void CFilter::AddAscii85(size_t bufferSize) {
  if (m_wrapper) m_wrapper->End();
  m_wrapper = std::make_unique<NsFltr::CAscii85Filter>(m_holder, bufferSize);
}

void CFilter::Emit(const uint8_t* bytes, size_t count, bool last) {
  if (m_wrapper)
    m_wrapper->Write(bytes, count, last);
  else
    m_holder->WriteRaw(bytes, count);
}

void CFilter::Flush(bool last) {
  Emit(m_buffer.data(), m_buffer.size(), last);
  m_buffer.clear();
}

namespace NsFltr {

void CAscii85Filter::Char(char c) {
  Put(static_cast<uint8_t>(c));
  if (++m_column == 75) {
    Put('\n');
    m_column = 0;
  }
}

void CAscii85Filter::Group(const uint8_t* group, size_t chars) {
  const uint32_t n = uint32_t(group[0]) << 24 | uint32_t(group[1]) << 16 | uint32_t(group[2]) << 8 | group[3];
  if (n == 0 && chars == 5) return Char('z');
  char digits[5];
  uint32_t rest = n;
  for (int i = 4; i >= 0; --i) {
    digits[i] = char(rest % 85 + 33);
    rest /= 85;
  }
  // A whole group that ends before the line does goes in at once.
  if (chars == 5 && m_column + 5 < 75) {
    m_buffer.insert(m_buffer.end(), digits, digits + 5);
    m_column += 5;
    if (m_buffer.size() >= m_bufferSize) Flush(false);
    return;
  }
  for (size_t i = 0; i < chars; ++i) Char(digits[i]);
}

void CAscii85Filter::Write(const uint8_t* bytes, size_t count, bool last) {
  if (m_finished) return;
  size_t i = 0;
  for (; m_leftCount && i < count; ++i) {
    m_left[m_leftCount++] = bytes[i];
    if (m_leftCount == 4) {
      Group(m_left, 5);
      m_leftCount = 0;
    }
  }
  for (; i + 4 <= count; i += 4) Group(bytes + i, 5);
  for (; i < count; ++i) m_left[m_leftCount++] = bytes[i];
  if (!last) return;
  if (m_leftCount) {
    for (size_t k = m_leftCount; k < 4; ++k) m_left[k] = 0;
    Group(m_left, m_leftCount + 1);
    m_leftCount = 0;
  }
  if (75 - m_column < 3 && m_column) {
    Put('\n');
    m_column = 0;
  }
  m_buffer.insert(m_buffer.end(), {'~', '>', '\n'});
  m_finished = true;
  Flush(true);
}

void CAscii85Filter::End() {
  if (!m_finished) Write(nullptr, 0, true);
  CFilter::End();
}

// Page operators repeat themselves: the second level keeps most of the default level's gain in a
// third of its time, as fast as the first level and a tenth smaller.
constexpr int kFlateLevel = 2;

struct CFlateFilter::Stream {
  z_stream z{};
  bool open = false;
};

CFlateFilter::CFlateFilter(CPdfHolder* holder, size_t bufferSize) : CFilter(holder, bufferSize) {}

CFlateFilter::~CFlateFilter() {
  if (m_z && m_z->open) deflateEnd(&m_z->z);
}

void CFlateFilter::Begin() {
  CFilter::Begin();
  m_z = std::make_unique<Stream>();
  if (deflateInit_(&m_z->z, kFlateLevel, ZLIB_VERSION, int(sizeof(z_stream))) != Z_OK)
    throw std::bad_alloc();
  m_z->open = true;
  m_buffer.resize(m_bufferSize);
  m_z->z.next_out = m_buffer.data();
  m_z->z.avail_out = uInt(m_bufferSize);
}

void CFlateFilter::Deflate(const uint8_t* bytes, size_t count, int flush) {
  z_stream& z = m_z->z;
  z.next_in = const_cast<Bytef*>(bytes);
  z.avail_in = uInt(count);
  for (;;) {
    if (z.avail_out == 0) {
      Emit(m_buffer.data(), m_bufferSize, false);
      z.next_out = m_buffer.data();
      z.avail_out = uInt(m_bufferSize);
    }
    const int result = deflate(&z, flush);
    if (flush == Z_FINISH ? result == Z_STREAM_END : (z.avail_in == 0 && z.avail_out != 0)) break;
  }
}

void CFlateFilter::Write(const uint8_t* bytes, size_t count, bool last) {
  if (m_finished || !m_z) return;
  Deflate(bytes, count, last ? Z_FINISH : Z_NO_FLUSH);
  if (!last) return;
  Emit(m_buffer.data(), m_bufferSize - m_z->z.avail_out, true);
  deflateEnd(&m_z->z);
  m_z->open = false;
  m_finished = true;
}

void CFlateFilter::End() {
  if (!m_finished) Write(nullptr, 0, true);
  CFilter::End();
}

struct CJPegFilter::Compressor {
  jpeg_compress_struct info{};
  jpeg_error_mgr errors{};
  jpeg_destination_mgr destination{};
  jmp_buf failed;
  CJPegFilter* owner = nullptr;
  bool started = false;

  static void OnError(j_common_ptr info) {
    auto* self = reinterpret_cast<Compressor*>(reinterpret_cast<char*>(info) - offsetof(Compressor, info));
    longjmp(self->failed, 1);
  }
  static void Init(j_compress_ptr info) {
    auto* self = reinterpret_cast<Compressor*>(reinterpret_cast<char*>(info) - offsetof(Compressor, info));
    self->destination.next_output_byte = self->owner->m_buffer.data();
    self->destination.free_in_buffer = self->owner->m_bufferSize;
  }
  static boolean Empty(j_compress_ptr info) {
    auto* self = reinterpret_cast<Compressor*>(reinterpret_cast<char*>(info) - offsetof(Compressor, info));
    self->owner->Emit(self->owner->m_buffer.data(), self->owner->m_bufferSize, false);
    Init(info);
    return TRUE;
  }
  static void Term(j_compress_ptr info) {
    auto* self = reinterpret_cast<Compressor*>(reinterpret_cast<char*>(info) - offsetof(Compressor, info));
    self->owner->Emit(self->owner->m_buffer.data(), self->owner->m_bufferSize - self->destination.free_in_buffer, true);
  }
};

CJPegFilter::CJPegFilter(CPdfHolder* holder, size_t bufferSize, int width, int height, bool gray, int level)
    : CFilter(holder, bufferSize), m_width(width), m_height(height), m_gray(gray), m_level(level) {}

CJPegFilter::~CJPegFilter() {
  if (m_jpeg && m_jpeg->started) jpeg_destroy_compress(&m_jpeg->info);
}

int CJPegFilter::Quality(int level) {
  switch (level) {
    case 2: return 80;
    case 3: return 60;
    case 4: return 40;
    case 5: return 20;
    default: return 100;
  }
}

void CJPegFilter::Begin() {
  CFilter::Begin();
  m_buffer.resize(m_bufferSize);
  m_jpeg = std::make_unique<Compressor>();
  Compressor& c = *m_jpeg;
  c.owner = this;
  c.info.err = jpeg_std_error(&c.errors);
  c.errors.error_exit = Compressor::OnError;
  if (setjmp(c.failed)) throw std::runtime_error("JPEG compression failed");
  jpeg_create_compress(&c.info);
  c.started = true;
  c.destination.init_destination = Compressor::Init;
  c.destination.empty_output_buffer = Compressor::Empty;
  c.destination.term_destination = Compressor::Term;
  c.info.dest = &c.destination;
  c.info.image_width = JDIMENSION(m_width);
  c.info.image_height = JDIMENSION(m_height);
  c.info.input_components = m_gray ? 1 : 3;
  c.info.in_color_space = m_gray ? JCS_GRAYSCALE : JCS_RGB;
  jpeg_set_defaults(&c.info);
  jpeg_set_quality(&c.info, Quality(m_level), TRUE);
  jpeg_start_compress(&c.info, TRUE);
}

void CJPegFilter::Write(const uint8_t* bytes, size_t count, bool) {
  if (!m_jpeg || m_rows >= m_height) return;
  const size_t rowBytes = size_t(m_width) * (m_gray ? 1 : 3);
  if (count < rowBytes) return;
  if (setjmp(m_jpeg->failed)) throw std::runtime_error("JPEG compression failed");
  JSAMPROW row = const_cast<JSAMPROW>(bytes);
  jpeg_write_scanlines(&m_jpeg->info, &row, 1);
  ++m_rows;
}

void CJPegFilter::End() {
  if (m_jpeg && m_jpeg->started) {
    if (setjmp(m_jpeg->failed)) throw std::runtime_error("JPEG compression failed");
    if (m_rows == m_height) jpeg_finish_compress(&m_jpeg->info);
    jpeg_destroy_compress(&m_jpeg->info);
    m_jpeg->started = false;
  }
  CFilter::End();
}

void CRleFilter::WriteRun() {
  if (m_run.empty()) return;
  if (m_repeat) {
    Put(uint8_t(257 - m_run.size()));
    Put(m_run[0]);
  } else {
    Put(uint8_t(m_run.size() - 1));
    for (uint8_t b : m_run) Put(b);
  }
  m_run.clear();
}

void CRleFilter::Write(const uint8_t* bytes, size_t count, bool) {
  for (size_t i = 0; i < count; ++i) {
    const uint8_t b = bytes[i];
    if (m_run.size() == 128) WriteRun();
    if (m_run.empty()) {
      m_repeat = false;
      m_run.push_back(b);
    } else if (!m_repeat) {
      if (b == m_run.back()) {
        m_run.pop_back();
        WriteRun();
        m_repeat = true;
        m_run.assign(2, b);
      } else {
        m_run.push_back(b);
      }
    } else if (b != m_run[0]) {
      WriteRun();
      m_repeat = false;
      m_run.push_back(b);
    } else {
      m_run.push_back(b);
    }
  }
}

void CRleFilter::End() {
  WriteRun();
  Put(128);
  Flush(true);
  CFilter::End();
}

}  // namespace NsFltr
