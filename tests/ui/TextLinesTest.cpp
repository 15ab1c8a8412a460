/*
 * Checks how BreakLines splits text into lines and how DecodeUtf8 turns bytes into code points.
 * The line tests go through Break, which builds code points and advances from a plain string and
 * turns the returned index ranges back into substrings, so expectations read as text. The decoder
 * test passes bytes directly.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/TextLines.h"

using namespace Engine;

namespace {

// Every character one unit wide, so widths read as character counts.
std::vector<std::string> Break(const std::string& text, float width, bool wrap = true) {
    // One code point per byte, which holds for ASCII only; it lets a line's begin and end serve as
    // offsets into text as well.
    std::vector<int> cps(text.begin(), text.end());
    std::vector<float> adv(cps.size(), 1.f);
    // A newline takes no room, so it can't push a line over the width.
    for (size_t i = 0; i < cps.size(); ++i)
        if (cps[i] == '\n') adv[i] = 0.f;
    std::vector<std::string> out;
    for (const TextLine& l : BreakLines(cps, adv, width, wrap)) {
        // A line's width must cover just the characters it keeps, without the spaces or newline
        // dropped at its end.
        EXPECT_FLOAT_EQ(l.width, static_cast<float>(l.end - l.begin)) << text;
        out.push_back(text.substr(l.begin, l.end - l.begin));
    }
    return out;
}

using Lines = std::vector<std::string>;

TEST(TextLines, WrapsAtTheLastSpaceThatFits) {
    EXPECT_EQ(Break("Level complete", 20), (Lines{"Level complete"}));
    EXPECT_EQ(Break("Level complete", 9), (Lines{"Level", "complete"}));
    // "one two" takes 7 of 9, and "three" would make it 13. "three four" is 10, one too many, so
    // it splits as well.
    EXPECT_EQ(Break("one two three four", 9), (Lines{"one two", "three", "four"}));
    // Exactly the width still fits.
    EXPECT_EQ(Break("abc def", 7), (Lines{"abc def"}));
}

TEST(TextLines, LongWordsAreCutWhereTheyOverflow) {
    EXPECT_EQ(Break("abcdefghij", 4), (Lines{"abcd", "efgh", "ij"}));
    EXPECT_EQ(Break("ab cdefghij", 4), (Lines{"ab", "cdef", "ghij"}));
    // Narrower than one character: one character a line, never none.
    EXPECT_EQ(Break("abc", 0), (Lines{"a", "b", "c"}));
}

TEST(TextLines, NewlinesAlwaysBreak) {
    EXPECT_EQ(Break("a\nb", 10), (Lines{"a", "b"}));
    EXPECT_EQ(Break("a\n\nb", 10), (Lines{"a", "", "b"}));
    EXPECT_EQ(Break("a\n", 10), (Lines{"a", ""}));
    EXPECT_EQ(Break("a b c\nd", 10, false), (Lines{"a b c", "d"}));
}

TEST(TextLines, TrailingSpacesDoNotCount) {
    EXPECT_EQ(Break("ab   ", 10), (Lines{"ab"}));
    EXPECT_EQ(Break("ab  cd", 3), (Lines{"ab", "cd"}));  // spaces at the break are swallowed
}

TEST(TextLines, WithoutWrapOneLongLine) {
    EXPECT_EQ(Break("a long line of text", 3, false), (Lines{"a long line of text"}));
    EXPECT_EQ(Break("", 3), (Lines{""}));
}

TEST(Utf8, DecodesAndSurvivesBrokenBytes) {
    // The literal is split before B because B is a hex digit and would be read as part of the \x97
    // escape.
    EXPECT_EQ(DecodeUtf8("A\xC3\x97" "B"), (std::vector<int>{'A', 0xD7, 'B'}));          // ×
    EXPECT_EQ(DecodeUtf8("\xE2\x98\x85"), (std::vector<int>{0x2605}));                   // ★
    EXPECT_EQ(DecodeUtf8("\xF0\x9F\x98\x80"), (std::vector<int>{0x1F600}));
    EXPECT_EQ(DecodeUtf8("\xC3"), (std::vector<int>{'?'}));                              // cut short
    // Only the lead byte is replaced; the bytes after it are decoded afresh, so A and B survive.
    EXPECT_EQ(DecodeUtf8("\xE2\x41\x42"), (std::vector<int>{'?', 'A', 'B'}));            // bad continuation
    EXPECT_EQ(DecodeUtf8("\x80z"), (std::vector<int>{'?', 'z'}));
}

}  // namespace
