// The endpoints a fresh loopback server answers, before a test scripts its own: every endpoint
// of the local game server through its own handlers, then one row for each page the game
// server does not serve. A row's answer is what the server says when the test has not said
// otherwise.

#include <memory>
#include <string>

#include "server/GameServer.h"
#include "service.h"

namespace testsupport {
namespace {

// A small ranking page with the tab links the real pages carry.
Answer rankingPage(const RecordedRequest& request) {
    std::string type = request.queryValue("type").value_or("event");
    std::string page = "<html><head><title>Ranking " + type +
                       "</title></head><body>"
                       "<div id='tabs'><a id='t1' href='showRanking.php?type=day'>Daily</a> "
                       "<a id='t2' href='showRanking.php?type=week'>Weekly</a> "
                       "<a id='t3' href='showRanking.php?type=total'>Total</a></div>"
                       "<table border='1' width='100%'>"
                       "<tr><td>1</td><td>ぽむりん</td><td>1200</td></tr>"
                       "<tr><td>2</td><td>player</td><td>900</td></tr>"
                       "</table><p id='type'>" +
                       type + "</p></body></html>";
    return htmlPage(page);
}

}  // namespace

void addDefaultEndpoints(GameServer& server) {
    gameserver::Service* service = &server.service();
    // A fresh game server welcomes every login with a news and its icons; the loopback starts
    // without them, so that a boot stays quiet unless a test gives the login something to say.
    service->withDatabase([](gameserver::Database& db) {
        db.exec("DELETE FROM login_news; DELETE FROM login_icons;");
    });
    for (const std::string& endpoint : service->routes().endpoints())
        server.on(endpoint, [service](const RecordedRequest& r) {
            gameserver::Request request{r.method, r.endpoint, r.query, r.form, r.peer};
            gameserver::Reply reply = service->handle(request);
            Answer a = text(reply.body, reply.status);
            a.contentType = reply.contentType;
            return a;
        });
    // The game server has its own ranking pages; the web view's tests keep this small one with
    // fixed tab links.
    server.on("api/ranking/showRanking.php", rankingPage);
    server.on("api/tweet.php", htmlPage("<html><head><title>Rate</title></head><body>"
                                        "<a href='https://example.invalid/store'>Rate us</a>"
                                        "</body></html>"));
}

}  // namespace testsupport
