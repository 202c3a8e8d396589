#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/foundation/URL.h"
#include "platform/foundation/Value.h"
#include "tests/support/Harness.h"

using ns::URL;
using std::nullopt;
using std::optional;
using std::string;

TEST(URL, ParsingKeepsTheTextAndSplitsComponents) {
    struct Case {
        string text;
        optional<string> scheme, host;
        optional<int> port;
        string path;
        optional<string> query, fragment;
    };
    const Case cases[] = {
        {"http://192.168.0.1/home1/", "http", "192.168.0.1", nullopt, "/home1", nullopt, nullopt},
        {"HTTPS://Cloud.Example.com:8443/a%20b/c.json?x=1&y=%2F#top", "HTTPS", "Cloud.Example.com", 8443,
         "/a b/c.json", "x=1&y=%2F", "top"},
        {"http://a:/p", "http", "a", nullopt, "/p", nullopt, nullopt},
        {"http://[::1]:80", "http", "::1", 80, "", nullopt, nullopt},
        {"http://h/?ids[]=1&ids[]=2", "http", "h", nullopt, "/", "ids[]=1&ids[]=2", nullopt},
        {"http://h?", "http", "h", nullopt, "", "", nullopt},
        {"mailto:someone@example.com", "mailto", nullopt, nullopt, "someone@example.com", nullopt, nullopt},
        {"localhost:8080", "localhost", nullopt, nullopt, "8080", nullopt, nullopt},
        {"a/b/../c;p?q", nullopt, nullopt, nullopt, "a/b/../c;p", "q", nullopt},
        {"file:///tmp/x%20y/", "file", nullopt, nullopt, "/tmp/x y", nullopt, nullopt},
    };
    for (const auto& c : cases) {
        auto url = URL::URLWithString(c.text);
        ASSERT_TRUE(url) << c.text;
        EXPECT_EQ(url->absoluteString(), c.text);
        EXPECT_EQ(url->scheme(), c.scheme) << c.text;
        EXPECT_EQ(url->host(), c.host) << c.text;
        EXPECT_EQ(url->port(), c.port) << c.text;
        EXPECT_EQ(url->path(), c.path) << c.text;
        EXPECT_EQ(url->query(), c.query) << c.text;
        EXPECT_EQ(url->fragment(), c.fragment) << c.text;
    }
    auto withUser = URL::URLWithString("ftp://us%40er:p%3Aw@host/");
    ASSERT_TRUE(withUser);
    EXPECT_EQ(withUser->user(), "us@er");
    EXPECT_EQ(withUser->password(), "p:w");
    EXPECT_EQ(withUser->host(), "host");
}

TEST(URL, InvalidTextGivesNil) {
    const string invalid[] = {
        "",                       // nothing at all
        "http://a b/",            // space
        "http://a/b c",           //
        "http://a/\xE4\xB8\xAD",  // not ASCII
        "http://a/%zz",           // bad escapes
        "http://a/%4",            //
        "http://a/100%",          //
        "http://a:abc/",          // bad ports
        "http://a:99999/",        //
        "http://a:-1/",           //
        "http://a/\"q\"",         // illegal characters
        "http://a/<b>",           //
        "http://a/{x}",           //
        "http://a/x|y",           //
        "http://a/x\\y",          //
        "http://a/x^y",           //
        "http://a/#f#g",          // "#" inside the fragment
        "http://[::1/",           // unclosed IP literal
        "http://a]b/",            // bracket outside an IP literal
        "http://a/p[0]",          // bracket in the path
        "1http://a/",             // scheme must start with a letter
        "ht tp://a/",             //
        "http://a\n/",            // control character
    };
    for (const auto& text : invalid) EXPECT_EQ(URL::URLWithString(text), nullptr) << text;
}

TEST(URL, RelativeResolutionFollowsRfc3986) {
    auto base = URL::URLWithString("http://a/b/c/d;p?q");
    ASSERT_TRUE(base);
    const std::pair<string, string> cases[] = {
        {"g:h", "g:h"},
        {"g", "http://a/b/c/g"},
        {"./g", "http://a/b/c/g"},
        {"g/", "http://a/b/c/g/"},
        {"/g", "http://a/g"},
        {"//g", "http://g"},
        {"?y", "http://a/b/c/d;p?y"},
        {"g?y", "http://a/b/c/g?y"},
        {"#s", "http://a/b/c/d;p?q#s"},
        {"g#s", "http://a/b/c/g#s"},
        {";x", "http://a/b/c/;x"},
        {"", "http://a/b/c/d;p?q"},
        {".", "http://a/b/c/"},
        {"..", "http://a/b/"},
        {"../g", "http://a/b/g"},
        {"../..", "http://a/"},
        {"../../g", "http://a/g"},
        {"../../../g", "http://a/g"},
        {"/./g", "http://a/g"},
        {"g/../h", "http://a/b/c/h"},
        {"g;x=1/../y", "http://a/b/c/y"},
    };
    for (const auto& [rel, expected] : cases) {
        auto url = URL::URLWithString(rel, base);
        ASSERT_TRUE(url) << rel;
        EXPECT_EQ(url->absoluteString(), expected) << rel;
        EXPECT_EQ(url->relativeString(), rel);
        EXPECT_EQ(url->baseURL(), base);
    }
    EXPECT_EQ(URL::URLWithString("a b", base), nullptr);
    auto rel = URL::URLWithString("x/y.json", base);
    EXPECT_EQ(rel->host(), "a");
    EXPECT_EQ(rel->path(), "/b/c/x/y.json");
    EXPECT_EQ(rel->absoluteURL()->absoluteString(), "http://a/b/c/x/y.json");
}

TEST(URL, PathOperations) {
    auto url = URL::URLWithString("http://h/dir/file.tar.gz?x=1#f");
    ASSERT_TRUE(url);
    EXPECT_EQ(url->lastPathComponent(), "file.tar.gz");
    EXPECT_EQ(url->pathExtension(), "gz");
    EXPECT_EQ(url->pathComponents(), (std::vector<string>{"/", "dir", "file.tar.gz"}));
    EXPECT_EQ(url->resourcePath(), "/dir/file.tar.gz?x=1#f");
    EXPECT_EQ(url->URLByAppendingPathComponent("a b?")->absoluteString(), "http://h/dir/file.tar.gz/a%20b%3F?x=1#f");
    EXPECT_EQ(url->URLByDeletingLastPathComponent()->absoluteString(), "http://h/dir/?x=1#f");
    auto root = URL::URLWithString("http://h");
    EXPECT_EQ(root->URLByAppendingPathComponent("x")->absoluteString(), "http://h/x");
    EXPECT_EQ(URL::URLWithString("http://h/")->URLByDeletingLastPathComponent()->absoluteString(), "http://h/");
    EXPECT_EQ(URL::URLWithString("http://h/a/")->URLByAppendingPathComponent("b", true)->absoluteString(),
              "http://h/a/b/");
    EXPECT_EQ(URL::URLWithString("http://h/.profile")->pathExtension(), "");
    EXPECT_EQ(URL::URLWithString("http://h/")->lastPathComponent(), "/");
}

TEST(URL, FileUrls) {
    auto dir = std::filesystem::path(keelbox::test::sandboxHome()) / "a dir";
    std::filesystem::create_directories(dir);
    std::ofstream(dir / "f\xE4\xB8\xAD.txt") << "x";

    auto file = URL::fileURLWithPath((dir / "f\xE4\xB8\xAD.txt").string());
    ASSERT_TRUE(file);
    EXPECT_TRUE(file->isFileURL());
    EXPECT_EQ(file->path(), (dir / "f\xE4\xB8\xAD.txt").string());
    EXPECT_NE(file->absoluteString().find("/a%20dir/f%E4%B8%AD.txt"), string::npos);
    EXPECT_EQ(file->absoluteString().rfind("file:///", 0), 0u);
    EXPECT_FALSE(file->hasDirectoryPath());

    auto folder = URL::fileURLWithPath(dir.string());
    EXPECT_TRUE(folder->hasDirectoryPath());  // an existing directory gets its "/"
    EXPECT_EQ(folder->path(), dir.string());
    EXPECT_EQ(folder->URLByAppendingPathComponent("g")->path(), (dir / "g").string());
    EXPECT_EQ(URL::fileURLWithPath(""), nullptr);
    EXPECT_FALSE(URL::URLWithString("http://h/")->isFileURL());
    EXPECT_TRUE(URL::URLWithString("FILE:///x")->isFileURL());
}

TEST(URL, EqualityAndDescription) {
    auto a = URL::URLWithString("http://h/x");
    auto b = URL::URLWithString("http://h/x");
    EXPECT_TRUE(a->isEqual(*b));
    EXPECT_FALSE(a->isEqual(*URL::URLWithString("http://H/x")));
    EXPECT_EQ(a->description(), "http://h/x");
    // URLs travel in values (user info, parameters) as objects.
    EXPECT_EQ(ns::Value(a), ns::Value(b));
    EXPECT_EQ(ns::Value(a).description(), "http://h/x");
    auto rel = URL::URLWithString("y", a);
    EXPECT_EQ(rel->description(), "y -- http://h/x");
    EXPECT_FALSE(rel->isEqual(*URL::URLWithString("http://h/y")));
}
