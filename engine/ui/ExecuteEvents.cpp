/*
 * Sends move and submit to one object's own handlers, not its parents', and returns whether it had
 * any.
 */
#include "engine/ui/ExecuteEvents.h"

namespace Engine::ExecuteEvents {

bool Move(GameObject* go, AxisEventData& e) {
    return Execute<IMoveHandler>(go, [&e](IMoveHandler& h) { h.OnMove(e); });
}

bool Submit(GameObject* go) {
    return Execute<ISubmitHandler>(go, [](ISubmitHandler& h) { h.OnSubmit(); });
}

}  // namespace Engine::ExecuteEvents
