// Splitting script lines into words, and object paths with "**".
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/platform/ObjectPath.h"
#include "engine/platform/ScriptWords.h"

using namespace engine;

// These tests run tables of script lines and object paths through the parsers and compare the
// results with exact expectations. Splitting a line yields a list of words, or a false result with
// a message. A parsed path is first matched against plain lists of names, with no world needed.
// The last test then searches a small world, where order and active state decide which object is
// found.
TEST(ScriptWords, SplitsQuotesAndComments) {
  struct Case {
    const char* line;
    std::vector<std::string> words;
  } cases[] = {
      {"", {}},
      {"   # only a comment", {}},
      {"tap Menu/Play", {"tap", "Menu/Play"}},
      {"  tap\t Menu/Play  # press play", {"tap", "Menu/Play"}},
      {"tap \"**/Level3 - Back Burn(Clone)/Start\"", {"tap", "**/Level3 - Back Burn(Clone)/Start"}},
      {"call \"a b\" T.M \"\"", {"call", "a b", "T.M", ""}},
      {"print \"say \\\"hi\\\" \\\\ there\"", {"print", "say \"hi\" \\ there"}},
      {"tap Level#1", {"tap", "Level#1"}},  // '#' inside a word is part of it
      {"tap \"#1\" # real comment", {"tap", "#1"}},
      {"key escape\r", {"key", "escape"}},  // files written on Windows
  };
  for (const auto& c : cases) {
    std::string err;
    auto words = splitScriptWords(c.line, &err);
    // The assertion leaves the test on failure, so the dereference below is reached only with a
    // result. The case's line in the message tells which row failed.
    ASSERT_TRUE(words) << c.line << ": " << err;
    EXPECT_EQ(*words, c.words) << c.line;
  }
}

TEST(ScriptWords, RejectsBrokenQuoting) {
  // Four ways to break quoting: no closing quote, text right after a closing quote, a quote
  // opening inside a word, and a final quote that is escaped and so closes nothing.
  for (const char* line : {"tap \"Menu/Play", "tap \"a\"b", "tap a\"b\"", "tap \"unclosed \\\""}) {
    std::string err;
    EXPECT_FALSE(splitScriptWords(line, &err)) << line;
    EXPECT_FALSE(err.empty()) << line;
  }
}

TEST(ObjectPath, MatchesNamesAndDoubleStar) {
  struct Case {
    const char* path;
    std::vector<std::string_view> chain;
    bool match;
  } cases[] = {
      {"Menu", {"Menu"}, true},
      {"Menu", {"Menu", "Play"}, false},
      {"Menu/Play", {"Menu", "Play"}, true},
      {"Play", {"Menu", "Play"}, false},  // paths start at a root
      {"**/Play", {"Play"}, true},        // "**" may be no level at all
      {"**/Play", {"Menu", "Panel", "Play"}, true},
      {"**/Play", {"Menu", "Play", "Icon"}, false},
      {"Menu/**/11", {"Menu", "Grid", "Row", "11"}, true},
      {"Menu/**/11", {"Menu", "11"}, true},
      {"Menu/**/11", {"Other", "Grid", "11"}, false},
      {"**/A/**/B", {"X", "A", "Y", "Z", "B"}, true},
      {"**/A/**/B", {"X", "B", "A"}, false},
      {"Menu/**", {"Menu", "Anything", "Below"}, true},
      {"**/**/Play", {"Play"}, true},
  };
  for (const auto& c : cases) {
    std::string err;
    auto p = ObjectPath::parse(c.path, &err);
    ASSERT_TRUE(p) << c.path << ": " << err;
    EXPECT_EQ(p->matches(c.chain), c.match) << c.path;
  }
  // An empty level is refused wherever it stands: as the whole path, in the middle, at the end or
  // at the start.
  for (const char* bad : {"", "a//b", "a/", "/a"}) {
    std::string err;
    EXPECT_FALSE(ObjectPath::parse(bad, &err)) << bad;
    EXPECT_FALSE(err.empty());
  }
}

TEST(ObjectPath, PrefersActiveThenHierarchyOrderAcrossScenes) {
  World world;
  Scene& s = world.createScene("Main");
  world.setActiveScene(&s);
  SceneObject& a = world.createObject("A");
  // Created before the other two Play objects but switched off, so it comes first in findAll while
  // find passes over it as long as an active match exists.
  SceneObject& hidden = world.createObject("Play", &a);
  hidden.setActive(false);
  SceneObject& b = world.createObject("B");
  SceneObject& shown = world.createObject("Play", &b);
  SceneObject& kept = world.createObject("Kept");
  world.keepAcrossLoads(&kept);
  SceneObject& keptPlay = world.createObject("Play", &kept);

  std::string err;
  auto any = *ObjectPath::parse("**/Play", &err);
  // findAll includes inactive objects and lists the kept object's child last, after the matches in
  // the active scene.
  EXPECT_EQ(any.findAll(world), (std::vector<SceneObject*>{&hidden, &shown, &keptPlay}));
  EXPECT_EQ(any.find(world), &shown);  // the first active one
  shown.setActive(false);
  keptPlay.setActive(false);
  EXPECT_EQ(any.find(world), &hidden);                                      // none active: the first
  EXPECT_EQ(ObjectPath::parse("Kept/Play", &err)->find(world), &keptPlay);  // kept objects are roots
  EXPECT_EQ(ObjectPath::parse("B/Nope", &err)->find(world), nullptr);
}
