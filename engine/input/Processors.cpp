/*
 * Parses processor text into named parameter sets and runs control values through the steps they
 * describe. SplitTopLevel cuts both a whole list and the parameters inside one item's parentheses,
 * and ParseNamed builds a single item from such a piece. Parameter values stay strings until Apply
 * asks for them by key, so a missing or unreadable one shows up as a default and not as a parse
 * error.
 */
#include "engine/input/Processors.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>

namespace Engine {
namespace {

std::string Trim(std::string_view s) {
    size_t a = 0, b = s.size();
    while (a < b && std::isspace(static_cast<unsigned char>(s[a]))) ++a;
    while (b > a && std::isspace(static_cast<unsigned char>(s[b - 1]))) --b;
    return std::string(s.substr(a, b - a));
}

std::vector<std::string_view> SplitTopLevel(std::string_view text) {
    std::vector<std::string_view> out;
    int depth = 0;
    size_t start = 0;
    for (size_t i = 0; i <= text.size(); ++i) {
        // The loop runs one past the end so that the last item is pushed too, and the size test
        // comes first so that text[i] is not read there. Empty text gives one empty item.
        if (i == text.size() || (text[i] == ',' && depth == 0)) {
            out.push_back(text.substr(start, i - start));
            start = i + 1;
        } else if (text[i] == '(') {
            ++depth;
        } else if (text[i] == ')') {
            // A stray ')' must not take the depth below zero, or later commas would no longer
            // split.
            depth = std::max(0, depth - 1);
        }
    }
    return out;
}

}  // namespace

float NamedParameters::Float(const std::string& key, float fallback) const {
    auto it = parameters.find(key);
    if (it == parameters.end()) return fallback;
    char* end = nullptr;
    float v = std::strtof(it->second.c_str(), &end);
    // strtof stops at the first character it cannot use: "2x" gives 2, while "abc" leaves end at
    // the start and gives the fallback.
    return end == it->second.c_str() ? fallback : v;
}

bool NamedParameters::Bool(const std::string& key, bool fallback) const {
    auto it = parameters.find(key);
    if (it == parameters.end()) return fallback;
    if (it->second == "true" || it->second == "1") return true;
    if (it->second == "false" || it->second == "0") return false;
    return fallback;
}

NamedParameters ParseNamed(std::string_view text) {
    NamedParameters out;
    size_t open = text.find('(');
    out.name = Trim(text.substr(0, open));
    if (open == std::string_view::npos) return out;
    size_t close = text.rfind(')');
    // Without a closing parenthesis the parameters run to the end of the text, so "scale(factor=2"
    // still yields a factor of 2.
    if (close == std::string_view::npos || close < open) close = text.size();
    for (auto item : SplitTopLevel(text.substr(open + 1, close - open - 1))) {
        size_t eq = item.find('=');
        if (eq == std::string_view::npos) continue;
        out.parameters[Trim(item.substr(0, eq))] = Trim(item.substr(eq + 1));
    }
    return out;
}

std::vector<NamedParameters> ParseNamedList(std::string_view text) {
    std::vector<NamedParameters> out;
    for (auto item : SplitTopLevel(text))
        if (!Trim(item).empty()) out.push_back(ParseNamed(item));
    return out;
}

bool Processor::known() const {
    // Keep these names in step with the branches of Apply; the match is case-sensitive in both.
    static const char* const names[] = {"invert", "invertVector2", "scale", "scaleVector2", "normalizeVector2", "clamp"};
    return std::any_of(std::begin(names), std::end(names), [this](const char* n) { return named_.name == n; });
}

ControlValue Processor::Apply(ControlValue v) const {
    const std::string& n = named_.name;
    if (n == "invert") {
        v.value = -v.value;
    } else if (n == "invertVector2") {
        if (named_.Bool("invertX", true)) v.value.x = -v.value.x;
        if (named_.Bool("invertY", true)) v.value.y = -v.value.y;
    } else if (n == "scale") {
        v.value *= named_.Float("factor", 1.f);
    } else if (n == "scaleVector2") {
        v.value.x *= named_.Float("x", 1.f);
        v.value.y *= named_.Float("y", 1.f);
    } else if (n == "normalizeVector2") {
        float len = glm::length(v.value);
        // (3,4) has length 5 and becomes (0.6,0.8). The test leaves a zero vector as it is instead
        // of dividing by zero.
        if (len > 0.f) v.value /= len;
    } else if (n == "clamp") {
        // Only x is limited, by default to 0..1, so -0.4 becomes 0; y passes through.
        v.value.x = std::clamp(v.value.x, named_.Float("min", 0.f), named_.Float("max", 1.f));
    }
    return v;
}

std::vector<Processor> ParseProcessors(std::string_view text) {
    std::vector<Processor> out;
    for (auto& named : ParseNamedList(text)) out.emplace_back(named);
    return out;
}

ControlValue ApplyAll(const std::vector<Processor>& processors, ControlValue v) {
    // Order counts: 0.5 through "invert,clamp" gives 0, but through "clamp,invert" it gives -0.5.
    for (auto& p : processors) v = p.Apply(v);
    return v;
}

}  // namespace Engine
