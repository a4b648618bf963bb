// Documents from other tools are outside input: nothing they name outside themselves is read, and
// an oversized value is refused before the rest of the document is taken in.
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "MarkupDump.h"
#include "MarkupFixture.h"

namespace {

using namespace markupfixture;

TEST(HostileMarkup, AnExternalEntityIsNotExpanded) {
  const std::filesystem::path secret = std::filesystem::temp_directory_path() / ("markup-secret-" + std::to_string(getpid()));
  std::ofstream(secret) << "TOPSECRET";
  CNullHost host;
  XPtr<XProject> sample = SampleProject(&host);
  int saved = -1;
  std::string document = SaveMarkup(sample.get(), saved);
  ASSERT_EQ(saved, 0);
  // The first name value becomes a reference to an entity declared as the local file.
  const std::string head = "<?xml version=\"1.0\" encoding=\"windows-1252\"?>\n";
  document.replace(0, head.size(),
                   head + "<!DOCTYPE ztml:chart [<!ENTITY leak SYSTEM \"file://" + secret.string() + "\">]>\n");
  const size_t at = document.find("<ztml:fieldTextValue fieldDefRef=\"FldDef_0\"");
  ASSERT_NE(at, std::string::npos);
  const size_t end = document.find("/>", at);
  ASSERT_NE(end, std::string::npos);
  document.replace(end, 2, ">&leak;</ztml:fieldTextValue>");
  XPtr<XProject> opened;
  const int result = OpenMarkup(document, &host, &opened);
  EXPECT_TRUE(result == 0 || result == 154 || result == 106) << result;
  if (opened) EXPECT_EQ(DumpChart(opened.get()).find("TOPSECRET"), std::string::npos);
  std::filesystem::remove(secret);
}

// A listener on 127.0.0.1 that only notes whether anyone connected.
class CLoopbackListener {
public:
  CLoopbackListener() : m_socket(socket(AF_INET, SOCK_STREAM, 0)) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof address;
    if (m_socket < 0 || bind(m_socket, reinterpret_cast<sockaddr*>(&address), size) != 0 || listen(m_socket, 4) != 0 ||
        getsockname(m_socket, reinterpret_cast<sockaddr*>(&address), &size) != 0)
      return;
    m_port = ntohs(address.sin_port);
  }
  ~CLoopbackListener() {
    if (m_socket >= 0) close(m_socket);
  }
  CLoopbackListener(const CLoopbackListener&) = delete;
  CLoopbackListener& operator=(const CLoopbackListener&) = delete;

  int Port() const { return m_port; }
  bool WasCalled() const {
    pollfd waiting{m_socket, POLLIN, 0};
    return poll(&waiting, 1, 0) > 0;
  }

private:
  int m_socket;
  int m_port = 0;
};

// Opening makes the linked photo from its address without requesting it.
TEST(HostileMarkup, ALinkedPhotoIsNotRequestedOnOpen) {
  CLoopbackListener listener;
  ASSERT_NE(listener.Port(), 0);
  std::stringstream written;
  written << std::ifstream("fuzz/corpus/MarkupReadFuzz/fixture.ztml", std::ios::binary).rdbuf();
  std::string document = written.str();
  const std::string linked = "http://127.0.0.1:9/", local = "http://127.0.0.1:" + std::to_string(listener.Port()) + "/";
  const size_t at = document.find(linked);
  ASSERT_NE(at, std::string::npos);
  document.replace(at, linked.size(), local);
  CNullHost host;
  XPtr<XProject> opened;
  ASSERT_EQ(OpenMarkup(document, &host, &opened), 0);
  EXPECT_NE(DumpChart(opened.get()).find("picture 2 " + local + "photos/bea.jpg"), std::string::npos);
  EXPECT_FALSE(listener.WasCalled());
}

// A document of one root element whose attribute runs over 100 MB; it counts what is taken from it.
class COverlongAttribute : public XReadBytes {
public:
  long readBytes(long count, void* buffer) override {
    auto* out = static_cast<char*>(buffer);
    long made = 0;
    for (; made < count && m_taken < kSize; ++made, ++m_taken) {
      const size_t tail = kSize - m_taken;
      out[made] = m_taken < kHead.size() ? kHead[m_taken] : tail <= kTail.size() ? kTail[kTail.size() - tail] : 'x';
    }
    return made;
  }
  bool closeRead(long) override { return true; }
  bool renewRead() override { return false; }
  size_t Taken() const { return m_taken; }

  static constexpr size_t kSize = size_t(100) << 20;

private:
  static constexpr std::string_view kHead =
      "<?xml version=\"1.0\" encoding=\"windows-1252\"?>\n<ztml:chart xmlns:ztml=\"urn:velmora:ztml\" note=\"";
  static constexpr std::string_view kTail = "\"/>";
  size_t m_taken = 0;
};

TEST(HostileMarkup, AnOverlongValueIsRefusedBeforeTheRestIsRead) {
  RegisterMarkup();
  COverlongAttribute source;
  CNullHost host;
  XPtr<XProject> opened;
  EXPECT_EQ(XOpenProject(&opened, &host, &source, eflAny, u".ztml"), 106);
  EXPECT_LT(source.Taken(), size_t(12) << 20);
}

}  // namespace
