#include "games/wordgames/dragdrop/make_word_slot.hpp"

#include "games/wordgames/dragdrop/drop_rules.hpp"
#include "games/wordgames/makeword/make_word_script.hpp"

namespace chitayka {

namespace {

void showBackground(Node& homeCell, bool shown)
{
    if (auto* image = homeCell.get<Image>()) image->setEnabled(shown);
}

}  // namespace

std::string MakeWordSlot::textAfterDrop(const std::string&, const std::string& tileText) const { return tileText; }

void MakeWordSlot::homeLeft(Node& homeCell) const { showBackground(homeCell, false); }

void MakeWordSlot::homeRegained(Node& homeCell) const { showBackground(homeCell, true); }

void MakeWordSlot::report(bool wordAttached)
{
    drop_rules::tellController<MakeWordScript>(engine(), "ListenerForWord", wordAttached);
}

}  // namespace chitayka
