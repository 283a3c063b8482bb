#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine {

/// Walks JSON text without building a document and keeps the first fault: a syntax error or a
/// nesting deeper than a limit. One pass with a counter, so no input can exhaust the stack.
class JsonSyntaxCheck : public nlohmann::json_sax<nlohmann::json> {
  public:
    /// `maxDepth`: how deep lists and objects may nest before the walk stops.
    explicit JsonSyntaxCheck(int maxDepth) : maxDepth(maxDepth) {}

    /// True when `text` is valid JSON nested at most `maxDepth` deep; otherwise the fault is
    /// in tooDeep() or syntaxError().
    bool Check(std::string_view text);
    /// The walk stopped at a list or object deeper than the limit.
    bool tooDeep() const { return deeper; }
    /// The parser's message without its library tag; it quotes the token it stopped at, which
    /// may be long or not UTF-8, so callers shorten and escape it before printing.
    const std::string& syntaxError() const { return error; }

    bool null() override { return true; }
    bool boolean(bool) override { return true; }
    bool number_integer(number_integer_t) override { return true; }
    bool number_unsigned(number_unsigned_t) override { return true; }
    bool number_float(number_float_t, const string_t&) override { return true; }
    bool string(string_t&) override { return true; }
    bool binary(binary_t&) override { return true; }
    bool start_object(std::size_t) override { return Enter(); }
    bool key(string_t&) override { return true; }
    bool end_object() override { return Leave(); }
    bool start_array(std::size_t) override { return Enter(); }
    bool end_array() override { return Leave(); }
    bool parse_error(std::size_t, const std::string&,
                     const nlohmann::detail::exception& ex) override;

  private:
    bool Enter();
    bool Leave();

    int maxDepth;
    int depth = 0;
    bool deeper = false;
    std::string error;
};

}  // namespace engine
