// engine/data/JsonDocument.h — a read-only JSON document for the data files a load reads, parsed
// quickly into one block of memory. nlohmann's parser lexes one character at a time and gives
// every value, key and member its own allocation; this one scans runs of plain bytes and lays the
// document out in a few large blocks, freed at once.
// It reads JSON as nlohmann does: an object's members in key order, the last of a repeated key
// kept; positive integers unsigned, negative ones signed, floats read by strtod as nlohmann reads
// them; strings checked as UTF-8. On the way it checks the nesting depth and notes floats beyond
// float range, so no further walk over the text or the document is needed.
// It declines whatever it is not sure of (malformed text, a byte order mark, an integer beyond 64
// bits, a float beyond double range, a lone surrogate): the caller then parses with nlohmann,
// whose messages are the ones reported, and may take its document over with `assign`.
// The accessors are named as nlohmann's, so code reads the same over either.
// Dependencies: nlohmann-json (for `assign` and number text).
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>

#include <nlohmann/json_fwd.hpp>

namespace engine {

struct JsonMember;

class JsonValue {
 public:
  enum class Type : uint8_t { Null, Bool, Int, Unsigned, Float, String, Array, Object };

  JsonValue() = default;
  // An object of `n` members laid out elsewhere (they must outlive it), sorted by key.
  static JsonValue objectOf(const JsonMember* members, size_t n);

  Type type() const { return type_; }
  bool is_null() const { return type_ == Type::Null; }
  bool is_boolean() const { return type_ == Type::Bool; }
  bool is_number() const { return type_ == Type::Int || type_ == Type::Unsigned || type_ == Type::Float; }
  bool is_number_integer() const { return type_ == Type::Int || type_ == Type::Unsigned; }
  bool is_number_unsigned() const { return type_ == Type::Unsigned; }
  bool is_number_float() const { return type_ == Type::Float; }
  bool is_string() const { return type_ == Type::String; }
  bool is_array() const { return type_ == Type::Array; }
  bool is_object() const { return type_ == Type::Object; }

  // Elements of an array or members of an object (0 for anything else).
  size_t size() const { return type_ == Type::Array || type_ == Type::Object ? n_ : 0; }
  // The i-th element of an array (i < size()).
  const JsonValue& operator[](size_t i) const { return items_[i]; }
  std::span<const JsonValue> elements() const;
  // An object's members in key order; empty for anything else.
  std::span<const JsonMember> items() const;
  // The member `key` of an object, or null.
  const JsonValue* find(std::string_view key) const;
  bool contains(std::string_view key) const { return find(key) != nullptr; }
  // The member `key` of an object, or a null value.
  const JsonValue& operator[](std::string_view key) const;

  // A string's text (empty for anything else).
  std::string_view str() const { return type_ == Type::String ? std::string_view(str_, n_) : std::string_view(); }
  bool boolean() const { return bool_; }
  int64_t integer() const;  // an integer's value (a large unsigned wraps)
  uint64_t unsignedValue() const { return type_ == Type::Int ? static_cast<uint64_t>(int_) : uint_; }
  double number() const;  // any number's value

  // Conversions as nlohmann's get<T>() makes them for the types the loaders read.
  template <class T>
  T get() const {
    if constexpr (std::is_same_v<T, bool>)
      return bool_;
    else if constexpr (std::is_same_v<T, std::string>)
      return std::string(str());
    else if constexpr (std::is_floating_point_v<T>)
      return type_ == Type::Float ? static_cast<T>(float_)
             : type_ == Type::Int ? static_cast<T>(int_)
                                  : static_cast<T>(uint_);
    else if constexpr (std::is_unsigned_v<T>)
      return type_ == Type::Float ? static_cast<T>(float_) : static_cast<T>(unsignedValue());
    else
      return type_ == Type::Float ? static_cast<T>(float_) : static_cast<T>(integer());
  }

  // The number as nlohmann writes it ("1e+39"), for messages.
  std::string dumpNumber() const;

 private:
  friend class JsonDocument;
  friend class JsonBuilder;
  Type type_ = Type::Null;
  uint32_t n_ = 0;  // string length, element or member count
  union {
    bool bool_;
    int64_t int_;
    uint64_t uint_ = 0;
    double float_;
    const char* str_;
    const JsonValue* items_;
    const JsonMember* members_;
  };
};

struct JsonMember {
  std::string_view key;
  JsonValue value;
};

class JsonDocument {
 public:
  enum class Status : uint8_t {
    Done,      // the document is read
    TooDeep,   // well-formed up to a container nested deeper than the limit
    Declined,  // not read: parse with nlohmann for its answer
  };
  struct Result {
    Status status = Status::Declined;
    bool beyondFloat = false;  // a float whose magnitude no float holds (Done only)
  };

  JsonDocument();
  ~JsonDocument();
  JsonDocument(JsonDocument&&) noexcept;
  JsonDocument& operator=(JsonDocument&&) noexcept;

  // Reads `text`, containers nested at most `maxDepth` deep. On anything but Done the document
  // is null.
  Result parse(std::string_view text, int maxDepth);
  // Takes over a document nlohmann parsed.
  void assign(const nlohmann::json& j);

  const JsonValue& root() const { return root_; }

 private:
  friend class JsonBuilder;
  struct Arena;
  std::unique_ptr<Arena> arena_;
  JsonValue root_;
};

}  // namespace engine
