// Copies that make copies in their awake or start: a template copied inside the creation or start
// of its own copy is refused, and starts within starts stop at a depth limit, so a frame always ends.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include "engine/core/World.h"
#include "engine/data/Resources.h"
#include "engine/data/TypeRegistry.h"
#include "engine/testing/Harness.h"

using namespace engine;
namespace et = engine::testing;
namespace fs = std::filesystem;

namespace {

// Copies `spawn` when it starts (or, with `early`, when it wakes).
struct Spawner : Component {
  TemplateRef spawn;
  bool early = false;
  static inline Resources* resources = nullptr;
  void make() {
    if (!spawn.empty()) resources->instantiate(*world(), spawn.path);
  }
  void awake() override {
    if (early) make();
  }
  void start() override {
    if (!early) make();
  }
};

// Made in code: each one's start makes the next.
struct Breeder : Component {
  void start() override { world()->createObject("Breeder").addComponent<Breeder>(); }
};

fs::path writeFixtures() {
  fs::path root = fs::temp_directory_path() / ("scrubin_selfcopy_" + std::to_string(::getpid()));
  fs::remove_all(root);
  fs::create_directories(root);
  auto write = [&](const std::string& name, const std::string& spawn, bool early = false) {
    std::ofstream(root / (name + ".json"))
        << R"({"name": ")" << name << R"(", "components": [{"type": "Spawner", "spawn": )"
        << (spawn.empty() ? "null" : "\"" + spawn + "\"") << R"(, "early": )" << (early ? "true" : "false") << "}]}";
  };
  write("Self", "Self");
  write("Ping", "Pong");
  write("Pong", "Ping");
  write("Early", "Early", true);
  write("Parent", "Leaf");
  write("Leaf", "");
  return root;
}

class SelfCopyTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    registerComponent<Spawner>("Spawner", [](auto& b) {
      b.field("spawn", &Spawner::spawn);
      b.field("early", &Spawner::early);
    });
    registerComponent<Breeder>("Breeder", [](auto&) {});
  }
  void SetUp() override { Spawner::resources = &h.resources(); }
  void TearDown() override { fs::remove_all(root); }
  size_t copies(const std::string& name) { return h.findAll(name + "(Clone)", true).size(); }

  fs::path root = writeFixtures();
  et::Harness h{et::HarnessOptions{.resources = root}};
};

TEST_F(SelfCopyTest, ATemplateCopiedInsideItsOwnCopysStartOrAwakeIsRefused) {
  const std::pair<const char*, const char*> cases[] = {{"Self", "Self"}, {"Ping", "Pong"}, {"Early", "Early"}};
  for (auto& [first, second] : cases) {
    SCOPED_TRACE(first);
    ASSERT_NE(h.instantiate(first), nullptr);
    h.frames(2);
    EXPECT_EQ(copies(first), 1u);
    EXPECT_EQ(copies(second), 1u);
    EXPECT_TRUE(
        h.logged(std::string("template '") + first + "' is copied inside the creation or start of its own copy"));
  }
  // Outside such a start the same template is copied as often as asked.
  ASSERT_NE(h.instantiate("Leaf"), nullptr);
  ASSERT_NE(h.instantiate("Leaf"), nullptr);
  ASSERT_NE(h.instantiate("Parent"), nullptr);
  h.frame();
  EXPECT_EQ(copies("Leaf"), 3u);
}

TEST_F(SelfCopyTest, StartsWithinStartsStopAtTheDepthLimit) {
  h.world().createObject("Breeder").addComponent<Breeder>();
  h.frame();  // returns: the chain is cut within the frame
  size_t made = h.findAll("Breeder", true).size();
  EXPECT_EQ(made, static_cast<size_t>(World::kMaxStartDepth) + 2);  // the first, 64 started, one refused
  EXPECT_TRUE(h.logged("starts nested deeper than 64"));
  h.frames(3);
  EXPECT_EQ(h.findAll("Breeder", true).size(), made);
}

}  // namespace
