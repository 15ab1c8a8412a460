/*
 * Tests the image-to-colour-map converter at three depths. The first tests call the pixel
 * formatter and the name rules directly, the middle ones run the whole command in this process
 * through RunTool, and the last one starts the built program through the shell. Inputs are written
 * by the fixture under Dir(), and results are judged by exit status, message text, the list of
 * files in the output folder and the exact text of the maps. A change in number format, row order
 * or file naming therefore fails here.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>

#include "engine/core/Log.h"
#include "game/level/ColorMap.h"
#include "tests/mapconv/MapConvFixtures.h"
#include "tools/mapconv/MapConvCommand.h"
#include "tools/mapconv/MapName.h"
#include "tools/mapconv/MapTransform.h"
#include "tools/mapconv/ReadMapFromCsv.h"

namespace {

// Keeps the two streams apart, so a test can demand that one of them stays empty.
struct Outcome {
    int status;
    std::string out, err;
};

// The arguments hold no program name: the first element is already an option or an image. String
// streams take the place of the console, so messages can be searched after the call.
Outcome RunTool(std::vector<std::string> args, const std::filesystem::path& defaultOut) {
    std::ostringstream out, err;
    int status = RunMapConv(args, defaultOut, out, err);
    return {status, out.str(), err.str()};
}

}  // namespace

TEST_F(MapConvTest, BottomRowBecomesTheFirstLineWithNoTrailingBreak) {
    // Pixel row 0 is the top of the picture, but the text begins with the bottom row: red at (0,
    // 1) becomes the first cell, "1-0-0".
    LevelImage image(2, 2);
    image.SetPixel(0, 0, 0, 0, 255);      // top row: blue, white
    image.SetPixel(1, 0, 255, 255, 255);
    image.SetPixel(0, 1, 255, 0, 0);      // bottom row: red, green
    image.SetPixel(1, 1, 0, 255, 0, 10);  // alpha is not written
    EXPECT_EQ(ImageToColorMap(image), "1-0-0,0-1-0\n0-0-1,1-1-1");

    // Each channel is divided by 255 and written with up to seven significant digits: 128 gives
    // 0.5019608, 3 gives 0.01176471, and 255 is plain 1.
    LevelImage row(3, 1);
    row.SetPixel(0, 0, 128, 0, 255);
    row.SetPixel(1, 0, 1, 2, 3);
    row.SetPixel(2, 0, 254, 255, 0);
    EXPECT_EQ(ImageToColorMap(row), "0.5019608-0-1,0.003921569-0.007843138-0.01176471,0.9960784-1-0");
}

TEST_F(MapConvTest, ImageNamesBecomeMapNamesOrAreRefused) {
    struct Case {
        const char* name;
        const char* map;  // empty: refused
    };
    // Every ".png" ending is dropped, in lower case only, and the rest must be a whole number in
    // its shortest spelling. So "12.png.png" is 12, while "007", "-0" and "+7" are refused, as is
    // 99999999999, which exceeds a 32-bit int.
    const Case cases[] = {
        {"7.png", "7"},   {"7", "7"},         {"-2.png", "-2"}, {"12.png.png", "12"}, {"0.png", "0"},
        {"../x", ""},     {"x.png", ""},      {"7.PNG", ""},    {"007.png", ""},      {"-0.png", ""},
        {"7 .png", ""},   {".png", ""},       {"+7.png", ""},   {"99999999999.png", ""}, {"7.csv", ""},
    };
    for (const Case& c : cases) {
        MapNameResult r = MapNameFromImageName(c.name);
        EXPECT_EQ(r.Accepted(), std::string(c.map) != "") << c.name << ": " << r.error;
        if (r.Accepted()) {
            EXPECT_EQ(r.name, c.map) << c.name;
        }
    }
    EXPECT_EQ(MapNameFromImagePath("levels/sub/7.png").name, "7") << "only the file's own name counts";
    // The refusal quotes the whole path as it was typed, although only the last part is judged.
    const MapNameResult up = MapNameFromImagePath("../x");
    EXPECT_FALSE(up.Accepted());
    EXPECT_NE(up.error.find("\"../x\""), std::string::npos) << up.error;
}

TEST_F(MapConvTest, ConvertedImagesRoundTripToTheSameBoard) {
    // The two inner lines differ, so a map with its rows in the wrong order cannot match.
    const std::vector<std::string> sketch = {
        "#####",
        "#S.E#",
        "#w i#",
        "#####",
    };
    const auto image = WriteSketch("art/4.png", sketch);
    const auto out = Dir() / "Resources";
    // The default folder differs from --out, so a run that ignored the option would fail the
    // listing below.
    Outcome r = RunTool({"--out", out.string(), image.string()}, Dir() / "unused");
    ASSERT_EQ(r.status, MapConvExit::Ok) << r.err;
    EXPECT_EQ(FilesIn(out), std::vector<std::string>{"4.csv"});
    const std::string csv = Read(out / "4.csv");
    EXPECT_EQ(csv.find('\r'), std::string::npos);
    EXPECT_NE(csv.back(), '\n');
    // Searching backwards from position 0 can match only at the very start, which makes this a
    // "starts with" test.
    EXPECT_NE(csv.rfind("\xEF\xBB\xBF", 0), 0u) << "no byte-order mark";

    // Must exist before the parse, so that any complaint about the text lands in it.
    Engine::LogCapture log;
    ColorMapData map = ParseColorMap(csv);
    EXPECT_TRUE(log.Lines().empty());
    ASSERT_EQ(map.rows, 4);
    ASSERT_EQ(map.columns, 5);
    // Board row z is the sketch's row counted from the bottom.
    for (int z = 0; z < 4; ++z) {
        for (int x = 0; x < 5; ++x) {
            // Cells are stored row by row from the bottom: x = 1, z = 2 is index 11 and the letter
            // sketch[1][1], the S.
            const Rgb want = *SketchColor(sketch[3 - z][x]);
            const Engine::Color got = map.colors[z * 5 + x];
            EXPECT_TRUE(Engine::NearlyEqual(got, Engine::Color(want[0] / 255.f, want[1] / 255.f, want[2] / 255.f, 1.f)))
                << x << "," << z;
        }
    }
    EXPECT_TRUE(ReadMapFromCsv(out / "4.csv").Clean());
}

TEST_F(MapConvTest, ARefusedNameWritesNothingAtAll) {
    const auto good = WriteSketch("1.png", {"S.E"});
    const auto bad = WriteSketch("x.png", {"S.E"});
    const auto out = Dir() / "Resources";
    // The good image comes first, so an empty folder shows that all names are judged before any
    // map is written.
    Outcome r = RunTool({"--out", out.string(), good.string(), bad.string()}, out);
    EXPECT_EQ(r.status, MapConvExit::BadArguments);
    EXPECT_NE(r.err.find("refused"), std::string::npos);
    EXPECT_NE(r.err.find("nothing written"), std::string::npos);
    EXPECT_TRUE(FilesIn(out).empty());

    // Two images naming one level would overwrite each other.
    const auto twin = WriteSketch("other/1.png", {"S.E"});
    r = RunTool({"--out", out.string(), good.string(), twin.string()}, out);
    EXPECT_EQ(r.status, MapConvExit::BadArguments);
    EXPECT_TRUE(FilesIn(out).empty());
}

TEST_F(MapConvTest, UnreadableImagesAreReportedAndTheOthersConverted) {
    const auto good = WriteSketch("2.png", {"S.E"});
    const auto broken = WriteText("3.png", "not a picture");
    const auto out = Dir() / "Resources";
    WriteText("Resources/3.csv", "1-1-1");
    // One image does not decode, one is fine and one does not exist. The broken one goes first to
    // show that a failure does not stop those after it; the status still reports it.
    Outcome r = RunTool({"--out", out.string(), broken.string(), good.string(), (Dir() / "5.png").string()}, out);
    EXPECT_EQ(r.status, MapConvExit::Unreadable);
    EXPECT_NE(r.err.find("3.png"), std::string::npos);
    EXPECT_NE(r.err.find("5.png: cannot open the file"), std::string::npos) << r.err;
    EXPECT_EQ(FilesIn(out), (std::vector<std::string>{"2.csv", "3.csv"}));
    EXPECT_EQ(Read(out / "3.csv"), "1-1-1") << "an earlier map survives a failed conversion";
    EXPECT_EQ(Read(out / "2.csv"), "0-1-0,1-1-1,1-0-0");
}

TEST_F(MapConvTest, CheckListsEveryUnreadableCell) {
    // Windows line ends are accepted when reading, though the converter itself writes bare line
    // feeds.
    const auto clean = WriteText("ok.csv", "1-1-1,0-0-0\r\n0-1-0,1-0-0");
    Outcome r = RunTool({"--check", clean.string()}, Dir());
    EXPECT_EQ(r.status, MapConvExit::Ok) << r.out << r.err;
    EXPECT_NE(r.out.find("2 rows, 2 columns, 4 colours, 0 unreadable cells"), std::string::npos) << r.out;

    // Lines count from 0, and the message quotes a piece of the cell: "1-1", which lacks a
    // channel, is reported as "1", and "abc-0-0" as "abc".
    const auto broken = WriteText("bad.csv", "1-1-1,1-1\n1-1-1,abc-0-0\n");
    r = RunTool({"--check", broken.string()}, Dir());
    EXPECT_EQ(r.status, MapConvExit::Unreadable);
    EXPECT_NE(r.out.find("line0: unreadable cell \"1\""), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("line1: unreadable cell \"abc\""), std::string::npos) << r.out;

    // The literal is split because a hex escape swallows every hex digit after it: joined up, the
    // 1 would become part of \xBF.
    const auto bom = WriteText("bom.csv", "\xEF\xBB\xBF" "1-1-1");
    ColorMapCheck check = ReadMapFromCsv(bom);
    EXPECT_TRUE(check.startsWithByteOrderMark);

    // A missing file counts as unreadable, whereas a folder or an empty path counts as a bad
    // argument, as the next test shows.
    r = RunTool({"--check", (Dir() / "missing.csv").string()}, Dir());
    EXPECT_EQ(r.status, MapConvExit::Unreadable);
}

TEST_F(MapConvTest, BadArgumentsExitTwoWithTheirReason) {
    const std::string folder = Dir().string();
    const std::vector<std::vector<std::string>> cases = {
        {}, {"--out"}, {"--frobnicate", "1.png"}, {"--check"}, {"--check", "a.csv", "1.png"}, {"--out", "d"},
        {"--out", "a", "--out", "b", "1.png"}, {"--check", folder}, {"--check", ""}, {"--out", "", "1.png"},
    };
    for (const auto& args : cases) {
        Outcome r = RunTool(args, Dir());
        EXPECT_EQ(r.status, MapConvExit::BadArguments) << ::testing::PrintToString(args);
        EXPECT_EQ(r.err.rfind("ashgrove-mapconv: ", 0), 0u) << r.err;
        EXPECT_NE(r.err.find("--help"), std::string::npos) << r.err;
        EXPECT_TRUE(r.out.empty()) << r.out;
    }
    Outcome folderCheck = RunTool({"--check", folder}, Dir());
    EXPECT_NE(folderCheck.err.find("is a folder, not a file"), std::string::npos) << folderCheck.err;
    Outcome help = RunTool({"--help"}, Dir());
    EXPECT_EQ(help.status, MapConvExit::Ok);
    EXPECT_NE(help.out.find("--check"), std::string::npos);
    EXPECT_TRUE(help.err.empty());
}

TEST_F(MapConvTest, TheInstalledCommandConvertsAndRefuses) {
    const auto image = WriteSketch("8.png", {"S..E"});
    const auto out = Dir() / "res";
    const std::string cmd = std::string(ASHGROVE_MAPCONV_BIN) + " --out '" + out.string() + "' '" + image.string() +
                            "' > /dev/null 2>&1";
    // std::system returns a wait status, not the exit code, so WEXITSTATUS has to unpack it; this
    // ties the test to POSIX systems.
    EXPECT_EQ(WEXITSTATUS(std::system(cmd.c_str())), 0);
    EXPECT_EQ(Read(out / "8.csv"), "0-1-0,1-1-1,1-1-1,1-0-0");
    const std::string refuse = std::string(ASHGROVE_MAPCONV_BIN) + " --out '" + out.string() + "' ../x > /dev/null 2>&1";
    EXPECT_EQ(WEXITSTATUS(std::system(refuse.c_str())), 2);
    EXPECT_EQ(FilesIn(out), std::vector<std::string>{"8.csv"});
}
