/*
 * Sends requests over real sockets to a running server and checks framing, limits, static files
 * and behaviour towards slow or broken clients. Well-formed requests go through one call that
 * sends and receives, while raw text is sent where the exact bytes or their timing matter. Answers
 * are mostly compared as a summary of status and body, and reading the remainder as empty shows
 * that the server has closed the connection without sending more. Several tests also compare the
 * server's log, which may tell more than the client is told.
 */
#include "platform/files.hpp"
#include "support/api.hpp"

namespace velmora {
namespace {

namespace fs = std::filesystem;

// The quotes belong to the body, which is a JSON string.
const std::string version = R"(200 "velmora_api v0.1.0")";
// Stops after the request line, so a user must add the headers, if any, and the blank line.
const std::string getVersion = "GET /api/version HTTP/1.1\r\n";
const std::string postLogin = "POST /api/auth-token HTTP/1.1\r\n";
// Includes the blank line that ends the headers. Further headers have to come before it, and what
// follows is the body.
const std::string chunked = "Transfer-Encoding: chunked\r\n\r\n";
const std::string html = "Content-Type: text/html;charset=utf-8";

struct Http : testing::Test, TestDatabase {
  // Sets the mode explicitly, so that it does not depend on the umask. The server looks at the
  // mode when it decides whether to hand out a file.
  void publish(const std::string& name, const std::string& content, fs::perms permissions = fs::perms(0644)) {
    const fs::path file = server.directory.path / name;
    create_directories(file.parent_path());
    writeFile(file, content);
    fs::permissions(file, permissions);
  }

  // Declared before the client, which connects to its port. The database it receives is a base of
  // this fixture and hence already complete.
  TestServer server{*this};
  Client client{server.port};
};

TEST_F(Http, AnswersAndLogsARequest) {
  const Response response = client.request("GET /api/version?x=1");
  // The length of 20 is the 18 characters of the name and version plus two quotes.
  EXPECT_THAT(response.head, ElementsAre("HTTP/1.1 200 OK", "Content-Length: 20", "Server: velmora_api/0.1.0",
                                         MatchesRegex("Date: ..., [0-9]{2} ... 2[0-9]{3} [0-9:]{8} GMT"),
                                         "Content-Type: application/json"));
  EXPECT_EQ(response.summary(), version);
  // The log shows the path after the prefix /api has been taken off, and without the query.
  EXPECT_TRUE(server.logs("\nDEBUG GET /version\nDEBUG   200 OK Content-Type: application/json\n"));
  // The date has a resolution of one second, so repeated requests must bring a new one soon. A
  // value computed once and kept would never differ.
  EXPECT_TRUE(eventually([&] { return client.request("GET /api/version").header("Date") != response.header("Date"); }));
}

TEST_F(Http, AnswersPipelinedRequestsInOrderAfterAHalfClose) {
  // The route for GET does not answer HEAD, hence 404. The unknown method has a body of two bytes,
  // which must be skipped along with the stray line break after it, or the third request would be
  // misread.
  client.send("HEAD /api/version HTTP/1.1\r\n\r\nBREW /api/version HTTP/1.1\r\nContent-Length: 2\r\n\r\n{}\r\n" +
              getVersion + "\r\n");
  // Closes only the sending side. The server sees the end of input but still owes three answers,
  // and it closes after the last.
  client.finishSending();
  EXPECT_EQ(client.receiveHead().status, 404);
  EXPECT_EQ(client.receive().summary(), "501 501 Not Implemented");
  EXPECT_EQ(client.receive().summary(), version);
  EXPECT_EQ(client.receiveRest(), "");
}

TEST_F(Http, ClosesWhenTheClientAsks) {
  client.send("GET /api/version HTTP/1.0\r\nConnection: keep-alive\r\n\r\n");
  EXPECT_EQ(client.receive().header("Connection"), "keep-alive");
  // HTTP/1.0 closes by default, HTTP/1.1 when asked to. Two requests are sent at once and a single
  // answer comes back, so the second is dropped.
  for (const std::string& request : {"GET /api/version HTTP/1.0\r\n\r\n"s, getVersion + "Connection: close\r\n\r\n"}) {
    Client closing(server.port);
    closing.send(request + request);
    EXPECT_EQ(closing.receive().summary(), version);
    EXPECT_EQ(closing.receiveRest(), "");
  }
}

TEST_F(Http, ReadsAChunkedBodyAfterSayingContinue) {
  // The body is held back until the interim answer arrives. A server that waited for the body
  // first would leave both sides waiting.
  client.send(postLogin + "Expect: 100-continue\r\n" + chunked);
  EXPECT_THAT(client.receiveHead().head, ElementsAre("HTTP/1.1 100 Continue"));
  // The chunks of 4 and 7 bytes join to {"email":1}, and the extension after the semicolon is
  // ignored. The complaint concerns only the missing password, so the email was read across the
  // boundary.
  client.send("4\r\n{\"em\r\n7;x=y\r\nail\":1}\r\n0\r\n\r\n");
  EXPECT_EQ(client.receive().summary(), "401  missing key 'password'");

  // The Authorization line follows the last chunk and is thus a trailer. It must not count as a
  // header, or a body could supply credentials.
  client.send("GET /api/user HTTP/1.1\r\n" + chunked + "0\r\nAuthorization: Bearer trailer\r\n\r\n");
  EXPECT_TRUE(server.logs("Auth failed: No auth token.\n"));
}

TEST_F(Http, TakesRequestsUpToTheLimits) {
  const std::string start = getVersion + "Padding: ";
  // The subtraction leaves room for the start and the four bytes of line ends, so the request line
  // and headers come to exactly 65536 bytes.
  client.send(start + std::string((64 << 10) - start.size() - 4, 'x') + "\r\n\r\n");
  EXPECT_EQ(client.receive().summary(), version);
  // A body of 8388608 bytes is still accepted. The table in the next test refuses one of 8388609.
  EXPECT_EQ(client.request("GET /api/version", "", std::string(8 << 20, 'x')).summary(), version);
}

TEST_F(Http, RefusesABadRequestSoThatTheClientCanReadWhy) {
  // Grows by 6 bytes a line until it exceeds the limit: 10923 lines make 65538 bytes.
  std::string manyHeaders;
  while (manyHeaders.size() <= 64 << 10) manyHeaders += "A: b\r\n";
  // Two differing lengths, or a length together with chunks, leave the end of the body open to
  // dispute and get 400. An unknown coding gets 400 as well, and the request behind it must stay
  // unanswered. The declared 3 bytes with 2 sent end too early. In the last row, hexadecimal
  // 800000 is exactly 8 MiB and the one-byte chunk after it crosses the limit.
  for (const auto& [request, status] : std::initializer_list<std::pair<std::string, int>>{
           {"nonsense\r\n\r\n", 400},
           {"GET /api/a\x01z HTTP/1.1\r\n\r\n", 400},
           {postLogin + "Content-Length: 1\r\nContent-Length: 2\r\n\r\n{}", 400},
           {postLogin + "Content-Length: 2\r\n" + chunked + "0\r\n\r\n", 400},
           {postLogin + "Transfer-Encoding: gzip\r\n\r\n" + getVersion + "\r\n", 400},
           {postLogin + "Transfer-Encoding: gzip, chunked\r\n\r\n0\r\n\r\n", 400},
           {"GET /api/version HTTP/1.0\r\n" + chunked + "0\r\n\r\n", 400},
           {postLogin + chunked + "x\r\n", 400},
           {postLogin + "Content-Length: 3\r\n\r\n{}", 400},
           {getVersion + manyHeaders + "\r\n", 431},
           {"GET /api/" + std::string(1 << 20, 'x'), 431},
           {postLogin + chunked + "0\r\n" + manyHeaders + manyHeaders, 431},
           {postLogin + "Expect: 100-continue\r\nContent-Length: 8388609\r\n\r\n", 413},
           {postLogin + "Content-Length: 20000000\r\n\r\n" + std::string(20'000'000, 'x'), 413},
           {postLogin + chunked + "800000\r\n" + std::string(8 << 20, 'x') + "\r\n1\r\nx\r\n0\r\n\r\n", 413},
       }) {
    Client refused(server.port);
    // Sends everything before it reads, up to 20 million bytes. Closing a socket with unread input
    // can reset the connection and destroy the answer on its way, so the server has to deal with
    // the remaining input before it closes.
    refused.send(request);
    refused.finishSending();
    const Response response = refused.receive();
    EXPECT_EQ(response.status, status) << request.substr(0, 100);
    EXPECT_EQ(response.header("Connection"), "close");
    EXPECT_EQ(refused.receiveRest(), "");
  }
}

TEST_F(Http, AnswersAPathOutsideThePrefixWithAnEscapedPage) {
  const Response response = client.request("PUT /<script>&?query");
  EXPECT_EQ(response.head.front(), "HTTP/1.1 502 Bad Gateway");
  EXPECT_EQ(response.head.back(), html);
  EXPECT_THAT(response.body, HasSubstr("An error has occured in one of your routes."));
  // Markup from the path is escaped in the page, and the query is left out of it.
  EXPECT_THAT(
      response.body,
      HasSubstr(
          "Detail: Expected script name at beginning of path. Got path: /&lt;script&gt;&amp; script name: /api<"));
  // The log is plain text and keeps the path unescaped.
  EXPECT_TRUE(
      server.logs("\nERROR Expected script name at beginning of path. Got path: /<script>& script name: /api\n"));
}

TEST_F(Http, ServesStaticFilesWhereNoRouteAnswers) {
  publish("public/index.htm", "second choice");
  publish("public/index.html", "first choice");
  publish("public/sub/index.htm", "sub");
  publish("public/version", "file");
  publish("public/a b.CSS", "abc");
  // The prefix is cut off as text, so /apiversion leads to the file "version" although
  // /api/version is a route. That route does not take PUT, so the file answers there too. In the
  // last row the double slash and "sub/.." vanish, the plus becomes a space and %43 becomes C,
  // which gives "a b.CSS".
  for (const auto& [line, summary] : TextCases{{"GET /api", "200 first choice"},
                                               {"GET /api/", "200 first choice"},
                                               {"GET /api/sub", "200 sub"},
                                               {"GET /apiversion", "200 file"},
                                               {"PUT /api/version", "200 file"},
                                               {"GET /api//sub/../a+b.%43SS", "200 abc"}})
    EXPECT_EQ(client.request(line).summary(), summary) << line;
  // A name without an extension is served as plain text.
  EXPECT_EQ(client.request("GET /apiversion").header("Content-Type"), "text/plain");

  const std::string etag = "900150983cd24fb0d6963f7d28e17f72";
  const Response fresh = client.request("GET /api/a%20b.CSS", "If-None-Match: other\r\n");
  // Skips the status line, Content-Length, Server and Date, which come first as in the first test.
  EXPECT_THAT(std::vector(fresh.head.begin() + 4, fresh.head.end()),
              ElementsAre("Content-Type: text/css", "ETag: " + etag));
  const Response unchanged = client.request("GET /api/a%20b.CSS", "If-None-Match: " + etag + "\r\n");
  EXPECT_EQ(unchanged.summary(), "304");
  EXPECT_EQ(unchanged.head.size(), 4);
  EXPECT_TRUE(server.logs("DEBUG   -> " + (server.directory.path / "public/a b.CSS\n").string()));
}

TEST_F(Http, KeepsClientsInsideTheStaticDirectory) {
  publish("public/open.txt", "open");
  publish("public/private.txt", "secret", fs::perms(0640));
  // The name starts with that of the public directory, so a comparison of bare string prefixes
  // would take this file for one inside it.
  publish("public-old/x", "secret");
  // Without a slash, "/api../velmora_api.config.json" turns into a path that starts with ".." once
  // the prefix is cut. Encoded dots and slashes are judged after decoding. Mode 0640 hides a file
  // from others and so from clients, with 403. The double slash does not make the path absolute,
  // and a name of 5000 characters, more than a file system takes, is simply not found.
  for (const auto& [path, status] : TextCases{
           {"/../public-old/x", "400 Bad Request"},
           {"/%2e%2e%2fvelmora_api.config.json", "400 Bad Request"},
           {"../velmora_api.config.json", "400 Bad Request"},
           {"/open.txt%00.png", "400 Bad Request"},
           {"/private.txt", "403 Forbidden"},
           {"//etc/passwd", "404 Not Found"},
           {"/", "404 Not Found"},
           {"/version/", "404 Not Found"},
           {"/" + std::string(5000, 'x'), "404 Not Found"},
       }) {
    const Response response = client.request("GET /api" + path);
    EXPECT_EQ(response.head.front(), "HTTP/1.1 " + status) << path;
    EXPECT_EQ(response.head.back(), html);
    EXPECT_THAT(response.body, HasSubstr("<h1>" + status + "</h1>"));
  }
}

TEST_F(Http, StreamsALargeFileWhileOthersAreServed) {
  std::string content;
  // The running numbers vary throughout, so a lost, repeated or misplaced block changes the
  // content.
  for (int i = 0; content.size() < 10'000'000; ++i) content += std::to_string(i);
  publish("public/large.zip", content);
  // The second answer is left unread for now. It is too large for the usual socket buffers, so the
  // server is held up in the middle of sending it when another client asks below.
  client.send("HEAD /api/large.zip HTTP/1.1\r\n\r\nGET /api/large.zip HTTP/1.1\r\n\r\n");
  EXPECT_EQ(client.receiveHead().header("Content-Length"), std::to_string(content.size()));
  EXPECT_EQ(Client(server.port).request("GET /api/version").summary(), version);
  const Response response = client.receive();
  EXPECT_EQ(response.head.back(), "Content-Type: application/zip");
  // Compares inside EXPECT_TRUE, because EXPECT_EQ would print ten million characters on a
  // failure.
  EXPECT_TRUE(response.body == content);
}

TEST_F(Http, OutlivesStalledAndVanishedClients) {
  publish("public/huge", "");
  // Sets a length of 1 TiB without writing any data, so the file takes hardly any disk space.
  resize_file(server.directory.path / "public/huge", 1ULL << 40);  // No memory would hold it.
  Client stalled(server.port), notReading(server.port);
  // One byte of the promised five arrives, so this request stays incomplete for the rest of the
  // test.
  stalled.send(postLogin + "Content-Length: 5\r\n\r\n{");
  notReading.send("GET /api/huge HTTP/1.1\r\n\r\n");
  {
    // The inner block closes this connection after the head, while the server is still sending the
    // file. That send must fail with a log entry and leave the other connections alone.
    Client vanishing(server.port);
    vanishing.send("GET /api/huge HTTP/1.1\r\n\r\n");
    vanishing.receiveHead();
  }
  EXPECT_TRUE(server.logs("\nERROR Could not send response: "));
  EXPECT_EQ(client.request("GET /api/version").summary(), version);
}

}  // namespace
}  // namespace velmora
