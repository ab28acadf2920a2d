#pragma once

#include <string>
#include <vector>

#include "games/pictures/find_image_script.hpp"
#include "pictures_fixture.hpp"
#include "shell/json_helper.hpp"
#include "shell/utf8.hpp"

namespace chitayka::testing {

// The screen "FindImage", opened on its level-choice panel.
class FindImageScreen : public PicturesScreen<FindImageScript> {
protected:
    static constexpr double kOpening = 1.8;  // the panel's hop and growth

    FindImageScreen() { launch("FindImage"); }

    // A level button, then time for its panel to land.
    void openLevel(int level)
    {
        tap(level == 1 ? game().level1Button.get() : game().level2Button.get());
        advance(kOpening);
    }
    void back() { tap(game().BackButton.get()); }

    // The list the levels read when they open, in place of the packaged one.
    void useList(const std::vector<ImageWord>& pairs)
    {
        nlohmann::json array = nlohmann::json::array();
        for (const ImageWord& pair : pairs) array.push_back(pair);
        game().imagesJson = nlohmann::json{{"array", array}}.dump();
    }

    // --- level 1 ---

    std::vector<Node*> choices() const
    {
        std::vector<Node*> nodes;
        for (auto& choice : game().buttonsPanel->children()) nodes.push_back(choice.get());
        return nodes;
    }
    static Node& pictureOf(Node& choice) { return *choice.child(0); }
    static std::string pictureShownBy(Node& choice) { return pictureOf(choice).get<Image>()->picture.path; }
    static float scaleOf(Node& choice) { return pictureOf(choice).localScale().x; }
    // The choice that shows the picture of the word asked for; the packaged pairs
    // each have a picture of their own.
    Node& rightChoice() const
    {
        std::string wanted = "ImagesLetter/" + game().mainText->text;
        for (Node* choice : choices())
            if (pictureShownBy(*choice) == wanted) return *choice;
        ADD_FAILURE() << "no choice shows " << wanted;
        return *choices().front();
    }
    Node& aWrongChoice() const
    {
        for (Node* choice : choices())
            if (choice != &rightChoice()) return *choice;
        return *choices().back();
    }

    // --- level 2 ---

    std::vector<Node*> words() const
    {
        std::vector<Node*> nodes;
        for (auto& word : game().TextsPanel->children()) nodes.push_back(word.get());
        return nodes;
    }
    static Text& labelOf(Node& word) { return *word.child(0)->get<Text>(); }
    static Color backgroundOf(Node& word) { return word.get<Image>()->color; }
    std::string askedPicture() const { return game().questionImage->picture.path; }
    // The word button that names the picture: its pair's word, upper-cased.
    Node& rightWord() const
    {
        for (Node* word : words())
            if ("ImagesLetter/" + utf8::toLower(labelOf(*word).text) == askedPicture()) return *word;
        ADD_FAILURE() << "no word names " << askedPicture();
        return *words().front();
    }
    Node& aWrongWord() const
    {
        for (Node* word : words())
            if (word != &rightWord()) return *word;
        return *words().back();
    }
    Node& header() const { return *game().TextsPanel->parent()->find("Header"); }
};

}  // namespace chitayka::testing
