// Level images a careless or hostile author hands the map tool: each is
// refused by its header, before its pixels are decoded, with the reason in
// words, and no map is written for it.
#include <gtest/gtest.h>

#include <sstream>

#include "engine/resources/Resources.h"
#include "tests/mapconv/MapConvFixtures.h"
#include "tools/mapconv/MapConvCommand.h"

namespace {

// Writes the most significant byte first, the order PNG uses: 8192 becomes 00 00 20 00. It
// overwrites bytes in place, so the string must already reach at + 4.
void PutBigEndian32(std::string& bytes, size_t at, uint32_t value) {
    for (int i = 0; i < 4; ++i) bytes[at + static_cast<size_t>(i)] = static_cast<char>((value >> (24 - 8 * i)) & 0xFF);
}

// A 103-byte TGA header claiming 30000 x 30000 pixels.
std::string TgaHeader() {
    // TGA stores its sizes low byte first, so 30000 (0x7530) goes in as 30 75. At 32 bits a pixel
    // the header claims 3.6 billion bytes of pixels, which a decoder that went by it would try to
    // hold.
    std::string tga(103, '\0');
    tga[2] = 2;
    tga[12] = static_cast<char>(30000 & 0xFF);
    tga[13] = static_cast<char>(30000 >> 8);
    tga[14] = static_cast<char>(30000 & 0xFF);
    tga[15] = static_cast<char>(30000 >> 8);
    tga[16] = 32;
    return tga;
}

}  // namespace

TEST_F(MapConvTest, HostileImagesAreRefusedBeforeDecodingWithAReasonInWords) {
    LevelImage small(4, 3);
    for (int x = 0; x < 4; ++x)
        for (int y = 0; y < 3; ++y) small.SetPixel(x, y, 255, 255, 255);
    const std::string png = Read(WritePng("source.png", small));
    ASSERT_GT(png.size(), 40u);
    // The header chunk's width and height stand at bytes 16 and 20.
    std::string huge = png;
    // The chunk's checksum is left as it was and no longer matches. The size is still the expected
    // reason, so it has to be judged without stopping at the checksum.
    PutBigEndian32(huge, 16, 8192);
    PutBigEndian32(huge, 20, 8192);
    std::string wide = png;
    PutBigEndian32(wide, 16, 513);
    std::string empty = png;
    PutBigEndian32(empty, 16, 0);

    struct Case {
        const char* name;
        std::string bytes;
        const char* reason;
    };
    // The JPEG bytes contain zeros, so their length of 11 is given; without it the string would
    // end after four bytes. A PNG's end marker takes 12 bytes, so cutting 12 removes just that,
    // and cutting 20 goes 8 bytes into the chunk before it.
    const Case cases[] = {
        {"a TGA under a .png name", TgaHeader(), "not a PNG image"},
        {"a JPEG under a .png name", std::string("\xFF\xD8\xFF\xE0\x00\x10JFIF\x00", 11) + std::string(200, 'x'),
         "not a PNG image"},
        {"text", "not a picture", "not a PNG image"},
        {"the signature alone", png.substr(0, 8), "the image data ends early"},
        {"cut inside the pixel data", png.substr(0, png.size() - 20), "the image data ends early"},
        {"cut before the end marker", png.substr(0, png.size() - 12), "the image data ends early"},
        {"8192 x 8192 pixels", huge, "8192x8192 pixels; a level image is at most 512x512"},
        {"one pixel wider than the limit", wide, "513x3 pixels"},
        {"no pixels", empty, "the image has no pixels"},
        {"an empty file", "", "the file is empty"},
    };
    const auto out = Dir() / "Resources";
    for (const Case& c : cases) {
        // Each case overwrites the same file and shares one output folder, so a map written for
        // one case would also fail those after it.
        const auto file = WriteText("7.png", c.bytes);
        std::ostringstream o, e;
        const int status = RunMapConv({"--out", out.string(), file.string()}, out, o, e);
        EXPECT_EQ(status, MapConvExit::Unreadable) << c.name;
        EXPECT_NE(e.str().find(c.reason), std::string::npos) << c.name << ": " << e.str();
        EXPECT_EQ(e.str().find("()"), std::string::npos) << c.name << ": a reason with nothing in it";
        EXPECT_TRUE(FilesIn(out).empty()) << c.name;
    }
}

TEST_F(MapConvTest, AnImageAtTheSizeLimitConverts) {
    // The limit itself is allowed: 512 converts here, while 513 is refused in the test above.
    LevelImage edge(kMaxLevelImageSide, 2);
    for (int x = 0; x < edge.width; ++x)
        for (int y = 0; y < edge.height; ++y) edge.SetPixel(x, y, 255, 255, 255);
    const auto file = WritePng("3.png", edge);
    const auto out = Dir() / "Resources";
    std::ostringstream o, e;
    EXPECT_EQ(RunMapConv({"--out", out.string(), file.string()}, out, o, e), MapConvExit::Ok) << e.str();
    EXPECT_EQ(FilesIn(out), std::vector<std::string>{"3.csv"});
}

TEST_F(MapConvTest, AFileFarLargerThanAnyLevelImageIsNotEvenRead) {
    // 17 MiB of text is no PNG either. The expected reason speaks of the file's size, which shows
    // that the size is judged before the content.
    const auto file = WriteText("4.png", std::string(17u << 20, 'x'));
    const auto out = Dir() / "Resources";
    std::ostringstream o, e;
    EXPECT_EQ(RunMapConv({"--out", out.string(), file.string()}, out, o, e), MapConvExit::Unreadable);
    EXPECT_NE(e.str().find("far more than a level image of at most 512x512 needs"), std::string::npos) << e.str();
    EXPECT_TRUE(FilesIn(out).empty());
}
