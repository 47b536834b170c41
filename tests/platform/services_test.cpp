// The link filter, the settings file and the command line.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "engine/platform/AppSettings.h"
#include "engine/platform/CommandLine.h"
#include "engine/platform/LinkFilter.h"

using namespace engine;

// These tests cover the gate for links, the settings parser and the option parser. Settings and
// links are tied together: a disallowed scheme inside the settings is reported in the same words
// that linkRefusal gives. Both parsers return a result that tests false on failure, but settings
// problems are gathered in a list while the command line gives a single message.
TEST(LinkFilter, OpensOnlyWebPages) {
  for (const char* ok : {"https://example.org/privacy", "http://example.org", "HTTPS://Example.org/a?b=c#d",
                         "https://example.org:8443/x"})
    EXPECT_TRUE(isOpenableLink(ok)) << ok << ": " << linkRefusal(ok);
  // A web scheme alone is not enough: the slashes and a host must follow, and a user name, a space
  // or a line break also gets the link refused. "httpsx" shows that the scheme is compared whole,
  // not by its beginning.
  for (const char* bad :
       {"", "file:///etc/passwd", "javascript:alert(1)", "mailto:a@b.c", "market://details?id=x", "ftp://example.org",
        "https:example.org", "https://", "https:///path", "https://user:pw@evil.example/", "https://example.org/a b",
        "https://example.org/\n", "example.org", "://example.org", "steam://run/1", "httpsx://example.org"})
    EXPECT_FALSE(isOpenableLink(bad)) << bad;
  EXPECT_EQ(linkRefusal("file:///x"), "scheme 'file' is not allowed (only https and http)");
}

TEST(AppSettings, ReadsTheShippedFile) {
  // The path is relative, so this passes only when the working directory is the top of the source
  // tree.
  std::ifstream in("resources/settings.json");
  ASSERT_TRUE(in) << "run from the source tree";
  std::stringstream text;
  text << in.rdbuf();
  std::vector<std::string> errors;
  auto s = AppSettings::parse(text.str(), "resources/settings.json", errors);
  ASSERT_TRUE(s) << (errors.empty() ? "" : errors[0]);
  EXPECT_EQ(s->productName, "Scrub In");
  EXPECT_EQ(s->version, "0.1.0");
  EXPECT_FALSE(s->companyName.empty());
  for (const char* name : {"facebook", "twitter", "privacy"}) {
    EXPECT_TRUE(isOpenableLink(s->link(name))) << name;
    // Stricter than the filter, which also accepts http: the shipped links must use https, written
    // in lower case.
    EXPECT_TRUE(s->link(name).starts_with("https://")) << name;
  }
}

TEST(AppSettings, ChoosesTheLinkByCompanyNameAndReportsProblems) {
  std::vector<std::string> errors;
  auto s = AppSettings::parse(R"({"productName":"P","companyName":"Lantern Ward Games","studioName":"Lantern Ward",
    "version":"1.2.3","links":{"privacy":["https://a.example/p","https://b.example/p"]}})",
                              "s.json", errors);
  ASSERT_TRUE(s);
  EXPECT_EQ(s->link("privacy"), "https://a.example/p");
  // The same parsed settings now give the second link, so the choice is made when link() is
  // called, from the current company name, and not fixed during parsing.
  s->companyName = "Someone Else";
  EXPECT_EQ(s->link("privacy"), "https://b.example/p");
  EXPECT_EQ(s->link("unknown"), "");

  // One text with five separate faults, to show that parsing goes on after the first and reports
  // them together. Each message gives the file, the place within the JSON, then the problem.
  auto bad = AppSettings::parse(R"({"productName":"P","version":3,"colour":"red",
    "links":{"privacy":["file:///x","https://b.example/p"],"twitter":{"a":1}}})",
                                "s.json", errors);
  EXPECT_FALSE(bad);
  std::vector<std::string> want = {"s.json: /companyName: missing", "s.json: /version: expected a non-empty string",
                                   "s.json: /colour: unknown key",
                                   "s.json: /links/privacy/0: scheme 'file' is not allowed (only https and http)",
                                   "s.json: /links/twitter: expected a link or two links [first, second]"};
  // Looks for each message without regard to order, and would let extra ones pass. The check after
  // the broken JSON compares the whole list instead, which is why the list is emptied first.
  for (auto& w : want) EXPECT_NE(std::find(errors.begin(), errors.end(), w), errors.end()) << w;
  errors.clear();
  EXPECT_FALSE(AppSettings::parse("{not json", "s.json", errors));
  EXPECT_EQ(errors, (std::vector<std::string>{"s.json: : not valid JSON"}));
}

TEST(CommandLine, ParsesEveryOption) {
  std::string err;
  // The list starts with the first option, without a program name. A lone "-" counts as the value
  // of --script, not as another option.
  auto cl = CommandLine::parse({"--headless", "--fullscreen", "--windowed", "--prefs", "/tmp/p", "--seed", "42",
                                "--script", "-", "--validate", "--events", "/tmp/e.txt", "--scene", "Gallery"},
                               &err);
  ASSERT_TRUE(cl) << err;
  EXPECT_TRUE(cl->headless);
  EXPECT_FALSE(cl->fullscreen);  // the last of --fullscreen/--windowed wins
  EXPECT_EQ(cl->prefsDir, "/tmp/p");
  EXPECT_EQ(cl->seed, 42u);
  EXPECT_EQ(cl->script, "-");
  EXPECT_TRUE(cl->validate);
  EXPECT_EQ(cl->eventsFile, "/tmp/e.txt");
  EXPECT_EQ(cl->scene, "Gallery");
  EXPECT_TRUE(CommandLine::parse({"--help"}, &err)->help);
  EXPECT_TRUE(CommandLine::parse({"--version"}, &err)->version);
  EXPECT_TRUE(CommandLine::parse({"--fullscreen"}, &err)->fullscreen);
  // A script drives the real window too.
  EXPECT_EQ(CommandLine::parse({"--script", "a.txt"}, &err)->script, "a.txt");

  struct Case {
    // An option that needs a value fails when it comes last, even after a valid one. "-3" is taken
    // as the seed's value and then refused, so the message quotes it rather than calling the value
    // missing.
    std::vector<std::string> args;
    const char* error;
  } bad[] = {
      {{"--frobnicate"}, "unknown option '--frobnicate'"},
      {{"--prefs"}, "--prefs needs a folder"},
      {{"--events"}, "--events needs a file"},
      {{"--scene"}, "--scene needs a scene name"},
      {{"--seed", "x1"}, "--seed needs a whole number, not 'x1'"},
      {{"--seed", "-3"}, "--seed needs a whole number, not '-3'"},
      {{"--headless", "--script"}, "--script needs a file (or - for standard input)"},
  };
  for (auto& c : bad) {
    EXPECT_FALSE(CommandLine::parse(c.args, &err)) << c.error;
    // The same string serves every round, so an exact match also shows that each failure replaces
    // the earlier message instead of adding to it.
    EXPECT_EQ(err, c.error);
  }
  EXPECT_NE(CommandLine::usage("scrubin").find("--script FILE|-"), std::string::npos);
}
