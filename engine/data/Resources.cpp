#include "engine/data/Resources.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <set>
#include <unordered_map>
#include <unordered_set>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/data/FileText.h"
#include "engine/data/Instantiate.h"
#include "engine/data/SceneManager.h"
#include "engine/data/TemplateLoader.h"
#include "engine/data/TypeRegistry.h"

namespace engine {

namespace {

void collectTemplatePaths(const Value& v, std::vector<std::string>& out) {
  if (auto* t = v.get<TemplateRef>(); t && !t->empty()) out.push_back(t->path);
  if (auto* list = v.get<ValueList>())
    for (auto& item : *list) collectTemplatePaths(item, out);
  if (auto* record = v.get<RecordValue>())
    for (auto& item : record->values) collectTemplatePaths(item, out);
}

// Every template a field of the tree names, with the field and object that name it.
void templateFieldsOf(const SceneObject& obj, std::vector<std::pair<std::string, std::string>>& out) {
  const TypeRegistry& reg = TypeRegistry::instance();
  for (auto& c : obj.components()) {
    const TypeInfo* t = reg.typeOf(*c);
    if (!t) continue;
    reg.forEachField(*t, [&](const FieldInfo& f, const TypeInfo& owner) {
      if (!owner.self || !f.get) return;
      std::vector<std::string> paths;
      collectTemplatePaths(f.get(owner.self(const_cast<Component*>(c.get()))), paths);
      for (auto& p : paths) out.emplace_back(p, t->name + "." + f.name + " of '" + obj.path() + "'");
    });
  }
  for (auto& ch : obj.children()) templateFieldsOf(*ch, out);
}

}  // namespace

Resources::Resources(std::filesystem::path root) : root_(std::move(root)) {}

void Resources::setRoot(std::filesystem::path root) {
  root_ = std::move(root);
  templates_.clear();
}

std::optional<std::filesystem::path> Resources::filePath(std::string_view path, std::string_view ext) const {
  if (!isSafeResourcePath(path)) return std::nullopt;
  return root_ / (std::string(path) + std::string(ext));
}

std::string Resources::displayName(std::string_view path, std::string_view ext) const {
  return (root_ / (std::string(path) + std::string(ext))).generic_string();
}

bool Resources::exists(std::string_view path, std::string_view ext) const {
  return isSafeResourcePath(path) && hasFile(std::string(path) + std::string(ext));
}

namespace {

// Hashing that takes a string_view too, so a look-up makes no string.
struct NameHash {
  using is_transparent = void;
  size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};
using NameSet = std::unordered_set<std::string, NameHash, std::equal_to<>>;

// The names of the regular files in `dir` (links followed), or nullopt when it cannot be listed.
// Plain readdir: a listing through std::filesystem makes a path object per entry and costs as
// much as the look-ups it saves.
std::optional<NameSet> listRegularFiles(const std::string& dir) {
  DIR* d = opendir(dir.c_str());
  if (!d) return std::nullopt;
  NameSet names;
  while (const dirent* e = readdir(d)) {
    bool regular = e->d_type == DT_REG;
    if (e->d_type == DT_UNKNOWN || e->d_type == DT_LNK) {
      struct stat st;
      regular = fstatat(dirfd(d), e->d_name, &st, 0) == 0 && S_ISREG(st.st_mode);
    }
    if (regular) names.emplace(e->d_name);
  }
  closedir(d);
  return names;
}

}  // namespace

// The regular files of each folder listed so far, by folder ("" the root); nullopt for a folder
// that could not be listed.
struct Resources::FolderIndex {
  std::unordered_map<std::string, std::optional<NameSet>, NameHash, std::equal_to<>> folders;
};

// Keeps an index for the outermost load; nested loads share it.
class Resources::IndexScope {
 public:
  explicit IndexScope(Resources& r) : r_(r), outer_(!r.index_) {
    if (outer_) r_.index_ = std::make_shared<FolderIndex>();
  }
  ~IndexScope() {
    if (outer_) r_.index_.reset();
  }
  IndexScope(const IndexScope&) = delete;
  IndexScope& operator=(const IndexScope&) = delete;

 private:
  Resources& r_;
  bool outer_;
};

bool Resources::hasFile(std::string_view file) const {
  std::error_code ec;
  if (!index_) return std::filesystem::is_regular_file(root_ / std::string(file), ec);
  const size_t slash = file.rfind('/');
  std::string_view folder = slash == std::string_view::npos ? std::string_view() : file.substr(0, slash);
  std::string_view name = slash == std::string_view::npos ? file : file.substr(slash + 1);
  auto it = index_->folders.find(folder);
  if (it == index_->folders.end()) {
    std::string dir = root_.string();
    if (!folder.empty()) {
      if (!dir.empty() && dir.back() != '/') dir += '/';
      dir += folder;
    }
    it = index_->folders.emplace(std::string(folder), listRegularFiles(dir)).first;
  }
  if (!it->second) return std::filesystem::is_regular_file(root_ / std::string(file), ec);
  return it->second->contains(name);
}

bool Resources::readText(std::string_view path, std::string_view ext, std::string& text, std::string* error) const {
  auto p = filePath(path, ext);
  if (!p) {
    if (error) *error = "bad resource path '" + std::string(path) + "'";
    return false;
  }
  FileTextError why = FileTextError::Missing;
  if (readFileText(p->string(), text, &why)) return true;
  if (error)
    *error = displayName(path, ext) + (why == FileTextError::Missing ? ": no such resource" : ": cannot be read");
  return false;
}

std::optional<std::string> Resources::readText(std::string_view path, std::string_view ext, std::string* error) const {
  std::string text;
  if (!readText(path, ext, text, error)) return std::nullopt;
  return text;
}

// One top-level load (or one validateAll) with the templates it nests.
struct Resources::LoadRun {
  std::vector<std::string>* problems = nullptr;  // every file's, once
  std::vector<std::string> chain;                // templates being parsed, outermost first
  std::set<std::string, std::less<>> failed;     // already reported in this run
  // A file's text by nesting depth (a load nests at most kMaxNesting deep), its storage reused by
  // the next file at that depth; never resized, so a text read stays where it is.
  std::vector<std::string> texts = std::vector<std::string>(kMaxNesting + 1);
  // validateAll reads every file afresh and leaves the cache as it was.
  std::optional<std::map<std::string, std::shared_ptr<const Template>, std::less<>>> ownCache;
};

std::shared_ptr<const Template> Resources::loadTemplate(std::string_view path, std::vector<std::string>* errors) {
  if (auto it = templates_.find(path); it != templates_.end()) return it->second;
  IndexScope index(*this);
  std::vector<std::string> problems;
  auto run = std::make_shared<LoadRun>();
  run->problems = &problems;
  auto t = load(path, run);
  for (auto& p : problems) Log::error(p);
  if (errors) errors->insert(errors->end(), problems.begin(), problems.end());
  return t;
}

std::shared_ptr<const Template> Resources::load(std::string_view path, const std::shared_ptr<LoadRun>& run) {
  auto& cache = run->ownCache ? *run->ownCache : templates_;
  if (auto it = cache.find(path); it != cache.end()) return it->second;
  if (run->failed.contains(path)) return nullptr;
  std::vector<std::string> own;
  std::string err;
  std::unique_ptr<SceneObject> root;
  std::string deeper;
  std::string& text = run->chain.size() < run->texts.size() ? run->texts[run->chain.size()] : deeper;
  if (readText(path, ".json", text, &err)) {
    std::string_view base = path.substr(path.rfind('/') == std::string_view::npos ? 0 : path.rfind('/') + 1);
    run->chain.emplace_back(path);
    root = TemplateLoader::loadTemplate(text, sourceFor(path, run), base, own);
    run->chain.pop_back();
  } else {
    own.push_back(err);
  }
  run->problems->insert(run->problems->end(), own.begin(), own.end());
  if (!root) {
    run->failed.emplace(path);
    return nullptr;
  }
  auto t = std::make_shared<Template>(Template{std::string(path), std::move(root)});
  cache.emplace(std::string(path), t);
  return t;
}

LoadSource Resources::loadSource(std::string_view path, std::vector<std::string>& problems) {
  auto run = std::make_shared<LoadRun>();
  run->problems = &problems;
  return sourceFor(path, run);
}

LoadSource Resources::sourceFor(std::string_view path, const std::shared_ptr<LoadRun>& run) {
  auto nested = [this, run](const std::string& inner, std::string& error) -> std::shared_ptr<const SceneObject> {
    auto chain = [&](std::vector<std::string>::const_iterator from) {
      std::string text;
      for (; from != run->chain.end(); ++from) text += *from + " -> ";
      return text + inner;
    };
    if (auto at = std::find(run->chain.begin(), run->chain.end(), inner); at != run->chain.end()) {
      error = "template cycle: " + chain(at);
      return nullptr;
    }
    if (run->chain.size() >= kMaxNesting) {
      error = "more than " + std::to_string(kMaxNesting) +
              " templates nested inside one another: " + chain(run->chain.begin());
      return nullptr;
    }
    auto t = load(inner, run);
    if (!t) {
      error = "nested template '" + inner + "' is invalid (see " + displayName(inner) + ")";
      return nullptr;
    }
    return std::shared_ptr<const SceneObject>(t, t->root.get());
  };
  return {displayName(path), [this](FieldKind k, const std::string& p) { return checkPath(k, p); }, nested};
}

bool Resources::isCached(std::string_view path) const { return templates_.find(path) != templates_.end(); }

// A copy of a template made while that template's copy is being created (an awake) or started
// would make another, and so on: the frame would never end.
bool Resources::refuseSelfCopy(World& world, std::string_view path) const {
  std::string chain;
  bool again = std::find(instantiating_.begin(), instantiating_.end(), path) != instantiating_.end();
  for (const World::StartOrigin* o = world.runningStart(); o; o = o->parent.get()) {
    if (!o->label.empty() && chain.size() < 300) chain += " <- " + o->label;
    again = again || o->label == path;
  }
  if (!again) return false;
  Log::error("template '" + std::string(path) + "' is copied inside the creation or start of its own copy (" +
             std::string(path) + chain + "); refused");
  return true;
}

SceneObject* Resources::instantiate(World& world, std::string_view path, SceneObject* parent) {
  if (refuseSelfCopy(world, path)) return nullptr;
  auto t = loadTemplate(path);
  if (!t) return nullptr;
  World::CreationLabel label(world, std::string(path));
  instantiating_.emplace_back(path);
  SceneObject& copy = engine::instantiate(world, *t->root, parent);
  instantiating_.pop_back();
  return &copy;
}

SceneObject* Resources::instantiate(World& world, std::string_view path, Scene& scene) {
  if (refuseSelfCopy(world, path)) return nullptr;
  auto t = loadTemplate(path);
  if (!t) return nullptr;
  World::CreationLabel label(world, std::string(path));
  instantiating_.emplace_back(path);
  SceneObject& copy = engine::instantiate(world, *t->root, nullptr, &scene);
  instantiating_.pop_back();
  return &copy;
}

size_t Resources::releaseUnused() {
  size_t freed = std::erase_if(templates_, [](auto& kv) { return kv.second.use_count() == 1; });
  // A copy: a release function may add or remove caches.
  auto caches = caches_;
  for (auto& [id, release] : caches) {
    try {
      freed += release();
    } catch (const std::exception& e) {
      Log::error(std::string("Exception releasing a resource cache: ") + e.what());
    }
  }
  return freed;
}

int Resources::addCache(std::function<size_t()> releaseUnused) {
  caches_[nextCacheId_] = std::move(releaseUnused);
  return nextCacheId_++;
}

void Resources::removeCache(int id) { caches_.erase(id); }

void Resources::setPathCheck(FieldKind kind, std::function<std::string(const std::string&)> check) {
  checks_[kind] = std::move(check);
}

std::string Resources::checkPath(FieldKind kind, const std::string& path) const {
  if (auto it = checks_.find(kind); it != checks_.end() && it->second) return it->second(path);
  // A cached template was found when it was loaded: only a new one costs a look at the disk.
  if (kind == FieldKind::Template && !isCached(path) && !exists(path))
    return "dangling reference: no template '" + path + "' (" + displayName(path) + ")";
  return {};
}

void Resources::addObjectCheck(
    std::function<std::vector<std::string>(const std::string& file, const SceneObject& root)> check) {
  objectChecks_.push_back(std::move(check));
}

void Resources::runObjectChecks(const std::string& file, const SceneObject& root,
                                std::vector<std::string>& problems) const {
  for (auto& check : objectChecks_) {
    auto more = check(file, root);
    problems.insert(problems.end(), more.begin(), more.end());
  }
}

void Resources::addValidator(std::string prefix,
                             std::function<std::vector<std::string>(const std::string&, const std::string&)> validate) {
  validators_.emplace_back(std::move(prefix), std::move(validate));
}

std::vector<std::string> Resources::validateAll() {
  std::vector<std::string> problems;
  std::error_code ec;
  if (!std::filesystem::is_directory(root_, ec)) {
    problems.push_back(root_.generic_string() + ": no resources folder");
    return problems;
  }
  // One run for the whole check: a nested template is read and reported once however many files
  // use it.
  IndexScope index(*this);
  auto run = std::make_shared<LoadRun>();
  run->problems = &problems;
  run->ownCache.emplace();
  // The scene list and its scenes first, then everything else that is not a scene.
  SceneList list = SceneList::load(*this, &problems);
  for (auto& name : list.names) {
    std::string err;
    auto text = readText("scenes/" + name, ".json", &err);
    if (!text) continue;  // reported by the list
    auto roots = TemplateLoader::loadScene(*text, sourceFor("scenes/" + name, run), problems);
    for (auto& root : roots) runObjectChecks(displayName("scenes/" + name), *root, problems);
  }
  std::vector<std::string> files;
  for (auto it = std::filesystem::recursive_directory_iterator(root_, ec); !ec && it != std::filesystem::end(it);
       it.increment(ec)) {
    if (!it->is_regular_file() || it->path().extension() != ".json") continue;
    std::string rel = std::filesystem::relative(it->path(), root_, ec).generic_string();
    files.push_back(rel.substr(0, rel.size() - 5));
  }
  std::sort(files.begin(), files.end());
  for (auto& path : files) {
    if (path.starts_with("scenes/")) continue;
    bool handled = false;
    for (auto& [prefix, validate] : validators_)
      if (path.starts_with(prefix)) {
        handled = true;
        std::string err;
        if (auto text = readText(path, ".json", &err)) {
          auto more = validate(path, *text);
          problems.insert(problems.end(), more.begin(), more.end());
        } else {
          problems.push_back(err);
        }
        break;
      }
    // The root holds settings and tables, not templates: their readers (validators) check them.
    if (handled || path.find('/') == std::string::npos) continue;
    if (!isSafeResourcePath(path)) {
      problems.push_back(displayName(path) + ": the file name cannot be a resource path");
      continue;
    }
    load(path, run);
  }
  // What the loaded templates hold. A copy naming its own template, directly or through the
  // templates it names, can make copies of itself.
  std::map<std::string, std::vector<std::pair<std::string, std::string>>, std::less<>> names;
  for (auto& [path, t] : *run->ownCache) {
    runObjectChecks(displayName(path), *t->root, problems);
    templateFieldsOf(*t->root, names[path]);
  }
  std::map<std::string, int, std::less<>> state;  // 1 on the current walk, 2 done
  std::vector<std::string> walk;
  std::function<void(const std::string&)> visit = [&](const std::string& path) {
    state[path] = 1;
    walk.push_back(path);
    for (auto& [target, where] : names[path]) {
      if (!names.contains(target)) continue;  // missing or invalid: reported on its own
      if (state[target] == 1) {
        std::string chain;
        for (auto it = std::find(walk.begin(), walk.end(), target); it != walk.end(); ++it) chain += *it + " -> ";
        problems.push_back(displayName(path) + ": " + where + " names '" + target +
                           "', so a copy can make copies of itself (" + chain + target + ")");
      } else if (state[target] == 0) {
        visit(target);
      }
    }
    walk.pop_back();
    state[path] = 2;
  };
  for (auto& [path, named] : names)
    if (state[path] == 0) visit(path);
  return problems;
}

}  // namespace engine
