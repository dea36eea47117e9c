// Manifests come from archives, that is from outside: the parser must read
// nothing but the text it is given.

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <string>
#include <thread>

#include "manifest/manifest_loader.h"
#include "manifest/manifest_parser.h"
#include "manifest_test_support.h"
#include "support/temp_dir.h"

using namespace manifest_test;
using zantest::TempDir;

namespace {

// Counts the connections made to a port on 127.0.0.1 while it lives.
class LoopbackListener {
 public:
  LoopbackListener() {
    fd_ = socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof address;
    if (fd_ < 0 || bind(fd_, reinterpret_cast<sockaddr*>(&address), size) != 0 ||
        listen(fd_, 8) != 0 ||
        getsockname(fd_, reinterpret_cast<sockaddr*>(&address), &size) != 0) {
      throw std::runtime_error("cannot listen on 127.0.0.1");
    }
    port_ = ntohs(address.sin_port);
    thread_ = std::thread([this] { run(); });
  }
  ~LoopbackListener() {
    stop_ = true;
    thread_.join();
    close(fd_);
  }
  int port() const { return port_; }
  int connections() const { return connections_; }

  // Connects once, to show that the listener does see a connection.
  void connectOnce() const {
    int client = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(static_cast<uint16_t>(port_));
    connect(client, reinterpret_cast<sockaddr*>(&address), sizeof address);
    for (int i = 0; i < 200 && connections_ == 0; ++i) usleep(5000);
    close(client);
  }

 private:
  void run() {
    while (!stop_) {
      pollfd p{fd_, POLLIN, 0};
      if (poll(&p, 1, 20) > 0) {
        int accepted = accept(fd_, nullptr, nullptr);
        if (accepted >= 0) {
          ++connections_;
          close(accepted);
        }
      }
    }
  }

  int fd_ = -1;
  int port_ = 0;
  std::atomic<bool> stop_{false};
  std::atomic<int> connections_{0};
  std::thread thread_;
};

}  // namespace

TEST(ManifestSafety, ExternalEntityNamingALocalFileIsRefused) {
  TempDir dir;
  const std::string secret = dir.write("secret.txt", "SECRET-MARKER");
  const std::string text =
      replaced(fixture("external_entity_file.xml"), "@SECRET_URI@", "file://" + secret);
  EXPECT_EQ(loadText(text), nullptr);

  // The same with a path relative to a manifest file lying beside the secret.
  const std::string manifest = dir.write(
      "manifest.xml", replaced(fixture("external_entity_file.xml"), "@SECRET_URI@", "secret.txt"));
  EXPECT_EQ(zan::loadManifestFileToComponentData("u", manifest.c_str()), nullptr);

  // Declared but never used is refused all the same.
  std::string unused = replaced(text, "<session-key>&secret;</session-key>",
                                "<session-key>s</session-key>");
  EXPECT_EQ(loadText(unused), nullptr);
}

TEST(ManifestSafety, NothingIsFetchedFromTheNetwork) {
  LoopbackListener listener;
  const std::string port = std::to_string(listener.port());
  const std::string url = "http://127.0.0.1:" + port;
  struct Case { const char* what; std::string text; bool gives_record; };
  const Case cases[] = {
      {"external DTD", replaced(fixture("external_dtd_loopback.xml"), "@PORT@", port), false},
      {"external parameter entity",
       replaced(fixture("external_parameter_entity_loopback.xml"), "@PORT@", port), false},
      {"schema location hint, an unknown attribute",
       replaced(fixture("minimal.xml"), "<manifest default-config=\"c\">",
                "<manifest xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\""
                " xsi:noNamespaceSchemaLocation=\"" + url + "/m.xsd\" default-config=\"c\">"),
       true},
      {"XInclude, an unknown root child",
       replaced(fixture("minimal.xml"), "</manifest>",
                "<xi:include xmlns:xi=\"http://www.w3.org/2001/XInclude\" href=\"" + url +
                    "/x.xml\"/></manifest>"),
       false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(loadText(c.text) != nullptr, c.gives_record) << c.what;
  }
  EXPECT_EQ(listener.connections(), 0);
  listener.connectOnce();
  EXPECT_EQ(listener.connections(), 1) << "the listener itself must see connections";
}

TEST(ManifestSafety, EntityExpansionBombIsRefused) {
  EXPECT_EQ(loadText(fixture("entity_bomb.xml")), nullptr);
}

namespace {

// The minimal manifest with `depth` nested elements of a kind no reader
// looks at just inside its root, which itself is one level.
std::string nestedManifest(int depth) {
  std::string nest;
  for (int i = 1; i < depth; ++i) nest += "<x>";
  for (int i = 1; i < depth; ++i) nest += "</x>";
  return replaced(fixture("minimal.xml"), "</manifest>", nest + "</manifest>");
}

}  // namespace

bool withinBounds(const std::string& text) { return zan::manifestTextWithinBounds(text.c_str()); }

TEST(ManifestSafety, NestingIsBoundedBeforeTheDocumentIsParsed) {
  EXPECT_TRUE(withinBounds(nestedManifest(1000))) << "as deep as allowed";
  EXPECT_FALSE(withinBounds(nestedManifest(1001)));
  EXPECT_FALSE(withinBounds(nestedManifest(100000)));
  EXPECT_EQ(loadText(nestedManifest(100000)), nullptr);
  TempDir tmp;
  EXPECT_EQ(
      zan::loadManifestFileToComponentData("u", tmp.write("m.xml", nestedManifest(100000)).c_str()),
      nullptr);
}

TEST(ManifestSafety, NestingThroughEntitiesCountsToo) {
  // Each entity nests 400 deep and holds the next: 1,200 in all.
  std::string open, close;
  for (int i = 0; i < 400; ++i) open += "<x>", close += "</x>";
  const std::string doctype = "<!DOCTYPE manifest [<!ENTITY c \"" + open + close +
                              "\"><!ENTITY b \"" + open + "&c;" + close + "\"><!ENTITY a \"" +
                              open + "&b;" + close + "\">]>";
  const std::string minimal = fixture("minimal.xml");
  EXPECT_TRUE(withinBounds(doctype + replaced(minimal, "</manifest>", "&c;</manifest>")));
  EXPECT_FALSE(withinBounds(doctype + replaced(minimal, "</manifest>", "&a;</manifest>")));
}

TEST(ManifestSafety, ATextLargerThanAnyManifestIsRefusedUnread) {
  const std::string minimal = fixture("minimal.xml");
  const std::size_t pad = zan::kManifestSizeLimit - minimal.size() - 7;
  const std::string fits =
      replaced(minimal, "</manifest>", "<!--" + std::string(pad, ' ') + "-->" + "</manifest>");
  ASSERT_EQ(fits.size(), zan::kManifestSizeLimit);
  EXPECT_NE(loadText(fits), nullptr);
  EXPECT_FALSE(withinBounds(fits + " "));
  EXPECT_EQ(loadText(fits + " "), nullptr);
}
