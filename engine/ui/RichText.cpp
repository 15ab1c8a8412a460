/*
 * Turns tagged text into runs of one style in a single left-to-right scan. At each recognised tag,
 * the scan first hands over the plain text before it under the current style and only then lets
 * the tag change that style, so the order matters. Colours nest as a stack and bold as a counter,
 * independently of each other. Stripping reuses the same scan and joins the runs' text.
 */
#include "engine/ui/RichText.h"

#include <cctype>
#include <optional>

namespace Engine {

namespace {

std::optional<int> Hex(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return std::nullopt;
}

// Accepts a bare or quoted name or hex value. "#FF8000" gives (1, 0.502, 0) and keeps alpha 1,
// since only eight digits supply a fourth component. Names match in lower case only.
std::optional<Color> ParseColor(std::string_view v) {
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front()) v = v.substr(1, v.size() - 2);
    if (!v.empty() && v[0] == '#') {
        v.remove_prefix(1);
        if (v.size() != 6 && v.size() != 8) return std::nullopt;
        float comp[4] = {1.f, 1.f, 1.f, 1.f};
        for (size_t i = 0; i < v.size() / 2; ++i) {
            auto hi = Hex(v[2 * i]), lo = Hex(v[2 * i + 1]);
            if (!hi || !lo) return std::nullopt;
            comp[i] = static_cast<float>(*hi * 16 + *lo) / 255.f;
        }
        return Color(comp[0], comp[1], comp[2], comp[3]);
    }
    struct Named {
        std::string_view name;
        Color c;
    };
    static const Named kNames[] = {
        {"white", {1, 1, 1, 1}},      {"black", {0, 0, 0, 1}},        {"red", {1, 0, 0, 1}},
        {"green", {0, 0.5f, 0, 1}},   {"lime", {0, 1, 0, 1}},         {"blue", {0, 0, 1, 1}},
        {"yellow", {1, 1, 0, 1}},     {"orange", {1, 0.647f, 0, 1}},  {"grey", {0.5f, 0.5f, 0.5f, 1}},
        {"gray", {0.5f, 0.5f, 0.5f, 1}}, {"cyan", {0, 1, 1, 1}},      {"magenta", {1, 0, 1, 1}},
    };
    for (auto& n : kNames)
        if (n.name == v) return n.c;
    return std::nullopt;
}

struct Parser {
    Color base;
    std::vector<Color> colors;
    int boldDepth = 0;
    bool baseBold = false;
    std::vector<TextRun> runs;

    // Joins text to the previous run when the style is equal, so "a<b></b>c" ends as one run "ac"
    // instead of two.
    void Emit(std::string_view s) {
        if (s.empty()) return;
        Color c = colors.empty() ? base : colors.back();
        bool b = baseBold || boldDepth > 0;
        if (!runs.empty() && runs.back().bold == b && runs.back().color == c)
            runs.back().text.append(s);
        else
            runs.push_back({std::string(s), c, b});
    }

    // Must accept exactly the tags that Apply handles, because the scan removes a tag from the
    // text on this answer alone.
    static bool Understood(std::string_view tag) {
        return tag == "b" || tag == "/b" || tag == "/color" ||
               (tag.substr(0, 6) == "color=" && ParseColor(tag.substr(6)).has_value());
    }

    // True when `tag` (without the angle brackets) is understood and applied.
    bool Apply(std::string_view tag) {
        if (tag == "b") {
            ++boldDepth;
            return true;
        }
        if (tag == "/b") {
            // A stray closing tag is removed from the text but can't push the depth below zero, so
            // a later opening tag still works.
            if (boldDepth > 0) --boldDepth;
            return true;
        }
        if (tag == "/color") {
            if (!colors.empty()) colors.pop_back();
            return true;
        }
        if (tag.substr(0, 6) == "color=") {
            auto c = ParseColor(tag.substr(6));
            if (!c) return false;
            // The label's own alpha still fades tagged parts.
            colors.push_back(Color(c->r, c->g, c->b, c->a * base.a));
            return true;
        }
        return false;
    }
};

}  // namespace

std::vector<TextRun> ParseRichText(std::string_view text, const Color& baseColor, bool baseBold) {
    Parser p;
    p.base = baseColor;
    p.baseBold = baseBold;
    size_t i = 0, plainStart = 0;
    while (i < text.size()) {
        if (text[i] == '<') {
            size_t close = text.find('>', i + 1);
            if (close != std::string_view::npos) {
                std::string_view tag = text.substr(i + 1, close - i - 1);
                // Styles change only between runs, so flush what came before.
                std::string_view before = text.substr(plainStart, i - plainStart);
                if (Parser::Understood(tag)) {
                    p.Emit(before);
                    p.Apply(tag);
                    i = close + 1;
                    plainStart = i;
                    continue;
                }
            }
        }
        // After a tag that isn't understood, only one character is skipped, so an inner bracket
        // gets its own try: in "a<<b>c" the first "<" stays as text and the "<b>" after it still
        // applies.
        ++i;
    }
    // What follows the last tag has no tag to flush it.
    p.Emit(text.substr(plainStart));
    return p.runs;
}

std::string StripRichText(std::string_view text) {
    std::string out;
    for (auto& r : ParseRichText(text, Color(1.f), false)) out += r.text;
    return out;
}

}  // namespace Engine
