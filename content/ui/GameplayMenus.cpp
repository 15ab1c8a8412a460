/*
 * Builds, in code, the menu canvas that lies over a running level. BuildLevelMenus makes the
 * canvas with its LevelMenuMgr first, then calls one builder per panel; each builder lays out its
 * card, wires the buttons and stores its panel in a field of the coordinator. Clicks reach menus
 * and panels through weak references held by the handlers. The level selector is built last
 * because it needs the components of the pause and game-over panels. Sounds and fitting are then
 * added to the finished tree, and the panels are hidden at the very end.
 */
#include "content/ui/GameplayMenus.h"

#include <string>
#include <vector>

#include "content/sounds/GameSounds.h"
#include "content/ui/LevelSelect.h"
#include "content/ui/MenuWidgets.h"
#include "content/ui/OptionsPanels.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "game/audio/AudioSourcePlayer.h"
#include "game/audio/AudioToggle.h"
#include "game/audio/SoundSlider.h"
#include "game/input/FocusDefect.h"
#include "game/input/InputButton.h"
#include "game/input/StartAction.h"
#include "game/ui/ControlsList.h"
#include "game/ui/GameOverMenu.h"
#include "game/ui/InterfaceScale.h"
#include "game/ui/LevelMenuMgr.h"
#include "game/ui/OptionsMenu.h"
#include "game/ui/PauseMenu.h"
#include "game/ui/StartAnimation.h"
#include "game/ui/SubmitAsClick.h"
#include "game/ui/WinMenu.h"
#include "content/ui/EndingNote.h"
#include "game/ui/tutorial/TutorialController.h"
#include "game/ui/tutorial/TutorialToggle.h"

namespace Content {

using Engine::GameObject;
using Engine::Vector2;
using namespace Ashgrove::Level::UI;
namespace L = MenuLook;

namespace {

using L::kTop;

// For handlers that touch more than one object or need a check first. The function outlives the
// builder that made it, so it has to capture Refs and test them, not references to the builder's
// locals.
template <typename F>
void OnClick(Engine::Button& button, F fn) {
    button.onClick.AddListener(fn);
}

// Most buttons call one method of their panel; the weak reference keeps a
// click after the panel is gone harmless.
template <typename T>
void OnClick(Engine::Button& button, T& target, void (T::*method)()) {
    // The method pointer is copied into the handler and the reference is tested again at every
    // click, so the target has to live only as long as its button is meant to do something.
    Engine::Ref<T> ref(&target);
    button.onClick.AddListener([ref, method] {
        if (ref) (ref.get()->*method)();
    });
}

// Each call adds one more InputButton, so a button can answer to several keys: the level
// selector's Back button is bound to both Back and Start.
void BindKey(Engine::Button& button, InputButton::InputType type) {
    button.gameObject().AddComponent<InputButton>().type = type;
}

// Takes a Button; the sound panel fills in the same component by hand because its first control is
// a slider.
void Focus(GameObject& panel, Engine::Button& first) {
    panel.AddComponent<FocusDefect>().goSelected = &first.gameObject();
}

// Column of buttons from the top of a card.
struct Column {
    GameObject& card;
    // Where the next button's top edge goes, measured from the card's top, so it is negative and
    // falls with every Add. Builders also read it to place a control of another kind below the
    // buttons.
    float y;
    float width = 380.f;
    // A button is 64 high and the step is 78, which leaves a gap of 14. Starting at -110, the
    // buttons stand at -110, -188 and -266, and y is left at -344 for whatever follows.
    Engine::Button& Add(const std::string& name, const std::string& caption, Engine::Color c = L::kButton) {
        auto& b = L::MakeButton(card, name, caption, kTop, {0.f, y}, {width, 64.f}, c);
        y -= 78.f;
        return b;
    }
};

Engine::GameObject& BuildPauseButtons(GameObject& canvas, LevelMenuMgr& menus) {
    // Anchor and pivot are both the top right corner, so the x positions are distances of the
    // right edges: pause covers -316 to -250 and options -396 to -330, 14 apart.
    const Vector2 topRight(1.f, 1.f);
    auto& pause = L::MakeButton(canvas, "PauseButton", "II", topRight, {-250.f, -24.f}, {66.f, 66.f}, L::kButtonQuiet, 30.f);
    auto& options = L::MakeButton(canvas, "OptionsButton", "\xE2\x80\xA6", topRight, {-330.f, -24.f}, {66.f, 66.f}, L::kButtonQuiet, 30.f);
    Engine::Ref<LevelMenuMgr> m(&menus);
    Engine::Ref<GameObject> pauseGo(&pause.gameObject());
    Engine::Ref<GameObject> optionsGo(&options.gameObject());
    // Hidden while its panel is up, so the same key that opened the panel
    // (gamepad Start, Escape) closes it instead of opening it again.
    OnClick(pause, [m, pauseGo] {
        // The handler can outlive the menus, so this test has to come before the panel fields are
        // read below.
        if (!m) return;
        // Escape also closes the options panel: pausing then would leave both
        // panels fighting over the play state.
        for (auto* panel : {&m->_optionsMenu, &m->_audioPanel, &m->_levelSelector})
            if (*panel && (*panel)->activeInHierarchy()) return;
        m->OpenPause();
        // BuildPausePanel's Resume handler switches the button on again; another way of closing
        // the panel has to see to the button as well.
        if (pauseGo) pauseGo->SetActive(false);
    });
    BindKey(pause, InputButton::InputType::Start);
    OnClick(options, [m, optionsGo] {
        // Hands over the button as the object the options were opened from; the pause panel passes
        // itself to the same call.
        if (m) m->OpenOptions(optionsGo.get());
    });
    menus._pauseButton = &pause.gameObject();
    menus._optionsButton = &options.gameObject();
    return pause.gameObject();
}

GameObject& BuildPausePanel(GameObject& canvas, LevelMenuMgr& menus) {
    GameObject* card = nullptr;
    // Panel returns the full-size backdrop and gives the card through the last argument.
    // Components that belong to the panel go on the backdrop, which is also what gets shown and
    // hidden; the buttons go on the card.
    GameObject& panel = L::Panel(canvas, "PauseMenu", {520.f, 610.f}, "Paused", &card);
    auto& pause = panel.AddComponent<PauseMenu>();
    pause._playAudioClip = FindSound(SoundNames::UiResume);
    Column col{*card, -110.f};
    auto& resume = col.Add("Resume", "Resume");
    auto& restart = col.Add("Restart", "Restart level");
    auto& levels = col.Add("Levels", "Levels");
    auto& options = col.Add("Options", "Options", L::kButtonQuiet);
    auto& home = col.Add("Home", "Main menu", L::kButtonQuiet);
    // Five buttons from -110 leave col.y at -500, so the switch starts at -504 and, being 52 high,
    // ends at -556 inside the 610 high card. One more button would not fit without a taller card.
    auto& invert = L::MakeToggle(*card, "InvertYAxis", "Invert up and down", {0.f, col.y - 4.f}, 380.f);
    pause.invertYAxis = &invert;
    Engine::Ref<PauseMenu> p(&pause);
    Engine::Ref<LevelMenuMgr> m(&menus);
    Engine::Ref<GameObject> panelRef(&panel);
    // Does two things, so it can't use the method form: the level runs again and the pause button,
    // hidden when the panel opened, comes back.
    OnClick(resume, [p, m] {
        if (p) p->Play();
        if (m && m->_pauseButton) m->_pauseButton->SetActive(true);
    });
    OnClick(restart, pause, &PauseMenu::ResetLevel);
    OnClick(levels, pause, &PauseMenu::OpenLevels);
    OnClick(options, [m, panelRef] {
        if (m) m->OpenOptions(panelRef.get());
    });
    OnClick(home, pause, &PauseMenu::GoHome);
    // The Back key leaves the panel through the Resume button's own handler, so the pause button
    // returns that way too.
    BindKey(resume, InputButton::InputType::Back);
    // Beside the buttons, the controls as they are bound now.
    card->GetComponent<Engine::RectTransform>()->anchoredPosition.x = -200.f;
    // The glow is a sibling of the card under the backdrop, not its child, so it has to be moved
    // by the same amount or it would stay behind in the middle.
    if (Engine::Transform* glow = panel.transform().Find("Glow"))
        if (auto* rt = glow->gameObject().GetComponent<Engine::RectTransform>()) rt->anchoredPosition.x = -200.f;
    // Centred at 300 and 440 wide, this box covers 80 to 520; the 520 wide card, moved to -200,
    // covers -460 to 60. That leaves 20 between them, so a change of either width needs new
    // positions.
    GameObject& controls = L::Rect(panel, "Controls", {0.5f, 0.5f}, {300.f, 0.f}, {440.f, 300.f});
    L::Rounded(controls, L::kPanel, 28.f).raycastTarget = false;
    GameObject& controlsHead = L::Rect(controls, "Title", kTop, {0.f, -18.f}, {400.f, 48.f});
    L::Label(controlsHead, "Controls", 32.f, Engine::TextAnchor::MiddleCenter, true, L::kGold);
    GameObject& controlsBody = L::Rect(controls, "List", kTop, {0.f, -76.f}, {400.f, 200.f});
    auto& list = L::Label(controlsBody, "", 22.f, Engine::TextAnchor::UpperLeft, false, L::kText);
    list.lineSpacing = 1.25f;
    panel.AddComponent<ControlsList>().label = &list;
    panel.AddComponent<StartAction>();
    Focus(panel, resume);
    menus._pauseMenu = &panel;
    return panel;
}

GameObject& BuildOptionsPanel(GameObject& canvas, LevelMenuMgr& menus) {
    GameObject* card = nullptr;
    GameObject& panel = L::Panel(canvas, "OptionsMenu", {520.f, 600.f}, "Options", &card);
    panel.AddComponent<OptionsMenu>();
    Column col{*card, -120.f};
    auto& sound = col.Add("Sound", "Sound");
    auto& tutorial = L::MakeToggle(*card, "Tutorial", "Show the tutorial", {0.f, col.y - 4.f}, 380.f);
    // The switch is no Column button, so the column is moved on by hand. It stands at -202 and
    // ends at -254; 70 less than -198 puts the next button at -268, again 14 below.
    col.y -= 70.f;
    // A controller that never runs: its switch is all the box needs.
    GameObject& tutorialSwitch = canvas.world().CreateGameObject("TutorialSwitch", &tutorial.transform());
    // Switched off before the controller is added, so the component is never on an active object.
    tutorialSwitch.SetActive(false);
    auto& switchController = tutorialSwitch.AddComponent<Ashgrove::Game::Tutorial::TutorialController>();
    switchController._startOnAwake = false;
    auto& tutorialBox = tutorial.gameObject().AddComponent<Ashgrove::Game::Tutorial::TutorialToggle>();
    tutorialBox.toggle = &tutorial;
    tutorialBox.controller = &switchController;
    auto& controls = col.Add("Controls", "Controls", L::kButtonQuiet);
    auto& comfort = col.Add("Comfort", "Comfort and colours", L::kButtonQuiet);
    // Takes both buttons by reference, so they have to be in the column before this call. Resume
    // and Back are added after it and stand below them.
    BuildOptionsSubPanels(canvas, panel, controls, comfort);
    auto& resume = col.Add("Resume", "Resume");
    auto& back = col.Add("Back", "Back", L::kButtonQuiet);
    Engine::Ref<LevelMenuMgr> m(&menus);
    Engine::Ref<GameObject> panelRef(&panel);
    OnClick(sound, [m, panelRef] {
        if (m) m->OpenAudioPanel(panelRef.get());
    });
    // Resume and Back call the coordinator, not the panel's own OptionsMenu component.
    OnClick(resume, menus, &LevelMenuMgr::Play);
    OnClick(back, menus, &LevelMenuMgr::CloseOptions);
    BindKey(back, InputButton::InputType::Back);
    Focus(panel, sound);
    menus._optionsMenu = &panel;
    return panel;
}

GameObject& BuildAudioPanel(GameObject& canvas, LevelMenuMgr& menus) {
    GameObject* card = nullptr;
    GameObject& panel = L::Panel(canvas, "AudioPanel", {600.f, 560.f}, "Sound", &card);
    using Ashgrove::Core::SoundType;
    // The name goes into the object names and the caption is what the player reads: the second row
    // makes "InterfaceVolume" and "InterfaceMute", shown as "Menus" and "Mute Menus".
    struct Row {
        const char* name;
        const char* caption;
        SoundType type;
    };
    // Both loops below read this table, so a group's volume slider and mute switch share one sound
    // type. A further row adds a slider and a switch, 120 more in height.
    const Row rows[] = {{"Music", "Music", SoundType::SONG}, {"Interface", "Menus", SoundType::UI}, {"Effects", "Effects", SoundType::FX}};
    float y = -110.f;
    // Top to bottom, as the panel shows them.
    std::vector<Engine::Selectable*> order;
    for (const Row& r : rows) {
        auto& slider = L::MakeSlider(*card, std::string(r.name) + "Volume", r.caption, {0.f, y}, 500.f);
        slider.gameObject().AddComponent<Ashgrove::Core::SoundSlider>().type = r.type;
        order.push_back(&slider);
        y -= 62.f;
    }
    for (const Row& r : rows) {
        auto& toggle = L::MakeToggle(*card, std::string(r.name) + "Mute", std::string("Mute ") + r.caption, {0.f, y}, 500.f);
        toggle.gameObject().AddComponent<Ashgrove::Core::AudioToggle>().soundType = r.type;
        toggle.gameObject().AddComponent<SubmitAsClick>();
        order.push_back(&toggle);
        y -= 58.f;
    }
    // The sliders stand at -110, -172 and -234, the switches at -296, -354 and -412, which leaves
    // y at -470. Back goes to -480 and ends at -544, 16 above the foot of the 560 high card.
    auto& back = L::MakeButton(*card, "Back", "Back", kTop, {0.f, y - 10.f}, {380.f, 64.f}, L::kButtonQuiet);
    order.push_back(&back);
    // The sliders sit right of their labels and the switches span the card,
    // so nearest-in-direction would skip rows: up and down follow the rows,
    // left and right stay with the sliders' values.
    for (size_t i = 0; i < order.size(); ++i) {
        Engine::Navigation& nav = order[i]->navigation;
        nav.mode = Engine::Navigation::Mode::Explicit;
        // The ends get null instead of wrapping round: of the seven entries, the first has nothing
        // above it and the seventh nothing below.
        nav.selectOnUp = i > 0 ? order[i - 1] : nullptr;
        nav.selectOnDown = i + 1 < order.size() ? order[i + 1] : nullptr;
    }
    // The table is fixed and has rows, so order is not empty here; its front is the music slider.
    Engine::Selectable* first = order.front();
    OnClick(back, menus, &LevelMenuMgr::CloaseAudioPanel);
    BindKey(back, InputButton::InputType::Back);
    panel.AddComponent<FocusDefect>().goSelected = &first->gameObject();
    menus._audioPanel = &panel;
    return panel;
}

// Takes both menus because either of them can open the selector, and the Back button must find out
// which one did.
GameObject& BuildLevelsPanel(GameObject& canvas, LevelMenuMgr& menus, PauseMenu& pause, GameOverMenu& gameOver) {
    GameObject* card = nullptr;
    GameObject& panel = L::Panel(canvas, "LevelSelector", {900.f, 640.f}, "Levels", &card);
    LevelSelector selector = BuildLevelSelector(*card, {0.f, -10.f});
    (void)selector;
    auto& back = L::MakeButton(*card, "Back", "Back", {0.5f, 0.f}, {0.f, 22.f}, {300.f, 60.f}, L::kButtonQuiet);
    Engine::Ref<PauseMenu> p(&pause);
    Engine::Ref<GameOverMenu> g(&gameOver);
    Engine::Ref<LevelMenuMgr> m(&menus);
    OnClick(back, [p, g, m] {
        // Opened from the game-over panel, which is still up underneath.
        if (g && g->gameObject().activeInHierarchy()) {
            // The return matters: going on would bring up the pause panel over the game-over
            // panel.
            g->CloseLevelsSelector();
            return;
        }
        // Opened from the pause panel: closing leaves the level frozen, so
        // the pause panel comes back to lead out of it.
        if (p) p->CloseLevelsSelector();
        if (m) m->OpenPause();
    });
    BindKey(back, InputButton::InputType::Back);
    BindKey(back, InputButton::InputType::Start);
    // In both menus the _optionsMenu field holds this level selector, not the panel made by
    // BuildOptionsPanel.
    pause._optionsMenu = &panel;
    gameOver._optionsMenu = &panel;
    menus._levelSelector = &panel;
    return panel;
}

GameObject& BuildGameOverPanel(GameObject& canvas, LevelMenuMgr& menus) {
    GameObject* card = nullptr;
    GameObject& panel = L::Panel(canvas, "GameOverMenu", {560.f, 420.f}, "Melted away", &card);
    GameObject& line = L::Rect(*card, "Message", kTop, {0.f, -92.f}, {480.f, 40.f});
    L::Label(line, "The candle has no wax left.", 26.f, Engine::TextAnchor::MiddleCenter, false, L::kMuted);
    auto& gameOver = panel.AddComponent<GameOverMenu>();
    // Three buttons from -160 end at -380, which leaves 40 below them in the 420 high card.
    Column col{*card, -160.f};
    auto& restore = col.Add("Restore", "Restore");
    auto& levels = col.Add("Levels", "Levels", L::kButtonQuiet);
    auto& home = col.Add("Home", "Main menu", L::kButtonQuiet);
    OnClick(restore, gameOver, &GameOverMenu::Restore);
    OnClick(levels, gameOver, &GameOverMenu::OpenLevels);
    OnClick(home, gameOver, &GameOverMenu::GoHome);
    Focus(panel, restore);
    menus._gameOverMenu = &panel;
    return panel;
}

GameObject& BuildWinPanel(GameObject& canvas, LevelMenuMgr& menus) {
    GameObject* card = nullptr;
    GameObject& panel = L::Panel(canvas, "WinMenu", {640.f, 660.f}, "Level complete", &card);
    auto& win = panel.AddComponent<WinMenu>();
    GameObject& row = L::Rect(*card, "Stars", kTop, {0.f, -110.f}, {420.f, 130.f});
    for (int i = 0; i < 3; ++i) {
        // The middle star is larger and higher than its neighbours: index 0 gives x -140, y -10
        // and size 104, index 1 gives x 0, y 6 and size 130.
        const float size = i == 1 ? 130.f : 104.f;
        GameObject& star = L::Rect(row, "Star" + std::to_string(i + 1), {0.5f, 0.5f}, {0.5f, 0.5f},
                                   {(i - 1) * 140.f, i == 1 ? 6.f : -10.f}, {size, size});
        // The outline shows dim until the panel lights it.
        auto& outline = L::Star(star, Engine::Color(1.f, 1.f, 1.f, 0.35f));
        outline.color = Engine::Color(0.86f, 0.74f, 0.60f, 1.f);
        // Hollow until its inner star fills: earned and unearned differ in fill.
        outline.outlineWidth = 5.f;
        GameObject& innerGo = L::Fill(star, "Inner");
        // The inner star is stretched over the outline's rectangle, so -16 makes it 8 smaller on
        // each side: 114 in the middle star and 88 in the outer ones.
        innerGo.GetComponent<Engine::RectTransform>()->sizeDelta = Vector2(-16.f, -16.f);
        auto& inner = L::Star(innerGo, L::kGold);
        inner.type = Engine::Image::Type::Filled;
        inner.fillMethod = Engine::Image::FillMethod::Vertical;
        inner.fillOrigin = Engine::Image::Bottom;
        // With vertical filling from the bottom, an amount of 0 shows no gold at all.
        // StartAnimation receives this image as _inner.
        inner.SetFillAmount(0.f);
        auto& anim = star.AddComponent<StartAnimation>();
        anim._inner = &inner;
        anim._starSound = FindSound(SoundNames::StarChime);
        // Added from left to right, so the index in win.Stars is also the star's place in the row.
        win.Stars.emplace_back(&anim);
    }
    // On the last level the panel says the game is finished.
    GameObject& ending = L::Rect(*card, "Ending", kTop, {0.f, -190.f}, {560.f, 30.f});
    auto& endingLabel = L::Label(ending, "", 21.f, Engine::TextAnchor::MiddleCenter, true, L::kGold);
    ending.SetActive(false);
    // The component sits on the panel and not on the hidden line: its OnEnable has to run when the
    // panel is shown, and it is what decides whether the line appears.
    auto& note = panel.AddComponent<EndingNote>();
    note.note = &ending;
    note.label = &endingLabel;
    GameObject& summary = L::Rect(*card, "Summary", kTop, {0.f, -248.f}, {590.f, 86.f});
    auto& summaryText = L::Label(summary, "", 24.f, Engine::TextAnchor::MiddleCenter, false, L::kMuted);
    summaryText.lineSpacing = 1.3f;
    win.summary = &summaryText;
    Column col{*card, -350.f};
    auto& next = col.Add("Next", WinMenu::kNextCaption);
    // MakeButton puts a caption into a child named "Text". With an empty caption there would be no
    // such child, and nextCaption would stay unset.
    if (Engine::Transform* caption = next.transform().Find("Text"))
        win.nextCaption = caption->gameObject().GetComponent<Engine::Text>();
    auto& retry = col.Add("Retry", "Retry", L::kButtonQuiet);
    auto& home = col.Add("Home", "Main menu", L::kButtonQuiet);
    OnClick(retry, win, &WinMenu::Retry);
    OnClick(next, win, &WinMenu::NextLevel);
    OnClick(home, win, &WinMenu::GoHome);
    Focus(panel, next);
    menus._winMenu = &panel;
    return panel;
}

}  // namespace

GameObject& BuildLevelMenus(Engine::World& world) {
    if (!world.FindObjectOfType<Engine::EventSystem>(true)) L::EventSystem(world);

    GameObject& canvas = L::Canvas(world, "MenuCanvas", 10);
    // The panels' own sounds (resume) play on the interface group.
    canvas.AddComponent<Engine::AudioSource>();
    canvas.AddComponent<Ashgrove::Core::AudioSourcePlayer>()._soundType = Ashgrove::Core::SoundType::UI;

    // Has to exist before the builders run, since each of them stores its panel or buttons in it
    // and captures it in handlers.
    auto& menus = canvas.AddComponent<LevelMenuMgr>();
    BuildPauseButtons(canvas, menus);
    GameObject& pause = BuildPausePanel(canvas, menus);
    GameObject& options = BuildOptionsPanel(canvas, menus);
    GameObject& audio = BuildAudioPanel(canvas, menus);
    GameObject& gameOver = BuildGameOverPanel(canvas, menus);
    GameObject& win = BuildWinPanel(canvas, menus);
    // Both components are dereferenced without a test, which holds because their builders add them
    // to the very objects they return.
    GameObject& levels =
        BuildLevelsPanel(canvas, menus, *pause.GetComponent<PauseMenu>(), *gameOver.GetComponent<GameOverMenu>());
    // Every button of the panels clicks on the interface group.
    auto& player = *canvas.GetComponent<Ashgrove::Core::AudioSourcePlayer>();
    Engine::Ref<Ashgrove::Core::AudioSourcePlayer> clickPlayer(&player);
    // Asks for inactive objects too and runs after all the builders, so it also reaches the pause
    // and options buttons. A button put on the canvas later gets no click sound from this loop.
    for (auto* button : canvas.GetComponentsInChildren<Engine::Button>(true))
        button->onClick.AddListener([clickPlayer] {
            if (clickPlayer) clickPlayer->PlayOneShot(FindSound(SoundNames::UiClick));
        });
    // The panels take the player's interface size and shrink back to fit.
    canvas.AddComponent<InterfaceScaler>();
    for (GameObject* p : {&pause, &options, &audio, &gameOver, &win, &levels}) p->AddComponent<PanelFit>();
    // These panels are not returned by any builder here, so they are looked up by name; a name
    // that isn't found is skipped, so a renamed panel would silently go without its fitting.
    for (const char* sub : {"ControlsPanel", "ComfortPanel"})
        if (Engine::Transform* t = canvas.transform().Find(sub)) t->gameObject().AddComponent<PanelFit>();
    // Hidden only once everything is attached. The pause and options buttons are not in the list
    // and stay visible over the level.
    for (GameObject* p : {&pause, &options, &audio, &gameOver, &win, &levels}) p->SetActive(false);
    return canvas;
}

}  // namespace Content
