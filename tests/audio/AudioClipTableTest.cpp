// The table of clips by name: clips made on first use, kept for the run or
// only while something holds them.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "AudioFixtures.h"
#include "engine/audio/AudioClip.h"

namespace {

using Engine::AudioClipPtr;
using Engine::AudioClips;

class AudioClipTableTest : public ::testing::Test {
protected:
    void SetUp() override { AudioClips::Clear(); }
    void TearDown() override { AudioClips::Clear(); }

    // Registers a maker that counts how often it runs.
    void Maker(const std::string& name, AudioClips::Keep keep) {
        AudioClips::RegisterMaker(
            name, [this, name] { return ++made[name], AudioTest::Constant(0.1f, 480, name.c_str()); }, keep);
    }
    bool Held(const std::string& name) {
        for (const AudioClipPtr& c : AudioClips::All())
            if (c->name() == name) return true;
        return false;
    }
    std::map<std::string, int> made;
};

}  // namespace

TEST_F(AudioClipTableTest, AClipKeptForTheRunIsMadeOnceOnFirstUse) {
    Maker("fx", AudioClips::Keep::Always);
    EXPECT_FALSE(Held("fx")) << "nothing is made before it is asked for";
    EXPECT_EQ(made["fx"], 0);
    const Engine::AudioClip* first = AudioClips::Find("fx").get();
    ASSERT_TRUE(first);
    // Held by the table alone, it stays.
    Maker("other", AudioClips::Keep::WhileInUse);
    AudioClips::Find("other");
    EXPECT_EQ(AudioClips::Find("fx").get(), first);
    EXPECT_EQ(made["fx"], 1);
    EXPECT_TRUE(Held("fx"));
}

TEST_F(AudioClipTableTest, AMakerRegisteredAgainKeepsTheClipItMadeWhileHeld) {
    Maker("title", AudioClips::Keep::WhileInUse);
    AudioClipPtr playing = AudioClips::Find("title");
    ASSERT_TRUE(playing);
    // The same recipes registered again, as each scene's sound objects do.
    Maker("title", AudioClips::Keep::WhileInUse);
    EXPECT_EQ(AudioClips::Find("title"), playing);
    EXPECT_EQ(made["title"], 1);
}

TEST_F(AudioClipTableTest, AClipKeptWhileInUseIsSharedWhileHeldAndLetGoAfter) {
    Maker("title", AudioClips::Keep::WhileInUse);
    Maker("level", AudioClips::Keep::WhileInUse);
    AudioClipPtr playing = AudioClips::Find("title");
    ASSERT_TRUE(playing);
    // Asked for again while a scene holds it: the same clip, not made again.
    EXPECT_EQ(AudioClips::Find("title"), playing);
    EXPECT_EQ(made["title"], 1);

    // Another scene asks for its own music: the first stays while held...
    AudioClipPtr next = AudioClips::Find("level");
    EXPECT_TRUE(Held("title"));
    // ...and goes once nothing holds it.
    playing.reset();
    EXPECT_FALSE(Held("title"));
    EXPECT_TRUE(Held("level"));

    // The music asked for last stays although nothing holds it, so a scene
    // loaded again finds it.
    next.reset();
    EXPECT_TRUE(Held("level"));
    AudioClips::Find("level");
    EXPECT_EQ(made["level"], 1);

    // The one let go is made again when next asked for, as it was.
    AudioClipPtr again = AudioClips::Find("title");
    ASSERT_TRUE(again);
    EXPECT_EQ(made["title"], 2);
    EXPECT_EQ(again->samples(), AudioTest::Constant(0.1f, 480)->samples());
}

TEST_F(AudioClipTableTest, UnknownNamesAndFailedMakersGiveNothing) {
    EXPECT_EQ(AudioClips::Find("missing"), nullptr);
    AudioClips::RegisterMaker("broken", [] { return AudioClipPtr(); }, AudioClips::Keep::WhileInUse);
    EXPECT_EQ(AudioClips::Find("broken"), nullptr);
    EXPECT_TRUE(AudioClips::All().empty());
}
