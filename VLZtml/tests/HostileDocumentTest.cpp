// Documents from other tools are outside input: nothing they name outside themselves is read.
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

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

}  // namespace
