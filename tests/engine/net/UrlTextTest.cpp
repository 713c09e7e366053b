#include <gtest/gtest.h>

#include "engine/net/UrlText.h"

namespace {

TEST(UrlTextTest, LogsKeepOnlySchemeHostPortAndPath) {
    const std::pair<const char*, const char*> cases[] = {
        {"https://user:secret@api.example.com:8443/v1/info?token=abc#top", "https://api.example.com:8443/v1/info"},
        {"http://host/a;jsessionid=123/b;v=2", "http://host/a/b"},
        {"http://p%40ss@host", "http://host"},
        {"http://host:80/?only=query", "http://host:80/"},
        {"http://a@b@host/x", "http://host/x"},  // the last "@" ends the user information
        {"host/path;p", "host/path"},
        {"", ""},
    };
    for (const auto& [url, logged] : cases) EXPECT_EQ(engine::UrlText::ForLog(url), logged) << url;
}

}  // namespace
