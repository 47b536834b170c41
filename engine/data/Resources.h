// engine/data/Resources.h — resources by path under one folder (default "resources", relative to
// the working directory). Templates live at "<root>/<path>.json"; the first use parses and
// validates one into a detached prototype tree, cached; instantiate makes deep copies of it named
// "<root name>(Clone)". releaseUnused() frees cached prototypes nobody holds, and also asks other
// layers' caches (sprite rasters, clips) registered with addCache to free theirs.
//
// Nested templates (objects written {"template": path, ...}, see TemplateLoader.h) come through
// the same cache: a template nested eleven times is parsed once, and each object is a cloneTree of
// that prototype. One load keeps the chain of templates being parsed, so a cycle is refused
// ("template cycle: Levels/A -> Levels/B -> Levels/A"), as is a chain longer than kMaxNesting. A
// nested template's problems are reported once, in its own file; the outer file then fails at the
// object's "template" key naming the nested path. A failed template is not cached: the next load
// reads the file again.
// Dependencies: TemplateLoader, Instantiate.
#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/data/TemplateLoader.h"
#include "engine/data/Value.h"

namespace engine {

class World;

// A parsed, validated template: a detached prototype that copies are made from.
struct Template {
  std::string path;                   // "Levels/RealScoliosis"
  std::unique_ptr<SceneObject> root;  // detached, never adopted
};

class Resources {
 public:
  // At most this many templates inside one another (the outermost counts), so a chain of copies
  // cannot recurse without end.
  static constexpr size_t kMaxNesting = 16;

  explicit Resources(std::filesystem::path root = "resources");
  Resources(const Resources&) = delete;
  Resources& operator=(const Resources&) = delete;

  const std::filesystem::path& root() const { return root_; }
  void setRoot(std::filesystem::path root);  // also drops the template cache
  // "<root>/<path><ext>" for a safe resource path, nullopt otherwise.
  std::optional<std::filesystem::path> filePath(std::string_view path, std::string_view ext = ".json") const;
  bool exists(std::string_view path, std::string_view ext = ".json") const;
  // Whether "<root>/<file>" ("art/ui/button.svg") is a regular file. While a template loads (or
  // validateAll runs), each folder is listed once and asked from the listing: the files do not
  // move during one load, and a level names a hundred sprites in a handful of folders. Outside a
  // load, and for a folder that cannot be listed, a look at the disk.
  bool hasFile(std::string_view file) const;
  // The whole file; nullopt with `error` set when it is missing, unreadable or the path is unsafe.
  std::optional<std::string> readText(std::string_view path, std::string_view ext, std::string* error) const;
  // The same into `text`, reusing its storage; false with `error` set.
  bool readText(std::string_view path, std::string_view ext, std::string& text, std::string* error) const;

  // Templates. Null when the template is missing or invalid: every problem is logged (and appended
  // to `errors` when given).
  std::shared_ptr<const Template> loadTemplate(std::string_view path, std::vector<std::string>* errors = nullptr);
  // A copy adopted under `parent` (else into the active scene); null when the template failed, or
  // (logged) when it is asked for inside the creation or start of a copy of the same template.
  SceneObject* instantiate(World& world, std::string_view path, SceneObject* parent = nullptr);
  SceneObject* instantiate(World& world, std::string_view path, Scene& scene);
  bool isCached(std::string_view path) const;
  // What loading the file at `path` needs (a scene's, say): its name in messages, the path checks
  // and nested templates through the cache. Nested templates' problems go to `problems`, once
  // each; the source may be used while `problems` lives.
  LoadSource loadSource(std::string_view path, std::vector<std::string>& problems);

  // Frees cached templates nothing else holds, then runs the other caches' release functions.
  // Returns how many entries were freed.
  size_t releaseUnused();
  int addCache(std::function<size_t()> releaseUnused);
  void removeCache(int id);

  // How references to sprites and clips are checked at load (render and audio install theirs);
  // a check returns an error message or "". Templates are checked for their file here.
  void setPathCheck(FieldKind kind, std::function<std::string(const std::string& path)> check);
  std::string checkPath(FieldKind kind, const std::string& path) const;

  // Files under `prefix` ("sounds/") are not templates: validateAll hands them to `validate`,
  // which returns the problems found.
  void addValidator(std::string prefix,
                    std::function<std::vector<std::string>(const std::string& path, const std::string& text)> validate);
  // Checks validateAll runs on every valid template's and scene's root (the game's own rules about
  // its components); `file` is the name for messages.
  void addObjectCheck(std::function<std::vector<std::string>(const std::string& file, const SceneObject& root)> check);
  // Validates every .json under the root: templates, the scene list and every scene, and files
  // of other formats through their validators (a file directly in the root is never a template), then the object checks; a template with a field
  // naming the template itself is a problem. Returns every problem.
  std::vector<std::string> validateAll();

  // The file name shown in messages ("resources/Levels/X.json").
  std::string displayName(std::string_view path, std::string_view ext = ".json") const;

 private:
  struct LoadRun;
  struct FolderIndex;
  class IndexScope;
  std::shared_ptr<const Template> load(std::string_view path, const std::shared_ptr<LoadRun>& run);
  LoadSource sourceFor(std::string_view path, const std::shared_ptr<LoadRun>& run);
  bool refuseSelfCopy(World& world, std::string_view path) const;

  std::filesystem::path root_;
  std::shared_ptr<FolderIndex> index_;      // while a top-level load runs
  std::vector<std::string> instantiating_;  // templates whose copies are being adopted, outermost first
  std::map<std::string, std::shared_ptr<const Template>, std::less<>> templates_;
  std::map<int, std::function<size_t()>> caches_;
  int nextCacheId_ = 1;
  std::map<FieldKind, std::function<std::string(const std::string&)>> checks_;
  std::vector<std::pair<std::string, std::function<std::vector<std::string>(const std::string&, const std::string&)>>>
      validators_;
  std::vector<std::function<std::vector<std::string>(const std::string&, const SceneObject&)>> objectChecks_;
  void runObjectChecks(const std::string& file, const SceneObject& root, std::vector<std::string>& problems) const;
};

}  // namespace engine
