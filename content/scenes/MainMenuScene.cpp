// "MainMenu": the title screen. A candle-lit scrap of board behind the title,
// the play button (named "Continue" once there is progress to continue), the
// way to the level selection and the sound switches.
#include <utility>

#include "content/Content.h"
#include "content/scenes/Scenes.h"
#include "content/ui/MenuWidgets.h"
#include "content/scenes/TitleDiorama.h"
#include "content/sounds/GameSounds.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Toggle.h"
#include "game/audio/AudioSourcePlayer.h"
#include "game/audio/SoundType.h"
#include "game/flow/ChargeScene.h"
#include "game/flow/GameManager.h"
#include "game/input/FocusDefect.h"
#include "game/ui/mainmenu/MainMenu.h"
#include "game/ui/mainmenu/PlayButtonLabel.h"
#include "game/ui/mainmenu/TitleQuit.h"
#include "game/input/InputButton.h"

namespace Content {
using Engine::GameObject;
using Engine::Vector2;

void MenuMusic(Engine::World& world) {
    GameObject& music = world.CreateGameObject("MenuMusic");
    music.AddComponent<Engine::AudioSource>().SetLoop(true);
    auto& player = music.AddComponent<Ashgrove::Core::AudioSourcePlayer>();
    player._soundType = Ashgrove::Core::SoundType::SONG;
    player.Clip = FindSound(SoundNames::TitleTheme);
    player._playOnAwake = true;
}

namespace {

// Quit under the other buttons, and the question Escape asks first.
void BuildQuit(GameObject& canvas, GameObject& buttons) {
    auto& quitter = canvas.AddComponent<TitleQuit>();
    auto& quit = MenuLook::ClickButton(buttons, "QuitButton", "Quit", {0.5f, 1.f}, {0.f, -238.f}, {320.f, 60.f},
                                       MenuLook::kAshButton, 28.f);
    GameObject* card = nullptr;
    GameObject& confirm = MenuLook::Panel(canvas, "QuitConfirm", {520.f, 260.f}, "Leave the game?", &card);
    auto& yes = MenuLook::ClickButton(*card, "Quit", "Quit", {0.5f, 0.f}, {-120.f, 40.f}, {200.f, 70.f},
                                      MenuLook::kAshButton, 28.f);
    auto& stay = MenuLook::ClickButton(*card, "Stay", "Stay", {0.5f, 0.f}, {120.f, 40.f}, {200.f, 70.f},
                                       MenuLook::kWaxButton, 28.f);
    // Keys and pads stay on the two answers while the question is up.
    for (auto [from, to] : {std::pair{&yes, &stay}, std::pair{&stay, &yes}}) {
        from->navigation.mode = Engine::Navigation::Mode::Explicit;
        from->navigation.selectOnRight = from == &yes ? to : nullptr;
        from->navigation.selectOnLeft = from == &stay ? to : nullptr;
    }
    stay.gameObject().AddComponent<InputButton>().type = InputButton::InputType::Back;
    Engine::Ref<TitleQuit> q(&quitter);
    quit.onClick.AddListener([q] {
        if (q) q->Quit();
    });
    yes.onClick.AddListener([q] {
        if (q) q->Quit();
    });
    stay.onClick.AddListener([q] {
        if (q) q->Stay();
    });
    quitter.quitButton = &quit.gameObject();
    quitter.confirmPanel = &confirm;
    quitter.stayButton = &stay.gameObject();
    confirm.SetActive(false);
}

}  // namespace

void BuildMainMenuScene(Engine::World& world) {
    // The title's motion is slow (a flickering glow, lanterns bobbing a pixel
    // or two a frame, leaves turning a few degrees): it reads smoothly at a
    // sixth of the play rate, and every frame of its lit scene costs a
    // software renderer a great deal. Input still answers at once: the
    // window's loop wakes for it.
    world.time().targetFrameRate = 10.f;
    CreatePersistentObjects(world);
    BuildTitleDiorama(world);
    MenuMusic(world);
    Engine::EventSystem& events = MenuLook::EventSystem(world);

    GameObject& canvas = MenuLook::Canvas(world, "Menu");
    auto& loader = canvas.AddComponent<ChargeScene>();
    auto& mainMenu = canvas.AddComponent<MainMenu>();

    const Vector2 topLeft(0.f, 1.f), left(0.f, 0.5f), bottomLeft(0.f, 0.f), bottomRight(1.f, 0.f);
    GameObject& title = MenuLook::Rect(canvas, "Title", topLeft, {70.f, -60.f}, {560.f, 110.f});
    MenuLook::Line(title, "Ashgrove", 92.f, Engine::TextAnchor::MiddleLeft, MenuLook::kInk, true).shadowOffset =
        Vector2(3.f, -4.f);
    GameObject& tagline = MenuLook::Rect(canvas, "Tagline", topLeft, {76.f, -172.f}, {560.f, 40.f});
    MenuLook::Line(tagline, "A wax child's way across the embers", 26.f, Engine::TextAnchor::MiddleLeft,
                   MenuLook::kMutedInk);

    // Grown downwards for Quit, so play and the levels keep their places.
    GameObject& panel = MenuLook::Plate(canvas, "Buttons", left, {60.f, -78.f}, {380.f, 326.f});
    auto& play = MenuLook::ClickButton(panel, "PlayButton", PlayButtonLabel::CaptionText(), {0.5f, 1.f},
                                       {0.f, -28.f}, {320.f, 92.f}, MenuLook::kWaxButton, 36.f);
    // The caption sits a little high to leave room for the level under it.
    GameObject& captionObject = play.gameObject().transform().Find("Text")->gameObject();
    auto& caption = *captionObject.GetComponent<Engine::Text>();
    if (!PlayButtonLabel::DetailText().empty())
        captionObject.GetComponent<Engine::RectTransform>()->anchoredPosition = Vector2(0.f, 10.f);
    GameObject& detailBox = MenuLook::Rect(play.gameObject(), "Detail", {0.5f, 0.f}, {0.f, 8.f}, {300.f, 28.f});
    auto& detail = MenuLook::Line(detailBox, "", 20.f, Engine::TextAnchor::MiddleCenter, MenuLook::kInk);
    auto& label = play.gameObject().AddComponent<PlayButtonLabel>();
    label.caption = &caption;
    label.detail = &detail;
    Engine::Ref<MainMenu> menuRef(&mainMenu);
    play.onClick.AddListener([menuRef] {
        if (menuRef) menuRef->LoadScene(GameManager::GAMEPLAY_NAME);
    });

    auto& levels = MenuLook::ClickButton(panel, "LevelsButton", "Levels", {0.5f, 1.f}, {0.f, -148.f},
                                         {320.f, 74.f}, MenuLook::kAshButton, 30.f);
    Engine::Ref<ChargeScene> loaderRef(&loader);
    levels.onClick.AddListener([loaderRef] {
        if (loaderRef) loaderRef->LoadScene(GameManager::LEVELS_MENU_NAME);
    });

    MenuLook::MuteToggle(canvas, "MuteMusic", "Mute music", Ashgrove::Core::SoundType::SONG, bottomLeft,
                         {64.f, 40.f});
    MenuLook::MuteToggle(canvas, "MuteSounds", "Mute sounds", Ashgrove::Core::SoundType::FX, bottomLeft,
                         {264.f, 40.f});

    GameObject& hint = MenuLook::Rect(canvas, "Hint", bottomRight, {-40.f, 34.f}, {640.f, 60.f});
    auto& hintText = MenuLook::Line(hint, "Every step melts a little wax.\nWalk straight back to take it back.",
                                    20.f, Engine::TextAnchor::LowerRight, MenuLook::kMutedInk);
    hintText.wrap = true;

    // Last, so the question lies over everything else.
    BuildQuit(canvas, panel);

    events.firstSelectedGameObject = &play.gameObject();
    // Keys and pads find their way back to play whenever nothing on the
    // screen is selected (after a click beside the buttons, say).
    canvas.AddComponent<FocusDefect>().goSelected = &play.gameObject();
}

}  // namespace Content
