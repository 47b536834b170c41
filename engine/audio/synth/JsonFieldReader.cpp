/*
 * Reads single fields out of a parsed JSON object. A field reader looks its key up with find(),
 * tests the JSON type and then any range or name list, and writes `out` only once those tests
 * pass, so a caller's default survives a bad value. Failures go through error() into a list that
 * the caller owns and may share, and the bool result lets the caller carry on and collect further
 * problems in one pass.
 */
#include "engine/audio/synth/JsonFieldReader.h"

#include <cmath>
#include <sstream>

namespace engine::synth {

namespace {

// Stream formatting drops trailing zeros: 20000.0 prints as "20000", where std::to_string would
// give "20000.000000".
std::string formatNumber(double v) {
  std::ostringstream s;
  s << v;
  return s.str();
}

std::string joinNames(std::initializer_list<std::string_view> names) {
  std::string out;
  for (auto n : names) {
    if (!out.empty()) out += ", ";
    out += n;
  }
  return out;
}

}  // namespace

// Once the shared list holds kMaxErrors entries, further problems are dropped silently, but the
// readers still return false for them. The list never shrinks here, so a non-empty list remains a
// reliable sign of failure.
void JsonFieldReader::error(const std::string& path, std::string reason) {
  if (errors_.size() < kMaxErrors) errors_.push_back({file_, path, std::move(reason)});
}

const char* JsonFieldReader::typeName(const Json& j) {
  switch (j.type()) {
    case Json::value_t::null: return "null";
    case Json::value_t::boolean: return "a boolean";
    case Json::value_t::string: return "a string";
    case Json::value_t::array: return "an array";
    case Json::value_t::object: return "an object";
    case Json::value_t::number_integer:
    case Json::value_t::number_unsigned:
    case Json::value_t::number_float: return "a number";
    default: return "an unsupported value";
  }
}

// An unknown key is recorded but does not make the result false; only a non-object does. Callers
// that must reject unknown keys have to look at the error list as well as the return value.
bool JsonFieldReader::object(const Json& j, const std::string& path, std::initializer_list<std::string_view> allowed) {
  if (!j.is_object()) {
    error(path, std::string("expected an object, got ") + typeName(j));
    return false;
  }
  for (auto it = j.begin(); it != j.end(); ++it) {
    bool known = false;
    for (auto a : allowed) known = known || it.key() == a;
    if (!known) error(child(path, it.key()), "unknown key (allowed here: " + joinNames(allowed) + ")");
  }
  return true;
}

// The pointer refers into `obj` and is valid only while that object lives unmodified. A non-object
// gives nullptr, the same as an absent key.
const JsonFieldReader::Json* JsonFieldReader::find(const Json& obj, std::string_view key) const {
  if (!obj.is_object()) return nullptr;
  auto it = obj.find(key);
  return it == obj.end() ? nullptr : &*it;
}

bool JsonFieldReader::checkNumber(const Json& v, const std::string& path, double lo, double hi, double& out) {
  if (!v.is_number()) {
    error(path, std::string("expected a number, got ") + typeName(v));
    return false;
  }
  double d = v.get<double>();
  // The isfinite test is needed because NaN compares false against both bounds and would otherwise
  // pass. Both bounds are inclusive.
  if (!std::isfinite(d) || d < lo || d > hi) {
    error(path, "expected a number from " + formatNumber(lo) + " to " + formatNumber(hi) + ", got " + formatNumber(d));
    return false;
  }
  out = d;
  return true;
}

bool JsonFieldReader::number(const Json& obj, std::string_view key, const std::string& path, double& out, double lo,
                             double hi, bool required) {
  const Json* v = find(obj, key);
  if (!v) {
    if (required) error(child(path, key), "missing (required)");
    return !required;
  }
  return checkNumber(*v, child(path, key), lo, hi, out);
}

bool JsonFieldReader::number(const Json& obj, std::string_view key, const std::string& path, std::optional<double>& out,
                             double lo, double hi) {
  const Json* v = find(obj, key);
  if (!v) return true;
  // A local receives the value so that `out` stays as it was, empty or not, when the check fails.
  double d = 0;
  if (!checkNumber(*v, child(path, key), lo, hi, d)) return false;
  out = d;
  return true;
}

bool JsonFieldReader::integer(const Json& obj, std::string_view key, const std::string& path, long long& out,
                              long long lo, long long hi, bool required) {
  const Json* v = find(obj, key);
  const std::string p = child(path, key);
  if (!v) {
    if (required) error(p, "missing (required)");
    return !required;
  }
  // The test is on how the JSON stores the number, so 2.0, parsed as a floating-point value, is
  // refused just like 2.5.
  if (!v->is_number_integer()) {
    error(p, std::string("expected a whole number, got ") + (v->is_number() ? "a fraction" : typeName(*v)));
    return false;
  }
  // Unsigned values beyond the signed range read as out of range rather than wrapping.
  if (v->is_number_unsigned() && v->get<unsigned long long>() > static_cast<unsigned long long>(hi)) {
    error(p, "expected a whole number from " + std::to_string(lo) + " to " + std::to_string(hi));
    return false;
  }
  long long n = v->get<long long>();
  if (n < lo || n > hi) {
    error(p, "expected a whole number from " + std::to_string(lo) + " to " + std::to_string(hi) + ", got " +
                 std::to_string(n));
    return false;
  }
  out = n;
  return true;
}

bool JsonFieldReader::boolean(const Json& obj, std::string_view key, const std::string& path, bool& out) {
  const Json* v = find(obj, key);
  if (!v) return true;
  if (!v->is_boolean()) {
    error(child(path, key), std::string("expected true or false, got ") + typeName(*v));
    return false;
  }
  out = v->get<bool>();
  return true;
}

// The result is the position in `names`, so callers that cast it to an enum depend on the list
// order matching the enumerators. Matching is case-sensitive, and `out` keeps its value when the
// key is absent or the name unknown.
bool JsonFieldReader::choice(const Json& obj, std::string_view key, const std::string& path, int& out,
                             std::initializer_list<std::string_view> names) {
  const Json* v = find(obj, key);
  if (!v) return true;
  const std::string p = child(path, key);
  if (v->is_string()) {
    const auto& s = v->get_ref<const std::string&>();
    int i = 0;
    for (auto n : names) {
      if (s == n) {
        out = i;
        return true;
      }
      ++i;
    }
    error(p, "unknown value \"" + s + "\" (expected one of: " + joinNames(names) + ")");
    return false;
  }
  error(p, std::string("expected one of: ") + joinNames(names) + "; got " + typeName(*v));
  return false;
}

}  // namespace engine::synth
