/*
 * Turns the progress record into XML text and back, and combines two records. FromXml is strict
 * about form and lenient about values: a broken document, a wrong root or an unreadable number
 * gives nothing at all, never a half-filled record, while a number out of range is clamped and
 * noted. MergeStored reads both texts, merges the records and writes the result with ToXml.
 */
#include "game/flow/GameData.h"

#include <algorithm>
#include <charconv>
#include <sstream>

#include <pugixml.hpp>

namespace {

// A whole decimal number as the schema's int reads it: blanks around it
// allowed, an optional sign, nothing else, and within 32 bits.
bool ParseInt32(std::string_view text, int32_t& out) {
    const char* blanks = " \t\r\n";
    const size_t first = text.find_first_not_of(blanks);
    // Empty or blank text is refused here, before `first` is used as an offset.
    if (first == std::string_view::npos) return false;
    text = text.substr(first, text.find_last_not_of(blanks) - first + 1);
    // from_chars accepts a minus sign but no plus, so the plus is dropped by hand; without the
    // test for a following minus, "+-5" would pass as -5.
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
        if (text.empty() || text.front() == '-') return false;
    }
    int32_t value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops at the first character it cannot use, so "12a" yields 12 with `end` at the
    // "a" and is refused. 2147483648 does not fit and is reported through `ec`. `out` is left
    // untouched in both cases.
    if (ec != std::errc() || end != text.data() + text.size()) return false;
    out = value;
    return true;
}

bool ReadInt(const pugi::xml_node& node, int32_t& out, std::string* error) {
    // An element without text gives an empty string, so an empty <currentLevel> is an error, while
    // an absent one keeps its default.
    if (ParseInt32(node.child_value(), out)) return true;
    if (error) *error = std::string("\"") + node.child_value() + "\" in <" + node.name() + "> is not a whole number";
    return false;
}

}  // namespace

std::string GameData::ToXml() const {
    pugi::xml_document doc;
    pugi::xml_node decl = doc.append_child(pugi::node_declaration);
    decl.append_attribute("version") = "1.0";
    // The label earlier records carry; readers ignore it.
    decl.append_attribute("encoding") = "utf-16";
    pugi::xml_node root = doc.append_child("GameData");
    root.append_attribute("xmlns:xsi") = "http://www.w3.org/2001/XMLSchema-instance";
    root.append_attribute("xmlns:xsd") = "http://www.w3.org/2001/XMLSchema";
    pugi::xml_node scores = root.append_child("levelsScore");
    for (int32_t s : levelsScore) scores.append_child("int").text() = s;
    root.append_child("lastLevelUnLock").text() = lastLevelUnLock;
    root.append_child("currentLevel").text() = currentLevel;
    std::ostringstream out;
    // The bytes are UTF-8 whatever the declaration says, which matches the encoding FromXml forces
    // when it reads them.
    doc.save(out, "  ", pugi::format_indent, pugi::encoding_utf8);
    // The writer ends with a line break; it is trimmed so that the text stops at the closing tag.
    std::string text = out.str();
    while (!text.empty() && text.back() == '\n') text.pop_back();
    return text;
}

std::optional<GameData> GameData::FromXml(std::string_view text, std::string* error,
                                          std::vector<std::string>* warnings) {
    pugi::xml_document doc;
    // The bytes are the stored text's own; the declaration's label is not
    // trusted to describe them.
    pugi::xml_parse_result parsed =
        doc.load_buffer(text.data(), text.size(), pugi::parse_default | pugi::parse_declaration, pugi::encoding_utf8);
    if (!parsed) {
        if (error) *error = std::string(parsed.description()) + " at offset " + std::to_string(parsed.offset);
        return std::nullopt;
    }
    pugi::xml_node root = doc.document_element();
    if (std::string_view(root.name()) != "GameData") {
        if (error) *error = std::string("the document is <") + root.name() + ">, not <GameData>";
        return std::nullopt;
    }
    GameData data;
    if (pugi::xml_node scores = root.child("levelsScore")) {
        for (pugi::xml_node entry : scores.children("int")) {
            int32_t s = 0;
            if (!ReadInt(entry, s, error)) return std::nullopt;
            data.levelsScore.push_back(s);
        }
    }
    if (pugi::xml_node n = root.child("lastLevelUnLock"))
        if (!ReadInt(n, data.lastLevelUnLock, error)) return std::nullopt;
    if (pugi::xml_node n = root.child("currentLevel"))
        if (!ReadInt(n, data.currentLevel, error)) return std::nullopt;
    // Without a `warnings` list the values are still brought into range, just silently.
    auto note = [&](const std::string& line) {
        if (warnings) warnings->push_back(line);
    };
    for (size_t i = 0; i < data.levelsScore.size(); ++i) {
        int32_t& s = data.levelsScore[i];
        if (s >= 0 && s <= kMaxStars) continue;
        // A first entry of 5 becomes 3 and is noted as level 1; an entry of -2 becomes 0.
        const int32_t kept = std::clamp<int32_t>(s, 0, kMaxStars);
        note("the score " + std::to_string(s) + " of level " + std::to_string(i + 1) + " is not 0 to " +
             std::to_string(kMaxStars) + "; read as " + std::to_string(kept));
        s = kept;
    }
    auto level = [&](int32_t& value, const char* name) {
        if (value >= -kLevelNumberLimit && value <= kLevelNumberLimit) return;
        // The range is the same on both sides of zero: 2000000 reads as 1000000, while -5 is kept
        // as it is.
        const int32_t kept = std::clamp<int32_t>(value, -kLevelNumberLimit, kLevelNumberLimit);
        note(std::string("<") + name + "> " + std::to_string(value) + " is beyond any level number; read as " +
             std::to_string(kept));
        value = kept;
    };
    level(data.lastLevelUnLock, "lastLevelUnLock");
    level(data.currentLevel, "currentLevel");
    return data;
}

GameData GameData::Merge(const GameData& stored, const GameData& mine) {
    GameData out = mine;
    // Grown first so that the loop can index every stored entry: stored {3, 1} and mine {2} give
    // {2, 0} here and {3, 1} after the loop. Entries that only `mine` has stay as they are.
    if (stored.levelsScore.size() > out.levelsScore.size()) out.levelsScore.resize(stored.levelsScore.size(), 0);
    for (size_t i = 0; i < stored.levelsScore.size(); ++i)
        out.levelsScore[i] = std::max(out.levelsScore[i], stored.levelsScore[i]);
    out.lastLevelUnLock = std::max(stored.lastLevelUnLock, mine.lastLevelUnLock);
    return out;
}

std::string GameData::MergeStored(const std::string& stored, const std::string& mine) {
    auto theirs = FromXml(stored);
    auto ours = FromXml(mine);
    // A single readable text is returned unchanged, not rewritten; if neither can be read, `mine`
    // is kept.
    if (!ours) return theirs ? stored : mine;
    if (!theirs) return mine;
    return Merge(*theirs, *ours).ToXml();
}
