/*
 * Parses JSON text into a compact read-only tree whose values, members and strings all lie in an
 * arena owned by the document. JsonBuilder walks the text once, gathers the children of open
 * containers on shared stacks and copies them into the arena as each container closes. Text it
 * declines is not necessarily invalid: some numbers are left to nlohmann, whose finished document
 * assign() converts into the same form. Values point into the arena, so they are good only until
 * the document is parsed again, assigned or destroyed.
 */
#include "engine/data/JsonDocument.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>

#include <nlohmann/json.hpp>

namespace engine {

// Blocks the document's values, members and strings are laid out in; freed together. The largest
// block of a finished document is kept (one per thread, up to kKeptBlock) for the next one: a
// load parses a file after each other, and a fresh large block each time costs the allocator a
// sweep of its small free chunks and the kernel fresh pages.
struct JsonDocument::Arena {
  struct Block {
    std::unique_ptr<char[]> bytes;
    size_t size = 0;
  };
  static constexpr size_t kKeptBlock = 4 * 1024 * 1024;
  // The slot belongs to the thread that runs the call, so no lock is needed; a document destroyed
  // on another thread leaves its block there.
  static Block& kept() {
    thread_local Block block;
    return block;
  }

  std::vector<Block> blocks;
  char* next = nullptr;
  size_t left = 0;
  size_t blockSize = 16 * 1024;

  Arena() = default;
  // Not copyable: values hold raw pointers into these blocks, which have one owner.
  Arena(const Arena&) = delete;
  Arena& operator=(const Arena&) = delete;
  ~Arena() {
    Block* largest = nullptr;
    for (auto& b : blocks)
      if (b.size <= kKeptBlock && (!largest || b.size > largest->size)) largest = &b;
    // Runs before `blocks` is destroyed, so the block moved out here survives. A smaller one does
    // not replace a larger one already kept.
    if (largest && largest->size > kept().size) kept() = std::move(*largest);
  }

  void* take(size_t bytes) {
    // Rounds up to a multiple of 8, so that `next` stays aligned for the values and members placed
    // there: 13 becomes (13 + 7) & ~7 = 16.
    bytes = (bytes + 7) & ~size_t{7};
    if (bytes > left) {
      // A request larger than blockSize gets a block of its own size. What was left in the
      // previous block goes unused.
      const size_t size = std::max(blockSize, bytes);
      Block& spare = kept();
      if (spare.bytes && spare.size >= size) {
        blocks.push_back(std::move(spare));
        // Moving empties the pointer but leaves the old size behind. Without this reset the
        // destructor would compare with a block that is gone and might not refill the slot.
        spare = Block();
      } else {
        blocks.push_back({std::unique_ptr<char[]>(new char[size]), size});  // unset: written before read
      }
      next = blocks.back().bytes.get();
      left = blocks.back().size;
    }
    void* p = next;
    next += bytes;
    left -= bytes;
    return p;
  }
  template <class T>
  T* copy(const T* from, size_t n) {
    // No elements give null and take no space; readers go by the count.
    if (n == 0) return nullptr;
    T* to = static_cast<T*>(take(n * sizeof(T)));
    std::memcpy(static_cast<void*>(to), from, n * sizeof(T));
    return to;
  }
};

// The members must be in key order without repeats, since find() searches by halves. Both callers
// see to that.
JsonValue JsonValue::objectOf(const JsonMember* members, size_t n) {
  JsonValue v;
  v.type_ = Type::Object;
  v.n_ = static_cast<uint32_t>(n);
  v.members_ = members;
  return v;
}

std::span<const JsonValue> JsonValue::elements() const {
  if (type_ != Type::Array) return {};
  return {items_, n_};
}

std::span<const JsonMember> JsonValue::items() const {
  if (type_ != Type::Object) return {};
  return {members_, n_};
}

const JsonValue* JsonValue::find(std::string_view key) const {
  if (type_ != Type::Object) return nullptr;
  const JsonMember* end = members_ + n_;
  // Keys compare by bytes, the same order in which the parser sorts them. An empty object has
  // equal ends and finds nothing.
  const JsonMember* at = std::lower_bound(members_, end, key,
                                          [](const JsonMember& m, std::string_view k) { return m.key < k; });
  return at != end && at->key == key ? &at->value : nullptr;
}

const JsonValue& JsonValue::operator[](std::string_view key) const {
  // One shared null for each miss, so the reference stays valid and lookups can be chained:
  // v["a"]["b"] is null when "a" is absent.
  static const JsonValue kNull{};
  const JsonValue* v = find(key);
  return v ? *v : kNull;
}

// Ask for the type first: anything that is not Unsigned or Float is read as int_. A float loses
// its fraction, so 2.9 gives 2 and -2.9 gives -2.
int64_t JsonValue::integer() const {
  if (type_ == Type::Unsigned) return static_cast<int64_t>(uint_);
  if (type_ == Type::Float) return static_cast<int64_t>(float_);
  return int_;
}

double JsonValue::number() const {
  if (type_ == Type::Int) return static_cast<double>(int_);
  if (type_ == Type::Unsigned) return static_cast<double>(uint_);
  return float_;
}

// Goes through nlohmann so that the text is the same as its own dump of that number.
std::string JsonValue::dumpNumber() const {
  if (type_ == Type::Int) return nlohmann::json(int_).dump();
  if (type_ == Type::Unsigned) return nlohmann::json(uint_).dump();
  return nlohmann::json(float_).dump();
}

// The parser: a recursive descent over the text; a container's values gather on a stack and are
// laid out in the arena, contiguous, when it closes.
class JsonBuilder {
 public:
  // The text is needed only while parsing, since strings are copied; the arena must outlive the
  // values.
  JsonBuilder(std::string_view text, int maxDepth, JsonDocument::Arena& arena)
      : p_(text.data()), end_(text.data() + text.size()), max_(maxDepth), arena_(arena) {}

  JsonDocument::Result run(JsonValue& out) {
    JsonDocument::Result r;
    skipSpace();
    if (!value(out)) {
      // value() can say no more than false, so the flag set by enter() tells excessive depth from
      // the other failures.
      r.status = tooDeep_ ? JsonDocument::Status::TooDeep : JsonDocument::Status::Declined;
      return r;
    }
    skipSpace();
    if (p_ != end_) return r;  // text after the document
    r.status = JsonDocument::Status::Done;
    r.beyondFloat = beyondFloat_;
    return r;
  }

  // nlohmann's document into the arena: its objects are already in key order, keys unique.
  JsonValue convert(const nlohmann::json& j) {
    JsonValue v;
    switch (j.type()) {
      case nlohmann::json::value_t::boolean:
        v.type_ = JsonValue::Type::Bool;
        v.bool_ = j.get<bool>();
        break;
      case nlohmann::json::value_t::number_integer:
        v.type_ = JsonValue::Type::Int;
        v.int_ = j.get<int64_t>();
        break;
      case nlohmann::json::value_t::number_unsigned:
        v.type_ = JsonValue::Type::Unsigned;
        v.uint_ = j.get<uint64_t>();
        break;
      case nlohmann::json::value_t::number_float:
        v.type_ = JsonValue::Type::Float;
        v.float_ = j.get<double>();
        break;
      case nlohmann::json::value_t::string: v = stringValue(j.get_ref<const std::string&>()); break;
      case nlohmann::json::value_t::array: {
        // Children are converted first, each taking arena space of its own, and then laid out
        // together so that the elements are contiguous.
        std::vector<JsonValue> items;
        for (auto& x : j) items.push_back(convert(x));
        v.type_ = JsonValue::Type::Array;
        v.n_ = static_cast<uint32_t>(items.size());
        v.items_ = arena_.copy(items.data(), items.size());
        break;
      }
      case nlohmann::json::value_t::object: {
        std::vector<JsonMember> members;
        // The key is copied into the arena too; a view of nlohmann's string would dangle once `j`
        // is gone.
        for (auto& [key, x] : j.items()) members.push_back({stringValue(key).str(), convert(x)});
        v = JsonValue::objectOf(arena_.copy(members.data(), members.size()), members.size());
        break;
      }
      default: break;  // null (and nothing else comes out of a parse)
    }
    return v;
  }

 private:
  JsonValue stringValue(std::string_view s) {
    JsonValue v;
    v.type_ = JsonValue::Type::String;
    v.n_ = static_cast<uint32_t>(s.size());
    // The arena gives null for no bytes, so an empty string points at a literal instead.
    v.str_ = s.empty() ? "" : arena_.copy(s.data(), s.size());
    return v;
  }

  void skipSpace() {
    while (p_ != end_ && (*p_ == ' ' || *p_ == '\n' || *p_ == '\r' || *p_ == '\t')) ++p_;
  }

  bool literal(const char* word, size_t n) {
    // The length test comes first to keep memcmp inside the text. In "truex" the word matches, and
    // the caller then stumbles over the x.
    if (static_cast<size_t>(end_ - p_) < n || std::memcmp(p_, word, n) != 0) return false;
    p_ += n;
    return true;
  }

  // Expects p_ on the first character, with space already skipped. On false, p_ may stand anywhere
  // and the whole parse is given up.
  bool value(JsonValue& out) {
    if (p_ == end_) return false;
    switch (*p_) {
      case '{': return object(out);
      case '[': return array(out);
      case '"': return string(out);
      case 't':
        if (!literal("true", 4)) return false;
        out.type_ = JsonValue::Type::Bool;
        out.bool_ = true;
        return true;
      case 'f':
        if (!literal("false", 5)) return false;
        out.type_ = JsonValue::Type::Bool;
        out.bool_ = false;
        return true;
      case 'n':
        if (!literal("null", 4)) return false;
        out.type_ = JsonValue::Type::Null;
        return true;
      default: return number(out);
    }
  }

  bool enter() {
    // Only containers count. With a maximum of 2, [[1]] passes and [[[1]]] fails. A failure leaves
    // depth_ raised, which does no harm as parsing ends there.
    if (++depth_ <= max_) return true;
    tooDeep_ = true;
    return false;
  }

  bool array(JsonValue& out) {
    if (!enter()) return false;
    ++p_;  // '['
    // All open arrays share one stack, each owning what lies above its base. For [1,[2,3]] the
    // inner array starts at base 1, takes 2 and 3, cuts the stack back to 1, and is then pushed by
    // the outer one as its second element.
    const size_t base = values_.size();
    skipSpace();
    if (p_ == end_ || *p_ != ']') {
      for (;;) {
        // Parsed into a local, since a nested array may push to values_ and move its storage.
        JsonValue v;
        if (!value(v)) return false;
        values_.push_back(v);
        skipSpace();
        if (p_ == end_) return false;
        if (*p_ == ']') break;
        if (*p_ != ',') return false;
        ++p_;
        // After a comma a value has to follow: in [1,] value() meets the bracket and declines.
        skipSpace();
      }
    }
    ++p_;
    --depth_;
    const size_t n = values_.size() - base;
    out.type_ = JsonValue::Type::Array;
    out.n_ = static_cast<uint32_t>(n);
    out.items_ = arena_.copy(values_.data() + base, n);
    values_.resize(base);
    return true;
  }

  bool object(JsonValue& out) {
    if (!enter()) return false;
    ++p_;  // '{'
    const size_t base = members_.size();
    skipSpace();
    if (p_ == end_ || *p_ != '}') {
      for (;;) {
        JsonValue key;
        // Also refuses a trailing comma, as the closing brace is no quote.
        if (p_ == end_ || *p_ != '"' || !string(key)) return false;
        skipSpace();
        if (p_ == end_ || *p_ != ':') return false;
        ++p_;
        skipSpace();
        JsonValue v;
        if (!value(v)) return false;
        members_.push_back({key.str(), v});
        skipSpace();
        if (p_ == end_) return false;
        if (*p_ == '}') break;
        if (*p_ != ',') return false;
        ++p_;
        skipSpace();
      }
    }
    ++p_;
    --depth_;
    // Taken only now, because pushing members may have moved the storage.
    auto first = members_.begin() + static_cast<std::ptrdiff_t>(base);
    // In key order, stably, so that of a repeated key the last written comes last and is kept.
    for (auto i = first + (first != members_.end()); i < members_.end(); ++i)
      for (auto k = i; k != first && k->key < (k - 1)->key; --k) std::swap(*k, *(k - 1));
    auto kept = first;
    for (auto i = first; i != members_.end(); ++i) {
      // Skips a member when the next has the same key. {"b":1,"a":2,"b":3} sorts to a:2, b:1, b:3
      // and keeps a:2 and b:3.
      if (i + 1 != members_.end() && (i + 1)->key == i->key) continue;
      *kept++ = *i;
    }
    members_.erase(kept, members_.end());
    // Counted after the repeats are gone.
    const size_t n = members_.size() - base;
    out = JsonValue::objectOf(arena_.copy(members_.data() + base, n), n);
    members_.resize(base);
    return true;
  }

  static bool isDigit(char c) { return c >= '0' && c <= '9'; }

  // The JSON number grammar exactly; integers as nlohmann keeps them, unsigned unless negative.
  bool number(JsonValue& out) {
    const char* start = p_;
    const char* q = p_;
    if (q != end_ && *q == '-') ++q;
    if (q == end_ || !isDigit(*q)) return false;
    // A leading zero stands alone: 01 is read as 0, and the caller then declines at the 1.
    if (*q == '0')
      ++q;
    else
      while (q != end_ && isDigit(*q)) ++q;
    bool integer = true;
    if (q != end_ && *q == '.') {
      integer = false;
      ++q;
      if (q == end_ || !isDigit(*q)) return false;
      while (q != end_ && isDigit(*q)) ++q;
    }
    if (q != end_ && (*q == 'e' || *q == 'E')) {
      integer = false;
      ++q;
      if (q != end_ && (*q == '+' || *q == '-')) ++q;
      if (q == end_ || !isDigit(*q)) return false;
      while (q != end_ && isDigit(*q)) ++q;
    }
    p_ = q;
    if (integer && *start == '-') {
      auto r = std::from_chars(start, q, out.int_);
      out.type_ = JsonValue::Type::Int;
      return r.ec == std::errc() && r.ptr == q;  // beyond 64 bits nlohmann makes it a float
    }
    if (integer) {
      auto r = std::from_chars(start, q, out.uint_);
      out.type_ = JsonValue::Type::Unsigned;
      return r.ec == std::errc() && r.ptr == q;
    }
    // strtod, as nlohmann reads floats, on a terminated copy of the token; a locale whose decimal
    // point is no '.' stops it short, and nlohmann (which knows the locale) is left to answer.
    char buffer[64];
    // At most 63 characters fit beside the terminator; a longer token is declined.
    const size_t length = static_cast<size_t>(q - start);
    if (length >= sizeof buffer) return false;
    std::memcpy(buffer, start, length);
    buffer[length] = '\0';
    char* stop = nullptr;
    // strtod sets errno on failure but does not clear it, so an old ERANGE would look like a new
    // one.
    errno = 0;
    const double d = std::strtod(buffer, &stop);
    if (stop != buffer + length || errno == ERANGE || !std::isfinite(d)) return false;  // overflow or underflow
    // A number such as 1e39 fits a double but not a float. It is accepted, and the flag stays set
    // for the whole document so that the caller learns of it.
    if (std::fabs(d) > std::numeric_limits<float>::max()) beyondFloat_ = true;
    out.type_ = JsonValue::Type::Float;
    out.float_ = d;
    return true;
  }

  static int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
  }

  // Reads exactly four digits, high one first: 00e9 gives 14 * 16 + 9 = 233. p_ moves only on
  // success.
  bool hex4(unsigned& code) {
    if (end_ - p_ < 4) return false;
    code = 0;
    for (int i = 0; i < 4; ++i) {
      int d = hexDigit(p_[i]);
      if (d < 0) return false;
      code = (code << 4) | static_cast<unsigned>(d);
    }
    p_ += 4;
    return true;
  }

  // Takes the shortest form for the code: 0xE9 becomes C3 A9. escape() lets no surrogate through
  // to here.
  static void appendUtf8(std::string& s, unsigned code) {
    if (code < 0x80) {
      s += static_cast<char>(code);
    } else if (code < 0x800) {
      s += static_cast<char>(0xC0 | (code >> 6));
      s += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
      s += static_cast<char>(0xE0 | (code >> 12));
      s += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
      s += static_cast<char>(0x80 | (code & 0x3F));
    } else {
      s += static_cast<char>(0xF0 | (code >> 18));
      s += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
      s += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
      s += static_cast<char>(0x80 | (code & 0x3F));
    }
  }

  bool escape(std::string& s) {
    if (p_ == end_) return false;
    const char c = *p_++;
    switch (c) {
      case '"': s += '"'; return true;
      case '\\': s += '\\'; return true;
      case '/': s += '/'; return true;
      case 'b': s += '\b'; return true;
      case 'f': s += '\f'; return true;
      case 'n': s += '\n'; return true;
      case 'r': s += '\r'; return true;
      case 't': s += '\t'; return true;
      case 'u': {
        unsigned code = 0;
        if (!hex4(code)) return false;
        if (code >= 0xDC00 && code <= 0xDFFF) return false;  // a lone low surrogate
        if (code >= 0xD800 && code <= 0xDBFF) {
          unsigned low = 0;
          if (end_ - p_ < 2 || p_[0] != '\\' || p_[1] != 'u') return false;
          p_ += 2;
          if (!hex4(low) || low < 0xDC00 || low > 0xDFFF) return false;
          // Each half carries 10 bits: D83D and DE00 give 0x10000 + (0x3D << 10) + 0x200 =
          // 0x1F600. The largest pair gives 0x10FFFF, so four UTF-8 bytes suffice.
          code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
        }
        appendUtf8(s, code);
        return true;
      }
      default: return false;
    }
  }

  // One well-formed UTF-8 sequence starting at p_ (a byte from 0x80), as RFC 3629 allows it.
  bool utf8() {
    // Read as unsigned, since char may be signed and bytes from 0x80 would then compare as
    // negative.
    const auto* u = reinterpret_cast<const unsigned char*>(p_);
    const size_t left = static_cast<size_t>(end_ - p_);
    // Tests the position before the byte, so a sequence cut off by the end of the text fails
    // without reading past it.
    auto cont = [&](size_t i, unsigned char lo, unsigned char hi) { return i < left && u[i] >= lo && u[i] <= hi; };
    const unsigned char b = u[0];
    // Stays 0 for a byte that cannot start a sequence, such as a stray continuation byte. The
    // narrower second-byte ranges below shut out overlong forms, surrogates and codes above
    // 0x10FFFF.
    size_t n = 0;
    if (b >= 0xC2 && b <= 0xDF)
      n = cont(1, 0x80, 0xBF) ? 2 : 0;
    else if (b == 0xE0)
      n = cont(1, 0xA0, 0xBF) && cont(2, 0x80, 0xBF) ? 3 : 0;
    else if ((b >= 0xE1 && b <= 0xEC) || b == 0xEE || b == 0xEF)
      n = cont(1, 0x80, 0xBF) && cont(2, 0x80, 0xBF) ? 3 : 0;
    else if (b == 0xED)
      n = cont(1, 0x80, 0x9F) && cont(2, 0x80, 0xBF) ? 3 : 0;
    else if (b == 0xF0)
      n = cont(1, 0x90, 0xBF) && cont(2, 0x80, 0xBF) && cont(3, 0x80, 0xBF) ? 4 : 0;
    else if (b >= 0xF1 && b <= 0xF3)
      n = cont(1, 0x80, 0xBF) && cont(2, 0x80, 0xBF) && cont(3, 0x80, 0xBF) ? 4 : 0;
    else if (b == 0xF4)
      n = cont(1, 0x80, 0x8F) && cont(2, 0x80, 0xBF) && cont(3, 0x80, 0xBF) ? 4 : 0;
    p_ += n;
    return n > 0;
  }

  // A string from its opening quote. Without escapes its bytes are copied as they stand.
  bool string(JsonValue& out) {
    ++p_;  // '"'
    const char* start = p_;
    bool escaped = false;
    for (;;) {
      while (p_ != end_) {
        const auto c = static_cast<unsigned char>(*p_);
        if (c == '"' || c == '\\' || c < 0x20 || c >= 0x80) break;
        ++p_;
      }
      if (p_ == end_) return false;
      const auto c = static_cast<unsigned char>(*p_);
      if (c == '"') break;
      if (c == '\\') {
        escaped = true;
        // p_ stays on the backslash, where the decoding loop below picks up.
        break;
      }
      if (c < 0x80 || !utf8()) return false;  // a control character must be escaped
    }
    if (!escaped) {
      out = stringValue(std::string_view(start, static_cast<size_t>(p_ - start)));
      ++p_;
      return true;
    }
    // Reused to save allocations. That works because strings do not nest and stringValue copies
    // the bytes out before the next one starts.
    std::string& s = scratch_;
    // The part before the first backslash is already checked and is taken over whole.
    s.assign(start, static_cast<size_t>(p_ - start));
    for (;;) {
      const char* run = p_;
      while (p_ != end_) {
        const auto c = static_cast<unsigned char>(*p_);
        if (c == '"' || c == '\\' || c < 0x20 || c >= 0x80) break;
        ++p_;
      }
      s.append(run, static_cast<size_t>(p_ - run));
      if (p_ == end_) return false;
      const auto c = static_cast<unsigned char>(*p_);
      if (c == '"') {
        ++p_;
        out = stringValue(s);
        return true;
      }
      if (c == '\\') {
        ++p_;
        if (!escape(s)) return false;
      } else if (c >= 0x80) {
        const char* seq = p_;
        if (!utf8()) return false;
        s.append(seq, static_cast<size_t>(p_ - seq));
      } else {
        return false;
      }
    }
  }

  const char* p_;
  const char* end_;
  int max_;
  JsonDocument::Arena& arena_;
  int depth_ = 0;
  bool tooDeep_ = false;
  bool beyondFloat_ = false;
  std::vector<JsonValue> values_;    // elements of the open arrays
  std::vector<JsonMember> members_;  // members of the open objects
  std::string scratch_;              // a string with escapes, decoded
};

// This and the next three are defined here because unique_ptr needs the complete Arena to destroy
// it.
JsonDocument::JsonDocument() : arena_(std::make_unique<Arena>()) {}
JsonDocument::~JsonDocument() = default;
JsonDocument::JsonDocument(JsonDocument&&) noexcept = default;
JsonDocument& JsonDocument::operator=(JsonDocument&&) noexcept = default;

JsonDocument::Result JsonDocument::parse(std::string_view text, int maxDepth) {
  // Replacing the old arena first lets its destructor put its block in the thread's slot, where
  // the parse below can take it. Until root_ is reset it still points into the old blocks.
  arena_ = std::make_unique<Arena>();
  // Twice the text is meant to hold a typical document in one block: 100 KB of text asks for 200
  // KB, while small files stay at 16 KB.
  arena_->blockSize = std::max<size_t>(arena_->blockSize, text.size() * 2);
  root_ = JsonValue();
  Result r = JsonBuilder(text, maxDepth, *arena_).run(root_);
  // A failed parse may have filled root_ in part, so it is set back to null.
  if (r.status != Status::Done) root_ = JsonValue();
  return r;
}

void JsonDocument::assign(const nlohmann::json& j) {
  arena_ = std::make_unique<Arena>();
  // The builder serves only for convert(), which reads neither the text nor the depth limit.
  root_ = JsonBuilder({}, 0, *arena_).convert(j);
}

}  // namespace engine
