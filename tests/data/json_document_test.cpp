// The quick JSON reader: what it reads is what nlohmann reads, value for value and type for type
// (key order, repeated keys, unsigned and signed integers, escapes, UTF-8); what it is unsure of it
// declines, so nlohmann answers; depth and floats beyond float range are seen on the way.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "engine/data/JsonDocument.h"

using engine::JsonDocument;
using engine::JsonValue;
using nlohmann::json;

namespace {

// Equal in type as well as value: nlohmann's == takes 5 unsigned and 5 signed for one.
::testing::AssertionResult same(const JsonValue& a, const json& b, const std::string& at = "") {
  auto differ = [&](const std::string& why) { return ::testing::AssertionFailure() << at << ": " << why; };
  switch (b.type()) {
    case json::value_t::null:
      if (!a.is_null()) return differ("not null");
      break;
    case json::value_t::boolean:
      if (!a.is_boolean() || a.boolean() != b.get<bool>()) return differ("bool");
      break;
    case json::value_t::number_integer:
      if (a.type() != JsonValue::Type::Int || a.integer() != b.get<int64_t>()) return differ("signed int");
      break;
    case json::value_t::number_unsigned:
      if (!a.is_number_unsigned() || a.unsignedValue() != b.get<uint64_t>()) return differ("unsigned int");
      break;
    case json::value_t::number_float:
      if (!a.is_number_float() || a.number() != b.get<double>() ||
          std::signbit(a.number()) != std::signbit(b.get<double>()))
        return differ("float " + a.dumpNumber() + " against " + b.dump());
      break;
    case json::value_t::string:
      if (!a.is_string() || a.str() != b.get<std::string>()) return differ("string '" + std::string(a.str()) + "'");
      break;
    case json::value_t::array:
      if (!a.is_array() || a.size() != b.size()) return differ("array size");
      for (size_t i = 0; i < b.size(); ++i)
        if (auto r = same(a[i], b[i], at + "/" + std::to_string(i)); !r) return r;
      break;
    case json::value_t::object: {
      if (!a.is_object() || a.size() != b.size()) return differ("object size");
      size_t i = 0;
      for (auto& [key, v] : b.items()) {
        const auto& m = a.items()[i++];
        if (m.key != key) return differ("key '" + std::string(m.key) + "' where '" + key + "' is");
        if (auto r = same(m.value, v, at + "/" + key); !r) return r;
        if (a.find(key) != &m.value) return differ("find('" + key + "')");
      }
      break;
    }
    default: return differ("unexpected nlohmann type");
  }
  return ::testing::AssertionSuccess();
}

TEST(JsonDocumentTest, ReadsWhatNlohmannReads) {
  const char* cases[] = {
      R"({"b": 1, "a": {"d": [], "c": {}}, "B": true, "": null})",  // members in key order
      R"({"k": 1, "j": 2, "k": [3], "k": "last"})",                 // the last of a repeated key
      R"([0, -0, 5, -5, 18446744073709551615, -9223372036854775808, 9223372036854775808])",
      R"([1.5, -0.0, 1e2, 1E+2, -1.25e-3, 3.4e38, 2.2250738585072014e-308, 0.1, 123456789.123456789])",
      R"(["a\"b\\c\/d\b\f\n\r\t", "\u00e9\u20ac\ud83d\ude00\u0041", "\u0000x"])",
      "[\"é€😀 mixed ascii\", \"\x7f\"]",  // raw UTF-8 and DEL pass as they are
      " \t\r\n[ 1 , { \"x\" : [ true , false , null ] } ]\n ",
      R"("a lone string")",
      "42",
      R"({"name": "Root", "rect": {"anchorMin": [0, 0.5], "sizeDelta": [10, 20]}, "children": [{"name": "A"}]})",
  };
  for (const char* text : cases) {
    SCOPED_TRACE(text);
    JsonDocument doc;
    auto r = doc.parse(text, 128);
    ASSERT_EQ(r.status, JsonDocument::Status::Done);
    EXPECT_FALSE(r.beyondFloat);
    EXPECT_TRUE(same(doc.root(), json::parse(text)));
  }
}

TEST(JsonDocumentTest, DeclinesWhatItIsUnsureOfAndNlohmannDecides) {
  struct Case {
    std::string text;
    bool nlohmannReads;
  };
  const Case cases[] = {
      {"\xEF\xBB\xBF{\"a\": 1}", true},  // a byte order mark
      {"[18446744073709551616]", true},  // an integer beyond 64 bits, a float to nlohmann
      {"[-9223372036854775809]", true},
      {"[1e-400]", true},  // underflow
      {"[1e400]", false},  // overflow
      {R"({"a": 1,})", false},
      {"[1 2]", false},
      {"[01]", false},
      {"[1.]", false},
      {"[-]", false},
      {"[.5]", false},
      {"[+1]", false},
      {"[NaN]", false},
      {"[tru]", false},
      {"", false},
      {"{} x", false},
      {"{\"a\": \"\x01\"}", false},       // a raw control character
      {"[\"\xC0\x80\"]", false},          // an overlong sequence
      {"[\"\xED\xA0\x80\"]", false},      // an encoded surrogate
      {"[\"\xF4\x90\x80\x80\"]", false},  // past U+10FFFF
      {"[\"\xE2\x82\"]", false},          // cut short
      {R"(["\udc00"])", false},           // a lone low surrogate
      {R"(["\ud800"])", false},           // a high one with no pair
      {R"(["\ud800\u0041"])", false},
      {R"(["\x"])", false},
      {R"(["\u12"])", false},
      {R"({"a" 1})", false},
      {R"({1: 2})", false},
      {"[\"open", false},
      {"[[[", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    JsonDocument doc;
    EXPECT_EQ(doc.parse(c.text, 128).status, JsonDocument::Status::Declined);
    EXPECT_TRUE(doc.root().is_null());
    bool read = true;
    try {
      json j = json::parse(c.text);
      doc.assign(j);
      EXPECT_TRUE(same(doc.root(), j));  // what the loader keeps when nlohmann reads it
    } catch (const json::exception&) {
      read = false;
    }
    EXPECT_EQ(read, c.nlohmannReads);
  }
}

TEST(JsonDocumentTest, SeesTheDepthAndFloatsBeyondFloatRange) {
  auto nested = [](int n, const std::string& inner) { return std::string(n, '[') + inner + std::string(n, ']'); };
  JsonDocument doc;
  EXPECT_EQ(doc.parse(nested(128, "1"), 128).status, JsonDocument::Status::Done);
  EXPECT_EQ(doc.parse(nested(129, "1"), 128).status, JsonDocument::Status::TooDeep);
  EXPECT_EQ(doc.parse(R"({"a": [)" + nested(128, "") + "]}", 128).status, JsonDocument::Status::TooDeep);
  // Broken before the limit is reached: declined, so the loader's own checks decide.
  EXPECT_EQ(doc.parse("[x" + nested(200, ""), 128).status, JsonDocument::Status::Declined);

  EXPECT_TRUE(doc.parse("[1, {\"a\": -3.5e38}]", 128).beyondFloat);
  EXPECT_TRUE(doc.parse("[1e39]", 128).beyondFloat);
  EXPECT_FALSE(doc.parse("[3.4e38, -3.4e38, 1e-39, 7]", 128).beyondFloat);
  ASSERT_EQ(doc.parse("[1e39]", 128).status, JsonDocument::Status::Done);
  EXPECT_EQ(doc.root()[0].dumpNumber(), "1e+39");  // as nlohmann writes it in messages
}

}  // namespace
