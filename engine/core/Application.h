#pragma once
// The running program as the game sees it: whether the host lets the game
// end the run itself (a desktop window does; a browser tab does not), and
// the game's request to end it, which the host acts on after the frame.
namespace Engine::Application {

bool canQuit();
void SetCanQuit(bool can);

// Asks the host to end the run after this frame; nothing where it cannot quit.
void Quit();
bool quitRequested();
void ClearQuitRequest();

}  // namespace Engine::Application
