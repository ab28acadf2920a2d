#pragma once

#include <string>

#include "platform/scene/behaviour.hpp"
#include "platform/scene/node.hpp"

namespace chitayka {

class MenuScript;

// A button of the other-games panel: a press plays the click and asks the menu
// for the store page of the app that `gameName` names.
class OtherGameButton : public Behaviour {
public:
    std::string gameName;
    Ref<MenuScript> menu;

    void bindFields(FieldBinder& binder) override;
    void onStart() override;
};

}  // namespace chitayka
