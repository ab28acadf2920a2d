#include "games/pictures/find_image_script.hpp"

#include "platform/scene/field_binder.hpp"
#include "platform/services/random.hpp"
#include "shell/constants.hpp"
#include "shell/json_helper.hpp"

namespace chitayka {

void FindImageScript::bindFields(FieldBinder& binder)
{
    binder.component("BackButton", BackButton);
    binder.component("mainText", mainText);
    binder.textResource("imagesJson", imagesJson);
    binder.node("buttonsPanel", buttonsPanel);
    binder.component("level1Button", level1Button);
    binder.component("level2Button", level2Button);
    binder.node("level1Panel", level1Panel);
    binder.node("level2Panel", level2Panel);
    binder.node("levelChoosePanel", levelChoosePanel);
    binder.color("neededDefColor", neededDefColor);
    binder.component("questionImage", questionImage);
    binder.node("TextsPanel", TextsPanel);
}

void FindImageScript::onStart()
{
    takeManagers();
    setUpBackButton(0);
    if (level1Button) level1Button->addListener(whileAlive([this] {
        playButtonClick();
        start(openLevel1());
    }));
    if (level2Button) level2Button->addListener(whileAlive([this] {
        playButtonClick();
        start(openLevel2());
    }));
}

void FindImageScript::backAction(int level)
{
    switch (level) {
    case 1:
        stopAllRoutines();  // an answer still playing builds no further question
        closeLevel1();
        return;
    case 2:
        stopAllRoutines();
        closeLevel2();
        return;
    default:
        GameController::backAction(level);
    }
}

void FindImageScript::setUpList()
{
    imageWords = JsonHelper::getJsonArray<ImageWord>(imagesJson);
    Constants::Shuffle(imageWords);
}

const ImageWord& FindImageScript::drawFromPool()
{
    return imageWords[static_cast<size_t>(random().range(0, static_cast<int>(imageWords.size())))];
}

bool FindImageScript::takeAnswer(ImageWord& answer)
{
    if (imageWords.empty()) return false;
    answer = imageWords.front();
    imageWords.erase(imageWords.begin());
    return true;
}

void FindImageScript::returnAnswer(ImageWord answer)
{
    imageWords.push_back(std::move(answer));
    Constants::Shuffle(imageWords);
}

}  // namespace chitayka
