/*
 * Ties sound names to the functions that synthesise them and feeds both to the engine's clip
 * registry. RegisterSounds hands over every maker at once, while FindSound asks the registry first
 * and registers a single recipe when the name is missing there. Sounds gathers the effects through
 * FindSound and keeps them; MakeSounds goes round the registry and runs the recipes itself, in
 * parallel where it can. Whether a name stands in the effect table or the music table decides how
 * long its clip is kept and, with one exception, whether it loops.
 */
#include "content/sounds/GameSounds.h"

#include <future>
#include <system_error>
#include <utility>

#include "engine/core/Log.h"

namespace Content {

// Effects only, in a fixed order; a clip that was never set is passed on as it is, not left out.
std::vector<Engine::AudioClipPtr> GameSounds::All() const {
    return {waxStep,  waxStepReverse, lowPartsHeartbeat, meltShimmer, restoreShimmer, waxPickup, doorOpen,
            teleport, iceSlide,       winSparkle,        winChime,    winTune,        gameOver,  starChime,
            uiClick,  uiResume,       wallBump};
}

GameSounds MakeSounds() {
    // Every recipe stands alone, so they are made side by side: the wait at
    // start is that of the longest one.
    GameSounds s;
    // Pairs the address of a field in s with the recipe that fills it. The pointers are used only
    // before s is returned. A new effect needs an entry here as well as in kEffects, Sounds and
    // All.
    const std::pair<Engine::AudioClipPtr*, Engine::AudioClipPtr (*)()> jobs[] = {
        {&s.waxStep, Recipes::WaxStep},         {&s.waxStepReverse, Recipes::WaxStepReverse},
        {&s.lowPartsHeartbeat, Recipes::LowPartsHeartbeat},
        {&s.meltShimmer, Recipes::MeltShimmer}, {&s.restoreShimmer, Recipes::RestoreShimmer},
        {&s.waxPickup, Recipes::WaxPickup},     {&s.doorOpen, Recipes::DoorOpen},
        {&s.teleport, Recipes::Teleport},       {&s.iceSlide, Recipes::IceSlide},
        {&s.winSparkle, Recipes::WinSparkle},   {&s.winChime, Recipes::WinChime},
        {&s.winTune, Recipes::WinTune},         {&s.gameOver, Recipes::GameOver},
        {&s.starChime, Recipes::StarChime},     {&s.uiClick, Recipes::UiClick},
        {&s.uiResume, Recipes::UiResume},       {&s.wallBump, Recipes::WallBump}};
    // Each job adds exactly one future, in the try or in the catch, so made[i] belongs to jobs[i].
    std::vector<std::future<Engine::AudioClipPtr>> made;
    for (const auto& job : jobs) {
        try {
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
            // The browser build has no threads, and its library waits forever
            // on a launch that cannot start one.
            made.push_back(std::async(std::launch::deferred, job.second));
#else
            // The policy is named because the default one lets the library put the work off, and
            // the recipes could then run one after another in the loop below.
            made.push_back(std::async(std::launch::async, job.second));
#endif
        } catch (const std::system_error&) {
            // No thread to spare: it is made here instead.
            made.push_back(std::async(std::launch::deferred, job.second));
        }
    }
    // Waits for a threaded recipe, and runs a deferred one right here on the calling thread. An
    // exception from a recipe comes out of get() and ends the whole function; the tasks still
    // running are waited for as the futures are destroyed.
    for (size_t i = 0; i < made.size(); ++i) *jobs[i].first = made[i].get();
    return s;
}

namespace {
using Recipe = Engine::AudioClipPtr (*)();
struct NamedRecipe {
    std::string_view name;
    Recipe make;
};
constexpr NamedRecipe kEffects[] = {{SoundNames::WaxStep, Recipes::WaxStep},
                                    {SoundNames::WaxStepReverse, Recipes::WaxStepReverse},
                                    {SoundNames::LowPartsHeartbeat, Recipes::LowPartsHeartbeat},
                                    {SoundNames::MeltShimmer, Recipes::MeltShimmer},
                                    {SoundNames::RestoreShimmer, Recipes::RestoreShimmer},
                                    {SoundNames::WaxPickup, Recipes::WaxPickup},
                                    {SoundNames::DoorOpen, Recipes::DoorOpen},
                                    {SoundNames::Teleport, Recipes::Teleport},
                                    {SoundNames::IceSlide, Recipes::IceSlide},
                                    {SoundNames::WallBump, Recipes::WallBump},
                                    {SoundNames::WinSparkle, Recipes::WinSparkle},
                                    {SoundNames::WinChime, Recipes::WinChime},
                                    {SoundNames::WinTune, Recipes::WinTune},
                                    {SoundNames::GameOver, Recipes::GameOver},
                                    {SoundNames::StarChime, Recipes::StarChime},
                                    {SoundNames::UiClick, Recipes::UiClick},
                                    {SoundNames::UiResume, Recipes::UiResume}};
// Being in this table is what makes a sound music: it is registered to be kept only while in use,
// and IsLoopingSound answers true for it.
constexpr NamedRecipe kMusic[] = {{SoundNames::TitleTheme, Recipes::TitleTheme},
                                  {SoundNames::EmberLullaby, Recipes::EmberLullaby},
                                  {SoundNames::MoonlitWax, Recipes::MoonlitWax},
                                  {SoundNames::FrostChimes, Recipes::FrostChimes},
                                  {SoundNames::PadDance, Recipes::PadDance},
                                  {SoundNames::HearthWaltz, Recipes::HearthWaltz}};

// A loop takes a few tens of milliseconds to make and holds megabytes, so it
// is made when a scene first plays it and let go once no scene does.
Engine::AudioClipPtr MakeMusic(Recipe make, std::string_view name) {
    // The log line appears each time the loop is made, so seeing it twice for one name means the
    // clip was let go in between.
    Engine::AudioClipPtr clip = make();
    Engine::Log::Info("Made the music \"" + std::string(name) + "\"");
    return clip;
}

// Sets music only when it finds the name; on a null result the flag keeps the caller's value, so
// check the pointer first.
const NamedRecipe* FindRecipe(std::string_view name, bool& music) {
    for (const NamedRecipe& r : kEffects)
        if (r.name == name) {
            music = false;
            return &r;
        }
    for (const NamedRecipe& r : kMusic)
        if (r.name == name) {
            music = true;
            return &r;
        }
    return nullptr;
}

// Registers a maker, not a finished clip. The lambda copies r, so it does not depend on the
// reference outliving this call. Effects leave the keep policy at the registry's default.
void RegisterRecipe(const NamedRecipe& r, bool music) {
    if (music)
        Engine::AudioClips::RegisterMaker(
            std::string(r.name), [r] { return MakeMusic(r.make, r.name); }, Engine::AudioClips::Keep::WhileInUse);
    else
        Engine::AudioClips::RegisterMaker(std::string(r.name), r.make);
}
}  // namespace

// Filled once, on the first call, which looks up all 17 effects one after another. The static then
// holds the clips until the program ends. Music has no place here: a pointer held this long would
// keep a loop in use for good.
const GameSounds& Sounds() {
    static const GameSounds sounds = [] {
        GameSounds s;
        s.waxStep = FindSound(SoundNames::WaxStep);
        s.waxStepReverse = FindSound(SoundNames::WaxStepReverse);
        s.lowPartsHeartbeat = FindSound(SoundNames::LowPartsHeartbeat);
        s.meltShimmer = FindSound(SoundNames::MeltShimmer);
        s.restoreShimmer = FindSound(SoundNames::RestoreShimmer);
        s.waxPickup = FindSound(SoundNames::WaxPickup);
        s.doorOpen = FindSound(SoundNames::DoorOpen);
        s.teleport = FindSound(SoundNames::Teleport);
        s.iceSlide = FindSound(SoundNames::IceSlide);
        s.wallBump = FindSound(SoundNames::WallBump);
        s.winSparkle = FindSound(SoundNames::WinSparkle);
        s.winChime = FindSound(SoundNames::WinChime);
        s.winTune = FindSound(SoundNames::WinTune);
        s.gameOver = FindSound(SoundNames::GameOver);
        s.starChime = FindSound(SoundNames::StarChime);
        s.uiClick = FindSound(SoundNames::UiClick);
        s.uiResume = FindSound(SoundNames::UiResume);
        return s;
    }();
    return sounds;
}

namespace {
// Taking the table by reference lets the compiler work out its length, so a new row shows up in
// the list by itself, in table order. The views point at the names in the constant tables and stay
// valid.
template <size_t N>
std::vector<std::string_view> NamesOf(const NamedRecipe (&recipes)[N]) {
    std::vector<std::string_view> out;
    for (const NamedRecipe& r : recipes) out.push_back(r.name);
    return out;
}
}  // namespace

const std::vector<std::string_view>& MusicNames() {
    static const std::vector<std::string_view> names = NamesOf(kMusic);
    return names;
}

const std::vector<std::string_view>& EffectNames() {
    static const std::vector<std::string_view> names = NamesOf(kEffects);
    return names;
}

void RegisterSounds() {
    for (const NamedRecipe& e : kEffects) RegisterRecipe(e, false);
    for (const NamedRecipe& m : kMusic) RegisterRecipe(m, true);
}

// A name in neither table, and unknown to the registry, gives null, so callers passing free text
// must check the result.
Engine::AudioClipPtr FindSound(std::string_view name) {
    if (Engine::AudioClipPtr clip = Engine::AudioClips::Find(name)) return clip;
    bool music = false;
    const NamedRecipe* r = FindRecipe(name, music);
    if (!r) return nullptr;
    // Not registered yet (a test, a tool): registered now, so the clip is
    // made once however it is asked for.
    RegisterRecipe(*r, music);
    return Engine::AudioClips::Find(name);
}

bool IsLoopingSound(std::string_view name) {
    // The heartbeat is listed among the effects yet is built as a loop, so the music table alone
    // cannot answer for it. Another looping effect would need its own test here. Unknown names
    // count as not looping.
    if (name == SoundNames::LowPartsHeartbeat) return true;
    for (const NamedRecipe& m : kMusic)
        if (m.name == name) return true;
    return false;
}

}  // namespace Content
