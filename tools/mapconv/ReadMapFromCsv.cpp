/*
 * The file's text goes through the game's parser while the log is captured, and the captured lines
 * become the list of unreadable cells beside the parser's own counts. If the file cannot be read,
 * only the error is set and the counts stay zero.
 */
#include "tools/mapconv/ReadMapFromCsv.h"

#include <charconv>
#include <optional>

#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "game/level/ColorMap.h"

ColorMapCheck ReadMapFromCsv(const std::filesystem::path& file) {
    ColorMapCheck check;
    std::optional<std::string> text = Engine::ReadFile(file);
    if (!text) {
        check.error = "cannot open the file";
        return check;
    }
    check.fileRead = true;
    check.startsWithByteOrderMark = text->rfind("\xEF\xBB\xBF", 0) == 0;

    ColorMapData data;
    std::vector<Engine::LogLine> logged;
    {
        Engine::LogCapture capture;
        data = ParseColorMap(*text);
        // Copied out while the capture is still alive, since the lines are needed after this
        // block.
        logged = capture.Lines();
    }
    check.rows = data.rows;
    check.columns = data.columns;
    check.colorsRead = data.colors.size();

    // The reader logs each unreadable cell as two lines: "line<L>", then the
    // cell's first part. Nothing else logs while it runs.
    for (size_t i = 0; i + 1 < logged.size(); i += 2) {
        UnreadableCell cell;
        const std::string& head = logged[i].text;
        if (head.rfind("line", 0) == 0) {
            // Skips the four letters of "line", so "line12" gives 12; without a number after them
            // the line stays 0.
            std::from_chars(head.data() + 4, head.data() + head.size(), cell.line);
        }
        cell.firstPart = logged[i + 1].text;
        check.unreadable.push_back(std::move(cell));
    }
    return check;
}
