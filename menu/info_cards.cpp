/*
 * Builds a short and a long face per game from the menu's templates, then turns, steps and fades
 * them in answer to button presses. build() must run first and once: it fills cards_, shortFaces_
 * and longFaces_, which share one index, and adds the listeners that lead to the other methods.
 * Turning rotates panelShort_ and panelLong_ as wholes, while stepping changes the alpha and touch
 * state of single faces, so neither disturbs the other. The game on show is kept in the menu's
 * currentShortPanelShown, and the menu also supplies the tweens, input pauses and highlight
 * pop-in.
 */
#include "menu/info_cards.hpp"

#include <algorithm>
#include <string>
#include <string_view>

#include "menu/game_cards.hpp"
#include "menu/menu_script.hpp"
#include "platform/engine.hpp"
#include "shell/panel_groups.hpp"

namespace chitayka {

namespace {

constexpr float kTurnSeconds = 0.5f;
// The long face leaves more slowly than it came.
constexpr float kLongFaceLeavingSeconds = 1.0f;
constexpr float kShortFaceFadeOutSeconds = 0.5f;
constexpr float kFaceFadeSeconds = 1.0f;
constexpr float kStepInputPauseSeconds = 1.0f;
constexpr float kOpeningInputPauseSeconds = 1.5f;
// Edge-on about the vertical axis: the face is a line, and takes no touches.
constexpr Vec3 kEdgeOn{0, 90, 0};
constexpr Vec3 kFacingViewer{0, 0, 0};
// An inert step button is drawn faded, so that a child sees there is no further to go.
constexpr float kInertStepButtonAlpha = 0.35f;

Button* buttonAt(const Node& node, std::string_view path)
{
    Node* found = node.find(path);
    return found ? found->get<Button>() : nullptr;
}

void setTextAt(const Node& node, std::string_view path, std::string_view text)
{
    if (Node* found = node.find(path))
        if (auto* label = found->get<Text>()) label->text = std::string(text);
}

void setStepButtonLive(Button& button, bool live)
{
    button.interactable = live;
    if (auto* image = button.node().get<Image>()) image->color.a = live ? 1.0f : kInertStepButtonAlpha;
}

}  // namespace

void InfoCards::build()
{
    Node* panel = menu_.InfoPanel.get();
    if (!panel) return;
    findPanelParts(*panel);
    // The panel starts at game 0, which has none before it.
    if (prevLevel_) setStepButtonLive(*prevLevel_, false);

    // These cards are part of the menu: their handlers live while it does.
    if (menu_.InfoButton) menu_.InfoButton->addListener(menu_.whileAlive([this] { open(); }));
    if (Button* close = buttonAt(*panel, "CloseButton"))
        close->addListener(menu_.whileAlive([this] {
            if (Node* infoPanel = menu_.InfoPanel.get()) menu_.closeSidePanel(*infoPanel);
        }));

    // Without a holder that side's face list stays empty; showGame then gets last = -1 and does
    // nothing.
    Node* shortHolder = panelShort_ ? panelShort_->find("HolderPanel") : nullptr;
    Node* longHolder = panelLong_ ? panelLong_->find("HolderPanel") : nullptr;
    // Both loops read cards_[game], so the list must be in place before them.
    cards_ = cardsInPanelOrder();
    for (size_t game = 0; shortHolder && game < cards_.size(); ++game) buildShortFace(*shortHolder, game);
    for (size_t game = 0; longHolder && game < cards_.size(); ++game) buildLongFace(*longHolder, game);

    if (nextLevel_) nextLevel_->addListener(menu_.whileAlive([this] { showGame(+1); }));
    if (prevLevel_) prevLevel_->addListener(menu_.whileAlive([this] { showGame(-1); }));
}

void InfoCards::findPanelParts(Node& panel)
{
    if (Node* found = panel.find("PanelShort")) panelShort_ = found->ref();
    if (Node* found = panel.find("PanelLong")) panelLong_ = found->ref();
    nextLevel_ = buttonAt(panel, "NextLevel");
    prevLevel_ = buttonAt(panel, "PrevLevel");
}

void InfoCards::buildShortFace(Node& holder, size_t game)
{
    Node* face = menu_.shortPanelTemplate.instantiate(holder);
    // An empty ref keeps the place of a face that could not be made, so that index i still means
    // card i; showGame's fade skips it.
    shortFaces_.push_back(face ? face->ref() : NodeRef{});
    if (!face) return;
    const GameCard& card = *cards_[game];
    if (Button* toLong = buttonAt(*face, "ButtonToLong"))
        toLong->addListener(menu_.whileAlive([this] { turnToLong(); }));
    setTextAt(*face, "HeaderText/Text", card.header);

    std::vector<std::string> labels = splitHighlights(card.highlightLabels);
    std::vector<std::string> phrases = splitHighlights(card.highlightPhrases);
    Node* highlights = face->find("HighlightsPanel");
    // Labels and phrases pair up by position, and the shorter list sets the count: three labels
    // and two phrases give two highlights.
    for (size_t i = 0; highlights && i < std::min(labels.size(), phrases.size()); ++i) {
        Node* highlight = menu_.highlightTemplate.instantiate(*highlights);
        if (!highlight) continue;
        setTextAt(*highlight, "TextHightlight/Text", phrases[i]);
        setTextAt(*highlight, "ShortHighlight/Text", labels[i]);
    }
    // The faces lie stacked in one holder, so all but game 0 start transparent and without
    // touches; otherwise a hidden face could catch presses meant for the one shown.
    if (game != 0) {
        if (auto* group = face->get<PanelGroup>()) group->alpha = 0;
        menu_.SetupPanelGroup(*face, false);
    }
}

void InfoCards::buildLongFace(Node& holder, size_t game)
{
    Node* face = menu_.longPanelTemplate.instantiate(holder);
    longFaces_.push_back(face ? face->ref() : NodeRef{});
    if (!face) return;
    const GameCard& card = *cards_[game];
    if (Button* toShort = buttonAt(*face, "ButtonToShort"))
        toShort->addListener(menu_.whileAlive([this] { turnToShort(); }));
    setTextAt(*face, "HeaderText/Text", card.header);
    setTextAt(*face, "FullInfoText", card.fullInfo);
    if (game != 0) {
        if (auto* group = face->get<PanelGroup>()) group->alpha = 0;
        menu_.SetupPanelGroup(*face, false);
    }
}

void InfoCards::open()
{
    Node* panel = menu_.InfoPanel.get();
    if (!panel) return;
    menu_.beginOpeningSidePanel(*panel);
    // Always the first card's highlights, whichever game is shown: the panel
    // reopens where it was left, and that card's highlights stay as they are.
    if (Node* holder = panelShort_ ? panelShort_->find("HolderPanel") : nullptr; holder && holder->childCount() > 0)
        popInHighlightsOf(*holder->child(0));
    menu_.DisableInputs(kOpeningInputPauseSeconds);
}

void InfoCards::turnToLong()
{
    menu_.playButtonClick();
    // Both turns take the same half second: one face reaches edge-on as the other comes to face
    // the viewer, and touches wait that long.
    if (panelShort_) menu_.tweens().rotation(*panelShort_, kEdgeOn, kTurnSeconds);
    if (panelLong_) menu_.tweens().rotation(*panelLong_, kFacingViewer, kTurnSeconds);
    menu_.DisableInputs(kTurnSeconds);
}

void InfoCards::turnToShort()
{
    menu_.playButtonClick();
    // The short face has arrived after half a second, while the long one goes on turning for
    // another half.
    if (panelShort_) menu_.tweens().rotation(*panelShort_, kFacingViewer, kTurnSeconds);
    if (panelLong_) menu_.tweens().rotation(*panelLong_, kEdgeOn, kLongFaceLeavingSeconds);
}

void InfoCards::showGame(int step)
{
    int from = menu_.currentShortPanelShown;
    int to = from + step;
    // The cast comes before the subtraction: with no faces last is -1 and every step is refused,
    // where an unsigned 0 - 1 would wrap to a huge number.
    int last = static_cast<int>(std::min(shortFaces_.size(), longFaces_.size())) - 1;
    // The step buttons are inert at the ends, so this only guards a call from code.
    if (from < 0 || from > last || to < 0 || to > last) return;

    menu_.playButtonClick();
    auto fade = [this](const NodeRef& face, float alpha, float time, bool live) {
        if (!face) return;
        fadePanelGroup(menu_.tweens(), *face, alpha, time);
        menu_.SetupPanelGroup(*face, live);
    };
    fade(shortFaces_[from], 0, kShortFaceFadeOutSeconds, false);
    fade(longFaces_[from], 0, kFaceFadeSeconds, false);
    menu_.currentShortPanelShown = to;
    // Both faces of the new game come in together, so the game changes on whichever face is turned up.
    fade(shortFaces_[to], 1, kFaceFadeSeconds, true);
    fade(longFaces_[to], 1, kFaceFadeSeconds, true);
    // The pop-in waits one second, as long as the fade, so the highlights begin to appear once
    // their face is fully in.
    if (Node* face = shortFaces_[to].get()) popInHighlightsOf(*face);

    Button* forward = step > 0 ? nextLevel_.get() : prevLevel_.get();
    Button* backward = step > 0 ? prevLevel_.get() : nextLevel_.get();
    bool moreAhead = step > 0 ? to < last : to > 0;
    // With three games last is 2: stepping from 1 to 2 makes moreAhead false, so Next goes inert
    // while Prev is live. The && keeps an already inert button from being revived here; only a
    // step the other way does that.
    if (forward) setStepButtonLive(*forward, forward->interactable && moreAhead);
    if (backward) setStepButtonLive(*backward, true);
    menu_.DisableInputs(kStepInputPauseSeconds);
}

void InfoCards::popInHighlightsOf(Node& shortFace)
{
    if (Node* highlights = shortFace.find("HighlightsPanel")) menu_.start(menu_.StartChpunking(highlights->ref()));
}

}  // namespace chitayka
